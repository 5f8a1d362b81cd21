/*
 * Turns a script string into calls on an XSession. play() cuts each step into verb and argument,
 * play_step() makes the matching call, and the first non-empty failure text ends the run, so later
 * steps are not tried. Steps run in order and act on whatever the earlier ones left on the
 * desktop.
 */
#include "user_script.h"

#include "places.h"
#include "x_session.h"

using namespace Qt::StringLiterals;

namespace {

QString title_of(const QString &word)
{
    static const QList<std::pair<QString, QString>> aliases{
        {u"EDITOR"_s, titles::editor}, {u"COMPOSER"_s, titles::composer}, {u"OPEN"_s, titles::open},
        {u"SAVE"_s, titles::save},     {u"QUESTION"_s, titles::question}, {u"CODE"_s, titles::control_code},
        {u"APP"_s, titles::application},
    };
    for (const auto &[alias, title] : aliases) {
        if (word == alias)
            return title;
    }
    return word;
}

// Empty when the step worked.
QString play_step(XSession &session, const QString &verb, const QString &argument)
{
    if (verb == u"type") {
        session.type(argument);
    } else if (verb == u"key") {
        session.key(argument);
    } else if (verb == u"await") {
        if (!session.await_window(title_of(argument)))
            return u"not shown with the focus"_s;
    } else if (verb == u"gone") {
        // A window that was never shown counts as gone at once.
        if (!session.await_gone(title_of(argument)))
            return u"still shown"_s;
    } else if (verb == u"click") {
        const std::optional<Place> place = place_of(argument);
        if (!place)
            return u"no such control"_s;
        // The editor can be clicked without having the focus; the composer is modal and has it.
        const quint64 window = place->holder == Holder::editor
            ? session.await_window(titles::editor, XSession::Focus::not_needed)
            : session.await_window(titles::composer);
        if (!window)
            return u"its window is not shown"_s;
        session.click(window, place->centre);
    } else {
        return u"unknown step"_s;
    }
    return {};
}

} // namespace

QString play(XSession &session, const QString &script)
{
    // Only zero-length parts are dropped: blanks between two bars become an empty verb, which is
    // an unknown step.
    const QStringList steps = script.split(u'|', Qt::SkipEmptyParts);
    for (const QString &raw : steps) {
        const QString step = raw.trimmed();
        // Only the first space divides: "type a b" gives "type" and "a b".
        const qsizetype space = step.indexOf(u' ');
        const QString verb = space < 0 ? step : step.left(space);
        const QString argument = space < 0 ? QString() : step.mid(space + 1).trimmed();
        const QString failure = play_step(session, verb, argument);
        // The three-value arg() fills its places in one pass, so a %1 inside the step text stays
        // as it is.
        if (!failure.isEmpty())
            return u"step \"%1\": %2; %3"_s.arg(step, failure, session.report_windows());
    }
    return {};
}
