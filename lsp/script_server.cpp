/*
 * Serves an editor over the protocol: it keeps the open documents by URI and answers the messages
 * that endpoint_ hands to the handlers set in the constructor. didOpen creates an entry, didChange
 * edits it, didSave reads the file on disk again and didClose removes it. After the first three,
 * publish sends the full list of diagnostics, which joins the problems in the client's text with
 * those found in the file on disk. Requests about a position go through at_place or at_label,
 * which check the position and find the document before the answer runs.
 */
#include "lsp/script_server.h"

#include "common/system_reasons.h"
#include "common/translation.h"
#include "lsp/diagnostics.h"
#include "lsp/file_problems.h"
#include "lsp/protocol_json.h"
#include "lsp/script_features.h"
#include "script/script_reader.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QLocale>
#include <QUrl>

#include <algorithm>
#include <cerrno>

using namespace Qt::StringLiterals;

namespace {

// Why the file on disk was not read, in the client's language: a file over
// the limit in the system's own words for one too large.
QString reason_of(const FileFailure &failure)
{
    return system_reason(failure.kind == FileFailure::Kind::too_large ? EFBIG : failure.error_number);
}

RpcError bad_params(const QString &what)
{
    return {rpc_code::invalid_params, what};
}

QJsonObject range_json(const LineRange &range)
{
    // A span holds a length, the protocol wants an end: position 2 and length 3 become 2 to 5. The
    // :: is needed because this overload hides the global one inside the unnamed namespace.
    return ::range_json(range.line, range.span.position, range.span.position + range.span.length);
}

QJsonObject location_json(const QString &uri, const LineRange &range)
{
    return {{u"uri"_s, uri}, {u"range"_s, range_json(range)}};
}

QString uri_of(const QJsonObject &params)
{
    return params.value(u"textDocument"_s)[u"uri"_s].toString();
}

// The file a document's URI names, or empty.
QString local_path(const QString &uri)
{
    const QUrl url(uri);
    // A document without a local file, such as an untitled one, gives an empty path, and read_file
    // then leaves the disk alone.
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

} // namespace

// The handlers capture this, so the server has to stay at one address as long as endpoint_ may
// call them. Requests return a result to send back; notifications return nothing.
ScriptServer::ScriptServer(RpcEndpoint::Send send, QString version)
    : endpoint_(std::move(send)), version_(std::move(version))
{
    endpoint_.on_request(u"initialize"_s, [this](const QJsonObject &params) { return initialize(params); });
    endpoint_.on_notification(u"textDocument/didOpen"_s, [this](const QJsonObject &params) { did_open(params); });
    endpoint_.on_notification(u"textDocument/didChange"_s, [this](const QJsonObject &params) { did_change(params); });
    endpoint_.on_notification(u"textDocument/didSave"_s, [this](const QJsonObject &params) { did_save(params); });
    endpoint_.on_notification(u"textDocument/didClose"_s, [this](const QJsonObject &params) { did_close(params); });
    endpoint_.on_request(u"textDocument/hover"_s, [this](const QJsonObject &params) { return hover(params); });
    endpoint_.on_request(u"textDocument/completion"_s, [this](const QJsonObject &params) { return completion(params); });
    endpoint_.on_request(u"textDocument/definition"_s, [this](const QJsonObject &params) { return definition(params); });
    endpoint_.on_request(u"textDocument/references"_s, [this](const QJsonObject &params) { return references(params); });
    endpoint_.on_request(u"textDocument/documentSymbol"_s, [this](const QJsonObject &params) { return document_symbols(params); });
    endpoint_.on_request(u"textDocument/prepareRename"_s, [this](const QJsonObject &params) { return prepare_rename(params); });
    endpoint_.on_request(u"textDocument/rename"_s, [this](const QJsonObject &params) { return rename(params); });
}

RpcResult ScriptServer::initialize(const QJsonObject &params)
{
    // The client's locale speaks for its user; without one, the system's, as
    // --check. The process serves this one client, so its messages follow it.
    const QJsonValue locale = params.value(u"locale"_s);
    translation::use_language_of(locale.isString() ? QLocale(locale.toString()) : QLocale::system());
    // A client that leaves out any step of this path gets false, and document_symbols then sends
    // the flat form.
    hierarchical_symbols_ = params.value(u"capabilities"_s)[u"textDocument"_s][u"documentSymbol"_s][u"hierarchicalDocumentSymbolSupport"_s].toBool();
    // The encoding utf-16 matches QString's own units, so characters need no conversion. Change 2
    // asks for ranges instead of whole texts, saves come without text because read_file goes to
    // the disk, and the trigger characters are those that open a label field.
    const QJsonObject capabilities{
        {u"positionEncoding"_s, u"utf-16"_s},
        {u"textDocumentSync"_s, QJsonObject{{u"openClose"_s, true}, {u"change"_s, 2}, {u"save"_s, QJsonObject{{u"includeText"_s, false}}}}},
        {u"hoverProvider"_s, true},
        {u"completionProvider"_s, QJsonObject{{u"triggerCharacters"_s, QJsonArray{u":"_s, u","_s}}}},
        {u"definitionProvider"_s, true},
        {u"referencesProvider"_s, true},
        {u"documentSymbolProvider"_s, true},
        {u"renameProvider"_s, QJsonObject{{u"prepareProvider"_s, true}}},
    };
    return QJsonObject{{u"capabilities"_s, capabilities}, {u"serverInfo"_s, QJsonObject{{u"name"_s, u"pelmomen"_s}, {u"version"_s, version_}}}};
}

void ScriptServer::read_file(Open &open)
{
    // Cleared first, so a file that is gone or cannot be read leaves no stale problems behind.
    open.file_problems.clear();
    if (open.path.isEmpty() || !QFileInfo(open.path).isFile())
        return;
    const ReadOutcome read = read_script_file(open.path);
    if (!read.ok) {
        // Type 1 is the protocol's error message. The document stays open, and the callers still
        // publish the problems of its own text.
        endpoint_.notify(u"window/showMessage"_s, QJsonObject{{u"type"_s, 1}, {u"message"_s, u"%1: %2"_s.arg(open.path, reason_of(read.failure))}});
        return;
    }
    open.file_problems = file_problems(read.script.source);
}

void ScriptServer::publish(const QString &uri, const Open &open)
{
    QList<Problem> problems = open.document->problems();
    if (!open.file_problems.isEmpty()) {
        problems.append(open.file_problems);
        // The document's problems come first and the sort is stable, so at the same line and
        // position they stay ahead of the file's.
        std::stable_sort(problems.begin(), problems.end(), [](const Problem &a, const Problem &b) {
            return a.line != b.line ? a.line < b.line : a.position < b.position;
        });
    }
    // The client replaces its earlier list for the URI with this one, so the list must be complete
    // and is sent even when empty.
    endpoint_.notify(u"textDocument/publishDiagnostics"_s,
                     QJsonObject{{u"uri"_s, uri}, {u"version"_s, open.version}, {u"diagnostics"_s, diagnostics_of(problems, *open.document)}});
}

const ScriptServer::Open *ScriptServer::open_of(const QJsonObject &params) const
{
    const auto at = documents_.find(uri_of(params));
    return at == documents_.end() ? nullptr : &at->second;
}

void ScriptServer::did_open(const QJsonObject &params)
{
    const QJsonValue item = params.value(u"textDocument"_s);
    const QString uri = item[u"uri"_s].toString();
    // A notification has no reply, so one without a URI or a text is dropped.
    if (uri.isEmpty() || !item[u"text"_s].isString())
        return;
    // Opening a URI again takes the same entry and replaces its document. The path must be set
    // before read_file, the document before publish.
    Open &open = documents_[uri];
    open.document = std::make_unique<ScriptDocument>(item[u"text"_s].toString());
    open.version = item[u"version"_s].toInt();
    open.path = local_path(uri);
    read_file(open);
    publish(uri, open);
}

void ScriptServer::did_change(const QJsonObject &params)
{
    const QString uri = uri_of(params);
    const auto at = documents_.find(uri);
    if (at == documents_.end())
        return; // never opened: nothing to change
    Open &open = at->second;
    // The changes apply in their order, as each range counts in the text left by the change before
    // it.
    for (const QJsonValue &item : params.value(u"contentChanges"_s).toArray()) {
        TextChange change;
        change.text = item[u"text"_s].toString();
        const QJsonValue range = item[u"range"_s];
        change.whole = range.isUndefined() || range.isNull();
        if (!change.whole) {
            const std::optional<TextPosition> start = position_of(range[u"start"_s]);
            const std::optional<TextPosition> end = position_of(range[u"end"_s]);
            if (!start || !end)
                continue;
            change.start = *start;
            change.end = *end;
        }
        const ScriptDocument::Replaced replaced = open.document->apply(change);
        // The file's problems move with their lines until the next save reads them anew.
        for (auto problem = open.file_problems.begin(); problem != open.file_problems.end();) {
            if (change.whole || (problem->line >= replaced.first && problem->line < replaced.first + replaced.removed && replaced.removed != replaced.added)) {
                problem = open.file_problems.erase(problem);
                continue;
            }
            if (problem->line >= replaced.first + replaced.removed)
                problem->line += replaced.added - replaced.removed;
            ++problem;
        }
    }
    // Keeps the old version where the client sends none. One publish follows all the changes, so
    // no state in between is shown.
    open.version = params.value(u"textDocument"_s)[u"version"_s].toInt(open.version);
    publish(uri, open);
}

void ScriptServer::did_save(const QJsonObject &params)
{
    const QString uri = uri_of(params);
    const auto at = documents_.find(uri);
    if (at == documents_.end())
        return;
    // Only the file's problems are read anew; the document keeps the text the client's messages
    // gave it.
    read_file(at->second);
    publish(uri, at->second);
}

void ScriptServer::did_close(const QJsonObject &params)
{
    const QString uri = uri_of(params);
    if (documents_.erase(uri) == 0)
        return;
    // The empty list takes the closed document's diagnostics away in the client.
    endpoint_.notify(u"textDocument/publishDiagnostics"_s, QJsonObject{{u"uri"_s, uri}, {u"diagnostics"_s, QJsonArray()}});
}

RpcResult ScriptServer::at_place(const QJsonObject &params, const PlaceAnswer &answer) const
{
    // The position is checked before the document, so a malformed request is an error even for an
    // unknown document. The answer runs before this method returns, which lets callers capture by
    // reference.
    const std::optional<TextPosition> position = position_of(params.value(u"position"_s));
    if (!position)
        return bad_params(u"a request without a position"_s);
    const Open *open = open_of(params);
    // A document never opened is nothing known.
    return open ? answer(*open->document, *position) : RpcResult(QJsonValue());
}

// Narrows at_place to positions on a label; elsewhere in an open document the result is null, not
// an error.
RpcResult ScriptServer::at_label(const QJsonObject &params, const LabelAnswer &answer) const
{
    return at_place(params, [&](const ScriptDocument &document, TextPosition position) -> RpcResult {
        const std::optional<LabelAt> label = label_at(document, position);
        return label ? answer(document, *label) : RpcResult(QJsonValue());
    });
}

RpcResult ScriptServer::hover(const QJsonObject &params) const
{
    return at_place(params, [&](const ScriptDocument &document, TextPosition position) -> RpcResult {
        const std::optional<HoverText> hover = hover_at(document, position);
        if (!hover)
            return QJsonValue();
        return QJsonObject{{u"contents"_s, QJsonObject{{u"kind"_s, u"plaintext"_s}, {u"value"_s, hover->text}}}, {u"range"_s, range_json(hover->range)}};
    });
}

RpcResult ScriptServer::completion(const QJsonObject &params) const
{
    return at_place(params, [&](const ScriptDocument &document, TextPosition position) -> RpcResult {
        QJsonArray items;
        for (const Completion &completion : completions_at(document, position)) {
            // The sortText counts the items so far, padded to five digits, 00000 and then 00001:
            // it is compared as text, where 10 would come before 9.
            QJsonObject item{
                {u"label"_s, completion.label},
                // Keyword for a line start, Reference for a label.
                {u"kind"_s, completion.kind == Completion::Kind::line_start ? 14 : 18},
                {u"detail"_s, completion.detail},
                {u"textEdit"_s, QJsonObject{{u"range"_s, range_json(completion.replaced)}, {u"newText"_s, completion.insert}}},
                // The catalogue's order, not the alphabet's.
                {u"sortText"_s, u"%1"_s.arg(items.size(), 5, 10, QChar(u'0'))},
            };
            if (!completion.documentation.isEmpty())
                item.insert(u"documentation"_s, QJsonObject{{u"kind"_s, u"plaintext"_s}, {u"value"_s, completion.documentation}});
            items.append(item);
        }
        return QJsonObject{{u"isIncomplete"_s, false}, {u"items"_s, items}};
    });
}

RpcResult ScriptServer::definition(const QJsonObject &params) const
{
    return at_label(params, [&](const ScriptDocument &document, const LabelAt &label) -> RpcResult {
        QJsonArray locations;
        for (const LineRange &definition : uses_of(document, label.name).definitions)
            locations.append(location_json(uri_of(params), definition));
        // Several definitions all go out; none gives null instead of an empty list.
        return locations.isEmpty() ? QJsonValue() : QJsonValue(locations);
    });
}

RpcResult ScriptServer::references(const QJsonObject &params) const
{
    return at_label(params, [&](const ScriptDocument &document, const LabelAt &label) -> RpcResult {
        const LabelUses uses = uses_of(document, label.name);
        QList<LineRange> ranges = uses.jumps;
        // Definitions join only on request. They are appended behind the jumps, so the sort is
        // needed to put both in the order of the script.
        if (params.value(u"context"_s)[u"includeDeclaration"_s].toBool())
            ranges.append(uses.definitions);
        std::sort(ranges.begin(), ranges.end(), [](const LineRange &a, const LineRange &b) {
            return a.line != b.line ? a.line < b.line : a.span.position < b.span.position;
        });
        QJsonArray locations;
        for (const LineRange &range : ranges)
            locations.append(location_json(uri_of(params), range));
        return locations;
    });
}

RpcResult ScriptServer::document_symbols(const QJsonObject &params) const
{
    const Open *open = open_of(params);
    if (!open)
        return QJsonValue();
    QJsonArray symbols;
    for (const Symbol &symbol : symbols_of(*open->document)) {
        // Function for a label a script jumps to, String for the menu's name.
        const int kind = symbol.kind == Symbol::Kind::label ? 12 : 15;
        // The flat form has one location and no second range, so it points at the selection and
        // carries the URI.
        if (hierarchical_symbols_)
            symbols.append(QJsonObject{{u"name"_s, symbol.name}, {u"kind"_s, kind}, {u"range"_s, range_json(symbol.range)},
                                       {u"selectionRange"_s, range_json(symbol.selection)}});
        else
            symbols.append(QJsonObject{{u"name"_s, symbol.name}, {u"kind"_s, kind}, {u"location"_s, location_json(uri_of(params), symbol.selection)}});
    }
    return symbols;
}

RpcResult ScriptServer::prepare_rename(const QJsonObject &params) const
{
    // The null result off a label tells the client that nothing can be renamed there.
    return at_label(params, [&](const ScriptDocument &, const LabelAt &label) -> RpcResult {
        return QJsonObject{{u"range"_s, range_json(label.range)}, {u"placeholder"_s, label.name}};
    });
}

RpcResult ScriptServer::rename(const QJsonObject &params) const
{
    const QJsonValue new_name = params.value(u"newName"_s);
    if (!new_name.isString())
        return bad_params(u"rename without a newName"_s);
    // Goes through at_place, not at_label, so that a position off any label comes back as a
    // refusal with its reason and not as null.
    return at_place(params, [&](const ScriptDocument &document, TextPosition position) -> RpcResult {
        const Rename rename = rename_label(document, position, new_name.toString());
        if (!rename.refusal.isEmpty())
            return RpcError{rpc_code::request_failed, rename.refusal};
        QJsonArray edits;
        // The ranges all count in the text before the rename, as the protocol wants for edits sent
        // together, so none is shifted for another.
        for (const LineRange &range : rename.ranges)
            edits.append(QJsonObject{{u"range"_s, range_json(range)}, {u"newText"_s, new_name}});
        return QJsonObject{{u"changes"_s, QJsonObject{{uri_of(params), edits}}}};
    });
}
