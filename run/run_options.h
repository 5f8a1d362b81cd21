#pragma once

// How a run turns the script's strings into bytes for the host.
enum class RunEncoding { cp932, utf8 };
// What "\n" sends: the Enter key of the terminal, CR unless the host wants otherwise.
enum class RunNewline { cr, lf, crlf };

struct RunOptions {
    RunEncoding encoding = RunEncoding::cp932;
    RunNewline newline = RunNewline::cr;
};
