#include "search/SearchHandler.h"

#include "Query.h"
#include "SQL/TSQL.h"
#include "language/CurrentLanguage.h"
#include "log/LogBook.h"
#include "startup/StartupState.h"
#include "util/ProgramError.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace {

// The title label's bare caption "Titel : " is 8 characters long.
constexpr int TitleCaptionLength = 8;

} // namespace

SearchHandler::SearchHandler(Services services, LogBook& log, const CurrentLanguage& language, StartupState& state,
                             TSQL& sql, QWidget* root)
    : services_(services), log_(log), language_(language), state_(state), sql_(sql), root_(root)
{
}

template <typename Control>
Control* SearchHandler::control(const char* name) const
{
    Control* found = root_ ? root_->findChild<Control*>(QLatin1String(name)) : nullptr;
    if (!found)
        throw ProgramError(QStringLiteral("Das Steuerelement %1 fehlt.").arg(QLatin1String(name)));
    return found;
}

void SearchHandler::AdvSmoothButtonSearchForClick()
{
    if (control<QLineEdit>("EdSearchFor")->text().isEmpty()
        || control<QComboBox>("AdvSmoothComboBoxSearchFor")->currentIndex() < 0) {
        services_.desktop.beep();
        const QString message = language_.isGerman()
                                    ? QStringLiteral("FEHLER : Bei der Eingabe  handelt \n\res sich um eine leere Suchanfrage !")
                                    : QStringLiteral("ERROR : Invalid Input !\n\rThe field is empty.");
        log_.AppendLogLine(message, LogColour::Red);
        services_.dialogs.error(message);
        return;
    }
    sql_.searchDatabase();
    if (state_.OnlineFlag) {
        QCoreApplication::processEvents();
        const QString title = control<QLabel>("LbTitelSearchFor")->text().mid(TitleCaptionLength);
        if (trailerSearch_)
            trailerSearch_(title);
    }
}

void SearchHandler::DBNavigatorSearchForClick(DBNavigator::Button button)
{
    log_.AppendLogLine(QStringLiteral("Beginne Suche nach ") + control<QComboBox>("AdvSmoothComboBoxSearchFor")->currentText()
                           + QStringLiteral("..."),
                       LogColour::Green);
    if (button == DBNavigator::Button::First) {
        sql_.searchDatabase();
        Query& result = sql_.ABSQuery1();
        if (result.isActive())
            result.first();
    } else if (button == DBNavigator::Button::Next) {
        sql_.ShowAllSearchResults();
    }
}
