#pragma once

// One test's film store on real files: a temporary program folder with
// movies.abs, the scripted seams, the log book, the connection and the
// statement object, and a shell stand-in that records the restart.

#include "crypto/DatabaseCipher.h"
#include "filmstore/Backup.h"
#include "filmstore/DatabasePaths.h"
#include "filmstore/InstanceControl.h"
#include "language/CurrentLanguage.h"
#include "log/LogBook.h"
#include "session/AppContext.h"

#include "Database.h"
#include "MoviesSchema.h"
#include "Query.h"
#include "Transaction.h"

#include "support/LogTexts.h"
#include "support/ScriptedServices.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Records what the restart asked of the shell, with the number of programs
// started by then (the settings must be written and the lock gone before the
// new instance starts).
class RecordingInstance final : public InstanceControl {
public:
    explicit RecordingInstance(ScriptedDesktop& desktop) : desktop_(desktop) {}

    QStringList events;
    QString program = QStringLiteral("/opt/Kelvorav3/Kelvorav3");

    void keepSessionSettings() override { events << QStringLiteral("settings kept, started %1").arg(starts()); }
    void releaseSingleInstanceLock() override { events << QStringLiteral("lock released, started %1").arg(starts()); }
    QString programFilePath() const override { return program; }
    void endWithoutExitSequence() override { events << QStringLiteral("ended, started %1").arg(starts()); }

    QStringList restartEvents() const
    {
        return {QStringLiteral("settings kept, started 0"), QStringLiteral("lock released, started 0"),
                QStringLiteral("ended, started 1")};
    }

private:
    qsizetype starts() const { return desktop_.started.size(); }
    ScriptedDesktop& desktop_;
};

class FilmStoreWorld {
public:
    FilmStoreWorld()
        : services(scripted.services()), log(scripted.clock), statement(database), instance(scripted.desktop),
          backup(context, database, statement, instance)
    {
        // As the start leaves it: every statement addresses movies.abs.
        database.setFileName(databasePath());
        database.setDatabaseName(QLatin1String(DatabasePaths::DatabaseName));
    }

    ScriptedServices scripted;
    Services services;
    LogBook log;
    CurrentLanguage language;
    AppContext context{services, log, language};
    Database database;
    Query statement;
    RecordingInstance instance;
    DatabaseBackup backup;

    QString path(const QString& relative) const { return scripted.path(relative); }
    QString databasePath() const { return DatabasePaths::database(scripted.folder()); }
    QString backupPath() const { return DatabasePaths::backup(scripted.folder()); }
    QString passphrase() const { return scripted.config.databasePassphrase; }

    static QByteArray read(const QString& filePath)
    {
        QFile file(filePath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void write(const QString& filePath, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(filePath).absolutePath());
        QFile file(filePath);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    QByteArray enciphered(const QByteArray& plain) const { return DatabaseCipher(passphrase()).encipher(plain); }

    // A plain database file with the table movies and the given titles; its bytes.
    QByteArray makePlainDatabase(const QString& filePath, const QStringList& titles) const
    {
        QFile::remove(filePath);
        {
            Database maker(filePath, QStringLiteral("movies"), Database::OpenMode::CreateIfMissing);
            maker.open();
            MoviesSchema::create(maker);
            Transaction transaction(maker);
            Query insert(maker);
            for (const QString& title : titles) {
                insert.setSql(QStringLiteral("insert into movies (ID, Hinzugefuegt, Titel, Plot, archiviert, "
                                             "Qualitaet) values (:id, '16.12.2026', :title, ' p ', '', ' DVD ')"));
                insert.bindValue(QStringLiteral("id"), QStringLiteral(" 010-%1").arg(title));
                insert.bindValue(QStringLiteral("title"), title);
                insert.execute();
            }
            transaction.commit();
        }
        return read(filePath);
    }
    // movies.abs as the program finds it at start: enciphered; returns the plain bytes.
    QByteArray placeEncipheredDatabase(const QStringList& titles)
    {
        const QByteArray plain = makePlainDatabase(databasePath(), titles);
        write(databasePath(), enciphered(plain));
        return plain;
    }
    // A backup holding the given titles; returns its enciphered bytes.
    QByteArray placeBackup(const QStringList& titles)
    {
        const QString scratch = path(QStringLiteral("backup-source.db"));
        const QByteArray backupBytes = enciphered(makePlainDatabase(scratch, titles));
        QFile::remove(scratch);
        write(backupPath(), backupBytes);
        return backupBytes;
    }

    // The titles in the table, through the program's own statement object.
    QStringList titles()
    {
        statement.setSql(QStringLiteral("select Titel from movies order by Titel;"));
        statement.open();
        QStringList found;
        for (statement.first(); !statement.eof(); statement.next())
            found << statement.text(0);
        statement.close();
        return found;
    }
    // The titles of a plain database file, read with a connection of its own.
    static QStringList titlesOfPlainFile(const QString& filePath)
    {
        Database reader(filePath, QStringLiteral("movies"));
        Query query(reader);
        query.setSql(QStringLiteral("select Titel from movies order by Titel;"));
        query.open();
        QStringList found;
        for (query.first(); !query.eof(); query.next())
            found << query.text(0);
        return found;
    }
    QStringList titlesOfEncipheredFile(const QString& filePath) const
    {
        const QString plainPath = path(QStringLiteral("check-%1.db").arg(QFileInfo(filePath).fileName()));
        write(plainPath, DatabaseCipher(passphrase()).decipher(read(filePath)));
        const QStringList found = titlesOfPlainFile(plainPath);
        QFile::remove(plainPath);
        return found;
    }

    // The log lines without their time stamps.
    QStringList logTexts() const { return logTextsOf(log); }
    bool logged(const QString& text, LogColour colour) const
    {
        for (const LogBook::Line& line : log.lines()) {
            if (line.colour == colour && line.text.endsWith(QStringLiteral("] : ") + text))
                return true;
        }
        return false;
    }
    // Everything the dialogs showed, as "kind|title|text".
    QStringList boxes() const
    {
        QStringList all;
        for (const ScriptedDialogs::Shown& box : scripted.dialogs.shown)
            all << box.kind + u'|' + box.title + u'|' + box.text;
        return all;
    }
};
