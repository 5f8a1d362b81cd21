// A run's waits against the host's output, and how soon it answers.
//
// run_match: an R or J line waiting while 10 MB of a host's output arrive in
// the pieces a pseudo-terminal hands over, the awaited text at the very end,
// against memmem scanning the same bytes once for each text.
// run_answer: from the received byte that completes a match to the next S
// line's bytes written to the pseudo-terminal, each sample one round.
#include "common/cp932.h"
#include "run/live_run.h"
#include "run/pty_host.h"
#include "run/script_run.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <cstring>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype output_bytes = qsizetype(10) << 20;
constexpr qsizetype piece_bytes = 4095; // what one read of a pseudo-terminal gives at most

class NoHost : public RunConnection {
public:
    void send(QByteArrayView) override {}
    void hang_up() override {}
};

// A host's chatter: menu lines in Shift-JIS, none of the awaited texts, then "login:".
const QList<QByteArray> &host_pieces()
{
    static const QList<QByteArray> pieces = [] {
        const QByteArray line = cp932::encode(u"　１．電子掲示板　２．メール　３．チャット　Ｑ．終了 (1-3,Q) ? \r\n"_s).bytes
                              + "Message 0042 from SYSOP: welcome to the board of the week\r\n";
        QByteArray all;
        all.reserve(output_bytes);
        while (all.size() < output_bytes - 6)
            all += line;
        all.truncate(output_bytes - 6);
        all += "login:";
        QList<QByteArray> split;
        for (qsizetype at = 0; at < all.size(); at += piece_bytes)
            split.append(all.mid(at, piece_bytes));
        return split;
    }();
    return pieces;
}

RunProgram program_of(const QString &line)
{
    return make_run_program(u"bench.TXT"_s, {line, u":A"_s, u":B"_s, u":C"_s}, {1, 2, 3, 4}, {});
}

void match(benchmark::State &state, const QString &line)
{
    const QList<QByteArray> &pieces = host_pieces();
    for (auto _ : state) {
        NoHost host;
        bool received = false;
        ScriptRun run(program_of(line), host, true, [&](const RunEvent &event) {
            received = received || event.kind == RunEvent::Kind::received;
        });
        run.start(0);
        for (const QByteArray &piece : pieces) {
            run.receive(piece, 1);
            if (received)
                break;
        }
        if (!received)
            state.SkipWithError("the text was not found");
    }
    state.SetBytesProcessed(state.iterations() * output_bytes);
}

void memmem_floor(benchmark::State &state, const QList<QByteArray> &texts)
{
    QByteArray all;
    for (const QByteArray &piece : host_pieces())
        all += piece;
    for (auto _ : state) {
        for (const QByteArray &text : texts)
            benchmark::DoNotOptimize(memmem(all.constData(), std::size_t(all.size()), text.constData(), std::size_t(text.size())));
    }
    state.SetBytesProcessed(state.iterations() * output_bytes);
}

void match_r_product(benchmark::State &state) { match(state, u"R:255,'login:'"_s); }
void match_r_floor(benchmark::State &state) { memmem_floor(state, {"login:"}); }
void match_j_product(benchmark::State &state) { match(state, u"J:255,'YES',A,'NO!',B,'login:',C"_s); }
void match_j_floor(benchmark::State &state) { memmem_floor(state, {"YES", "NO!", "login:"}); }

// The host is cat on a pseudo-terminal, whose echo brings each "go" back:
// every echo completes the R line's match, and the S line after it answers.
void answer(benchmark::State &state)
{
    PtyHost host;
    if (!host.start({u"sh"_s, u"-c"_s, u"cat > /dev/null"_s}).isEmpty()) {
        state.SkipWithError("sh did not start");
        return;
    }
    LiveRun run(make_run_program(u"bench.TXT"_s, {u"S:'go\\n'"_s, u":A"_s, u"R:10,'go'"_s, u"S:'go\\n'"_s, u"L:A"_s},
                                 {1, 2, 3, 4, 5}, {}),
                host, true);
    QElapsedTimer clock;
    clock.start();
    qint64 received_at = -1;
    qint64 answered_ns = -1;
    // Connected before the run's own: the time the byte came.
    QObject::connect(&host, &PtyHost::received, &host, [&] { received_at = clock.nsecsElapsed(); });
    QObject::connect(&run, &LiveRun::sent, &run, [&] {
        if (received_at >= 0)
            answered_ns = clock.nsecsElapsed() - received_at;
    });
    run.start();
    for (auto _ : state) {
        answered_ns = -1;
        received_at = -1;
        while (answered_ns < 0 && run.run().running())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.SetIterationTime(double(answered_ns) / 1e9);
    }
    run.stop();
}

void match_sizes(benchmark::internal::Benchmark *b)
{
    b->ArgName("bytes")->Arg(output_bytes)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(match_r_product)->Name("run_match_r/product")->Apply(match_sizes);
BENCHMARK(match_r_floor)->Name("run_match_r/floor")->Apply(match_sizes);
BENCHMARK(match_j_product)->Name("run_match_j/product")->Apply(match_sizes);
BENCHMARK(match_j_floor)->Name("run_match_j/floor")->Apply(match_sizes);
BENCHMARK(answer)->Name("run_answer/product")->Unit(benchmark::kMicrosecond)->Iterations(200)->Repetitions(5)->UseManualTime()->ReportAggregatesOnly(true);

} // namespace
