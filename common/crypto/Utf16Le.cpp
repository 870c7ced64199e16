/*
 * Converts between QString and little-endian UTF-16 bytes by hand, low byte first, whatever the
 * host's byte order, e.g. 'A' (0x0041) becomes 41 00.
 */
#include "crypto/Utf16Le.h"

QByteArray utf16LeBytes(const QString& text)
{
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        bytes[2 * i] = char(unit & 0xFF);
        bytes[2 * i + 1] = char(unit >> 8);
    }
    return bytes;
}

QString utf16LeText(const QByteArray& bytes)
{
    // An odd count yields the empty text rather than dropping the last byte.
    if (bytes.size() % 2 != 0)
        return QString();
    QString text(bytes.size() / 2, Qt::Uninitialized);
    QChar* units = text.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto low = static_cast<unsigned char>(bytes.at(2 * i));
        const auto high = static_cast<unsigned char>(bytes.at(2 * i + 1));
        units[i] = QChar(char16_t(low | (high << 8)));
    }
    return text;
}
