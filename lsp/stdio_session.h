#pragma once

#include <QString>

// Serves one client over two file descriptors (standard input and output)
// until it sends exit or closes its end. Returns the exit status: 0 after
// shutdown and exit, 1 otherwise.
int serve_language_server(int in, int out, const QString &version);
