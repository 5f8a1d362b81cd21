#include "app/usage_messages.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

QString pick(Language language, const char16_t *japanese, const char16_t *english)
{
    return QString::fromUtf16(language == Language::japanese ? japanese : english);
}

// The forms of the command, as the manual page's synopsis writes them.
QString synopsis(Language language, const QString &program)
{
    const QString lead = pick(language, u"使い方: ", u"Usage: ");
    const QString indent(lead.size() + (language == Language::japanese ? 3 : 0), u' ');
    const QStringList forms{
        u"%1 [FILE]"_s,
        u"%1 --check [--column-unit=UNIT] FILE..."_s,
        u"%1 --unpack FILE"_s,
        u"%1 --pack IN OUT"_s,
        u"%1 --run FILE [--log F | --replay F] [--newline cr|lf|crlf] [--encoding cp932|utf-8] [-- COMMAND...]"_s,
        u"%1 --lsp"_s,
        u"%1 --help | --version"_s,
    };
    QString text;
    for (qsizetype i = 0; i < forms.size(); ++i)
        text += (i == 0 ? lead : indent) + forms[i].arg(program) + u'\n';
    return text;
}

struct Entry {
    const char16_t *name;
    const char16_t *japanese;
    const char16_t *english;
};

// Entries in two columns, the explanation starting at one place.
QString entries(Language language, std::initializer_list<Entry> list)
{
    constexpr qsizetype name_width = 22;
    QString text;
    for (const Entry &entry : list) {
        const QString name = u"  "_s + QString::fromUtf16(entry.name);
        text += name.leftJustified(name_width - 1) + u' ' + pick(language, entry.japanese, entry.english) + u'\n';
    }
    return text;
}

} // namespace

namespace usage_messages {

QString help(Language language, const QString &program)
{
    QString text = synopsis(language, program);
    text += pick(language, u"ＭＹオリジナルメニューのオートパイロットスクリプトを編集し、調べます。\n",
                 u"Edits and checks My Original Menu auto-pilot scripts.\n");
    text += u'\n' + pick(language, u"オプション:\n", u"Options:\n");
    text += entries(language, {
        {u"-h, --help", u"この説明を表示して終わります。", u"Show this help and exit."},
        {u"-v, --version", u"バージョンを表示して終わります。", u"Show the version and exit."},
        {u"--check", u"スクリプトファイル FILE... を調べ、問題を 1 行ずつ FILE:LINE:COLUMN: error|warning: MESSAGE [code] と表示します。エラーがあれば終了ステータスは 1 です。",
         u"Check the script files FILE... and print each problem as FILE:LINE:COLUMN: error|warning: MESSAGE [code]; exit 1 when one has an error."},
        {u"--column-unit=UNIT", u"COLUMN の数え方: display（画面の桁。全角文字は 2 桁、タブは次の 8 の倍数まで。既定）、char（文字数）、byte（UTF-8 のバイト数）",
         u"How COLUMN counts: display (screen columns: a full-width character two, a tab to the next multiple of 8; the default), char (characters) or byte (bytes of UTF-8)."},
        {u"--unpack", u"FILE のスクリプトを、改行 LF の UTF-8 テキストとして標準出力に書き出します。",
         u"Write the script of FILE to standard output as UTF-8 text with LF line ends."},
        {u"--pack", u"UTF-8 テキスト IN を、エディタが保存するとおりにスクリプトファイル OUT に書き込みます。",
         u"Read the UTF-8 text IN and write it to the script file OUT exactly as the editor saves it."},
        {u"--run FILE", u"スクリプト FILE を、-- の後に指定したホストのコマンド COMMAND（または --replay の記録）に対して実行します。",
         u"Run the script FILE against the host COMMAND given after --, or against a recording with --replay."},
        {u"--log F", u"--run で: セッションを asciicast v2 形式で F に記録します（本人だけが読めます）。",
         u"With --run: record the session in asciicast v2 in F, readable by you alone."},
        {u"--replay F", u"--run で: F に記録したセッションを、待たずにホストとして再生します。",
         u"With --run: play the session recorded in F back as the host, without waiting."},
        {u"--newline", u"--run で: \\n で送るもの。cr（既定）、lf、crlf のどれかです。", u"With --run: what \\n sends: cr (the default), lf or crlf."},
        {u"--encoding", u"--run で: ホストの文字コード。cp932（既定）か utf-8 です。", u"With --run: the host's encoding: cp932 (the default) or utf-8."},
        {u"--lsp", u"ほかのエディタのために、標準入出力で言語サーバー（Language Server Protocol）として動きます。",
         u"Serve other editors as a language server (the Language Server Protocol) over standard input and output."},
    });
    text += u'\n' + pick(language, u"引数:\n", u"Arguments:\n");
    text += entries(language, {
        {u"FILE", u"起動時に開くスクリプト、または調べる・書き出すスクリプト。- は標準入力です。",
         u"The script to open at start, or to check or unpack; - is standard input."},
        {u"IN OUT", u"--pack の入力と出力。IN の - は標準入力、OUT の - は標準出力です。",
         u"What --pack reads and writes; - is standard input as IN and standard output as OUT."},
    });
    return text;
}

QString misuse(Language language, const QString &program, const QString &what)
{
    return pick(language, u"%1: %2詳しくは「%1 --help」を見てください。", u"%1: %2 Try '%1 --help'.").arg(program, what);
}

QString parser_error(Language language, const QString &error_text, const QStringList &unknown_names)
{
    if (language != Language::japanese)
        return error_text;
    if (!unknown_names.isEmpty()) {
        QStringList quoted;
        for (const QString &name : unknown_names)
            quoted.append(u"「%1」"_s.arg(name));
        return u"%1というオプションはありません。"_s.arg(quoted.join(u"、"_s));
    }
    // The parser's other two reasons, each naming an option as it was written.
    static const QRegularExpression missing(u"^Missing value after '(.*)'\\.$"_s);
    static const QRegularExpression unexpected(u"^Unexpected value after '(.*)'\\.$"_s);
    if (const QRegularExpressionMatch match = missing.match(error_text); match.hasMatch())
        return u"「%1」の後に値がありません。"_s.arg(match.captured(1));
    if (const QRegularExpressionMatch match = unexpected.match(error_text); match.hasMatch())
        return u"「%1」に値は付けられません。"_s.arg(match.captured(1));
    return u"コマンドラインを読めません（%1）。"_s.arg(error_text);
}

QString one_mode_at_a_time(Language language)
{
    return pick(language, u"--check、--unpack、--pack、--lsp は一度に一つだけ指定できます。", u"--check, --unpack, --pack and --lsp go one at a time.");
}

QString check_needs_files(Language language)
{
    return pick(language, u"--check には FILE が一つ以上必要です。", u"--check needs at least one FILE.");
}

QString unpack_takes_one_file(Language language)
{
    return pick(language, u"--unpack には FILE を一つ指定します。", u"--unpack takes one FILE.");
}

QString pack_takes_in_and_out(Language language)
{
    return pick(language, u"--pack には IN と OUT を指定します。", u"--pack takes IN and OUT.");
}

QString one_file_to_open(Language language, qsizetype given)
{
    return pick(language, u"開けるファイルは一つだけです。%1 個指定されています。", u"one file at most can be opened; %1 were given.").arg(given);
}

QString column_unit_values(Language language, const QString &given)
{
    return pick(language, u"--column-unit は char、byte、display のどれかです（「%1」が指定されています）。",
                u"--column-unit takes char, byte or display, not '%1'.")
        .arg(given);
}

QString column_unit_without_check(Language language)
{
    return pick(language, u"--column-unit は --check と一緒に指定します。", u"--column-unit goes with --check.");
}

QString run_goes_alone(Language language)
{
    return pick(language, u"--run は --check、--unpack、--pack、--lsp と一緒には指定できません。", u"--run goes with none of --check, --unpack, --pack and --lsp.");
}

QString goes_with_run(Language language, const QString &option)
{
    return pick(language, u"--%1 は --run と一緒に指定します。", u"--%1 goes with --run.").arg(option);
}

QString newline_values(Language language)
{
    return pick(language, u"--newline は cr、lf、crlf のどれかです。", u"--newline takes cr, lf or crlf.");
}

QString encoding_values(Language language)
{
    return pick(language, u"--encoding は cp932 か utf-8 です。", u"--encoding takes cp932 or utf-8.");
}

QString host_or_replay_not_both(Language language)
{
    return pick(language, u"--run には、-- の後のホストのコマンドか --replay の記録のどちらか一方を指定します。",
                u"--run takes a host COMMAND after -- or a recording with --replay, not both.");
}

QString lsp_takes_no_file(Language language)
{
    return pick(language, u"--lsp には FILE を指定しません（スクリプトはクライアントから届きます）。",
                u"--lsp takes no FILE: the client sends the scripts.");
}

QString run_needs_a_host(Language language)
{
    return pick(language, u"--run には、-- の後にホストのコマンドを指定するか、--replay F を指定します。",
                u"--run needs the host's COMMAND after --, or --replay F.");
}

} // namespace usage_messages
