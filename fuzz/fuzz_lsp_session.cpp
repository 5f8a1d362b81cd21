// A client's stream of any bytes to the language server: it answers or
// ignores every message and goes on serving. However the stream is cut into
// reads it answers the same; every answer is a JSON-RPC message; and once
// the stream ends between messages, a request still gets its answer unless
// the client sent exit.
#include "fuzz/fuzz_check.h"
#include "lsp/message_framing.h"
#include "lsp/script_server.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>

namespace {

struct Run {
    QList<QByteArray> sent;
    bool exited = false;
    bool probe_answered = false;
};

// piece 0: the stream in one read.
Run serve(QByteArrayView stream, qsizetype piece)
{
    Run run;
    ScriptServer server([&run](const QByteArray &body) { run.sent.append(body); }, QStringLiteral("fuzz"));
    RpcEndpoint &endpoint = server.endpoint();
    MessageReader reader;
    const auto take = [&] {
        for (const FramedInput &input : reader.take()) {
            if (run.exited)
                return;
            if (input.kind == FramedInput::Kind::body)
                endpoint.receive(input.body);
            else
                endpoint.tell_fault(rpc_code::invalid_request, input.fault);
            run.exited = endpoint.state() == RpcEndpoint::State::exited;
        }
    };
    for (qsizetype at = 0; at < stream.size() && !run.exited; at += piece == 0 ? stream.size() : piece) {
        reader.feed(stream.sliced(at, piece == 0 ? stream.size() : std::min(piece, stream.size() - at)));
        take();
    }
    if (!run.exited && reader.between_messages()) {
        const qsizetype before = run.sent.size();
        reader.feed(framed(R"({"jsonrpc":"2.0","id":"probe","method":"textDocument/hover","params":{"textDocument":{"uri":"file:///probe"},"position":{"line":0,"character":0}}})"));
        take();
        for (qsizetype i = before; i < run.sent.size(); ++i)
            run.probe_answered = run.probe_answered || QJsonDocument::fromJson(run.sent[i]).object().value(QStringLiteral("id")) == QStringLiteral("probe");
        FUZZ_REQUIRE(run.probe_answered);
    }
    return run;
}

void require_rpc(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    FUZZ_REQUIRE(error.error == QJsonParseError::NoError && document.isObject());
    const QJsonObject message = document.object();
    FUZZ_REQUIRE(message.value(QStringLiteral("jsonrpc")) == QStringLiteral("2.0"));
    if (message.contains(QStringLiteral("method"))) {
        FUZZ_REQUIRE(!message.contains(QStringLiteral("id")));
        return;
    }
    FUZZ_REQUIRE(message.contains(QStringLiteral("id")));
    FUZZ_REQUIRE(message.contains(QStringLiteral("result")) != message.contains(QStringLiteral("error")));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView stream(reinterpret_cast<const char *>(data), qsizetype(size));
    const Run whole = serve(stream, 0);
    for (const QByteArray &body : whole.sent)
        require_rpc(body);
    // The pieces' size from the bytes themselves, so that a saved input replays alike.
    const qsizetype piece = size == 0 ? 1 : 1 + data[size / 2] % 7;
    const Run cut = serve(stream, piece);
    FUZZ_REQUIRE(cut.sent == whole.sent);
    FUZZ_REQUIRE(cut.exited == whole.exited);
    return 0;
}
