#include "mainwindow/WaitControls.h"

WaitControls::WaitControls(QList<QWidget*> controls)
{
    for (QWidget* control : controls)
        controls_.append(control);
}

void WaitControls::disable()
{
    if (active_)
        return;
    active_ = true;
    for (const QPointer<QWidget>& control : controls_) {
        // Only what the control itself is switched to counts, not a disabled parent.
        if (control && !control->testAttribute(Qt::WA_ForceDisabled)) {
            control->setEnabled(false);
            turnedOff_.append(control);
        }
    }
}

void WaitControls::restore()
{
    if (!active_)
        return;
    active_ = false;
    for (const QPointer<QWidget>& control : std::as_const(turnedOff_)) {
        if (control)
            control->setEnabled(true);
    }
    turnedOff_.clear();
}
