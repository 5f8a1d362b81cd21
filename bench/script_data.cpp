/*
 * Builds script bytes of a wanted length and writes them to one temporary folder that the process
 * keeps. The bodies made by size or line count cycle through a fixed list of encoded lines, while
 * correct_body composes its text first and encodes it whole.
 */
#include "bench/script_data.h"

#include "common/cp932.h"
#include "script/script_format.h"

#include <QFile>
#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace script_data {
namespace {

// One of each command, about a third of them with Japanese text.
const QList<QByteArray> &templates()
{
    // Encoded once, at the first call, so that later lines cost only a copy.
    static const QList<QByteArray> lines = [] {
        const QString texts[] = {
            u"#ＭＹオリジナルメニュー"_s,
            u":LOGIN"_s,
            u"R:30,ユーザーＩＤ,TIMEOUT"_s,
            u"S:'GUEST01\\r'"_s,
            u"R:30,パスワード:,TIMEOUT"_s,
            u"S:'secret\\r'"_s,
            u"' ここで掲示板の一覧を読み込む"_s,
            u"J:60,メニュー番号,MENU;終了しますか,BYE"_s,
            u"W:5"_s,
            u"P:3,ログインしました"_s,
            u"L:MENU"_s,
            u":TIMEOUT"_s,
            u"S:'\\27[0m OFF\\r'"_s,
            u"O:"_s,
            u"E:"_s,
        };
        QStringEncoder encoder("windows-31j");
        QList<QByteArray> encoded;
        for (const QString &text : texts)
            encoded.append(encoder.encode(text));
        return encoded;
    }();
    return lines;
}

void append_line(QByteArray &body, qsizetype index)
{
    const QList<QByteArray> &lines = templates();
    body.append(lines[index % lines.size()]).append(script_format::line_break);
}

} // namespace

QByteArray body_of_size(qsizetype size)
{
    QByteArray body;
    // The loop stops at the first line that reaches size, and each line is shorter than 64 bytes,
    // so the buffer need not grow again.
    body.reserve(size + 64);
    for (qsizetype i = 0; body.size() < size; ++i)
        append_line(body, i);
    return body;
}

QByteArray body_of_lines(qsizetype lines)
{
    QByteArray body;
    for (qsizetype i = 0; i < lines; ++i)
        append_line(body, i);
    return body;
}

QByteArray correct_body(qsizetype lines)
{
    QString text = u"#ＭＹメニュー\n"_s;
    for (qsizetype i = 1; i < lines; ++i) {
        const QString label = u"L"_s + QString::number(i / 10);
        switch (i % 10) {
        case 0: text += u':' + label; break;
        case 1: text += u"S:'HELLO\\n'"_s; break;
        case 2: text += u"R:60,'login:',"_s + label; break;
        case 3: text += u"W:30"_s; break;
        case 4: text += u"L:"_s + label; break;
        case 5: text += u"J:60,'YES',%1,'NO',%1"_s.arg(label); break;
        case 6: text += u"'ダイヤルする"_s; break;
        case 7: text += u"P:10,'ｵﾏﾁｸﾀﾞｻｲ'"_s; break;
        case 8: text += u"S:'\\27[0m\\r'"_s; break;
        default: text += u"E:"_s; break;
        }
        text += u'\n';
    }
    // The \n inside a command is a backslash and a letter, so only the real line ends become CR
    // LF.
    return cp932::encode(text.replace(u'\n', u"\r\n"_s)).bytes;
}

QByteArray file_of_size(qsizetype size)
{
    return make_pilot_text(body_of_size(size));
}

QString bare_decode(const QByteArray &bytes)
{
    QStringDecoder decoder("windows-31j");
    return decoder.decode(bytes);
}

QString temporary_path(const QString &name)
{
    // Made at the first call and removed at normal exit. A process that forks must call this
    // first, as bench/peak_memory.cpp does, or the child would make a folder of its own.
    static QTemporaryDir dir;
    if (!dir.isValid())
        throw std::runtime_error("no temporary folder");
    return dir.filePath(name);
}

QString write_temporary(const QString &name, const QByteArray &bytes)
{
    const QString path = temporary_path(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write a benchmark file");
    return path;
}

} // namespace script_data
