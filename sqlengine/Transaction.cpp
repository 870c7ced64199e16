#include "Transaction.h"

#include "Database.h"

Transaction::Transaction(Database& database) : database_(database)
{
    database_.beginTransaction();
}

Transaction::~Transaction()
{
    if (!pending_)
        return;
    try {
        database_.rollback();
    } catch (...) {
        // Rolling back during an exception: the first error is the one to report.
    }
}

void Transaction::commit()
{
    database_.commit();
    pending_ = false;
}
