#pragma once

#include <QString>

struct Services;

// Where a TMDb poster is downloaded from. The picture base address and the
// size come from TMDb's /3/configuration, asked once per run (per TMDb
// address); when that fails, [Servers] TmdbImages and the size w500 are used.
// Nothing here ends an entry: a failure only means the image search finds
// the cover.
namespace TmdbPosters {

inline constexpr int AnswerTimeoutMs = 5000;
inline constexpr qint64 MaxAnswerBytes = 1 << 20;
// The covers' size when TMDb offers it; otherwise the largest below it.
inline constexpr const char* CoverSize = "w500";

// The address of the poster "/abc.jpg"; empty for none or a path that is no
// single file name.
QString posterAddress(Services& services, const QString& posterPath, bool german);

// The poster of the film with that TMDb id, asked of TMDb with the user's
// key; empty without a key, without a poster, or when TMDb fails.
QString posterOfFilm(Services& services, qint64 tmdbId, bool german);

// Forgets what /3/configuration said (for a test that starts a new "run").
void forgetConfiguration();

} // namespace TmdbPosters
