#include "pages/ShowDatabasePage.h"

#include "widgets/Controls.h"
#include "pages/GridSettings.h"

#include <QAbstractItemModel>
#include <QTableView>
#include <QVBoxLayout>

ShowDatabasePage::ShowDatabasePage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSHOWDB"));
    Controls::setTag(this, 4);
    MovieDBGrid = new QTableView(this);
    MovieDBGrid->setObjectName(QStringLiteral("MovieDBGrid"));
    GridSettings::applyTo(MovieDBGrid);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(MovieDBGrid);
}

void ShowDatabasePage::SetGridColumnWidths()
{
    const int columns = MovieDBGrid->model() ? MovieDBGrid->model()->columnCount() : 0;
    for (int column = 0; column < int(ColumnWidths.size()) && column < columns; ++column)
        MovieDBGrid->setColumnWidth(column, ColumnWidths[size_t(column)]);
}
