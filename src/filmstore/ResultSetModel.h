#pragma once

#include <QAbstractTableModel>

class Query;

// The shared result set as one read-only table model, bound to both grids.
// Column headers are the field names; rows are read from the statement's
// windows only as the grid shows them, so a 100,000-film table opens at once.
// The current row is the statement's current record: the navigators move it
// through first/prior/next/last, a grid moves it with setCurrentRow, and both
// hear of it through currentRowChanged. The row header is the grids' record
// indicator: a marker beside the current row, nothing beside the others.
class ResultSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ResultSetModel(Query& query, QObject* parent = nullptr);

    Query& query() const { return query_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int currentRow() const;
    void setCurrentRow(int row);
    void first();
    void prior();
    void next();
    void last();
    bool bof() const;
    bool eof() const;

signals:
    void currentRowChanged(int row);

private:
    void resultSetChanged();
    void markCurrentRow(int row);

    Query& query_;
    int rows_ = 0;
    int columns_ = 0;
    int markedRow_ = -1;
};
