/*
 * Copies the new-film page's entry fields into one FilmDetails value and back, so a lookup's
 * result can be shown and the earlier contents put back after a cancel. withoutPrompt keeps a
 * running time that equals the field's prompt from being written as a value.
 */
#include "entry/EntryFields.h"

#include "pages/NewEntryPage.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

// The genre is read as an index, not as text, so showEntryFields selects the same combo item
// again.
FilmDetails entryFieldsOf(const NewEntryPage& page)
{
    FilmDetails details;
    details.genreIndex = page.AdvSmoothComboBoxGENRE->currentIndex();
    details.year = page.EdJahr->text();
    details.runningTime = page.EdLaufzeit->text();
    details.fsk = page.EdFSK->text();
    details.director = page.EdRegisseur->text();
    details.actors = page.MemoSchauspieler->toPlainText();
    details.plot = page.MemoPlot->toPlainText();
    return details;
}

void showEntryFields(NewEntryPage& page, const FilmDetails& details)
{
    page.AdvSmoothComboBoxGENRE->setCurrentIndex(details.genreIndex);
    page.EdJahr->setText(details.year);
    // Example: details.runningTime equal to RunningTimePrompt leaves EdLaufzeit empty. Any other
    // text, empty text included, is written unchanged.
    page.EdLaufzeit->setText(withoutPrompt(details.runningTime, NewEntryPage::RunningTimePrompt));
    page.EdFSK->setText(details.fsk);
    page.EdRegisseur->setText(details.director);
    page.MemoSchauspieler->setPlainText(details.actors);
    page.MemoPlot->setPlainText(details.plot);
}

QString withoutPrompt(const QString& text, const QString& prompt)
{
    return text == prompt ? QString() : text;
}
