#include "online/TThreadCover.h"

#include "online/ImageSearch.h"
#include "platform/HttpClientFactory.h"

#include <QScopeGuard>
#include <QUrl>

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

void TThreadCover::searchPictures()
{
    HttpRequest request;
    request.url = QUrl(SearchQuery);
    request.timeoutMs = SearchTimeoutMs;
    request.maxBytes = SearchPageMaxBytes;
    request.cancel = stop_;
    const HttpResult page = IdHTTP1->get(request);
    if (stopped())
        return;
    // A failed search is told, and the extraction still looks at whatever
    // came before the failure.
    if (!page.ok)
        reportError(QStringLiteral("Fehler bei der Erstellung des Streams : \n\r") + page.errorText);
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
    HttpRequest request;
    request.url = QUrl(Link);
    request.timeoutMs = PictureTimeoutMs;
    request.maxBytes = PictureMaxBytes;
    request.cancel = stop_;
    // The picture goes to a scratch file that replaces the cover file only
    // once it has arrived whole: a failed, cut or stopped download leaves the
    // cover as it was.
    const HttpResult picture = IdHTTP1->getToFile(request, CoverName);
    if (!picture.ok && !stopped())
        report_.AppendLogLine(QStringLiteral("FEHLER: Das Cover konnte nicht geladen werden : ") + picture.errorText,
                              LogColour::Red);
    return picture.ok;
}

void TThreadCover::reportError(const QString& text) const
{
    report_.AppendLogLine(text, LogColour::Red);
    report_.error(text);
}
