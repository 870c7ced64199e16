#pragma once

#include "lookup/VideoId.h"

#include <QByteArray>
#include <QString>

// The addresses of the trailer search on the video site, and the one piece
// taken from its answer: the identifier of the first video it links.
namespace TrailerAddress {

// Video identifiers on the site are exactly this long.
constexpr int VideoIdLength = VideoId::Length;

// "<title>+Trailer+deutsch", every blank a "+". Characters that would end
// the query value ("&", "#", "%") are percent-encoded, so a title never adds
// parameters of its own to the request.
QString searchWords(const QString& movieTitle);

// The site's result page for those words.
QString resultPage(const QString& siteAddress, const QString& searchWords);

// The identifier after the first "/watch?v=" of the page: exactly eleven
// letters, digits, "-" or "_", not followed by a twelfth of them. Anything
// else (a shorter, longer or foreign text) gives the empty text, so nothing
// from the page but a well-formed identifier reaches the trailer address.
QString firstVideoId(const QByteArray& page);

// Whether the text is such an identifier: exactly eleven letters, digits,
// "-" or "_". What another service names as a video passes here before it
// goes into a trailer address.
bool isVideoId(const QString& text);

// The video page of that identifier, with the player parameters appended
// as the site's embedding code writes them.
QString trailer(const QString& siteAddress, const QString& videoId);

// The plain watch page of that identifier, as a browser or yt-dlp opens it:
// without the embedding parameters, whose "?" and "&amp;" would otherwise
// become part of the identifier the site reads.
QString watchPage(const QString& siteAddress, const QString& videoId);

} // namespace TrailerAddress
