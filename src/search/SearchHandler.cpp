/*
 * Handles the search page's button and navigator. A search runs only when a text is typed and a
 * field is chosen. While online, the found title then goes to the trailer search callback. The
 * navigator's First button runs the search again and moves its statement to the first row, while
 * Next only shows again the film the navigator has already moved to.
 */
#include "search/SearchHandler.h"

#include "Query.h"
#include "log/LogBook.h"
#include "pages/SearchPage.h"
#include "search/FilmSearch.h"
#include "session/AppContext.h"
#include "session/StartupState.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace {

// The title label's bare caption "Titel : " is 8 characters long.
constexpr int TitleCaptionLength = 8;

} // namespace

SearchHandler::SearchHandler(AppContext& context, StartupState& state, FilmSearch& search, SearchPage& page)
    : context_(context), state_(state), search_(search), page_(page)
{
}

void SearchHandler::AdvSmoothButtonSearchForClick()
{
    // An empty text or no chosen field stops here with a beep, a red log line and an error dialog,
    // and no search runs.
    if (page_.EdSearchFor->text().isEmpty()
        || page_.AdvSmoothComboBoxSearchFor->currentIndex() < 0) {
        context_.services.desktop.beep();
        const QString message = context_.german()
                                    ? QStringLiteral("FEHLER : Bei der Eingabe  handelt \n\res sich um eine leere Suchanfrage !")
                                    : QStringLiteral("ERROR : Invalid Input !\n\rThe field is empty.");
        context_.log.AppendLogLine(message, LogColour::Red);
        context_.services.dialogs.error(message);
        return;
    }
    search_.searchDatabase();
    if (state_.OnlineFlag) {
        // The title label holds its caption with the found title appended, so cutting the
        // caption's 8 characters leaves the bare title: "Titel : Alien" gives "Alien".
        const QString title = page_.LbTitelSearchFor->text().mid(TitleCaptionLength);
        if (trailerSearch_)
            trailerSearch_(title);
    }
}

void SearchHandler::DBNavigatorSearchForClick(DBNavigator::Button button)
{
    context_.log.AppendLogLine(QStringLiteral("Beginne Suche nach ") + page_.AdvSmoothComboBoxSearchFor->currentText()
                           + QStringLiteral("..."),
                       LogColour::Green);
    if (button == DBNavigator::Button::First) {
        search_.searchDatabase();
        Query& result = search_.current();
        // Only an opened result is moved to its first row; a statement that is not active is left
        // alone.
        if (result.isActive())
            result.first();
    } else if (button == DBNavigator::Button::Next) {
        search_.ShowAllSearchResults();
    }
}
