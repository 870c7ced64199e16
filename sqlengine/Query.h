#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

struct sqlite3_stmt;
class Database;

// The statement object: one statement with bound parameters at a time, and
// the result set it opens. Values never become part of the statement text:
// they are bound by name (":title", with or without the colon) or by position
// (the n-th "?", counted from 0).
//
// The result set keeps its statement and reads rows in windows as they are
// needed, so a table of 100,000 films opens at once and only a few hundred rows
// are in memory; the record count is asked of SQLite without reading the rows.
// Navigation follows the usual data-set rules: after open() the first record is
// current and bof() is true; next() on the last record sets eof() and stays;
// prior() on the first sets bof(). An empty result set is both bof() and eof(),
// and its fields read as empty text and 0.
class Query : public QObject {
    Q_OBJECT
public:
    explicit Query(Database& database, QObject* parent = nullptr);
    ~Query() override;

    Database& database() const { return database_; }

    // Replaces the statement text; closes the result set and forgets the bindings.
    void setSql(const QString& sql);
    QString sql() const { return sql_; }
    void clearSql() { setSql(QString()); }

    void bindValue(const QString& name, const QVariant& value);
    void bindValue(int position, const QVariant& value);
    void clearBindings();

    // Runs the statement and keeps its result set as the current one.
    void open();
    // The same, when the caller already knows how many rows it has (an
    // equivalent statement counted them on unchanged data): whoever asks for
    // the record count gets it without a second pass over the rows.
    void open(int knownRecordCount);
    // Runs the statement without a result set; returns the number of changed
    // rows. Running the same text again reuses the prepared statement.
    int execute();
    // Closes the result set (the statement text stays).
    void close();
    bool isActive() const { return active_; }

    // Result set.
    int recordCount() const;
    int currentRow() const { return current_; } // 0-based; -1 when empty or closed
    void first();
    void prior();
    void next();
    void last();
    // Makes the given row current (clamped into the result set).
    void moveTo(int row);
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    bool isEmpty() const { return recordCount() == 0; }

    int fieldCount() const { return fieldNames_.size(); }
    const QStringList& fieldNames() const { return fieldNames_; }
    // Position of a field by name (exact, then ignoring case); -1 when unknown.
    int fieldIndex(const QString& name) const;

    // Fields of the current record. An unknown field throws ProgramError; on an
    // empty result set text is "" and integers are 0.
    QVariant value(const QString& field) const;
    QVariant value(int column) const;
    QString text(const QString& field) const;
    QString text(int column) const;
    qint64 integer(const QString& field) const; // text that is no whole number throws
    qint64 integer(int column) const;
    bool isNull(const QString& field) const;

    // Any row of the result set, for the grids (reads its window when needed).
    QVariant valueAt(int row, int column) const;

signals:
    // The result set was opened, closed or replaced.
    void resultSetChanged();
    void currentRowChanged(int row);

private:
    friend class Database;
    struct Binding {
        QString name; // empty for positional
        int position = -1;
        QVariant value;
    };
    using Row = QVector<QVariant>;
    struct Window {
        int firstRow = 0;
        QVector<Row> rows;
    };

    sqlite3_stmt* prepare(const QString& sql) const;
    void bindAll(sqlite3_stmt* statement) const;
    void finalizeStatement();
    void setCurrent(int row, bool bof, bool eof);
    const Row* rowAt(int row) const;
    const Row* cachedRow(int row) const;
    void readUpTo(int row) const;
    int countRows() const;
    void closeSilently();
    void releaseStatements(); // everything prepared on the connection, before it closes

    Database& database_;
    QString sql_;
    QList<Binding> bindings_;
    bool active_ = false;
    QStringList fieldNames_;
    QHash<QString, int> fieldIndex_;
    int current_ = -1;
    bool bof_ = true;
    bool eof_ = true;

    // Lazy reading state (mutable: reading a row does not change the result set).
    mutable sqlite3_stmt* statement_ = nullptr;
    mutable int nextStatementRow_ = 0; // row that the next sqlite3_step returns
    mutable bool statementDone_ = false;
    mutable int recordCount_ = -1;     // -1 until asked
    mutable QList<Window> windows_;    // most recently used first
    bool materialised_ = false;        // statements that change data are read once, in full
    sqlite3_stmt* executable_ = nullptr; // kept prepared for repeated execute() of sql_
};
