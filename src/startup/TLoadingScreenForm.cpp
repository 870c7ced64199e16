/*
 * Draws the start-up splash as a fixed-size, frameless, translucent widget centred on the primary
 * screen, and carries out the SplashView calls on it. The constructor builds a progress bar and a
 * rich-text label along the bottom edge. The sequence's calls only set their values, raise the
 * window or hide it. paintEvent draws a rounded gradient card under the picture, but only while
 * the fill opacity is above zero.
 */
#include "startup/TLoadingScreenForm.h"

#include "widgets/Controls.h"
#include "widgets/Pictures.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QScreen>

namespace {

constexpr int StepTextHeight = 38;
constexpr int ProgressHeight = 18;

} // namespace

TLoadingScreenForm::TLoadingScreenForm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), picture_(ProgramPicture(QStringLiteral("splash")))
{
    setObjectName(QStringLiteral("LoadingScreenForm"));
    setWindowTitle(QStringLiteral("LoadingScreenForm"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(SplashWidth, SplashHeight);

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("SplashProgress"));
    progress_->setRange(0, 100);
    progress_->setFormat(QStringLiteral("%p%"));
    progress_->setTextVisible(true);
    // The bar sits 6 pixels above the step text, with a 40-pixel margin on each side: y = 484 - 38
    // - 18 - 6 = 422 and width = 722 - 80 = 642.
    progress_->setGeometry(40, SplashHeight - StepTextHeight - ProgressHeight - 6, SplashWidth - 80, ProgressHeight);

    stepText_ = new QLabel(this);
    stepText_->setObjectName(QStringLiteral("SplashStepText"));
    stepText_->setTextFormat(Qt::RichText);
    stepText_->setAlignment(Qt::AlignCenter);
    stepText_->setFont(Controls::tahoma(21));
    stepText_->setAttribute(Qt::WA_TranslucentBackground);
    stepText_->setGeometry(0, SplashHeight - StepTextHeight, SplashWidth, StepTextHeight);

    // Centres the window on the usable area of the primary screen; with no screen the position
    // stays as it was.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TLoadingScreenForm::resetSplash()
{
    progress_->setValue(0);
    // Zero opacity makes paintEvent skip the gradient, so after a reset only the picture is drawn.
    fillOpacity_ = 0.0;
    update();
}

void TLoadingScreenForm::showSplash()
{
    show();
    raise();
}

void TLoadingScreenForm::setProgress(int value)
{
    // Out-of-range values are clamped, e.g. 130 becomes 100 and -5 becomes 0.
    progress_->setValue(qBound(0, value, 100));
}

void TLoadingScreenForm::showStepText(const QString& html)
{
    stepText_->setText(html);
}

void TLoadingScreenForm::bringToFront()
{
    raise();
    activateWindow();
}

void TLoadingScreenForm::hideAndDestroy()
{
    hide();
    // Deletion waits for the event loop, so the caller may still return through this object.
    deleteLater();
}

void TLoadingScreenForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), 26, 26);
    if (fillOpacity_ > 0) {
        QLinearGradient fill(0, 0, 0, height());
        fill.setColorAt(0, QColor(40, 80, 150));
        fill.setColorAt(1, QColor(10, 20, 50));
        painter.setOpacity(fillOpacity_);
        painter.fillPath(card, fill);
        painter.setOpacity(1.0);
    }
    painter.drawPixmap(rect(), picture_);
}
