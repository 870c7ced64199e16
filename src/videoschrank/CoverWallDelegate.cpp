/*
 * Paints one cell of the cover wall from the row's image and state in the shared ThumbnailStore.
 * Inside a fixed 200 by 200 cell it centres the thumbnail, or a grey portrait box when there is
 * none, crossed in red when the store marks the file unreadable. Below that it draws the display
 * text and, when the item is selected, an orange frame.
 */
#include "videoschrank/CoverWallDelegate.h"

#include "videoschrank/ThumbnailStore.h"

#include <QPainter>

namespace {

const QColor SelectionOrange(255, 140, 0);

} // namespace

QSize CoverWallDelegate::thumbnailBox()
{
    // With a margin of 4 and a caption of 20, the box is 192 by 170.
    return QSize(ItemSize - 2 * Margin, ItemSize - 2 * Margin - CaptionHeight - 2);
}

CoverWallDelegate::CoverWallDelegate(ThumbnailStore& store, QObject* parent)
    : QStyledItemDelegate(parent), store_(store)
{
}

QSize CoverWallDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(ItemSize, ItemSize);
}

void CoverWallDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The saved state is restored at the end, so the hints and pens set here don't reach other
    // items painted with this painter.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect cell = option.rect;
    const QRect picture(cell.topLeft() + QPoint(Margin, Margin), thumbnailBox());

    const int row = index.row();
    const QImage thumbnail = store_.image(row);
    if (!thumbnail.isNull()) {
        // Fits the box but never enlarges: a 96 by 60 image would scale to 192 by 120, and
        // boundedTo keeps it at 96 by 60.
        const QSize shown = thumbnail.size().scaled(picture.size(), Qt::KeepAspectRatio).boundedTo(thumbnail.size());
        QRect target(QPoint(0, 0), shown);
        target.moveCenter(picture.center());
        painter->drawImage(target, thumbnail);
    } else {
        // A box 7:10 high: for a height of 170 it is 119 wide.
        QRect box(QPoint(0, 0), QSize(picture.height() * 7 / 10, picture.height()));
        box.moveCenter(picture.center());
        painter->setPen(QPen(QColor(150, 150, 150), 1));
        painter->setBrush(QColor(225, 225, 225));
        painter->drawRoundedRect(box, 6, 6);
        if (store_.state(row) == ThumbnailStore::State::Unreadable) {
            painter->setPen(QPen(QColor(180, 60, 60), 3));
            // The cross is inset 12 pixels from each corner.
            painter->drawLine(box.topLeft() + QPoint(12, 12), box.bottomRight() - QPoint(12, 12));
            painter->drawLine(box.topRight() + QPoint(-12, 12), box.bottomLeft() + QPoint(12, -12));
        }
    }

    // cell.bottom() is the last pixel row, so the caption ends one margin above the cell's lower
    // edge.
    const QRect caption(cell.left() + Margin, cell.bottom() - Margin - CaptionHeight, cell.width() - 2 * Margin,
                        CaptionHeight);
    painter->setPen(option.palette.color(QPalette::Text));
    const QString text = index.data(Qt::DisplayRole).toString();
    // ElideMiddle keeps both the start and the end of a long name.
    painter->drawText(caption, Qt::AlignCenter, option.fontMetrics.elidedText(text, Qt::ElideMiddle, caption.width()));

    if (option.state & QStyle::State_Selected) {
        painter->setPen(QPen(SelectionOrange, 3));
        painter->setBrush(Qt::NoBrush);
        // The 3-pixel pen is centred on a rectangle inset 1.5 pixels, so the frame stays inside
        // the cell.
        painter->drawRoundedRect(QRectF(cell).adjusted(1.5, 1.5, -1.5, -1.5), 8, 8);
    }
    painter->restore();
}
