#include "SqlFunctions.h"

#include "FoldedContains.h"
#include "UpperCaseFold.h"

#include <QByteArray>

#include <memory>

#include <sqlite3.h>

namespace {

// The folded text of the row in hand; reused from row to row (SQLite copies a
// result it keeps), so a scan allocates nothing per row.
QByteArray& rowBuffer()
{
    thread_local QByteArray buffer;
    return buffer;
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
    const QByteArrayView folded = foldUpperCase(text, length, rowBuffer());
    sqlite3_result_text(context, folded.data(), int(folded.size()), SQLITE_TRANSIENT);
}

void deletePattern(void* pattern)
{
    delete static_cast<FoldedContains*>(pattern);
}

// contains_folded(text, value): the answer of
// upper(text) LIKE '%' || upper(value) || '%', NULL and errors included.
void containsFolded(sqlite3_context* context, int, sqlite3_value** arguments)
{
    sqlite3_value* value = arguments[1];
    if (sqlite3_value_type(value) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // The value is a bound parameter, the same for every row: it is folded
    // and cut at its wildcards once, and SQLite keeps the result for the statement.
    std::unique_ptr<FoldedContains> fresh;
    auto* pattern = static_cast<FoldedContains*>(sqlite3_get_auxdata(context, 1));
    if (!pattern) {
        const unsigned char* valueText = sqlite3_value_text(value);
        if (!valueText) {
            sqlite3_result_error_nomem(context);
            return;
        }
        fresh = std::make_unique<FoldedContains>(
            QByteArrayView(reinterpret_cast<const char*>(valueText), sqlite3_value_bytes(value)));
        pattern = fresh.get();
    }
    // LIKE refuses a pattern longer than the connection's limit, row by row.
    if (pattern->likePatternBytes() >
        sqlite3_limit(sqlite3_context_db_handle(context), SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1)) {
        sqlite3_result_error(context, "LIKE or GLOB pattern too complex", -1);
        return;
    }

    sqlite3_value* argument = arguments[0];
    if (sqlite3_value_type(argument) == SQLITE_NULL) {
        sqlite3_result_null(context);
    } else if (const unsigned char* text = sqlite3_value_text(argument)) {
        sqlite3_result_int(context, pattern->matches(text, sqlite3_value_bytes(argument), rowBuffer()) ? 1 : 0);
    } else {
        sqlite3_result_error_nomem(context);
    }
    // Handed over last: SQLite may free it at once when it runs out of memory.
    if (fresh)
        sqlite3_set_auxdata(context, 1, fresh.release(), deletePattern);
}

} // namespace

int registerUnicodeFunctions(sqlite3* db)
{
    constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    const int rc = sqlite3_create_function_v2(db, "upper", 1, flags, nullptr, unicodeUpper, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    return sqlite3_create_function_v2(db, "contains_folded", 2, flags, nullptr, containsFolded, nullptr, nullptr,
                                      nullptr);
}
