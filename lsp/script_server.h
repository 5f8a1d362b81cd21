#pragma once

#include "checker/checker_messages.h"
#include "checker/problem.h"
#include "lsp/json_rpc.h"
#include "lsp/script_document.h"
#include "lsp/script_features.h"

#include <QHash>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>

// The language server of scripts: the documents a client has open, checked
// as they change, and the language features over them, answered through a
// JSON-RPC endpoint.
class ScriptServer {
public:
    ScriptServer(RpcEndpoint::Send send, QString version);

    RpcEndpoint &endpoint() { return endpoint_; }

private:
    struct Open {
        std::unique_ptr<ScriptDocument> document;
        int version = 0;
        QString path;               // the file on disk, or empty
        QList<Problem> file_problems; // of its bytes, as last opened or saved
    };

    RpcResult initialize(const QJsonObject &params);
    void did_open(const QJsonObject &params);
    void did_change(const QJsonObject &params);
    void did_save(const QJsonObject &params);
    void did_close(const QJsonObject &params);
    RpcResult hover(const QJsonObject &params) const;
    RpcResult completion(const QJsonObject &params) const;
    RpcResult definition(const QJsonObject &params) const;
    RpcResult references(const QJsonObject &params) const;
    RpcResult document_symbols(const QJsonObject &params) const;
    RpcResult prepare_rename(const QJsonObject &params) const;
    RpcResult rename(const QJsonObject &params) const;

    // A request about a place in an open document, or about the label there:
    // answered by answer, with null where the document was never opened or
    // no label stands, and refused without a position.
    using PlaceAnswer = std::function<RpcResult(const ScriptDocument &document, TextPosition position)>;
    using LabelAnswer = std::function<RpcResult(const ScriptDocument &document, const LabelAt &label)>;
    RpcResult at_place(const QJsonObject &params, const PlaceAnswer &answer) const;
    RpcResult at_label(const QJsonObject &params, const LabelAnswer &answer) const;

    void read_file(Open &open);
    void publish(const QString &uri, const Open &open);
    const Open *open_of(const QJsonObject &params) const;

    RpcEndpoint endpoint_;
    QString version_;
    bool hierarchical_symbols_ = false;
    std::map<QString, Open> documents_;
};
