#pragma once

// A temporary program folder with a real enciphered movies.abs and
// settings.ini, scripted seams, and the shell that starts the real splash and
// main window on it.

#include "Database.h"
#include "MoviesSchema.h"
#include "Query.h"
#include "crypto/DatabaseFile.h"
#include "log/LogBook.h"
#include "mainwindow/TMainForm.h"
#include "settings/SettingsFile.h"
#include "session/ProgramLifetime.h"
#include "startup/Shell.h"
#include "platform/UiThreadSeams.h"
#include "support/ScriptedServices.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <type_traits>
#include <vector>

struct ShellFixture {
    ScriptedServices scripted;
    // The window's thread waits in these, as in the program.
    UiThreadSeams uiThread{scripted.http, scripted.dialogs, scripted.clock};
    Services services = uiThread.wrap(scripted.services());
    ProgramLifetime lifetime;
    int lockReleases = 0;
    std::unique_ptr<Shell> shell;

    ShellFixture()
    {
        writeSettings(QStringLiteral("German"), QStringLiteral("5"));
        QDir(scripted.temporary.path()).mkpath(QStringLiteral("cover"));
        writeDatabase(QStringLiteral("movies.abs"), 0);
    }
    ~ShellFixture()
    {
        shell.reset();
    }

    QString path(const QString& relative) const { return scripted.path(relative); }

    // settings.ini as a first start leaves it, with the given language and count.
    void writeSettings(const QString& language, const QString& launchCount, const QString& skin = QStringLiteral("0"))
    {
        const SettingsFile file(scripted.folder());
        QVERIFY(file.write({{QStringLiteral("SkinFile"), QStringLiteral("LastUsed"), skin},
                            {QStringLiteral("Language"), QStringLiteral("LastUsed"), language},
                            {QStringLiteral("Usage-Stats"), QStringLiteral("program starts"), launchCount},
                            {QStringLiteral("Kelvora-Version"), QStringLiteral("Version"), QStringLiteral("v3.120114")},
                            {QStringLiteral("Updated"), QStringLiteral("LastUpdated"), QStringLiteral("01.01.2026 10:00:00")}},
                           SettingsFile::Creation::CreateIfMissing));
    }
    QString setting(const QString& section, const QString& key) const
    {
        return SettingsFile(scripted.folder()).read(section, key).value_or(QStringLiteral("<no file>"));
    }

    // An enciphered database with `films` films of the genre Action.
    void writeDatabase(const QString& relative, int films)
    {
        const QString file = path(relative);
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile::remove(file);
        {
            Database database(file, QStringLiteral("movies"), Database::OpenMode::CreateIfMissing);
            database.open();
            MoviesSchema::create(database);
            Query insert(database);
            for (int i = 1; i <= films; ++i) {
                insert.setSql(QStringLiteral("insert into movies (ID, Hinzugefuegt, Titel, Genre, Plot, archiviert, "
                                             "Qualitaet) values (?, '01.01.2026', ?, ' Action ', ' Plot ', ' DVDM01', ' DVD ')"));
                insert.bindValue(0, QStringLiteral(" 001-41-%1").arg(i, 5, 10, QLatin1Char('0')));
                insert.bindValue(1, QStringLiteral("Film number %1").arg(i));
                insert.execute();
            }
            database.close();
        }
        EncryptDatabaseFile(file, scripted.config.databasePassphrase);
    }

    QByteArray bytes(const QString& relative) const
    {
        QFile file(path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool isPlainDatabase(const QString& relative) const { return bytes(relative).startsWith("SQLite format 3"); }
    bool exists(const QString& relative) const { return QFileInfo::exists(path(relative)); }

    SplashSequence::Outcome start()
    {
        shell = std::make_unique<Shell>(services, lifetime, [this] { ++lockReleases; }, &uiThread);
        return shell->start();
    }
    TMainForm* window() const { return shell ? shell->mainForm() : nullptr; }
    // The published version may arrive after the splash's wait; this waits
    // until it has been told (or the check has ended).
    void waitForVersionCheck() const
    {
        QTRY_VERIFY_WITH_TIMEOUT(shell && !shell->versionCheckPending(), 20000);
    }

    // The window's control of that name. A missing one fails the running
    // test with its name and hands back a stand-in, so the test program goes
    // on with the next test instead of crashing.
    template <typename Control>
    Control* control(const char* name) const
    {
        if (Control* found = window() ? window()->findChild<Control*>(QLatin1String(name)) : nullptr)
            return found;
        QTest::qFail(qPrintable(QStringLiteral("the main window has no control %1").arg(QLatin1String(name))),
                     __FILE__, __LINE__);
        Control* standIn = makeStandIn<Control>();
        standIns.emplace_back(standIn);
        return standIn;
    }
    template <typename Control>
    static Control* makeStandIn()
    {
        if constexpr (std::is_base_of_v<Control, QPushButton>)
            return new QPushButton; // stands in for the abstract button kinds too
        else if constexpr (std::is_default_constructible_v<Control>)
            return new Control;
        else
            return nullptr;
    }
    mutable std::vector<std::unique_ptr<QObject>> standIns;

    QStringList logTexts() const
    {
        QStringList texts;
        for (const LogBook::Line& line : window()->logBook().lines()) {
            const qsizetype stamp = line.text.indexOf(QStringLiteral("] : "));
            texts << (stamp >= 0 ? line.text.mid(stamp + 4) : line.text);
        }
        return texts;
    }
    bool logged(const QString& text, LogColour colour) const
    {
        for (const LogBook::Line& line : window()->logBook().lines()) {
            if (line.text.endsWith(QStringLiteral("] : ") + text) && line.colour == colour)
                return true;
        }
        return false;
    }
};
