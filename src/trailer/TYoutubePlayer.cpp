/*
 * Fetches the video site's result page for the film's search words on the calling thread, keeps it
 * in TS, and takes the first linked video's identifier and trailer address from it.
 */
#include "trailer/TYoutubePlayer.h"

#include "net/ServiceClient.h"
#include "platform/Services.h"
#include "session/AppContext.h"
#include "trailer/TrailerAddress.h"


TYoutubePlayer::TYoutubePlayer(AppContext& context) : context_(context), idHTTP1(context.services.http)
{
}

void TYoutubePlayer::startGoogleTrailerQuery(const QString& MovieTitle)
{
    // These are cleared first, so a failed fetch or a page without a video leaves TrailerLink,
    // VideoId and TS empty.
    TrailerLink.clear();
    VideoId.clear();
    TS.clear();
    const QString site = context_.services.config.videoSearch;
    Title = TrailerAddress::searchWords(MovieTitle);
    SearchQuery = TrailerAddress::resultPage(site, Title);

    ServiceRequest request;
    request.service = QStringLiteral("VideoSearch");
    request.address = SearchQuery;
    request.http.timeoutMs = ResultPageTimeoutMs;
    const ServiceAnswer answer = ServiceClient(idHTTP1).get(request);
    // On failure, an error dialog shows the client's text and nothing is taken from the answer.
    if (!answer.ok()) {
        // An error page or a broken transfer is not the result list: its
        // links are no trailer of this film.
        context_.services.dialogs.error(QStringLiteral("Fehler bei der Erstellung des Streams : \n\r")
                                        + answer.http.errorText);
        return;
    }
    TS = answer.body;
    VideoId = TrailerAddress::firstVideoId(TS);
    if (!VideoId.isEmpty())
        TrailerLink = TrailerAddress::trailer(site, VideoId);
}
