#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

// The controls that would start another operation while the window waits for
// a request on its own thread. disable() turns off those that are on, and
// restore() turns exactly those on again, so a control that was off before
// the wait stays off. A container (a tool bar) is disabled as a whole: its
// own controls keep their state, whatever a timer does to them meanwhile.
class WaitControls {
public:
    explicit WaitControls(QList<QWidget*> controls);

    void disable();
    void restore();
    bool disabled() const { return active_; }

private:
    QList<QPointer<QWidget>> controls_;
    QList<QPointer<QWidget>> turnedOff_;
    bool active_ = false;
};
