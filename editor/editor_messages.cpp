#include "editor/editor_messages.h"

#include "common/file_names.h"
#include "common/system_reasons.h"
#include "script/character_names.h"
#include "script/script_reader.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace {

// A file's name as a message shows it: a byte of it that is not UTF-8 (a
// name in Shift-JIS) cannot be shown and stands as U+FFFD.
QString shown_name(const QString &path)
{
    return file_names::shown(QDir::toNativeSeparators(path));
}

} // namespace

namespace editor_messages {

QString close_question()
{
    return u"■ＭＹオリジナルメニューが変更されています\n保存しますか？"_s;
}

QString close_title()
{
    return u"終了確認"_s;
}

QString open_title()
{
    return u"ＭＹオリジナルメニューファイルを開く"_s;
}

QString save_title()
{
    return u"ＭＹオリジナルメニューファイルを保存"_s;
}

QString no_codec()
{
    return u"この環境には Shift-JIS (CP932) の変換表がないため、PELMOMEN を起動できません。"_s;
}

QString about()
{
    return u"なんでもやります！ Pelmoraシリーズ"_s;
}

QString reason(const FileFailure &failure)
{
    switch (failure.kind) {
    case FileFailure::Kind::none:
    case FileFailure::Kind::system: break;
    case FileFailure::Kind::too_large: return u"ファイルが大きすぎます（上限 %1 MB）。"_s.arg(largest_script_bytes >> 20);
    case FileFailure::Kind::not_a_file: return u"ファイルではありません（デバイス、パイプまたはソケットです）。"_s;
    case FileFailure::Kind::folder_not_writable: return unwritable_folder_reason(failure.folder);
    }
    return system_reason(failure.error_number);
}

QString cannot_open(const QString &path, const FileFailure &failure)
{
    return u"ファイル「%1」を開けません。\n%2"_s.arg(shown_name(path), reason(failure));
}

QString cannot_save(const QString &path, const WriteOutcome &written)
{
    QString why = reason(written.failure);
    if (!written.copy_folder.isEmpty())
        why += u"\nファイルに直接書き込む前に、元の内容の控えをフォルダー「%1」に作れませんでした。"_s.arg(shown_name(written.copy_folder));
    if (!written.kept_copy.isEmpty())
        why += u"\n元の内容は「%1」に残してあります。"_s.arg(shown_name(written.kept_copy));
    return u"ファイル「%1」に保存できません。\n%2\n\nスクリプトは変更されていません。"_s.arg(shown_name(path), why);
}

QString changed_on_disk(const QString &path)
{
    return u"ファイル「%1」は、開いた後（または保存した後）にほかのプログラムによって変更されています。\n"
             "上書きすると、その変更は失われます。上書きしますか？"_s
        .arg(shown_name(path));
}

QString opening(const QString &path)
{
    return u"ファイル「%1」を開いています…"_s.arg(shown_name(path));
}

QString saving(const QString &path)
{
    return u"ファイル「%1」に保存しています…"_s.arg(shown_name(path));
}

QString invalid_bytes(const QString &path, qsizetype count, qsizetype first_line)
{
    return u"ファイル「%1」には Shift-JIS として読めないバイトが %2 個あります（最初は %3 行目）。\n"
             "読めないバイトは枠で囲んだ 16 進数（例: 80）で表示しています。行を編集しても、そのバイトは元のまま保存されます。"_s
        .arg(shown_name(path))
        .arg(count)
        .arg(first_line + 1);
}

QString unstorable(const QList<UnstorableLine> &lines, bool twins_only)
{
    constexpr qsizetype shown_lines = 10;
    QString text = u"次の文字は Shift-JIS で保存できません。\n"_s;
    for (qsizetype i = 0; i < lines.size() && i < shown_lines; ++i)
        text += u"%1 行目: %2\n"_s.arg(lines[i].line + 1).arg(character_names::of_line(lines[i]));
    if (lines.size() > shown_lines)
        text += u"ほか %1 行\n"_s.arg(lines.size() - shown_lines);
    if (twins_only)
        text += u"\nShift-JIS の同じ形の文字に置き換えて保存しますか？"_s;
    else
        text += u"\nこれらの文字を直してから保存してください。ファイルは書き込まれていません。"_s;
    return text;
}

QString find_prompt()
{
    return u"検索する文字列を入力してください。"_s;
}

QString find_title()
{
    return u"検索"_s;
}

QString not_found(const QString &wanted)
{
    return u"「%1」は見つかりませんでした。"_s.arg(wanted);
}

QString recovery_question(const QString &source_file)
{
    QString text = u"前回保存されなかったスクリプトがあります。復元しますか？"_s;
    if (!source_file.isEmpty())
        text += u"\n（ファイル「%1」のスクリプト）"_s.arg(shown_name(source_file));
    return text;
}

QString recovery_off(const QString &reason)
{
    return u"復元用のコピーを書き込めません。\n%1\n\n"
             "このあとは、保存されていない変更を復元用に残しません。スクリプトはそのまま編集・保存できます。"_s
        .arg(reason);
}

} // namespace editor_messages
