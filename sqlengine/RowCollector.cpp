/*
 * Registers an aggregate SQL function collect_rows(id, value). During a query it gathers each row
 * into a CollectedRows; when the aggregate finishes, it returns how many were gathered and moves
 * the collection into the slot given at registration. The aggregate context holds only a pointer,
 * set on the first row and deleted in collectFinal. SQLITE_DIRECTONLY lets only top-level SQL call
 * the function, not triggers or views.
 */
#include "RowCollector.h"

#include <sqlite3.h>

namespace {

CollectedRows** collecting(sqlite3_context* context, bool create)
{
    // With size 0 nothing is allocated, so collectFinal on a query with no rows gets null.
    return static_cast<CollectedRows**>(sqlite3_aggregate_context(context, create ? sizeof(CollectedRows*) : 0));
}

void collectStep(sqlite3_context* context, int, sqlite3_value** arguments)
{
    // SQLite zero-fills a newly allocated aggregate context, so *rows is null on the first row.
    CollectedRows** rows = collecting(context, true);
    if (!rows) {
        sqlite3_result_error_nomem(context);
        return;
    }
    if (!*rows)
        *rows = new CollectedRows;
    (*rows)->add(sqlite3_value_int64(arguments[0]), arguments[1]);
}

void collectFinal(sqlite3_context* context)
{
    CollectedRows** rows = collecting(context, false);
    CollectedRows* collected = rows ? *rows : nullptr;
    sqlite3_result_int64(context, collected ? collected->size() : 0);
    auto* slot = static_cast<std::optional<CollectedRows>*>(sqlite3_user_data(context));
    *slot = collected ? std::move(*collected) : CollectedRows();
    delete collected;
}

} // namespace

int registerRowCollector(sqlite3* db, std::optional<CollectedRows>* slot)
{
    return sqlite3_create_function_v2(db, "collect_rows", 2, SQLITE_UTF8 | SQLITE_DIRECTONLY, slot, nullptr,
                                      collectStep, collectFinal, nullptr);
}
