#include "trailer/TYoutubePlayer.h"

#include "platform/Services.h"
#include "session/AppContext.h"
#include "online/TrailerAddress.h"

#include <QUrl>

TYoutubePlayer::TYoutubePlayer(AppContext& context) : context_(context), idHTTP1(context.services.http)
{
}

void TYoutubePlayer::startGoogleTrailerQuery(const QString& MovieTitle)
{
    TrailerLink.clear();
    VideoId.clear();
    TS.clear();
    const QString site = context_.services.config.videoSearch;
    Title = TrailerAddress::searchWords(MovieTitle);
    SearchQuery = TrailerAddress::resultPage(site, Title);

    HttpRequest request;
    request.url = QUrl(SearchQuery);
    request.timeoutMs = ResultPageTimeoutMs;
    const HttpResult result = idHTTP1.get(request);
    if (!result.ok) {
        // An error page or a broken transfer is not the result list: its
        // links are no trailer of this film.
        context_.services.dialogs.error(QStringLiteral("Fehler bei der Erstellung des Streams : \n\r")
                                        + result.errorText);
        return;
    }
    TS = result.body;
    VideoId = TrailerAddress::firstVideoId(TS);
    if (!VideoId.isEmpty())
        TrailerLink = TrailerAddress::trailer(site, VideoId);
}
