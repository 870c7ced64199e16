/*
 * Keeps the online flag in StartupState, the slider, its status label and the entry form's mode in
 * step. User changes of the switch come in through AdvSmoothSlider1StateChanged and the timer's
 * ticks through CheckInternetStateTimer; both read the flag after RefreshOnlineState and end in
 * show, which sets label text, slider position and lookup mode together. OnlineSwitchedOff records
 * that the user turned the switch off, so a check that finds no connection leaves the display as
 * the user left it. The timer's work is put off by the guard while a handler runs.
 */
#include "mainwindow/OnlineModeSwitch.h"

#include "log/LogBook.h"
#include "mainwindow/HandlerGuard.h"
#include "pages/NewEntryPage.h"
#include "session/AppContext.h"
#include "session/StartupState.h"
#include "widgets/OnOffSlider.h"

#include <QLabel>
#include <QTimer>

namespace {

QString internetModeText(bool active)
{
    return QString(25, QLatin1Char(' ')) + (active ? QStringLiteral("Internetstatus : aktiviert")
                                                    : QStringLiteral("Internetstatus : deaktiviert"));
}

} // namespace

OnlineModeSwitch::OnlineModeSwitch(AppContext& context, StartupState& state, Controls controls, HandlerGuard& guard,
                                   QObject* parent)
    : QObject(parent), context_(context), state_(state), controls_(controls), check_(new QTimer(this))
{
    setObjectName(QStringLiteral("OnlineModeSwitch"));
    check_->setObjectName(QStringLiteral("CheckInternetState"));
    // The interval is in milliseconds: 30000 gives one check every 30 seconds.
    check_->setInterval(30000);
    // A check during a handler's wait would turn the entry form under it; it comes after.
    connect(check_, &QTimer::timeout, this, [this, &guard] {
        // The fixed key collapses ticks that arrive during a running handler into one pending
        // check, each later tick replacing the earlier one.
        guard.whenFree(QStringLiteral("CheckInternetState"), [this] { CheckInternetStateTimer(); });
    });
    check_->start();
}

bool OnlineModeSwitch::lookupMode() const
{
    return controls_.slider.isOn();
}

void OnlineModeSwitch::setLookupMode(bool lookup)
{
    controls_.entryPage.setLookupMode(lookup);
    controls_.sourceBox.setEnabled(lookup);
}

void OnlineModeSwitch::show(bool online)
{
    controls_.label.setText(internetModeText(online));
    controls_.slider.setOn(online);
    setLookupMode(online);
}

void OnlineModeSwitch::showStartState()
{
    LogBook& log = context_.log;
    if (state_.OnlineFlag) {
        log.AppendLogLine(QStringLiteral("Verwende Online Modus."), LogColour::Green);
        log.AppendLogLine(QStringLiteral("Lade RSS Feeds..."), LogColour::Green);
    } else {
        log.AppendLogLine(QStringLiteral("Verwende Offline Modus. (Keine RSS Feeds etc.)"), LogColour::Red);
    }
    show(state_.OnlineFlag);
}

void OnlineModeSwitch::AdvSmoothSlider1StateChanged(bool on)
{
    // Switching off needs no connection check: it clears the flag and sets OnlineSwitchedOff,
    // which CheckInternetStateTimer reads to keep the display unchanged when no connection is
    // found.
    if (!on) {
        state_.OnlineSwitchedOff = true;
        state_.OnlineFlag = false;
        context_.log.AppendLogLine(QStringLiteral("Internetmodus wurde erfolgreich deaktiviert.Sie benutzen jetzt den "
                                                  "manuellen Offline Modus"),
                                   LogColour::Yellow);
        show(false);
        return;
    }
    // Cleared before the refresh, so from now on a check that finds no connection turns the
    // display off again.
    state_.OnlineSwitchedOff = false;
    RefreshOnlineState(context_.services, state_);
    if (state_.OnlineFlag) {
        show(true);
        return;
    }
    // No connection: the user is told through the log, a beep and the error dialog, and the switch
    // goes back off; OnlineSwitchedOff stays false, so a later check that finds a connection turns
    // it on.
    context_.log.AppendLogLine(
        QStringLiteral("Internet kann nicht aktiviert werden.Es besteht keine Internetverbindung !"), LogColour::Red);
    context_.services.desktop.beep();
    context_.services.dialogs.error(QStringLiteral("Es ist ein Fehler aufgetreten, nähere Infos im LOGBUCH."));
    show(false);
}

void OnlineModeSwitch::CheckInternetStateTimer()
{
    RefreshOnlineState(context_.services, state_);
    if (state_.OnlineFlag) {
        // Emitted on every check that finds a connection, not only when the state changes from
        // offline.
        emit connectionFound();
        show(true);
        return;
    }
    // Switched off by the user: his choice holds, whatever the connection does.
    if (state_.OnlineSwitchedOff)
        return;
    show(false);
}
