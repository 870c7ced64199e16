/*
 * Registers the record rules as two SQLite scalar functions, film_position and generated_id, both
 * flagged deterministic and innocuous, so one statement can read positions from stored IDs and
 * build new IDs.
 */
#include "filmstore/RecordRuleFunctions.h"

#include "filmstore/RecordRules.h"

#include <QString>

#include <sqlite3.h>

namespace {

QString textOf(sqlite3_value* value)
{
    const auto* text = static_cast<const char16_t*>(sqlite3_value_text16(value));
    // sqlite3_value_bytes16 counts bytes, so half of it is the number of UTF-16 code units; a NULL
    // argument gives a null QString.
    return text ? QString::fromUtf16(text, sqlite3_value_bytes16(value) / 2) : QString();
}

void filmPosition(sqlite3_context* context, int, sqlite3_value** arguments)
{
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // The position stands after the ID's last "-", in ASCII digits: only that
    // tail needs to become text.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    const int length = sqlite3_value_bytes(arguments[0]);
    int dash = length - 1;
    // Scans back from the end for the last "-". For "010-41-00012" the tail "-00012" is handed
    // over, and readPosition reads 12 from it.
    while (dash >= 0 && bytes[dash] != '-')
        --dash;
    if (dash < 0) {
        sqlite3_result_null(context);
        return;
    }
    const std::optional<int> position = readPosition(QString::fromLatin1(bytes + dash, length - dash));
    if (position)
        sqlite3_result_int(context, *position);
    else
        sqlite3_result_null(context);
}

void generatedId(sqlite3_context* context, int, sqlite3_value** arguments)
{
    // A NULL count reads as 0, so the ID then carries position 00001.
    const QString id =
        generateID(textOf(arguments[0]), textOf(arguments[1]), sqlite3_value_int(arguments[2]));
    // SQLITE_TRANSIENT makes SQLite copy the text, because id is destroyed on return.
    sqlite3_result_text16(context, id.utf16(), int(id.size() * 2), SQLITE_TRANSIENT);
}

} // namespace

int registerRecordRuleFunctions(sqlite3* db)
{
    constexpr int Flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    int code = sqlite3_create_function_v2(db, "film_position", 1, Flags, nullptr, &filmPosition, nullptr, nullptr,
                                          nullptr);
    // The second function is registered only when the first was; the first failing code is
    // returned.
    if (code == SQLITE_OK)
        code = sqlite3_create_function_v2(db, "generated_id", 3, Flags, nullptr, &generatedId, nullptr, nullptr,
                                          nullptr);
    return code;
}
