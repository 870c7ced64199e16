#pragma once

#include "settings/MainSettings.h"
#include "startup/SplashSequence.h"
#include "session/StartupState.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class ProgramLifetime;
class SingleInstance;
class TLoadingScreenForm;
class TMainForm;
class UiThreadSeams;

// The program between its entry and its event loop: the splash window and
// its sequence, then the main window, which the shell owns from then on.
class Shell : public QObject {
    Q_OBJECT
public:
    // `uiThread`, when given, holds the wrapped user-interface seams of
    // `services`, through which the main window's close ends its waits.
    Shell(Services& services, ProgramLifetime& lifetime, std::function<void()> releaseInstanceLock,
          UiThreadSeams* uiThread = nullptr, QObject* parent = nullptr);
    ~Shell() override;

    // Runs the splash sequence; the main window exists afterwards unless the
    // start ended (no movies.abs, restart).
    SplashSequence::Outcome start();

    TMainForm* mainForm() const { return mainForm_.get(); }
    StartupState& state() { return state_; }
    // The start-up's version check still waits for the update server.
    bool versionCheckPending() const;
    MainSettings& settings() { return settings_; }

    // The program ends without the main window's close: the collection is
    // secured when the window has opened it. The failures in words.
    QStringList secureAtAbnormalEnd();

    // A second start knocked: the running window comes to the front.
    void raiseMainWindow();
    // From now on every knock of a second start raises this program's window.
    void listenForSecondStarts(SingleInstance& instance);

private:
    bool createMainWindow();

    Services& services_;
    ProgramLifetime& lifetime_;
    std::function<void()> releaseInstanceLock_;
    UiThreadSeams* uiThread_;
    StartupState state_;
    MainSettings settings_;
    QPointer<TLoadingScreenForm> splash_;
    std::unique_ptr<TMainForm> mainForm_;
    // Kept after the switch: a late version answer still reaches the window.
    std::unique_ptr<SplashSequence> sequence_;
};
