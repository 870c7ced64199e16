#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

// The controls that would start another operation while the window is busy
// (a handler runs, a request waits on the window's thread). Holds may nest:
// the first hold turns off those that are on, and the last release turns
// exactly those on again, so a control that was off before stays off. A
// container (a tool bar) is turned off as a whole: its own controls keep
// their state, whatever a timer does to them meanwhile. Where the focus
// stood in a control that went off, it comes back to it.
class WaitControls {
public:
    explicit WaitControls(QList<QWidget*> controls);

    void hold();
    void release();
    bool disabled() const { return active_; }

private:
    void disable();
    void restore();

    QList<QPointer<QWidget>> controls_;
    QList<QPointer<QWidget>> turnedOff_;
    QPointer<QWidget> focus_;   // where the focus stood before
    QPointer<QWidget> movedTo_; // where turning the controls off moved it
    int holds_ = 0;
    bool active_ = false;
};
