#include "news/NewsFeedLoader.h"

#include "online/WorkingFile.h"
#include "online/XmlAnswer.h"
#include "log/LogBook.h"
#include "session/AppContext.h"
#include "util/ProgramError.h"

#include <QTreeWidget>
#include <QUrl>

#include <algorithm>

namespace {

HttpResult downloadFeed(HttpClient& http, const QString& address, const WorkingFile& file)
{
    HttpRequest request;
    request.url = QUrl(address);
    request.timeoutMs = FeedRequestTimeoutMs;
    request.maxBytes = FeedMaxBytes;
    return http.getToFile(request, file.path());
}

// The first "item" of the channel (the document element's first child
// element), and every element after it, are the rows.
QList<XmlElement> feedRows(const XmlAnswer& feed)
{
    const QList<XmlElement> channel = feed.root().children();
    if (channel.isEmpty())
        return {};
    QList<XmlElement> rows = channel.first().children();
    const auto firstItem = std::find_if(rows.begin(), rows.end(),
                                        [](const XmlElement& element) { return element.name() == QLatin1String("item"); });
    rows.erase(rows.begin(), firstItem);
    return rows;
}

} // namespace

void loadNewsFeed(AppContext& context, const QString& address, FeedKind kind, QTreeWidget& list)
{
    const WorkingFile file(context.services.folder, QLatin1String(FeedWorkingFile));
    if (!downloadFeed(context.services.http, address, file).ok) {
        context.log.AppendLogLine(
            QStringLiteral("Kann keine Verbindung zum Internet aufbauen.Es werden keine RSS Feeds angezeigt"),
            LogColour::Red);
        return;
    }
    if (!file.exists())
        throw ProgramError(QStringLiteral("Kann Überschrift nicht lokalisieren!"));

    list.clear();
    const XmlAnswer feed = XmlAnswer::fromFile(file.path(), XmlAnswer::Texts::CleanedLines);
    const bool withDetails = kind != FeedKind::Charts;
    for (const XmlElement& row : feedRows(feed)) {
        // The feeds' texts come indented as the site lays out its XML.
        const QString title = row.text(QStringLiteral("title")).trimmed();
        const QString link = withDetails ? row.text(QStringLiteral("link")).trimmed() : QString();
        const QString description = withDetails ? row.text(QStringLiteral("description")).trimmed() : QString();
        new QTreeWidgetItem(&list, QStringList{title, link, description});
    }
}
