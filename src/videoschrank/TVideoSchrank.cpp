/*
 * Turns a QListWidget into the cover wall. Each item keeps its file's absolute path under
 * PathRole, and its row number is also its index in store_ and in the loader's pass. loader_
 * delivers thumbnails into store_, and the delegate paints them from there. Selection fills
 * topLayer_ from readFileInfo and TopLayerText, and a double-click opens zoom_ over the viewport.
 * The event filter keeps the label and the zoom view placed, shows item hints, and restores the
 * label when the zoom view closes. Scrolling and resizing tell the loader which item is visible
 * first.
 */
#include "videoschrank/TVideoSchrank.h"

#include "covers/CoverFiles.h"
#include "session/AppContext.h"
#include "videoschrank/CoverWallDelegate.h"
#include "videoschrank/CoverZoomView.h"
#include "videoschrank/TFileInfo.h"
#include "videoschrank/TopLayerText.h"

#include <QDir>
#include <QEvent>
#include <QHelpEvent>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace {

// Holds the absolute path of each item; itemPath reads it back.
constexpr int PathRole = Qt::UserRole + 1;
constexpr int Spacing = 5;
constexpr int TopLayerHeight = 112;

} // namespace

TVideoSchrank::TVideoSchrank(QListWidget* AdvSmoothImageListBox1, const AppContext& context, QObject* parent)
    : QObject(parent), grid_(AdvSmoothImageListBox1), context_(context),
      loader_(CoverWallDelegate::thumbnailBox())
{
    configureGrid();
    connect(&loader_, &ThumbnailLoader::thumbnailLoaded, this, &TVideoSchrank::thumbnailLoaded);
    connect(&loader_, &ThumbnailLoader::finished, this, &TVideoSchrank::thumbnailsFinished);
}

TVideoSchrank::~TVideoSchrank()
{
    loader_.cancel();
    // grid_ is a QPointer, so it is null when the list widget is gone; the label, zoom view and
    // delegate were its children and went with it.
    if (!grid_)
        return;
    // The grid may outlive the wall: it goes back to plain drawing.
    grid_->viewport()->removeEventFilter(this);
    grid_->removeEventFilter(this);
    zoom_->removeEventFilter(this);
    // The old delegate refers to store_, which dies with this object, so a plain delegate takes
    // over before the old one is deleted.
    QAbstractItemDelegate* delegate = grid_->itemDelegate();
    grid_->setItemDelegate(new QStyledItemDelegate(grid_));
    delete delegate;
    delete topLayer_;
    delete zoom_;
}

void TVideoSchrank::configureGrid()
{
    // Items flow in rows and wrap again on resize, and they can't be dragged.
    grid_->setViewMode(QListView::IconMode);
    grid_->setMovement(QListView::Static);
    grid_->setResizeMode(QListView::Adjust);
    grid_->setSpacing(Spacing);
    grid_->setUniformItemSizes(true);
    grid_->setIconSize(QSize(CoverWallDelegate::ItemSize, CoverWallDelegate::ItemSize));
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // With per-pixel scrolling, one step moves a quarter of an item, 50 pixels.
    grid_->verticalScrollBar()->setSingleStep(CoverWallDelegate::ItemSize / 4);
    grid_->setItemDelegate(new CoverWallDelegate(store_, grid_));

    topLayer_ = new QLabel(grid_);
    topLayer_->setObjectName(QStringLiteral("TopLayerInfo"));
    topLayer_->setTextFormat(Qt::RichText);
    topLayer_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Clicks on the label reach the grid below it.
    topLayer_->setAttribute(Qt::WA_TransparentForMouseEvents);
    topLayer_->setStyleSheet(QStringLiteral(
        "QLabel#TopLayerInfo { border: 1px solid black; border-radius: 10px; padding: 4px 24px;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgba(255, 200, 120, 170),"
        " stop:1 rgba(255, 140, 0, 170)); color: black; }"));
    // Shown with the first cover's facts; an empty wall has no box.
    topLayer_->hide();
    zoom_ = new CoverZoomView(grid_);

    // The grid's resize places the label and zoom view, the viewport's resize and tooltips go to
    // the loader and hints, and the zoom view's hide brings the label back.
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
    zoom_->installEventFilter(this);
    // A row below zero means no selection, as after clear().
    connect(grid_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            AdvSmoothImageListBox1ItemSelect(row);
    });
    connect(grid_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { AdvSmoothImageListBox1ItemDblClick(grid_->row(item)); });
    // Scrolling changes the first visible item, so the loader's preferred item moves with it.
    connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, &TVideoSchrank::preferVisibleItems);
    placeTopLayer();
}

void TVideoSchrank::LoadImages()
{
    // No repaint for each added item.
    grid_->setUpdatesEnabled(false);
    loader_.cancel();
    zoom_->hide();
    {
        // clear() emits no selection signals, so no stale row reaches the label.
        const QSignalBlocker quiet(grid_);
        grid_->clear();
    }

    // Folders are skipped; the file system's order is kept.
    const QDir covers(context_.services.folder.path(QLatin1String(CoverFiles::CoverFolder)));
    const QFileInfoList files = covers.entryInfoList({QStringLiteral("*.jpg")}, QDir::Files | QDir::Hidden,
                                                     QDir::Unsorted);
    QStringList paths;
    paths.reserve(files.size());
    // store_ is sized to the list, and paths is filled in item order, so store indices, loader
    // indices and rows agree.
    store_.reset(int(files.size()));
    for (const QFileInfo& file : files) {
        auto* item = new QListWidgetItem(file.fileName());
        item->setData(PathRole, file.absoluteFilePath());
        item->setTextAlignment(Qt::AlignCenter);
        grid_->addItem(item);
        paths << file.absoluteFilePath();
    }
    grid_->setUpdatesEnabled(true);

    // Started even when the list is empty: the loader then emits finished at once.
    loader_.start(paths);
    if (grid_->count() == 0)
        return;
    {
        // Blocked so the selection handler doesn't fill the box as well; ShowSelectedInTopLayer(0)
        // below fills it once.
        const QSignalBlocker quiet(grid_);
        grid_->setCurrentRow(0);
    }
    grid_->scrollToTop();
    ShowSelectedInTopLayer(0);
}

QString TVideoSchrank::itemPath(int itemindex) const
{
    const QListWidgetItem* item = grid_->item(itemindex);
    return item ? item->data(PathRole).toString() : QString();
}

QSize TVideoSchrank::itemFullSize(int itemindex)
{
    // Sizes the loader has already delivered come from the store; otherwise the header is read
    // once and cached, and an unreadable file gives 0 by 0.
    QSize size = store_.fullSize(itemindex);
    if (!size.isValid()) {
        // Not loaded yet: the picture's header tells its size without decoding it.
        QImageReader reader(itemPath(itemindex));
        reader.setDecideFormatFromContent(true);
        size = reader.size();
        if (size.isValid())
            store_.setFullSize(itemindex, size);
    }
    return size.isValid() ? size : QSize(0, 0);
}

void TVideoSchrank::ShowSelectedInTopLayer(int itemindex)
{
    const QString path = itemPath(itemindex);
    // An index outside the list has no path and leaves the box unchanged.
    if (path.isEmpty())
        return;
    const TFileInfo info = readFileInfo(path, context_.services.clock);
    const QString name = TopLayerText::filmNameOf(QFileInfo(path).fileName());
    topLayer_->setText(TopLayerText::compose(context_.german(), name,
                                             TopLayerText::resolutionOf(itemFullSize(itemindex)),
                                             shortSlashDate(info.DateTime.date()), info.SizeDescription));
    // Placed again before showing, since the viewport may have changed size.
    placeTopLayer();
    topLayer_->show();
    topLayer_->raise();
}

QString TVideoSchrank::topLayerText() const
{
    return topLayer_->text();
}

void TVideoSchrank::AdvSmoothImageListBox1ItemSelect(int itemindex)
{
    ShowSelectedInTopLayer(itemindex);
}

QString TVideoSchrank::AdvSmoothImageListBox1ItemHint(int itemindex) const
{
    const QListWidgetItem* item = grid_->item(itemindex);
    return item ? item->text() : QString();
}

void TVideoSchrank::AdvSmoothImageListBox1ItemDblClick(int itemindex)
{
    const QString path = itemPath(itemindex);
    if (path.isEmpty())
        return;
    // The enlarged view covers the whole wall, information box included.
    topLayer_->hide();
    zoom_->showPicture(path, grid_->viewport()->geometry());
}

bool TVideoSchrank::eventFilter(QObject* watched, QEvent* event)
{
    // Only when the box has had text; returning false lets the hide go on.
    if (watched == zoom_ && event->type() == QEvent::Hide && !topLayer_->text().isEmpty()) {
        topLayer_->show();
        return false;
    }
    // The label follows the bottom of the viewport, and an open zoom view keeps covering it.
    if (watched == grid_ && event->type() == QEvent::Resize) {
        placeTopLayer();
        if (zoom_->isVisible())
            zoom_->setGeometry(grid_->viewport()->geometry());
    } else if (watched == grid_->viewport() && event->type() == QEvent::Resize) {
        // A new viewport size can change which item is visible first.
        preferVisibleItems();
    } else if (watched == grid_->viewport() && event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = grid_->indexAt(help->pos());
        if (index.isValid())
            QToolTip::showText(help->globalPos(), AdvSmoothImageListBox1ItemHint(index.row()), grid_->viewport());
        else
            QToolTip::hideText();
        // Consumed, so the default tooltip handling doesn't run as well.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void TVideoSchrank::placeTopLayer()
{
    const QRect area = grid_->viewport()->geometry();
    // QRect::bottom() is the last row: a viewport at y 0 with height 600 ends at 599, so the label
    // spans y 488 to 599.
    topLayer_->setGeometry(area.left(), area.bottom() + 1 - TopLayerHeight, area.width(), TopLayerHeight);
}

void TVideoSchrank::preferVisibleItems()
{
    // The first item of the top row in view (the point may fall into a gap).
    for (int y = Spacing + 1; y < grid_->viewport()->height(); y += CoverWallDelegate::ItemSize / 4) {
        for (int x = Spacing + 1; x < grid_->viewport()->width(); x += CoverWallDelegate::ItemSize / 4) {
            const QModelIndex first = grid_->indexAt(QPoint(x, y));
            if (first.isValid()) {
                loader_.prefer(first.row());
                return;
            }
        }
    }
}

void TVideoSchrank::thumbnailLoaded(int index, const ThumbnailLoader::Thumbnail& thumbnail)
{
    // Only the item's own rectangle is repainted; the delegate takes the new image from store_.
    store_.store(index, thumbnail);
    if (QListWidgetItem* item = grid_->item(index))
        grid_->viewport()->update(grid_->visualItemRect(item));
}
