/*
 * A horizontal slider that writes its value into a companion label in the LabelFormat format.
 */
#include "widgets/TrackBar.h"

#include <QLabel>

TrackBar::TrackBar(const QString& name, const QString& labelName, QWidget* parent)
    : QSlider(Qt::Horizontal, parent), label_(new QLabel(parent))
{
    setObjectName(name);
    label_->setObjectName(labelName);
    showPosition();
}

void TrackBar::sliderChange(SliderChange change)
{
    QSlider::sliderChange(change);
    // Called even while signals are blocked, so the label follows every value.
    if (change == SliderValueChange)
        showPosition();
}

void TrackBar::showPosition()
{
    label_->setText(QString::asprintf(LabelFormat, value()));
}
