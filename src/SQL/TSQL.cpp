/*
 * Carries out the film operations behind the new-film and edit pages: adding a film after a
 * duplicate check, jumping to a film by position or title, changing one field of the selected
 * film, changing a title together with its ID and cover, and deleting films with renumbering. The
 * selected film lives in the shared statement returned by films_.statement(). Several operations
 * both read that statement and replace its result set, so values from it are read before the next
 * query runs. num keeps the figure from the last add, position jump or delete, and each message is
 * chosen by the language in the context.
 */
#include "SQL/TSQL.h"

#include "Query.h"
#include "Transaction.h"
#include "SQL/ValueReading.h"
#include "covers/CoverFiles.h"
#include "covers/TCover.h"
#include "filmstore/FilmStatements.h"
#include "filmstore/RecordRules.h"
#include "log/LogBook.h"
#include "pages/DBNavigator.h"
#include "pages/EditPage.h"
#include "pages/NewEntryPage.h"
#include "session/AppContext.h"
#include "util/ProgramError.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QWidget>

#include <array>
#include <cmath>

namespace {

// The edit page's field list 5..10: the column changed and whether the new
// value is read as a whole number.
struct TextEdit {
    FilmColumn column;
    bool wholeNumber;
};
// Indexed by the field list's entry minus 5: entry 5 is Regisseur and entry 10 is Bewertung, the
// only one read as a number.
constexpr std::array<TextEdit, 6> TextEdits{{{FilmColumn::Regisseur, false},
                                              {FilmColumn::Schauspieler, false},
                                              {FilmColumn::Plot, false},
                                              {FilmColumn::archiviert, false},
                                              {FilmColumn::Qualitaet, false},
                                              {FilmColumn::Bewertung, true}}};

QString pick(bool german, const QString& germanText, const QString& englishText)
{
    return german ? germanText : englishText;
}

} // namespace

TSQL::TSQL(AppContext& context, FilmStatements& films, NewEntryPage& entryPage, EditPage& editPage,
           std::function<void()> updateStatistics)
    : context_(context), films_(films), entryPage_(entryPage), editPage_(editPage),
      updateStatistics_(std::move(updateStatistics))
{
}

bool TSQL::german() const
{
    return context_.german();
}

Query& TSQL::current() const
{
    return films_.statement();
}

// The global qualifier reaches the free function; without it the call would name this member
// again.
QString TSQL::checkTokens(const QString& input)
{
    return ::checkTokens(input);
}

// An empty std::function is skipped, so no statistics callback is needed.
void TSQL::updateDatabaseStatistics()
{
    if (updateStatistics_)
        updateStatistics_();
}

bool TSQL::titleExists(const QString& title)
{
    context_.log.AppendLogLine(QStringLiteral("Prüfe auf Redundanzen in der Datenbank."), LogColour::Yellow);
    // The title is padded first so it compares with titles in their stored form; any count but
    // zero means the title exists.
    return films_.titleCount(padTitle(title)) != 0;
}

void TSQL::AddMovieToDatabase(const QString& Added, const QString& Titel, const QString& Genre,
                              const QString& Regisseur, const QString& Schauspieler, const QString& Plot,
                              const QString& Archiv, const QString& Quali, const QString& Rating,
                              const QString& ComRating, int Erscheinungsjahr, int FSK, const QTime& Laufzeit)
{
    // A duplicate returns before the scope guard below exists, so the user's input stays on the
    // page for correction.
    if (titleExists(Titel)) {
        context_.services.desktop.beep();
        if (german()) {
            context_.log.AppendLogLine(QStringLiteral("FEHLER: Dieser Eintrag befindet sich bereits in der Datenbank !"),
                               LogColour::Red);
            context_.services.dialogs.error(QStringLiteral("FEHLER: Dieser Eintrag befindet sich \n\rbereits in der Datenbank !"));
        } else {
            context_.log.AppendLogLine(QStringLiteral("ERROR: This Entry is already in the Database !"), LogColour::Red);
            context_.services.dialogs.error(QStringLiteral("ERROR: This Entry is already \n\rin the Database !"));
        }
        return;
    }
    // num is set from wholeTable() and passed to generateID for the new ID.
    num = films_.wholeTable();
    // From here on the page is cleared however the add ends.
    const auto clearing = qScopeGuard([this] { clearEntryPage(); });

    NewFilm film;
    film.id = generateID(Genre, Titel, num, context_.log);
    film.added = Added;
    film.titel = Titel;
    film.genre = Genre;
    film.erscheinungsjahr = Erscheinungsjahr;
    film.laufzeit = Laufzeit;
    film.fsk = FSK;
    film.regisseur = Regisseur;
    film.schauspieler = Schauspieler;
    film.plot = Plot;
    film.archiv = Archiv;
    film.quali = Quali;
    film.rating = ValueReading::wholeNumber(Rating);
    // The community rating is read as a number and rounded to the nearest whole one, halves away
    // from zero: 6.5 becomes 7, 6.4 becomes 6.
    film.comRating = int(std::lround(ValueReading::number(ComRating)));
    films_.insertFilm(film);
    current().clearSql();

    updateDatabaseStatistics();

    context_.services.desktop.beep();
    if (german()) {
        context_.log.AppendLogLine(QStringLiteral("Eintrag wurde der Datenbnak erfolgreich hinzugefügt !"), LogColour::Green);
        context_.services.dialogs.information(QStringLiteral("Eintrag wurde hinzugefügt"));
    } else {
        context_.log.AppendLogLine(QStringLiteral("Entry was successfully added to the database !"), LogColour::Green);
        context_.services.dialogs.information(QStringLiteral("Entry added successfully"));
    }
}

void TSQL::clearEntryPage()
{
    NewEntryPage& page = entryPage_;
    // The running time and the two boxes show their prompts greyed once empty.
    for (QLineEdit* edit : {page.EdTitel, page.EdJahr, page.EdLaufzeit, page.EdFSK, page.EdRegisseur, page.EdArchiv})
        edit->clear();
    page.MemoSchauspieler->clear();
    page.MemoPlot->clear();
    for (QComboBox* box : {page.AdvSmoothComboBoxGENRE, page.AdvSmoothComboBoxQUALI, page.AdvSmoothComboBoxRATING})
        box->setCurrentIndex(0);
}

void TSQL::JumpTo()
{
    // The typed position is kept in num before selectPosition loads that film into the shared
    // statement for prepareEditPage.
    const int n = ValueReading::wholeNumber(editPage_.EdJUMPPOSITION->text());
    num = n;
    films_.selectPosition(n);
    prepareEditPage();
}

void TSQL::JumpToTitle()
{
    const QString text = editPage_.EdJUMPTITLE->text();
    // Counting first lets an empty search end in a message instead of an edit page with no film.
    if (films_.searchCount(SearchField::Titel, text) == 0) {
        context_.services.desktop.beep();
        context_.services.dialogs.information(QStringLiteral("Es wurde kein Ergebnis gefunden !"));
        return;
    }
    films_.searchSelect(SearchField::Titel, text);
    prepareEditPage();
}

void TSQL::prepareEditPage()
{
    // Shows the selected film's title from the shared statement and enables the controls that act
    // on it; callers run it right after a select.
    EditPage& page = editPage_;
    page.MemEDITDB->setEnabled(true);
    page.showCurrentDataset(current().text(QStringLiteral("Titel")), true);
    for (QWidget* control : std::initializer_list<QWidget*>{page.BitBtnCommitChanges, page.BitBtnCOVERCHANGE,
                                                            page.BitBtnDELETEDATASET, page.DBNavigatorEDITDB})
        control->setEnabled(true);
}

void TSQL::reloadCurrentDataset()
{
    EditPage& page = editPage_;
    // Reselects the film by the title shown in LbCURDATASET2, so that label must already hold the
    // film's current title; changeTitle updates it before calling.
    films_.selectTitle(page.LbCURDATASET2->text());
    // Index -1 clears the field choice; currentIndexChanged still fires for it.
    page.AdvSmoothComboBoxEDITDB->setCurrentIndex(-1);
    page.AdvSmoothComboBoxEDITDB->setEnabled(false);
    for (QWidget* control : std::initializer_list<QWidget*>{page.AdvSmoothComboBoxEDITDBGENRE, page.BitBtnDELETEDATASET,
                                                            page.BitBtnCOVERCHANGE, page.BitBtnCommitChanges})
        control->setEnabled(false);
}

void TSQL::editDatabase()
{
    const QString caption = editPage_.LbCURDATASET2->text();
    const QString question =
        german() ? QStringLiteral("Soll \"") + ChangeOption + QStringLiteral("\" des aktuell gewählten Datensatzes ")
                       + QStringLiteral("\n\r") + u'"' + caption + u'"' + QStringLiteral("\n\r")
                       + QStringLiteral("wirklich geändert werden ?")
                 : QStringLiteral("Shall \"") + ChangeOption + QStringLiteral("\" of the actual chosen dataset ")
                       + QStringLiteral("\n\r") + u'"' + caption + u'"' + QStringLiteral("\n\r")
                       + QStringLiteral("really be changed ?");
    // Read before any statement replaces the current film's result set.
    const QString id = current().text(QStringLiteral("ID"));
    const QString genre = current().text(QStringLiteral("Genre"));
    context_.services.desktop.beep();
    if (!context_.services.dialogs.askYesNo(pick(german(), QStringLiteral("Achtung"), QStringLiteral("Attention")), question,
                                    Dialogs::Icon::Warning, false))
        return;

    // Field list entries are 0 title, 1 genre, 2 year, 3 running time, 4 FSK, and 5 to 10 from
    // TextEdits. The genre is stored with a space on each side and the running time with a leading
    // space, e.g. " 01:45:00".
    const int entry = editPage_.AdvSmoothComboBoxEDITDB->currentIndex();
    const QString memo = editPage_.MemEDITDB->toPlainText();
    switch (entry) {
    case 0:
        changeTitle(id, genre);
        // The title change reloads the film itself and returns early, so no second reload runs.
        return;
    case 1:
        films_.updateField(FilmColumn::Genre,
                           u' ' + editPage_.AdvSmoothComboBoxEDITDBGENRE->currentText() + u' ', id);
        // Only the genre change refreshes the statistics here.
        updateDatabaseStatistics();
        break;
    case 2:
        films_.updateField(FilmColumn::Erscheinungsjahr, ValueReading::wholeNumber(memo), id);
        break;
    case 3:
        films_.updateField(FilmColumn::Laufzeit,
                           u' ' + ValueReading::timeOfDay(memo).toString(QStringLiteral("hh:mm:ss")), id);
        break;
    case 4:
        films_.updateField(FilmColumn::FSK, ValueReading::wholeNumber(memo), id);
        break;
    default: {
        // An index outside 5 to 10, such as -1 with no entry chosen, writes nothing and skips the
        // reload.
        if (entry < 5 || entry >= 5 + int(TextEdits.size()))
            return;
        const TextEdit& edit = TextEdits.at(size_t(entry - 5));
        // The token check also runs on the rating before it is read as a whole number.
        const QString value = checkTokens(memo);
        films_.updateField(edit.column, edit.wholeNumber ? QVariant(ValueReading::wholeNumber(value)) : QVariant(value),
                           id);
        break;
    }
    }
    reloadCurrentDataset();
}

void TSQL::changeTitle(const QString& id, const QString& genre)
{
    // The duplicate check replaces the result set, so the film's ID and genre
    // come from before it. Titles keep the apostrophe rule here too, so a changed title is found
    // by the same duplicate check as an added one.
    const QString newTitle = padTitle(checkTokens(editPage_.MemEDITDB->toPlainText()));
    if (films_.titleCount(newTitle) != 0) {
        context_.services.desktop.beep();
        context_.services.dialogs.error(pick(german(),
                                     QStringLiteral("FEHLER: Dieser Eintrag befindet sich \n\rbereits in der Datenbank !"),
                                     QStringLiteral("ERROR: This Entry is already in the Database !")));
        return;
    }
    QLabel* label = editPage_.LbCURDATASET2;
    const QString presentTitle = label->text();
    // generateID gets one less than positionOfID(id); for a film whose ID gives 12 it receives 11.
    const QString newId = generateID(genre, newTitle, positionOfID(id) - 1, context_.log);
    {
        // ID and title change together or not at all.
        Transaction transaction(current().database());
        // The title update looks the film up by newId, since the first update has already replaced
        // its old ID.
        films_.updateField(FilmColumn::ID, newId, id);
        films_.updateField(FilmColumn::Titel, newTitle, newId);
        transaction.commit();
    }
    // The cover moves once the film carries its new title, so a failed
    // change never leaves the film without its picture.
    TCover(context_).RenameCover(presentTitle, newTitle);
    // The label takes the new title before the reload, which selects the film by that label.
    label->setText(newTitle);
    reloadCurrentDataset();
}

void TSQL::DeleteDataSet()
{
    Query& film = current();
    // Columns are read by index, 2 for the title and 0 for the ID, so this depends on the shared
    // statement's column order; both are read before deleteAndRenumber runs.
    const QString title = film.text(2);
    const QString id = film.text(0);
    const FilmStatements::DeleteResult result = films_.deleteAndRenumber(id);
    // num takes the remaining figure from the delete.
    num = result.remaining;
    // One pass renumbers every film behind the deleted one; each new ID is
    // logged as generating it one by one would.
    context_.log.AppendLogLines(QLatin1String(GenerateIdLogLine), LogColour::Yellow, result.renumbered);
    // The cover goes only once the film is gone, so a failed delete keeps it.
    CoverFiles::deleteCover(context_.services.folder, title);
    updateDatabaseStatistics();
    if (german())
        context_.services.dialogs.messageBox(QStringLiteral("Löschen erfolgreich"),
                                     QStringLiteral("Datensatz wurde gelöscht und Nachfolgepositionen angepasst !"),
                                     Dialogs::Icon::None);
    else
        context_.services.dialogs.messageBox(QStringLiteral("Deleting successful"),
                                     QStringLiteral("Dataset was deleted and subsequent positions were calculated !"),
                                     Dialogs::Icon::None);
    // With the film gone, its delete and genre controls are disabled, and the shared statement is
    // cleared and closed so no deleted row stays selected.
    editPage_.BitBtnDELETEDATASET->setEnabled(false);
    editPage_.AdvSmoothComboBoxEDITDBGENRE->setEnabled(false);
    current().clearSql();
    current().close();
}

void TSQL::DeleteAllFilms()
{
    // The shared statement is closed and its SQL cleared before the table is emptied, so no film
    // stays selected over an empty table.
    current().close();
    current().clearSql();
    films_.deleteEverything();
}
