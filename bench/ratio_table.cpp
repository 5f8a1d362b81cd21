/*
 * Gathers one median per benchmark while the library reports its runs, then turns them into a
 * Markdown table of times, floors, ratios and targets. ReportRuns appends to rows_; Finalize sorts
 * those rows, prints the tables and writes the plot data. The printing waits for Finalize because
 * a figure's floor may be reported after the figure itself. In the main table a missing floor
 * leaves dashes and an empty target instead of stopping the report.
 */
#include "bench/ratio_table.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <tuple>
#include <fstream>

namespace {

// Both ends of the size range are included, and -1 to -1 matches the size that a row without one
// keeps.
struct Target {
    const char *figure;
    const char *role;
    long long from_size, to_size; // the sizes at which it is set; -1 for a figure without sizes
    double ratio;
};

constexpr long long megabyte = 1 << 20;

// The targets, as medians' ratios to the floor.
constexpr Target targets[] = {
    {"checksum", "product", megabyte, 100 * megabyte, 1.5},
    {"read", "product", 10 * megabyte, 10 * megabyte, 1.0},
    {"save", "product", 10 * megabyte, 10 * megabyte, 1.6},
    {"save", "unedited", 10 * megabyte, 10 * megabyte, 0.9},
    {"open", "product", 10 * megabyte, 10 * megabyte, 1.2},
    {"insert", "product", 100000, 100000, 1.5},
    {"keystroke", "product", 100000, 100000, 1.5},
    {"lsp_keystroke", "product", 100000, 100000, 1.5},
    {"startup", "product", -1, -1, 1.2},
    {"run_match_r", "product", 10 * megabyte, 10 * megabyte, 1.2},
    {"run_match_j", "product", 10 * megabyte, 10 * megabyte, 1.2},
    {"startup_frame", "product", -1, -1, 1.1},
    {"key_frame", "product", 100000, 100000, 1.3},
    {"cli_check", "product", 10 * megabyte, 10 * megabyte, 2.0},
    {"cli_check", "correct", 10 * megabyte, 10 * megabyte, 2.0},
};

// The first match wins, and the pointer leads into the static table, so it stays valid. A 10 MB
// checksum falls in the range of 1 to 100 MB and gets 1.5; at 100 KB it gets null, which leaves
// the target cell empty.
const Target *target_for(const std::string &figure, const std::string &role, long long size)
{
    for (const Target &t : targets) {
        if (figure == t.figure && role == t.role && size >= t.from_size && size <= t.to_size)
            return &t;
    }
    return nullptr;
}

// The table's order, whatever order the runs came in (they may be interleaved).
int figure_rank(const std::string &figure)
{
    static const char *const order[] = {"checksum", "read", "save", "open", "insert", "insert_shown", "keystroke", "startup",
                                        "run_match_r", "run_match_j", "run_answer", "startup_frame", "startup_frame_captions", "open_frame",
                                        "key_frame", "save_frame", "cli_check", "cli_unpack", "cli_pack"};
    for (int i = 0; i < int(std::size(order)); ++i) {
        if (figure == order[i])
            return i;
    }
    // Figures not listed share rank 19, after the listed ones; among them role, unit and size
    // decide the order.
    return int(std::size(order));
}

std::string size_text(const std::string &unit, long long size)
{
    if (size < 0)
        return "-";
    char text[32];
    if (unit == "bytes") {
        // The shifts round down: 100000 bytes are shown as 97 KB.
        if (size >= 1 << 20)
            std::snprintf(text, sizeof text, "%lld MB", size >> 20);
        else
            std::snprintf(text, sizeof text, "%lld KB", size >> 10);
    } else {
        std::snprintf(text, sizeof text, "%lld %s", size, unit.c_str());
    }
    return text;
}

std::string time_text(double seconds)
{
    char text[32];
    // The unit is chosen before rounding, so 0.0125 s gives 12.50 ms, but 0.999999 s gives 1000.00
    // ms.
    if (seconds >= 1)
        std::snprintf(text, sizeof text, "%.2f s", seconds);
    else if (seconds >= 1e-3)
        std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    else if (seconds >= 1e-6)
        std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
    else
        std::snprintf(text, sizeof text, "%.1f ns", seconds * 1e9);
    return text;
}

} // namespace

void RatioTable::ReportRuns(const std::vector<Run> &runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
        // Single runs and the other aggregates are dropped, so a benchmark without a median gets
        // no row.
        if (run.error_occurred || run.run_type != Run::RT_Aggregate || run.aggregate_name != "median")
            continue;
        Row row;
        const std::string &name = run.run_name.function_name;
        // save/unedited gives the figure save and the role unedited; a bare save is taken as the
        // product.
        const auto slash = name.find('/');
        row.figure = name.substr(0, slash);
        row.role = slash == std::string::npos ? "product" : name.substr(slash + 1);
        // bytes:1048576 gives the unit bytes and the size 1048576. Without a colon the row keeps
        // size -1, on which the lookups of floors and targets rely.
        const auto colon = run.run_name.args.find(':');
        if (colon != std::string::npos) {
            row.unit = run.run_name.args.substr(0, colon);
            row.size = std::stoll(run.run_name.args.substr(colon + 1));
        }
        // The library gives the time in the benchmark's own unit. Dividing by that unit's
        // multiplier brings 12.5 ms to 0.0125 s, so that a figure and a floor set in different
        // units can be compared.
        row.seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        if (const auto peak = run.counters.find("peak_bytes"); peak != run.counters.end())
            row.peak_bytes = peak->second.value;
        if (const auto frames = run.counters.find("frames"); frames != run.counters.end())
            row.frames = frames->second.value;
        rows_.push_back(row);
    }
}

// An exact size wins at once, while a floor without size is only remembered until the search ends.
// Null means no floor. The pointer leads into rows_, so it must not be kept over a push_back or a
// sort.
const RatioTable::Row *RatioTable::floor_for(const Row &row) const
{
    const Row *unsized = nullptr;
    for (const Row &other : rows_) {
        if (other.figure != row.figure || other.role != "floor")
            continue;
        if (other.size == row.size)
            return &other;
        if (other.size < 0)
            unsized = &other;
    }
    return unsized;
}

void RatioTable::Finalize()
{
    ConsoleReporter::Finalize();
    // false sorts before true, so the product leads the other roles of its figure. The sort must
    // precede the first floor_for, whose pointers would otherwise lead to moved rows.
    std::stable_sort(rows_.begin(), rows_.end(), [](const Row &a, const Row &b) {
        const auto key = [](const Row &r) { return std::tuple(figure_rank(r.figure), r.role != "product", r.role, r.unit, r.size); };
        return key(a) < key(b);
    });
    std::printf("\nMedians; ratio = figure / floor, measured side by side in this run.\n\n");
    std::printf("| %-12s | %-16s | %-13s | %10s | %10s | %6s | %-13s |\n", "figure", "measured", "size", "time",
                "floor", "ratio", "target");
    std::printf("|--------------|------------------|---------------|-----------:|-----------:|-------:|---------------|\n");
    for (const Row &row : rows_) {
        if (row.role == "floor")
            continue;
        const Row *floor = floor_for(row);
        std::string target;
        // The verdict uses the unrounded ratio: 1.204 against a target of 1.2 is printed as 1.20
        // and still missed.
        if (const Target *t = target_for(row.figure, row.role, row.size); t && floor) {
            char text[32];
            std::snprintf(text, sizeof text, "<= %.1f: %s", t->ratio, row.seconds / floor->seconds <= t->ratio ? "met" : "missed");
            target = text;
        }
        char ratio[32] = "-";
        if (floor)
            std::snprintf(ratio, sizeof ratio, "%.2f", row.seconds / floor->seconds);
        std::printf("| %-12s | %-16s | %-13s | %10s | %10s | %6s | %-13s |\n", row.figure.c_str(), row.role.c_str(),
                    size_text(row.unit, row.size).c_str(), time_text(row.seconds).c_str(),
                    floor ? time_text(floor->seconds).c_str() : "-", ratio, target.c_str());
    }
    print_counted();
    write_plot_data();
}

// What the rows timed from outside counted besides: the processes' peak
// memory and the frames a key took.
void RatioTable::print_counted() const
{
    bool any = false;
    for (const Row &row : rows_) {
        if (row.peak_bytes <= 0 && row.frames <= 0)
            continue;
        // The heading waits for the first row with a count, so a run without counts prints nothing
        // here.
        if (!any)
            std::printf("\nCounted from outside (medians of the repetitions):\n\n| %-12s | %-16s | %-13s | %12s | %7s |\n|--------------|------------------|---------------|-------------:|--------:|\n",
                        "figure", "measured", "size", "peak memory", "frames");
        any = true;
        char peak[32] = "-";
        if (row.peak_bytes > 0)
            std::snprintf(peak, sizeof peak, "%.1f MB", row.peak_bytes / (1 << 20));
        char frames[32] = "-";
        if (row.frames > 0)
            std::snprintf(frames, sizeof frames, "%.2f", row.frames);
        std::printf("| %-12s | %-16s | %-13s | %12s | %7s |\n", row.figure.c_str(), row.role.c_str(),
                    size_text(row.unit, row.size).c_str(), peak, frames);
    }
}

// One line a figure and size: the data that bench/plot.gp draws.
void RatioTable::write_plot_data() const
{
    if (plot_data_path_.empty())
        return;
    std::ofstream out(plot_data_path_);
    out << "# figure role unit size seconds floor_seconds\n";
    for (const Row &row : rows_) {
        if (row.role == "floor" || row.size < 0)
            continue;
        const Row *floor = floor_for(row);
        // A floor of 0 marks a row that has none, so that the line keeps its six columns.
        out << row.figure << ' ' << row.role << ' ' << row.unit << ' ' << row.size << ' ' << row.seconds << ' '
            << (floor ? floor->seconds : 0.0) << '\n';
    }
}
