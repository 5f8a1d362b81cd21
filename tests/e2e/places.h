#pragma once

#include <QPoint>
#include <QString>

#include <optional>

// Where a user finds each control: its centre in pixels, relative to the
// client area of the window that holds it, worked out from the layout's twips.
enum class Holder { editor, composer };

struct Place {
    Holder holder;
    QPoint centre;
};

// A control by its name (cmd_cmd_10, cmd_string_3, Image1, ...); nothing when unknown.
std::optional<Place> place_of(const QString &name);
