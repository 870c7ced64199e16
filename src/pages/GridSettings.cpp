#include "pages/GridSettings.h"

#include "filmstore/ResultSetModel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

namespace GridSettings {

void applyTo(QTableView* grid)
{
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setShowGrid(true);
    grid->setWordWrap(false);
    grid->verticalHeader()->setVisible(true);
    grid->verticalHeader()->setDefaultSectionSize(22);
    grid->horizontalHeader()->setVisible(true);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->horizontalHeader()->setSectionsMovable(false);
    grid->horizontalHeader()->setHighlightSections(false);
    // Titles start at the left edge like the cells, so a narrow column still
    // shows the beginning of its field name.
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // MovieDBGridEDITColumnMoved: the column now at `to` goes back to `from`.
    QHeaderView* header = grid->horizontalHeader();
    QObject::connect(header, &QHeaderView::sectionMoved, header, [header](int, int from, int to) {
        const bool blocked = header->blockSignals(true);
        header->moveSection(to, from);
        header->blockSignals(blocked);
    });
}

} // namespace GridSettings

namespace GridSettings {

void fitColumnTitles(QTableView* grid)
{
    QHeaderView* header = grid->horizontalHeader();
    for (int column = 0; column < header->count(); ++column)
        header->resizeSection(column, qMax(header->sectionSize(column), header->sectionSizeHint(column)));
}

void bindToResultSet(QTableView* grid, ResultSetModel* model)
{
    grid->setModel(model);
    // A new statement gives every column the default width again ("Erscheinungsjahr" needs more).
    QObject::connect(model, &QAbstractItemModel::modelReset, grid, [grid] { fitColumnTitles(grid); });
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, model,
                     [model](const QModelIndex& current) {
                         if (current.isValid() && current.row() != model->currentRow())
                             model->setCurrentRow(current.row());
                     });
    QObject::connect(model, &ResultSetModel::currentRowChanged, grid, [grid](int row) {
        if (row >= 0 && grid->currentIndex().row() != row)
            grid->selectRow(row);
    });
}

} // namespace GridSettings
