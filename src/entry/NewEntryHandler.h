#pragma once

#include "platform/CancelToken.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class NewEntryPage;
class OnlineLookup;
class TSQL;
struct AppContext;
struct StartupState;

// The new-film page (TabNEWENTRY): the typing filters of its fields and the
// add button.
class NewEntryHandler {
public:
    struct Hooks {
        // Lookup mode is the switch AdvSmoothSlider1 standing on "Ein".
        std::function<bool()> lookupMode;
        // The main window's EnableManualMode, called when a lookup-mode add ends.
        std::function<void()> enableManualMode;
        // The chosen online source (an item of the source box).
        std::function<int()> chosenSource;
        // Creates the lookup of that source; empty while the program has
        // none, then a lookup-mode add ends after the checks.
        std::function<std::unique_ptr<OnlineLookup>(int source)> createLookup;
        // Starts the background cover search for the title as typed in
        // EdTitel (online only). `posterAddress` is the film's poster as its
        // source named it, empty when it named none.
        std::function<void(const QString& title, const QString& posterAddress)> startCoverSearch;
    };

    NewEntryHandler(AppContext& context, StartupState& state, TSQL& sql, NewEntryPage& page, Hooks hooks);

    // Installs the five key filters on EdTitel, EdJahr, EdFSK, EdLaufzeit,
    // EdRegisseur, MemoSchauspieler and MemoPlot.
    void installKeyFilters();

    void BitBtnAddMovieClick();
    // BtnCancelLookup, and Escape on the page: ends the running lookup; the
    // add stores nothing and the fields are as before it.
    void BtnCancelLookupClick();
    bool lookupRunning() const { return running_.has_value(); }

private:
    bool checkInput(bool lookup);
    void refuse(const QString& german, const QString& english);
    void lookUpAndAdd(const QString& titel);
    void addWithFieldValues(const QString& titel, const QString& comRating, const QString& posterAddress = {});
    void searchCover(const QString& typedTitle, const QString& posterAddress);

    AppContext& context_;
    StartupState& state_;
    TSQL& sql_;
    NewEntryPage& page_;
    Hooks hooks_;
    std::optional<CancelToken> running_; // while a lookup runs
};
