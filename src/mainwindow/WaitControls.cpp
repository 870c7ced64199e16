#include "mainwindow/WaitControls.h"

#include <QApplication>

WaitControls::WaitControls(QList<QWidget*> controls)
{
    for (QWidget* control : controls)
        controls_.append(control);
}

void WaitControls::hold()
{
    if (holds_++ == 0)
        disable();
}

void WaitControls::release()
{
    if (holds_ > 0 && --holds_ == 0)
        restore();
}

void WaitControls::disable()
{
    if (active_)
        return;
    active_ = true;
    focus_ = QApplication::focusWidget();
    for (const QPointer<QWidget>& control : controls_) {
        // Only what the control itself is switched to counts, not a disabled parent.
        if (control && !control->testAttribute(Qt::WA_ForceDisabled)) {
            control->setEnabled(false);
            turnedOff_.append(control);
        }
    }
    movedTo_ = QApplication::focusWidget();
}

void WaitControls::restore()
{
    if (!active_)
        return;
    active_ = false;
    bool focusWasTurnedOff = false;
    for (const QPointer<QWidget>& control : std::as_const(turnedOff_)) {
        if (!control)
            continue;
        control->setEnabled(true);
        if (focus_ && (control == focus_ || control->isAncestorOf(focus_)))
            focusWasTurnedOff = true;
    }
    turnedOff_.clear();
    // Turning a control off moved the focus on; it comes back unless a
    // handler has put it somewhere itself since.
    if (focusWasTurnedOff && focus_ && focus_->isEnabled() && QApplication::focusWidget() == movedTo_)
        focus_->setFocus(Qt::OtherFocusReason);
    focus_ = nullptr;
    movedTo_ = nullptr;
}
