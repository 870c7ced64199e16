#pragma once

#include "lookup/FilmDetails.h"

#include "platform/CancelToken.h"

#include <QString>

#include <optional>

// One online lookup run by the add button in lookup mode (OFDB or Rotten
// Tomatoes, by the main window's online source). It fills the fields of the
// new-film page for the typed title and lets the user confirm a candidate.
class OnlineLookup {
public:
    virtual ~OnlineLookup() = default;

    // Fills the entry fields for the text of EdTitel. Returns the community
    // rating text to store (OFDB: its rating, or empty for 0; Rotten
    // Tomatoes: "5.0"), or nothing when the entry ends without storing (no
    // candidate, or the lookup reported failure). A service that cannot be
    // reached or fails with a server error throws SourceUnreachable, a
    // cancelled lookup LookupCancelled (LookupFailures.h).
    virtual std::optional<QString> fillEntryFields(const QString& typedTitle) = 0;

    // The film the entry fields hold after fillEntryFields, with what the
    // source knows beyond the fields (TMDb: its id and poster path), for
    // the cover search of the same entry.
    virtual const FilmDetails& filledDetails() const = 0;

    // Ends the lookup's requests (and its pauses) when `token` is cancelled;
    // fillEntryFields then throws LookupCancelled. Set before it runs.
    virtual void cancelWith(const CancelToken& token) = 0;

    // The address of the looked-up film's poster, when the source knows one
    // (asked after fillEntryFields); empty lets the image search find a cover.
    virtual QString posterAddress() = 0;
};
