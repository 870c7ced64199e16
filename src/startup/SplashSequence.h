#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class MainSettings;
class VersionCheck;
class ProgramLifetime;
class SplashView;
struct Services;
struct StartupState;

// Everything between the program entry and the main window: launch count and
// its messages, repair of settings.ini and the cover folder, the refusal to
// start without movies.abs, the online flag and the published version text,
// and the progress through five step texts with their pauses. The progress
// reaching 100 switches to the main window, exactly once.
class SplashSequence {
public:
    enum class Outcome {
        Switched,   // the main window was created (and shown, unless the start ended inside it)
        NoDatabase, // movies.abs is missing: the program ends without a main window
        Ended       // the program ended during the switch (restart after a restore)
    };

    // What the switch does to the main window. create() returns false when
    // the program ended while the window was being created.
    // versionArrived() runs when the published version text arrives only
    // after the main window is shown (a slow update server).
    struct MainWindowSwitch {
        std::function<bool()> create;
        std::function<void()> show;
        std::function<void()> versionArrived = nullptr;
    };

    // The splash waits this long for the update server before it goes on;
    // a later answer still reaches the main window.
    static constexpr int VersionWaitMs = 5000;

    SplashSequence(Services& services, MainSettings& settings, StartupState& state, SplashView& splash,
                   ProgramLifetime& lifetime, MainWindowSwitch mainWindow);
    // Cancels a version check still running and waits for its worker.
    ~SplashSequence();

    Outcome run();

    // Adds to the running total; the first time it reaches 100 the switch to
    // the main window happens.
    void AdvanceProgress(int increment);

    // The program closes: a version check still waiting is ended, and its
    // answer is never told.
    void cancelVersionCheck();
    // A version check was started and has neither answered nor been ended.
    bool versionCheckPending() const;

    int ProgressTotal() const { return progressTotal_; }
    bool switched() const { return switched_; }

    // The five step texts, German in both languages (step 1 to 5).
    static QString stepText(int step);
    // A step text as the splash shows it, in golden yellow.
    static QString stepHtml(int step);
    // The launch message for a count, or the empty text when there is none.
    static QString launchMessage(int launchCount, bool german);

private:
    Outcome endedOutcome() const;
    void countLaunchOrRecreateSettings();
    void repairCoverFolder();
    bool databaseFileExists() const;
    void reportMissingDatabase();
    void fetchOnlineVersion();
    void versionAnswered(const std::optional<QString>& published);
    void showStep(int step);
    void bringSplashToFront();
    // 5 + a uniform random number from 0 to `spread`.
    int randomIncrement(int spread);
    void infoBox(const QString& english, const QString& german);

    Services& services_;
    MainSettings& settings_;
    StartupState& state_;
    SplashView& splash_;
    ProgramLifetime& lifetime_;
    MainWindowSwitch mainWindow_;
    std::unique_ptr<VersionCheck> versionCheck_;

    int progressTotal_ = 0;
    bool switched_ = false;
    bool shown_ = false;
    bool german_ = false; // [Language] LastUsed is exactly "Deutsch"
};
