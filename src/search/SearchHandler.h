#pragma once

#include "pages/DBNavigator.h"
#include "platform/Services.h"

#include <QPointer>
#include <QString>

#include <functional>

class CurrentLanguage;
class LogBook;
class TSQL;
class QWidget;
struct StartupState;

// The search page (TabSEARCHENTRY): the search button and the navigator.
// Finds the controls by objectName below the main window.
class SearchHandler {
public:
    SearchHandler(Services services, LogBook& log, const CurrentLanguage& language, StartupState& state, TSQL& sql,
                  QWidget* root);

    // The trailer search and playback for a found title, run after a search
    // while online.
    void setTrailerSearch(std::function<void(const QString& title)> trailerSearch)
    {
        trailerSearch_ = std::move(trailerSearch);
    }

    void AdvSmoothButtonSearchForClick();
    // After the navigator has moved the current film.
    void DBNavigatorSearchForClick(DBNavigator::Button button);

private:
    template <typename Control>
    Control* control(const char* name) const;

    Services services_;
    LogBook& log_;
    const CurrentLanguage& language_;
    StartupState& state_;
    TSQL& sql_;
    QPointer<QWidget> root_;
    std::function<void(const QString&)> trailerSearch_;
};
