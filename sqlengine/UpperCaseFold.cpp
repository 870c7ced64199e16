#include "UpperCaseFold.h"

#include <QHash>
#include <QString>

#include <algorithm>
#include <bit>
#include <array>
#include <bitset>
#include <cstring>

namespace {

// Qt's upper case of the characters up to U+07FF (all European letters) in
// UTF-8, ready to copy; and which characters of the basic plane have an upper
// case other than their one-character mapping ("ß" -> "SS", "ŉ" -> "ʼN"),
// with that upper case. Asked of Qt once, so the results are Qt's by
// construction, whatever its Unicode version.
struct FoldTables {
    struct Short {
        quint8 length = 0; // 0: longer than the entry holds, in irregularUpper
        char bytes[7] = {};
    };
    std::array<Short, 0x800> shortChars;
    std::bitset<0x10000> irregular;
    QHash<char16_t, QByteArray> irregularUpper;
};

const FoldTables& foldTables()
{
    static const FoldTables tables = [] {
        FoldTables built;
        for (char32_t c = 0x80; c < 0x10000; ++c) {
            if (c >= 0xD800 && c < 0xE000)
                continue;
            const QString upper = QString(QChar(char16_t(c))).toUpper();
            const QByteArray utf8 = upper.toUtf8();
            if (c < 0x800 && utf8.size() <= qsizetype(sizeof(FoldTables::Short::bytes))) {
                FoldTables::Short& entry = built.shortChars[c];
                entry.length = quint8(utf8.size());
                std::copy(utf8.cbegin(), utf8.cend(), entry.bytes);
            }
            if (upper.size() == 1 && upper.at(0).unicode() == QChar::toUpper(c))
                continue;
            built.irregular.set(c);
            built.irregularUpper.insert(char16_t(c), utf8);
        }
        return built;
    }();
    return tables;
}

char* putUtf8(char* out, char32_t c)
{
    if (c < 0x80) {
        *out++ = char(c);
    } else if (c < 0x800) {
        *out++ = char(0xC0 | (c >> 6));
        *out++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = char(0xE0 | (c >> 12));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    } else {
        *out++ = char(0xF0 | (c >> 18));
        *out++ = char(0x80 | ((c >> 12) & 0x3F));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    }
    return out;
}

constexpr char32_t LeaveToQt = 0xFFFFFFFF;

bool continuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// One well-formed character of three or four bytes starting at text[i];
// advances i. Anything Qt's decoder might not take one-to-one (malformed
// bytes, surrogates, noncharacters, the byte-order mark) gives LeaveToQt.
char32_t readLongCharacter(const unsigned char* text, qsizetype length, qsizetype& i)
{
    const unsigned char lead = text[i];
    int extra = 0;
    char32_t c = 0;
    char32_t smallest = 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        c = lead & 0x0F;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        c = lead & 0x07;
        smallest = 0x10000;
    } else {
        return LeaveToQt;
    }
    if (i + extra >= length)
        return LeaveToQt;
    for (int k = 1; k <= extra; ++k) {
        if (!continuation(text[i + k]))
            return LeaveToQt;
        c = (c << 6) | (text[i + k] & 0x3F);
    }
    if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000) || (c >= 0xFDD0 && c <= 0xFDEF) ||
        (c & 0xFFFE) == 0xFFFE || c == 0xFEFF)
        return LeaveToQt;
    i += extra + 1;
    return c;
}

constexpr quint64 HighBits = 0x8080808080808080ULL;
constexpr quint64 LowBits = 0x0101010101010101ULL;

// Of eight bytes, the ASCII ones in upper case: 0x20 off each byte from 'a'
// to 'z' (bytes from 0x80 on stay as they are; the caller does not use them).
quint64 asciiUpperWord(quint64 word)
{
    const quint64 ascii = word & ~HighBits;
    const quint64 fromA = ascii + 0x1F1F1F1F1F1F1F1FULL; // high bit set from 'a' on
    const quint64 pastZ = ascii + 0x0505050505050505ULL; // high bit set after 'z'
    return word - (((fromA & ~pastZ & ~word) & HighBits) >> 2);
}

// The high bit of the first zero byte is exact; bits above it may be set too.
quint64 zeroBytes(quint64 word)
{
    return (word - LowBits) & ~word & HighBits;
}

QByteArrayView foldWithQt(const unsigned char* text, qsizetype length, QByteArray& buffer)
{
    buffer = QString::fromUtf8(reinterpret_cast<const char*>(text), length).toUpper().toUtf8();
    return QByteArrayView(buffer.constData(), buffer.size());
}

} // namespace

QByteArrayView foldUpperCase(const unsigned char* text, qsizetype length, QByteArray& buffer, FoldEnd end)
{
    // A one-character upper case takes at most half as many bytes again
    // ("ɐ" two bytes -> "Ɐ" three); longer ones make room for themselves. The
    // room beyond lets eight bytes be stored at once wherever the output stands.
    qsizetype capacity = length + length / 2 + 16;
    if (buffer.size() < capacity)
        buffer.resize(capacity);
    char* out = buffer.data();
    const auto makeRoom = [&](qsizetype extra) {
        capacity += extra;
        if (buffer.size() < capacity) {
            const qsizetype written = out - buffer.data();
            buffer.resize(capacity);
            out = buffer.data() + written;
        }
    };
    const bool stopAtZero = end == FoldEnd::AtZeroByte;
    const FoldTables* tables = nullptr;
    for (qsizetype i = 0; i < length;) {
        const unsigned char byte = text[i];
        if (i + 8 <= length) {
            // Runs of ASCII go eight bytes at a time, up to the next other byte.
            quint64 word;
            std::memcpy(&word, text + i, 8);
            quint64 stops = word & HighBits;
            if (stopAtZero)
                stops |= zeroBytes(word);
            const quint64 upper = asciiUpperWord(word);
            std::memcpy(out, &upper, 8);
            const int ascii = stops ? std::countr_zero(stops) / 8 : 8;
            out += ascii;
            i += ascii;
            if (ascii > 0)
                continue;
        } else if (byte < 0x80 && (byte != 0 || !stopAtZero)) {
            *out++ = char(byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : byte);
            ++i;
            continue;
        }
        if (byte == 0)
            break; // stopAtZero: the text ends here
        if (!tables)
            tables = &foldTables();
        if (byte >= 0xC2 && byte <= 0xDF && i + 1 < length && continuation(text[i + 1])) {
            const char32_t c = ((byte & 0x1F) << 6) | (text[i + 1] & 0x3F);
            const FoldTables::Short& folded = tables->shortChars[c];
            i += 2;
            if (folded.length == 0) {
                const QByteArray upper = tables->irregularUpper.value(char16_t(c));
                makeRoom(upper.size());
                out = std::copy(upper.cbegin(), upper.cend(), out);
                continue;
            }
            if (folded.length > 3)
                makeRoom(folded.length); // up to six bytes for two ("ΐ" -> "Ϊ́")
            std::memcpy(out, folded.bytes, sizeof folded.bytes);
            out += folded.length;
            continue;
        }
        const char32_t c = readLongCharacter(text, length, i);
        if (c == LeaveToQt) {
            const void* zero = stopAtZero ? std::memchr(text, 0, size_t(length)) : nullptr;
            return foldWithQt(text, zero ? static_cast<const unsigned char*>(zero) - text : length, buffer);
        }
        if (c < 0x10000 && tables->irregular.test(c)) {
            const QByteArray folded = tables->irregularUpper.value(char16_t(c));
            makeRoom(folded.size());
            out = std::copy(folded.cbegin(), folded.cend(), out);
            continue;
        }
        out = putUtf8(out, QChar::toUpper(c));
    }
    return QByteArrayView(buffer.constData(), out - buffer.constData());
}
