#pragma once

#include "platform/CancelToken.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class HttpClient;
class ProgramFolder;

// The three news feeds of the start page, numbered in the order they load.
enum class FeedKind { CinemaNews = 0, Charts = 1, FilmNews = 2 };

// The working file every feed is downloaded into, and removed from again.
inline constexpr const char* FeedWorkingFile = "temp.adpheadlines.xml";
// A dead site costs one pass seconds, not more.
inline constexpr int FeedRequestTimeoutMs = 10000;
// No news feed comes near this; a longer one is a failure, never a full disk.
inline constexpr qint64 FeedMaxBytes = 8 << 20;

// How the site named the copy the list shows, so that an unchanged feed
// costs a short "not modified" answer and keeps its rows.
struct FeedValidators {
    QByteArray etag;
    QByteArray lastModified;

    bool isEmpty() const { return etag.isEmpty() && lastModified.isEmpty(); }
};

// What one feed's download and reading came to.
struct FeedOutcome {
    enum class Kind {
        Rows,           // the list shows these rows from now on
        Unchanged,      // the site says the feed is as before: the list keeps its rows
        TransferFailed, // logged; the list keeps its rows, the next feed loads
        Refused,        // the error box; the feeds after it wait for the next pass
    };
    Kind kind = Kind::TransferFailed;
    // Rows: caption the title, then the link and the description (the
    // charts keep only the title).
    QList<QStringList> rows;
    FeedValidators validators; // Rows: sent with the next request of this feed
    // Refused: the box's text. TransferFailed: the red line, which names the
    // size limit when the feed was larger, else says there is no connection.
    QString errorText;
    bool listCleared = false;  // Refused: the list had been cleared before the document was read
};

// Downloads the RSS 2.0 feed at the address into the working file, reads its
// rows and removes the file again, whatever happens. Touches no widget, so it
// runs on a worker with that worker's client. `known` are the validators of
// the rows the list shows now (empty: ask unconditionally).
FeedOutcome readNewsFeed(HttpClient& http, const ProgramFolder& folder, const QString& address, FeedKind kind,
                         const FeedValidators& known, const CancelToken& stop);

// The text of the red log line of a failed transfer.
QString feedTransferFailedText();
// The red line of a feed larger than FeedMaxBytes: the connection was there.
QString feedTooLongText(const QString& address);
