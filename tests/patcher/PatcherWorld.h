#pragma once

// One test's converter on real files: a temporary patcher folder with the
// delivered template in DB/, the scripted seams, and the log lines the
// converter adds. The result is read back the way the main program reads its
// database: copied into a main-program folder, deciphered and opened by the
// film store, every film read through its statements.

#include "filehandling.h"

#include "Database.h"
#include "Query.h"
#include "filmstore/Backup.h"
#include "filmstore/DatabaseHeader.h"
#include "filmstore/DatabaseLifecycle.h"
#include "filmstore/FilmStatements.h"
#include "filmstore/InstanceControl.h"
#include "language/CurrentLanguage.h"
#include "log/LogBook.h"
#include "session/AppContext.h"
#include "util/Windows1252.h"

#include "support/ScriptedServices.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace PatcherFiles {

inline QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

inline QString fixture(const QString& name)
{
    return QStringLiteral(KELVORA_FIXTURES "/patcher/") + name;
}

inline QString deliveredTemplate()
{
    return QStringLiteral(KELVORA_DIST_DIR "/TOOLS/DB/movies.abs");
}

} // namespace PatcherFiles

// The main program never restarts in these tests; a restart would be a failure to open.
class NoRestart final : public InstanceControl {
public:
    void releaseSingleInstanceLock() override {}
    QString programFilePath() const override { return QStringLiteral("Kelvorav3"); }
    void endWithoutExitSequence() override {}
};

// The main program's view of a converted movies.abs.
class MainProgramReader {
public:
    explicit MainProgramReader(const QString& passphrase)
        : services(withPassphrase(scripted, passphrase)), log(scripted.clock), statement(database),
          backup(context, database, statement, instance)
    {
    }

    // The fourteen fields of every film in table order, integers as decimal text.
    QList<QStringList> films(const QString& convertedFile)
    {
        PatcherFiles::write(scripted.path(QStringLiteral("movies.abs")), PatcherFiles::read(convertedFile));
        DatabaseLifecycle lifecycle(context, database, statement, backup);
        if (lifecycle.openAtStart() != DatabaseLifecycle::Outcome::Opened)
            return {};
        FilmStatements store(database, statement);
        const int count = store.wholeTable();
        QList<QStringList> rows;
        for (statement.first(); rows.size() < count; statement.next()) {
            QStringList fields;
            for (int column = 0; column < statement.fieldCount(); ++column)
                fields << statement.text(column);
            rows << fields;
        }
        lifecycle.releaseDatabase();
        return rows;
    }

    static Services withPassphrase(ScriptedServices& world, const QString& passphrase)
    {
        world.config.databasePassphrase = passphrase;
        return world.services();
    }

    ScriptedServices scripted;
    Services services;
    LogBook log;
    CurrentLanguage language;
    AppContext context{services, log, language};
    Database database;
    Query statement;
    NoRestart instance;
    DatabaseBackup backup;
};

class PatcherWorld {
public:
    struct Setup {
        bool withTemplate = true;
        QString passphrase; // the configured DatabasePassphrase; empty for the default
    };

    PatcherWorld() : PatcherWorld(Setup{}) {}
    explicit PatcherWorld(const Setup& setup) : files(configured(scripted, setup))
    {
        if (setup.withTemplate)
            PatcherFiles::write(path(QStringLiteral("DB/movies.abs")), templateBytes());
        QObject::connect(&files, &FileHandling::logLineAdded, [this](const QString& line) { log << line; });
        QObject::connect(&files, &FileHandling::patchEnabledChanged, [this](bool on) { patchEnabled = on; });
        files.prepareWorkingDatabase();
    }

    static QByteArray templateBytes() { return PatcherFiles::read(PatcherFiles::deliveredTemplate()); }

    ScriptedServices scripted;
    FileHandling files;
    QStringList log;
    bool patchEnabled = false;

    QString path(const QString& relative) const { return scripted.path(relative); }
    QString result() const { return path(QStringLiteral("movies.abs")); }

    // Picks a dump in the file dialog and loads it.
    bool load(const QString& dumpPath)
    {
        scripted.dialogs.fileNames.enqueue(dumpPath);
        return files.loadDump();
    }
    // Loads a dump and converts it; true when the enciphered result is there.
    bool loadAndConvert(const QString& dumpPath)
    {
        return load(dumpPath) && files.convert();
    }

    QList<QStringList> filmsInResult() const
    {
        MainProgramReader reader(scripted.config.databasePassphrase);
        return reader.films(result());
    }
    // Films of a working copy that was left plain.
    static int filmCountOfPlainFile(const QString& path)
    {
        Database database(path, QStringLiteral("movies"));
        Query query(database);
        query.setSql(QStringLiteral("select count(*) from movies;"));
        query.open();
        return int(query.integer(0));
    }
    bool resultIsEnciphered() const
    {
        return !DatabaseHeader::fileStartsWithIt(result())
            && DatabaseHeader::encipheredFileStartsWithIt(result(), scripted.config.databasePassphrase);
    }

    static Services configured(ScriptedServices& world, const Setup& setup)
    {
        if (!setup.passphrase.isEmpty())
            world.config.databasePassphrase = setup.passphrase;
        return world.services();
    }

    // Everything the dialogs showed, as "kind|text".
    QStringList boxes() const
    {
        QStringList all;
        for (const ScriptedDialogs::Shown& box : scripted.dialogs.shown)
            all << box.kind + u'|' + box.text;
        return all;
    }
};
