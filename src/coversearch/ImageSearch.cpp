/*
 * Forms the image-search result address for a title and cuts the first picture link out of the
 * page. The link is the text between the first start marker and the nearest end marker, and that
 * end is looked for only in a short window behind the start.
 */
#include "coversearch/ImageSearch.h"

#include "lookup/SearchTerm.h"

#include <QStringView>

namespace ImageSearch {

namespace {

const QString StartMarker = QStringLiteral(",imgurl:&quot;");
const QString EndMarker = QStringLiteral("&quot;,");
constexpr qsizetype Windows[] = {256, 512};

} // namespace

QString searchAddress(const QString& base, const QString& title)
{
    // The same encoded term fills both the q and the pq parameters.
    const QString term = searchTermInQuery(title);
    return base + QStringLiteral("/images/search?q=") + term + QStringLiteral("+cover+contains%3Ajpg&qs=n&form=QBIR&pq=") +
           term + QStringLiteral("+cover+contains%3Ajpg&sc=0-40&sp=-1&sk=");
}

PictureLink firstPictureLink(const QString& page)
{
    const qsizetype start = page.indexOf(StartMarker);
    if (start < 0)
        return {};
    const QStringView behindStart = QStringView(page).mid(start + StartMarker.size());
    // indexOf returns the first hit, so an end marker right at the start is found at 0 in both
    // windows. That empty link is refused, and the outcome is NoEndMarker.
    for (const qsizetype window : Windows) {
        const QStringView looked = behindStart.left(window);
        const qsizetype end = looked.indexOf(EndMarker);
        if (end >= 1)
            return {PictureLink::Outcome::Found, looked.left(end).toString()};
    }
    return {PictureLink::Outcome::NoEndMarker, {}};
}

} // namespace ImageSearch
