#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class CurrentLanguage;
class QLabel;
class QWidget;

// The information page's text, typed out one character per 84 ms tick into
// the label LbInfoText (found by objectName below the root). The language is
// tested at every tick, so a switch while typing continues at the same
// position in the other text; typing ends with the shorter of the chosen
// text and the current language's text.
class InfoAnimation : public QObject {
    Q_OBJECT
public:
    static constexpr int TickMilliseconds = 84;

    // The timer runs from creation on; with no text chosen yet its first tick stops it.
    InfoAnimation(const CurrentLanguage& language, QWidget* root, const QString& homePage,
                  QObject* parent = nullptr);

    // The page TabINFO became active: choose the text of the current
    // language, empty the label, start again at position 1.
    void start();
    // One tick of InfoAnimationTimer.
    void InfoAnimationTimerTimer();

    // 1-based position of the next character.
    int InfoTextPos() const { return infoTextPos_; }
    QTimer* InfoAnimationTimer() { return &timer_; }
    const QString& chosenText() const { return chosen_; }
    const QString& germanText() const { return german_; }
    const QString& englishText() const { return english_; }

private:
    const QString& currentText() const;
    QLabel* label();

    const CurrentLanguage& language_;
    QPointer<QWidget> root_;
    QPointer<QLabel> label_;
    const QString german_;
    const QString english_;
    QString chosen_;
    int infoTextPos_ = 1;
    QTimer timer_;
};
