#pragma once

#include "net/ServiceRequest.h"
#include "log/QueuedReporter.h"
#include "platform/CancelToken.h"
#include "platform/HttpClient.h"

#include <QString>
#include <QThread>

#include <memory>

class HttpClientFactory;

// The automatic cover search of one added film, in a thread of its own: asks
// the image search for pictures of the title and downloads the first one
// into the film's cover file. A film whose poster is known gets that one, and
// the image search only when the poster cannot be downloaded. It gets
// everything it needs when it is made, reads no control, and reports only
// through its reporter's sender. Several run at once, each with its own
// client and its own cover file.
class TThreadCover final : public QThread {
    Q_OBJECT
public:
    struct Inputs {
        QString entryTitle;  // EdTitel as typed when the film was added
        QString imageSearch; // the image search's base address
        QString CoverName;   // full path of the cover file (CoverFiles' rule)
        // The film's poster when its lookup knows one: downloaded as the
        // cover before asking the image search. Empty for none.
        QString posterAddress;
    };

    // The result page of a search is small; a dead service costs seconds.
    static constexpr int SearchTimeoutMs = 10000;
    static constexpr qint64 SearchPageMaxBytes = 8 << 20;
    static constexpr int PictureTimeoutMs = 30000;
    static constexpr qint64 PictureMaxBytes = 32 << 20;

    // `clients` must outlive the thread. Once `stop` is cancelled the worker
    // ends at once, without writing or reporting anything more.
    TThreadCover(Inputs inputs, HttpClientFactory& clients, QueuedReporter::Sender report, CancelToken stop,
                 QObject* parent = nullptr);

protected:
    void run() override;

private:
    ServiceRequest request(const QString& service, const QString& address, int timeoutMs, qint64 maxBytes) const;
    void searchPictures();
    bool extractLink();
    bool downloadCover(); // false when no whole picture arrived
    void reportError(const QString& text) const;
    bool stopped() const { return stop_.isCancelled(); }

    HttpClientFactory& clients_;
    const QueuedReporter::Sender report_;
    const CancelToken stop_;

    const QString SearchQuery; // the image search's result page for the title
    const QString CoverName;
    const QString PosterAddress;
    QString Text; // the result page as text
    QString Link; // the first picture's address, empty when none
    std::unique_ptr<HttpClient> IdHTTP1; // made in the worker's own thread
};
