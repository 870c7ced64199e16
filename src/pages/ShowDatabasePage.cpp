/*
 * Builds the page that shows the whole film table: a filter row (caption, text box and count
 * label) sits above the grid MovieDBGrid. The constructor lays these out and starts with the
 * German texts. setFilterTexts switches the caption and hint to the other language, and
 * showFilmCount writes the count beside the box. SetGridColumnWidths applies the fixed widths once
 * the grid has a model. The page itself sets no model and does no filtering; it only holds the
 * widgets.
 */
#include "pages/ShowDatabasePage.h"

#include "widgets/Controls.h"
#include "pages/GridSettings.h"

#include <QAbstractItemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Longer texts are no film's field: the box stays a filter.
constexpr int FilterMaximumLength = 200;

} // namespace

ShowDatabasePage::ShowDatabasePage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSHOWDB"));
    Controls::setTag(this, 4);
    LbTableFilter = Controls::label(this, QStringLiteral("LbTableFilter"), QString());
    EdTableFilter = Controls::edit(this, QStringLiteral("EdTableFilter"), QString(), QString());
    // Text typed or pasted beyond 200 characters is cut off by QLineEdit.
    EdTableFilter->setMaxLength(FilterMaximumLength);
    EdTableFilter->setClearButtonEnabled(true);
    LbTableFilterCount = Controls::label(this, QStringLiteral("LbTableFilterCount"), QString());
    LbTableFilterCount->setMinimumWidth(180);
    // The page starts in German; call setFilterTexts(false) to switch to English.
    setFilterTexts(true);

    MovieDBGrid = new QTableView(this);
    MovieDBGrid->setObjectName(QStringLiteral("MovieDBGrid"));
    GridSettings::applyTo(MovieDBGrid);
    // A click on a column title sorts by that column.
    MovieDBGrid->horizontalHeader()->setSectionsClickable(true);

    auto* filter = new QHBoxLayout;
    filter->addWidget(LbTableFilter);
    // Stretch factor 1 gives all spare width to the edit box, so the caption and count label keep
    // their natural widths.
    filter->addWidget(EdTableFilter, 1);
    filter->addWidget(LbTableFilterCount);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(filter);
    layout->addWidget(MovieDBGrid, 1);
}

void ShowDatabasePage::SetGridColumnWidths()
{
    // Before a model is set, columns is 0 and nothing is applied, so call this after the model is
    // in place. It stops at the shorter of the two counts: a model with 9 columns gets only the
    // first 9 widths, and one with 14 keeps default widths for columns 11 to 13.
    const int columns = MovieDBGrid->model() ? MovieDBGrid->model()->columnCount() : 0;
    for (int column = 0; column < int(ColumnWidths.size()) && column < columns; ++column)
        MovieDBGrid->setColumnWidth(column, ColumnWidths[size_t(column)]);
}

void ShowDatabasePage::setFilterTexts(bool german)
{
    LbTableFilter->setText(german ? QStringLiteral("Filme filtern : ") : QStringLiteral("Filter films : "));
    const QString hint = german ? QStringLiteral("Titel, Regisseur, Schauspieler, Genre, Archiv, Plot oder Jahr enthält ...")
                                : QStringLiteral("Title, director, actors, genre, archive, plot or year contains ...");
    EdTableFilter->setPlaceholderText(hint);
    EdTableFilter->setToolTip(hint);
}

void ShowDatabasePage::showFilmCount(int shown, int total, bool filtered, bool german)
{
    // Only the filtered case uses shown. For example, filtered with shown 12 and total 250 gives
    // "12 of 250 films". Unfiltered with total 1 gives "1 film", and total 0 gives "0 films".
    if (filtered) {
        LbTableFilterCount->setText(german ? QStringLiteral("%1 von %2 Filmen").arg(shown).arg(total)
                                           : QStringLiteral("%1 of %2 films").arg(shown).arg(total));
    } else if (german) {
        LbTableFilterCount->setText(total == 1 ? QStringLiteral("1 Film") : QStringLiteral("%1 Filme").arg(total));
    } else {
        LbTableFilterCount->setText(total == 1 ? QStringLiteral("1 film") : QStringLiteral("%1 films").arg(total));
    }
}
