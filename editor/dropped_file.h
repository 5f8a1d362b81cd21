#pragma once

#include <QString>

#include <optional>

class QMimeData;

// The file that dragged data stands for, when it is one local file: what a
// drop from a file manager opens. Anything else (several files, a web
// address, text) is no file to open.
std::optional<QString> dropped_file(const QMimeData &data);
