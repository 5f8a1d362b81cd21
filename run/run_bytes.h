#pragma once

#include "run/run_options.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QStringView>

// The bytes a script string stands for: "\n" the Enter key's line break, "\r"
// CR, "\m" LF, "\\" a backslash, "\" and a decimal code that byte; the rest in
// the run's encoding. The checker has refused every other "\" text and every
// character the encoding cannot hold before a run starts.
QByteArray run_bytes(QStringView string, const RunOptions &options);

// The text of bytes the host sent, for the user to read.
QString decoded_text(const QByteArray &bytes, RunEncoding encoding);

// Decodes what the host sends piece by piece: a character split between two
// pieces comes out with the second.
class HostTextDecoder {
public:
    explicit HostTextDecoder(RunEncoding encoding);
    QString operator()(QByteArrayView bytes);

private:
    QStringDecoder decoder_;
};

// The bytes of text in the run's encoding, as a recording gives them back.
QByteArray host_bytes(QStringView text, RunEncoding encoding);
