// One typed character in the middle of a correct script, sent to the real
// language server (pelmomen --lsp) over its pipes as an editor sends it, up
// to the diagnostics it publishes for that version ("product"); the same
// bytes handed to the server's own code in this process, up to the framed
// answer ("in_process"); against the checker's own re-check of the same edit
// ("floor"): the line replaced and its problems read, as the script box does
// for a keystroke. Each keystroke is taken back outside the timed part.
#include "checker/script_checker.h"
#include "lsp/message_framing.h"
#include "lsp/script_server.h"

#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {

// Labels each defined once and jumped to, a name, strings with full-width text.
QList<QString> correct_lines(qsizetype count)
{
    QList<QString> lines{u"### PILOT START ### 3"_s, u"#ＭＹメニュー"_s};
    // Two lines are already in the list, so starting at 2 keeps i equal to the line's index; the
    // comment lines therefore stand where i % 8 is 5.
    for (qsizetype i = 2; i < count; ++i) {
        const QString label = u"P"_s + QString::number(i / 8);
        switch (i % 8) {
        case 0: lines.append(u':' + label); break;
        case 1: lines.append(u"S:'ログイン\\n'"_s); break;
        case 2: lines.append(u"R:60,'login:',"_s + label); break;
        case 3: lines.append(u"L:"_s + label); break;
        case 4: lines.append(u"J:60,'YES',%1,'NO',%1"_s.arg(label)); break;
        case 5: lines.append(u"'ダイヤルする"_s); break;
        case 6: lines.append(u"P:10,'ｵﾏﾁｸﾀﾞｻｲ'"_s); break;
        default: lines.append(u"W:30"_s); break;
        }
    }
    return lines;
}

// The comment line nearest the middle: the keystroke changes no label.
qsizetype middle_comment(const QList<QString> &lines)
{
    // The search runs forward only and has no end check, so a comment line must stand at or after
    // the middle. With 1000 lines it starts at 500 (500 % 8 is 4) and stops at 501; with 100000 it
    // goes from 50000 to 50005.
    qsizetype middle = lines.size() / 2;
    while (!lines[middle].startsWith(u'\''))
        ++middle;
    return middle;
}

QByteArray framed(const QJsonObject &message)
{
    const QByteArray body = QJsonDocument(message).toJson(QJsonDocument::Compact);
    // The length counts the UTF-8 bytes of the body, not its characters, which matters because the
    // script holds Japanese text.
    return "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// The open and the later changes must name the same document, so both take the address from here.
const QString uri = u"file:///bench/menu.TXT"_s;

// Replaces removed characters at the given place by text. With removed 0 the range is empty and
// the text is inserted; with removed 1 and an empty text the character typed before is deleted.
QByteArray typed(int version, qsizetype line, qsizetype character, qsizetype removed, const QString &text)
{
    const QJsonObject range{{u"start"_s, QJsonObject{{u"line"_s, qint64(line)}, {u"character"_s, qint64(character)}}},
                            {u"end"_s, QJsonObject{{u"line"_s, qint64(line)}, {u"character"_s, qint64(character + removed)}}}};
    return framed({{u"jsonrpc"_s, u"2.0"_s},
                   {u"method"_s, u"textDocument/didChange"_s},
                   {u"params"_s, QJsonObject{{u"textDocument"_s, QJsonObject{{u"uri"_s, uri}, {u"version"_s, version}}},
                                             {u"contentChanges"_s, QJsonArray{QJsonObject{{u"range"_s, range}, {u"text"_s, text}}}}}}});
}

// Reads the server's messages until the diagnostics of version arrive.
bool await_diagnostics(QProcess &server, QByteArray &out, int version)
{
    // The closing brace belongs to the match: without it version 1 would also be found in 12.
    // Together with the second brace added below, it requires version to be the last member of
    // params, and params the last of the message.
    const QByteArray wanted = "\"version\":" + QByteArray::number(version) + '}';
    for (;;) {
        const qsizetype end = out.indexOf("\r\n\r\n");
        if (end >= 0) {
            // 16 is the length of "Content-Length: ", so that field has to open the header and be
            // the only one in it.
            const qsizetype length = out.mid(16, end - 16).toLongLong();
            if (out.size() >= end + 4 + length) {
                const QByteArrayView body = QByteArrayView(out).sliced(end + 4, length);
                // Tested before the removal below, since body is only a view into out.
                const bool found = body.contains("publishDiagnostics") && body.endsWith(wanted + '}');
                out.remove(0, end + 4 + length);
                if (found)
                    return true;
                // One read can bring several messages; those already buffered are used up before
                // waiting for more. Others, such as the answer to initialize, are dropped here.
                continue;
            }
        }
        // The 30 seconds apply to each wait, not to the whole call. Bytes beyond the wanted
        // message stay in out for the next call, so the caller must keep passing the same buffer.
        if (!server.waitForReadyRead(30000))
            return false;
        out += server.readAllStandardOutput();
    }
}

// The document opens as version 1, which is why the callers count their changes from there.
QByteArray opening(const QList<QString> &lines)
{
    const QJsonObject document{{u"uri"_s, uri}, {u"languageId"_s, u"pilot"_s}, {u"version"_s, 1}, {u"text"_s, lines.join(u"\r\n"_s)}};
    return framed({{u"jsonrpc"_s, u"2.0"_s}, {u"id"_s, 1}, {u"method"_s, u"initialize"_s},
                   {u"params"_s, QJsonObject{{u"capabilities"_s, QJsonObject()}, {u"locale"_s, u"en"_s}}}})
        + framed({{u"jsonrpc"_s, u"2.0"_s}, {u"method"_s, u"textDocument/didOpen"_s}, {u"params"_s, QJsonObject{{u"textDocument"_s, document}}}});
}

void lsp_keystroke_product(benchmark::State &state)
{
    const QList<QString> lines = correct_lines(state.range(0));
    const qsizetype middle = middle_comment(lines);
    QProcess server;
    server.start(QStringLiteral(PELMOMEN_EDITOR_PROGRAM), {u"--lsp"_s});
    if (!server.waitForStarted()) {
        state.SkipWithError("the server did not start");
        return;
    }
    server.write(opening(lines));
    QByteArray out;
    if (!await_diagnostics(server, out, 1)) {
        state.SkipWithError("no diagnostics after the open");
        return;
    }
    int version = 1;
    // As each keystroke is taken back, this stays the end of the line in every iteration.
    const qsizetype end = lines[middle].size();
    for (auto _ : state) {
        const QByteArray keystroke = typed(++version, middle, end, 0, u"9"_s);
        const auto start = std::chrono::steady_clock::now();
        // This only queues the bytes; the wait inside await_diagnostics sends them, so both belong
        // to the timed part.
        server.write(keystroke);
        const bool published = await_diagnostics(server, out, version);
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        server.write(typed(++version, middle, end, 1, QString()));
        // Waiting for the answer to the removal keeps its work out of the next keystroke's time.
        // Typed versions are even (2, 4), removals odd (3, 5).
        if (!published || !await_diagnostics(server, out, version)) {
            state.SkipWithError("the server published no diagnostics");
            break;
        }
    }
    // The end of its input tells the server that no more messages come.
    server.closeWriteChannel();
    server.waitForFinished();
}

void lsp_keystroke_in_process(benchmark::State &state)
{
    const QList<QString> lines = correct_lines(state.range(0));
    const qsizetype middle = middle_comment(lines);
    QByteArray out;
    // Each message overwrites the one before, so out holds only the last one sent, and the check
    // after the loop sees just that.
    ScriptServer server([&out](const QByteArray &body) { out = framed(body); }, u"bench"_s);
    MessageReader reader;
    // Feeds the bytes through the message reader, then hands over each message it completes; the
    // opening carries two.
    const auto serve = [&](const QByteArray &bytes) {
        reader.feed(bytes);
        for (const FramedInput &input : reader.take())
            server.endpoint().receive(input.body);
    };
    serve(opening(lines));
    int version = 1;
    const qsizetype end = lines[middle].size();
    for (auto _ : state) {
        const QByteArray keystroke = typed(++version, middle, end, 0, u"9"_s);
        const auto start = std::chrono::steady_clock::now();
        serve(keystroke);
        benchmark::DoNotOptimize(out.data());
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        serve(typed(++version, middle, end, 1, QString()));
    }
    if (!out.contains("publishDiagnostics"))
        state.SkipWithError("the server published no diagnostics");
}

void lsp_keystroke_floor(benchmark::State &state)
{
    QList<QString> lines = correct_lines(state.range(0));
    const qsizetype middle = middle_comment(lines);
    // The frame's lines are no script lines: the checker reads them as empty.
    const QString kept = lines[middle];
    lines.first().clear();
    // The checker fetches text from lines through this callback, so a line must be changed in the
    // list before replace_lines is told of it.
    ScriptChecker checker([&lines](qsizetype line) { return lines[line]; });
    QList<QStringView> views;
    for (const QString &line : lines)
        views.append(line);
    checker.set_lines(views);
    // Built ahead of the loop, so the timed assignment shares this string instead of composing it.
    const QString changed = kept + u'9';
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        lines[middle] = changed;
        // One line goes out and one comes in, so middle remains the right index.
        checker.replace_lines(middle, 1, {lines[middle]});
        const QList<Problem> problems = checker.problems_at(middle);
        benchmark::DoNotOptimize(problems.data());
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        lines[middle] = kept;
        checker.replace_lines(middle, 1, {lines[middle]});
    }
}

void line_counts(benchmark::internal::Benchmark *b)
{
    b->ArgName("lines");
    for (int64_t lines : {1000, 100000})
        b->Arg(lines);
    // With manual time, the minimum of 0.05 seconds is measured on the reported times alone;
    // taking the keystrokes back does not count towards it.
    b->Repetitions(5)->ReportAggregatesOnly(true)->MinTime(0.05)->UseManualTime()->Unit(benchmark::kMicrosecond);
}

} // namespace

BENCHMARK(lsp_keystroke_product)->Name("lsp_keystroke/product")->Apply(line_counts);
BENCHMARK(lsp_keystroke_in_process)->Name("lsp_keystroke/in_process")->Apply(line_counts);
BENCHMARK(lsp_keystroke_floor)->Name("lsp_keystroke/floor")->Apply(line_counts);
