#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

// The sizes every growing cost is measured at: 1 KB to 100 MB by tens, with
// 10 MB where the targets are set. Medians of five runs, or of three at
// 100 MB, where one run of the window's figures takes tens of seconds.
namespace bench_sizes {

inline constexpr int64_t megabyte = 1 << 20;

inline void common(benchmark::internal::Benchmark *b, int repetitions)
{
    b->ArgName("bytes")->Repetitions(repetitions)->ReportAggregatesOnly(true)->MinTime(0.05);
    b->Unit(benchmark::kMillisecond);
}

inline void up_to_10m(benchmark::internal::Benchmark *b)
{
    for (int64_t size : {int64_t{1} << 10, int64_t{10} << 10, int64_t{100} << 10, megabyte, 10 * megabyte})
        b->Arg(size);
    common(b, 5);
}

inline void at_100m(benchmark::internal::Benchmark *b)
{
    b->Arg(100 * megabyte);
    common(b, 3);
}

} // namespace bench_sizes

// Registers a benchmark function under "figure/role" at every size, timed by
// the wall clock (UseRealTime) or by the function itself (UseManualTime).
#define PELMOMEN_BENCHMARK_SIZES_TIMED(function, name, clock)                                                          \
    BENCHMARK(function)->Name(name)->Apply(bench_sizes::up_to_10m)->clock();                                           \
    BENCHMARK(function)->Name(name)->Apply(bench_sizes::at_100m)->clock()
#define PELMOMEN_BENCHMARK_SIZES(function, name) PELMOMEN_BENCHMARK_SIZES_TIMED(function, name, UseRealTime)
