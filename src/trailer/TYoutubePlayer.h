#pragma once

#include <QByteArray>
#include <QString>

class HttpClient;
struct AppContext;

// The trailer search on the video site: the site's result page for the
// film's title, and the address of the first video linked in it. Made for
// one search and dropped after it.
class TYoutubePlayer {
public:
    // The result page blocks the user-interface thread while it loads, so it
    // gets a short limit.
    static constexpr int ResultPageTimeoutMs = 10000;

    explicit TYoutubePlayer(AppContext& context);

    // Leaves the trailer address in TrailerLink, or the empty text when the
    // page could not be read or links no well-formed video.
    void startGoogleTrailerQuery(const QString& MovieTitle);

    QString TrailerLink;
    QString VideoId;     // the identifier in TrailerLink
    QString Title;       // the search words
    QString SearchQuery; // the result page's address
    QByteArray TS;       // the result page as received

private:
    AppContext& context_;
    HttpClient& idHTTP1;
};
