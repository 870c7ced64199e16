#pragma once

#include <QString>

#include <functional>
#include <memory>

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
        // Creates the lookup of the chosen online source; empty while the
        // program has none, then a lookup-mode add ends after the checks.
        std::function<std::unique_ptr<OnlineLookup>()> createLookup;
        // Starts the background cover search for the title as typed in
        // EdTitel (online only). `posterPath` is the film's poster as the
        // lookup found it ("/abc.jpg" on TMDb), empty when it found none.
        std::function<void(const QString& title, const QString& posterPath)> startCoverSearch;
    };

    NewEntryHandler(AppContext& context, StartupState& state, TSQL& sql, NewEntryPage& page, Hooks hooks);

    // Installs the five key filters on EdTitel, EdJahr, EdFSK, EdLaufzeit,
    // EdRegisseur, MemoSchauspieler and MemoPlot.
    void installKeyFilters();

    void BitBtnAddMovieClick();

private:
    bool checkInput(bool lookup);
    void refuse(const QString& german, const QString& english);
    void addWithFieldValues(const QString& titel, const QString& comRating, const QString& posterPath = {});
    void searchCover(const QString& typedTitle, const QString& posterPath);

    AppContext& context_;
    StartupState& state_;
    TSQL& sql_;
    NewEntryPage& page_;
    Hooks hooks_;
};
