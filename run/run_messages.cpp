/*
 * Words the steps and outcomes of a run for the window and the command line. step_text chooses a
 * text by the event's kind, and step_line passes that text to led, which adds the script's name,
 * the line number and a line break. Events carry indexes into the program's lines, which number_of
 * turns into the numbers the user reads. Most texts come without a line break; told adds one with
 * the program's name, and the command line's own texts hold theirs already.
 */
#include "run/run_messages.h"

#include "common/translation.h"

#include <QLocale>

using namespace Qt::StringLiterals;
using translation::translate;

namespace {

// Two decimals, with a point in every locale: 1234567 microseconds give "1.23".
QString seconds_of(qint64 us)
{
    return QString::number(double(us) / 1e6, 'f', 2);
}

// The strings go out as the script writes them, escapes unexpanded; two strings a and b become
// "a", "b".
QString quoted(const QList<QString> &strings)
{
    QStringList parts;
    for (const QString &string : strings)
        parts.append(u'"' + string + u'"');
    //: Between the strings a step names.
    return parts.join(translate("run_messages", ", "));
}

// An index outside the program gives 0 instead of a read out of range. step_text relies on this,
// as it looks up the target of every event, also of those whose target is -1.
qsizetype number_of(const RunProgram &program, qsizetype line)
{
    return line >= 0 && line < program.lines.size() ? program.lines[line].number : 0;
}

// Keeps the order of the list it is given: indexes 4, 5 and 6 of lines numbered 5, 6 and 7 give
// "5, 6, 7".
QString lines_of(const QList<qsizetype> &loop, const RunProgram &program)
{
    QStringList numbers;
    for (const qsizetype line : loop)
        numbers.append(QString::number(number_of(program, line)));
    return numbers.join(u", "_s);
}

// Each text takes its arguments in one go: a string of the script that holds
// %1 is not a place for the next argument.
QString waiting(const RunEvent &event, const RunProgram &program)
{
    // Here event.line has to be a real index of the program, since it is used without the range
    // check number_of makes.
    const QString letter = program.lines[event.line].letter;
    const QString seconds = QString::number(event.seconds);
    // The two English texts are the same; the third argument tells them apart, so that a
    // translation can word one string and several differently.
    if (event.strings.size() > 1) {
        //: R or J (%1) waits up to %2 seconds for any of the strings %3.
        return translate("run_messages", "%1: waiting up to %2 s for %3", "several strings").arg(letter, seconds, quoted(event.strings));
    }
    //: R or J (%1) waits up to %2 seconds for the string %3.
    return translate("run_messages", "%1: waiting up to %2 s for %3", "one string").arg(letter, seconds, quoted(event.strings));
}

// A text led by the script's name and the line's number, as a line.
QString led(const RunEvent &event, const RunProgram &program, const QString &text)
{
    // All three values go into one arg call, so a %1 or %2 within the script's name or the step's
    // text is printed as it stands.
    return u"%1:%2: %3\n"_s.arg(program.name, QString::number(number_of(program, event.line)), text);
}

} // namespace

namespace run_messages {

// The result has no line number of its own and no line break, so that a list can show it as it is.
// Which fields of the event count depends on its kind; the others keep their defaults and are not
// read for the text.
QString step_text(const RunEvent &event, const RunProgram &program)
{
    const QString target = QString::number(number_of(program, event.target));
    const QString seconds = QString::number(event.seconds);
    switch (event.kind) {
    case RunEvent::Kind::sending: return translate("run_messages", "S: sending %1").arg(quoted(event.strings));
    case RunEvent::Kind::waiting: return waiting(event, program);
    case RunEvent::Kind::received:
        // Only a J sets matched, and with it strings, label and target; a received R leaves it at
        // -1 and gets the shorter text.
        if (event.matched >= 0) {
            return translate("run_messages", "received %1 after %2 s, jumps to %3 (line %4)")
                .arg(quoted(event.strings), seconds_of(event.elapsed_us), event.label, target);
        }
        return translate("run_messages", "received after %1 s").arg(seconds_of(event.elapsed_us));
    case RunEvent::Kind::timed_out:
        // A target of -1 means the run goes on below the waiting line. Both texts give the seconds
        // the line asked for, not the measured elapsed_us.
        if (event.target >= 0)
            return translate("run_messages", "timed out after %1 s, jumps to %2 (line %3)").arg(seconds, event.label, target);
        return translate("run_messages", "timed out after %1 s, goes on with the next line").arg(seconds);
    case RunEvent::Kind::pausing: return translate("run_messages", "W: waiting %1 s").arg(seconds);
    case RunEvent::Kind::showing: return translate("run_messages", "P: showing %1 for %2 s").arg(quoted(event.strings), seconds);
    case RunEvent::Kind::jumping: return translate("run_messages", "L: jumps to %1 (line %2)").arg(event.label, target);
    case RunEvent::Kind::hanging_up: return translate("run_messages", "O: hanging up");
    case RunEvent::Kind::procedure_ended: return translate("run_messages", "E: the procedure ends");
    case RunEvent::Kind::finished: return translate("run_messages", "the script ended after its last line");
    case RunEvent::Kind::host_ended: return translate("run_messages", "the host ended the connection while this line ran");
    // The English locale groups the digits whatever the user's settings are, so the limit of 10000
    // reads "10,000". The lines are those the run gathered since the jump, already sorted.
    case RunEvent::Kind::loop_stopped:
        return translate("run_messages", "stopped after %1 lines that neither waited, sent nor received: the loop of lines %2")
            .arg(QLocale(QLocale::English).toString(qlonglong(ScriptRun::loop_limit)), lines_of(event.loop, program));
    case RunEvent::Kind::stopped: return translate("run_messages", "stopped by the user");
    }
    // Each kind returns above; this serves only a value outside the enum.
    return {};
}

QString step_line(const RunEvent &event, const RunProgram &program)
{
    return led(event, program, step_text(event, program));
}

// The count is grouped as the loop limit is: 12345 reads "12,345".
QString left_out(qsizetype count)
{
    return translate("run_messages", "%1 more steps like these left out: none waited, sent or received")
        .arg(QLocale(QLocale::English).toString(qlonglong(count)));
}

// Only the line number is taken from last; the text of its own step does not appear.
QString left_out_line(qsizetype count, const RunEvent &last, const RunProgram &program)
{
    return led(last, program, left_out(count));
}

// Speaks of the run as a whole, so it needs neither event nor program. A procedure that ended
// always gets the text about typing to the host, even if the host has gone; a caller that knows it
// has gone uses procedure_ended_without_host in its place.
QString outcome(ScriptRun::Outcome outcome)
{
    switch (outcome) {
    case ScriptRun::Outcome::finished: return translate("run_messages", "The script ran to its last line and ended.");
    case ScriptRun::Outcome::procedure_ended:
        //: After E:; Stop is the run window's button (停止).
        return translate("run_messages", "The procedure has ended. Keys typed on the screen go to the host "
                                         "(Ctrl+] or Stop hangs up, Ctrl+Tab leaves the screen).");
    case ScriptRun::Outcome::hung_up: return translate("run_messages", "O: hung up the line, and the run ended.");
    case ScriptRun::Outcome::host_ended: return translate("run_messages", "The host ended the connection while the script ran.");
    case ScriptRun::Outcome::loop_stopped: return translate("run_messages", "Stopped a loop that neither waited, sent nor received.");
    case ScriptRun::Outcome::stopped: return translate("run_messages", "Stopped.");
    // A run still going has no outcome to tell and falls through to the empty string.
    case ScriptRun::Outcome::running: break;
    }
    return {};
}

QString procedure_ended_without_host()
{
    return translate("run_messages", "The procedure has ended. The host has ended the connection.");
}

QString host_ended_after_procedure()
{
    return translate("run_messages", "The host ended the connection.");
}

QString hung_up()
{
    return translate("run_messages", "hung up");
}

QString cannot_start(const QString &command, const QString &reason)
{
    return translate("run_messages", "cannot start %1: %2").arg(command, reason);
}

QString errors_stop_the_run()
{
    return translate("run_messages", "the script has errors; it does not run");
}

// The sentence is joined on and not put in through arg, so a percent sign in it needs no care. It
// must come without a line break, which is added here.
QString told(const QString &sentence)
{
    return u"pelmomen: "_s + sentence + u'\n';
}

// Has the lead and the line break already; passing it through told would double both.
QString handed_over()
{
    return translate("run_messages", "pelmomen: the session is yours; Ctrl+] hangs up\n");
}

// Path and reason are filled in together, so a path that holds %2 does not swallow the reason.
QString cannot_write_log(const QString &path, const QString &reason)
{
    return translate("run_messages", "pelmomen: cannot write the log %1: %2\n").arg(path, reason);
}

QString cannot_read_recording(const QString &path, const QString &reason)
{
    return translate("run_messages", "pelmomen: cannot read the recording %1: %2\n").arg(path, reason);
}

QString log_is_the_script(const QString &path)
{
    return translate("run_messages", "pelmomen: the log %1 is the script to run; writing it would lose the script\n").arg(path);
}

QString log_is_the_recording(const QString &path)
{
    return translate("run_messages", "pelmomen: the log %1 is the recording to replay; writing it would lose the recording\n").arg(path);
}

// The line is printed as given, with nothing added: the caller passes the number counted as the
// user reads it, not an index.
QString not_a_recording(const QString &path, qsizetype line)
{
    return translate("run_messages", "%1:%2: not an asciicast v2 recording\n").arg(path, QString::number(line));
}

} // namespace run_messages
