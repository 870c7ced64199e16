#pragma once

#include <QSlider>

class QLabel;

// The position bar under the trailer: a horizontal bar with its label, which
// shows the position in the format LabelFormat, also while the bar is moved
// with its signals held back. It shows no hint while it is dragged.
class TrackBar final : public QSlider {
public:
    static constexpr const char* LabelFormat = "Pos: %d";

    // The label is made beside the bar, for the caller to lay out.
    TrackBar(const QString& name, const QString& labelName, QWidget* parent);

    QLabel* label() const { return label_; }

protected:
    void sliderChange(SliderChange change) override;

private:
    void showPosition();

    QLabel* label_;
};
