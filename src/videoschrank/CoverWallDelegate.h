#pragma once

#include <QStyledItemDelegate>

class ThumbnailStore;

// Draws one item of the cover wall: its thumbnail (a placeholder while it
// loads, a crossed box when the file is no picture) and its caption centred
// below, in a cell of 200 by 200 pixels.
class CoverWallDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int ItemSize = 200;
    static constexpr int CaptionHeight = 20;
    static constexpr int Margin = 4;
    // The largest thumbnail an item shows.
    static QSize thumbnailBox();

    CoverWallDelegate(ThumbnailStore& store, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    ThumbnailStore& store_;
};
