/*
 * Builds the fixed-height bottom frame: a row with the page-title label and the web-address label,
 * and at its right a picture frame holding four media pictures, each scaled to 50 pixels high.
 */
#include "mainwindow/BottomPanel.h"

#include "widgets/Controls.h"
#include "widgets/Pictures.h"

#include <QHBoxLayout>
#include <QLabel>

#include <array>

BottomPanel::BottomPanel(const QString& webAddress, QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PnlBottom"));
    setFixedHeight(Height);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 2, 8, 2);
    AdvSmoothLabelTABINFO = Controls::label(this, QStringLiteral("AdvSmoothLabelTABINFO"),
                                            QStringLiteral("__..::START::..__"));
    AdvSmoothLabelTABINFO->setFont(Controls::tahoma(19, false, true));
    AdvSmoothLabelTABINFO->setMinimumWidth(520);
    AdvSmoothLabelBLOGURL = Controls::label(this, QStringLiteral("AdvSmoothLabelBLOGURL"), webAddress);
    AdvSmoothLabelBLOGURL->setFont(Controls::tahoma(13, false, true));

    PnlImages = new QFrame(this);
    PnlImages->setObjectName(QStringLiteral("PnlImages"));
    PnlImages->setAutoFillBackground(true);
    auto* pictures = new QHBoxLayout(PnlImages);
    pictures->setContentsMargins(6, 2, 6, 2);
    // Ties each picture to its member pointer, object name and picture name, so one loop creates,
    // names, scales and stores all four.
    struct Medium {
        QLabel* BottomPanel::*member;
        const char* name;
        const char* picture;
    };
    const std::array<Medium, 4> media{{
        {&BottomPanel::ImgVHS, "ImgVHS", "vhs"},
        {&BottomPanel::ImgVCD, "ImgVCD", "vcd"},
        {&BottomPanel::ImgDVD, "ImgDVD", "dvd"},
        {&BottomPanel::ImgBluRay, "ImgBluRay", "bluray"},
    }};
    for (const Medium& medium : media) {
        QLabel* picture = Controls::label(PnlImages, QLatin1String(medium.name), QString());
        picture->setPixmap(ProgramPicture(QLatin1String(medium.picture)).scaledToHeight(50, Qt::SmoothTransformation));
        // Stores the label through the member pointer, so ImgVHS to ImgBluRay are set in the
        // array's order, which is also their order in the layout.
        this->*medium.member = picture;
        pictures->addWidget(picture);
    }

    row->addWidget(AdvSmoothLabelTABINFO);
    // The stretch pushes the address label and the pictures to the right edge while the title
    // keeps its minimum width of 520.
    row->addStretch(1);
    row->addWidget(AdvSmoothLabelBLOGURL);
    row->addSpacing(20);
    row->addWidget(PnlImages);
}
