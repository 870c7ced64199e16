/*
 * Runs yt-dlp as a child process for one watch page and turns its outcome into a single resolved
 * or failed signal. start arms the single-shot timer and launches the process; readOutput collects
 * standard output up to a cap; processFinished checks the exit and takes the first stream address.
 * A timeout, a failed start or too much output go through fail. done_ lets only the first outcome
 * be emitted, and end stops the timer and kills a running process after disconnecting it.
 */
#include "trailer/TrailerStreamResolver.h"

#include "trailer/ResolverOutput.h"

#include <QStandardPaths>

QString TrailerStreamResolver::installedProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("yt-dlp"));
}

QStringList TrailerStreamResolver::arguments(const QString& watchPage, const QString& proxy)
{
    QStringList arguments{QStringLiteral("-g"), QStringLiteral("-f"),
                          QStringLiteral("best[height<=?720][acodec!=?none][vcodec!=?none]/best[height<=?720]/best"),
                          QStringLiteral("--no-playlist")};
    // yt-dlp reads an empty proxy as a direct connection.
    if (proxy.compare(QStringLiteral("none"), Qt::CaseInsensitive) == 0)
        arguments << QStringLiteral("--proxy") << QString();
    else if (!proxy.isEmpty())
        arguments << QStringLiteral("--proxy") << proxy;
    return arguments << QStringLiteral("--") << watchPage;
}

TrailerStreamResolver::TrailerStreamResolver(QString program, int timeLimitMs, QObject* parent)
    : QObject(parent), program_(std::move(program)), timeLimitMs_(timeLimitMs)
{
    // yt-dlp reads nothing and its complaints are of no use here; its
    // standard error is not collected, so it cannot fill the memory either.
    process_.setStandardInputFile(QProcess::nullDevice());
    process_.setStandardErrorFile(QProcess::nullDevice());
    connect(&process_, &QProcess::readyReadStandardOutput, this, &TrailerStreamResolver::readOutput);
    connect(&process_, &QProcess::finished, this, &TrailerStreamResolver::processFinished);
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // A crash is judged from the exit status in processFinished instead.
        if (error == QProcess::FailedToStart)
            fail(QStringLiteral("yt-dlp ließ sich nicht starten"));
    });
    limit_.setSingleShot(true);
    connect(&limit_, &QTimer::timeout, this, [this] {
        // Shown in seconds: 20000 ms gives "20 s", 1500 ms "1.5 s".
        fail(QStringLiteral("yt-dlp hat in %1 s keine Adresse geliefert").arg(timeLimitMs_ / 1000.0));
    });
}

TrailerStreamResolver::~TrailerStreamResolver()
{
    // Set first, so nothing triggered while ending can emit a signal from the object being
    // destroyed.
    done_ = true;
    end();
}

void TrailerStreamResolver::start(const QString& watchPage)
{
    limit_.start(timeLimitMs_);
    // The timer runs before the launch, so a slow start counts against the limit as well.
    process_.start(program_, arguments(watchPage, proxy_), QIODevice::ReadOnly);
}

void TrailerStreamResolver::readOutput()
{
    // Read in bounded pieces: one byte over the limit is enough to know.
    while (!done_ && process_.bytesAvailable() > 0) {
        // Never reads past one byte over the cap: with 65,000 bytes held, at most 537 more are
        // read.
        output_ += process_.read(MaxOutputBytes + 1 - output_.size());
        if (output_.size() > MaxOutputBytes)
            fail(QStringLiteral("yt-dlp hat mehr als %1 kB ausgegeben").arg(MaxOutputBytes / 1024));
    }
}

void TrailerStreamResolver::processFinished(int exitCode, QProcess::ExitStatus status)
{
    // Drains what is still buffered before judging; an overflow found here has already failed and
    // set done_.
    readOutput();
    if (done_)
        return;
    if (status != QProcess::NormalExit)
        return fail(QStringLiteral("yt-dlp ist abgestürzt"));
    if (exitCode != 0)
        return fail(QStringLiteral("yt-dlp hat keinen Videostrom gefunden (Exit-Code %1)").arg(exitCode));
    const QString stream = ResolverOutput::firstStreamAddress(output_);
    if (stream.isEmpty())
        return fail(QStringLiteral("yt-dlp hat keine Web-Adresse geliefert"));
    // The process has already exited, so only the timer needs stopping before the answer is
    // emitted.
    done_ = true;
    limit_.stop();
    emit resolved(stream);
}

void TrailerStreamResolver::fail(const QString& reason)
{
    if (done_)
        return;
    done_ = true;
    end();
    emit failed(reason);
}

void TrailerStreamResolver::end()
{
    limit_.stop();
    // A process that has ended needs no kill; the timer is already stopped.
    if (process_.state() == QProcess::NotRunning)
        return;
    // Its answer no longer counts: nothing it prints or does is heard of again.
    process_.disconnect(this);
    process_.kill();
    // Blocks the calling thread for up to one second while the killed process exits.
    process_.waitForFinished(1000);
}
