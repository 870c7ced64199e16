#pragma once

#include "platform/Services.h"

#include <QByteArray>
#include <QObject>
#include <QString>

// What the converter does, apart from its window: the working database made
// from the delivered template, the v2 dump loaded as 8-bit text, rewritten
// for the three new columns, run against the working database and enciphered
// at rest. Every step reports as the window shows it: boxes through the
// Dialogs service (each error box after a beep) and log lines by signal.
class FileHandling : public QObject {
    Q_OBJECT
public:
    // The result of rewriting a dump: the 1-based position of "INSERT INTO"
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
    static constexpr const char* DatabaseName = "movies";

    explicit FileHandling(const Services& services, QObject* parent = nullptr);

    // Start: the greeting, then a fresh working copy of the template (or the
    // error box when the template is missing).
    void prepareWorkingDatabase();

    // Asks for a dump and reads it whole. False when the user cancelled or the
    // file was empty. A file that cannot be opened or read throws ProgramError.
    bool loadDump();

    // The rewrite for the current table layout: everything before the first
    // "INSERT INTO" is dropped, then, in this order and each over the whole
    // text, the table name, the tuples followed by another one, the last tuple
    // of each statement and the column list. Case-sensitive, on the 8-bit text.
    static Rewrite rewriteDump(const QByteArray& dump);

    // The conversion: rewrite, insert into the working database in one
    // transaction, encipher it into movies.abs. A failed conversion leaves an
    // earlier result as it was. True when the enciphered result is there.
    bool convert();

    const QString& dumpPath() const { return dumpPath_; }
    const QByteArray& dumpText() const { return dump_; }
    const QString& workingDatabasePath() const { return workingPath_; }
    QString resultPath() const;

signals:
    void logLineAdded(const QString& line);
    void dumpChosen(const QString& path);
    void dumpSizeKnown(qint64 bytes);
    void patchEnabledChanged(bool enabled);

private:
    void addLog(const QString& line);
    void addLogLines(std::initializer_list<QString> lines);
    void failure(const QString& message); // beep, then the error box
    void copyTemplate(); // throws ProgramError
    bool fillWorkingDatabase(const QByteArray& script);
    bool encipherWorkingDatabase();

    Services services_;
    QString dumpPath_;
    QString workingPath_;  // empty while there is no working database
    QByteArray dump_;      // the dump as read, bytes in the Windows-1252 code page
    bool workingCopyUsed_ = false; // a conversion has filled or enciphered it
};
