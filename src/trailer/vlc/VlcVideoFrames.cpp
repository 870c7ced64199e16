/*
 * Lets libVLC decode into a buffer this object owns and turns each shown picture into a QImage for
 * another thread. libVLC calls format first, then lock, unlock and display for each picture, and
 * cleanup at the end. Every field that libVLC's thread and takeFrame's caller share is read or
 * written under mutex_.
 */
#include "trailer/vlc/VlcVideoFrames.h"

#include <vlc/vlc.h>

#include <cmath>
#include <cstring>
#include <utility>

namespace {

// libVLC's optimised converters assume lines and pitches in multiples of 32.
unsigned alignedTo32(unsigned value)
{
    // Adding 31 and clearing the low five bits rounds up to a multiple of 32: 100 becomes 128, and
    // 128 stays 128.
    return (value + 31u) & ~31u;
}

} // namespace

VlcVideoFrames::VlcVideoFrames(std::function<void()> frameReady) : frameReady_(std::move(frameReady))
{
}

void VlcVideoFrames::attachTo(libvlc_media_player_t* player)
{
    // Each callback casts the opaque pointer back to this object.
    libvlc_video_set_callbacks(player, &VlcVideoFrames::lock, &VlcVideoFrames::unlock, &VlcVideoFrames::display,
                               this);
    libvlc_video_set_format_callbacks(player, &VlcVideoFrames::format, &VlcVideoFrames::cleanup);
}

unsigned VlcVideoFrames::format(void** opaque, char* chroma, unsigned* width, unsigned* height, unsigned* pitches,
                                unsigned* lines)
{
    auto* self = static_cast<VlcVideoFrames*>(*opaque);
    // RV32 is laid out in memory as QImage::Format_RGB32 (blue, green, red, unused).
    std::memcpy(chroma, "RV32", 4);
    // Returning 0 tells libVLC that no buffer was set up.
    if (*width == 0 || *height == 0)
        return 0;
    const double pixels = double(*width) * double(*height);
    // Keeps the aspect ratio: 3840 by 2176 is four times MaxPixels, so shrink is 0.5 and the
    // picture becomes 1920 by 1088.
    if (pixels > MaxPixels) {
        const double shrink = std::sqrt(MaxPixels / pixels);
        *width = qMax(1u, unsigned(*width * shrink));
        *height = qMax(1u, unsigned(*height * shrink));
    }
    // Both values are multiples of 32, so the size is one too, as std::aligned_alloc requires.
    const unsigned pitch = alignedTo32(*width * 4);
    const unsigned rows = alignedTo32(*height);
    auto* memory = static_cast<unsigned char*>(std::aligned_alloc(32, size_t(pitch) * rows));
    if (!memory)
        return 0;
    // Resetting the pointer frees the previous buffer under the lock, so a running display never
    // reads freed memory.
    std::lock_guard guard(self->mutex_);
    self->buffer_.reset(memory);
    self->width_ = *width;
    self->height_ = *height;
    self->pitch_ = pitch;
    pitches[0] = pitch;
    lines[0] = rows;
    return 1;
}

void VlcVideoFrames::cleanup(void* opaque)
{
    auto* self = static_cast<VlcVideoFrames*>(opaque);
    std::lock_guard guard(self->mutex_);
    self->buffer_.reset();
    self->width_ = self->height_ = self->pitch_ = 0;
}

void* VlcVideoFrames::lock(void* opaque, void** planes)
{
    auto* self = static_cast<VlcVideoFrames*>(opaque);
    // Held while libVLC writes the picture, released in unlock().
    self->mutex_.lock();
    // The picture identifier is nullptr; unlock and display ignore it.
    planes[0] = self->buffer_.get();
    return nullptr;
}

void VlcVideoFrames::unlock(void* opaque, void*, void* const*)
{
    // Releases the mutex that lock() left held, so the two calls must come in pairs.
    static_cast<VlcVideoFrames*>(opaque)->mutex_.unlock();
}

void VlcVideoFrames::display(void* opaque, void*)
{
    auto* self = static_cast<VlcVideoFrames*>(opaque);
    bool tell = false;
    {
        std::lock_guard guard(self->mutex_);
        if (!self->buffer_)
            return;
        // The QImage only wraps the buffer, and the next picture overwrites it, so copy() detaches
        // the frame.
        self->latest_ = QImage(self->buffer_.get(), int(self->width_), int(self->height_), int(self->pitch_),
                               QImage::Format_RGB32)
                            .copy();
        // Three frames before one takeFrame give a single notification, and latest_ keeps the
        // third.
        tell = !self->waiting_;
        self->waiting_ = true;
    }
    // Called outside the lock, so frameReady_ can call takeFrame without deadlocking on the
    // non-recursive mutex.
    if (tell)
        self->frameReady_();
}

QImage VlcVideoFrames::takeFrame()
{
    std::lock_guard guard(mutex_);
    waiting_ = false;
    // Leaves a null image behind, so a second call returns null.
    return std::exchange(latest_, QImage());
}
