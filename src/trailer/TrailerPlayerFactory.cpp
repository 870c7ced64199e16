#include "trailer/TrailerPlayerFactory.h"

#include "config/BuildConfig.h"
#include "trailer/UnavailablePlayer.h"

#ifdef KELVORA_WITH_LIBVLC
#include "trailer/vlc/VlcTrailerPlayer.h"
#endif

namespace TrailerPlayerFactory {

QStringList options(const BuildConfig& config)
{
    QStringList options{QStringLiteral("--no-xlib"), QStringLiteral("--no-video-title-show"),
                        QStringLiteral("--deinterlace-mode=blend"), QStringLiteral("--snapshot-format=png")};
    // Trimmed, so a blank setting adds no option, and " pulse " gives "--aout=pulse".
    if (!config.trailerAudioOutput.trimmed().isEmpty())
        options << QStringLiteral("--aout=") + config.trailerAudioOutput.trimmed();
    return options;
}

std::unique_ptr<TrailerPlayer> create(VideoPanel& panel, const QStringList& options, const HttpSettings& http)
{
#ifdef KELVORA_WITH_LIBVLC
    QString whyNot;
    if (std::unique_ptr<TrailerPlayer> player = VlcTrailerPlayer::create(panel, options, http, whyNot))
        return player;
    return std::make_unique<UnavailablePlayer>(whyNot);
#else
    Q_UNUSED(panel);
    Q_UNUSED(options);
    Q_UNUSED(http);
    return std::make_unique<UnavailablePlayer>(QStringLiteral("das Programm wurde ohne libVLC gebaut"));
#endif
}

bool builtWithLibVlc()
{
#ifdef KELVORA_WITH_LIBVLC
    return true;
#else
    return false;
#endif
}

} // namespace TrailerPlayerFactory
