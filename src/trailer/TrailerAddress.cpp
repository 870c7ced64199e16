/*
 * Builds the video site's addresses by appending paths and fixed query parameters to the
 * configured site address, and finds a video identifier in a received result page.
 */
#include "trailer/TrailerAddress.h"

#include "lookup/SearchTerm.h"
#include "lookup/VideoId.h"

namespace TrailerAddress {

QString searchWords(const QString& movieTitle)
{
    return searchTermInQuery(movieTitle + QStringLiteral(" Trailer") + QStringLiteral(" deutsch"));
}

QString resultPage(const QString& siteAddress, const QString& searchWords)
{
    return siteAddress + QStringLiteral("/results?hl=de&biw=1600&bih=686&q=") + searchWords
           + QStringLiteral("&gbv=2&um=1&ie=UTF-8&gl=DE&sa=N&tab=v1");
}

QString firstVideoId(const QByteArray& page)
{
    static const QByteArray Marker("/watch?v=");
    const qsizetype start = page.indexOf(Marker);
    if (start < 0)
        return {};
    const qsizetype idStart = start + Marker.size();
    qsizetype end = idStart;
    // Counting goes one past VideoIdLength, so a longer run of identifier characters fails the
    // length check below instead of being cut short.
    while (end < page.size() && end - idStart <= VideoIdLength && VideoId::isCharacter(char16_t(uchar(page[end]))))
        ++end;
    // Only the first marker's identifier is checked; a malformed one gives the empty text, and
    // later links are not tried.
    if (end - idStart != VideoIdLength)
        return {};
    return QString::fromLatin1(page.mid(idStart, VideoIdLength));
}

bool isVideoId(const QString& text)
{
    return VideoId::isValid(text);
}

QString trailer(const QString& siteAddress, const QString& videoId)
{
    return siteAddress + QStringLiteral("/watch?v=") + videoId + QStringLiteral("?version=3&amp;autohide=1");
}

QString watchPage(const QString& siteAddress, const QString& videoId)
{
    return siteAddress + QStringLiteral("/watch?v=") + videoId;
}

} // namespace TrailerAddress
