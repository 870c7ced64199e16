#include "SqlFunctions.h"

#include <QString>

#include <sqlite3.h>

namespace {

void unicodeUpper(sqlite3_context* context, int, sqlite3_value** arguments)
{
    sqlite3_value* argument = arguments[0];
    if (sqlite3_value_type(argument) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argument));
    const int length = sqlite3_value_bytes(argument);
    if (!text) {
        sqlite3_result_error_nomem(context);
        return;
    }

    // Most film texts are plain ASCII: fold those bytes directly, and take the
    // Unicode route only when a byte above 0x7F shows up.
    bool ascii = true;
    for (int i = 0; i < length && ascii; ++i)
        ascii = static_cast<unsigned char>(text[i]) < 0x80;
    if (ascii) {
        char* folded = static_cast<char*>(sqlite3_malloc(length + 1));
        if (!folded) {
            sqlite3_result_error_nomem(context);
            return;
        }
        for (int i = 0; i < length; ++i) {
            const char c = text[i];
            folded[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        }
        folded[length] = '\0';
        sqlite3_result_text(context, folded, length, sqlite3_free);
        return;
    }
    const QByteArray folded = QString::fromUtf8(text, length).toUpper().toUtf8();
    sqlite3_result_text(context, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}

} // namespace

int registerUnicodeFunctions(sqlite3* db)
{
    return sqlite3_create_function_v2(db, "upper", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                               nullptr, unicodeUpper, nullptr, nullptr, nullptr);
}
