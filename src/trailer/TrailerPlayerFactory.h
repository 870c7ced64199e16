#pragma once

#include <QStringList>

#include <memory>

class TrailerPlayer;
class VideoPanel;
struct HttpSettings;
struct BuildConfig;

namespace TrailerPlayerFactory {

// libVLC's start options for the search page's player: no window of its own
// and no X calls (frames are painted by the panel), deinterlacing by
// blending, and the configured audio output when one is set.
QStringList options(const BuildConfig& config);

// A libVLC player painting into the panel, or, when the build has no libVLC
// or libVLC cannot start with its plugins, a stand-in that says why. The
// player reads every video over the program's own request path, with these
// settings (the proxy). The panel must outlive the player.
std::unique_ptr<TrailerPlayer> create(VideoPanel& panel, const QStringList& options, const HttpSettings& http);

// Whether this build plays through libVLC at all.
bool builtWithLibVlc();

} // namespace TrailerPlayerFactory
