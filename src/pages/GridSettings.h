#pragma once

class QTableView;
class ResultSetModel;

// What both film grids share: a title row and a row indicator, resizable
// columns, grid lines, no editing, and a column order that dragging cannot
// change (a column moved anyway goes straight back).
namespace GridSettings {

void applyTo(QTableView* grid);

// Shows the shared result set: a row the user picks becomes the current
// record, and the current record, wherever it was moved, is the grid's row.
// Every new result set starts with columns wide enough for their titles.
void bindToResultSet(QTableView* grid, ResultSetModel* model);

// Widens each column that is narrower than its title.
void fitColumnTitles(QTableView* grid);

} // namespace GridSettings
