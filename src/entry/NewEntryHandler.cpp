#include "entry/NewEntryHandler.h"

#include "SQL/TSQL.h"
#include "SQL/ValueReading.h"
#include "entry/KeyFilters.h"
#include "entry/OnlineLookup.h"
#include "filmstore/RecordRules.h"
#include "language/CurrentLanguage.h"
#include "log/LogBook.h"
#include "startup/StartupState.h"
#include "util/ProgramError.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QWidget>

namespace {

const QString MissingInput = QStringLiteral("Fehlende Eingaben. Kann Film nicht eintragen...");

struct FilteredControl {
    const char* name;
    KeyFilter::Rule rule;
};

constexpr FilteredControl FilteredControls[] = {
    {"EdTitel", KeyFilter::Rule::EdTitelKeyPress},
    {"EdJahr", KeyFilter::Rule::EdJahrKeyPress},
    {"EdFSK", KeyFilter::Rule::EdJahrKeyPress},
    {"EdLaufzeit", KeyFilter::Rule::EdLaufzeitKeyPress},
    {"EdRegisseur", KeyFilter::Rule::EdRegisseurKeyPress},
    {"MemoSchauspieler", KeyFilter::Rule::MemoPlotKeyPress},
    {"MemoPlot", KeyFilter::Rule::MemoPlotKeyPress},
};

} // namespace

NewEntryHandler::NewEntryHandler(Services services, LogBook& log, const CurrentLanguage& language,
                                 StartupState& state, TSQL& sql, QWidget* root, Hooks hooks)
    : services_(services), log_(log), language_(language), state_(state), sql_(sql), root_(root),
      hooks_(std::move(hooks))
{
}

template <typename Control>
Control* NewEntryHandler::control(const char* name) const
{
    Control* found = root_ ? root_->findChild<Control*>(QLatin1String(name)) : nullptr;
    if (!found)
        throw ProgramError(QStringLiteral("Das Steuerelement %1 fehlt.").arg(QLatin1String(name)));
    return found;
}

void NewEntryHandler::installKeyFilters()
{
    for (const FilteredControl& filtered : FilteredControls) {
        QWidget* field = control<QWidget>(filtered.name);
        field->installEventFilter(new KeyFilter(filtered.rule, field));
    }
}

bool NewEntryHandler::lookupMode() const
{
    return control<QAbstractButton>("AdvSmoothSlider1")->isChecked();
}

void NewEntryHandler::refuse(const QString& german, const QString& english)
{
    log_.AppendLogLine(MissingInput, LogColour::Red);
    services_.desktop.beep();
    if (language_.isGerman())
        services_.dialogs.messageBox(QStringLiteral("FEHLER"), german, Dialogs::Icon::Error);
    else
        services_.dialogs.messageBox(QStringLiteral("ERROR"), english, Dialogs::Icon::Error);
}

bool NewEntryHandler::checkInput(bool lookup)
{
    const bool filled = !control<QLineEdit>("EdTitel")->text().isEmpty()
                        && (lookup
                            || (!control<QComboBox>("AdvSmoothComboBoxGENRE")->currentText().isEmpty()
                                && !control<QLineEdit>("EdJahr")->text().isEmpty()
                                && !control<QLineEdit>("EdFSK")->text().isEmpty()));
    if (!filled) {
        refuse(QStringLiteral("Die Felder \"Titel\", \"Genre\", \"Erscheinungsjahr\" ODER \"FSK\" dürfen NICHT leer sein !"),
               QStringLiteral("The Fields \"Title\", \"Genre\", \"Release Year\" OR \"ESRB\" CANNOT be empty !"));
        return false;
    }
    if (control<QComboBox>("AdvSmoothComboBoxQUALI")->currentIndex() < 0
        || control<QComboBox>("AdvSmoothComboBoxRATING")->currentIndex() < 0) {
        refuse(QStringLiteral("Die Felder \"Qualität\" UND \"Bewertung\" dürfen NICHT leer sein !"),
               QStringLiteral("The Fields \"Quality\" AND \"Rating\" CANNOT be empty !"));
        return false;
    }
    return true;
}

void NewEntryHandler::BitBtnAddMovieClick()
{
    const bool lookup = lookupMode();
    if (!checkInput(lookup))
        return;

    std::unique_ptr<OnlineLookup> lookupObject;
    // However the add ends from here on: the button is usable again, and a
    // lookup-mode add leaves the fields editable and releases its lookup.
    const auto end = qScopeGuard([&] {
        control<QWidget>("BitBtnAddMovie")->setEnabled(true);
        if (lookup) {
            if (hooks_.enableManualMode)
                hooks_.enableManualMode();
            lookupObject.reset();
        }
    });

    const QString titel = padTitle(TSQL::checkTokens(control<QLineEdit>("EdTitel")->text()));
    if (!lookup) {
        addWithFieldValues(titel, QStringLiteral("5"));
        return;
    }
    if (!hooks_.createLookup)
        return;
    lookupObject = hooks_.createLookup();
    if (!lookupObject)
        return;
    const std::optional<QString> comRating = lookupObject->fillEntryFields(control<QLineEdit>("EdTitel")->text());
    if (!comRating)
        return;
    addWithFieldValues(titel, *comRating);
}

void NewEntryHandler::addWithFieldValues(const QString& titel, const QString& comRating)
{
    // Every conversion comes before the cover search and the add, so a value
    // that cannot be read stores nothing.
    const int erscheinungsjahr = ValueReading::wholeNumber(control<QLineEdit>("EdJahr")->text());
    const QTime laufzeit = ValueReading::timeOfDay(control<QLineEdit>("EdLaufzeit")->text());
    const int fsk = ValueReading::wholeNumber(control<QLineEdit>("EdFSK")->text());
    const QString genre = control<QComboBox>("AdvSmoothComboBoxGENRE")->currentText();
    const QString regisseur = TSQL::checkTokens(control<QLineEdit>("EdRegisseur")->text());
    const QString schauspieler = TSQL::checkTokens(control<QPlainTextEdit>("MemoSchauspieler")->toPlainText());
    const QString plot = TSQL::checkTokens(control<QPlainTextEdit>("MemoPlot")->toPlainText());
    const QString archiv = TSQL::checkTokens(control<QLineEdit>("EdArchiv")->text());
    const QString quali = control<QComboBox>("AdvSmoothComboBoxQUALI")->currentText();
    const QString rating = QString::number(control<QComboBox>("AdvSmoothComboBoxRATING")->currentIndex() + 1);
    const QString added = services_.clock.now().date().toString(QStringLiteral("dd.MM.yyyy"));

    // The cover search asks with the title as typed; its file name comes
    // from the same cover-name rule as everywhere else.
    searchCover(control<QLineEdit>("EdTitel")->text());
    sql_.AddMovieToDatabase(added, titel, genre, regisseur, schauspieler, plot, archiv, quali, rating, comRating,
                            erscheinungsjahr, fsk, laufzeit);
    log_.AppendLogLine(QStringLiteral("Füge Film der Datenbank hinzu."), LogColour::Green);
}

void NewEntryHandler::searchCover(const QString& typedTitle)
{
    RefreshOnlineState(services_, state_);
    if (state_.OnlineFlag) {
        if (hooks_.startCoverSearch)
            hooks_.startCoverSearch(typedTitle);
        return;
    }
    services_.dialogs.information(
        language_.isGerman()
            ? QStringLiteral("Du warst bei Programmstart OFFLINE bzw. bist es immer noch, deshalb ist es mir nicht "
                             "möglich \n\rnach Front Covern zu suchen. Nutze deshalb das manuelle einfügen ODER \n\rsei "
                             "nächstes Mal einfach Online ;) !")
            : QStringLiteral("You were OFFLINE at Program start or you are still offline, therefore i can´t search for "
                             "movie-covers !\n\rUse the \"insert cover manually\" function OR be ONLINE next time ;) !"));
}
