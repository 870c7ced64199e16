#include "exports/SqlDumpStatements.h"

#include <utility>

namespace {

constexpr qsizetype LineEnd = 2;  // CR LF
constexpr qsizetype Ending = 1;   // "," or ";"

} // namespace

SqlDumpStatements::SqlDumpStatements(QByteArray& out, QByteArray insertLine, qsizetype limit)
    : out_(out), insertLine_(std::move(insertLine)), limit_(limit)
{
}

void SqlDumpStatements::writePending(char ending)
{
    out_ += pending_;
    out_ += ending;
    out_ += "\r\n";
    statementBytes_ += pending_.size() + Ending + LineEnd;
}

void SqlDumpStatements::addRow(QByteArrayView row)
{
    if (!hasPending_) {
        out_ += insertLine_;
        out_ += "\r\n";
        statementBytes_ = insertLine_.size() + LineEnd;
    } else if (statementBytes_ + pending_.size() + Ending + LineEnd + row.size() + Ending + LineEnd > limit_) {
        // A statement always takes one row, however long it is.
        writePending(';');
        out_ += insertLine_;
        out_ += "\r\n";
        statementBytes_ = insertLine_.size() + LineEnd;
    } else {
        writePending(',');
    }
    // Copied into the room the last row left, so a long dump allocates nothing per row.
    pending_.truncate(0);
    pending_.append(row);
    hasPending_ = true;
}

void SqlDumpStatements::finish()
{
    if (!hasPending_)
        return;
    writePending(';');
    hasPending_ = false;
}
