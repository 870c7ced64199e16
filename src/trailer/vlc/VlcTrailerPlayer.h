#pragma once

#include "trailer/TrailerPlayer.h"
#include "trailer/vlc/VlcVideoFrames.h"
#include "net/HttpSettings.h"

#include <QPointer>
#include <QStringList>

#include <atomic>
#include <memory>

struct libvlc_event_t;
struct libvlc_instance_t;
struct libvlc_media_player_t;
class HttpStream;
class VideoPanel;

// The trailer player on libVLC's C interface. libVLC opens no address
// itself: it reads every video through media callbacks from an HttpStream,
// the program's own request path, so a redirect to a local file or to
// another scheme is refused there and named in the failure. Frames go into the panel
// (VlcVideoFrames), sound to libVLC's audio output. libVLC reports length,
// time and failures on its own threads; they are handed to this object's
// thread by queued calls and emitted there. Destroying the player stops playback and waits for
// libVLC's threads, so no frame or event can reach a panel that is gone.
class VlcTrailerPlayer final : public TrailerPlayer {
public:
    // Null, with the reason in whyNot, when libVLC does not start.
    static std::unique_ptr<TrailerPlayer> create(VideoPanel& panel, const QStringList& options,
                                                 const HttpSettings& http, QString& whyNot);
    ~VlcTrailerPlayer() override;

    QString unavailableReason() const override { return {}; }
    void play(const QString& address, bool startPaused) override;
    void stop() override;
    State state() const override;
    void pause() override;
    void resume() override;
    void setMuted(bool muted) override;
    bool isMuted() const override { return muted_; }
    bool isSeekable() const override;
    void setTime(qint64 milliseconds) override;
    qint64 length() const override;
    qint64 time() const override;

private:
    VlcTrailerPlayer(libvlc_instance_t* instance, libvlc_media_player_t* player, VideoPanel& panel,
                     HttpSettings http);
    static void onEvent(const libvlc_event_t* event, void* opaque);
    void showLatestFrame();
    // Emits failed() on this object's thread, from any thread, unless another
    // address is played by then.
    void reportFailure(const QString& refusal = QString());
    // Emits stateChanged() on this object's thread, from any thread.
    void reportStateChange();

    libvlc_instance_t* instance_;
    libvlc_media_player_t* player_;
    QPointer<VideoPanel> panel_;
    VlcVideoFrames frames_;
    // Counts the addresses played, so that a failure of the trailer before,
    // still queued, is not told as the new one's.
    std::atomic<int> playing_{0};
    std::atomic<bool> sawFrame_{false}; // a frame of the address played came out
    int failureTold_ = 0;               // the play whose failure was emitted (this thread only)
    bool muted_ = false;
    QString address_; // the address last played
    const HttpSettings http_;
    // The video being read; replaced only after libVLC's threads that read it have ended.
    std::unique_ptr<HttpStream> stream_;
};
