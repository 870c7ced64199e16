#pragma once

#include <QAbstractButton>

// The online-mode switch AdvSmoothSlider1: a sliding knob between "Aus"
// (off, left) and "Ein" (on, right). The user's click emits clicked(bool)
// with the new state; setting the state from code emits nothing of that.
class OnOffSlider : public QAbstractButton {
    Q_OBJECT
public:
    explicit OnOffSlider(QWidget* parent = nullptr);

    bool isOn() const { return isChecked(); }
    void setOn(bool on) { setChecked(on); }

    QSize sizeHint() const override;

    static constexpr const char* OnCaption = "Ein";
    static constexpr const char* OffCaption = "Aus";

protected:
    void paintEvent(QPaintEvent* event) override;
};
