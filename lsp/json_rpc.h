#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <functional>
#include <variant>

// The error codes that JSON-RPC and the language server protocol define.
namespace rpc_code {
inline constexpr int parse_error = -32700;
inline constexpr int invalid_request = -32600;
inline constexpr int method_not_found = -32601;
inline constexpr int invalid_params = -32602;
inline constexpr int server_not_initialized = -32002;
inline constexpr int request_failed = -32803;
} // namespace rpc_code

struct RpcError {
    int code = rpc_code::request_failed;
    QString message;
};

using RpcResult = std::variant<QJsonValue, RpcError>;

// One peer's JSON-RPC messages, taken one body at a time, with the server's
// lifecycle: nothing but initialize before it, nothing but exit after
// shutdown. Handlers are told of requests and notifications by method; the
// answers, and the faults of messages that cannot be answered by id, go out
// through send as bodies.
class RpcEndpoint {
public:
    enum class State { waiting_for_initialize, running, shut_down, exited };

    using Send = std::function<void(const QByteArray &body)>;
    using RequestHandler = std::function<RpcResult(const QJsonObject &params)>;
    using NotificationHandler = std::function<void(const QJsonObject &params)>;

    explicit RpcEndpoint(Send send) : send_(std::move(send)) {}

    // initialize's handler answers the client's capabilities; the state moves
    // on when it answers without an error.
    void on_request(const QString &method, RequestHandler handler) { requests_.insert(method, std::move(handler)); }
    void on_notification(const QString &method, NotificationHandler handler) { notifications_.insert(method, std::move(handler)); }

    void receive(QByteArrayView body);
    // A message the framing could not deliver: told as an error without an id.
    void tell_fault(int code, const QString &message);
    void notify(const QString &method, const QJsonValue &params);

    State state() const { return state_; }
    // Once exited: 0 after a shutdown, 1 without one.
    int exit_status() const { return exit_status_; }

private:
    void answer(const QJsonValue &id, const RpcResult &result);
    void request(const QJsonValue &id, const QString &method, const QJsonObject &params);
    void notification(const QString &method, const QJsonObject &params);

    Send send_;
    QHash<QString, RequestHandler> requests_;
    QHash<QString, NotificationHandler> notifications_;
    State state_ = State::waiting_for_initialize;
    int exit_status_ = 1;
};
