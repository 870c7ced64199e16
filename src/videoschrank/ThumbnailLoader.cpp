#include "videoschrank/ThumbnailLoader.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QThread>

#include <atomic>

namespace {

constexpr int ThumbnailQuality = 88;

} // namespace

// One pass over the cover files. Items are claimed with atomic flags, so two
// workers never load the same item and no lock is needed.
struct ThumbnailLoader::Pass {
    explicit Pass(const QStringList& files, int id)
        : paths(files), claimed(new std::atomic<bool>[size_t(files.size())]()), generation(id)
    {
    }

    // The next unclaimed item from the preferred one on, then from the start; -1 when none is left.
    int claim()
    {
        const int count = int(paths.size());
        for (std::atomic<int>* cursor : {&preferred, &sequential}) {
            int from = cursor->load();
            for (int index = std::max(from, 0); index < count; ++index) {
                if (cancelled.load())
                    return -1;
                std::atomic<bool>& taken = claimed[size_t(index)];
                if (!taken.load(std::memory_order_relaxed) && !taken.exchange(true)) {
                    // Everything before index is taken: the next search starts behind it.
                    cursor->compare_exchange_strong(from, index + 1);
                    return index;
                }
            }
            cursor->compare_exchange_strong(from, count);
        }
        return -1;
    }

    const QStringList paths;
    std::unique_ptr<std::atomic<bool>[]> claimed;
    std::atomic<int> preferred{0};
    std::atomic<int> sequential{0};
    std::atomic<bool> cancelled{false};
    const int generation;
};

ThumbnailLoader::ThumbnailLoader(QSize box, QObject* parent) : QObject(parent), box_(box)
{
    qRegisterMetaType<ThumbnailLoader::Thumbnail>();
    pool_.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
    pool_.setExpiryTimeout(2000);
}

ThumbnailLoader::~ThumbnailLoader()
{
    cancel();
    pool_.waitForDone();
}

void ThumbnailLoader::start(const QStringList& paths)
{
    cancel();
    pass_ = std::make_shared<Pass>(paths, ++generation_);
    delivered_ = 0;
    if (paths.isEmpty()) {
        emit finished();
        return;
    }
    const int workers = std::min(pool_.maxThreadCount(), int(paths.size()));
    for (int worker = 0; worker < workers; ++worker)
        pool_.start([this, pass = pass_] { work(pass); });
}

void ThumbnailLoader::cancel()
{
    if (pass_)
        pass_->cancelled = true;
}

void ThumbnailLoader::prefer(int index)
{
    if (pass_ && index >= 0)
        pass_->preferred = index;
}

bool ThumbnailLoader::isRunning() const
{
    return pass_ && !pass_->cancelled && delivered_ < pass_->paths.size();
}

void ThumbnailLoader::work(std::shared_ptr<Pass> pass)
{
    for (int index = pass->claim(); index >= 0; index = pass->claim()) {
        Thumbnail thumbnail = loadThumbnail(pass->paths.at(index), box_);
        if (pass->cancelled)
            return;
        // The destructor waits for this worker, so the loader outlives the call.
        QMetaObject::invokeMethod(
            this, [this, generation = pass->generation, index, thumbnail] { deliver(generation, index, thumbnail); },
            Qt::QueuedConnection);
    }
}

void ThumbnailLoader::deliver(int generation, int index, const Thumbnail& thumbnail)
{
    if (!pass_ || generation != generation_ || pass_->cancelled)
        return;
    ++delivered_;
    emit thumbnailLoaded(index, thumbnail);
    if (delivered_ == pass_->paths.size())
        emit finished();
}

ThumbnailLoader::Thumbnail ThumbnailLoader::loadThumbnail(const QString& path, QSize box)
{
    Thumbnail thumbnail;
    QImageReader reader(path);
    // Covers are all called .jpg, whatever picture the image search delivered.
    reader.setDecideFormatFromContent(true);
    // The picture as stored: its own size is what the information box reports.
    reader.setAutoTransform(false);
    thumbnail.fullSize = reader.size();
    if (!thumbnail.fullSize.isValid())
        return thumbnail;
    QSize scaled = thumbnail.fullSize;
    if (scaled.width() > box.width() || scaled.height() > box.height())
        scaled = scaled.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    reader.setScaledSize(scaled);
    const QImage picture = reader.read();
    if (picture.isNull())
        return thumbnail;
    // Opaque on white: the thumbnail is kept as a JPEG.
    QImage opaque(picture.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    {
        QPainter painter(&opaque);
        painter.drawImage(0, 0, picture);
    }
    QBuffer buffer(&thumbnail.compressed);
    buffer.open(QIODevice::WriteOnly);
    opaque.save(&buffer, "JPG", ThumbnailQuality);
    return thumbnail;
}
