/*
 * Runs one prepared SQLite statement at a time for a Query. Bindings are stored by name or by
 * position and applied by bindAll each time a statement is run. open() keeps its statement alive
 * and reads rows lazily into a few windows kept in most-recently-used order, while execute() steps
 * a separately kept statement to its end. Every read goes through rowAt: it looks in the windows
 * via cachedRow and otherwise calls readUpTo, which steps, resets or finalizes the statement and
 * records the row count once the end is seen. countRows asks SQLite for the count through a
 * wrapping SELECT count(*). The navigation methods move current_ and signal only when it changes.
 */
#include "Query.h"

#include "Database.h"
#include "util/ConversionErrors.h"
#include "util/ProgramError.h"

#include <QScopeGuard>

#include <sqlite3.h>

namespace {

// Rows are read in windows of this size, and this many windows stay cached:
// enough for a grid page and the navigators, few enough to keep memory flat.
constexpr int WindowRows = 128;
constexpr int CachedWindows = 8;

// Maps the column's storage class to a QVariant: INTEGER to qlonglong, FLOAT to double, TEXT to a
// QString decoded from UTF-8, BLOB to QByteArray. SQL NULL becomes an invalid QVariant, which
// asText and asInteger read as "" and 0.
QVariant columnValue(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        // The byte count is asked after sqlite3_column_text, so it gives the length of the UTF-8
        // form that call produced.
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(statement, column)));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
        return QVariant(QByteArray(data, sqlite3_column_bytes(statement, column)));
    }
    default:
        return QVariant();
    }
}

int bindOne(sqlite3_stmt* statement, int index, const QVariant& value)
{
    // An invalid or null QVariant binds SQL NULL. A bool binds below as 0 or 1.
    if (!value.isValid() || value.isNull())
        return sqlite3_bind_null(statement, index);
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(statement, index, sqlite3_int64(value.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, index, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, because `bytes` is destroyed when this
        // function returns.
        return sqlite3_bind_blob64(statement, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
    }
    default: {
        // An empty text is a value (''), never NULL: required fields may hold it.
        const QByteArray utf8 = value.toString().toUtf8();
        // A pointer to a literal "" is passed for an empty text because sqlite3_bind_text64 binds
        // NULL when given a null data pointer.
        return sqlite3_bind_text64(statement, index, utf8.isEmpty() ? "" : utf8.constData(),
                                   sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    }
}

// The statement text without the trailing semicolons, to be read as a subquery.
QString withoutTerminator(QString sql)
{
    // For example, "SELECT * FROM movies ; ;" becomes "SELECT * FROM movies", which can then sit
    // inside SELECT count(*) FROM ( ... ).
    sql = sql.trimmed();
    while (sql.endsWith(u';'))
        sql = sql.chopped(1).trimmed();
    return sql;
}

} // namespace

Query::Query(Database& database, QObject* parent) : QObject(parent), database_(database)
{
    database_.attach(this);
}

Query::~Query()
{
    // Finalizes both the open result set's statement and the statement kept for execute().
    releaseStatements();
    database_.detach(this);
}

void Query::setSql(const QString& sql)
{
    close();
    // The prepared executable_ is kept when the same text is set again, so repeating setSql and
    // execute on one statement prepares it only once. The bindings are cleared either way.
    if (sql != sql_ && executable_) {
        sqlite3_finalize(executable_);
        executable_ = nullptr;
    }
    sql_ = sql;
    bindings_.clear();
}

void Query::releaseStatements()
{
    closeSilently();
    if (executable_)
        sqlite3_finalize(executable_);
    executable_ = nullptr;
}

void Query::bindValue(const QString& name, const QVariant& value)
{
    // bindValue("title", v) is stored under ":title". A later call with either spelling replaces
    // the value instead of adding a second binding.
    QString key = name;
    if (!key.startsWith(u':') && !key.startsWith(u'@') && !key.startsWith(u'$'))
        key.prepend(u':');
    for (Binding& binding : bindings_) {
        if (binding.name == key) {
            binding.value = value;
            return;
        }
    }
    bindings_.append({key, -1, value});
}

void Query::bindValue(int position, const QVariant& value)
{
    for (Binding& binding : bindings_) {
        // A positional binding is matched only among entries without a name, so position 0 never
        // clashes with a named binding.
        if (binding.name.isEmpty() && binding.position == position) {
            binding.value = value;
            return;
        }
    }
    bindings_.append({QString(), position, value});
}

void Query::clearBindings()
{
    bindings_.clear();
}

sqlite3_stmt* Query::prepare(const QString& sql) const
{
    sqlite3* db = database_.connection();
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    // sqlite3_prepare_v3 compiles only the first statement and points tail at the text after it.
    if (sqlite3_prepare_v3(db, utf8.constData(), int(utf8.size()), 0, &statement, &tail) != SQLITE_OK)
        database_.fail();
    // A text of only blanks or comments prepares with SQLITE_OK but gives no statement.
    if (!statement)
        throw ProgramError(QStringLiteral("No SQL statement to run"));

    // One statement at a time: anything but blanks and comments after it is refused.
    sqlite3_stmt* next = nullptr;
    const char* end = utf8.constData() + utf8.size();
    // The tail is prepared to see whether a second statement follows. A tail of only blanks and
    // comments gives no statement and passes.
    const int rc = sqlite3_prepare_v3(db, tail, int(end - tail), 0, &next, nullptr);
    if (rc != SQLITE_OK || next) {
        sqlite3_finalize(next);
        sqlite3_finalize(statement);
        throw ProgramError(QStringLiteral("Only one SQL statement can be run at a time"));
    }
    return statement;
}

void Query::bindAll(sqlite3_stmt* statement) const
{
    for (const Binding& binding : bindings_) {
        // Stored positions count from 0 and SQLite's count from 1, so bindValue(0, v) fills the
        // first "?".
        const int index = binding.name.isEmpty()
                              ? binding.position + 1
                              : sqlite3_bind_parameter_index(statement, binding.name.toUtf8().constData());
        // A name that is not in the statement gives index 0. A position beyond the last parameter,
        // such as 3 in a statement with three "?", exceeds the count. Either case throws instead
        // of being skipped.
        if (index <= 0 || index > sqlite3_bind_parameter_count(statement)) {
            const QString which = binding.name.isEmpty() ? QString::number(binding.position) : binding.name;
            throw ProgramError(QStringLiteral("Parameter '%1' not found").arg(which));
        }
        if (bindOne(statement, index, binding.value) != SQLITE_OK)
            database_.fail();
    }
}

void Query::open()
{
    open(-1);
}

void Query::open(int knownRecordCount)
{
    closeSilently();
    sqlite3_stmt* statement = prepare(sql_);
    try {
        bindAll(statement);
    } catch (...) {
        // statement_ is not set yet, so the statement must be finalized here or nothing would
        // finalize it.
        sqlite3_finalize(statement);
        throw;
    }

    const int columns = sqlite3_column_count(statement);
    for (int column = 0; column < columns; ++column) {
        const QString name = QString::fromUtf8(sqlite3_column_name(statement, column));
        fieldNames_ << name;
        // With duplicate column names, such as two ID columns from a join, the name maps to the
        // first such column.
        if (!fieldIndex_.contains(name))
            fieldIndex_.insert(name, column);
    }
    statement_ = statement;
    active_ = true;
    if (knownRecordCount >= 0)
        recordCount_ = knownRecordCount;

    // sqlite3_stmt_readonly is false for INSERT, UPDATE, DELETE and similar statements. For those,
    // readUpTo steps to the end in one pass from row 0 and then finalizes, so reading rows again
    // never reruns the change.
    if (!sqlite3_stmt_readonly(statement)) {
        // A statement that changes data must run exactly once: read its rows now.
        materialised_ = true;
    }

    bool empty = true;
    try {
        // Reading row 0 is what first runs the statement, so its errors surface here, and the
        // result set is closed before the error is rethrown.
        empty = rowAt(0) == nullptr;
    } catch (...) {
        closeSilently();
        throw;
    }
    current_ = empty ? -1 : 0;
    bof_ = true;
    eof_ = empty;
    emit resultSetChanged();
    emit currentRowChanged(current_);
}

int Query::execute()
{
    close();
    if (!executable_)
        executable_ = prepare(sql_);
    sqlite3_stmt* statement = executable_;
    // Values bound by an earlier execute are cleared, so a parameter no longer bound reads as
    // NULL. The scope guard resets the statement on every exit, throws included, so it can be
    // stepped again next time.
    sqlite3_clear_bindings(statement);
    const auto finish = qScopeGuard([statement] { sqlite3_reset(statement); });
    bindAll(statement);
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        throw ProgramError(database_.errorMessage(QString::fromUtf8(sqlite3_errstr(rc))));
    // The changed-row count is taken from the connection after the statement finished.
    return sqlite3_changes(database_.connection());
}

void Query::close()
{
    // Only a result set that was open signals, so closing twice emits nothing the second time.
    const bool wasActive = active_;
    closeSilently();
    if (wasActive) {
        emit resultSetChanged();
        emit currentRowChanged(-1);
    }
}

void Query::closeSilently()
{
    finalizeStatement();
    active_ = false;
    materialised_ = false;
    fieldNames_.clear();
    fieldIndex_.clear();
    windows_.clear();
    recordCount_ = -1;
    current_ = -1;
    bof_ = true;
    eof_ = true;
}

void Query::finalizeStatement()
{
    if (statement_)
        sqlite3_finalize(statement_);
    statement_ = nullptr;
    nextStatementRow_ = 0;
    statementDone_ = false;
}

void Query::readUpTo(int row) const
{
    if (!statement_)
        return;
    // Windows start at multiples of WindowRows: row 300 lies in the window starting at 256 (300 -
    // 300 % 128). A materialised result is read whole into one window starting at 0.
    const int firstRow = materialised_ ? 0 : row - row % WindowRows;
    // A window is read whole, which also counts a result set that ends in it
    // without a second pass. When the count is known, only as far as rows are
    // asked for: a selective search shows its first film without going on
    // through the table for more. A window read in part goes on from there.
    qsizetype index = -1;
    for (qsizetype i = 0; i < windows_.size(); ++i) {
        const Window& window = windows_.at(i);
        // A cached window is reused only if the statement is still filling it, that is, its end
        // equals nextStatementRow_, so further steps append to it in order.
        if (window.firstRow == firstRow && window.firstRow + window.rows.size() == nextStatementRow_) {
            index = i;
            break;
        }
    }
    if (index < 0) {
        // A part of this window read earlier is read again, whole this time.
        windows_.removeIf([firstRow](const Window& window) { return window.firstRow == firstRow; });
        // For example, if the statement has reached row 400 and row 10 is asked for, it is reset
        // and stepped again from row 0.
        if (firstRow < nextStatementRow_) {
            // Going back: run the statement again from its start (bindings stay).
            sqlite3_reset(statement_);
            nextStatementRow_ = 0;
            statementDone_ = false;
        }
        // The new window goes to the front as most recently used. Beyond CachedWindows, the least
        // recently used ones at the back are dropped.
        windows_.prepend(Window{firstRow, {}});
        while (windows_.size() > CachedWindows)
            windows_.removeLast();
    } else if (index > 0) {
        windows_.move(index, 0);
    }
    Window& window = windows_.first();

    const int columns = fieldNames_.size();
    // With an unknown count, row 300 is read through row 383 (256 + 127). With a known count it is
    // read only through row 300. A materialised result is read to its end.
    const int last = materialised_ ? std::numeric_limits<int>::max()
                     : recordCount_ >= 0 ? row
                                         : firstRow + WindowRows - 1;
    while (!statementDone_ && nextStatementRow_ <= last) {
        const int rc = sqlite3_step(statement_);
        if (rc == SQLITE_DONE) {
            statementDone_ = true;
            // Reaching the end gives the exact count with no extra pass: a result that ends after
            // 90 rows sets recordCount_ to 90.
            recordCount_ = nextStatementRow_;
            break;
        }
        // On an error the statement is reset, so the next read steps again from row 0, and a
        // window left empty is removed before throwing.
        if (rc != SQLITE_ROW) {
            const QString message = database_.errorMessage(QString::fromUtf8(sqlite3_errstr(rc)));
            sqlite3_reset(statement_);
            nextStatementRow_ = 0;
            if (window.rows.isEmpty())
                windows_.removeFirst();
            throw ProgramError(message);
        }
        // Rows before the window are stepped but their values are not copied. Reaching row 256
        // after a reset steps over 256 rows.
        if (nextStatementRow_++ < firstRow)
            continue; // skipped rows are stepped over, never read
        Row values(columns);
        for (int column = 0; column < columns; ++column)
            values[column] = columnValue(statement_, column);
        window.rows.append(std::move(values));
    }
    // If the statement ended before the window's first row, the empty window is removed.
    if (window.rows.isEmpty())
        windows_.removeFirst();
    // Once finalized, statement_ is null, so later calls return at once and every row comes from
    // the single cached window.
    if (materialised_) {
        recordCount_ = nextStatementRow_;
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }
}

const Query::Row* Query::cachedRow(int row) const
{
    for (qsizetype i = 0; i < windows_.size(); ++i) {
        const Window& window = windows_.at(i);
        if (row >= window.firstRow && row < window.firstRow + window.rows.size()) {
            // Moving the found window to the front keeps windows_ in most-recently-used order,
            // which decides what readUpTo drops. The returned pointer points into a cached window
            // and must not be kept past a read that may drop it.
            if (i > 0)
                windows_.move(i, 0);
            return &windows_.first().rows.at(row - windows_.first().firstRow);
        }
    }
    return nullptr;
}

const Query::Row* Query::rowAt(int row) const
{
    // With an unknown count, a row past the end is found missing only after readUpTo has stepped
    // to the end.
    if (!active_ || row < 0 || (recordCount_ >= 0 && row >= recordCount_))
        return nullptr;
    if (const Row* cached = cachedRow(row))
        return cached;
    readUpTo(row);
    return cachedRow(row);
}

int Query::countRows() const
{
    if (recordCount_ >= 0 || !active_)
        return active_ ? recordCount_ : 0;

    // Let SQLite count without handing out the rows; for a whole table this is
    // a walk over the table's pages.
    sqlite3* db = database_.connection();
    // The text "SELECT * FROM movies WHERE Genre = :g;" becomes "SELECT count(*) FROM (SELECT *
    // FROM movies WHERE Genre = :g\n)". The newline keeps a trailing -- comment from swallowing
    // the closing parenthesis.
    const QByteArray counting =
        (QStringLiteral("SELECT count(*) FROM (") + withoutTerminator(sql_) + QStringLiteral("\n)")).toUtf8();
    sqlite3_stmt* statement = nullptr;
    bool wrapped = sqlite3_prepare_v3(db, counting.constData(), int(counting.size()), 0, &statement, nullptr) == SQLITE_OK
                   && statement;
    if (!wrapped) {
        // Not usable as a subquery (a PRAGMA, say): step a second copy instead.
        sqlite3_finalize(statement);
        statement = prepare(sql_);
    }
    int count = 0;
    try {
        bindAll(statement);
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            // The wrapped query gives one row holding the count, while the fallback counts the
            // rows it steps over.
            if (wrapped)
                count = int(sqlite3_column_int64(statement, 0));
            else
                ++count;
        }
        if (rc != SQLITE_DONE)
            database_.fail();
    } catch (...) {
        sqlite3_finalize(statement);
        throw;
    }
    sqlite3_finalize(statement);
    recordCount_ = count;
    return count;
}

int Query::recordCount() const
{
    return countRows();
}

void Query::setCurrent(int row, bool bof, bool eof)
{
    bof_ = bof;
    eof_ = eof;
    if (row != current_) {
        current_ = row;
        emit currentRowChanged(row);
    }
}

void Query::first()
{
    if (rowAt(0))
        setCurrent(0, true, false);
    else
        setCurrent(-1, true, true);
}

void Query::last()
{
    // last() makes the final row current without reading it; its window is read only when a value
    // is asked for.
    const int count = recordCount();
    if (count > 0)
        setCurrent(count - 1, false, true);
    else
        setCurrent(-1, true, true);
}

void Query::next()
{
    // At the end, current_ stays where it is and eof is set. On an empty result bof stays true as
    // well.
    if (current_ >= 0 && rowAt(current_ + 1))
        setCurrent(current_ + 1, false, false);
    else
        setCurrent(current_, current_ < 0, true);
}

void Query::prior()
{
    // On the first row, bof is set and current_ stays. eof is set only when the result is empty.
    if (current_ > 0)
        setCurrent(current_ - 1, false, false);
    else
        setCurrent(current_, true, current_ < 0);
}

void Query::moveTo(int row)
{
    const int count = recordCount();
    if (count == 0) {
        setCurrent(-1, true, true);
        return;
    }
    // moveTo(500) on a result of 120 rows makes row 119 current. bof and eof are both cleared,
    // even at the ends.
    setCurrent(qBound(0, row, count - 1), false, false);
}

int Query::fieldIndex(const QString& name) const
{
    const auto found = fieldIndex_.constFind(name);
    if (found != fieldIndex_.cend())
        return found.value();
    for (int column = 0; column < fieldNames_.size(); ++column) {
        if (fieldNames_.at(column).compare(name, Qt::CaseInsensitive) == 0)
            return column;
    }
    return -1;
}

QVariant Query::value(int column) const
{
    if (column < 0 || column >= fieldNames_.size())
        throw ProgramError(QStringLiteral("Field index out of range: %1").arg(column));
    // On an empty or closed result current_ is -1, so rowAt gives null and the value is an invalid
    // QVariant.
    const Row* row = rowAt(current_);
    return row ? row->at(column) : QVariant();
}

QVariant Query::value(const QString& field) const
{
    const int column = fieldIndex(field);
    if (column < 0)
        throw ProgramError(QStringLiteral("Field '%1' not found").arg(field));
    return value(column);
}

QVariant Query::valueAt(int row, int column) const
{
    // Unlike value(), a bad column gives an empty QVariant here instead of throwing.
    if (column < 0 || column >= fieldNames_.size())
        return QVariant();
    const Row* values = rowAt(row);
    return values ? values->at(column) : QVariant();
}

namespace {

QString asText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    // A BLOB is read as UTF-8 text.
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    return value.toString();
}

qint64 asInteger(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return 0;
    switch (value.typeId()) {
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::Double:
        // A double is rounded, so 2.6 gives 3.
        return qRound64(value.toDouble());
    default: {
        const QString text = asText(value);
        bool ok = false;
        // " 42 " gives 42, while "4.2" and the empty text '' throw. Only NULL gives 0.
        const qint64 number = text.trimmed().toLongLong(&ok);
        if (!ok)
            throw ProgramError(ConversionErrors::notAnInteger(text));
        return number;
    }
    }
}

} // namespace

QString Query::text(int column) const
{
    return asText(value(column));
}

QString Query::text(const QString& field) const
{
    return asText(value(field));
}

qint64 Query::integer(int column) const
{
    return asInteger(value(column));
}

qint64 Query::integer(const QString& field) const
{
    return asInteger(value(field));
}

bool Query::isNull(const QString& field) const
{
    const QVariant v = value(field);
    return !v.isValid() || v.isNull();
}
