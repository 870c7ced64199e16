// The built main program ended without its close: by a termination signal,
// and by the display server going away under it. Either way movies.abs is
// enciphered before the process ends, with every film, and read back here
// without the program's own cipher or engine.

#include "support/ReferenceCipher.h"
#include "support/TestFiles.h"

#include "Database.h"
#include "MoviesSchema.h"
#include "Query.h"
#include "crypto/DatabaseFile.h"
#include "settings/SettingsFile.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

#include <csignal>

namespace {

const QString Passphrase = QStringLiteral("passphrase-of-this-folder");
constexpr int Films = 37;
const QByteArray PlainHeader("SQLite format 3", 16);

// The films of a plain database file, counted by SQLite itself; -1 when it is none.
int countFilms(const QByteArray& plain)
{
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("read.db"));
    writeFile(path, plain);
    sqlite3* connection = nullptr;
    int films = -1;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &connection, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* count = nullptr;
        if (sqlite3_prepare_v2(connection, "select count(*) from movies;", -1, &count, nullptr) == SQLITE_OK
            && sqlite3_step(count) == SQLITE_ROW)
            films = sqlite3_column_int(count, 0);
        sqlite3_finalize(count);
    }
    sqlite3_close(connection);
    return films;
}

// A portable folder as the user has it, with the program copied in: its
// collection enciphered at rest under the folder's own passphrase, offline,
// so that no box and no server holds the start.
class RunningProgram {
public:
    RunningProgram()
    {
        QVERIFY(QFile::copy(QStringLiteral(KELVORAV3_PROGRAM), path(QStringLiteral("Kelvorav3"))));
        QDir(root.path()).mkpath(QStringLiteral("cover"));
        writeFile(path(QStringLiteral("kelvora.ini")),
                  "[Keys]\r\nDatabasePassphrase=" + Passphrase.toUtf8() + "\r\n[Network]\r\nOnline=off\r\n");
        const SettingsFile settings{ProgramFolder(root.path())};
        QVERIFY(settings.write({{QStringLiteral("SkinFile"), QStringLiteral("LastUsed"), QStringLiteral("0")},
                                {QStringLiteral("Language"), QStringLiteral("LastUsed"), QStringLiteral("Deutsch")},
                                {QStringLiteral("Usage-Stats"), QStringLiteral("program starts"), QStringLiteral("5")},
                                {QStringLiteral("Kelvora-Version"), QStringLiteral("Version"), QStringLiteral("v3.120114")},
                                {QStringLiteral("Updated"), QStringLiteral("LastUpdated"), QStringLiteral("01.01.2026 10:00:00")}},
                               SettingsFile::Creation::CreateIfMissing));
        writeCollection();
    }

    ~RunningProgram()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(10000);
        }
    }

    QString path(const QString& relative) const { return QDir(root.path()).filePath(relative); }

    void start(const QProcessEnvironment& extra = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("HOME"), runtime.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        for (const QString& key : extra.keys())
            environment.insert(key, extra.value(key));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(path(QStringLiteral("Kelvorav3")), {});
        QVERIFY2(process.waitForStarted(10000), qPrintable(process.errorString()));
    }

    // The main window has deciphered the collection and its event loop runs.
    bool waitUntilDeciphered()
    {
        QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired() && process.state() == QProcess::Running) {
            if (collection().startsWith(PlainHeader)) {
                // The rest of the window's creation, then its event loop.
                QTest::qWait(1500);
                return process.state() == QProcess::Running;
            }
            QTest::qWait(100);
        }
        return false;
    }

    bool waitForEnd() { return process.waitForFinished(30000); }

    QByteArray collection() const { return readFile(path(QStringLiteral("movies.abs"))); }
    QByteArray backup() const { return readFile(path(QStringLiteral("BACKUP/movies.abs.bak"))); }

    // What a reader of the format sees in an enciphered file: the films, or -1.
    static int filmsOfEnciphered(const QByteArray& cipher)
    {
        return countFilms(ReferenceCipher(Passphrase).decipher(cipher));
    }

    QStringList leftovers() const
    {
        // Scratch files begin with "~".
        return QDir(root.path()).entryList({QStringLiteral("~*")}, QDir::Files | QDir::Hidden)
               + QDir(path(QStringLiteral("BACKUP"))).entryList({QStringLiteral("~*")}, QDir::Files | QDir::Hidden);
    }

    QProcess process;

private:
    void writeCollection()
    {
        const QString file = path(QStringLiteral("movies.abs"));
        {
            Database database(file, QStringLiteral("movies"), Database::OpenMode::CreateIfMissing);
            database.open();
            MoviesSchema::create(database);
            Query insert(database);
            for (int i = 1; i <= Films; ++i) {
                insert.setSql(QStringLiteral("insert into movies (ID, Hinzugefuegt, Titel, Genre, Plot, archiviert, "
                                             "Qualitaet) values (?, '01.01.2026', ?, ' Action ', ' Plot ', ' A1 ', ' DVD ')"));
                insert.bindValue(0, QStringLiteral(" 001-41-%1").arg(i, 5, 10, QLatin1Char('0')));
                insert.bindValue(1, QStringLiteral("Film number %1").arg(i));
                insert.execute();
            }
        }
        EncryptDatabaseFile(file, Passphrase);
    }

    QTemporaryDir root;
    QTemporaryDir runtime; // the user's runtime folder, home of the single-instance lock
};

void expectEnciphered(const RunningProgram& program)
{
    const QByteArray collection = program.collection();
    QVERIFY2(!collection.startsWith(PlainHeader), "movies.abs was left plain");
    QCOMPARE(RunningProgram::filmsOfEnciphered(collection), Films);
    // Backed up as at a regular end, the same bytes.
    QCOMPARE(program.backup(), collection);
    QCOMPARE(program.leftovers(), QStringList());
}

} // namespace

class TestAbnormalEnd : public QObject {
    Q_OBJECT

private slots:
    void signalEndsEncipherTheCollection_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM (a logout, kill)") << int(SIGTERM);
        QTest::newRow("SIGHUP (the terminal closed)") << int(SIGHUP);
        QTest::newRow("SIGINT (Ctrl+C)") << int(SIGINT);
    }

    void signalEndsEncipherTheCollection()
    {
        QFETCH(int, signalNumber);
        RunningProgram program;
        program.start();
        QVERIFY2(program.waitUntilDeciphered(), "the program did not open its collection");

        QCOMPARE(::kill(pid_t(program.process.processId()), signalNumber), 0);
        QVERIFY(program.waitForEnd());

        // It ends by the very signal, as the sender expects.
        QCOMPARE(program.process.exitStatus(), QProcess::CrashExit);
        expectEnciphered(program);
    }

    void lostDisplayEnciphersTheCollection()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            QSKIP("Xvfb is not installed (build.sh installs it)");
        QProcess display;
        display.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                             QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                             QStringLiteral("1600x1200x24")});
        QVERIFY(display.waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(display.canReadLine() || display.state() != QProcess::Running, 20000);
        const QString number = QString::fromLatin1(display.readLine()).trimmed();
        QVERIFY2(!number.isEmpty(), "Xvfb named no display");

        RunningProgram program;
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + number);
        program.start(environment);
        QVERIFY2(program.waitUntilDeciphered(), "the program did not open its collection");

        display.kill();
        display.waitForFinished(10000);
        QVERIFY(program.waitForEnd());

        QCOMPARE(program.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.process.exitCode(), 1);
        expectEnciphered(program);
    }
};

QTEST_GUILESS_MAIN(TestAbnormalEnd)
#include "test_abnormal_end.moc"
