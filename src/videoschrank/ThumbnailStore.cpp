/*
 * Keeps each wall item's thumbnail as compressed JPEG bytes, with its state and full picture size,
 * indexed by item position. reset makes every item Loading. store fills one item in. image decodes
 * on demand into a cache whose cost is in kilobytes, which is why the constructor divides the byte
 * budget by 1024.
 */
#include "videoschrank/ThumbnailStore.h"

ThumbnailStore::ThumbnailStore(qsizetype decodedBudgetBytes) : decoded_(decodedBudgetBytes / 1024)
{
}

void ThumbnailStore::reset(int items)
{
    decoded_.clear();
    items_ = QVector<Item>(items);
    compressedBytes_ = 0;
    loaded_ = 0;
}

void ThumbnailStore::store(int index, const ThumbnailLoader::Thumbnail& thumbnail)
{
    if (index < 0 || index >= items_.size())
        return;
    Item& item = items_[index];
    // Counted only on an item's first arrival, so a later store for the same item leaves the count
    // alone.
    if (item.state == State::Loading)
        ++loaded_;
    // The running total moves by the difference: replacing 3000 bytes with 4000 adds 1000.
    compressedBytes_ += thumbnail.compressed.size() - item.compressed.size();
    item.compressed = thumbnail.compressed;
    if (thumbnail.fullSize.isValid())
        item.fullSize = thumbnail.fullSize;
    item.state = thumbnail.compressed.isEmpty() ? State::Unreadable : State::Loaded;
    // Drops the old decoded copy so the next image call decodes the new bytes.
    decoded_.remove(index);
}

ThumbnailStore::State ThumbnailStore::state(int index) const
{
    return index >= 0 && index < items_.size() ? items_[index].state : State::Unreadable;
}

QSize ThumbnailStore::fullSize(int index) const
{
    return index >= 0 && index < items_.size() ? items_[index].fullSize : QSize();
}

void ThumbnailStore::setFullSize(int index, QSize size)
{
    if (index >= 0 && index < items_.size())
        items_[index].fullSize = size;
}

QImage ThumbnailStore::image(int index)
{
    if (state(index) != State::Loaded)
        return QImage();
    if (const QImage* cached = decoded_.object(index))
        return *cached;
    auto* decoded = new QImage(QImage::fromData(items_[index].compressed, "JPG"));
    // Copied before insert, because QCache deletes an object at once when its cost exceeds the
    // cache's limit.
    const QImage result = *decoded;
    decoded_.insert(index, decoded, qMax<qsizetype>(1, decoded->sizeInBytes() / 1024));
    return result;
}
