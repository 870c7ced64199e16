/*
 * Adapts the new-film page to LookupView: details go through showEntryFields, and the status and
 * retries texts go to LbOFDBStatus and LbRetries.
 */
#include "entry/NewEntryLookupView.h"

#include "entry/EntryFields.h"
#include "lookup/FilmDetails.h"
#include "pages/NewEntryPage.h"

#include <QLabel>

void NewEntryLookupView::showDetails(const FilmDetails& details)
{
    showEntryFields(page_, details);
}

void NewEntryLookupView::setStatusText(const QString& text)
{
    page_.LbOFDBStatus->setText(text);
}

QString NewEntryLookupView::statusText() const
{
    return page_.LbOFDBStatus->text();
}

void NewEntryLookupView::setRetriesText(const QString& text)
{
    page_.LbRetries->setText(text);
}

// The two status labels are always shown or hidden together.
void NewEntryLookupView::setStatusLabelsVisible(bool visible)
{
    page_.LbRetries->setVisible(visible);
    page_.LbOFDBStatus->setVisible(visible);
}
