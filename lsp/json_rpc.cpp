/*
 * Takes a JSON-RPC body through parsing and shape checks, then hands it to the request or
 * notification path, depending on whether it carries an id. Both paths consult the shared
 * lifecycle state before running a registered handler, and both can move it. Each request that
 * reaches its path gets one answer, while a notification gets none. Everything sent leaves as
 * compact JSON through send_, without framing.
 */
#include "lsp/json_rpc.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

using namespace Qt::StringLiterals;

namespace {

QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QJsonObject error_object(const RpcError &error)
{
    return {{u"code"_s, error.code}, {u"message"_s, error.message}};
}

} // namespace

void RpcEndpoint::receive(QByteArrayView body)
{
    QJsonParseError parsed;
    const QJsonDocument document = QJsonDocument::fromJson(body.toByteArray(), &parsed);
    if (parsed.error != QJsonParseError::NoError) {
        tell_fault(rpc_code::parse_error, u"the message is not JSON: %1 at byte %2"_s.arg(parsed.errorString()).arg(parsed.offset));
        return;
    }
    if (!document.isObject()) {
        tell_fault(rpc_code::invalid_request, u"the message is not a JSON object"_s);
        return;
    }
    const QJsonObject message = document.object();
    const QJsonValue id = message.value(u"id"_s);
    const QJsonValue method = message.value(u"method"_s);
    const bool has_id = message.contains(u"id"_s);
    if (!method.isString()) {
        // A response to a request of ours: the server sends none, so none is awaited.
        if (has_id && (message.contains(u"result"_s) || message.contains(u"error"_s)))
            return;
        // The id is echoed if it is a number or a string; otherwise the answer carries null.
        answer(has_id && (id.isDouble() || id.isString()) ? id : QJsonValue(), RpcError{rpc_code::invalid_request, u"the message has no method"_s});
        return;
    }
    const QJsonValue params = message.value(u"params"_s);
    // Absent or null params pass, and toObject() later gives the handler an empty object for them.
    // An array is refused, and for a notification that means dropped in silence, as there is no id
    // to answer.
    if (!params.isUndefined() && !params.isNull() && !params.isObject()) {
        if (has_id)
            answer(id, RpcError{rpc_code::invalid_params, u"the params of %1 are not an object"_s.arg(method.toString())});
        return;
    }
    // The presence of the key decides, not its value: "id": null counts as a request and is
    // refused below.
    if (!has_id) {
        notification(method.toString(), params.toObject());
        return;
    }
    if (!id.isDouble() && !id.isString()) {
        answer(QJsonValue(), RpcError{rpc_code::invalid_request, u"the id of %1 is neither a number nor a string"_s.arg(method.toString())});
        return;
    }
    request(id, method.toString(), params.toObject());
}

void RpcEndpoint::request(const QJsonValue &id, const QString &method, const QJsonObject &params)
{
    const auto handler = requests_.constFind(method);
    // The state is judged before the handler lookup is used, so an unknown method sent too early
    // gets server_not_initialized, not method_not_found.
    switch (state_) {
    case State::waiting_for_initialize:
        if (method != u"initialize"_s) {
            answer(id, RpcError{rpc_code::server_not_initialized, u"%1 before initialize"_s.arg(method)});
            return;
        }
        break;
    case State::running:
        if (method == u"initialize"_s) {
            answer(id, RpcError{rpc_code::invalid_request, u"initialize came a second time"_s});
            return;
        }
        // Handled here without consulting the table, so a handler registered for shutdown is not
        // called.
        if (method == u"shutdown"_s) {
            state_ = State::shut_down;
            answer(id, QJsonValue());
            return;
        }
        break;
    case State::shut_down:
    case State::exited:
        answer(id, RpcError{rpc_code::invalid_request, u"%1 after shutdown"_s.arg(method)});
        return;
    }
    if (handler == requests_.constEnd()) {
        answer(id, RpcError{rpc_code::method_not_found, u"no method %1"_s.arg(method)});
        return;
    }
    const RpcResult result = (*handler)(params);
    // Set before the answer goes out. An error leaves the state waiting, so the client may send
    // initialize again.
    if (method == u"initialize"_s && std::holds_alternative<QJsonValue>(result))
        state_ = State::running;
    answer(id, result);
}

void RpcEndpoint::notification(const QString &method, const QJsonObject &params)
{
    // Accepted in whatever state, ahead of the check that drops other notifications.
    if (method == u"exit"_s) {
        exit_status_ = state_ == State::shut_down ? 0 : 1;
        state_ = State::exited;
        return;
    }
    // Before initialize and after shutdown notifications are dropped; unknown
    // ones (those of "$/" too) are ignored.
    if (state_ != State::running)
        return;
    const auto handler = notifications_.constFind(method);
    if (handler != notifications_.constEnd())
        (*handler)(params);
}

void RpcEndpoint::answer(const QJsonValue &id, const RpcResult &result)
{
    // An undefined value would leave the id key out of the object, so it is turned into null.
    QJsonObject response{{u"jsonrpc"_s, u"2.0"_s}, {u"id"_s, id.isUndefined() ? QJsonValue() : id}};
    if (const auto *error = std::get_if<RpcError>(&result))
        response.insert(u"error"_s, error_object(*error));
    else
        response.insert(u"result"_s, std::get<QJsonValue>(result));
    send_(compact(response));
}

void RpcEndpoint::tell_fault(int code, const QString &message)
{
    answer(QJsonValue(), RpcError{code, message});
}

void RpcEndpoint::notify(const QString &method, const QJsonValue &params)
{
    send_(compact({{u"jsonrpc"_s, u"2.0"_s}, {u"method"_s, method}, {u"params"_s, params}}));
}
