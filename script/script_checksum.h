#pragma once

#include <QByteArrayView>
#include <QList>

// The 16-bit sum of the CP932 character codes of body, LF excepted: a single
// byte counts its value, a double-byte character lead * 256 + trail.
quint16 script_checksum(QByteArrayView body);

// The ways of summing that this processor can run, the plainest first; the
// checksum uses the last. Each gives the same sum: the tests run them all.
struct ChecksumKernel {
    const char *name;
    quint16 (*sum)(QByteArrayView body);
};
QList<ChecksumKernel> checksum_kernels();
