/*
 * Fills the search page's detail area. reset puts each label back to its German caption and
 * empties both memos. show appends the current film's values to those captions, refills the memos
 * and loads the cover. Because show appends, it expects reset to have run first; a second show
 * without reset leaves both values in each label. Every control is looked up by objectName on each
 * call, and a missing control or a destroyed root throws ProgramError.
 */
#include "SQL/SearchResultDisplay.h"

#include "Query.h"
#include "covers/CoverFiles.h"
#include "filmstore/RecordRules.h"
#include "log/LogBook.h"
#include "util/ProgramError.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>

namespace {

struct DetailLabel {
    const char* name;
    const char16_t* caption; // German in both languages
};

// Sized by its entries, so a removed entry cannot leave an empty one behind.
constexpr DetailLabel DetailLabels[] = {
    {"LbPositionSearchFor", u"Gefunden an Position : "},
    {"LbIDSearchFor", u"ID : "},
    {"LbTitelSearchFor", u"Titel : "},
    {"LbGenreSearchFor", u"Genre : "},
    {"LbJahrSearchFor", u"Erscheinungsjahr : "},
    {"LbLaufzeitSearchFor", u"Laufzeit : "},
    {"LbFSKSearchFor", u"FSK : "},
    {"LbRegisseurSearchFor", u"Regisseur : "},
    {"LbArchivSearchFor", u"archiviert unter : "},
    {"LbRatingSearchFor", u"Meine Bewertung : "},
    {"LbCommunityRatingSearchFor", u"Community Bewertung : "},
    {"LbSimilarMoviesSearchFor", u"Ähnliche Filme : "},
};

struct FilledLabel {
    const char* name;
    const char* field; // null: the position, the last five characters of the ID
};

// The labels filled before the two memos, in the order they are filled.
constexpr FilledLabel FilledBeforeMemos[] = {
    {"LbArchivSearchFor", "archiviert"},
    {"LbPositionSearchFor", nullptr},
    {"LbIDSearchFor", "ID"},
    {"LbTitelSearchFor", "Titel"},
    {"LbGenreSearchFor", "Genre"},
    {"LbJahrSearchFor", "Erscheinungsjahr"},
    {"LbLaufzeitSearchFor", "Laufzeit"},
    {"LbFSKSearchFor", "FSK"},
    {"LbRegisseurSearchFor", "Regisseur"},
};

// Used both for the log line and for the error dialog when a cover file cannot be used.
const QString CoverError = QStringLiteral("Beim Laden des Covers trat ein Fehler auf. Lade Standard-Cover.");

template <typename Control>
Control* find(QWidget* root, const char* name)
{
    // root_ is a QPointer, so it reads as null once the root widget is destroyed, and the lookup
    // throws instead of dereferencing it.
    Control* found = root ? root->findChild<Control*>(QLatin1String(name)) : nullptr;
    if (!found)
        throw ProgramError(QStringLiteral("Das Steuerelement %1 fehlt.").arg(QLatin1String(name)));
    return found;
}

void append(QLabel* label, const QString& value)
{
    // Relies on the label holding its bare caption, as after reset: "Titel : " with the value
    // "Alien" becomes "Titel : Alien".
    label->setText(label->text() + value);
}

} // namespace

SearchResultDisplay::SearchResultDisplay(QWidget* root, Services services, LogBook& log)
    : root_(root), services_(services), log_(log)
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
    for (const DetailLabel& detail : DetailLabels)
        find<QLabel>(root_, detail.name)->setText(QString::fromUtf16(detail.caption));
    find<QPlainTextEdit>(root_, "MemSchauspielerSearchFor")->clear();
    find<QPlainTextEdit>(root_, "MemPlotSearchFor")->clear();
}

void SearchResultDisplay::show(const Query& film)
{
    // The cover is hidden first and shown again only at the end of showCover, so a throw on the
    // way leaves no picture of the previous film on screen.
    log_.AppendLogLine(QStringLiteral("Ausgabe der Suchergebnisse."), LogColour::Yellow);
    find<QLabel>(root_, "ImgCover")->hide();

    for (const FilledLabel& filled : FilledBeforeMemos) {
        // A null field takes the ID and lets positionText derive the position from it.
        const QString value = filled.field ? film.text(QLatin1String(filled.field))
                                           : positionText(film.text(QStringLiteral("ID")));
        append(find<QLabel>(root_, filled.name), value);
    }

    auto* actors = find<QPlainTextEdit>(root_, "MemSchauspielerSearchFor");
    actors->clear();
    actors->appendPlainText(film.text(QStringLiteral("Schauspieler")));
    auto* plot = find<QPlainTextEdit>(root_, "MemPlotSearchFor");
    plot->clear();
    // Only the plot read is guarded: Query::text throws ProgramError for a field the row lacks,
    // and any other missing field still throws out of show.
    try {
        plot->appendPlainText(film.text(QStringLiteral("Plot")));
    } catch (const ProgramError&) {
        // A row of the old program has no plot field.
        plot->appendPlainText(oldVersionPlot());
    }
    append(find<QLabel>(root_, "LbRatingSearchFor"), film.text(QStringLiteral("Bewertung")));
    append(find<QLabel>(root_, "LbCommunityRatingSearchFor"), film.text(QStringLiteral("CommunityBewertung")));

    showCover(film.text(QStringLiteral("Titel")));
}

// Reads the whole image at path. On failure the reader's message goes to *error, which must not be
// null, and the label keeps its old picture.
bool SearchResultDisplay::loadCover(const QString& path, QString* error)
{
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) {
        *error = reader.errorString();
        return false;
    }
    find<QLabel>(root_, "ImgCover")->setPixmap(QPixmap::fromImage(image));
    return true;
}

// A missing cover file falls back to the standard cover silently, and an empty one logs CoverError
// first. One that fails to load shows the reader's message, beeps, then shows and logs CoverError.
// If the standard cover fails too, ProgramError carries that reader's message and the label stays
// hidden.
void SearchResultDisplay::showCover(const QString& title)
{
    const QString cover = CoverFiles::coverFilePath(services_.folder, title);
    const QString standard = CoverFiles::noCoverPath(services_.folder);
    QString error;
    const QFileInfo file(cover);
    if (!file.exists()) {
        if (!loadCover(standard, &error))
            throw ProgramError(error);
    } else if (file.size() == 0) {
        log_.AppendLogLine(CoverError, LogColour::Red);
        if (!loadCover(standard, &error))
            throw ProgramError(error);
    } else if (!loadCover(cover, &error)) {
        services_.dialogs.messageBox(QStringLiteral("Skarnel-Manager v3.0"), error, Dialogs::Icon::None);
        services_.desktop.beep();
        services_.dialogs.error(CoverError);
        log_.AppendLogLine(CoverError, LogColour::Red);
        if (!loadCover(standard, &error))
            throw ProgramError(error);
    }
    find<QLabel>(root_, "ImgCover")->show();
}
