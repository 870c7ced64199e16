/*
 * Runs a film search from the search page. It reads the chosen field, the text and the sort order
 * from SearchPage, counts the matches through FilmStatements, selects them, and hands the
 * statement's current row to SearchResultDisplay. current() returns the shared statement that
 * searchSelect has just filled, so show must come after searchSelect. ShowAllSearchResults shows
 * whatever that statement already holds, without running a new search.
 */
#include "search/FilmSearch.h"

#include "Query.h"
#include "filmstore/FilmStatements.h"
#include "log/LogBook.h"
#include "pages/DBNavigator.h"
#include "pages/SearchPage.h"
#include "search/SearchResultDisplay.h"
#include "session/AppContext.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

FilmSearch::FilmSearch(AppContext& context, FilmStatements& films, SearchPage& page)
    : context_(context), films_(films), page_(page)
{
}

Query& FilmSearch::current() const
{
    return films_.statement();
}

void FilmSearch::searchDatabase()
{
    Services& services = context_.services;
    context_.log.AppendLogLine(QStringLiteral("Beginne Suche in der Datenbank."), LogColour::Yellow);
    const int entry = page_.AdvSmoothComboBoxSearchFor->currentIndex();
    SearchResultDisplay display(context_, page_);
    display.reset();
    // The details are reset before this check. An empty combo box (index -1) or an unsearchable
    // entry therefore clears the display and returns without any message.
    if (entry < 0 || entry >= int(SearchFields.size()) || !SearchFields.at(size_t(entry)).searchable)
        return;
    const SearchField field = SearchFields.at(size_t(entry)).field;
    const QString text = page_.EdSearchFor->text();

    // Counting first means that zero hits only raise a message and leave the statement unselected.
    const int n = films_.searchCount(field, text);
    if (n == 0) {
        services.desktop.beep();
        services.dialogs.information(context_.german() ? QStringLiteral("Es wurde kein Ergebnis gefunden !")
                                                       : QStringLiteral("No result found !"));
        return;
    }
    // A single hit is selected without a sort order and does not enable the navigator.
    if (n == 1) {
        films_.searchSelect(field, text);
        display.show(current());
        return;
    }
    services.desktop.beep();
    // The count of an archive search is German in both languages.
    const bool germanCount = context_.german() || field == SearchField::archiviert;
    // For example, three hits in English give a beep and "3 results were found !", and the films
    // are then selected in the checked order.
    services.dialogs.information(germanCount ? QStringLiteral("Es wurden %1 Ergebnisse gefunden !").arg(n)
                                             : QStringLiteral("%1 results were found !").arg(n));
    films_.searchSelect(field, text,
                        page_.descending->isChecked() ? SortChoice::Descending : SortChoice::Ascending);
    display.show(current());
    // Only the path with more than one result enables the navigator; this method never disables
    // it.
    page_.DBNavigatorSearchFor->setEnabled(true);
}

void FilmSearch::ShowAllSearchResults()
{
    SearchResultDisplay display(context_, page_);
    display.reset();
    display.show(current());
}
