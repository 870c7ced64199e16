/*
 * Builds the window's ribbon as a tab widget with three pages (options, help/about, tools). Each
 * page is a scroll area without scroll bars whose content widget holds a left-packed row of titled
 * tool bars. The constructor calls the build methods in tab order, and each stores the controls it
 * creates in Ribbon's member fields, so other code reaches the buttons, slider and combo boxes
 * through those members. The database buttons of the options bar come from a table that names, by
 * pointer-to-member, the field each button fills. Nothing in this code connects signals; it only
 * creates and lays out controls.
 */
#include "mainwindow/Ribbon.h"

#include "info/InfoTexts.h"
#include "language/LanguageSwitch.h"
#include "sourcelist/FilmSources.h"
#include "widgets/Controls.h"
#include "widgets/ListHeader.h"
#include "widgets/OnOffSlider.h"
#include "widgets/Pictures.h"
#include "style/StyleSwitch.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace {

// One database button of the options tool bar and the label beside it.
struct OptionButton {
    // Pointer-to-member naming the Ribbon field that receives the created button;
    // buildOptionsToolBar assigns through it with this->*member.
    QPushButton* Ribbon::*member;
    const char* name;
    const char16_t* caption;
    // Passed unchanged to Controls::button, as labelTag is to Controls::label.
    int tag;
    const char* labelName;
    const char16_t* labelText;
    int labelTag;
    // Grid placement: the button goes to grid column column*2 and its label to column*2+1.
    // Example: the CSV import entry at row 1, column 1 lands in cells (1,2) and (1,3).
    int row;
    int column; // pair of columns: button, label
};

// Rows 0 and 1 of column pairs 0 and 1, and rows 0 to 2 of pair 2, are filled; row 2 of grid
// columns 0 and 1 is left for the slider and its label.
constexpr std::array<OptionButton, 7> OptionButtons{{
    {&Ribbon::AdvSmoothButtonPDFExport, "AdvSmoothButtonPDFExport", u"PDF - EXPORT", 103, "LbPDFExport",
     u"Datenbank als PDF exportieren", 80, 0, 0},
    {&Ribbon::AdvSmoothButtonDUMP, "AdvSmoothButtonDUMP", u"DUMP", 104, "LbDUMP", u"Datenbank-DUMP (*.sql)", 81, 1, 0},
    {&Ribbon::AdvSmoothButtonCSVEXPORT, "AdvSmoothButtonCSVEXPORT", u"CSV exportieren", 110, "LbCSVEXPORT",
     u"Filmliste als CSV (*.csv)", 111, 0, 1},
    {&Ribbon::AdvSmoothButtonCSVIMPORT, "AdvSmoothButtonCSVIMPORT", u"CSV importieren", 112, "LbCSVIMPORT",
     u"Filmliste aus CSV (*.csv)", 113, 1, 1},
    {&Ribbon::AdvSmoothButtonCREATEDBBACKUP, "AdvSmoothButtonCREATEDBBACKUP", u"DB - Backup erstellen", 102,
     "LbCREATEDBBACKUP", u"Datenbank-Backup anfertigen", 82, 0, 2},
    {&Ribbon::AdvSmoothButtonINSERTBACKUP, "AdvSmoothButtonINSERTBACKUP", u"Backup einspielen", 105, "LbINSERTBACKUP",
     u"Datenbank-Backup einspielen", 83, 1, 2},
    {&Ribbon::AdvSmoothButtonDROPDATABASE, "AdvSmoothButtonDROPDATABASE", u"Datenbank löschen", 101, "LbDROPDATABASE",
     u"Datenbank zurücksetzen --> löschen", 84, 2, 2},
}};

// Set on the tab widget in the constructor; child widgets inherit it unless they set their own
// font.
constexpr int RibbonFontPixels = 12;

QToolButton* speedButton(QWidget* parent, const QString& name, const QIcon& icon, const QString& text)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(icon);
    button->setIconSize(QSize(32, 32));
    button->setText(text);
    // Without text the button is icon-only, so the close and homepage buttons reserve no text row
    // under the icon.
    button->setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    return button;
}

// The close button's picture: a white cross on a red disc, plain to see in
// the light and in the dark looks alike.
QIcon closePicture()
{
    // Drawn at 48×48 to match the icon size the close button sets for itself.
    QPixmap picture(48, 48);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(120, 20, 20), 2));
    painter.setBrush(QColor(200, 40, 40));
    // The 3 px margin keeps the disc and its 2 px outline inside the 48 px pixmap (3 + 42 = 45).
    painter.drawEllipse(QRectF(3, 3, 42, 42));
    painter.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
    // Both diagonals run between 16 and 32, so they cross at the pixmap's centre (24, 24).
    painter.drawLine(QPointF(16, 16), QPointF(32, 32));
    painter.drawLine(QPointF(32, 16), QPointF(16, 32));
    return QIcon(picture);
}

// A tool bar of the ribbon: a titled box whose contents sit in one row.
QGroupBox* toolBar(QWidget* page, const QString& name, const QString& title, int tag)
{
    QGroupBox* box = Controls::groupBox(page, name, title, tag);
    box->setAlignment(Qt::AlignHCenter);
    return box;
}

// A page of the ribbon. Its tool bars keep their natural widths: on a screen
// narrower than the ribbon the window still fits and the ribbon's right end
// is cut off, as with the original's left-anchored ribbon.
QWidget* ribbonPage(QWidget* ribbon, const QString& name, int tag, QWidget** content)
{
    // With both scroll bars off, content wider than the page is clipped, not scrollable;
    // widgetResizable lets the content widget grow to the viewport.
    auto* page = new QScrollArea(ribbon);
    page->setObjectName(name);
    Controls::setTag(page, tag);
    page->setFrameShape(QFrame::NoFrame);
    page->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    page->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    page->setWidgetResizable(true);
    *content = new QWidget(page);
    page->setWidget(*content);
    // Background fill is turned off on both the viewport and the content, so the tab widget's
    // background shows through.
    page->viewport()->setAutoFillBackground(false);
    (*content)->setAutoFillBackground(false);
    return page;
}

} // namespace

Ribbon::Ribbon(QWidget* parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("AdvOfficePager1"));
    setFont(Controls::tahoma(RibbonFontPixels));
    setDocumentMode(true);
    // The order of the addTab calls fixes the tab indices: options 0, help/about 1, tools 2.
    addTab(buildOptionsPage(), QStringLiteral("Optionen"));
    addTab(buildAboutPage(), QStringLiteral("Hilfe / About"));
    addTab(buildToolPage(), QStringLiteral("Tools"));

}

QWidget* Ribbon::buildOptionsPage()
{
    QWidget* content = nullptr;
    // OptionsPager holds the scroll area, not the content widget; the tool bars go into content.
    OptionsPager = ribbonPage(this, QStringLiteral("OptionsPager"), 96, &content);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(3);
    row->addWidget(buildStylesToolBar(content));
    row->addWidget(buildOptionsToolBar(content));
    row->addWidget(buildCloseToolBar(content));
    row->addWidget(buildMirrorPanel(content));
    // The trailing stretch takes the spare width, so the tool bars stay packed at the left at
    // their natural widths.
    row->addStretch(1);
    return OptionsPager;
}

QGroupBox* Ribbon::buildStylesToolBar(QWidget* page)
{
    ToolBarStyles = toolBar(page, QStringLiteral("ToolBarStyles"), QStringLiteral("Programmstil / Sprache ändern"), 79);
    auto* column = new QVBoxLayout(ToolBarStyles);
    AdvSmoothComboBoxSTYLES = Controls::comboBox(ToolBarStyles, QStringLiteral("AdvSmoothComboBoxSTYLES"),
                                                 QStringLiteral("Programmstil ändern"));
    AdvSmoothComboBoxSTYLES->addItems(StyleSwitch::entryCaptions());
    setListHeader(AdvSmoothComboBoxSTYLES, QStringLiteral("Programmstil ändern"), QString::fromUtf8(InfoTexts::ProductTitle));
    AdvSmoothComboBoxSTYLES->setMinimumWidth(175);
    AdvSmoothComboBoxLANGUAGE = Controls::comboBox(ToolBarStyles, QStringLiteral("AdvSmoothComboBoxLANGUAGE"),
                                                   QStringLiteral("Programmsprache ändern"));
    setListHeader(AdvSmoothComboBoxLANGUAGE, QStringLiteral("Programmsprache ändern"), QString::fromUtf8(InfoTexts::ProductTitle));
    const QStringList languages = LanguageSwitch::entryCaptions();
    // The flag is chosen by index clamped to 1: entry 0 gets flag_de and every later entry
    // flag_en, so a third language would also show flag_en.
    const std::array<const char*, 2> flags{"flag_de", "flag_en"};
    for (int i = 0; i < languages.size(); ++i)
        AdvSmoothComboBoxLANGUAGE->addItem(QIcon(ProgramPicture(QLatin1String(flags[size_t(qMin(i, 1))]))),
                                           languages[i]);
    column->addWidget(AdvSmoothComboBoxSTYLES);
    column->addWidget(AdvSmoothComboBoxLANGUAGE);
    column->addStretch(1);
    return ToolBarStyles;
}

QGroupBox* Ribbon::buildOptionsToolBar(QWidget* page)
{
    ToolBarOptionen = toolBar(page, QStringLiteral("ToolBarOptionen"), QStringLiteral("OPTIONEN"), 78);
    auto* grid = new QGridLayout(ToolBarOptionen);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(5);
    grid->setVerticalSpacing(3);
    for (const OptionButton& entry : OptionButtons) {
        QPushButton* button = Controls::button(ToolBarOptionen, QLatin1String(entry.name),
                                               QString::fromUtf16(entry.caption), entry.tag);
        // One column: the widest caption sets the width of all its buttons.
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // The table's member pointer stores the button in its Ribbon field before its label is
        // created.
        this->*entry.member = button;
        QLabel* label = Controls::label(ToolBarOptionen, QLatin1String(entry.labelName),
                                        QString::fromUtf16(entry.labelText), entry.labelTag);
        grid->addWidget(button, entry.row, entry.column * 2);
        grid->addWidget(label, entry.row, entry.column * 2 + 1);
    }
    // The slider has a fixed 84×26 size and sits centred in grid column 0 of row 2, with
    // LbLookupMode beside it in column 1.
    AdvSmoothSlider1 = new OnOffSlider(ToolBarOptionen);
    AdvSmoothSlider1->setObjectName(QStringLiteral("AdvSmoothSlider1"));
    AdvSmoothSlider1->setFixedSize(84, 26);
    LbLookupMode = Controls::label(ToolBarOptionen, QStringLiteral("LbLookupMode"),
                                   QStringLiteral("automatische Datensuche / Internetstatus"), 93);
    grid->addWidget(AdvSmoothSlider1, 2, 0, Qt::AlignHCenter);
    grid->addWidget(LbLookupMode, 2, 1);
    return ToolBarOptionen;
}

QGroupBox* Ribbon::buildCloseToolBar(QWidget* page)
{
    ToolBarCloseAPP = toolBar(page, QStringLiteral("ToolBarCloseAPP"), QStringLiteral("Programm beenden"), 95);
    auto* column = new QVBoxLayout(ToolBarCloseAPP);
    SpeedButtonCLOSEAPP = speedButton(ToolBarCloseAPP, QStringLiteral("SpeedButtonCLOSEAPP"),
                                      closePicture(), QString());
    // Enlarges the 32 px icon size set by speedButton to the 48 px of the drawn picture.
    SpeedButtonCLOSEAPP->setIconSize(QSize(48, 48));
    column->addWidget(SpeedButtonCLOSEAPP, 0, Qt::AlignCenter);
    return ToolBarCloseAPP;
}

QFrame* Ribbon::buildMirrorPanel(QWidget* page)
{
    PnlINetMirror = new QFrame(page);
    PnlINetMirror->setObjectName(QStringLiteral("PnlINetMirror"));
    PnlINetMirror->setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(PnlINetMirror);
    column->setContentsMargins(6, 4, 6, 4);
    column->addStretch(1);
    // The box's header, shown above it.
    auto* header = new QLabel(QString::fromUtf8(FilmSourceListHeader), PnlINetMirror);
    header->setWordWrap(true);
    header->setAlignment(Qt::AlignCenter);
    // The header and the box below it both get a fixed 120 px width, so the wrapped header lines
    // up with the box.
    header->setFixedWidth(120);
    column->addWidget(header);
    AdvSmoothComboBoxINetMirror = Controls::comboBox(PnlINetMirror, QStringLiteral("AdvSmoothComboBoxINetMirror"),
                                                     QString::fromUtf8(FilmSourceListHeader));
    for (const FilmSourceChoice& source : filmSources().rows())
        AdvSmoothComboBoxINetMirror->addItem(source.itemText);
    setListHeader(AdvSmoothComboBoxINetMirror, QString::fromUtf8(FilmSourceListHeader));
    // Set only after all rows are added, because the index refers to those rows.
    AdvSmoothComboBoxINetMirror->setCurrentIndex(DefaultFilmSource);
    AdvSmoothComboBoxINetMirror->setFixedWidth(120);
    column->addWidget(AdvSmoothComboBoxINetMirror);
    column->addStretch(1);
    return PnlINetMirror;
}

QWidget* Ribbon::buildAboutPage()
{
    QWidget* content = nullptr;
    AboutPager = ribbonPage(this, QStringLiteral("AboutPager"), 97, &content);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(4, 2, 4, 2);

    ToolBarABOUT = toolBar(content, QStringLiteral("ToolBarABOUT"), QStringLiteral("HILFE"), 98);
    SpeedButtonHELP = speedButton(ToolBarABOUT, QStringLiteral("SpeedButtonHELP"),
                                  style()->standardIcon(QStyle::SP_DialogHelpButton), QStringLiteral("README"));
    (new QVBoxLayout(ToolBarABOUT))->addWidget(SpeedButtonHELP, 0, Qt::AlignCenter);

    AdvToolBarEMAIL = toolBar(content, QStringLiteral("AdvToolBarEMAIL"), QStringLiteral("EMAIL AN UNS"), 100);
    SpeedButtonEMAIL = speedButton(AdvToolBarEMAIL, QStringLiteral("SpeedButtonEMAIL"),
                                   style()->standardIcon(QStyle::SP_MessageBoxInformation), QStringLiteral("E-Mail"));
    (new QVBoxLayout(AdvToolBarEMAIL))->addWidget(SpeedButtonEMAIL, 0, Qt::AlignCenter);

    // Only the button inside this bar is kept as a member; the bar itself is reached only through
    // its object name or parent.
    QGroupBox* homepageBar = toolBar(content, QStringLiteral("ToolBarHomepage"), QStringLiteral("Homepage"), 0);
    ImgHomepage = speedButton(homepageBar, QStringLiteral("ImgHomepage"), QIcon(ProgramPicture(QStringLiteral("homepage"))),
                              QString());
    ImgHomepage->setIconSize(QSize(56, 56));
    ImgHomepage->setCursor(Qt::PointingHandCursor);
    (new QVBoxLayout(homepageBar))->addWidget(ImgHomepage, 0, Qt::AlignCenter);

    // A shared minimum width gives the three help bars at least 140 px each in the row.
    for (QGroupBox* bar : {ToolBarABOUT, AdvToolBarEMAIL, homepageBar}) {
        bar->setMinimumWidth(140);
        row->addWidget(bar);
    }
    row->addStretch(1);
    return AboutPager;
}

QWidget* Ribbon::buildToolPage()
{
    QWidget* content = nullptr;
    // The tools page and its single bar are built like the about page, with tag 0.
    ToolPager = ribbonPage(this, QStringLiteral("ToolPager"), 0, &content);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(4, 2, 4, 2);
    QGroupBox* patcherBar = toolBar(content, QStringLiteral("ToolBarPATCHER"), QStringLiteral("DB2 to DB3 Patcher "), 0);
    SpeedButtonPATCHER = speedButton(patcherBar, QStringLiteral("SpeedButtonPATCHER"),
                                     style()->standardIcon(QStyle::SP_BrowserReload), QStringLiteral("DB2 → DB3"));
    (new QVBoxLayout(patcherBar))->addWidget(SpeedButtonPATCHER, 0, Qt::AlignCenter);
    // The wider minimum leaves room for the bar's longer title.
    patcherBar->setMinimumWidth(170);
    row->addWidget(patcherBar);
    row->addStretch(1);
    return ToolPager;
}
