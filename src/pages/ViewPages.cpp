#include "pages/ViewPages.h"

#include "log/LogView.h"
#include "widgets/Controls.h"

#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QListWidget>
#include <QPieSeries>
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
    LbInfoText = Controls::label(this, QStringLiteral("LbInfoText"), QStringLiteral("INFOTEXT HIER AUSGEBEN..."));
    LbInfoText->setFont(Controls::tahoma(27));
    LbInfoText->setWordWrap(true);
    LbInfoText->setTextFormat(Qt::PlainText);
    LbInfoText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pageLayout(this)->addWidget(LbInfoText);
}
