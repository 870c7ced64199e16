#pragma once

#include "DumpPlan.h"
#include "FilmTransfer.h"
#include "platform/Services.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

// What the converter does, apart from its window: the working database made
// from the delivered template, the v2 dump loaded as 8-bit text, rewritten
// for the three new columns, run against the working database and enciphered
// at rest. Every step reports as the window shows it: boxes through the
// Dialogs service (each error box after a beep) and log lines by signal.
class FileHandling : public QObject {
    Q_OBJECT
public:
    // The result of rewriting a dump: the 1-based position of its first insert
    // (0 when the dump has none) and the script from there on.
    struct Rewrite {
        qsizetype index = 0;
        QByteArray script;
    };

    static constexpr const char* TemplateFile = "DB/movies.abs";
    // The result, replaced only by a conversion that succeeded.
    static constexpr const char* ResultFile = "movies.abs";
    // The working copy of the template that a conversion fills.
    static constexpr const char* WorkingFile = "~patch_movies.abs";
    // Where the enciphered result is deciphered again to be checked; removed afterwards.
    static constexpr const char* CheckFile = "~check_movies.abs";

    explicit FileHandling(const Services& services, QObject* parent = nullptr);

    // Start: the greeting, then a fresh working copy of the template (or the
    // error box when the template is missing).
    void prepareWorkingDatabase();

    // Asks for a dump and reads it whole. False when the user cancelled or the
    // file was empty. A file that cannot be opened or read throws ProgramError.
    bool loadDump();

    // The rewrite for the current table layout: everything before the first
    // insert is dropped; the table name, the column lists and the tuple ends
    // of the film inserts are rewritten, never a quoted value (DumpPlan).
    static Rewrite rewriteDump(const QByteArray& dump);

    // The conversion: plan the dump (a statement other than an insert of films
    // stops it before any file is touched), insert the films into the working
    // database in one transaction, encipher it into movies.abs once it has
    // been read back. A failed conversion leaves an earlier result as it was.
    // True when the enciphered result is there.
    bool convert();
    // The same conversion with the reading and writing on a worker, so that
    // the window keeps answering; conversionFinished tells the end.
    void startConversion();
    bool converting() const { return converting_; }
    // Ends a running conversion at its next film; nothing is written then.
    void cancelConversion() { cancel_ = true; }
    ~FileHandling() override;

    const QString& dumpPath() const { return dumpPath_; }
    const QByteArray& dumpText() const { return dump_; }
    const QString& workingDatabasePath() const { return workingPath_; }
    QString resultPath() const;

signals:
    void logLineAdded(const QString& line);
    void dumpChosen(const QString& path);
    void dumpSizeKnown(qint64 bytes);
    void patchEnabledChanged(bool enabled);
    void conversionRunning(bool running);
    void conversionFinished(bool converted);

private:
    void addLog(const QString& line);
    void addLogLines(std::initializer_list<QString> lines);
    void failure(const QString& message); // beep, then the error box
    void copyTemplate(); // throws ProgramError
    // What the window shows of a plan; false when the conversion stops there.
    bool reportPlan(const DumpPlan& plan);
    FilmTransfer::Files transferFiles();
    bool reportTransfer(const FilmTransfer::Outcome& outcome);
    // Runs `work` on the worker and hands its result to `then` on this object's thread.
    template <typename Work, typename Then>
    void onWorker(Work work, Then then);
    void finishConversion(bool converted);

    Services services_;
    QString dumpPath_;
    QString workingPath_;  // empty while there is no working database
    QByteArray dump_;      // the dump as read, bytes in the Windows-1252 code page
    bool workingCopyUsed_ = false; // a conversion has filled or enciphered it
    bool converting_ = false;
    std::atomic_bool cancel_ = false;
    std::thread worker_;
};
