#include "trailer/vlc/VlcTrailerPlayer.h"

#include "trailer/HttpStream.h"
#include "widgets/VideoPanel.h"

#include <vlc/vlc.h>

#include <QByteArray>
#include <QUrl>

#include <cstdint>

#include <vector>

namespace {

constexpr libvlc_event_type_t ForwardedEvents[] = {
    libvlc_MediaPlayerLengthChanged, libvlc_MediaPlayerTimeChanged, libvlc_MediaPlayerEncounteredError,
    libvlc_MediaPlayerEndReached,    libvlc_MediaPlayerPlaying,     libvlc_MediaPlayerPaused,
    libvlc_MediaPlayerStopped};

// libVLC's media callbacks: the stream is the opaque pointer.
int openStream(void* opaque, void** data, std::uint64_t* size)
{
    *data = opaque;
    auto* stream = static_cast<HttpStream*>(opaque);
    if (!stream->open())
        return -1;
    // Without a length from the server the video's end is known only when it comes.
    const qint64 length = stream->length();
    *size = length >= 0 ? std::uint64_t(length) : UINT64_MAX;
    return 0;
}

ssize_t readStream(void* opaque, unsigned char* buffer, size_t length)
{
    return ssize_t(static_cast<HttpStream*>(opaque)->read(reinterpret_cast<char*>(buffer), qint64(length)));
}

int seekStream(void* opaque, std::uint64_t offset)
{
    return static_cast<HttpStream*>(opaque)->seek(offset) ? 0 : -1;
}

void closeStream(void* opaque)
{
    static_cast<HttpStream*>(opaque)->abort();
}

bool isWebAddress(const QUrl& address)
{
    return address.isValid() && (address.scheme() == QLatin1String("http") || address.scheme() == QLatin1String("https"))
           && !address.host().isEmpty();
}

QString lastLibVlcError()
{
    const char* message = libvlc_errmsg();
    return message ? QString::fromUtf8(message) : QString();
}

} // namespace

std::unique_ptr<TrailerPlayer> VlcTrailerPlayer::create(VideoPanel& panel, const QStringList& options,
                                                        const HttpSettings& http, QString& whyNot)
{
    std::vector<QByteArray> arguments;
    for (const QString& option : options)
        arguments.push_back(option.toUtf8());
    std::vector<const char*> argv;
    for (const QByteArray& argument : arguments)
        argv.push_back(argument.constData());

    libvlc_instance_t* instance = libvlc_new(int(argv.size()), argv.data());
    if (!instance) {
        const QString detail = lastLibVlcError();
        whyNot = QStringLiteral("libVLC konnte nicht gestartet werden")
                 + (detail.isEmpty() ? QString() : QStringLiteral(" (") + detail + u')');
        return nullptr;
    }
    // libVLC starts without its plugins too; without an audio output module
    // it has none of the others either (no demuxers, no decoders).
    libvlc_audio_output_t* outputs = libvlc_audio_output_list_get(instance);
    if (!outputs) {
        libvlc_release(instance);
        whyNot = QStringLiteral("die Plugins von libVLC fehlen");
        return nullptr;
    }
    libvlc_audio_output_list_release(outputs);
    libvlc_media_player_t* player = libvlc_media_player_new(instance);
    if (!player) {
        whyNot = QStringLiteral("libVLC konnte keinen Player anlegen (") + lastLibVlcError() + u')';
        libvlc_release(instance);
        return nullptr;
    }
    return std::unique_ptr<TrailerPlayer>(new VlcTrailerPlayer(instance, player, panel, http));
}

VlcTrailerPlayer::VlcTrailerPlayer(libvlc_instance_t* instance, libvlc_media_player_t* player, VideoPanel& panel,
                                   HttpSettings http)
    : instance_(instance), player_(player), panel_(&panel), frames_([this] {
          sawFrame_ = true;
          QMetaObject::invokeMethod(this, [this] { showLatestFrame(); }, Qt::QueuedConnection);
      }),
      http_(std::move(http))
{
    frames_.attachTo(player_);
    libvlc_event_manager_t* events = libvlc_media_player_event_manager(player_);
    for (const libvlc_event_type_t type : ForwardedEvents)
        libvlc_event_attach(events, type, &VlcTrailerPlayer::onEvent, this);
}

VlcTrailerPlayer::~VlcTrailerPlayer()
{
    // Stopping joins libVLC's input and video threads: after it no callback runs.
    if (stream_)
        stream_->abort();
    libvlc_media_player_stop(player_);
    libvlc_event_manager_t* events = libvlc_media_player_event_manager(player_);
    for (const libvlc_event_type_t type : ForwardedEvents)
        libvlc_event_detach(events, type, &VlcTrailerPlayer::onEvent, this);
    libvlc_media_player_release(player_);
    libvlc_release(instance_);
}

void VlcTrailerPlayer::onEvent(const libvlc_event_t* event, void* opaque)
{
    auto* self = static_cast<VlcTrailerPlayer*>(opaque);
    // On a libVLC thread: only queued calls to the user-interface thread from here.
    switch (event->type) {
    case libvlc_MediaPlayerLengthChanged: {
        const qint64 length = event->u.media_player_length_changed.new_length;
        QMetaObject::invokeMethod(self, [self, length] { emit self->lengthChanged(length); }, Qt::QueuedConnection);
        break;
    }
    case libvlc_MediaPlayerTimeChanged: {
        const qint64 time = event->u.media_player_time_changed.new_time;
        QMetaObject::invokeMethod(self, [self, time] { emit self->timeChanged(time); }, Qt::QueuedConnection);
        break;
    }
    case libvlc_MediaPlayerEncounteredError:
        self->reportFailure();
        self->reportStateChange();
        break;
    case libvlc_MediaPlayerEndReached:
        // An address that opens but holds no video (a web page) simply ends.
        if (!self->sawFrame_)
            self->reportFailure();
        self->reportStateChange();
        break;
    default:
        self->reportStateChange();
        break;
    }
}

void VlcTrailerPlayer::reportStateChange()
{
    QMetaObject::invokeMethod(this, [this] { emit stateChanged(); }, Qt::QueuedConnection);
}

void VlcTrailerPlayer::reportFailure(const QString& refusal)
{
    const int failedPlay = playing_.load();
    // The stream's own words: the refused redirect with its target, the status, the limit.
    const QString reason = !refusal.isEmpty() ? refusal : stream_ ? stream_->failure() : QString();
    QMetaObject::invokeMethod(
        this,
        [this, failedPlay, reason] {
            // libVLC may both fail and end: the address is told once.
            if (failedPlay != playing_.load() || failureTold_ == failedPlay)
                return;
            failureTold_ = failedPlay;
            emit failed(reason);
        },
        Qt::QueuedConnection);
}

void VlcTrailerPlayer::showLatestFrame()
{
    const QImage frame = frames_.takeFrame();
    if (panel_ && !frame.isNull())
        panel_->showFrame(frame);
}

void VlcTrailerPlayer::stop()
{
    // A read waiting for the network would hold libVLC's stop.
    if (stream_)
        stream_->abort();
    // Stopping joins libVLC's threads: every event of the trailer before has
    // been queued under the count before this one.
    libvlc_media_player_stop(player_);
    ++playing_;
    sawFrame_ = false;
    // A frame of the trailer before may still wait in the queue.
    frames_.takeFrame();
    if (panel_)
        panel_->clear();
}

void VlcTrailerPlayer::play(const QString& address, bool startPaused)
{
    stop();
    address_ = address;
    // Some audio outputs forget the setting with the stream they played.
    libvlc_audio_set_mute(player_, muted_);
    const QUrl url(address);
    if (!isWebAddress(url)) {
        reportFailure(QStringLiteral("nur Web-Adressen (http, https) werden abgespielt, nicht ")
                      + url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo));
        return;
    }
    auto stream = std::make_unique<HttpStream>(http_, url);
    libvlc_media_t* media =
        libvlc_media_new_callbacks(instance_, &openStream, &readStream, &seekStream, &closeStream, stream.get());
    if (!media) {
        reportFailure(QStringLiteral("libVLC konnte das Video nicht anlegen"));
        return;
    }
    if (startPaused)
        libvlc_media_add_option(media, ":start-paused");
    libvlc_media_player_set_media(player_, media);
    libvlc_media_release(media);
    // The stream before is read by nobody now: the stop above joined libVLC's threads.
    stream_ = std::move(stream);
    // A player that does not start sends no event of its own.
    if (libvlc_media_player_play(player_) != 0)
        reportFailure();
}

TrailerPlayer::State VlcTrailerPlayer::state() const
{
    switch (libvlc_media_player_get_state(player_)) {
    case libvlc_Opening:
    case libvlc_Buffering:
        return State::Opening;
    case libvlc_Playing:
        return State::Playing;
    case libvlc_Paused:
        return State::Paused;
    case libvlc_Stopped:
        return State::Stopped;
    case libvlc_Ended:
        return State::Ended;
    case libvlc_Error:
        return State::Failed;
    case libvlc_NothingSpecial:
        break;
    }
    return State::Idle;
}

void VlcTrailerPlayer::pause()
{
    libvlc_media_player_set_pause(player_, 1);
}

void VlcTrailerPlayer::resume()
{
    switch (libvlc_media_player_get_state(player_)) {
    case libvlc_Paused:
        libvlc_media_player_set_pause(player_, 0);
        break;
    case libvlc_Ended:
        // An ended trailer plays again only as a new start.
        play(address_, false);
        break;
    default:
        break;
    }
}

void VlcTrailerPlayer::setMuted(bool muted)
{
    muted_ = muted;
    libvlc_audio_set_mute(player_, muted);
}

bool VlcTrailerPlayer::isSeekable() const
{
    return libvlc_media_player_is_seekable(player_) != 0;
}

void VlcTrailerPlayer::setTime(qint64 milliseconds)
{
    libvlc_media_player_set_time(player_, milliseconds);
}

qint64 VlcTrailerPlayer::length() const
{
    return libvlc_media_player_get_length(player_);
}

qint64 VlcTrailerPlayer::time() const
{
    return libvlc_media_player_get_time(player_);
}
