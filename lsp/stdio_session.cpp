/*
 * Runs a blocking loop that reads from one descriptor, cuts the bytes into messages and hands each
 * to the server's endpoint. What the server sends comes back through a callback that frames it for
 * the other descriptor. The loop ends when the endpoint has exited, the input ends or fails, or a
 * write fails.
 */
#include "lsp/stdio_session.h"

#include "lsp/message_framing.h"
#include "lsp/script_server.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace {

bool write_all(int fd, QByteArrayView bytes)
{
    // One write may take only part of the bytes, so the rest goes round again.
    while (!bytes.isEmpty()) {
        const ssize_t written = ::write(fd, bytes.data(), size_t(bytes.size()));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes = bytes.sliced(written);
    }
    return true;
}

} // namespace

int serve_language_server(int in, int out, const QString &version)
{
    // A client gone away is seen as a failed write, not as a signal.
    std::signal(SIGPIPE, SIG_IGN);
    // Once false it stays false: after a failed write nothing more follows a frame that may be cut
    // short.
    bool can_write = true;
    ScriptServer server([&](const QByteArray &body) { can_write = can_write && write_all(out, framed(body)); }, version);
    RpcEndpoint &endpoint = server.endpoint();
    MessageReader reader;
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    while (can_write) {
        const ssize_t got = ::read(in, chunk.data(), size_t(chunk.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        reader.feed(QByteArrayView(chunk).first(got));
        for (const FramedInput &input : reader.take()) {
            if (input.kind == FramedInput::Kind::body)
                endpoint.receive(input.body);
            else
                endpoint.tell_fault(rpc_code::invalid_request, input.fault);
            // Asked after each message, so that messages behind an exit in the same chunk are not
            // handled.
            if (endpoint.state() == RpcEndpoint::State::exited)
                return endpoint.exit_status();
        }
    }
    // The client closed its end: as exit, after a shutdown or without one.
    return endpoint.state() == RpcEndpoint::State::shut_down ? 0 : 1;
}
