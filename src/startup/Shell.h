#pragma once

#include "settings/MainSettings.h"
#include "startup/SplashSequence.h"
#include "session/StartupState.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class ProgramLifetime;
class SingleInstance;
class TLoadingScreenForm;
class TMainForm;

// The program between its entry and its event loop: the splash window and
// its sequence, then the main window, which the shell owns from then on.
class Shell : public QObject {
    Q_OBJECT
public:
    Shell(Services& services, ProgramLifetime& lifetime, std::function<void()> releaseInstanceLock,
          QObject* parent = nullptr);
    ~Shell() override;

    // Runs the splash sequence; the main window exists afterwards unless the
    // start ended (no movies.abs, restart).
    SplashSequence::Outcome start();

    TMainForm* mainForm() const { return mainForm_.get(); }
    StartupState& state() { return state_; }
    MainSettings& settings() { return settings_; }

    // A second start knocked: the running window comes to the front.
    void raiseMainWindow();
    // From now on every knock of a second start raises this program's window.
    void listenForSecondStarts(SingleInstance& instance);

private:
    bool createMainWindow();

    Services& services_;
    ProgramLifetime& lifetime_;
    std::function<void()> releaseInstanceLock_;
    StartupState state_;
    MainSettings settings_;
    QPointer<TLoadingScreenForm> splash_;
    std::unique_ptr<TMainForm> mainForm_;
};
