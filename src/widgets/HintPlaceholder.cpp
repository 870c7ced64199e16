/*
 * Makes a combo box's placeholder text copy its tooltip, once at once and again on every later
 * tooltip change, through an event filter owned by the box.
 */
#include "widgets/HintPlaceholder.h"

#include <QComboBox>
#include <QEvent>

namespace {

class Follower final : public QObject {
public:
    explicit Follower(QComboBox* box) : QObject(box), box_(box) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == box_ && event->type() == QEvent::ToolTipChange)
            box_->setPlaceholderText(box_->toolTip());
        return QObject::eventFilter(watched, event);
    }

private:
    QComboBox* box_;
};

} // namespace

namespace HintPlaceholder {

void follow(QComboBox* box)
{
    box->setPlaceholderText(box->toolTip());
    // Parented to the box, the follower is deleted with it.
    new Follower(box);
}

} // namespace HintPlaceholder
