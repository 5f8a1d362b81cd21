#include "editor/editing_session.h"

#include "editor/editor_messages.h"
#include "editor/recovery/recovery_copy.h"
#include "editor/recovery/recovery_keeper.h"
#include "editor/recovery/recovery_store.h"
#include "editor/script_box.h"
#include "script/script_format.h"
#include "script/script_reader.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace {

// Reports the phases of one long job as one bar: phase i of n spans its share.
ByteProgress phase_of(ProgressIndicator *indicator, int phase, int phases)
{
    if (!indicator)
        return {};
    return [=](qint64 done, qint64 total) {
        constexpr qint64 scale = 1000;
        const qint64 within = total > 0 ? std::min(done, total) * scale / total : 0;
        indicator->set_progress(phase * scale + within, phases * scale);
    };
}

} // namespace

EditingSession::EditingSession(ScriptBox &box, PlatformDialogs &dialogs, QObject *parent)
    : QObject(parent), box_(box), dialogs_(dialogs), file_dialog_(dialogs)
{
}

void EditingSession::script_changed()
{
    saved_ = false;
    if (recovery_)
        recovery_->script_changed();
}

EditingSession::ChangedScript EditingSession::ask_about_changes()
{
    if (saved_)
        return ChangedScript::unchanged;
    const MessageAnswer answer = dialogs_.message_box(
        {editor_messages::close_question(), MessageButtons::yes_no_cancel, MessageIcon::question, editor_messages::close_title()});
    if (answer == MessageAnswer::no)
        return ChangedScript::given_up;
    if (answer != MessageAnswer::yes)
        return ChangedScript::kept;
    return save() == SaveResult::saved ? ChangedScript::saved : ChangedScript::kept;
}

bool EditingSession::may_replace_script()
{
    // A save not made keeps the script: the open is given up. Its recovery
    // copy stays until the open has replaced it.
    return ask_about_changes() != ChangedScript::kept;
}

bool EditingSession::may_close()
{
    // A save not made would lose the script if the program ended now: its
    // recovery copy goes with a normal end.
    switch (ask_about_changes()) {
    case ChangedScript::kept:
        return false;
    case ChangedScript::given_up:
        script_settled();
        break;
    case ChangedScript::unchanged:
    case ChangedScript::saved:
        break;
    }
    return true;
}

void EditingSession::open()
{
    if (!may_replace_script())
        return;
    if (const std::optional<QString> name = file_dialog_.choose(FileDialogKind::open))
        read_script(*name);
}

void EditingSession::open_file(const QString &name)
{
    if (!may_replace_script())
        return;
    // The dialogs deal in full names; a name is taken as 開く takes it ("menu" is menu.TXT).
    // Made whole by strings alone: QFileInfo reads the name through Qt's
    // conversion, which loses a byte of a name that is not UTF-8.
    const QString full_name = QDir::cleanPath(QDir::current().absoluteFilePath(
        ScriptFileDialog::with_default_extension(name, FileDialogKind::open)));
    file_dialog_.remember(full_name);
    read_script(full_name);
}

void EditingSession::read_script(const QString &name)
{
    // A recovery copy taken meanwhile would mix the two scripts' lines.
    if (recovery_)
        recovery_->pause();
    replace_with_file(name);
    if (recovery_)
        recovery_->resume();
}

void EditingSession::replace_with_file(const QString &name)
{
    std::unique_ptr<ProgressIndicator> indicator;
    if (ScriptFileService::shows_progress(QFileInfo(name).size()))
        indicator = dialogs_.show_progress(editor_messages::opening(name), true);
    const auto cancelled = [&indicator] { return indicator && indicator->cancelled(); };
    // Reading takes a small part of the time: a Cancel meanwhile stops the
    // open once the file is read.
    ScriptFileService::Opened opened = files_.open(name, phase_of(indicator.get(), 0, 2));
    if (cancelled())
        return;
    if (!opened.script) {
        indicator.reset();
        dialogs_.message_box(*opened.message);
        return;
    }
    const bool saved_before = saved_;
    const bool loaded = box_.load(std::move(*opened.script), phase_of(indicator.get(), 1, 2), cancelled);
    indicator.reset();
    if (!loaded) {
        // Cancelled: the text went out and came back as it was, and so does the flag.
        saved_ = saved_before;
        if (saved_)
            script_settled();
        return;
    }
    files_.remember_opened(name, opened.stamp);
    saved_ = true;
    script_settled();
    box_.show_end();
    if (opened.message)
        dialogs_.message_box(*opened.message);
}

EditingSession::SaveResult EditingSession::save()
{
    const std::optional<QString> name = file_dialog_.choose(FileDialogKind::save_as);
    if (!name)
        return SaveResult::cancelled;
    // With nothing to ask first, the body is written as it is made: a line
    // that cannot be stored stops the write before the file is replaced, and
    // the questions come as for any such script.
    const std::optional<MessageRequest> overwrite = files_.overwrite_question(*name);
    if (!overwrite) {
        if (const std::optional<SaveResult> result = write_script(*name, false))
            return *result;
    }
    if (!lines_storable())
        return SaveResult::failed;
    // Declined, nothing is written; at a close the window stays open.
    if (overwrite && dialogs_.message_box(*overwrite) != MessageAnswer::yes)
        return SaveResult::failed;
    return write_script(*name, true).value_or(SaveResult::failed);
}

bool EditingSession::lines_storable()
{
    for (bool replaced = false;;) {
        const QList<UnstorableLine> lines = box_.unstorable_lines();
        const std::optional<ScriptFileService::Unstorable> unstorable = files_.check_lines(lines, replaced);
        if (!unstorable)
            return true;
        const MessageAnswer answer = dialogs_.message_box(unstorable->message);
        if (!unstorable->ask_to_replace_twins || answer != MessageAnswer::yes)
            return false;
        box_.replace_twins(lines);
        replaced = true;
    }
}

std::optional<EditingSession::SaveResult> EditingSession::write_script(const QString &name, bool checked)
{
    const std::unique_ptr<BodyWalk> body = box_.walk_body(ScriptFileService::piece_bytes);
    const qint64 size = box_.body_size_hint();
    std::unique_ptr<ProgressIndicator> indicator;
    if (ScriptFileService::shows_progress(size))
        indicator = dialogs_.show_progress(editor_messages::saving(name));
    const ScriptFileService::Saved saved = files_.save(name, *body, size, checked, phase_of(indicator.get(), 0, 1));
    indicator.reset();
    if (saved.stopped)
        return std::nullopt;
    if (!saved.ok) {
        dialogs_.message_box(*saved.message);
        return SaveResult::failed;
    }
    saved_ = true;
    script_settled();
    return SaveResult::saved;
}

void EditingSession::compose(LineComposer &composer, const QString &letter)
{
    if (const std::optional<QString> line = dialogs_.compose_line(composer, letter))
        box_.insert_composed_line(*line);
}

void EditingSession::keep_recovery_copies(RecoveryKeeper *keeper)
{
    recovery_ = keeper;
    if (!recovery_)
        return;
    connect(recovery_, &RecoveryKeeper::turned_off, this, [this](const QString &reason) {
        dialogs_.message_box({editor_messages::recovery_off(reason), MessageButtons::ok, MessageIcon::warning});
    });
    if (!saved_)
        recovery_->script_changed();
}

void EditingSession::script_settled()
{
    if (recovery_)
        recovery_->script_settled();
}

void EditingSession::recovery_copy(RecoveryPieces &out) const
{
    RecoveryCopy copy;
    copy.source_file = file_dialog_.file_name();
    copy.origin_file = files_.origin().file();
    copy.origin_stamp = files_.origin().stamp();
    // A last line with text ends without a break; the walk says for sure.
    copy.last_line_open = box_.last_line_has_text();
    // A line a save would refuse is kept as text, so that nothing typed is lost.
    put_recovery_copy(
        std::move(copy), [this] { return box_.walk_body(ScriptFileService::piece_bytes); },
        [this](qsizetype line) { return box_.line_text(line); }, out);
}

bool EditingSession::offer_recovery(RecoveryStore &store)
{
    for (RecoveryStore::Orphan &orphan : store.claim_orphans()) {
        const std::optional<QByteArray> bytes = orphan.read();
        const std::optional<RecoveryCopy> copy = bytes ? decode_recovery_copy(*bytes) : std::nullopt;
        // Not a copy this program can read: left alone rather than lost, and
        // said, so that the user can look at it or delete it.
        if (!copy) {
            dialogs_.message_box(
                {editor_messages::recovery_unreadable(orphan.copy_path()), MessageButtons::ok, MessageIcon::warning});
            continue;
        }
        const MessageAnswer answer = dialogs_.message_box(
            {editor_messages::recovery_question(copy->source_file), MessageButtons::yes_no, MessageIcon::question});
        if (answer != MessageAnswer::yes) {
            orphan.remove();
            continue;
        }
        restore(*copy);
        // The old copy goes only once the restored script has a copy of its own.
        if (recovery_) {
            recovery_->write_now();
            recovery_->finish();
        }
        if (!recovery_ || QFileInfo::exists(store.own_copy_path()))
            orphan.remove();
        return true;
    }
    return false;
}

void EditingSession::restore(const RecoveryCopy &copy)
{
    box_.load(parse_body(copy.body()));
    if (!copy.text_lines.isEmpty())
        box_.set_line_texts(copy.text_lines);
    file_dialog_.remember(copy.source_file);
    files_.remember_opened(copy.origin_file, copy.origin_stamp);
    // Restored, not stored: closing asks as for any change.
    saved_ = false;
    box_.show_end();
}
