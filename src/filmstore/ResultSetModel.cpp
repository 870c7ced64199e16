/*
 * Presents the shared Query's result set as a read-only table model. Each new result set resets
 * the model with cached row and column counts. Cells and column names are read from the query on
 * demand, and the row header marks the query's current record. Navigation calls pass straight to
 * the query, which reports each move back through currentRowChanged.
 */
#include "ResultSetModel.h"

#include "Query.h"

ResultSetModel::ResultSetModel(Query& query, QObject* parent) : QAbstractTableModel(parent), query_(query)
{
    connect(&query_, &Query::resultSetChanged, this, &ResultSetModel::resultSetChanged);
    connect(&query_, &Query::currentRowChanged, this, &ResultSetModel::markCurrentRow);
    // Called once here as well, so a result set already open before the model exists is shown.
    resultSetChanged();
}

void ResultSetModel::resultSetChanged()
{
    beginResetModel();
    // The record count is asked of the engine once per result set; the rows
    // themselves are only read when shown.
    rows_ = query_.isActive() ? query_.recordCount() : 0;
    columns_ = query_.isActive() ? query_.fieldCount() : 0;
    // -1 when nothing is open, so no row header carries the marker.
    markedRow_ = query_.isActive() ? query_.currentRow() : -1;
    endResetModel();
}

void ResultSetModel::markCurrentRow(int row)
{
    const int unmarked = markedRow_;
    markedRow_ = row;
    // The old and the new row both repaint their header: moving from 3 to 4 emits for 3, then 4. A
    // -1, or a row beyond the cached count, is skipped.
    for (const int changed : {unmarked, row}) {
        if (changed >= 0 && changed < rows_)
            emit headerDataChanged(Qt::Vertical, changed, changed);
    }
    emit currentRowChanged(row);
}

int ResultSetModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent gets no rows, because the model is a flat table.
    return parent.isValid() ? 0 : rows_;
}

int ResultSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns_;
}

QVariant ResultSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_ || index.column() >= columns_)
        return QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    return query_.valueAt(index.row(), index.column());
}

QVariant ResultSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < columns_ ? QVariant(query_.fieldNames().at(section)) : QVariant();
    // The marker appears only beside the current row; every other row header is empty text.
    return section == markedRow_ ? QStringLiteral("\u25B6") : QString();
}

Qt::ItemFlags ResultSetModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

int ResultSetModel::currentRow() const
{
    return query_.currentRow();
}

void ResultSetModel::setCurrentRow(int row)
{
    query_.moveTo(row);
}

void ResultSetModel::first()
{
    query_.first();
}

void ResultSetModel::prior()
{
    query_.prior();
}

void ResultSetModel::next()
{
    query_.next();
}

void ResultSetModel::last()
{
    query_.last();
}

bool ResultSetModel::bof() const
{
    return query_.bof();
}

bool ResultSetModel::eof() const
{
    return query_.eof();
}
