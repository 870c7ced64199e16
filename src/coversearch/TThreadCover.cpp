#include "coversearch/TThreadCover.h"

#include "net/ServiceClient.h"
#include "coversearch/ImageSearch.h"
#include "platform/HttpClientFactory.h"

#include <QScopeGuard>

namespace {

const QString NoLinkText = QStringLiteral("FEHLER: Ich konnte keine Links aus dem Suchergebnis extrahieren !");

} // namespace

TThreadCover::TThreadCover(Inputs inputs, HttpClientFactory& clients, QueuedReporter::Sender report,
                           CancelToken stop, QObject* parent)
    : QThread(parent), clients_(clients), report_(std::move(report)), stop_(std::move(stop)),
      SearchQuery(ImageSearch::searchAddress(inputs.imageSearch, inputs.entryTitle)),
      CoverName(std::move(inputs.CoverName)), PosterAddress(std::move(inputs.posterAddress))
{
    setObjectName(QStringLiteral("TThreadCover"));
}

void TThreadCover::run()
{
    report_.bringToFront();
    IdHTTP1 = clients_.make();
    // The client belongs to this thread and goes with it, on every way out.
    const auto dropClient = qScopeGuard([this] { IdHTTP1.reset(); });
    if (!PosterAddress.isEmpty()) {
        Link = PosterAddress;
        // A poster that cannot be had (gone, an outage) still leaves the
        // image search to find a cover.
        if (downloadCover() || stopped())
            return;
    }
    searchPictures();
    if (stopped() || !extractLink() || stopped())
        return;
    downloadCover();
}

ServiceRequest TThreadCover::request(const QString& service, const QString& address, int timeoutMs,
                                     qint64 maxBytes) const
{
    ServiceRequest request;
    request.service = service;
    request.address = address;
    request.http.timeoutMs = timeoutMs;
    request.http.maxBytes = maxBytes;
    request.http.cancel = stop_;
    return request;
}

void TThreadCover::searchPictures()
{
    const ServiceAnswer page = ServiceClient(*IdHTTP1).get(
        request(QStringLiteral("Bildersuche"), SearchQuery, SearchTimeoutMs, SearchPageMaxBytes));
    if (stopped())
        return;
    // A failed search is told, and the extraction still looks at whatever
    // came before the failure.
    if (!page.ok())
        reportError(QStringLiteral("Fehler bei der Erstellung des Streams : \n\r") + page.reason);
    Text = QString::fromUtf8(page.body);
}

bool TThreadCover::extractLink()
{
    const ImageSearch::PictureLink found = ImageSearch::firstPictureLink(Text);
    if (found.outcome == ImageSearch::PictureLink::Outcome::NoEndMarker) {
        report_.AppendLogLine(NoLinkText, LogColour::Red);
        return false;
    }
    Link = found.link;
    if (Link.isEmpty()) {
        reportError(NoLinkText);
        return false;
    }
    return true;
}

bool TThreadCover::downloadCover()
{
    report_.AppendLogLine(QStringLiteral("Downloade Cover..."), LogColour::Green);
    // The cover file is replaced only by a picture that arrived whole and
    // decodes: a failed, cut or stopped download, or an error page in place
    // of the picture, leaves the cover as it was.
    const ServiceAnswer picture = ServiceClient(*IdHTTP1).getPicture(
        request(QStringLiteral("Bilderdienst"), Link, PictureTimeoutMs, PictureMaxBytes), CoverName);
    if (!picture.ok() && !stopped())
        report_.AppendLogLine(QStringLiteral("FEHLER: Das Cover konnte nicht geladen werden : ") + picture.reason,
                              LogColour::Red);
    return picture.ok();
}

void TThreadCover::reportError(const QString& text) const
{
    report_.AppendLogLine(text, LogColour::Red);
    report_.error(text);
}
