/*
 * Converts between bytes and text one unit at a time. decode takes every byte below 0x80 or from
 * 0xA0 on as the code point of the same value, and looks up 0x80..0x9F in HighControls. encode
 * passes those same ranges straight back. It finds any other character in a reverse table built
 * from HighControls and falls back to '?'.
 */
#include "util/Windows1252.h"

#include <QHash>

namespace {

// 0x80..0x9F differ from Latin-1; the rest of the code page is Latin-1.
constexpr char16_t HighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, //
};

const QHash<char16_t, char>& encodingOfHighControls()
{
    // The reverse table is built on first use and then kept as a function-local static, whose
    // start-up C++ guards against threads.
    static const QHash<char16_t, char> table = [] {
        QHash<char16_t, char> reverse;
        for (int i = 0; i < 32; ++i)
            reverse.insert(HighControls[i], char(0x80 + i));
        return reverse;
    }();
    return table;
}

} // namespace

QString Windows1252::decode(const QByteArray& bytes)
{
    // One byte always gives one UTF-16 unit, so the text is sized to the byte count and the loop
    // fills every slot.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        *out++ = (value >= 0x80 && value < 0xA0) ? QChar(HighControls[value - 0x80]) : QChar(value);
    }
    return text;
}

char Windows1252::encodeCharacter(char16_t character)
{
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return char(character);
    return encodingOfHighControls().value(character, '?');
}

QByteArray Windows1252::encode(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        // A whole surrogate pair is one character and gives one '?'. A lone surrogate goes through
        // encodeCharacter and also becomes '?'.
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            bytes += '?';
            ++i;
        } else {
            bytes += encodeCharacter(unit);
        }
    }
    return bytes;
}
