#pragma once

#include "videoschrank/ThumbnailLoader.h"

#include <QCache>
#include <QImage>
#include <QVector>

// The thumbnails of the wall's items on the user-interface thread. Every
// thumbnail is kept compressed (a few kilobytes each, so thousands of covers
// stay small); only the recently drawn ones are kept decoded, within a fixed
// budget.
class ThumbnailStore {
public:
    enum class State { Loading, Loaded, Unreadable };

    explicit ThumbnailStore(qsizetype decodedBudgetBytes = 48 * 1024 * 1024);

    void reset(int items);
    void store(int index, const ThumbnailLoader::Thumbnail& thumbnail);

    int size() const { return int(items_.size()); }
    State state(int index) const;
    // The picture's own size once known; invalid before.
    QSize fullSize(int index) const;
    void setFullSize(int index, QSize size);
    // The decoded thumbnail, null while loading or when the file is no picture.
    QImage image(int index);

    qsizetype compressedBytes() const { return compressedBytes_; }
    int loadedCount() const { return loaded_; }

private:
    struct Item {
        QByteArray compressed;
        QSize fullSize;
        State state = State::Loading;
    };
    QVector<Item> items_;
    QCache<int, QImage> decoded_; // cost in kilobytes
    qsizetype compressedBytes_ = 0;
    int loaded_ = 0;
};
