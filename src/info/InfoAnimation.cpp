/*
 * Types out the information text: each timer tick appends the next character to the label, and
 * start() rewinds to the first character of the text in the language chosen at that moment.
 */
#include "info/InfoAnimation.h"

#include "info/InfoTexts.h"
#include "language/CurrentLanguage.h"

#include <QLabel>
#include <QWidget>

#include <algorithm>

InfoAnimation::InfoAnimation(const CurrentLanguage& language, QWidget* root, const QString& homePage,
                             QObject* parent)
    : QObject(parent),
      language_(language),
      root_(root),
      german_(InfoTexts::german(homePage)),
      english_(InfoTexts::english(homePage))
{
    timer_.setObjectName(QStringLiteral("InfoAnimationTimer"));
    timer_.setInterval(TickMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &InfoAnimation::InfoAnimationTimerTimer);
    timer_.start();
}

void InfoAnimation::start()
{
    chosen_ = language_.isGerman() ? german_ : english_;
    if (QLabel* target = label()) {
        // Tabs and angle brackets are shown as they are, never as markup.
        target->setTextFormat(Qt::PlainText);
        target->clear();
    }
    infoTextPos_ = 1;
    timer_.start();
}

void InfoAnimation::InfoAnimationTimerTimer()
{
    const QString& current = currentText();
    // With pos 1 the first character, current.at(0), is appended; once pos exceeds the length the
    // timer stops and pos goes back to 1.
    const int length = std::min(chosen_.size(), current.size());
    if (infoTextPos_ > length) {
        infoTextPos_ = 1;
        timer_.stop();
        return;
    }
    // Without a label the position still advances, so the typing runs to its end unseen.
    if (QLabel* target = label())
        target->setText(target->text() + current.at(infoTextPos_ - 1));
    ++infoTextPos_;
}

const QString& InfoAnimation::currentText() const
{
    return language_.isGerman() ? german_ : english_;
}

QLabel* InfoAnimation::label()
{
    // The lookup is cached; if the label is destroyed the QPointer turns null and the next call
    // searches again.
    if (!label_ && root_)
        label_ = root_->findChild<QLabel*>(QStringLiteral("LbInfoText"));
    return label_;
}
