#pragma once

#include <QString>

// Why a script file was not read or written: what went wrong and the
// system's error number, for each front end to word in its own language.
struct FileFailure {
    enum class Kind {
        none,
        system,              // the system refused: error_number says why
        too_large,           // more to read than largest_script_bytes
        not_a_file,          // a save to a device, a pipe or a socket
        folder_not_writable, // the user may not write in folder, where a save writes the new file
    };

    Kind kind = Kind::none;
    int error_number = 0; // errno: for system, and the refusal for folder_not_writable
    QString folder;       // folder_not_writable: the folder, links resolved as the save saw them

    static FileFailure of_system(int error_number);
    static FileFailure of_kind(Kind kind) { return {kind, 0, {}}; }
};
