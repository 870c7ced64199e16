#pragma once

#include <QString>

// The image search as the cover worker uses it: the address of the result
// page for a title, and the link of the first picture on that page.
namespace ImageSearch {

// The result page of "<title> cover" pictures in JPEG; the title is asked
// for twice (query and previous query), both times as a search term that
// cannot end the query value it stands in.
QString searchAddress(const QString& base, const QString& title);

// The first picture link sits between ",imgurl:&quot;" and "&quot;,". The
// end is only looked for close behind the start: in the 256 characters that
// follow it, then in the 512.
struct PictureLink {
    enum class Outcome {
        NoStartMarker, // no picture on the page: the link is empty
        Found,
        NoEndMarker    // a start without an end close enough behind it
    };
    Outcome outcome = Outcome::NoStartMarker;
    QString link;
};
PictureLink firstPictureLink(const QString& page);

} // namespace ImageSearch
