#include "entry/NewEntryLookupView.h"

#include "online/FilmDetails.h"
#include "pages/NewEntryPage.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

void NewEntryLookupView::showDetails(const FilmDetails& details)
{
    page_.AdvSmoothComboBoxGENRE->setCurrentIndex(details.genreIndex);
    page_.EdJahr->setText(details.year);
    page_.EdLaufzeit->setText(details.runningTime);
    page_.EdFSK->setText(details.fsk);
    page_.EdRegisseur->setText(details.director);
    page_.MemoSchauspieler->setPlainText(details.actors);
    page_.MemoPlot->setPlainText(details.plot);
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

void NewEntryLookupView::setStatusLabelsVisible(bool visible)
{
    page_.LbRetries->setVisible(visible);
    page_.LbOFDBStatus->setVisible(visible);
}
