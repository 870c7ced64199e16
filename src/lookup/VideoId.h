#pragma once

#include <QString>

// A video's identifier on the video site, as a source that names trailers
// hands it over and as the site's result page links it.
namespace VideoId {

// Identifiers on the site are exactly this long.
inline constexpr int Length = 11;

// Letters, digits, "-" and "_": nothing else appears in an identifier.
bool isCharacter(char16_t c);

// Exactly Length such characters: only then may the text go into a trailer
// address.
bool isValid(const QString& text);

} // namespace VideoId
