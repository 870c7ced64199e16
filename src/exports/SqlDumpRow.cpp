#include "exports/SqlDumpRow.h"

#include "exports/SqlDumpText.h"
#include "util/Windows1252.h"

#include "RowCursor.h"

namespace {

using Byte = unsigned char;

bool isContinuation(Byte byte)
{
    return (byte & 0xC0) == 0x80;
}

// The next character of well-formed UTF-8 at p (moved behind it), or -1 when
// the bytes there are not one; a character outside the Basic Multilingual
// Plane comes back as 0x10000.
int nextCharacter(const Byte*& p, const Byte* end)
{
    const Byte lead = *p;
    if (lead >= 0xC2 && lead <= 0xDF && end - p >= 2 && isContinuation(p[1])) {
        const int character = ((lead & 0x1F) << 6) | (p[1] & 0x3F);
        p += 2;
        return character;
    }
    if (lead >= 0xE0 && lead <= 0xEF && end - p >= 3 && isContinuation(p[1]) && isContinuation(p[2])) {
        const int character = ((lead & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
        // Overlong forms and surrogates are no characters; a byte-order mark
        // is left to the decoder that knows what to do with it.
        if (character < 0x800 || (character >= 0xD800 && character <= 0xDFFF) || character == 0xFEFF)
            return -1;
        p += 3;
        return character;
    }
    if (lead >= 0xF0 && lead <= 0xF4 && end - p >= 4 && isContinuation(p[1]) && isContinuation(p[2]) &&
        isContinuation(p[3])) {
        const int character = ((lead & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) | (p[3] & 0x3F);
        if (character < 0x10000 || character > 0x10FFFF)
            return -1;
        p += 4;
        return 0x10000;
    }
    return -1;
}

// The MySQL string literal of UTF-8 text in Windows-1252 (SqlDumpText::stringLiteral);
// false, with `out` as it was, when the bytes are no well-formed UTF-8.
bool appendLiteral(QByteArray& out, QByteArrayView utf8)
{
    // Room for the worst case (every byte escaped) written through a
    // pointer, then cut to what was written: no check of the room per byte.
    const qsizetype start = out.size();
    out.resize(start + 2 * utf8.size() + 2);
    char* o = out.data() + start;
    *o++ = '\'';
    const Byte* p = reinterpret_cast<const Byte*>(utf8.data());
    const Byte* const end = p + utf8.size();
    while (p < end) {
        const Byte byte = *p;
        if (byte < 0x80) {
            if (byte == '\\' || byte == '\'') {
                *o++ = '\\';
                *o++ = char(byte);
            } else if (byte == '\r') {
                *o++ = '\\';
                *o++ = 'r';
            } else {
                *o++ = char(byte);
            }
            ++p;
            continue;
        }
        const int character = nextCharacter(p, end);
        if (character < 0) {
            out.truncate(start);
            return false;
        }
        *o++ = character > 0xFFFF ? '?' : Windows1252::encodeCharacter(char16_t(character));
    }
    *o++ = '\'';
    out.truncate(o - out.constData());
    return true;
}

void appendValue(QByteArray& out, const RowCursor& row, int column)
{
    switch (row.kind(column)) {
    case RowCursor::Kind::Null:
        out += "NULL";
        return;
    case RowCursor::Kind::Integer:
        if (SqlDumpText::isIntegerColumn(column)) {
            out += QByteArray::number(row.integer(column));
        } else {
            out += '\'';
            out += QByteArray::number(row.integer(column));
            out += '\'';
        }
        return;
    case RowCursor::Kind::Text:
        if (SqlDumpText::isIntegerColumn(column))
            break;
        [[fallthrough]];
    case RowCursor::Kind::Blob:
        if (appendLiteral(out, row.bytes(column)))
            return;
        break;
    case RowCursor::Kind::Float:
        break;
    }
    out += Windows1252::encode(SqlDumpText::valueText(column, row.value(column)));
}

} // namespace

namespace SqlDumpRow {

void append(QByteArray& out, const RowCursor& row)
{
    out += '(';
    for (int column = 0; column < row.columnCount(); ++column) {
        if (column > 0)
            out += ", ";
        appendValue(out, row, column);
    }
    out += ')';
}

} // namespace SqlDumpRow
