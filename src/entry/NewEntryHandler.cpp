/*
 * Drives the new-film page: it installs the typing filters, checks the fields, and adds a film
 * from the typed values or after an online lookup has filled them. While LookupRun works in lookup
 * mode, running_ holds the cancel token, so BtnCancelLookupClick can stop the run. A cancel puts
 * the fields back as they were and stores nothing. Every add reads and converts the fields first,
 * then starts the cover search (or tells an offline user that it cannot), then writes the row
 * through TSQL.
 */
#include "entry/NewEntryHandler.h"

#include "SQL/TSQL.h"
#include "SQL/ValueReading.h"
#include "entry/EntryFields.h"
#include "entry/KeyFilters.h"
#include "entry/LookupRun.h"
#include "sourcelist/FilmSources.h"
#include "lookup/LookupFailures.h"
#include "lookup/OnlineLookup.h"
#include "filmstore/RecordRules.h"
#include "log/LogBook.h"
#include "pages/NewEntryPage.h"
#include "session/AppContext.h"
#include "session/StartupState.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QWidget>

namespace {

// Always logged in German, while the message box that follows uses the chosen language.
const QString MissingInput = QStringLiteral("Fehlende Eingaben. Kann Film nicht eintragen...");


} // namespace

NewEntryHandler::NewEntryHandler(AppContext& context, StartupState& state, TSQL& sql, NewEntryPage& page,
                                 Hooks hooks)
    : context_(context), state_(state), sql_(sql), page_(page), hooks_(std::move(hooks))
{
}

void NewEntryHandler::installKeyFilters()
{
    // Five rules cover the seven controls: EdFSK shares the year rule (digits only), and both
    // memos share the plot rule.
    const std::pair<QWidget*, KeyFilter::Rule> filtered[] = {
        {page_.EdTitel, KeyFilter::Rule::EdTitelKeyPress},
        {page_.EdJahr, KeyFilter::Rule::EdJahrKeyPress},
        {page_.EdFSK, KeyFilter::Rule::EdJahrKeyPress},
        {page_.EdLaufzeit, KeyFilter::Rule::EdLaufzeitKeyPress},
        {page_.EdRegisseur, KeyFilter::Rule::EdRegisseurKeyPress},
        {page_.MemoSchauspieler, KeyFilter::Rule::MemoPlotKeyPress},
        {page_.MemoPlot, KeyFilter::Rule::MemoPlotKeyPress},
    };
    for (const auto& [field, rule] : filtered)
        field->installEventFilter(new KeyFilter(rule, field));
}

void NewEntryHandler::refuse(const QString& german, const QString& english)
{
    context_.log.AppendLogLine(MissingInput, LogColour::Red);
    context_.services.desktop.beep();
    if (context_.german())
        context_.services.dialogs.messageBox(QStringLiteral("FEHLER"), german, Dialogs::Icon::Error);
    else
        context_.services.dialogs.messageBox(QStringLiteral("ERROR"), english, Dialogs::Icon::Error);
}

bool NewEntryHandler::checkInput(bool lookup)
{
    // In lookup mode only the title is needed, because the lookup fills the rest. A manual add
    // also needs genre, year and FSK. Example: a manual add with an empty EdFSK is refused; in
    // lookup mode the same fields pass.
    const bool filled = !page_.EdTitel->text().isEmpty()
                        && (lookup
                            || (!page_.AdvSmoothComboBoxGENRE->currentText().isEmpty()
                                && !page_.EdJahr->text().isEmpty()
                                && !page_.EdFSK->text().isEmpty()));
    if (!filled) {
        refuse(QStringLiteral("Die Felder \"Titel\", \"Genre\", \"Erscheinungsjahr\" ODER \"FSK\" dürfen NICHT leer sein !"),
               QStringLiteral("The Fields \"Title\", \"Genre\", \"Release Year\" OR \"ESRB\" CANNOT be empty !"));
        return false;
    }
    // Quality and rating are required in both modes; an index of -1 means that no item is
    // selected.
    if (page_.AdvSmoothComboBoxQUALI->currentIndex() < 0
        || page_.AdvSmoothComboBoxRATING->currentIndex() < 0) {
        refuse(QStringLiteral("Die Felder \"Qualität\" UND \"Bewertung\" dürfen NICHT leer sein !"),
               QStringLiteral("The Fields \"Quality\" AND \"Rating\" CANNOT be empty !"));
        return false;
    }
    return true;
}

void NewEntryHandler::BitBtnAddMovieClick()
{
    // An empty lookupMode hook counts as manual mode.
    const bool lookup = hooks_.lookupMode && hooks_.lookupMode();
    if (!checkInput(lookup))
        return;

    // However the add ends from here on: the button is usable again, and a
    // lookup-mode add leaves the fields editable (its lookup is released
    // with it).
    const auto end = qScopeGuard([&] {
        page_.BitBtnAddMovie->setEnabled(true);
        if (lookup && hooks_.enableManualMode)
            hooks_.enableManualMode();
    });

    // The stored title passes through checkTokens and padTitle. The lookup and the cover search
    // use EdTitel's raw text instead.
    const QString titel = padTitle(TSQL::checkTokens(page_.EdTitel->text()));
    if (!lookup) {
        // A manual add passes the fixed community rating "5" and no poster address.
        addWithFieldValues(titel, QStringLiteral("5"));
        return;
    }
    // Without a createLookup hook, a lookup-mode add stops here; the guard still re-enables the
    // button and the manual mode.
    if (hooks_.createLookup)
        lookUpAndAdd(titel);
}

void NewEntryHandler::lookUpAndAdd(const QString& titel)
{
    // Snapshot of the fields before the lookup writes into them, used to restore them when the run
    // is cancelled.
    const FilmDetails before = entryFieldsOf(page_);
    const CancelToken cancel;
    running_ = cancel;
    page_.BtnCancelLookup->show();
    // On every exit, running_ is cleared (so lookupRunning() returns false) and the cancel button
    // is hidden again.
    const auto lookupEnded = qScopeGuard([this] {
        running_.reset();
        page_.BtnCancelLookup->hide();
    });

    std::optional<LookupRun::Found> found;
    try {
        // The run lives only inside the try block, so its lookup is released before the fields are
        // restored or the add begins.
        LookupRun run(context_, filmSources(), hooks_.createLookup, cancel);
        // An empty chosenSource hook means source 0.
        found = run.run(hooks_.chosenSource ? hooks_.chosenSource() : 0, page_.EdTitel->text());
    } catch (const LookupCancelled&) {
        showEntryFields(page_, before);
        context_.log.AppendLogLine(context_.german() ? QStringLiteral("Datensuche abgebrochen. Es wurde nichts gespeichert.")
                                                     : QStringLiteral("Lookup cancelled. Nothing was stored."),
                                   LogColour::Yellow);
        return;
    }
    // An empty result stores nothing and leaves whatever the lookup wrote in the fields.
    if (found)
        addWithFieldValues(titel, found->communityRating, found->posterAddress);
}

void NewEntryHandler::BtnCancelLookupClick()
{
    // Does nothing when no lookup is running.
    if (running_)
        running_->cancel();
}

void NewEntryHandler::addWithFieldValues(const QString& titel, const QString& comRating, const QString& posterAddress)
{
    // Every conversion comes before the cover search and the add, so a value
    // that cannot be read stores nothing.
    const int erscheinungsjahr = ValueReading::wholeNumber(page_.EdJahr->text());
    const QTime laufzeit = ValueReading::timeOfDay(page_.EdLaufzeit->text());
    const int fsk = ValueReading::wholeNumber(page_.EdFSK->text());
    const QString genre = page_.AdvSmoothComboBoxGENRE->currentText();
    const QString regisseur = TSQL::checkTokens(page_.EdRegisseur->text());
    const QString schauspieler = TSQL::checkTokens(page_.MemoSchauspieler->toPlainText());
    const QString plot = TSQL::checkTokens(page_.MemoPlot->toPlainText());
    const QString archiv = TSQL::checkTokens(page_.EdArchiv->text());
    const QString quali = page_.AdvSmoothComboBoxQUALI->currentText();
    // The rating's combo index is stored one-based: index 0 is stored as "1", index 4 as "5".
    const QString rating = QString::number(page_.AdvSmoothComboBoxRATING->currentIndex() + 1);
    // The date added is today's date from the injected clock, written as day.month.year, e.g.
    // "07.03.2024".
    const QString added = context_.services.clock.now().date().toString(QStringLiteral("dd.MM.yyyy"));

    // The cover search asks with the title as typed; its file name comes
    // from the same cover-name rule as everywhere else.
    searchCover(page_.EdTitel->text(), posterAddress);
    // The row is written after the cover search has been started.
    sql_.AddMovieToDatabase(added, titel, genre, regisseur, schauspieler, plot, archiv, quali, rating, comRating,
                            erscheinungsjahr, fsk, laufzeit);
    // This log line is always in German, whatever the chosen language.
    context_.log.AppendLogLine(QStringLiteral("Füge Film der Datenbank hinzu."), LogColour::Green);
}

void NewEntryHandler::searchCover(const QString& typedTitle, const QString& posterAddress)
{
    // The online state is refreshed before it is read, so the decision rests on the current check.
    RefreshOnlineState(context_.services, state_);
    if (state_.OnlineFlag) {
        // When online and no cover-search hook is set, nothing happens and no message is shown.
        if (hooks_.startCoverSearch)
            hooks_.startCoverSearch(typedTitle, posterAddress);
        return;
    }
    context_.services.dialogs.information(
        context_.german()
            ? QStringLiteral("Du warst bei Programmstart OFFLINE bzw. bist es immer noch, deshalb ist es mir nicht "
                             "möglich \n\rnach Front Covern zu suchen. Nutze deshalb das manuelle einfügen ODER \n\rsei "
                             "nächstes Mal einfach Online ;) !")
            : QStringLiteral("You were OFFLINE at Program start or you are still offline, therefore i can´t search for "
                             "movie-covers !\n\rUse the \"insert cover manually\" function OR be ONLINE next time ;) !"));
}
