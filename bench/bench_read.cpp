// Reading a script file into editor text, against the bare codec decoding the
// same bytes already in memory.
#include "bench/script_data.h"
#include "bench/sizes.h"
#include "script/script_reader.h"

#include <QStringDecoder>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Both benchmarks turn the same generated bytes into text: one through a file on disk with
// read_script_file, throwing if a read fails, the other from the array in memory. Each counts the
// full byte size per iteration, so the two rates compare directly.
void read_product(benchmark::State &state)
{
    const QByteArray bytes = script_data::file_of_size(state.range(0));
    const QString path = script_data::write_temporary(u"read.txt"_s, bytes);
    for (auto _ : state) {
        ReadOutcome read = read_script_file(path);
        if (!read.ok)
            throw std::runtime_error("cannot read the benchmark file");
        benchmark::DoNotOptimize(read.script.text_pieces.constData());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void read_floor(benchmark::State &state)
{
    const QByteArray bytes = script_data::file_of_size(state.range(0));
    for (auto _ : state) {
        QStringDecoder decoder("windows-31j");
        // decode() returns a lazy proxy; converting it to QString does the decoding, so this type
        // must not become auto.
        const QString text = decoder.decode(bytes);
        benchmark::DoNotOptimize(text.constData());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

} // namespace

PELMOMEN_BENCHMARK_SIZES(read_product, "read/product");
PELMOMEN_BENCHMARK_SIZES(read_floor, "read/floor");
