#pragma once

#include <QImage>

#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>

struct libvlc_media_player_t;

// libVLC decodes into our memory (its video callbacks) instead of opening a
// window of its own: one RGB32 picture buffer, copied into a QImage whenever
// libVLC shows a frame. The callbacks run on libVLC's video thread; the
// latest frame is handed over under a lock, and `frameReady` is told only
// when the previous frame has been taken, so a busy user-interface thread
// never collects a queue of stale frames.
class VlcVideoFrames {
public:
    // Called on libVLC's video thread when a new frame waits in takeFrame().
    explicit VlcVideoFrames(std::function<void()> frameReady);

    // Routes the player's video into this object; before the first play.
    void attachTo(libvlc_media_player_t* player);

    // The latest frame, once; a null image when none arrived since the last call.
    QImage takeFrame();

    // Larger videos are scaled down by libVLC to this many pixels at most.
    static constexpr unsigned MaxPixels = 1920u * 1088u;

private:
    static unsigned format(void** opaque, char* chroma, unsigned* width, unsigned* height, unsigned* pitches,
                           unsigned* lines);
    static void cleanup(void* opaque);
    static void* lock(void* opaque, void** planes);
    static void unlock(void* opaque, void* picture, void* const* planes);
    static void display(void* opaque, void* picture);

    struct FreeBuffer {
        void operator()(unsigned char* memory) const { std::free(memory); }
    };

    std::function<void()> frameReady_;
    std::mutex mutex_;
    std::unique_ptr<unsigned char, FreeBuffer> buffer_;
    unsigned width_ = 0;
    unsigned height_ = 0;
    unsigned pitch_ = 0;
    QImage latest_;
    bool waiting_ = false; // latest_ holds a frame not yet taken
};
