#include "mainwindow/StatusStrip.h"

#include "widgets/Controls.h"

#include <QHBoxLayout>
#include <QLabel>

StatusStrip::StatusStrip(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PnlMAININFOS"));
    setFixedHeight(Height);
    setAutoFillBackground(true);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(0);
    LbUser = Controls::label(this, QStringLiteral("LbUser"), QStringLiteral("User : "));
    LbBUILDVERSION = Controls::label(this, QStringLiteral("LbBUILDVERSION"), QStringLiteral("BUILD VERSION : "));
    LbInternetMode = Controls::label(this, QStringLiteral("LbInternetMode"), QStringLiteral("Internetstatus : "));
    LbDateTime = Controls::label(this, QStringLiteral("LbDateTime"), QStringLiteral("Uhrzeit : "));
    for (QLabel* label : {LbUser, LbBUILDVERSION, LbInternetMode, LbDateTime}) {
        label->setFont(Controls::tahoma(16));
        // The blanks in the texts are the spacing between the fields.
        label->setTextFormat(Qt::PlainText);
        label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    }
    // Room for the clock's text from the start, so the strip does not shift at its first tick.
    LbDateTime->setMinimumWidth(LbDateTime->fontMetrics().horizontalAdvance(QStringLiteral("Uhrzeit : 00:00:00 ")));
    LbDateTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(LbUser);
    row->addWidget(LbBUILDVERSION);
    row->addWidget(LbInternetMode);
    row->addStretch(1);
    row->addWidget(LbDateTime);
}

void StatusStrip::setStripColour(const QColor& colour)
{
    // A style sheet, so that the looks of the style switch keep the strip's own colour.
    setStyleSheet(QStringLiteral("QFrame#PnlMAININFOS { background-color: %1; }").arg(colour.name()));
}
