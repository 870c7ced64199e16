#pragma once

#include "UpdaterSettings.h"
#include "net/ServiceRequest.h"
#include "platform/Services.h"
#include "util/PreviousProgram.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>

// Everything the updater's window does, without the window: the checks, the
// requests to the update server, the digests, the replacement of the main
// program and the log lines. TFrmUpdate only shows it; tests drive it directly.
class UpdateRun : public QObject {
    Q_OBJECT
public:
    // Time and size limits of the three requests. The two texts are a few
    // bytes; a program file is allowed far more of both.
    struct Limits {
        int textTimeoutMs = 30000;
        qint64 textMaxBytes = 4096;
        int programTimeoutMs = 30 * 60 * 1000;
        // A download that receives nothing for this long ends with a message.
        int programStallMs = 60 * 1000;
        qint64 programMaxBytes = qint64(256) << 20;
        int maxRedirects = 10;
    };

    // The installed main program and the download beside it. The file carries
    // the platform's suffix; the server's resource keeps its ".exe".
#ifdef Q_OS_WIN
    static constexpr const char* ProgramFile = "Kelvorav3.exe";
    static constexpr const char* DownloadFile = "~Kelvorav3.exe";
#else
    static constexpr const char* ProgramFile = "Kelvorav3";
    static constexpr const char* DownloadFile = "~Kelvorav3";
#endif
    static constexpr const char* PreviousFile = PreviousProgram::FileName;
    static constexpr const char* DescriptorPath = "/update/settings.ini";
    static constexpr const char* DigestPath = "/update/hash.txt";
    static constexpr const char* ProgramPath = "/update/Kelvorav3.exe";

    explicit UpdateRun(const Services& services, QObject* parent = nullptr);

    void setLimits(const Limits& limits) { limits_ = limits; }

    // Creation of the window: removes a download left by an earlier run and
    // checks the connection. False when the updater has to end at once.
    bool FormCreate();
    // The start delay that gives the closing main program time to end, then
    // Timer2Timer; nothing more when the user closed the window meanwhile.
    void waitThenUpdate();
    void Timer2Timer();
    void doUpdate();
    // Closing the window never leaves a download behind.
    void FormClose();
    bool closed() const { return closed_; }

    void updateLog(const QString& message);
    bool IsConnectedToInternet();
    // Flag 0: the published digest (blanks and line breaks around it dropped).
    // Flag 1: the descriptor's version text into newVersion, the empty text
    // returned. On failure the run ends (functionFlag false) and the result is empty.
    QString readOnlineINIandHASH(const QString& link, const QString& section, const QString& ident, int flag);
    void DownloadNewEXE(const QString& link);
    // The SHA-1 digest of a file in the updater's folder as 40 upper-case
    // hexadecimal digits; the empty text (after its messages) when the file
    // cannot be read, and the updater then ends after the current step.
    QString buildHash(const QString& fileName);

    void IdHTTP1WorkBegin();
    void IdHTTP1Work(qint64 byteCount);
    static QString speedText(qint64 bytes, qint64 milliseconds);

    bool functionFlag() const { return functionFlag_; }
    const QString& newVersion() const { return newVersion_; }
    // True once the updater is to end: the window closes (and the program with it).
    bool closeRequested() const { return closeRequested_; }
    // The log lines as written, time stamp included.
    const QStringList& logLines() const { return logLines_; }

signals:
    void logLineAdded(const QString& line);
    void speedChanged(const QString& text);

private:
    // The updater ends after the current step's message; no later step runs.
    void end();
    void requestClose();
    QString address(const char* path) const;
    ServiceRequest request(const QString& address, bool programFile);
    // Keeps the installed program as PreviousFile, writes the execute
    // permission on the download, renames it over the installed program in
    // one step (the folder never lacks a whole program) and records the new
    // version; puts the old program back when the version cannot be written.
    bool replaceProgram();
    void reportCheckFailure(const QString& reason);

    const Services services_;
    // The running updater, whose kind of executable a download must be.
    QString ownProgramPath_;
    UpdaterSettings settings_;
    Limits limits_;
    QString newVersion_;
    bool functionFlag_ = true;
    bool closeRequested_ = false;
    bool closed_ = false;
    QStringList logLines_;
    QElapsedTimer workTick_;
    qint64 workCount_ = 0;
};
