#pragma once

#include "platform/Services.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class CurrentLanguage;
class LogBook;
class OnlineLookup;
class TSQL;
class QWidget;
struct StartupState;

// The new-film page (TabNEWENTRY): the typing filters of its fields and the
// add button. Finds the controls by objectName below the main window.
class NewEntryHandler {
public:
    struct Hooks {
        // The main window's EnableManualMode, called when a lookup-mode add ends.
        std::function<void()> enableManualMode;
        // Creates the lookup of the chosen online source; empty while the
        // program has none, then a lookup-mode add ends after the checks.
        std::function<std::unique_ptr<OnlineLookup>()> createLookup;
        // Starts the background cover search for the title as typed in
        // EdTitel (online only).
        std::function<void(const QString& title)> startCoverSearch;
    };

    NewEntryHandler(Services services, LogBook& log, const CurrentLanguage& language, StartupState& state, TSQL& sql,
                    QWidget* root, Hooks hooks);

    // Installs the five key filters on EdTitel, EdJahr, EdFSK, EdLaufzeit,
    // EdRegisseur, MemoSchauspieler and MemoPlot.
    void installKeyFilters();

    void BitBtnAddMovieClick();

    // Lookup mode is the switch AdvSmoothSlider1 standing on "Ein".
    bool lookupMode() const;

private:
    template <typename Control>
    Control* control(const char* name) const;
    bool checkInput(bool lookup);
    void refuse(const QString& german, const QString& english);
    void addWithFieldValues(const QString& titel, const QString& comRating);
    void searchCover(const QString& typedTitle);

    Services services_;
    LogBook& log_;
    const CurrentLanguage& language_;
    StartupState& state_;
    TSQL& sql_;
    QPointer<QWidget> root_;
    Hooks hooks_;
};
