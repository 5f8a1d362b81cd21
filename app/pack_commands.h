#pragma once

#include "checker/checker_messages.h"

#include <QString>

// `pelmomen --unpack FILE`: the script's text on standard output, in UTF-8
// with LF line ends, as the editor shows it (an LF inside a line stays its
// symbol, so that packing it again gives the same bytes). A line whose bytes
// the text cannot keep (a twin code) is named on standard error.
int unpack_file(const QString &path);

// `pelmomen --pack IN OUT`: UTF-8 text (LF, CR LF or CR line ends) written to
// OUT exactly as the editor saves that text. 0 when written, 1 when the text
// cannot be stored (nothing is written), 2 when a file cannot be read or written.
// IN "-" is standard input, OUT "-" standard output.
int pack_file(const QString &in, const QString &out);
