#pragma once

// A stand-in for yt-dlp, first on the PATH while it lives: a small shell
// script whose body the test writes. Before its body runs it records the
// arguments it was given (one a line) and adds its process id to a list, so
// a test can see what the program asked last and whether every run ended. Without a body,
// no yt-dlp is on the PATH at all. The PATH before it comes back at the end.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

class StandInYtDlp {
public:
    // The script's body, run by /bin/sh with yt-dlp's arguments.
    explicit StandInYtDlp(const QByteArray& body) : savedPath_(qgetenv("PATH"))
    {
        QFile script(folder_.filePath(QStringLiteral("yt-dlp")));
        if (script.open(QIODevice::WriteOnly)) {
            script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + recordPath("arguments") + "'\necho $$ >> '"
                         + recordPath("pid") + "'\n" + body + "\n");
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", QFile::encodeName(folder_.path()) + ':' + savedPath_);
    }

    // A body that answers a watch page "…/watch?v=<id>" with the stream
    // "<streams>/<id>", as yt-dlp finds a video's file.
    static QByteArray streamsUnder(const QString& streams)
    {
        return "for last; do :; done\necho '" + streams.toUtf8() + "/'\"${last##*v=}\"";
    }

    // No yt-dlp to be found: the PATH holds only an empty folder.
    struct Missing {};
    explicit StandInYtDlp(Missing) : savedPath_(qgetenv("PATH")) { qputenv("PATH", QFile::encodeName(folder_.path())); }

    StandInYtDlp(const StandInYtDlp&) = delete;
    StandInYtDlp& operator=(const StandInYtDlp&) = delete;
    ~StandInYtDlp()
    {
        qputenv("PATH", savedPath_);
    }

    bool ran() const { return QFile::exists(recordPathText("pid")); }
    // The arguments of the last run, one an entry.
    QStringList arguments() const
    {
        QFile file(recordPathText("arguments"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        lines.removeLast(); // after the last line's break
        return lines;
    }
    // Whether the process of some run still exists (it is gone once ended and collected).
    bool stillRunning() const
    {
        QFile file(recordPathText("pid"));
        if (!file.open(QIODevice::ReadOnly))
            return false;
        for (const QByteArray& pid : file.readAll().split('\n'))
            if (!pid.isEmpty() && QDir(QStringLiteral("/proc/") + QString::fromLatin1(pid)).exists())
                return true;
        return false;
    }

private:
    QString recordPathText(const char* name) const { return folder_.filePath(QString::fromLatin1(name) + QStringLiteral(".txt")); }
    QByteArray recordPath(const char* name) const { return QFile::encodeName(recordPathText(name)); }

    QTemporaryDir folder_;
    QByteArray savedPath_;
};
