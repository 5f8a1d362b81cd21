#pragma once

#include "tests/support/reference_checksum.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// The script file's layout by its plain rules, to check the program against.

// Start marker, body, end marker and "CHCK_" line, each ending with CR LF: a
// body whose last line has no break (neither CR LF nor CR) gets CR LF, which
// is summed with it.
inline QByteArray reference_pilot_file(QByteArrayView text)
{
    QByteArray body = text.toByteArray();
    if (!body.isEmpty() && !body.endsWith('\r') && !body.endsWith("\r\n"))
        body += "\r\n";
    return "### PILOT START ### 3\r\n" + body + "### PILOT END ###\r\nCHCK_"
        + QByteArray::number(reference_checksum(body), 16).toUpper().rightJustified(4, '0') + "\r\n";
}

// The lines that reading a file keeps, each ending with CR LF: lines end at
// CR or CR LF; empty lines, the two markers and lines starting "CHCK_" go.
inline QByteArray reference_kept_lines(QByteArrayView file)
{
    QByteArray kept;
    qsizetype start = 0;
    while (start < file.size()) {
        qsizetype end = start;
        while (end < file.size() && file[end] != '\r')
            ++end;
        const QByteArrayView line = file.sliced(start, end - start);
        if (!line.isEmpty() && line != "### PILOT START ### 3" && line != "### PILOT END ###" && !line.startsWith("CHCK_"))
            kept += line.toByteArray() + "\r\n";
        start = end + 1;
        if (start < file.size() && file[start] == '\n')
            ++start;
    }
    return kept;
}
