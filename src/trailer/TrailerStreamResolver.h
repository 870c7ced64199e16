#pragma once

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>

// Asks yt-dlp for the stream behind a video site's watch page, which libVLC
// cannot read by itself. yt-dlp runs as a program of its own, started with a
// fixed argument list (no shell), and the user-interface thread never waits
// for it: its answer arrives as a signal. It is given a time limit, and at
// most MaxOutputBytes of what it prints are kept; more, or no answer in time,
// ends it. Destroying the resolver ends a running yt-dlp at once and reports
// nothing.
class TrailerStreamResolver : public QObject {
    Q_OBJECT
public:
    static constexpr int DefaultTimeLimitMs = 20000;
    // A stream address is a line of a few kilobytes; this is far above it.
    static constexpr qint64 MaxOutputBytes = 64 * 1024;

    // Where yt-dlp is found on the PATH; empty when it is not installed.
    static QString installedProgram();
    // The arguments for a watch page: the stream address only, of one file
    // with picture and sound (libVLC plays no separate ones) of at most 720
    // lines, never a playlist; "--" keeps the address from being read as an
    // option. A format whose height or codecs the site does not name is
    // kept ("?"), and a page with only larger formats still gives its best.
    // The proxy is the [Network] Proxy setting: empty leaves yt-dlp the
    // environment's, "none" connects directly, anything else is the proxy.
    static QStringList arguments(const QString& watchPage, const QString& proxy = QString());

    explicit TrailerStreamResolver(QString program, int timeLimitMs = DefaultTimeLimitMs, QObject* parent = nullptr);
    ~TrailerStreamResolver() override;

    // The [Network] Proxy setting yt-dlp reaches the video site through.
    void setProxy(const QString& proxy) { proxy_ = proxy; }
    // Starts yt-dlp; exactly one of resolved() and failed() follows, unless
    // the resolver is destroyed first.
    void start(const QString& watchPage);

signals:
    void resolved(const QString& streamAddress);
    // Why there is no stream, in words for the log (German, as the trailer's lines).
    void failed(const QString& reason);

private:
    void readOutput();
    void processFinished(int exitCode, QProcess::ExitStatus status);
    void fail(const QString& reason);
    void end();

    QString proxy_;
    QString program_;
    int timeLimitMs_;
    QProcess process_;
    QTimer limit_;
    QByteArray output_;
    bool done_ = false;
};
