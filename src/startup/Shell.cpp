/*
 * Owns the splash window, its sequence and the main window, and hands the sequence the three steps
 * that create, show and update the main window. The splash is held through a QPointer, so any
 * deletion of it elsewhere leaves the pointer null and no double delete follows. The sequence is
 * kept after the switch, so a late version answer can still reach the window.
 */
#include "startup/Shell.h"

#include "mainwindow/TMainForm.h"
#include "platform/Services.h"
#include "session/ProgramLifetime.h"
#include "startup/SingleInstance.h"
#include "startup/TLoadingScreenForm.h"

Shell::Shell(Services& services, ProgramLifetime& lifetime, std::function<void()> releaseInstanceLock,
             UiThreadSeams* uiThread, QObject* parent)
    : QObject(parent), services_(services), lifetime_(lifetime), releaseInstanceLock_(std::move(releaseInstanceLock)),
      uiThread_(uiThread), settings_(services)
{
}

Shell::~Shell()
{
    // The sequence holds a reference to the splash, so it goes first, before the splash it refers
    // to is deleted.
    sequence_.reset();
    delete splash_.data();
}

SplashSequence::Outcome Shell::start()
{
    splash_ = new TLoadingScreenForm;
    sequence_ = std::make_unique<SplashSequence>(
        services_, settings_, state_, *splash_, lifetime_,
        SplashSequence::MainWindowSwitch{[this] { return createMainWindow(); },
                                         [this] { mainForm_->showMainWindow(); },
                                         [this] {
                                             // The version answer may arrive before the main
                                             // window exists; it is then dropped.
                                             if (mainForm_)
                                                 mainForm_->onlineVersionArrived();
                                         }});
    const SplashSequence::Outcome outcome = sequence_->run();
    // A start that ended before the switch leaves the splash behind.
    if (splash_) {
        splash_->hide();
        delete splash_.data();
    }
    return outcome;
}

bool Shell::createMainWindow()
{
    ShellHooks hooks{lifetime_, releaseInstanceLock_, splash_.data(), uiThread_, [this] {
                         // The sequence may already be gone when the window's close asks for this,
                         // so the check keeps the call off a null sequence.
                         if (sequence_)
                             sequence_->cancelVersionCheck();
                     }};
    mainForm_ = std::make_unique<TMainForm>(services_, state_, settings_, hooks);
    // Building the main window can itself end the program, for instance with no collection found
    // or a restart; the sequence then stops instead of showing it.
    return !lifetime_.ended();
}

bool Shell::versionCheckPending() const
{
    return sequence_ && sequence_->versionCheckPending();
}

QStringList Shell::secureAtAbnormalEnd()
{
    return mainForm_ ? mainForm_->secureAtAbnormalEnd() : QStringList();
}

void Shell::raiseMainWindow()
{
    // Before the main window exists, a second start's knock brings the splash to the front.
    if (mainForm_)
        services_.desktop.raiseWindow(mainForm_.get());
    else if (splash_)
        splash_->bringToFront();
}

void Shell::listenForSecondStarts(SingleInstance& instance)
{
    connect(&instance, &SingleInstance::raiseRequested, this, &Shell::raiseMainWindow);
}
