#pragma once

#include <QByteArrayView>
#include <QString>

// The characters that carry bytes through the text: U+DC00 + each byte.
// (A lone surrogate cannot be written as a string literal.)
inline QString carried(QByteArrayView bytes)
{
    QString text;
    for (char byte : bytes)
        text.append(QChar(char16_t(0xDC00 + static_cast<unsigned char>(byte))));
    return text;
}
