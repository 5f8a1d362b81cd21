#include "app/cli_messages.h"

#include "app/script_input.h"
#include "common/system_reasons.h"
#include "script/character_names.h"
#include "script/script_reader.h"

using namespace Qt::StringLiterals;

namespace {
QString pick(Language language, const char16_t *japanese, const char16_t *english)
{
    return QString::fromUtf16(language == Language::japanese ? japanese : english);
}

QString shown(const QString &path)
{
    return script_input::shown_name(path);
}
QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}
} // namespace

namespace cli_messages {

QString cannot_read(Language language, const QString &path, const QString &reason)
{
    return pick(language, u"pelmomen: %1: 読み込めません: %2\n", u"pelmomen: %1: cannot read: %2\n").arg(shown(path), reason);
}

QString cannot_write(Language language, const QString &path, const QString &reason)
{
    return pick(language, u"pelmomen: %1: 書き込めません: %2\n", u"pelmomen: %1: cannot write: %2\n").arg(shown(path), reason);
}

QString reason_of(Language language, const FileFailure &failure)
{
    switch (failure.kind) {
    case FileFailure::Kind::none:
    case FileFailure::Kind::system: break;
    case FileFailure::Kind::too_large:
        return pick(language, u"ファイルが大きすぎます（上限 %1 MB）", u"the file is larger than %1 MB").arg(largest_script_bytes >> 20);
    case FileFailure::Kind::not_a_file:
        return pick(language, u"ファイルではありません（デバイス、パイプまたはソケットです）",
                    u"not a file (a device, a pipe or a socket)");
    case FileFailure::Kind::folder_not_writable: return unwritable_folder_reason(failure.folder);
    }
    return system_reason(failure.error_number);
}

QString reason_of(Language language, const WriteOutcome &written)
{
    QString reason = reason_of(language, written.failure);
    if (!written.copy_folder.isEmpty())
        reason += pick(language, u"（ファイルに直接書き込む前に、元の内容の控えをフォルダー「%1」に作れませんでした）",
                       u" (the copy of the old content, made before writing into the file itself, could not be made in %1)")
                      .arg(shown(written.copy_folder));
    if (!written.kept_copy.isEmpty())
        reason += pick(language, u"（元の内容は「%1」に残してあります）", u" (the old content is kept in %1)")
                      .arg(shown(written.kept_copy));
    return reason;
}

QString cannot_write_output(Language language, const QString &reason)
{
    return pick(language, u"pelmomen: 標準出力に書き込めません: %1\n", u"pelmomen: cannot write to standard output: %1\n").arg(reason);
}

QString no_codec(Language language)
{
    return pick(language, u"pelmomen: この環境には Shift-JIS (CP932) の変換表がありません\n",
                u"pelmomen: this system has no Shift-JIS (CP932) codec\n");
}

QString needs_a_graphical_session(Language language)
{
    return pick(language,
                u"pelmomen: エディタにはグラフィカルセッションが必要です（DISPLAY も WAYLAND_DISPLAY もありません）。"
                u"--check、--pack、--unpack、--run、--lsp はなくても使えます\n",
                u"pelmomen: the editor needs a graphical session (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                u"--check, --pack, --unpack, --run and --lsp work without one\n");
}

QString not_cp932_bytes(Language language, const QString &path, qsizetype line)
{
    return pick(language, u"%1:%2: Shift-JIS (CP932) の文字ではないバイトがあります。何も書き出していません\n",
                u"%1:%2: bytes that are not Shift-JIS (CP932); nothing was written\n")
        .arg(shown(path))
        .arg(line);
}

QString not_utf8(Language language, const QString &path, qsizetype line)
{
    return pick(language, u"%1:%2: UTF-8 の文字ではないバイトがあります。何も書き込んでいません\n",
                u"%1:%2: bytes that are not UTF-8; nothing was written\n")
        .arg(shown(path))
        .arg(line);
}

QString unstorable(Language language, const QString &path, const QList<UnstorableLine> &lines)
{
    QString text;
    for (const UnstorableLine &line : lines) {
        text += pick(language, u"%1:%2: %3 は Shift-JIS (CP932) で保存できません\n",
                     u"%1:%2: %3 cannot be stored in Shift-JIS (CP932)\n")
                    .arg(shown(path))
                    .arg(line.line + 1)
                    .arg(character_names::of_line(line));
    }
    return text + pick(language, u"pelmomen: 何も書き込んでいません\n", u"pelmomen: nothing was written\n");
}

QString bytes_not_kept(Language language, const QString &path, qsizetype line, const QList<ChangedBytes> &changes)
{
    QStringList changed;
    for (const ChangedBytes &change : changes) {
        changed.append(pick(language, u"%1 は %2 に", u"%1 becomes %2").arg(hex(change.read), hex(change.written)));
    }
    return pick(language, u"%1:%2: 警告: UTF-8 のテキストでは元のバイトを残せません。--pack では %3なります\n",
                u"%1:%2: warning: UTF-8 text cannot keep the bytes of this line: when packed, %3\n")
        .arg(shown(path))
        .arg(line)
        .arg(changed.join(pick(language, u"、", u", ")));
}

} // namespace cli_messages
