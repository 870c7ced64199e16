#include "SQL/TSQL.h"

#include "Query.h"
#include "Transaction.h"
#include "SQL/SearchResultDisplay.h"
#include "SQL/ValueReading.h"
#include "covers/CoverFiles.h"
#include "covers/TCover.h"
#include "filmstore/FilmStatements.h"
#include "filmstore/RecordRules.h"
#include "language/CurrentLanguage.h"
#include "log/LogBook.h"
#include "util/ProgramError.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QWidget>

#include <array>
#include <cmath>

namespace {

const QString Green = QStringLiteral("color: #008000;");

// The search list's entries 0..5; entry 6 (the rating) has no search.
constexpr std::array<SearchField, 6> SearchFields{SearchField::Titel, SearchField::Erscheinungsjahr, SearchField::FSK,
                                                  SearchField::Regisseur, SearchField::Schauspieler,
                                                  SearchField::archiviert};

// The edit page's field list 5..10: the column changed and whether the new
// value is read as a whole number.
struct TextEdit {
    FilmColumn column;
    bool wholeNumber;
};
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

TSQL::TSQL(Services services, LogBook& log, const CurrentLanguage& language, FilmStatements& films, QWidget* root,
           std::function<void()> updateStatistics)
    : services_(services), log_(log), language_(language), films_(films), root_(root),
      updateStatistics_(std::move(updateStatistics))
{
}

template <typename Control>
Control* TSQL::control(const char* name) const
{
    Control* found = root_ ? root_->findChild<Control*>(QLatin1String(name)) : nullptr;
    if (!found)
        throw ProgramError(QStringLiteral("Das Steuerelement %1 fehlt.").arg(QLatin1String(name)));
    return found;
}

void TSQL::enable(const char* name, bool enabled) const
{
    control<QWidget>(name)->setEnabled(enabled);
}

bool TSQL::german() const
{
    return language_.isGerman();
}

Query& TSQL::current() const
{
    return films_.statement();
}

QString TSQL::checkTokens(const QString& input)
{
    return ::checkTokens(input);
}

void TSQL::updateDatabaseStatistics()
{
    if (updateStatistics_)
        updateStatistics_();
}

bool TSQL::titleExists(const QString& title)
{
    log_.AppendLogLine(QStringLiteral("Prüfe auf Redundanzen in der Datenbank."), LogColour::Yellow);
    return films_.titleCount(padTitle(title)) != 0;
}

void TSQL::AddMovieToDatabase(const QString& Added, const QString& Titel, const QString& Genre,
                              const QString& Regisseur, const QString& Schauspieler, const QString& Plot,
                              const QString& Archiv, const QString& Quali, const QString& Rating,
                              const QString& ComRating, int Erscheinungsjahr, int FSK, const QTime& Laufzeit)
{
    if (titleExists(Titel)) {
        services_.desktop.beep();
        if (german()) {
            log_.AppendLogLine(QStringLiteral("FEHLER: Dieser Eintrag befindet sich bereits in der Datenbank !"),
                               LogColour::Red);
            services_.dialogs.error(QStringLiteral("FEHLER: Dieser Eintrag befindet sich \n\rbereits in der Datenbank !"));
        } else {
            log_.AppendLogLine(QStringLiteral("ERROR: This Entry is already in the Database !"), LogColour::Red);
            services_.dialogs.error(QStringLiteral("ERROR: This Entry is already \n\rin the Database !"));
        }
        return;
    }
    num = films_.wholeTable();
    // From here on the page is cleared however the add ends.
    const auto clearing = qScopeGuard([this] { clearEntryPage(); });

    NewFilm film;
    film.id = generateID(Genre, Titel, num, log_);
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
    film.comRating = int(std::lround(ValueReading::number(ComRating)));
    films_.insertFilm(film);
    current().clearSql();

    updateDatabaseStatistics();

    services_.desktop.beep();
    if (german()) {
        log_.AppendLogLine(QStringLiteral("Eintrag wurde der Datenbnak erfolgreich hinzugefügt !"), LogColour::Green);
        services_.dialogs.information(QStringLiteral("Eintrag wurde hinzugefügt"));
    } else {
        log_.AppendLogLine(QStringLiteral("Entry was successfully added to the database !"), LogColour::Green);
        services_.dialogs.information(QStringLiteral("Entry added successfully"));
    }
}

void TSQL::clearEntryPage()
{
    for (const char* name : {"EdTitel", "EdJahr", "EdFSK", "EdRegisseur", "EdArchiv"})
        control<QLineEdit>(name)->clear();
    control<QLineEdit>("EdLaufzeit")->setText(QStringLiteral("hh:mm:ss"));
    control<QPlainTextEdit>("MemoSchauspieler")
        ->setPlainText(QStringLiteral("Hier die Schauspieler reinschreiben\nInsert Actors here"));
    control<QPlainTextEdit>("MemoPlot")
        ->setPlainText(QStringLiteral("Hier die Inhaltsangabe des Films reinschreiben\nInsert Plot here"));
    for (const char* name : {"AdvSmoothComboBoxGENRE", "AdvSmoothComboBoxQUALI", "AdvSmoothComboBoxRATING"})
        control<QComboBox>(name)->setCurrentIndex(0);
}

void TSQL::searchDatabase()
{
    log_.AppendLogLine(QStringLiteral("Beginne Suche in der Datenbank."), LogColour::Yellow);
    const int entry = control<QComboBox>("AdvSmoothComboBoxSearchFor")->currentIndex();
    resetSearchLabels();
    if (entry < 0 || entry >= int(SearchFields.size()))
        return;
    const SearchField field = SearchFields.at(size_t(entry));
    const QString text = control<QLineEdit>("EdSearchFor")->text();

    const int n = films_.searchCount(field, text);
    if (n == 0) {
        services_.desktop.beep();
        services_.dialogs.information(
            pick(german(), QStringLiteral("Es wurde kein Ergebnis gefunden !"), QStringLiteral("No result found !")));
        return;
    }
    if (n == 1) {
        films_.searchSelect(field, text);
        showSearchResult();
        return;
    }
    services_.desktop.beep();
    const bool germanCount = german() || field == SearchField::archiviert;
    services_.dialogs.information(germanCount ? QStringLiteral("Es wurden %1 Ergebnisse gefunden !").arg(n)
                                              : QStringLiteral("%1 results were found !").arg(n));
    // The sort group's radio buttons, in creation order, are entries 0 and 1.
    const QList<QRadioButton*> orders =
        control<QWidget>("AdvOfficeRadioGroupSearchFor")->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    const bool descending = orders.size() > 1 && orders.at(1)->isChecked();
    films_.searchSelect(field, text, descending ? SortChoice::Descending : SortChoice::Ascending);
    showSearchResult();
    enable("DBNavigatorSearchFor", true);
}

void TSQL::ShowAllSearchResults()
{
    resetSearchLabels();
    showSearchResult();
}

void TSQL::resetSearchLabels()
{
    SearchResultDisplay(root_, services_, log_).reset();
}

void TSQL::showSearchResult()
{
    SearchResultDisplay(root_, services_, log_).show(current());
}

void TSQL::JumpTo()
{
    const int n = ValueReading::wholeNumber(control<QLineEdit>("EdJUMPPOSITION")->text());
    num = n;
    films_.selectPosition(n);
    prepareEditPage();
}

void TSQL::JumpToTitle()
{
    const QString text = control<QLineEdit>("EdJUMPTITLE")->text();
    if (films_.searchCount(SearchField::Titel, text) == 0) {
        services_.desktop.beep();
        services_.dialogs.information(QStringLiteral("Es wurde kein Ergebnis gefunden !"));
        return;
    }
    films_.searchSelect(SearchField::Titel, text);
    prepareEditPage();
}

void TSQL::showCurrentDataset(const QString& title) const
{
    auto* label = control<QLabel>("LbCURDATASET2");
    label->setText(title);
    label->setStyleSheet(Green);
}

void TSQL::prepareEditPage()
{
    enable("MemEDITDB", true);
    showCurrentDataset(current().text(QStringLiteral("Titel")));
    for (const char* name : {"BitBtnCommitChanges", "BitBtnCOVERCHANGE", "BitBtnDELETEDATASET", "DBNavigatorEDITDB"})
        enable(name, true);
}

void TSQL::reloadCurrentDataset()
{
    films_.selectTitle(control<QLabel>("LbCURDATASET2")->text());
    auto* fields = control<QComboBox>("AdvSmoothComboBoxEDITDB");
    fields->setCurrentIndex(-1);
    fields->setEnabled(false);
    for (const char* name :
         {"AdvSmoothComboBoxEDITDBGENRE", "BitBtnDELETEDATASET", "BitBtnCOVERCHANGE", "BitBtnCommitChanges"})
        enable(name, false);
}

void TSQL::editDatabase()
{
    const QString caption = control<QLabel>("LbCURDATASET2")->text();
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
    services_.desktop.beep();
    if (!services_.dialogs.askYesNo(pick(german(), QStringLiteral("Achtung"), QStringLiteral("Attention")), question,
                                    Dialogs::Icon::Warning, false))
        return;

    const int entry = control<QComboBox>("AdvSmoothComboBoxEDITDB")->currentIndex();
    const QString memo = control<QPlainTextEdit>("MemEDITDB")->toPlainText();
    switch (entry) {
    case 0:
        changeTitle(id, genre);
        return;
    case 1:
        films_.updateField(FilmColumn::Genre,
                           u' ' + control<QComboBox>("AdvSmoothComboBoxEDITDBGENRE")->currentText() + u' ', id);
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
        if (entry < 5 || entry >= 5 + int(TextEdits.size()))
            return;
        const TextEdit& edit = TextEdits.at(size_t(entry - 5));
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
    const QString newTitle = padTitle(checkTokens(control<QPlainTextEdit>("MemEDITDB")->toPlainText()));
    if (films_.titleCount(newTitle) != 0) {
        services_.desktop.beep();
        services_.dialogs.error(pick(german(),
                                     QStringLiteral("FEHLER: Dieser Eintrag befindet sich \n\rbereits in der Datenbank !"),
                                     QStringLiteral("ERROR: This Entry is already in the Database !")));
        return;
    }
    auto* label = control<QLabel>("LbCURDATASET2");
    const QString presentTitle = label->text();
    const QString newId = generateID(genre, newTitle, positionOfID(id) - 1, log_);
    {
        // ID and title change together or not at all.
        Transaction transaction(current().database());
        films_.updateField(FilmColumn::ID, newId, id);
        films_.updateField(FilmColumn::Titel, newTitle, newId);
        transaction.commit();
    }
    // The cover moves once the film carries its new title, so a failed
    // change never leaves the film without its picture.
    TCover(services_, log_, language_).RenameCover(presentTitle, newTitle);
    label->setText(newTitle);
    reloadCurrentDataset();
}

void TSQL::DeleteDataSet()
{
    Query& film = current();
    const QString title = film.text(2);
    const QString id = film.text(0);
    const FilmStatements::DeleteResult result = films_.deleteAndRenumber(id);
    num = result.remaining;
    // One pass renumbers every film behind the deleted one; each new ID is
    // logged as generating it one by one would.
    log_.AppendLogLines(QLatin1String(GenerateIdLogLine), LogColour::Yellow, result.renumbered);
    // The cover goes only once the film is gone, so a failed delete keeps it.
    CoverFiles::deleteCover(services_.folder, title);
    updateDatabaseStatistics();
    if (german())
        services_.dialogs.messageBox(QStringLiteral("Löschen erfolgreich"),
                                     QStringLiteral("Datensatz wurde gelöscht und Nachfolgepositionen angepasst !"),
                                     Dialogs::Icon::None);
    else
        services_.dialogs.messageBox(QStringLiteral("Deleting successful"),
                                     QStringLiteral("Dataset was deleted and subsequent positions were calculated !"),
                                     Dialogs::Icon::None);
    enable("BitBtnDELETEDATASET", false);
    enable("AdvSmoothComboBoxEDITDBGENRE", false);
    current().clearSql();
    current().close();
}

void TSQL::DeleteAllFilms()
{
    current().close();
    current().clearSql();
    films_.deleteEverything();
}
