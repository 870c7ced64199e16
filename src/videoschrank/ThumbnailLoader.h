#pragma once

#include <QByteArray>
#include <QObject>
#include <QSize>
#include <QStringList>
#include <QThreadPool>

#include <memory>

// Loads the thumbnails of the cover wall in the background. Worker threads
// read each picture already scaled down to the thumbnail box (a large cover
// is never decoded at full size), compress the thumbnail and hand it to the
// user-interface thread by a queued call. Workers touch no widget; they take
// the items in order, starting from the item the wall prefers (the first one
// visible), so what the user looks at comes first.
class ThumbnailLoader : public QObject {
    Q_OBJECT
public:
    struct Thumbnail {
        QByteArray compressed; // the thumbnail as a JPEG, empty when the file is no readable picture
        QSize fullSize;        // the picture's own size, invalid when unreadable
    };

    explicit ThumbnailLoader(QSize box, QObject* parent = nullptr);
    // Stops the workers and waits for them.
    ~ThumbnailLoader() override;

    // Starts a new pass over the given files; a pass still running is
    // abandoned (its results are no longer delivered).
    void start(const QStringList& paths);
    void cancel();
    // Workers take the next free item from here on first.
    void prefer(int index);

    bool isRunning() const;
    int delivered() const { return delivered_; }

    // The thumbnail of one picture file (what a worker does for one item).
    static Thumbnail loadThumbnail(const QString& path, QSize box);

signals:
    void thumbnailLoaded(int index, const ThumbnailLoader::Thumbnail& thumbnail);
    // Every item of the pass has been delivered.
    void finished();

private:
    struct Pass;
    void work(std::shared_ptr<Pass> pass);
    void deliver(int generation, int index, const Thumbnail& thumbnail);

    QSize box_;
    QThreadPool pool_;
    std::shared_ptr<Pass> pass_;
    int generation_ = 0;
    int delivered_ = 0;
};

Q_DECLARE_METATYPE(ThumbnailLoader::Thumbnail)
