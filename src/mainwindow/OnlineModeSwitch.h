#pragma once

#include <QObject>

class HandlerGuard;
class NewEntryPage;
class OnOffSlider;
class QLabel;
class QTimer;
class QWidget;
struct AppContext;
struct StartupState;

// The online-mode switch AdvSmoothSlider1 with the status label
// LbInternetMode, the 30-second connection check and the online flag. The
// switch is the user's: while he has it on "Aus", nothing goes online and
// the check leaves the entry form as it is; a lost connection still turns
// it off, and a connection that comes back turns it on again unless the
// user turned it off himself.
class OnlineModeSwitch : public QObject {
    Q_OBJECT
public:
    struct Controls {
        OnOffSlider& slider;      // AdvSmoothSlider1
        QLabel& label;            // LbInternetMode
        NewEntryPage& entryPage;  // its fields follow the mode
        QWidget& sourceBox;       // AdvSmoothComboBoxINetMirror, used in lookup mode only
    };

    // The check runs through `guard` once no handler runs.
    OnlineModeSwitch(AppContext& context, StartupState& state, Controls controls, HandlerGuard& guard,
                     QObject* parent = nullptr);

    // The state the start found: online with lookup mode, or offline with manual mode.
    void showStartState();
    // EnableLookupMode (true) and EnableManualMode (false).
    void setLookupMode(bool lookup);
    // Lookup mode is the switch standing on "Ein".
    bool lookupMode() const;

    void AdvSmoothSlider1StateChanged(bool on);
    void CheckInternetStateTimer();

    // The timer CheckInternetState, 30 s, running from creation on.
    QTimer& checkTimer() const { return *check_; }

signals:
    // The check found a connection while the switch is on: the news feeds load again.
    void connectionFound();

private:
    void show(bool online);

    AppContext& context_;
    StartupState& state_;
    Controls controls_;
    QTimer* check_;
};
