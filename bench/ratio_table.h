#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Prints Google Benchmark's usual lines, then one table that sets each median
// beside the median of its floor, measured in the same run.
//
// Names are "figure/role/unit:size": the role "floor" is the floor; any other
// role is compared with the floor of the same figure and size, or with the
// figure's floor that has no size ("figure/floor").
class RatioTable : public benchmark::ConsoleReporter {
public:
    // Plain text: the output is kept in a log and read as a table.
    explicit RatioTable(std::string plot_data_path)
        : ConsoleReporter(OO_Tabular), plot_data_path_(std::move(plot_data_path)) {}

    void ReportRuns(const std::vector<Run> &runs) override;
    void Finalize() override;

private:
    struct Row {
        std::string figure, role, unit;
        long long size = -1; // -1: no size
        double seconds = 0;
        double peak_bytes = 0; // of a process timed from outside
        double frames = 0;     // a key's, timed from outside
    };

    const Row *floor_for(const Row &row) const;
    void write_plot_data() const;
    void print_counted() const;

    std::string plot_data_path_;
    std::vector<Row> rows_;
};
