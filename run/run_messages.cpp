#include "run/run_messages.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace {

QString seconds_of(qint64 us)
{
    return QString::number(double(us) / 1e6, 'f', 2);
}

QString quoted(const QList<QString> &strings, Language language)
{
    QStringList parts;
    for (const QString &string : strings)
        parts.append(u'"' + string + u'"');
    return parts.join(language == Language::japanese ? u"、"_s : u", "_s);
}

qsizetype number_of(const RunProgram &program, qsizetype line)
{
    return line >= 0 && line < program.lines.size() ? program.lines[line].number : 0;
}

QString lines_of(const QList<qsizetype> &loop, const RunProgram &program)
{
    QStringList numbers;
    for (const qsizetype line : loop)
        numbers.append(QString::number(number_of(program, line)));
    return numbers.join(u", "_s);
}

QString english(const RunEvent &event, const RunProgram &program)
{
    const QString target = QString::number(number_of(program, event.target));
    switch (event.kind) {
    case RunEvent::Kind::sending: return u"S: sending %1"_s.arg(quoted(event.strings, Language::english));
    case RunEvent::Kind::waiting:
        return u"%1: waiting up to %2 s for %3"_s.arg(program.lines[event.line].letter).arg(event.seconds).arg(quoted(event.strings, Language::english));
    case RunEvent::Kind::received:
        if (event.matched >= 0)
            return u"received %1 after %2 s, jumps to %3 (line %4)"_s.arg(quoted(event.strings, Language::english), seconds_of(event.elapsed_us), event.label, target);
        return u"received after %1 s"_s.arg(seconds_of(event.elapsed_us));
    case RunEvent::Kind::timed_out:
        if (event.target >= 0)
            return u"timed out after %1 s, jumps to %2 (line %3)"_s.arg(event.seconds).arg(event.label, target);
        return u"timed out after %1 s, goes on with the next line"_s.arg(event.seconds);
    case RunEvent::Kind::pausing: return u"W: waiting %1 s"_s.arg(event.seconds);
    case RunEvent::Kind::showing: return u"P: showing %1 for %2 s"_s.arg(quoted(event.strings, Language::english)).arg(event.seconds);
    case RunEvent::Kind::jumping: return u"L: jumps to %1 (line %2)"_s.arg(event.label, target);
    case RunEvent::Kind::hanging_up: return u"O: hanging up"_s;
    case RunEvent::Kind::procedure_ended: return u"E: the procedure ends"_s;
    case RunEvent::Kind::finished: return u"the script ended after its last line"_s;
    case RunEvent::Kind::host_ended: return u"the host ended the connection while this line ran"_s;
    case RunEvent::Kind::loop_stopped:
        return u"stopped after %1 lines that neither waited, sent nor received: the loop of lines %2"_s
            .arg(QLocale(QLocale::English).toString(qlonglong(10000)), lines_of(event.loop, program));
    case RunEvent::Kind::stopped: return u"stopped by the user"_s;
    }
    return {};
}

QString japanese(const RunEvent &event, const RunProgram &program)
{
    const QString target = QString::number(number_of(program, event.target));
    switch (event.kind) {
    case RunEvent::Kind::sending: return u"S: %1 を送信"_s.arg(quoted(event.strings, Language::japanese));
    case RunEvent::Kind::waiting:
        if (event.strings.size() > 1)
            return u"%1: %2 のどれかを最大 %3 秒待機"_s.arg(program.lines[event.line].letter).arg(quoted(event.strings, Language::japanese)).arg(event.seconds);
        return u"%1: %2 を最大 %3 秒待機"_s.arg(program.lines[event.line].letter).arg(quoted(event.strings, Language::japanese)).arg(event.seconds);
    case RunEvent::Kind::received:
        if (event.matched >= 0)
            return u"%1 秒後に %2 を受信、%3 (%4 行目) へジャンプ"_s.arg(seconds_of(event.elapsed_us), quoted(event.strings, Language::japanese), event.label, target);
        return u"%1 秒後に受信"_s.arg(seconds_of(event.elapsed_us));
    case RunEvent::Kind::timed_out:
        if (event.target >= 0)
            return u"%1 秒待って受信せず、%2 (%3 行目) へジャンプ"_s.arg(event.seconds).arg(event.label, target);
        return u"%1 秒待って受信せず、次の行へ"_s.arg(event.seconds);
    case RunEvent::Kind::pausing: return u"W: %1 秒待機"_s.arg(event.seconds);
    case RunEvent::Kind::showing: return u"P: %1 を %2 秒表示"_s.arg(quoted(event.strings, Language::japanese)).arg(event.seconds);
    case RunEvent::Kind::jumping: return u"L: %1 (%2 行目) へジャンプ"_s.arg(event.label, target);
    case RunEvent::Kind::hanging_up: return u"O: 回線を切断"_s;
    case RunEvent::Kind::procedure_ended: return u"E: 手順を終了"_s;
    case RunEvent::Kind::finished: return u"最後の行まで実行して終了"_s;
    case RunEvent::Kind::host_ended: return u"この行の実行中にホストが接続を終了しました"_s;
    case RunEvent::Kind::loop_stopped:
        return u"待機も送信も受信もしない行を 10,000 行実行したため停止しました: %1 行目のループ"_s.arg(lines_of(event.loop, program));
    case RunEvent::Kind::stopped: return u"停止しました"_s;
    }
    return {};
}

} // namespace

namespace run_messages {

QString step_text(const RunEvent &event, const RunProgram &program, Language language)
{
    return language == Language::japanese ? japanese(event, program) : english(event, program);
}

QString step_line(const RunEvent &event, const RunProgram &program, Language language)
{
    return u"%1:%2: %3\n"_s.arg(program.name).arg(number_of(program, event.line)).arg(step_text(event, program, language));
}

QString handed_over(Language language)
{
    return language == Language::japanese ? u"セッションを引き継ぎました。Ctrl+] で切断します。\n"_s
                                          : u"The session is yours; Ctrl+] hangs up.\n"_s;
}

QString handed_back(Language language)
{
    return language == Language::japanese ? u"切断しました。\n"_s : u"Hung up.\n"_s;
}

QString cannot_start(Language language, const QString &command, const QString &reason)
{
    return language == Language::japanese ? u"%1 を起動できません: %2\n"_s.arg(command, reason)
                                          : u"cannot start %1: %2\n"_s.arg(command, reason);
}

QString cannot_write_log(Language language, const QString &path, const QString &reason)
{
    return language == Language::japanese ? u"記録 %1 を書き込めません: %2\n"_s.arg(path, reason)
                                          : u"cannot write the log %1: %2\n"_s.arg(path, reason);
}

QString cannot_read_recording(Language language, const QString &path, const QString &reason)
{
    return language == Language::japanese ? u"記録 %1 を読み込めません: %2\n"_s.arg(path, reason)
                                          : u"cannot read the recording %1: %2\n"_s.arg(path, reason);
}

QString not_a_recording(Language language, const QString &path, qsizetype line)
{
    return language == Language::japanese ? u"%1:%2: asciicast v2 の記録ではありません\n"_s.arg(path).arg(line)
                                          : u"%1:%2: not an asciicast v2 recording\n"_s.arg(path).arg(line);
}

QString errors_stop_the_run(Language language)
{
    return language == Language::japanese ? u"スクリプトにエラーがあるため実行しません。\n"_s
                                          : u"The script has errors; it does not run.\n"_s;
}

} // namespace run_messages
