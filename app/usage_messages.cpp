/*
 * Words the command line's help and its complaints in the messages' language. help() stacks the
 * synopsis and two lists laid out by entries(), all ending their own lines, while the small
 * functions at the end each return one bare sentence, of the shape misuse() takes as its reason.
 * parser_error() recognises Qt's English reasons by their wording and falls back to that English
 * where no translation exists.
 */
#include "app/usage_messages.h"

#include "common/translation.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;
using translation::translate;

namespace {

// The cells the synopsis's lead takes on a terminal, so that the forms below
// it stand under the first: the lead is English or Japanese, whose letters
// beyond ASCII are all full-width.
qsizetype terminal_width(QStringView text)
{
    // Counting characters would indent too little under a Japanese lead: four full-width letters
    // and a space are 5 characters but 9 cells, while "Usage: " is 7 of both.
    qsizetype width = 0;
    for (const QChar character : text)
        width += character.unicode() < 0x80 ? 1 : 2;
    return width;
}

// The forms of the command, as the manual page's synopsis writes them.
QString synopsis(const QString &program)
{
    const QString lead = translate("usage_messages", "Usage: ");
    // Made from the translated lead, so the forms line up in either language.
    const QString indent(terminal_width(lead), u' ');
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
    // Only the first form follows the lead; the others follow blanks of the same width.
    for (qsizetype i = 0; i < forms.size(); ++i)
        text += (i == 0 ? lead : indent) + forms[i].arg(program) + u'\n';
    return text;
}

// One row of a help list. The explanation is the English source text, marked by QT_TRANSLATE_NOOP
// only for extraction; entries() translates it when the help is made, under the same context,
// without which the lookup would miss.
struct Entry {
    const char16_t *name;
    const char *explanation;
};

// Entries in two columns, the explanation starting at one place.
QString entries(std::initializer_list<Entry> list)
{
    // Two blanks, the name, padding to 21 and one more blank put each explanation at cell 22.
    // "--column-unit=UNIT" has 18 letters, so it fills 20 and still fits; a name of over 19 would
    // not be cut but would push its own explanation to the right.
    constexpr qsizetype name_width = 22;
    QString text;
    for (const Entry &entry : list) {
        const QString name = u"  "_s + QString::fromUtf16(entry.name);
        text += name.leftJustified(name_width - 1) + u' ' + translate("usage_messages", entry.explanation) + u'\n';
    }
    return text;
}

} // namespace

namespace usage_messages {

QString help(const QString &program)
{
    QString text = synopsis(program);
    text += translate("usage_messages", "Edits and checks My Original Menu auto-pilot scripts.\n");
    text += u'\n' + translate("usage_messages", "Options:\n");
    text += entries({
        {u"-h, --help", QT_TRANSLATE_NOOP("usage_messages", "Show this help and exit.")},
        {u"-v, --version", QT_TRANSLATE_NOOP("usage_messages", "Show the version and exit.")},
        {u"--check", QT_TRANSLATE_NOOP("usage_messages", "Check the script files FILE... and print each problem as FILE:LINE:COLUMN: error|warning: MESSAGE [code]; exit 1 when one has an error.")},
        {u"--column-unit=UNIT", QT_TRANSLATE_NOOP("usage_messages", "How COLUMN counts: display (screen columns: a full-width character two, a tab to the next multiple of 8; the default), char (characters) or byte (bytes of UTF-8).")},
        {u"--unpack", QT_TRANSLATE_NOOP("usage_messages", "Write the script of FILE to standard output as UTF-8 text with LF line ends.")},
        {u"--pack", QT_TRANSLATE_NOOP("usage_messages", "Read the UTF-8 text IN and write it to the script file OUT exactly as the editor saves it.")},
        {u"--run FILE", QT_TRANSLATE_NOOP("usage_messages", "Run the script FILE against the host COMMAND given after --, or against a recording with --replay.")},
        {u"--log F", QT_TRANSLATE_NOOP("usage_messages", "With --run: record the session in asciicast v2 in F, readable by you alone.")},
        {u"--replay F", QT_TRANSLATE_NOOP("usage_messages", "With --run: play the session recorded in F back as the host, without waiting.")},
        {u"--newline", QT_TRANSLATE_NOOP("usage_messages", "With --run: what \\n sends: cr (the default), lf or crlf.")},
        {u"--encoding", QT_TRANSLATE_NOOP("usage_messages", "With --run: the host's encoding: cp932 (the default) or utf-8.")},
        {u"--lsp", QT_TRANSLATE_NOOP("usage_messages", "Serve other editors as a language server (the Language Server Protocol) over standard input and output.")},
    });
    // The same entries() lays out this list, so its explanations start in the same column as those
    // of the options.
    text += u'\n' + translate("usage_messages", "Arguments:\n");
    text += entries({
        {u"FILE", QT_TRANSLATE_NOOP("usage_messages", "The script to open at start, or to check or unpack; - is standard input.")},
        {u"IN OUT", QT_TRANSLATE_NOOP("usage_messages", "What --pack reads and writes; - is standard input as IN and standard output as OUT.")},
    });
    return text;
}

QString misuse(const QString &program, const QString &what)
{
    // Both values go in with one arg() call, so a "%1" inside the program's name or the reason is
    // left as it is. Chained calls would replace it. No line break is added, unlike in help().
    return translate("usage_messages", "%1: %2 Try '%1 --help'.").arg(program, what);
}

QString parser_error(const QString &error_text, const QStringList &unknown_names)
{
    // Qt's parser words its reasons in English: they stand as it gives them
    // where the messages' language has no words of its own for them.
    const auto reworded = [&error_text](const QString &translated, const QString &argument) {
        // A null string from lookup() marks a missing translation. The whole English sentence is
        // then used, never a mix of the two languages.
        return translated.isNull() ? error_text : translated.arg(argument);
    };
    // Unknown names are handled first and settle the answer; error_text then serves only as the
    // fallback.
    if (!unknown_names.isEmpty()) {
        // The names x and foo become 'x', 'foo', with the quotes and the comma themselves
        // translatable.
        QStringList quoted;
        for (const QString &name : unknown_names)
            quoted.append(translate("usage_messages", "'%1'", "an option the parser did not know").arg(name));
        return reworded(translation::lookup("usage_messages", "Unknown options: %1."),
                        quoted.join(translate("usage_messages", ", ", "between the options the parser did not know")));
    }
    // The parser's other two reasons, each naming an option as it was written.
    static const QRegularExpression missing(u"^Missing value after '(.*)'\\.$"_s);
    // Both patterns are anchored and must follow Qt's wording to the letter; a sentence worded
    // otherwise falls through to the general reason at the end. Being static, they are built once.
    static const QRegularExpression unexpected(u"^Unexpected value after '(.*)'\\.$"_s);
    // "Missing value after '--log'." captures --log, dashes included, as the option was written.
    if (const QRegularExpressionMatch match = missing.match(error_text); match.hasMatch())
        return reworded(translation::lookup("usage_messages", "Missing value after '%1'."), match.captured(1));
    if (const QRegularExpressionMatch match = unexpected.match(error_text); match.hasMatch())
        return reworded(translation::lookup("usage_messages", "Unexpected value after '%1'."), match.captured(1));
    //: Any other reason of Qt's parser (%1), which stands alone in English.
    return reworded(translation::lookup("usage_messages", "The command line cannot be read (%1)."), error_text);
}

QString one_mode_at_a_time()
{
    // --run is not in this list because run_goes_alone() speaks for its clashes with these four. A
    // new mode needs a place in both sentences.
    return translate("usage_messages", "--check, --unpack, --pack and --lsp go one at a time.");
}

QString check_needs_files()
{
    return translate("usage_messages", "--check needs at least one FILE.");
}

QString unpack_takes_one_file()
{
    return translate("usage_messages", "--unpack takes one FILE.");
}

QString pack_takes_in_and_out()
{
    return translate("usage_messages", "--pack takes IN and OUT.");
}

QString one_file_to_open(qsizetype given)
{
    // The number is put in as plain digits, without group separators: 1200 stays 1200.
    return translate("usage_messages", "one file at most can be opened; %1 were given.").arg(given);
}

QString column_unit_values(const QString &given)
{
    // The rejected value is quoted back as given; the accepted ones are also spelled out in
    // help(), and the two must agree.
    return translate("usage_messages", "--column-unit takes char, byte or display, not '%1'.")
        .arg(given);
}

QString column_unit_without_check()
{
    return translate("usage_messages", "--column-unit goes with --check.");
}

QString run_goes_alone()
{
    return translate("usage_messages", "--run goes with none of --check, --unpack, --pack and --lsp.");
}

QString goes_with_run(const QString &option)
{
    // The option comes without its dashes, which the sentence supplies: "log" gives "--log goes
    // with --run."
    return translate("usage_messages", "--%1 goes with --run.").arg(option);
}

QString newline_values()
{
    // These are the spellings run_script() tells apart, as are those of encoding_values(); a new
    // one must be added there and in help() too.
    return translate("usage_messages", "--newline takes cr, lf or crlf.");
}

QString encoding_values()
{
    return translate("usage_messages", "--encoding takes cp932 or utf-8.");
}

QString host_or_replay_not_both()
{
    // This and run_needs_a_host() cover the two ends of one rule: a run has either a command or a
    // recording as its host, not both and not neither.
    return translate("usage_messages", "--run takes a host COMMAND after -- or a recording with --replay, not both.");
}

QString lsp_takes_no_file()
{
    return translate("usage_messages", "--lsp takes no FILE: the client sends the scripts.");
}

QString run_needs_a_host()
{
    return translate("usage_messages", "--run needs the host's COMMAND after --, or --replay F.");
}

} // namespace usage_messages
