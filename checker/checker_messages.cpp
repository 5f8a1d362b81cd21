#include "checker/checker_messages.h"

#include "editor/character_names.h"

using namespace Qt::StringLiterals;

namespace {

struct Texts {
    const char16_t *japanese;
    const char16_t *english;
};

QString pick(Language language, Texts texts)
{
    return QString::fromUtf16(language == Language::japanese ? texts.japanese : texts.english);
}

Texts syntax_texts(ProblemDetail detail)
{
    switch (detail) {
    case ProblemDetail::no_comma_after_seconds: return {u"秒数の後に「,'」がありません", u"no \",'\" after the seconds"};
    case ProblemDetail::no_opening_quote: return {u"文字列を始める「'」がありません", u"the string has no opening \"'\""};
    case ProblemDetail::no_closing_quote: return {u"文字列を閉じる「'」がありません", u"the string has no closing \"'\""};
    case ProblemDetail::string_without_label: return {u"文字列の後にジャンプ先のラベルがありません", u"a string without its label"};
    case ProblemDetail::comma_without_label: return {u"「,」の後にラベルがありません", u"no label after the \",\""};
    case ProblemDetail::text_after_string: return {u"文字列の後に余分な文字があります", u"text after the closing \"'\" of the string"};
    case ProblemDetail::trailing_comma: return {u"行末の「,」の後に文字列とラベルがありません", u"the line ends with a \",\" and no pair after it"};
    default: return {u"文字列とラベルが「,'文字列',ラベル」の形になっていません", u"the pairs are not in the form ,'string',label"};
    }
}

Texts checksum_texts(ProblemDetail detail)
{
    switch (detail) {
    case ProblemDetail::checksum_missing: return {u"チェックサム行（CHCK_）がありません", u"no checksum line (CHCK_)"};
    case ProblemDetail::checksum_malformed:
        return {u"チェックサム行が「CHCK_」と16進数4桁ではありません", u"the checksum line is not CHCK_ and four hexadecimal digits"};
    default: return {u"チェックサムが本文と一致しません（本文の値は %1）", u"the checksum does not match the body, which sums to %1"};
    }
}

QString hex4(qsizetype value)
{
    return u"%1"_s.arg(value, 4, 16, QChar(u'0')).toUpper();
}

} // namespace

Language language_of(const QLocale &locale)
{
    return locale.language() == QLocale::Japanese ? Language::japanese : Language::english;
}

QString problem_message(const Problem &problem, Language language, const LineNumbering &numbering)
{
    const auto line_number = [&numbering](qsizetype line) { return numbering ? numbering(line) : line + 1; };
    const QString &subject = problem.subject;
    switch (problem.code) {
    case ProblemCode::unknown_command:
        return pick(language, {u"コマンドではありません（行の先頭が「:」「S:」「R:」「W:」「L:」「J:」「'」「P:」「O:」「E:」「#」のどれでもありません）",
                               u"unknown command: the line starts with none of :, S:, R:, W:, L:, J:, ', P:, O:, E:, #"});
    case ProblemCode::syntax: return pick(language, syntax_texts(problem.detail));
    case ProblemCode::undefined_label:
        return pick(language, {u"ラベル「%1」を定義する「:」の行がありません", u"no \":\" line defines the label \"%1\""}).arg(subject);
    case ProblemCode::duplicate_label:
        return pick(language, {u"ラベル「%1」は %2 行目でも定義されています", u"the label \"%1\" is already defined on line %2"})
            .arg(subject)
            .arg(line_number(problem.number));
    case ProblemCode::empty_label: return pick(language, {u"ラベル名がありません", u"the label is empty"});
    case ProblemCode::seconds:
        return pick(language, {u"秒数は 0 から 255 までの整数で書いてください", u"the seconds must be a whole number from 0 to 255"});
    case ProblemCode::too_many_targets:
        return pick(language, {u"ジャンプ先が %1 か所あります（10 か所まで）", u"%1 jump targets; at most 10"}).arg(problem.number);
    case ProblemCode::e_parameter:
        return pick(language, {u"E のパラメータは空か 0 か 1 です", u"E's parameter must be empty, 0 or 1"});
    case ProblemCode::escape:
        return pick(language, {u"「\\」の後は n、r、m、\\ か 0 から 255 までのコードです",
                               u"a \"\\\" must be followed by n, r, m, \\ or a code from 0 to 255"});
    case ProblemCode::name_too_long:
        return pick(language, {u"登録名が長すぎます（全角 %1 文字分、18 文字まで）",
                               u"the registration name is %1 full-width characters long; at most 18"})
            .arg(QString::number(static_cast<double>(problem.number) / 2));
    case ProblemCode::not_cp932:
        if (problem.detail == ProblemDetail::invalid_bytes)
            return pick(language, {u"Shift-JIS (CP932) の文字ではないバイトがあります", u"bytes that are not Shift-JIS (CP932)"});
        return pick(language, {u"%1 は Shift-JIS (CP932) で保存できません", u"%1 cannot be stored in Shift-JIS (CP932)"})
            .arg(character_names::of(subject, language));
    case ProblemCode::duplicate_name:
        return pick(language, {u"登録名は %1 行目にもあります", u"a second registration name; the first is on line %1"})
            .arg(line_number(problem.number));
    case ProblemCode::missing_name:
        return pick(language, {u"登録名（「#」の行）がありません", u"the script has no registration name (\"#\" line)"});
    case ProblemCode::unused_label:
        return pick(language, {u"ラベル「%1」へジャンプする行がありません", u"no line jumps to the label \"%1\""}).arg(subject);
    case ProblemCode::o_parameter: return pick(language, {u"O にパラメータはありません", u"O takes no parameter"});
    case ProblemCode::checksum:
        if (problem.detail == ProblemDetail::checksum_mismatch)
            return pick(language, checksum_texts(problem.detail)).arg(hex4(problem.number));
        return pick(language, checksum_texts(problem.detail));
    case ProblemCode::markers:
        if (problem.detail == ProblemDetail::start_marker_missing)
            return pick(language, {u"開始行「### PILOT START ### 3」がありません", u"no start marker line \"### PILOT START ### 3\""});
        return pick(language, {u"終了行「### PILOT END ###」がありません", u"no end marker line \"### PILOT END ###\""});
    case ProblemCode::glued_marker:
        if (problem.detail == ProblemDetail::glued_start_marker)
            return pick(language, {u"開始行「### PILOT START ### 3」がこの行につながっています（前に改行がありません）",
                                   u"the start marker is glued to this line: no line break before it"});
        return pick(language, {u"終了行「### PILOT END ###」がこの行につながっています（前に改行がありません）",
                               u"the end marker is glued to this line: no line break before it"});
    case ProblemCode::empty_line:
        return pick(language, {u"空行はファイルを開き直すと消えます", u"empty line: it is dropped when the file is opened again"});
    case ProblemCode::lf_line_ends:
        return pick(language, {u"行末が LF だけで CR LF ではありません（エディタでは 1 行として読まれます）",
                               u"the lines end with LF alone, not CR LF: the editor reads them as one line"});
    case ProblemCode::outside_frame:
        return pick(language, {u"この行は開始行と終了行の外にあります（保存すると本文の中に移ります）",
                               u"this line stands outside the markers: a save moves it inside"});
    }
    return {};
}
