// The benchmark program: Google Benchmark's runner inside a QApplication (the
// window benchmarks need one), reporting through the table of ratios.
#include "bench/ratio_table.h"
#include "common/huge_pages.h"

#include <QApplication>

#include <cstring>
#include <string>
#include <vector>

int main(int argc, char *argv[])
{
    // --plot-data=FILE is ours; the rest goes to Google Benchmark.
    std::string plot_data;
    std::vector<char *> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--plot-data=", 12) == 0)
            plot_data = argv[i] + 12;
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    // As the program's window has it.
    give_back_large_blocks();
    QApplication app(count, args.data());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    RatioTable table(plot_data);
    benchmark::RunSpecifiedBenchmarks(&table);
    benchmark::Shutdown();
    return 0;
}
