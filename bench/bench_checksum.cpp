// The checksum against the memory pass it cannot beat, and against the
// byte-at-a-time loop with branches that it must beat tenfold.
//
// Every pass reads its bytes from memory: the body's cache lines are flushed
// before each timed pass. Left to chance, a 10 MB body is in this machine's
// 32 MB shared L3 in one run and not in the next, which gave the floor 32 GB/s
// against memory's 10 GB/s and swung the ratio between 2 and 10.
#include "bench/script_data.h"
#include "bench/sizes.h"
#include "common/cp932.h"
#include "script/script_format.h"

#include <chrono>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

void evict(const QByteArray &bytes)
{
#if defined(__x86_64__)
    for (qsizetype i = 0; i < bytes.size(); i += 64)
        _mm_clflush(bytes.constData() + i);
    _mm_mfence();
#else
    Q_UNUSED(bytes);
#endif
}

// Times pass(bytes, size) alone, each time with the body out of the cache.
template <class Pass>
void from_memory(benchmark::State &state, Pass pass)
{
    const QByteArray body = script_data::body_of_size(state.range(0));
    const auto *bytes = reinterpret_cast<const unsigned char *>(body.constData());
    for (auto _ : state) {
        evict(body);
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(pass(bytes, body.size()));
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetBytesProcessed(state.iterations() * body.size());
}

void checksum_product(benchmark::State &state)
{
    from_memory(state, [](const unsigned char *bytes, qsizetype size) {
        return script_checksum(QByteArrayView(bytes, size));
    });
}

// Reads every byte once, eight at a time, doing the least that the compiler
// cannot drop: memory speed.
void checksum_floor(benchmark::State &state)
{
    from_memory(state, [](const unsigned char *bytes, qsizetype size) {
        const qsizetype words = size / 8;
        quint64 sum = 0;
        for (qsizetype i = 0; i < words; ++i) {
            quint64 word;
            std::memcpy(&word, bytes + i * 8, 8);
            sum += word;
        }
        for (qsizetype i = words * 8; i < size; ++i)
            sum += bytes[i];
        return sum;
    });
}

// The obvious loop: one byte at a time, a branch for each kind of byte.
void checksum_byte_loop(benchmark::State &state)
{
    from_memory(state, [](const unsigned char *bytes, qsizetype size) {
        quint32 sum = 0;
        for (qsizetype i = 0; i < size; ++i) {
            const unsigned char b = bytes[i];
            if (cp932::is_lead_byte(b) && i + 1 < size) {
                sum += b * 256u + bytes[i + 1];
                ++i;
            } else if (b != '\n') {
                sum += b;
            }
        }
        return static_cast<quint16>(sum);
    });
}

} // namespace

PELMOMEN_BENCHMARK_SIZES_TIMED(checksum_product, "checksum/product", UseManualTime);
PELMOMEN_BENCHMARK_SIZES_TIMED(checksum_floor, "checksum/floor", UseManualTime);
PELMOMEN_BENCHMARK_SIZES_TIMED(checksum_byte_loop, "checksum/byte_loop", UseManualTime);
