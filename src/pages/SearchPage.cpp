/*
 * Builds the search page in three columns: the search controls, the found film's detail labels
 * with actors and plot, and the cover above the trailer player. The detail labels come from one
 * table. Each entry holds a pointer to a SearchPage member together with the label's name,
 * caption, tag and a reset flag. buildDetails creates the labels and stores them through those
 * pointers, and resetDetailLabels uses the same table to put the captions back.
 * setSearchOptionTexts retitles the search options and the sort controls in German or English, by
 * the same indices the options were added with.
 */
#include "pages/SearchPage.h"

#include "widgets/Controls.h"
#include "widgets/TrackBar.h"
#include "widgets/VideoPanel.h"
#include "widgets/HintPlaceholder.h"
#include "filmstore/SearchFields.h"
#include "pages/DBNavigator.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QVBoxLayout>

#include <array>

namespace {

// The member field receives the created label, so the table fills the page's label fields without
// naming each one in code.
struct DetailLabel {
    QLabel* SearchPage::*member;
    const char* name;
    const char16_t* caption; // German in both languages
    int tag;
    bool clearedBySearch; // back to its bare caption when a search starts
};

// The detail labels in their order on the page; each shows its bare caption
// followed by the value of the found film.
constexpr std::array<DetailLabel, 13> DetailLabels{{
    {&SearchPage::LbPositionSearchFor, "LbPositionSearchFor", u"Gefunden an Position : ", 52, true},
    {&SearchPage::LbIDSearchFor, "LbIDSearchFor", u"ID : ", 53, true},
    {&SearchPage::LbTitelSearchFor, "LbTitelSearchFor", u"Titel : ", 54, true},
    {&SearchPage::LbGenreSearchFor, "LbGenreSearchFor", u"Genre : ", 55, true},
    {&SearchPage::LbJahrSearchFor, "LbJahrSearchFor", u"Erscheinungsjahr : ", 56, true},
    {&SearchPage::LbLaufzeitSearchFor, "LbLaufzeitSearchFor", u"Laufzeit : ", 57, true},
    {&SearchPage::LbFSKSearchFor, "LbFSKSearchFor", u"FSK : ", 58, true},
    {&SearchPage::LbRegisseurSearchFor, "LbRegisseurSearchFor", u"Regisseur : ", 59, true},
    {&SearchPage::LbArchivSearchFor, "LbArchivSearchFor", u"archiviert unter : ", 62, true},
    {&SearchPage::LbRatingSearchFor, "LbRatingSearchFor", u"Meine Bewertung : ", 90, true},
    {&SearchPage::LbCommunityRatingSearchFor, "LbCommunityRatingSearchFor", u"Community Bewertung : ", 91, true},
    {&SearchPage::LbSimilarMoviesSearchFor, "LbSimilarMoviesSearchFor", u"Ähnliche Filme : ", 92, true},
    {&SearchPage::LbSchauspielerSearchFor, "LbSchauspielerSearchFor", u"Schauspieler : ", 60, false},
}};

// A pair of captions; pick returns one of them by the german flag.
struct TwoLanguages {
    const char* german;
    const char* english;
};

constexpr TwoLanguages SortGroupCaption = {"Sortierung", "Sorting"};
// Index 0 is ascending and 1 is descending, the order in which the radio buttons are created.
constexpr TwoLanguages SortOrders[] = {
    {"aufsteigend", "ascending"},
    {"absteigend", "descending"},
};

// The text is converted from UTF-8, so non-ASCII characters in either language come through
// intact.
QString pick(const TwoLanguages& texts, bool german)
{
    return QString::fromUtf8(german ? texts.german : texts.english);
}

QPlainTextEdit* readOnlyMemo(QWidget* parent, const QString& name)
{
    QPlainTextEdit* memo = Controls::memo(parent, name, QString(), QString());
    // Text is set only by code; the user cannot type into these memos.
    memo->setReadOnly(true);
    return memo;
}

// A checkable button of the trailer strip, showing one picture unchecked and
// the other checked; off until there is a trailer.
QPushButton* trailerSwitch(QWidget* parent, const QString& name, QStyle::StandardPixmap offPicture,
                           QStyle::StandardPixmap onPicture)
{
    QPushButton* button = Controls::button(parent, name, QString());
    QIcon pictures;
    // Pictures are set for the Normal mode only. The off picture shows while unchecked and the on
    // picture once checked, so the pause switch shows pause until pressed and then play.
    pictures.addPixmap(parent->style()->standardPixmap(offPicture), QIcon::Normal, QIcon::Off);
    pictures.addPixmap(parent->style()->standardPixmap(onPicture), QIcon::Normal, QIcon::On);
    button->setIcon(pictures);
    button->setCheckable(true);
    button->setEnabled(false);
    return button;
}

} // namespace

SearchPage::SearchPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSEARCHENTRY"));
    Controls::setTag(this, 2);
    // Three columns: the search, the found film's details, its cover and trailer.
    auto* page = new QHBoxLayout(this);
    page->setContentsMargins(8, 8, 8, 8);
    auto* left = new QVBoxLayout;
    left->addWidget(buildSearchGroup(), 0);
    // The stretch below pushes the search group to the top of its column.
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    // Cover and trailer split the right column's height evenly.
    right->addWidget(buildCoverGroup(), 1);
    right->addWidget(buildTrailerGroup(), 1);
    // Stretches 0, 3 and 2: the search column keeps its own width, and the details and the
    // cover-and-trailer column share the rest three to two.
    page->addLayout(left, 0);
    page->addWidget(buildDetails(), 3);
    page->addLayout(right, 2);
}

QGroupBox* SearchPage::buildSearchGroup()
{
    QGroupBox* group = Controls::groupBox(this, QStringLiteral("AdvGroupBoxSearchFor"), QString());
    auto* grid = new QGridLayout(group);
    AdvSmoothLabelSearchFor = Controls::label(group, QStringLiteral("AdvSmoothLabelSearchFor"),
                                              QStringLiteral("..:: Suchen nach ::.."), 41);
    AdvSmoothLabelSearchFor->setFont(Controls::tahoma(18, true));
    AdvSmoothComboBoxSearchFor = Controls::comboBox(group, QStringLiteral("AdvSmoothComboBoxSearchFor"),
                                                    QStringLiteral("Suchoption wählen"), 42);
    // Items are added in SearchFields order with German captions; setSearchOptionTexts later
    // rewrites them by the same index.
    for (const SearchFieldEntry& entry : SearchFields)
        AdvSmoothComboBoxSearchFor->addItem(searchFieldCaption(entry, true));
    // With index -1, no search option is chosen at first.
    AdvSmoothComboBoxSearchFor->setCurrentIndex(-1);
    HintPlaceholder::follow(AdvSmoothComboBoxSearchFor);
    AdvSmoothComboBoxSearchFor->setMinimumWidth(200);

    AdvOfficeRadioGroupSearchFor = Controls::groupBox(group, QStringLiteral("AdvOfficeRadioGroupSearchFor"),
                                                      QStringLiteral("Sortierung"), 43);
    auto* orders = new QHBoxLayout(AdvOfficeRadioGroupSearchFor);
    // Created in this order: sort order 0 and 1.
    ascending = new QRadioButton(QStringLiteral("aufsteigend"), AdvOfficeRadioGroupSearchFor);
    descending = new QRadioButton(QStringLiteral("absteigend"), AdvOfficeRadioGroupSearchFor);
    // Ascending is the initial sort order.
    ascending->setChecked(true);
    orders->addWidget(ascending);
    orders->addWidget(descending);

    EdSearchFor = Controls::edit(group, QStringLiteral("EdSearchFor"), QStringLiteral("Suchen nach..."), QString(), 47);
    AdvSmoothButtonSearchFor = Controls::button(group, QStringLiteral("AdvSmoothButtonSearchFor"),
                                                QStringLiteral("Suche starten"), 48);
    // Enter in the field starts the search as the button does (not while the button is disabled).
    connect(EdSearchFor, &QLineEdit::returnPressed, AdvSmoothButtonSearchFor, &QAbstractButton::click);
    QGroupBox* navigation = Controls::groupBox(group, QStringLiteral("AdvSmoothPanelSearchFor"),
                                               QStringLiteral("Navigation"), 49);
    // Only First and Next are offered, and the navigator starts disabled.
    DBNavigatorSearchFor = new DBNavigator({DBNavigator::Button::First, DBNavigator::Button::Next}, navigation);
    DBNavigatorSearchFor->setObjectName(QStringLiteral("DBNavigatorSearchFor"));
    DBNavigatorSearchFor->setToolTip(QStringLiteral("Nur verfügbar, wenn mehr als ein Ergebnis"));
    DBNavigatorSearchFor->setEnabled(false);
    (new QVBoxLayout(navigation))->addWidget(DBNavigatorSearchFor);

    // The heading, the combo, the sort group, the button and the navigation span both columns; the
    // input caption and the edit share row 3, where the edit takes the spare width.
    grid->addWidget(AdvSmoothLabelSearchFor, 0, 0, 1, 2, Qt::AlignHCenter);
    grid->addWidget(AdvSmoothComboBoxSearchFor, 1, 0, 1, 2);
    grid->addWidget(AdvOfficeRadioGroupSearchFor, 2, 0, 1, 2);
    grid->addWidget(Controls::label(group, QStringLiteral("LbSearchFor"), QStringLiteral("Eingabe : "), 46), 3, 0);
    grid->addWidget(EdSearchFor, 3, 1);
    grid->addWidget(AdvSmoothButtonSearchFor, 4, 0, 1, 2);
    grid->addWidget(navigation, 5, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    group->setMinimumWidth(330);
    return group;
}

QWidget* SearchPage::buildDetails()
{
    QGroupBox* details = Controls::groupBox(this, QStringLiteral("AdvGroupBoxSearchDetails"), QString());
    auto* column = new QVBoxLayout(details);
    column->setSpacing(3);
    // One label per table entry in table order, 13 in all. Each starts with its bare caption in
    // plain text, so values containing markup appear literally.
    for (const DetailLabel& detail : DetailLabels) {
        QLabel* label = Controls::label(details, QLatin1String(detail.name), QString::fromUtf16(detail.caption), detail.tag);
        label->setFont(Controls::tahoma(13));
        label->setTextFormat(Qt::PlainText);
        // The label is stored in the member the entry names; for example, the first entry fills
        // LbPositionSearchFor.
        this->*detail.member = label;
        column->addWidget(label);
    }
    MemSchauspielerSearchFor = readOnlyMemo(details, QStringLiteral("MemSchauspielerSearchFor"));
    MemSchauspielerSearchFor->setMinimumHeight(50);
    // The actors and plot memos grow with the column at a ratio of 1 to 2.
    column->addWidget(MemSchauspielerSearchFor, 1);
    // The plot caption is not in the table, so resetDetailLabels never changes it.
    column->addWidget(Controls::label(details, QStringLiteral("LbPlotSearchFor"), QStringLiteral("Plot : "), 61));
    MemPlotSearchFor = readOnlyMemo(details, QStringLiteral("MemPlotSearchFor"));
    MemPlotSearchFor->setMinimumHeight(60);
    column->addWidget(MemPlotSearchFor, 2);
    return details;
}

QGroupBox* SearchPage::buildCoverGroup()
{
    QGroupBox* group = Controls::groupBox(this, QStringLiteral("AdvGroupBoxCOVER"), QStringLiteral("Cover"));
    ImgCover = Controls::label(group, QStringLiteral("ImgCover"), QString());
    // The picture is stretched to the label's size, which stays between 140 by 190 and 260 wide;
    // the label is hidden until shown from outside.
    ImgCover->setScaledContents(true);
    ImgCover->setMinimumSize(140, 190);
    ImgCover->setMaximumWidth(260);
    ImgCover->hide();
    (new QVBoxLayout(group))->addWidget(ImgCover, 0, Qt::AlignHCenter);
    return group;
}

QGroupBox* SearchPage::buildTrailerGroup()
{
    QGroupBox* group = Controls::groupBox(this, QStringLiteral("AdvGroupBoxTRAILER"), QStringLiteral("Trailer"));
    auto* column = new QVBoxLayout(group);
    PasLibVlcPlayer1 = new VideoPanel(group);
    PasLibVlcPlayer1->setObjectName(QStringLiteral("PasLibVlcPlayer1"));
    PasLibVlcPlayer1->setMinimumHeight(150);
    // The TrackBar is given its own object name and its position label's name; that label is
    // placed in the time row below.
    auto* bar = new TrackBar(QStringLiteral("AdvTrackBar1"), QStringLiteral("LbTrackBarPosition"), group);
    AdvTrackBar1 = bar;
    LbRuntimeStart = Controls::label(group, QStringLiteral("LbRuntimeStart"), QStringLiteral("00:00:000"));
    LbRuntimeEnd = Controls::label(group, QStringLiteral("LbRuntimeEnd"), QStringLiteral("00:00:000"));
    BtnTrailerPause = trailerSwitch(group, QStringLiteral("BtnTrailerPause"), QStyle::SP_MediaPause,
                                    QStyle::SP_MediaPlay);
    BtnTrailerMute = trailerSwitch(group, QStringLiteral("BtnTrailerMute"), QStyle::SP_MediaVolume,
                                   QStyle::SP_MediaVolumeMuted);
    // Parented to the player with its own centring layout, so once shown it sits in the middle of
    // the video area.
    BtnTrailerBrowser = Controls::button(PasLibVlcPlayer1, QStringLiteral("BtnTrailerBrowser"),
                                         QStringLiteral("Trailer im Browser ansehen"), 106);
    BtnTrailerBrowser->hide();
    (new QVBoxLayout(PasLibVlcPlayer1))->addWidget(BtnTrailerBrowser, 0, Qt::AlignCenter);
    // The start time sits at the left and the end time at the right, with the position label,
    // pause and mute centred between two equal stretches.
    auto* times = new QHBoxLayout;
    times->addWidget(LbRuntimeStart);
    times->addStretch(1);
    times->addWidget(bar->label());
    times->addWidget(BtnTrailerPause);
    times->addWidget(BtnTrailerMute);
    times->addStretch(1);
    times->addWidget(LbRuntimeEnd);
    column->addWidget(PasLibVlcPlayer1, 1);
    column->addWidget(AdvTrackBar1);
    column->addLayout(times);
    return group;
}

void SearchPage::resetDetailLabels()
{
    // Only entries flagged true go back to their bare captions, which is every label but the
    // actors one; both memos are cleared below.
    for (const DetailLabel& detail : DetailLabels)
        if (detail.clearedBySearch)
            (this->*detail.member)->setText(QString::fromUtf16(detail.caption));
    MemSchauspielerSearchFor->clear();
    MemPlotSearchFor->clear();
}

void SearchPage::setSearchOptionTexts(bool german)
{
    // Entry i retitles combo item i, so item 0 gets the caption of SearchFields[0] in the chosen
    // language.
    for (size_t entry = 0; entry < SearchFields.size(); ++entry)
        AdvSmoothComboBoxSearchFor->setItemText(int(entry), searchFieldCaption(SearchFields[entry], german));
    // The sort group's title and its two buttons follow the same language flag.
    AdvOfficeRadioGroupSearchFor->setTitle(pick(SortGroupCaption, german));
    ascending->setText(pick(SortOrders[0], german));
    descending->setText(pick(SortOrders[1], german));
}
