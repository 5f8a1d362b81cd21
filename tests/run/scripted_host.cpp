/*
 * Plays the host side of a script run from a text plan, without a real connection. The constructor
 * turns the plan into a queue of outputs, timed in microseconds, and a list of replies. deliver()
 * hands the outputs that are due to the run, and send() records what the run sent and queues each
 * reply it triggers.
 */
#include "scripted_host.h"

#include <algorithm>

ScriptedHost::ScriptedHost(const QByteArray &plan)
{
    for (const QByteArray &piece : plan.split('|')) {
        if (piece.isEmpty())
            continue;
        if (piece.startsWith('?')) {
            const qsizetype arrow = piece.indexOf("=>");
            replies_.append({piece.mid(1, arrow - 1), piece.mid(arrow + 2)});
            continue;
        }
        const qsizetype mark = piece.indexOf(piece.contains('>') ? '>' : '!');
        const qint64 at = piece.left(mark).toLongLong() * 1000;
        outputs_.append({at, piece.mid(mark + 1), piece[mark] == '!'});
    }
    // Stable, so that pieces with the same time keep the plan's order: in "100>a|100!" the bytes
    // still go out before the end.
    std::stable_sort(outputs_.begin(), outputs_.end(), [](const Output &a, const Output &b) { return a.at < b.at; });
}

std::optional<qint64> ScriptedHost::next_event() const
{
    if (ended_ || hung_up_at_ >= 0 || outputs_.isEmpty())
        return std::nullopt;
    return outputs_.constFirst().at;
}

void ScriptedHost::deliver(qint64 now_us, ScriptRun &run)
{
    while (!ended_ && !outputs_.isEmpty() && outputs_.constFirst().at <= now_us) {
        const Output output = outputs_.takeFirst();
        if (output.ends) {
            ended_ = true;
            run.host_ended(now_us);
        } else {
            run.receive(output.bytes, now_us);
        }
    }
}

void ScriptedHost::send(QByteArrayView bytes)
{
    sent_.append(QByteArray::number(now() / 1000) + ':' + bytes.toByteArray());
    for (const Reply &reply : replies_) {
        if (bytes.toByteArray().contains(reply.when)) {
            const Output output{now() + 10000, reply.reply};
            // upper_bound puts the reply after the outputs already due at the same moment.
            const auto at = std::upper_bound(outputs_.begin(), outputs_.end(), output,
                                             [](const Output &a, const Output &b) { return a.at < b.at; });
            outputs_.insert(at, output);
        }
    }
}

void ScriptedHost::hang_up()
{
    hung_up_at_ = now();
}
