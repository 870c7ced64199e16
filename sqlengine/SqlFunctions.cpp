#include "SqlFunctions.h"

#include <QChar>
#include <QString>

#include <sqlite3.h>

namespace {

// Characters below U+0800 whose upper case is more than one character
// ("ß" -> "SS"); they take the full route through QString.
bool hasSpecialUpperCase(char32_t c)
{
    return c == 0x00DF || c == 0x0149 || c == 0x01F0 || c == 0x0390 || c == 0x03B0 || c == 0x0587;
}

int appendUtf8(char* out, char32_t c)
{
    if (c < 0x80) {
        out[0] = char(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = char(0xC0 | (c >> 6));
        out[1] = char(0x80 | (c & 0x3F));
        return 2;
    }
    out[0] = char(0xE0 | (c >> 12)); // simple upper cases of U+0080..U+07FF stay below U+10000
    out[1] = char(0x80 | ((c >> 6) & 0x3F));
    out[2] = char(0x80 | (c & 0x3F));
    return 3;
}

// Folds texts of one- and two-byte characters (all European letters) without
// leaving UTF-8; returns false when the text needs the full Unicode route.
bool foldShortCharacters(const unsigned char* text, int length, char* out, int& written)
{
    written = 0;
    for (int i = 0; i < length;) {
        const unsigned char byte = text[i];
        if (byte < 0x80) {
            out[written++] = (byte >= 'a' && byte <= 'z') ? char(byte - 'a' + 'A') : char(byte);
            ++i;
            continue;
        }
        if ((byte & 0xE0) != 0xC0 || i + 1 >= length || (text[i + 1] & 0xC0) != 0x80)
            return false;
        const char32_t c = (char32_t(byte & 0x1F) << 6) | (text[i + 1] & 0x3F);
        if (c < 0x80 || hasSpecialUpperCase(c))
            return false;
        written += appendUtf8(out + written, QChar::toUpper(c));
        i += 2;
    }
    return true;
}

void unicodeUpper(sqlite3_context* context, int, sqlite3_value** arguments)
{
    sqlite3_value* argument = arguments[0];
    if (sqlite3_value_type(argument) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const unsigned char* text = sqlite3_value_text(argument);
    const int length = sqlite3_value_bytes(argument);
    if (!text) {
        sqlite3_result_error_nomem(context);
        return;
    }

    // A two-byte character's upper case takes at most three bytes. The buffer
    // is reused from row to row and SQLite copies the result into the result
    // cell it keeps between rows, so a scan allocates nothing per row.
    thread_local QByteArray buffer;
    const qsizetype needed = qsizetype(length) * 3 / 2 + 1;
    if (buffer.size() < needed)
        buffer.resize(needed);
    int written = 0;
    if (foldShortCharacters(text, length, buffer.data(), written)) {
        sqlite3_result_text(context, buffer.constData(), written, SQLITE_TRANSIENT);
        return;
    }
    const QByteArray full =
        QString::fromUtf8(reinterpret_cast<const char*>(text), length).toUpper().toUtf8();
    sqlite3_result_text(context, full.constData(), int(full.size()), SQLITE_TRANSIENT);
}

} // namespace

int registerUnicodeFunctions(sqlite3* db)
{
    return sqlite3_create_function_v2(db, "upper", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                      nullptr, unicodeUpper, nullptr, nullptr, nullptr);
}
