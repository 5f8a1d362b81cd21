// The checksum against the memory pass it cannot beat, and against the
// byte-at-a-time loop with branches that it must beat tenfold.
#include "bench/script_data.h"
#include "bench/sizes.h"
#include "common/cp932.h"
#include "editor/script_format.h"

#include <cstring>

namespace {

void checksum_product(benchmark::State &state)
{
    const QByteArray body = script_data::body_of_size(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(script_checksum(body));
    state.SetBytesProcessed(state.iterations() * body.size());
}

// Reads every byte once, eight at a time, doing the least that the compiler
// cannot drop: memory speed for data out of cache, load speed inside it.
void checksum_floor(benchmark::State &state)
{
    const QByteArray body = script_data::body_of_size(state.range(0));
    const auto *bytes = reinterpret_cast<const unsigned char *>(body.constData());
    const qsizetype words = body.size() / 8;
    for (auto _ : state) {
        quint64 sum = 0;
        for (qsizetype i = 0; i < words; ++i) {
            quint64 word;
            std::memcpy(&word, bytes + i * 8, 8);
            sum += word;
        }
        for (qsizetype i = words * 8; i < body.size(); ++i)
            sum += bytes[i];
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * body.size());
}

// The obvious loop: one byte at a time, a branch for each kind of byte.
void checksum_byte_loop(benchmark::State &state)
{
    const QByteArray body = script_data::body_of_size(state.range(0));
    const auto *bytes = reinterpret_cast<const unsigned char *>(body.constData());
    for (auto _ : state) {
        quint32 sum = 0;
        for (qsizetype i = 0; i < body.size(); ++i) {
            const unsigned char b = bytes[i];
            if (cp932::is_lead_byte(b) && i + 1 < body.size()) {
                sum += b * 256u + bytes[i + 1];
                ++i;
            } else if (b != '\n') {
                sum += b;
            }
        }
        benchmark::DoNotOptimize(static_cast<quint16>(sum));
    }
    state.SetBytesProcessed(state.iterations() * body.size());
}

} // namespace

PELMOMEN_BENCHMARK_SIZES(checksum_product, "checksum/product");
PELMOMEN_BENCHMARK_SIZES(checksum_floor, "checksum/floor");
PELMOMEN_BENCHMARK_SIZES(checksum_byte_loop, "checksum/byte_loop");
