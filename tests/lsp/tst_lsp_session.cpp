// Sessions with the real program over its standard input and output, as an
// editor holds them: every feature, and every kind of bad input.
#include "script/script_format.h"
#include "tests/support/loud_failure.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// The header counts bytes, not characters, so the size is taken from the encoded body:
// framed("{}") gives "Content-Length: 2", an empty line and the two bytes. The body is not
// checked, which lets the cases of bad input frame text that is no JSON or no request.
QByteArray framed(const QByteArray &body)
{
    return "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// The object is taken by value, so adding the protocol's version member leaves the caller's object
// as it was. Well-formed messages are built here; deliberately malformed ones go straight to
// framed().
QByteArray message(QJsonObject object)
{
    object.insert(u"jsonrpc"_s, u"2.0"_s);
    return framed(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Left out, params is still sent, as an empty object. The id is what a Probe's key looks the
// answer up by, so the ids within one session must differ.
QByteArray request(int id, const QString &method, const QJsonObject &params = {})
{
    return message({{u"id"_s, id}, {u"method"_s, method}, {u"params"_s, params}});
}

// Without an id there is nothing for an answer to refer to. The effect of a notification shows in
// published diagnostics or in the answers to later requests.
QByteArray notification(const QString &method, const QJsonObject &params = {})
{
    return message({{u"method"_s, method}, {u"params"_s, params}});
}

// The document that open(), change() and at() speak of by default. Its path is not meant to exist,
// so the sessions check the text sent and no file on disk.
const QString uri = u"file:///nowhere/menu.TXT"_s;

// Takes id 1 for its request and sends the initialized notification right after it, without
// waiting for the answer. The default-made QJsonValue is a JSON null: the client names no parent
// process.
QByteArray initialize(const QString &locale = u"en"_s)
{
    return request(1, u"initialize"_s, {{u"processId"_s, QJsonValue()}, {u"locale"_s, locale}, {u"capabilities"_s, QJsonObject()}})
        + notification(u"initialized"_s);
}

// The document starts at version 1, so the change() messages after it count from 2.
QByteArray open(const QString &text, const QString &at = uri)
{
    return notification(u"textDocument/didOpen"_s,
                        {{u"textDocument"_s, QJsonObject{{u"uri"_s, at}, {u"languageId"_s, u"pilot"_s}, {u"version"_s, 1}, {u"text"_s, text}}}});
}

QJsonObject position(int line, int character)
{
    return {{u"line"_s, line}, {u"character"_s, character}};
}

QByteArray change(int version, const QJsonArray &changes, const QString &at = uri)
{
    return notification(u"textDocument/didChange"_s,
                        {{u"textDocument"_s, QJsonObject{{u"uri"_s, at}, {u"version"_s, version}}}, {u"contentChanges"_s, changes}});
}

// The range stays within one line, and its end is exclusive. With from equal to to it inserts:
// edit(3, 10, 10, u"漢"_s) puts one character in before column 10.
QJsonObject edit(int line, int from, int to, const QString &text)
{
    return {{u"range"_s, QJsonObject{{u"start"_s, position(line, from)}, {u"end"_s, position(line, to)}}}, {u"text"_s, text}};
}

// A request about a place in the document at uri. What a method needs beyond that, such as newName
// or context, comes in through more, a copy that the two common members are then added to.
QByteArray at(int id, const QString &method, int line, int character, QJsonObject more = {})
{
    more.insert(u"textDocument"_s, QJsonObject{{u"uri"_s, uri}});
    more.insert(u"position"_s, position(line, character));
    return request(id, method, more);
}

// Uses id 99, so no other request of a session may take it. Shutdown has to come before exit for
// the program to end with status 0.
QByteArray end_session()
{
    return request(99, u"shutdown"_s) + notification(u"exit"_s);
}

// What the server wrote, split by its own Content-Length headers.
QList<QJsonObject> messages_of(QByteArray out, QString *fault)
{
    QList<QJsonObject> messages;
    while (!out.isEmpty()) {
        // The header ends at the first empty line. In "Content-Length: 2\r\n\r\n{}" that is offset
        // 17, the number is the one character from offset 16, the body starts at 21, and 23 bytes
        // are taken off the output.
        const qsizetype end = out.indexOf("\r\n\r\n");
        // Anything between two messages, such as a stray line printed to standard output, fails
        // here, since the next header must start exactly where the last body ended.
        if (!out.startsWith("Content-Length: ") || end < 0) {
            *fault = u"unframed output: "_s + QString::fromUtf8(out.left(200));
            return messages;
        }
        // The 16 skips "Content-Length: ". A length that is no number converts to 0, which leaves
        // an empty body and so ends in the fault below.
        const qsizetype length = out.mid(16, end - 16).toLongLong();
        const QByteArray body = out.mid(end + 4, length);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(body, &error);
        // mid() returns fewer bytes when the output ends early, so comparing the sizes finds a
        // message that was cut off.
        if (body.size() != length || !document.isObject()) {
            *fault = u"a body that is no JSON object: "_s + QString::fromUtf8(body.left(200));
            return messages;
        }
        messages.append(document.object());
        // Steps past the empty line's four bytes and the body, so that the next header stands at
        // offset 0 again.
        out.remove(0, end + 4 + length);
    }
    return messages;
}

// A check of the output: the message `key` names (a request's id, "null#N"
// for the N-th answer without an id, "diagnostics#N" for the N-th published
// diagnostics, "diagnostics#last"), the value at `path` in it (keys and array
// indexes between dots; "length" the size of an array, "*" the one value of
// an object), and its value.
struct Probe {
    QString key;
    // An empty path stands for the found value itself, as the count of diagnostics needs.
    QString path;
    // A null and an undefined value differ here: null expects a member that is there and null,
    // such as the result of shutdown, while Undefined expects that there is no such message or
    // member.
    QJsonValue expected;
};
using Probes = QList<Probe>;

// A step that does not fit the value gives Undefined instead of failing, and the steps after it
// keep it so. The "*" step is needed for a rename's changes, whose one key is a URI: the dot in
// "menu.TXT" would be split as a path separator.
QJsonValue value_at(QJsonValue value, const QString &path)
{
    for (const QString &step : path.split(u'.', Qt::SkipEmptyParts)) {
        bool index = false;
        const int i = step.toInt(&index);
        // "length" and the indexes apply to arrays alone. On an object the same step is looked up
        // as an ordinary key.
        if (step == u"length"_s && value.isArray())
            value = value.toArray().size();
        else if (step == u"*"_s && value.toObject().size() == 1)
            value = *value.toObject().begin();
        else if (index && value.isArray())
            value = value.toArray().at(i);
        else
            value = value.toObject().value(step);
    }
    return value;
}

// Sorts the messages into published diagnostics, answers with a null id and answers with an id of
// their own. The first answer with the wanted id ends the search; the other kinds of key need the
// whole list, so they are settled after the loop.
QJsonValue message_for(const QList<QJsonObject> &messages, const QString &key)
{
    QList<QJsonObject> diagnostics;
    QList<QJsonObject> without_id;
    for (const QJsonObject &message : messages) {
        // Diagnostics are notifications and carry no id, so they are told by their method before
        // any id is looked at.
        if (message.value(u"method"_s) == u"textDocument/publishDiagnostics"_s)
            diagnostics.append(message);
        else if (message.contains(u"id"_s) && message.value(u"id"_s).isNull())
            without_id.append(message);
        else if (message.contains(u"id"_s) && QString::number(message.value(u"id"_s).toInt()) == key)
            return message;
    }
    // The two named keys must be settled before the numbered form below: "last" and "count" are no
    // numbers, would convert to 0 and pick the first diagnostics.
    if (key == u"diagnostics#last"_s)
        return diagnostics.isEmpty() ? QJsonValue() : diagnostics.last();
    // Returns a number, not a message, which is why its probes have an empty path.
    if (key == u"diagnostics#count"_s)
        return diagnostics.size();
    // The 12 is the length of "diagnostics#", and N counts from 0. A number past the end gives an
    // empty object, in which each path that names a member finds Undefined.
    if (key.startsWith(u"diagnostics#"_s))
        return diagnostics.value(key.sliced(12).toInt());
    if (key.startsWith(u"null#"_s))
        return without_id.value(key.sliced(5).toInt());
    // Undefined and not null, so that a probe can require that a request went unanswered.
    return QJsonValue::Undefined;
}

// A QJsonDocument holds an array or an object, so a bare value is wrapped: 2 is shown as [2]. An
// undefined value becomes null inside an array, so a failure that shows [null] on both sides is
// about a member that is absent.
QString shown(const QJsonValue &value)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
}

// The real program run to its end on input; its standard input is closed
// after the input, as a client that goes away closes it.
struct Session {
    // Stays -1 when the program did not start, did not end in time or crashed, so none of these
    // can pass for a real exit status.
    int status = -1;
    QList<QJsonObject> messages;
    // Empty when the program ran to its end and its output split cleanly into messages. The other
    // members mean little until this has been checked.
    QString fault;
    QByteArray err;
};

// The whole input is written at once, so the client does not wait for one answer before it sends
// the next message. The locale given here is the system's, which the program falls back on when
// the client names none.
Session run_session(const QByteArray &input, const QString &locale = u"C.UTF-8"_s)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without either display variable, a program that tried to open a window would fail here, so
    // the sessions also show that --lsp needs no display.
    environment.remove(u"DISPLAY"_s);
    environment.remove(u"WAYLAND_DISPLAY"_s);
    // LC_ALL overrides the other locale variables, so the language of the messages does not depend
    // on the machine the test runs on.
    environment.insert(u"LC_ALL"_s, locale);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(PELMOMEN_PROGRAM), {u"--lsp"_s});
    Session session;
    if (!process.waitForStarted(30000)) {
        session.fault = process.errorString();
        return session;
    }
    process.write(input);
    // The channel closes once what was written has gone out, so nothing of the input is lost.
    // waitForFinished then moves input and output together, which keeps the case of 64 MB from
    // blocking on a full pipe.
    process.closeWriteChannel();
    if (!process.waitForFinished(120000)) {
        // The killed process is waited for, since a QProcess destroyed while its program runs
        // prints a warning.
        process.kill();
        process.waitForFinished();
        session.fault = u"the server did not end"_s;
        return session;
    }
    // exitCode() means nothing after a crash, so a crash is reported as -1.
    session.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    session.err = process.readAllStandardError();
    session.messages = messages_of(process.readAllStandardOutput(), &session.fault);
    return session;
}

// A script whose lines hold full-width characters and a character outside
// the Basic Multilingual Plane before the places the server names.
const QString script = u"### PILOT START ### 3\r\n"
                       "#メニュー\r\n"
                       ":開始\r\n"
                       "R:60,'全角😀',NOWHERE\r\n"
                       "L:開始\r\n"
                       "J:30,'YES',開始,'NO',開始\r\n"
                       "### PILOT END ###\r\n"
                       "CHCK_0000\r\n"_s;

// A hover shows the command's format on the first line and the help lines under it, and the whole
// text is compared, ideographic spaces included.
const QString r_help = u"R:秒数,文字列,［ラベル］\n"
                       "　指定された文字列が送信されてくるのを待ちます。\n"
                       "　秒数は送信されてくるのを待つ時間で範囲は0-255です。\n"
                       "　指定文字列を受信したら次の行に進みます。\n"
                       "　待ち時間以内に文字列を受信できない場合はラベルにジャンプします。"_s;
// Help lines without the format line: a completion item gives the format separately, as its
// detail.
const QString s_help = u"　入力された文字列を送信します。\n"
                       "　パソコン通信のコマンド文字列を送信する場合　S:'GO FZAURUS\\n'　のように送信文字列の最後に \\n(改行)をつけてください。"_s;

} // namespace

class tst_lsp_session : public QObject {
    Q_OBJECT
private slots:
    // Qt runs this before each data row, not once for the class.
    void init() { fail_on_warnings(); }
    void sessions_data();
    void sessions();
    void a_file_on_disk_is_checked_on_open_and_on_save();
};

// Each row is a whole session: the bytes sent, the exit status the program must end with, and the
// probes of what it wrote. A row's ids need to be unique within that row alone.
void tst_lsp_session::sessions_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("status");
    QTest::addColumn<Probes>("probes");

    // The 2 stands for incremental sync in the protocol, which the rows with ranged changes rely
    // on. With no document opened, no diagnostics may be published.
    QTest::newRow("initialize, shutdown, exit")
        << initialize() + end_session() << 0
        << Probes{{u"1"_s, u"result.capabilities.positionEncoding"_s, u"utf-16"_s},
                  {u"1"_s, u"result.capabilities.textDocumentSync.change"_s, 2},
                  {u"1"_s, u"result.serverInfo.name"_s, u"pelmomen"_s},
                  {u"99"_s, u"result"_s, QJsonValue()},
                  {u"diagnostics#count"_s, {}, 0}};
    // In "R:60,'全角😀',NOWHERE" the quote stands at 5, the two full-width characters at 6 and 7, and
    // the emoji takes 8 and 9. The label therefore runs from 12 to 19. Counted in code points it
    // would start at 11, and in UTF-8 bytes further on.
    QTest::newRow("open: diagnostics in UTF-16 units, English")
        << initialize() + open(script) + end_session() << 0
        << Probes{{u"diagnostics#0"_s, u"params.uri"_s, uri},
                  {u"diagnostics#0"_s, u"params.version"_s, 1},
                  {u"diagnostics#0"_s, u"params.diagnostics.length"_s, 2},
                  {u"diagnostics#0"_s, u"params.diagnostics.0.code"_s, u"not-cp932"_s},
                  {u"diagnostics#0"_s, u"params.diagnostics.0.range"_s,
                   QJsonObject{{u"start"_s, position(3, 8)}, {u"end"_s, position(3, 10)}}},
                  {u"diagnostics#0"_s, u"params.diagnostics.1.code"_s, u"undefined-label"_s},
                  {u"diagnostics#0"_s, u"params.diagnostics.1.severity"_s, 1},
                  {u"diagnostics#0"_s, u"params.diagnostics.1.source"_s, u"pelmomen"_s},
                  {u"diagnostics#0"_s, u"params.diagnostics.1.message"_s, u"no \":\" line defines the label \"NOWHERE\""_s},
                  {u"diagnostics#0"_s, u"params.diagnostics.1.range"_s,
                   QJsonObject{{u"start"_s, position(3, 12)}, {u"end"_s, position(3, 19)}}}};
    QTest::newRow("open: the client's Japanese locale")
        << initialize(u"ja"_s) + open(u"#M\r\nL:NOWHERE\r\n"_s) + end_session() << 0
        << Probes{{u"diagnostics#0"_s, u"params.diagnostics.0.message"_s, u"ラベル「NOWHERE」を定義する「:」の行がありません"_s}};
    // This request is built by hand because initialize() sends a locale in each call. The English
    // message comes from the C.UTF-8 that run_session() sets.
    QTest::newRow("open: no locale from the client, the system's")
        << request(1, u"initialize"_s, {{u"capabilities"_s, QJsonObject()}}) + open(u"#M\r\nL:NOWHERE\r\n"_s) + end_session() << 0
        << Probes{{u"diagnostics#0"_s, u"params.diagnostics.0.message"_s, u"no \":\" line defines the label \"NOWHERE\""_s}};
    QTest::newRow("incremental changes after full-width text and a surrogate pair")
        << initialize() + open(script)
               // "漢" after the emoji: the label moves on by one unit.
               + change(2, {edit(3, 10, 10, u"漢"_s)})
               // The undefined label replaced by the defined one, in the moved range.
               + change(3, {edit(3, 13, 20, u"開始"_s)})
               // A line inserted across a line break, an emoji in it: the label after it keeps its line.
               + change(4, {edit(2, 3, 3, u"\r\nW:3😀"_s)}) + end_session()
        << 0
        << Probes{{u"diagnostics#1"_s, u"params.version"_s, 2},
                  {u"diagnostics#1"_s, u"params.diagnostics.1.range"_s,
                   QJsonObject{{u"start"_s, position(3, 13)}, {u"end"_s, position(3, 20)}}},
                  {u"diagnostics#2"_s, u"params.diagnostics.length"_s, 1},
                  {u"diagnostics#3"_s, u"params.diagnostics.length"_s, 3},
                  {u"diagnostics#3"_s, u"params.diagnostics.0.code"_s, u"seconds"_s},
                  {u"diagnostics#3"_s, u"params.diagnostics.0.range"_s,
                   QJsonObject{{u"start"_s, position(3, 2)}, {u"end"_s, position(3, 5)}}},
                  {u"diagnostics#3"_s, u"params.diagnostics.1.code"_s, u"not-cp932"_s},
                  {u"diagnostics#3"_s, u"params.diagnostics.2.range.start.line"_s, 4}};
    // Between the two edits the text is ":A" with "L:B", which has an undefined label. That
    // diagnostics#1 is empty shows that the server applies all changes of a message before it
    // checks. A change without a range replaces the whole text, here one with bare LF line breaks.
    QTest::newRow("several changes in one message, then the whole text")
        << initialize() + open(u"#M\r\n:A\r\nL:A\r\n"_s)
               + change(2, {edit(2, 2, 3, u"B"_s), edit(1, 1, 2, u"B"_s)})
               + change(3, {QJsonObject{{u"text"_s, u"#M\nL:C\n"_s}}}) + end_session()
        << 0
        << Probes{{u"diagnostics#1"_s, u"params.diagnostics.length"_s, 0},
                  {u"diagnostics#2"_s, u"params.diagnostics.length"_s, 1},
                  {u"diagnostics#2"_s, u"params.diagnostics.0.code"_s, u"undefined-label"_s},
                  {u"diagnostics#2"_s, u"params.diagnostics.0.range.start.line"_s, 1}};
    QTest::newRow("a range past the end is the end")
        << initialize() + open(u"#M\r\n:A"_s) + change(2, {edit(7, 99, 99, u"\r\nL:B"_s)}) + end_session() << 0
        << Probes{{u"diagnostics#1"_s, u"params.diagnostics.1.code"_s, u"undefined-label"_s},
                  {u"diagnostics#1"_s, u"params.diagnostics.1.range.start.line"_s, 2}};
    // The four places are the command "R:", a label that is defined, one that is not, and the end
    // marker, which has nothing to tell. The range covers what the hover is about: columns 0 to 2
    // for the command, 2 to 4 for the label.
    QTest::newRow("hover: a command's format and help lines, a label's line")
        << initialize() + open(script) + at(2, u"textDocument/hover"_s, 3, 0) + at(3, u"textDocument/hover"_s, 4, 3)
               + at(4, u"textDocument/hover"_s, 3, 14) + at(5, u"textDocument/hover"_s, 6, 3) + end_session()
        << 0
        << Probes{{u"2"_s, u"result.contents.kind"_s, u"plaintext"_s},
                  {u"2"_s, u"result.contents.value"_s, r_help},
                  {u"2"_s, u"result.range"_s, QJsonObject{{u"start"_s, position(3, 0)}, {u"end"_s, position(3, 2)}}},
                  {u"3"_s, u"result.contents.value"_s, u"line 3: :開始"_s},
                  {u"3"_s, u"result.range"_s, QJsonObject{{u"start"_s, position(4, 2)}, {u"end"_s, position(4, 4)}}},
                  {u"4"_s, u"result.contents.value"_s, u"no line defines the label NOWHERE"_s},
                  {u"5"_s, u"result"_s, QJsonValue()}};
    QTest::newRow("completion: line starts at a line start, labels where a label stands")
        << initialize() + open(script + u"\r\nS\r\nR:1,'x',\r\nJ:1,'a',開始,'b"_s) + at(2, u"textDocument/completion"_s, 8, 0)
               + at(3, u"textDocument/completion"_s, 9, 1) + at(4, u"textDocument/completion"_s, 4, 2)
               + at(5, u"textDocument/completion"_s, 10, 8) + at(6, u"textDocument/completion"_s, 5, 12)
               + at(7, u"textDocument/completion"_s, 11, 13) + at(8, u"textDocument/completion"_s, 3, 3)
               + end_session()
        << 0
        << Probes{{u"2"_s, u"result.items.length"_s, 11},
                  {u"2"_s, u"result.items.0.label"_s, u":"_s},
                  {u"2"_s, u"result.items.1.label"_s, u"S:"_s},
                  {u"2"_s, u"result.items.1.textEdit.newText"_s, u"S:'"_s},
                  {u"2"_s, u"result.items.1.detail"_s, u"S:送信文字列"_s},
                  {u"2"_s, u"result.items.1.documentation.value"_s, s_help},
                  {u"2"_s, u"result.items.10.label"_s, u"#"_s},
                  {u"3"_s, u"result.items.length"_s, 11},
                  {u"3"_s, u"result.items.1.textEdit.range.end.character"_s, 1},
                  {u"4"_s, u"result.items.length"_s, 1},
                  {u"4"_s, u"result.items.0.label"_s, u"開始"_s},
                  {u"4"_s, u"result.items.0.detail"_s, u"line 3"_s},
                  {u"5"_s, u"result.items.0.label"_s, u"開始"_s},
                  {u"6"_s, u"result.items.0.label"_s, u"開始"_s},
                  {u"6"_s, u"result.items.0.textEdit.range.start.character"_s, 11},
                  {u"7"_s, u"result.items.length"_s, 0},
                  {u"8"_s, u"result.items.length"_s, 0}};
    // The label is defined once and used in the L line and twice in the J line, which makes 4
    // references with the declaration and 3 without. The ranges leave out the colon. An undefined
    // label and the name line both give a null result, not an error.
    QTest::newRow("definition and references")
        << initialize() + open(script) + at(2, u"textDocument/definition"_s, 5, 11)
               + at(3, u"textDocument/references"_s, 2, 1, {{u"context"_s, QJsonObject{{u"includeDeclaration"_s, true}}}})
               + at(4, u"textDocument/references"_s, 2, 1, {{u"context"_s, QJsonObject{{u"includeDeclaration"_s, false}}}})
               + at(5, u"textDocument/definition"_s, 3, 14) + at(6, u"textDocument/definition"_s, 1, 2) + end_session()
        << 0
        << Probes{{u"2"_s, u"result.length"_s, 1},
                  {u"2"_s, u"result.0.uri"_s, uri},
                  {u"2"_s, u"result.0.range"_s, QJsonObject{{u"start"_s, position(2, 1)}, {u"end"_s, position(2, 3)}}},
                  {u"3"_s, u"result.length"_s, 4},
                  {u"3"_s, u"result.0.range.start.line"_s, 2},
                  {u"3"_s, u"result.3.range"_s, QJsonObject{{u"start"_s, position(5, 19)}, {u"end"_s, position(5, 21)}}},
                  {u"4"_s, u"result.length"_s, 3},
                  {u"5"_s, u"result"_s, QJsonValue()},
                  {u"6"_s, u"result"_s, QJsonValue()}};
    // The server picks the shape of its symbols by this capability, so the two rows that follow
    // differ in what the client announces.
    const QJsonObject hierarchical{{u"textDocument"_s, QJsonObject{{u"documentSymbol"_s, QJsonObject{{u"hierarchicalDocumentSymbolSupport"_s, true}}}}}};
    // In the protocol kind 15 is a string and 12 a function. The names come without the "#" or ":"
    // that starts their lines.
    QTest::newRow("document symbols: the labels and the name")
        << request(1, u"initialize"_s, {{u"capabilities"_s, hierarchical}}) + open(script)
               + request(2, u"textDocument/documentSymbol"_s, {{u"textDocument"_s, QJsonObject{{u"uri"_s, uri}}}}) + end_session()
        << 0
        << Probes{{u"2"_s, u"result.length"_s, 2},
                  {u"2"_s, u"result.0.name"_s, u"メニュー"_s},
                  {u"2"_s, u"result.0.kind"_s, 15},
                  {u"2"_s, u"result.1.name"_s, u"開始"_s},
                  {u"2"_s, u"result.1.kind"_s, 12},
                  {u"2"_s, u"result.1.selectionRange"_s, QJsonObject{{u"start"_s, position(2, 1)}, {u"end"_s, position(2, 3)}}}};
    // The flat form carries its range in a location, which the nested form does not have, so
    // finding one there tells the two apart.
    QTest::newRow("document symbols: flat for a client without hierarchy")
        << initialize() + open(script) + request(2, u"textDocument/documentSymbol"_s, {{u"textDocument"_s, QJsonObject{{u"uri"_s, uri}}}})
               + end_session()
        << 0
        << Probes{{u"2"_s, u"result.1.location.range.start"_s, position(2, 1)}};
    // A comma in a label is read as the label's in R, J and L lines alike; a quote is not.
    QTest::newRow("rename: every use, or refused with a message")
        << initialize() + open(script + u":他\r\nL:他"_s) + at(2, u"textDocument/rename"_s, 4, 3, {{u"newName"_s, u"始め"_s}})
               + at(3, u"textDocument/rename"_s, 4, 3, {{u"newName"_s, u"他"_s}})
               + at(4, u"textDocument/rename"_s, 4, 3, {{u"newName"_s, QString()}})
               + at(5, u"textDocument/rename"_s, 4, 3, {{u"newName"_s, u"A'B"_s}})
               + at(6, u"textDocument/rename"_s, 3, 0, {{u"newName"_s, u"X"_s}})
               + at(7, u"textDocument/prepareRename"_s, 5, 12) + end_session()
        << 0
        << Probes{{u"2"_s, u"result.changes.*.length"_s, 4},
                  {u"2"_s, u"result.changes.*.0"_s,
                   QJsonObject{{u"range"_s, QJsonObject{{u"start"_s, position(2, 1)}, {u"end"_s, position(2, 3)}}}, {u"newText"_s, u"始め"_s}}},
                  {u"2"_s, u"result.changes.*.3.range.start"_s, position(5, 19)},
                  {u"3"_s, u"error.code"_s, -32803},
                  {u"3"_s, u"error.message"_s, u"the label 他 is already defined at line 9"_s},
                  {u"4"_s, u"error.message"_s, u"the new label name is empty"_s},
                  {u"5"_s, u"error.message"_s, u"with A'B, line 6 would no longer read it as its label"_s},
                  {u"6"_s, u"error.message"_s, u"there is no label here"_s},
                  {u"7"_s, u"result.placeholder"_s, u"開始"_s}};

    // Bad input: each is answered or ignored, and the next request is served.
    const QByteArray served = request(50, u"textDocument/hover"_s, {{u"textDocument"_s, QJsonObject{{u"uri"_s, uri}}}, {u"position"_s, position(0, 0)}});
    // The answer to the hover in served. Probed after the bad input, it shows that the server
    // found the start of the next message again and kept the opened document.
    const Probe answered{u"50"_s, u"result.contents.value"_s, u"#登録名\n"
                                                              "　Ｍｙオリジナルメニューの登録名を入力します。\n"
                                                              "　全角で１８文字以内で入力して下さい。\n"
                                                              "　登録名は、ザウルスネットのＭｙｵﾘｼﾞﾅﾙﾒﾆｭｰ作成「登録名リスト」に表示されます。"_s};
    // Opening the document publishes diagnostics once, so a count of 1 in the rows below means
    // that the bad input caused no further ones.
    const QByteArray ready = initialize() + open(u"#M"_s);
    // No id can be read, so the error goes out with a null id. The "{}" runs straight into the
    // next "Content-Length", so the server has to find that header in the middle of a line.
    QTest::newRow("a header without Content-Length")
        << ready + "Content-Lenght: 2\r\n\r\n{}" + served + end_session() << 0
        << Probes{{u"null#0"_s, u"error.code"_s, -32600}, answered};
    QTest::newRow("a Content-Length that is no number")
        << ready + "Content-Length: twelve\r\n\r\n" + served + end_session() << 0
        << Probes{{u"null#0"_s, u"error.code"_s, -32600}, answered};
    QTest::newRow("a header line without a name")
        << ready + "Content-Length: 2\r\ngarbage\r\n\r\n{}" + served + end_session() << 0
        << Probes{{u"null#0"_s, u"error.code"_s, -32600}, answered};
    // The first body does show an id, 7, but the text does not parse, so both errors carry a null
    // id. The code is the one for a parse error, where the rows above have the one for an invalid
    // request.
    QTest::newRow("a body that is not JSON")
        << ready + framed("{\"jsonrpc\":\"2.0\",\"id\":7,") + framed("\xff\xfe") + served + end_session() << 0
        << Probes{{u"null#0"_s, u"error.code"_s, -32700}, {u"null#1"_s, u"error.code"_s, -32700}, answered};
    // An id that can be read is given back even when the rest is wrong, as with 8 and 9. The id
    // true is neither a number nor a string, so its error has a null id, and its shutdown must not
    // take effect, or the hover after it would be refused.
    QTest::newRow("JSON that is no request")
        << ready + framed("[1,2]") + framed("{\"jsonrpc\":\"2.0\",\"id\":8}") + framed("{\"jsonrpc\":\"2.0\",\"id\":9,\"method\":\"textDocument/hover\",\"params\":[1]}")
               + framed("{\"jsonrpc\":\"2.0\",\"id\":true,\"method\":\"shutdown\"}") + served + end_session()
        << 0
        << Probes{{u"null#0"_s, u"error.code"_s, -32600}, {u"8"_s, u"error.code"_s, -32600}, {u"9"_s, u"error.code"_s, -32602},
                  {u"null#1"_s, u"error.code"_s, -32600}, answered};
    QTest::newRow("an unknown method")
        << ready + request(7, u"textDocument/formatting"_s) + notification(u"$/unknownNotification"_s) + served + end_session() << 0
        << Probes{{u"7"_s, u"error.code"_s, -32601}, answered};
    // The request is answered with the protocol's code for a server not yet initialized. The open
    // has no id to answer and is dropped: the one set of diagnostics comes from the open in ready.
    QTest::newRow("a request before initialize")
        << request(7, u"textDocument/hover"_s) + open(u"L:X"_s) + ready + served + end_session() << 0
        << Probes{{u"7"_s, u"error.code"_s, -32002}, {u"diagnostics#count"_s, {}, 1}, answered};
    QTest::newRow("initialize twice")
        << ready + request(7, u"initialize"_s, {{u"capabilities"_s, QJsonObject()}}) + served + end_session() << 0
        << Probes{{u"7"_s, u"error.code"_s, -32600}, answered};
    // 67108865 is 64 * 1024 * 1024 + 1, one byte over. The server must pass over exactly that many
    // bytes to meet the next header, though it does not take them in as a message.
    QTest::newRow("a message over the bound of 64 MB, skipped unread")
        << ready + "Content-Length: 67108865\r\n\r\n" + QByteArray(67108865, '{') + served + end_session() << 0
        << Probes{{u"null#0"_s, u"error.code"_s, -32600}, answered};
    // The hover gets a null result, not an error, and the three notifications publish nothing.
    QTest::newRow("notifications for a document never opened")
        << ready
               + notification(u"textDocument/didChange"_s,
                              {{u"textDocument"_s, QJsonObject{{u"uri"_s, u"file:///other"_s}, {u"version"_s, 2}}},
                               {u"contentChanges"_s, QJsonArray{QJsonObject{{u"text"_s, u"x"_s}}}}})
               + notification(u"textDocument/didSave"_s, {{u"textDocument"_s, QJsonObject{{u"uri"_s, u"file:///other"_s}}}})
               + notification(u"textDocument/didClose"_s, {{u"textDocument"_s, QJsonObject{{u"uri"_s, u"file:///other"_s}}}})
               + request(8, u"textDocument/hover"_s, {{u"textDocument"_s, QJsonObject{{u"uri"_s, u"file:///other"_s}}}, {u"position"_s, position(0, 0)}})
               + served + end_session()
        << 0
        << Probes{{u"diagnostics#count"_s, {}, 1}, {u"8"_s, u"result"_s, QJsonValue()}, answered};
    // Spells out shutdown and exit, since the hover has to come between them. The refused request
    // does not spoil the exit status.
    QTest::newRow("a request after shutdown")
        << ready + request(98, u"shutdown"_s) + served + notification(u"exit"_s) << 0
        << Probes{{u"98"_s, u"result"_s, QJsonValue()}, {u"50"_s, u"error.code"_s, -32600}};
    // Status 1 reports an exit that no shutdown announced. The hover was sent after the exit, so
    // there must be no message with its id at all.
    QTest::newRow("exit without shutdown") << ready + notification(u"exit"_s) + served << 1 << Probes{{u"50"_s, {}, QJsonValue::Undefined}};
    QTest::newRow("standard input closed") << ready + served << 1 << Probes{answered};
    QTest::newRow("standard input closed after shutdown") << ready + request(98, u"shutdown"_s) << 0 << Probes{{u"98"_s, u"result"_s, QJsonValue()}};
    // The header promises 100 bytes and the input ends after 10. The program must end as it does
    // on closed input, without waiting for the rest and without an answer that breaks the framing.
    QTest::newRow("a message cut off by the end of input") << ready + served + "Content-Length: 100\r\n\r\n{\"jsonrpc\"" << 1 << Probes{answered};
}

void tst_lsp_session::sessions()
{
    QFETCH(QByteArray, input);
    QFETCH(int, status);
    QFETCH(Probes, probes);

    const Session session = run_session(input);
    // Checked first, because after a fault the status and the messages do not tell what went
    // wrong.
    QVERIFY2(session.fault.isEmpty(), qPrintable(session.fault));
    QCOMPARE(session.status, status);
    // Bad input is answered in the protocol, so nothing may appear on standard error in any row.
    QCOMPARE(session.err, QByteArray());
    for (const Probe &probe : probes) {
        const QJsonValue found = value_at(message_for(session.messages, probe.key), probe.path);
        if (found != probe.expected) {
            QString all;
            for (const QJsonObject &message : session.messages)
                all += QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)) + u'\n';
            // The failure prints the whole session. All five strings go into one arg() call, which
            // fills the places in one pass, so a percent sign in a message is not taken for a
            // place marker.
            QFAIL(qPrintable(u"%1 %2: %3, expected %4\n%5"_s.arg(probe.key, probe.path, shown(found), shown(probe.expected), all)));
        }
    }
}

// The codes of the published diagnostics, with their lines.
QStringList codes_of(const QJsonObject &published)
{
    // Each entry reads as in "2:not-cp932", with the line counted from 0. The published order is
    // kept, so a comparison checks that too.
    QStringList codes;
    for (const QJsonValue &diagnostic : published.value(u"params"_s)[u"diagnostics"_s].toArray())
        codes.append(u"%1:%2"_s.arg(diagnostic[u"range"_s][u"start"_s][u"line"_s].toInt()).arg(diagnostic[u"code"_s].toString()));
    return codes;
}

// Talks to a running program instead of using run_session(), because the file has to be rewritten
// between two messages.
void tst_lsp_session::a_file_on_disk_is_checked_on_open_and_on_save()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"menu.TXT"_s);
    const QString file_uri = QUrl::fromLocalFile(path).toString();
    // A wrong checksum, no end marker, and a byte that is not Shift-JIS.
    const QByteArray bytes = "### PILOT START ### 3\r\n#M\r\nS:'\x80'\r\nCHCK_0000\r\n";
    {
        // The inner scope closes the file, which puts its bytes on disk before the program is told
        // to open it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    QProcess process;
    process.start(QStringLiteral(PELMOMEN_PROGRAM), {u"--lsp"_s});
    QVERIFY(process.waitForStarted(30000));
    // Holds output that has arrived but has not been used yet, across the calls of next_published:
    // one read may bring half a message or several.
    QByteArray out;
    // The published diagnostics that come next, within the deadline.
    const auto next_published = [&]() -> QJsonObject {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 60000) {
            const qsizetype end = out.indexOf("\r\n\r\n");
            // The -1 marks a header that is not complete yet. A body that is still arriving fails
            // the size check below, and the loop reads on.
            const qsizetype length = end < 0 ? -1 : out.mid(16, end - 16).toLongLong();
            if (end >= 0 && out.size() >= end + 4 + length) {
                const QJsonObject message = QJsonDocument::fromJson(out.mid(end + 4, length)).object();
                out.remove(0, end + 4 + length);
                if (message.value(u"method"_s) == u"textDocument/publishDiagnostics"_s)
                    return message;
                // Other messages, such as the answer to initialize, are dropped. The next one may
                // already be in the buffer, so the loop looks there again before it waits for
                // more.
                continue;
            }
            // Waits at most a second at a time, so that the deadline of the loop is looked at even
            // when the program stays silent.
            process.waitForReadyRead(1000);
            out += process.readAllStandardOutput();
        }
        return {};
    };
    process.write(initialize() + open(u"### PILOT START ### 3\r\n#M\r\nS:'\uFFFD'\r\nCHCK_0000\r\n"_s, file_uri));
    QCOMPARE(codes_of(next_published()), (QStringList{u"2:not-cp932"_s, u"2:not-cp932"_s, u"3:markers"_s, u"3:checksum"_s}));

    // Saved right by the editor the client is: the file's own problems go.
    {
        // The file is replaced before the messages go out, so it is already right when the program
        // handles the save.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QByteArray saved = make_pilot_text("#M\r\nS:'x'\r\n");
        QCOMPARE(file.write(saved), saved.size());
    }
    process.write(change(2, {edit(2, 3, 4, u"x"_s), edit(2, 5, 5, u"\r\n### PILOT END ###"_s)}, file_uri)
                  + notification(u"textDocument/didSave"_s, {{u"textDocument"_s, QJsonObject{{u"uri"_s, file_uri}}}}));
    // The change speaks for the text alone; the save reads the file anew.
    QCOMPARE(codes_of(next_published()), (QStringList{u"4:markers"_s, u"4:checksum"_s}));
    // The save publishes a second set, now without problems, since both the text and the file have
    // been put right.
    QCOMPARE(codes_of(next_published()), QStringList());
    process.write(end_session());
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
}

// Runs the tests on a QCoreApplication: they drive the program through pipes and need no display
// themselves.
QTEST_GUILESS_MAIN(tst_lsp_session)
#include "tst_lsp_session.moc"
