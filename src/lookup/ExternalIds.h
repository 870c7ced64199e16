#pragma once

#include <QString>

// The ids under which other databases know a film; 0 or empty where unknown.
struct ExternalIds {
    QString imdbId;     // "tt0113277"
    qint64 tmdbId = 0;  // The Movie Database's film id
    QString wikidataId; // "Q47703"

    friend bool operator==(const ExternalIds&, const ExternalIds&) = default;
};
