// Saving a script, against the bare codec encoding its text plus one write of
// the bytes. The figure is the window's save path after the file dialog:
// the box's body walk, made and written in pieces with its frame
// (ScriptFileService::save).
#include "bench/script_data.h"
#include "bench/sizes.h"
#include "editor/script_file_service.h"
#include "editor/ui/script_text_edit.h"
#include "script/script_format.h"
#include "script/script_writer.h"

#include <QFile>
#include <QStringEncoder>

#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

void save_or_throw(const QString &path, QByteArrayView body)
{
    if (!write_script_file(path, pilot_text(body).pieces()).ok)
        throw std::runtime_error("cannot write the benchmark file");
}

void save_or_throw(const QString &path, const ScriptTextEdit &edit)
{
    ScriptFileService files;
    const std::unique_ptr<BodyWalk> body = edit.walk_body(ScriptFileService::piece_bytes);
    if (!files.save(path, *body, edit.body_size_hint(), false).ok)
        throw std::runtime_error("cannot write the benchmark file");
}

// A typed script: every line is new, so every line is encoded.
void save_product(benchmark::State &state)
{
    const QString text = script_data::bare_decode(script_data::body_of_size(state.range(0)));
    ScriptTextEdit edit;
    edit.setPlainText(text);
    const QString path = script_data::temporary_path(u"save.txt"_s);
    for (auto _ : state)
        save_or_throw(path, edit);
    state.SetBytesProcessed(state.iterations() * text.size());
}

// An opened script saved unchanged: every line keeps its bytes.
void save_unedited(benchmark::State &state)
{
    ScriptTextEdit edit;
    edit.load(parse_script(script_data::file_of_size(state.range(0))));
    const QString path = script_data::temporary_path(u"save.txt"_s);
    for (auto _ : state)
        save_or_throw(path, edit);
}

// pilot_text and the write alone, from the body's bytes.
void save_pilot_text_and_write(benchmark::State &state)
{
    const QByteArray body = script_data::body_of_size(state.range(0));
    const QString path = script_data::temporary_path(u"save.txt"_s);
    for (auto _ : state)
        save_or_throw(path, body);
}

void save_floor(benchmark::State &state)
{
    const QString text = script_data::bare_decode(script_data::body_of_size(state.range(0)));
    const QString path = script_data::temporary_path(u"save_floor.txt"_s);
    for (auto _ : state) {
        QStringEncoder encoder("windows-31j");
        const QByteArray bytes = encoder.encode(text);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            throw std::runtime_error("cannot write the benchmark file");
    }
}

} // namespace

PELMOMEN_BENCHMARK_SIZES(save_product, "save/product");
PELMOMEN_BENCHMARK_SIZES(save_unedited, "save/unedited");
PELMOMEN_BENCHMARK_SIZES(save_pilot_text_and_write, "save/pilot_text+write");
PELMOMEN_BENCHMARK_SIZES(save_floor, "save/floor");
