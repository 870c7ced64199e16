/*
 * Builds the start page. On the left is a news group whose three lists are stacked in a vertical
 * splitter. On the right is a statistics group with two columns of count panels and one progress
 * bar per genre. The GenreStatistics table drives every genre panel and bar: entry i supplies the
 * object names, caption and tag, and the label and bar made from it are stored in
 * genreCountLabels[i] and genreBars[i]. The table's order is therefore the order of those arrays.
 * Every count starts at "0" and every bar at 0, and nothing here updates them.
 */
#include "pages/StartPage.h"

#include "widgets/Controls.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// One genre of the statistics box: its count panel, count label and bar.
struct GenreStatistic {
    const char* panel;
    const char16_t* caption; // design caption, replaced by the numbered text of the tag
    int tag;
    const char* countLabel;
    const char* bar;
};

// The arrays genreCountLabels and genreBars in StartPage.h also have ten slots and are indexed by
// this table's position, so the three sizes must stay equal.
constexpr std::array<GenreStatistic, 10> GenreStatistics{{
    {"AdvSmoothPanelAction", u"davon \"Action\" ", 31, "AdvSmoothLabelActionStat", "AdvProgressAction"},
    {"AdvSmoothPanelDrama", u"davon \"Drama\" ", 32, "AdvSmoothLabelDramaStat", "AdvProgressDrama"},
    {"AdvSmoothPanelSciFi", u"davon \"Sci-Fi\" ", 33, "AdvSmoothLabelSciFiStat", "AdvProgressSciFi"},
    {"AdvSmoothPanelComedy", u"davon \"Comedy\" ", 34, "AdvSmoothLabelComedyStat", "AdvProgressComedy"},
    {"AdvSmoothPanelRomance", u"davon \"Romance\" ", 35, "AdvSmoothLabelRomanceStat", "AdvProgressRomance"},
    {"AdvSmoothPanelThriller", u"davon \"Thriller\" ", 36, "AdvSmoothLabelThrillerStat", "AdvProgressThriller"},
    {"AdvSmoothPanelHorror", u"davon \"Horror\" ", 37, "AdvSmoothLabelHorrorStat", "AdvProgressHorror"},
    {"AdvSmoothPanelPorn", u"davon \"Porn\" ", 38, "AdvSmoothLabelPornStat", "AdvProgressPorn"},
    {"AdvSmoothPanelDocumentation", u"davon \"Dokus\" ", 39, "AdvSmoothLabelDocuStat", "AdvProgressDocumentation"},
    {"AdvSmoothPanelOther", u"davon \"anderes\" ", 40, "AdvSmoothLabelOtherStat", "AdvProgressOther"},
}};

// The first seven genres stand under the total in the left column.
constexpr int GenresInLeftColumn = 7;

// Makes a flat, read-only list in which one whole row can be selected at a time, with the given
// header titles. Uniform row heights let the view skip measuring each row.
QTreeWidget* newsList(QWidget* parent, const QString& name, const QStringList& columns)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setUniformRowHeights(true);
    list->setHeaderLabels(columns);
    // Columns keep their own widths: a press right of the last one hits none.
    list->header()->setStretchLastSection(false);
    QFont arial;
    // QFont tries these families in order, so Liberation Sans or DejaVu Sans stand in where Arial
    // is not installed. The size is set in pixels, not points.
    arial.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    arial.setPixelSize(11);
    list->setFont(arial);
    // Black on white in every look.
    QPalette colours = list->palette();
    colours.setColor(QPalette::Text, Qt::black);
    colours.setColor(QPalette::Base, Qt::white);
    list->setPalette(colours);
    return list;
}

// A rounded white panel: its caption at the top, the count in large type
// below it, both dark on the white of the panel in every look.
QGroupBox* countPanel(QWidget* parent, const QString& name, const QString& caption, int tag, QLabel** count,
                      const QString& countName)
{
    QGroupBox* panel = Controls::groupBox(parent, name, caption, tag);
    // Both %1 placeholders take the panel's object name, so the rules apply only to this panel and
    // not to other group boxes. The padding-top of 15 px leaves room for the title, which is
    // placed inside the padding.
    panel->setStyleSheet(QStringLiteral("QGroupBox#%1 { background: white; border: 1px solid #9db4d0; "
                                        "border-radius: 9px; margin-top: 0px; padding-top: 15px; }"
                                        "QGroupBox#%1::title { subcontrol-origin: padding; subcontrol-position: top left;"
                                        " left: 10px; top: 2px; color: #1d3f6e; }")
                             .arg(name));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(8, 2, 8, 2);
    *count = Controls::label(panel, countName, QStringLiteral("0"));
    (*count)->setFont(Controls::tahoma(22, true));
    (*count)->setAlignment(Qt::AlignCenter);
    (*count)->setStyleSheet(QStringLiteral("color: #1d3f6e; background: transparent;"));
    layout->addWidget(*count);
    return panel;
}

} // namespace

StartPage::StartPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSTART"));
    Controls::setTag(this, 86);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 6, 6, 6);
    // The news group takes stretch 1 and the statistics stretch 0, so any extra width goes to the
    // news lists.
    row->addWidget(buildNews(), 1);
    row->addWidget(buildStatistics(), 0);
}

QGroupBox* StartPage::buildNews()
{
    QGroupBox* box = Controls::groupBox(this, QStringLiteral("GroupBoxNEWS"), QStringLiteral("Kinonews | Charts | Filminfos"));
    auto* layout = new QVBoxLayout(box);
    auto* splitter = new QSplitter(Qt::Vertical, box);
    const QStringList newsColumns{QStringLiteral("Titel"), QStringLiteral("URL"), QStringLiteral("Beschreibung")};
    ListViewKINONEWS = newsList(splitter, QStringLiteral("ListViewKINONEWS"), newsColumns);
    // The charts list has a single column with a fixed width of 213. The other two lists have
    // three columns that follow their contents.
    ListViewKINOCHARTS = newsList(splitter, QStringLiteral("ListViewKINOCHARTS"), {QStringLiteral("Platzierung")});
    ListViewKINOCHARTS->setColumnWidth(0, 213);
    ListViewFILMNEWS = newsList(splitter, QStringLiteral("ListViewFILMNEWS"), newsColumns);
    for (QTreeWidget* list : {ListViewKINONEWS, ListViewFILMNEWS})
        list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The lists already have the splitter as parent. These calls fix their top-to-bottom order.
    splitter->addWidget(ListViewKINONEWS);
    splitter->addWidget(ListViewKINOCHARTS);
    splitter->addWidget(ListViewFILMNEWS);
    layout->addWidget(splitter);
    return box;
}

QGroupBox* StartPage::buildStatistics()
{
    AdvGroupBoxSTATISTIKEN = Controls::groupBox(this, QStringLiteral("AdvGroupBoxSTATISTIKEN"), QStringLiteral("STATISTIKEN"), 29);
    auto* columns = new QHBoxLayout(AdvGroupBoxSTATISTIKEN);
    columns->setContentsMargins(6, 4, 6, 4);
    QGroupBox* left = Controls::groupBox(AdvGroupBoxSTATISTIKEN, QStringLiteral("AdvGroupBox1"), QString());
    QGroupBox* right = Controls::groupBox(AdvGroupBoxSTATISTIKEN, QStringLiteral("AdvGroupBox2"), QString());
    auto* leftColumn = new QVBoxLayout(left);
    auto* rightColumn = new QVBoxLayout(right);
    for (QVBoxLayout* column : {leftColumn, rightColumn}) {
        column->setContentsMargins(6, 2, 6, 4);
        column->setSpacing(2);
    }

    // The total panel comes first in the left column, with tag 30, ahead of the seven left-hand
    // genre panels.
    leftColumn->addWidget(countPanel(left, QStringLiteral("AdvSmoothPanelGesamt"), QStringLiteral("Anzahl der Einträge "),
                                     30, &AdvSmoothLabelGesamtStat, QStringLiteral("AdvSmoothLabelGesamtStat")));
    for (size_t i = 0; i < GenreStatistics.size(); ++i) {
        const GenreStatistic& genre = GenreStatistics[i];
        // The same test chooses both the parent box and the layout, so each panel sits in the
        // column it belongs to.
        QGroupBox* holder = int(i) < GenresInLeftColumn ? left : right;
        QGroupBox* panel = countPanel(holder, QLatin1String(genre.panel), QString::fromUtf16(genre.caption), genre.tag,
                                      &genreCountLabels[i], QLatin1String(genre.countLabel));
        (int(i) < GenresInLeftColumn ? leftColumn : rightColumn)->addWidget(panel);
    }
    // Puts an 8 px gap between the last right-hand panel and the first bar.
    rightColumn->addSpacing(8);
    // All ten bars go in the right column, below Porn, Documentation and Other, in table order.
    for (size_t i = 0; i < GenreStatistics.size(); ++i) {
        auto* bar = new QProgressBar(right);
        bar->setObjectName(QLatin1String(GenreStatistics[i].bar));
        // QProgressBar ignores values outside 0 to 100, so whoever fills the bars must scale
        // counts to percentages.
        bar->setRange(0, 100);
        bar->setValue(0);
        // The bar's text is a label of its own, set by the statistics.
        bar->setTextVisible(false);
        bar->setFixedSize(373, 25);
        // Light in every look, so that the green writing on it stays readable.
        QPalette light = bar->palette();
        light.setColor(QPalette::Base, Qt::white);
        light.setColor(QPalette::Highlight, QColor(166, 202, 240));
        bar->setPalette(light);
        genreBars[i] = bar;
        rightColumn->addWidget(bar);
    }
    // The trailing stretches keep the panels packed at the top when the group is taller than its
    // contents.
    leftColumn->addStretch(1);
    rightColumn->addStretch(1);
    left->setMinimumWidth(230);
    columns->addWidget(left);
    columns->addWidget(right);
    return AdvGroupBoxSTATISTIKEN;
}
