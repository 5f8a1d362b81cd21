/*
 * Asks for a text, selects its next occurrence in the script box and keeps it for repeated
 * searches. An empty answer leaves the earlier text in place, and a repeat with nothing kept asks
 * first.
 */
#include "editor/ui/script_finder.h"

#include "editor/editor_messages.h"

#include <QPlainTextEdit>
#include <QTextCursor>

void ScriptFinder::ask_and_find()
{
    const QString answer = dialogs_.input_box(editor_messages::find_prompt(), editor_messages::find_title());
    if (answer.isEmpty())
        return;
    wanted_ = answer;
    find(SearchDirection::next);
}

void ScriptFinder::find_again(SearchDirection direction)
{
    if (wanted_.isEmpty())
        ask_and_find();
    else
        find(direction);
}

void ScriptFinder::find(SearchDirection direction)
{
    QTextCursor cursor = box_.textCursor();
    // Starting from the selection's edge passes over the match found last: with 5 to 8 selected,
    // next searches from 8 and previous looks before 5.
    const qsizetype from = direction == SearchDirection::next ? cursor.selectionEnd() : cursor.selectionStart();
    // Raw text: one character for each position of the document, breaks included.
    const QString text = box_.document()->toRawText();
    const qsizetype found = find_in_text(text, wanted_, from, direction);
    if (found < 0) {
        dialogs_.message_box({editor_messages::not_found(wanted_), MessageButtons::ok, MessageIcon::information});
        return;
    }
    cursor.setPosition(int(found));
    cursor.setPosition(int(found + wanted_.size()), QTextCursor::KeepAnchor);
    box_.setTextCursor(cursor);
    box_.setFocus();
}
