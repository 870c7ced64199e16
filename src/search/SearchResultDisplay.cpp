/*
 * Fills the search page's detail controls for one film. Values are appended after the captions
 * that reset() restores, the actor and plot memos are replaced, and the cover picture is loaded by
 * title from the covers folder. Because show() appends to the labels rather than setting them,
 * calling it twice without reset() in between repeats the values. A missing, empty or unreadable
 * cover falls back to the standard cover, and only a failure to load that one raises a
 * ProgramError.
 */
#include "search/SearchResultDisplay.h"

#include "Query.h"
#include "covers/CoverFiles.h"
#include "filmstore/RecordRules.h"
#include "log/LogBook.h"
#include "pages/SearchPage.h"
#include "session/AppContext.h"
#include "util/ProgramError.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>

namespace {

// One label to fill: a pointer to a SearchPage label member and the record field whose text goes
// after its caption.
struct FilledLabel {
    QLabel* SearchPage::*label;
    const char* field; // null: the position, the last five characters of the ID
};

// The labels filled before the two memos, in the order they are filled.
constexpr FilledLabel FilledBeforeMemos[] = {
    {&SearchPage::LbArchivSearchFor, "archiviert"},
    {&SearchPage::LbPositionSearchFor, nullptr},
    {&SearchPage::LbIDSearchFor, "ID"},
    {&SearchPage::LbTitelSearchFor, "Titel"},
    {&SearchPage::LbGenreSearchFor, "Genre"},
    {&SearchPage::LbJahrSearchFor, "Erscheinungsjahr"},
    {&SearchPage::LbLaufzeitSearchFor, "Laufzeit"},
    {&SearchPage::LbFSKSearchFor, "FSK"},
    {&SearchPage::LbRegisseurSearchFor, "Regisseur"},
};

// Used when a cover file exists but cannot be used and the standard cover is loaded instead.
const QString CoverError = QStringLiteral("Beim Laden des Covers trat ein Fehler auf. Lade Standard-Cover.");

void append(QLabel* label, const QString& value)
{
    // Appending keeps the caption in front of the value.
    label->setText(label->text() + value);
}

} // namespace

SearchResultDisplay::SearchResultDisplay(AppContext& context, SearchPage& page) : context_(context), page_(page)
{
}

QString SearchResultDisplay::oldVersionPlot()
{
    return QStringLiteral("Bei diesem Datenbankeintrag handelt es sich um einen Eintrag aus der alten Version des "
                          "Skarnel-Managers. Die Bewertung von Filmen sowie das Eintrag der Qualität wurden dort noch "
                          "nicht unterstützt. Bitte trage diese Daten manuell ein. Dann läuft alles wie gewohnt "
                          "weiter...");
}

void SearchResultDisplay::reset()
{
    page_.resetDetailLabels();
}

void SearchResultDisplay::show(const Query& film)
{
    context_.log.AppendLogLine(QStringLiteral("Ausgabe der Suchergebnisse."), LogColour::Yellow);
    page_.ImgCover->hide();

    for (const FilledLabel& filled : FilledBeforeMemos) {
        // The position row has no field of its own, so its text is derived from the ID through
        // positionText.
        const QString value = filled.field ? film.text(QLatin1String(filled.field))
                                           : positionText(film.text(QStringLiteral("ID")));
        append(page_.*filled.label, value);
    }

    QPlainTextEdit* actors = page_.MemSchauspielerSearchFor;
    actors->clear();
    actors->appendPlainText(film.text(QStringLiteral("Schauspieler")));
    QPlainTextEdit* plot = page_.MemPlotSearchFor;
    plot->clear();
    // Reading Plot throws ProgramError when the row lacks that field; the catch then shows the
    // fixed explanatory text instead.
    try {
        plot->appendPlainText(film.text(QStringLiteral("Plot")));
    } catch (const ProgramError&) {
        // A row of the old program has no plot field.
        plot->appendPlainText(oldVersionPlot());
    }
    // A long text is read from its beginning, not from where appending left the view.
    for (QPlainTextEdit* memo : {actors, plot}) {
        memo->moveCursor(QTextCursor::Start);
        memo->ensureCursorVisible();
    }
    append(page_.LbRatingSearchFor, film.text(QStringLiteral("Bewertung")));
    append(page_.LbCommunityRatingSearchFor, film.text(QStringLiteral("CommunityBewertung")));

    // The cover file's path is derived only from the covers folder and the film's title.
    showCover(film.text(QStringLiteral("Titel")));
}

bool SearchResultDisplay::loadCover(const QString& path, QString* error)
{
    QImageReader reader(path);
    // Covers are all called .jpg, whatever picture the image search delivered.
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    // read() gives a null image on any failure, and errorString() then says why; the shown pixmap
    // is left as it was.
    if (image.isNull()) {
        *error = reader.errorString();
        return false;
    }
    page_.ImgCover->setPixmap(QPixmap::fromImage(image));
    return true;
}

void SearchResultDisplay::showCover(const QString& title)
{
    const QString cover = CoverFiles::coverFilePath(context_.services.folder, title);
    const QString standard = CoverFiles::noCoverPath(context_.services.folder);
    QString error;
    const QFileInfo file(cover);
    // A missing file loads the standard cover without logging. An empty file also logs the error,
    // and an unreadable one additionally shows the reader's message, beeps and shows the error
    // dialog.
    if (!file.exists()) {
        // If even the standard cover fails, the error leaves as a ProgramError and ImgCover stays
        // hidden, because it is shown only at the end.
        if (!loadCover(standard, &error))
            throw ProgramError(error);
    } else if (file.size() == 0) {
        context_.log.AppendLogLine(CoverError, LogColour::Red);
        if (!loadCover(standard, &error))
            throw ProgramError(error);
    } else if (!loadCover(cover, &error)) {
        context_.services.dialogs.messageBox(QStringLiteral("Skarnel-Manager v3.0"), error, Dialogs::Icon::None);
        context_.services.desktop.beep();
        context_.services.dialogs.error(CoverError);
        context_.log.AppendLogLine(CoverError, LogColour::Red);
        if (!loadCover(standard, &error))
            throw ProgramError(error);
    }
    page_.ImgCover->show();
}
