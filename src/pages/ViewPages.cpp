/*
 * Builds four pages that each hold a single control inside a vertical layout with 4 px margins
 * from pageLayout. They are an icon list of covers, a pie chart view with an empty series, a log
 * view over a LogBook, and a scrolling information text. Only InfoPage has behaviour of its own.
 * Two connections on its vertical scroll bar keep the view at the end of the text while it grows,
 * unless the user has scrolled up.
 */
#include "pages/ViewPages.h"

#include "log/LogView.h"
#include "widgets/Controls.h"
#include "widgets/IndentedTextLabel.h"

#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QListWidget>
#include <QPieSeries>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

QVBoxLayout* pageLayout(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    return layout;
}

} // namespace

VideoSchrankPage::VideoSchrankPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabVideoSchrank"));
    Controls::setTag(this, 5);
    AdvSmoothImageListBox1 = new QListWidget(this);
    AdvSmoothImageListBox1->setObjectName(QStringLiteral("AdvSmoothImageListBox1"));
    // In icon mode with Adjust, the icons are laid out again whenever the width changes. Static
    // movement stops items from being dragged.
    AdvSmoothImageListBox1->setViewMode(QListView::IconMode);
    AdvSmoothImageListBox1->setIconSize(QSize(200, 200));
    AdvSmoothImageListBox1->setSpacing(5);
    AdvSmoothImageListBox1->setResizeMode(QListView::Adjust);
    AdvSmoothImageListBox1->setMovement(QListView::Static);
    AdvSmoothImageListBox1->setUniformItemSizes(true);
    pageLayout(this)->addWidget(AdvSmoothImageListBox1);
}

GraphPage::GraphPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabGRAPH"));
    // The chart's titles, legend and slices are the genre chart's business.
    auto* chart = new QChart;
    // The series is parented to the chart, and QChartView takes ownership of the chart, so the
    // view deletes both.
    Series1 = new QPieSeries(chart);
    Series1->setObjectName(QStringLiteral("Series1"));
    chart->addSeries(Series1);
    DBChartGENRE = new QChartView(chart, this);
    DBChartGENRE->setObjectName(QStringLiteral("DBChartGENRE"));
    DBChartGENRE->setRenderHint(QPainter::Antialiasing);
    pageLayout(this)->addWidget(DBChartGENRE);
}

LogPage::LogPage(LogBook& logBook, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabLOGBUCH"));
    Controls::setTag(this, 87);
    pageLayout(this)->addWidget(new LogView(logBook, this));
}

InfoPage::InfoPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabINFO"));
    Controls::setTag(this, 6);
    // The text scrolls inside the page: however long it grows, it never
    // asks the window for room, so the ribbon and the other pages keep theirs.
    InfoScroll = new QScrollArea(this);
    InfoScroll->setObjectName(QStringLiteral("InfoScroll"));
    // With the horizontal bar switched off, the resizable label is always given the viewport's
    // width.
    InfoScroll->setWidgetResizable(true);
    InfoScroll->setFrameShape(QFrame::NoFrame);
    InfoScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LbInfoText = new IndentedTextLabel(QStringLiteral("INFOTEXT HIER AUSGEBEN..."));
    LbInfoText->setObjectName(QStringLiteral("LbInfoText"));
    LbInfoText->setFont(Controls::tahoma(27));
    LbInfoText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    InfoScroll->setWidget(LbInfoText);
    // The viewport does not paint its own background, so the page's background shows behind the
    // text.
    InfoScroll->viewport()->setAutoFillBackground(false);
    pageLayout(this)->addWidget(InfoScroll);

    // While the text is typed out the view follows its end, unless the user
    // has scrolled away from it.
    QScrollBar* bar = InfoScroll->verticalScrollBar();
    // followsEnd_ is true only while the bar sits at its maximum. Scrolling up clears it, and
    // scrolling back to the bottom sets it again.
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) { followsEnd_ = value == bar->maximum(); });
    // When the text grows, the maximum rises. If the view was following, it jumps to the new end;
    // for example, a maximum of 300 with value 300 becomes 340 and 340. If the user had moved to
    // 200, the view stays at 200.
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int maximum) {
        if (followsEnd_)
            bar->setValue(maximum);
    });
}
