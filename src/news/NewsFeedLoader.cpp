/*
 * Downloads one RSS feed into a working file and turns it into the rows of a news list, all on the
 * caller's thread and without widgets. readNewsFeed sends the request through downloadFeed, which
 * carries the known validators and the cancel token. It then sorts the answer into an outcome: not
 * modified, transfer failure, or a refusal. Only when the file parses does it read the rows
 * through feedRows and rowsOf.
 */
#include "news/NewsFeedLoader.h"

#include "answers/WorkingFile.h"
#include "answers/XmlAnswer.h"
#include "net/HttpErrorText.h"
#include "net/ServiceClient.h"
#include "util/ProgramError.h"

#include <QUrl>

#include <algorithm>

namespace {

ServiceAnswer downloadFeed(HttpClient& http, const QString& address, const FeedValidators& known,
                           const CancelToken& stop, const WorkingFile& file)
{
    ServiceRequest request;
    request.service = QStringLiteral("RSS");
    request.address = address;
    request.http.timeoutMs = FeedRequestTimeoutMs;
    request.http.maxBytes = FeedMaxBytes;
    // Empty validators leave the request unconditional; otherwise the site may answer "not
    // modified" instead of sending the body again.
    request.http.ifNoneMatch = known.etag;
    request.http.ifModifiedSince = known.lastModified;
    // Passing the token lets a cancelled pass abort the transfer itself rather than wait for the
    // timeout.
    request.http.cancel = stop;
    return ServiceClient(http).getToFile(request, file.path());
}

// The first "item" of the channel (the document element's first child
// element), and every element after it, are the rows.
QList<XmlElement> feedRows(const XmlAnswer& feed)
{
    const QList<XmlElement> channel = feed.root().children();
    if (channel.isEmpty())
        return {};
    // Children before the first "item" are dropped: for {title, link, item, item} the rows are the
    // two items. With no "item" at all, find_if returns end and every child is erased, giving no
    // rows.
    QList<XmlElement> rows = channel.first().children();
    const auto firstItem = std::find_if(rows.begin(), rows.end(),
                                        [](const XmlElement& element) { return element.name() == QLatin1String("item"); });
    rows.erase(rows.begin(), firstItem);
    return rows;
}

QList<QStringList> rowsOf(const XmlAnswer& feed, FeedKind kind)
{
    // Chart rows still get three entries, {title, "", ""}, so every list's columns line up.
    const bool withDetails = kind != FeedKind::Charts;
    QList<QStringList> rows;
    for (const XmlElement& row : feedRows(feed)) {
        // The feeds' texts come indented as the site lays out its XML.
        const QString title = row.text(QStringLiteral("title")).trimmed();
        const QString link = withDetails ? row.text(QStringLiteral("link")).trimmed() : QString();
        const QString description = withDetails ? row.text(QStringLiteral("description")).trimmed() : QString();
        rows.append(QStringList{title, link, description});
    }
    return rows;
}

} // namespace

QString feedTransferFailedText()
{
    return QStringLiteral("Kann keine Verbindung zum Internet aufbauen.Es werden keine RSS Feeds angezeigt");
}

QString feedTooLongText(const QString& address)
{
    // FeedMaxBytes is 8 << 20, so shifting right by 20 shows 8 as the megabyte count.
    return QStringLiteral("Der News-Feed %1 ist größer als %2 MB und wird nicht gelesen.")
        .arg(HttpErrorText::shownAddress(QUrl(address)))
        .arg(FeedMaxBytes >> 20);
}

FeedOutcome readNewsFeed(HttpClient& http, const ProgramFolder& folder, const QString& address, FeedKind kind,
                         const FeedValidators& known, const CancelToken& stop)
{
    const WorkingFile file(folder, QLatin1String(FeedWorkingFile));
    const ServiceAnswer answer = downloadFeed(http, address, known, stop, file);
    FeedOutcome outcome;
    // Tested before ok(), so a not-modified answer ends here as Unchanged and never reaches the
    // failure branch.
    if (answer.notModified()) {
        outcome.kind = FeedOutcome::Kind::Unchanged;
        return outcome;
    }
    if (!answer.ok()) {
        outcome.errorText = answer.http.tooLong ? feedTooLongText(address) : feedTransferFailedText();
        // kind is still its default, TransferFailed.
        return outcome; // TransferFailed
    }
    // Every later exit is a refusal unless the rows are read in full, which sets Rows last.
    outcome.kind = FeedOutcome::Kind::Refused;
    if (!file.exists()) {
        outcome.errorText = QStringLiteral("Kann Überschrift nicht lokalisieren!");
        return outcome;
    }
    // From here on the list is cleared before its document is read.
    outcome.listCleared = true;
    try {
        outcome.rows = rowsOf(XmlAnswer::fromFile(file.path(), XmlAnswer::Texts::CleanedLines), kind);
    } catch (const ProgramError& error) {
        outcome.errorText = error.message();
        return outcome;
    }
    outcome.kind = FeedOutcome::Kind::Rows;
    // Validators are taken only on success, so a refused or failed feed never updates what the
    // next request sends.
    outcome.validators = {answer.http.header("ETag"), answer.http.header("Last-Modified")};
    return outcome;
}
