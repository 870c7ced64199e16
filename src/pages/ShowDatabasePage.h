#pragma once

#include <QWidget>

#include <array>

class QTableView;

// TabSHOWDB: the whole table in the grid MovieDBGrid, read-only.
class ShowDatabasePage : public QWidget {
    Q_OBJECT
public:
    explicit ShowDatabasePage(QWidget* parent = nullptr);

    QTableView* MovieDBGrid;

    // Widths of the first eleven columns, in the order of the table's fields.
    static constexpr std::array<int, 11> ColumnWidths{183, 123, 139, 76, 147, 74, 44, 117, 185, 538, 173};
    void SetGridColumnWidths();
};
