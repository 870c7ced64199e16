#pragma once

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QTableView;

// TabSHOWDB: the whole table in the grid MovieDBGrid, read-only; above it the
// field EdTableFilter that narrows the grid to the films containing a text,
// with the number shown beside it.
class ShowDatabasePage : public QWidget {
    Q_OBJECT
public:
    explicit ShowDatabasePage(QWidget* parent = nullptr);

    QLabel* LbTableFilter;
    QLineEdit* EdTableFilter;
    QLabel* LbTableFilterCount;
    QTableView* MovieDBGrid;

    // Widths of the first eleven columns, in the order of the table's fields.
    static constexpr std::array<int, 11> ColumnWidths{183, 123, 139, 76, 147, 74, 44, 117, 185, 538, 173};
    void SetGridColumnWidths();

    // The filter's caption and hint in the chosen language.
    void setFilterTexts(bool german);
    // "12 von 250 Filmen" while a text filters, else "250 Filme".
    void showFilmCount(int shown, int total, bool filtered, bool german);
};
