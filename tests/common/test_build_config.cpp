/*
 * Tests how BuildConfig::load reads an INI file of [Section] headers and Key=Value lines laid over
 * built-in values. Each known key replaces only its own field, and each line it cannot use is
 * reported in unreadableLines by line number and kind of fault. A path with no file leaves the
 * built-in values. writeIni puts the content under BuildConfig::FileName in a temporary folder,
 * and each case hands that path to load. The Online value is checked last, through
 * ConfiguredOnlineProbe, which weighs the configured mode against a scripted system answer.
 */
#include "config/BuildConfig.h"
#include "net/HttpSettings.h"
#include "support/ScriptedServices.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestBuildConfig : public QObject {
    Q_OBJECT

    static QString writeIni(const QTemporaryDir& dir, const QByteArray& content)
    {
        // The file takes the name load expects. The folder belongs to the caller's QTemporaryDir,
        // which must outlive the load that reads the returned path.
        const QString path = dir.filePath(QLatin1String(BuildConfig::FileName));
        QFile file(path);
        // qFatal aborts the whole run, because no case below can go on without its file.
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
        // The QFile closes, and so flushes, when it leaves scope on return, which is before load
        // opens the path.
        file.write(content);
        return path;
    }

private slots:
    void linesThatCannotBeReadAreNamed_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("notes");
        // CRLF endings, a ';' comment, a '#' comment and a blank line give no notes, so all of
        // these are skipped silently.
        QTest::newRow("a well-formed file, comments and blank lines") << QByteArray(
            "; mine\r\n\r\n[Keys]\r\nDatabasePassphrase=x\r\n# old\r\n[Network]\r\nOnline=off\r\n")
                                                                     << QStringList();
        QTest::newRow("a garbled line") << QByteArray("[Keys]\r\nDatabasePassphrase secret-words\r\n")
                                        << QStringList{QStringLiteral(
                                               "kelvora.ini, Zeile 2 ist weder ein Abschnitt [Name] noch ein Eintrag "
                                               "Schlüssel=Wert und wird übergangen.")};
        // The key is one letter off, so it gets a note and the passphrase keeps its built-in
        // value.
        QTest::newRow("a misspelt key") << QByteArray("[Keys]\r\nDatabasePasphrase=secret-words\r\n")
                                        << QStringList{QStringLiteral(
                                               "kelvora.ini, Zeile 2 nennt im Abschnitt [Keys] keinen Schlüssel, den "
                                               "das Programm kennt, und wird übergangen.")};
        QTest::newRow("a key before any section, an unknown section, a wrong online mode")
            << QByteArray("Proxy=none\r\n[Sever]\r\nUpdateServer=http://x\r\n[Network]\r\nOnline=yes\r\n")
            << QStringList{QStringLiteral("kelvora.ini, Zeile 1 steht vor dem ersten Abschnitt und wird übergangen."),
                           QStringLiteral("kelvora.ini, Zeile 2 nennt einen Abschnitt, den das Programm nicht kennt, "
                                          "und wird übergangen."),
                           QStringLiteral("kelvora.ini, Zeile 5 gibt für Online weder auto noch on noch off an und "
                                          "wird übergangen.")};
    }

    // Named once each, by number and fault; the words of a line never show,
    // since a line may hold a key.
    void linesThatCannotBeReadAreNamed()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, notes);
        QTemporaryDir dir;
        const BuildConfig config = BuildConfig::load(writeIni(dir, content));
        // This is an exact list comparison, so each fault gives exactly one note and nothing else
        // appears.
        QCOMPARE(config.unreadableLines, notes);
        // The garbled and misspelt rows carry the word "secret" in their values, so this shows
        // that a note leaves out the text of its line.
        QVERIFY(!config.unreadableLines.join(u' ').contains(QStringLiteral("secret")));
        // Only the first row sets the passphrase. In every other row it must stay at the built-in
        // value, so a rejected line changes nothing.
        QCOMPARE(config.databasePassphrase, content.contains("DatabasePassphrase=x") ? QStringLiteral("x")
                                                                                     : BuildConfig::defaults().databasePassphrase);
    }

    void withoutFileTheDefaultsHold()
    {
        QTemporaryDir dir;
        // The folder is empty, so no file exists at this path.
        const BuildConfig config = BuildConfig::load(dir.filePath(QStringLiteral("kelvora.ini")));
        QCOMPARE(config.databasePassphrase, QStringLiteral("kapwhemr2916bnvqx"));
        // Only the length of this value is pinned.
        QCOMPARE(config.addressPassphrase.size(), 66);
        QCOMPARE(config.rottenTomatoesKey, QStringLiteral("k2wmfzab8xqtlpcyodunhejr"));
        QCOMPARE(config.tmdbApi, QStringLiteral("https://api.themoviedb.org"));
        QCOMPARE(config.tmdbImages, QStringLiteral("https://image.tmdb.org"));
        QCOMPARE(config.tmdbApiKey, QString()); // the user's own, asked for at first use
        QCOMPARE(config.wikidataApi, QStringLiteral("https://www.wikidata.org"));
        QCOMPARE(config.wikipediaDe, QStringLiteral("https://de.wikipedia.org"));
        QCOMPARE(config.wikipediaEn, QStringLiteral("https://en.wikipedia.org"));
        // Every mirror slot is filled even without a file. The numbered OfdbMirror keys address
        // these slots.
        QCOMPARE(config.ofdbMirrors.size(), BuildConfig::MirrorCount);
        QVERIFY(config.online == OnlineMode::Auto);
        QCOMPARE(config.proxy, QString()); // the environment's
    }

    void keysOverrideOnlyWhatTheyName()
    {
        QTemporaryDir dir;
        // There are spaces around '=' and after the values of OfdbMirror3 and Proxy. The
        // comparisons below show that both are trimmed.
        const QString path = writeIni(dir, "[Servers]\r\nUpdateServer=http://127.0.0.1:8080\r\n"
                                           "OfdbMirror3 = http://127.0.0.1:9003 \r\n"
                                           "TmdbImages=http://127.0.0.1:9100\r\n"
                                           "WikipediaEn=http://127.0.0.1:9200\r\n"
                                           "[Keys]\r\nDatabasePassphrase=another one\r\nTmdbApiKey=0f1e2d3c\r\n"
                                           "[Trailer]\r\nAudioOutput=adummy\r\n"
                                           "[Network]\r\nProxy = http://proxy.example:3128 \r\n");
        const BuildConfig config = BuildConfig::load(path);
        const BuildConfig defaults = BuildConfig::defaults();
        QCOMPARE(config.updateServer, QStringLiteral("http://127.0.0.1:8080"));
        // OfdbMirror3 lands at index 2, so mirror numbers in the file count from 1.
        QCOMPARE(config.ofdbMirrors[2], QStringLiteral("http://127.0.0.1:9003"));
        // Slot 0 keeps its built-in value, so a mirror key replaces only its own slot.
        QCOMPARE(config.ofdbMirrors[0], defaults.ofdbMirrors[0]);
        QCOMPARE(config.databasePassphrase, QStringLiteral("another one"));
        QCOMPARE(config.addressPassphrase, defaults.addressPassphrase);
        QCOMPARE(config.trailerAudioOutput, QStringLiteral("adummy"));
        // The built-in audio output is empty, so the value checked above can only come from the
        // [Trailer] key.
        QCOMPARE(defaults.trailerAudioOutput, QString());
        QCOMPARE(config.tmdbImages, QStringLiteral("http://127.0.0.1:9100"));
        QCOMPARE(config.tmdbApi, defaults.tmdbApi);
        QCOMPARE(config.tmdbApiKey, QStringLiteral("0f1e2d3c"));
        QCOMPARE(config.proxy, QStringLiteral("http://proxy.example:3128"));
        // HttpSettings::from passes the configured proxy on unchanged.
        QCOMPARE(HttpSettings::from(config).proxy, config.proxy);
        QCOMPARE(config.wikipediaEn, QStringLiteral("http://127.0.0.1:9200"));
        QCOMPARE(config.wikipediaDe, defaults.wikipediaDe);
    }

    void onlineOverride_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("systemOnline");
        QTest::addColumn<bool>("expected");
        QTest::newRow("auto asks the system (online)") << QByteArray("auto") << true << true;
        QTest::newRow("auto asks the system (offline)") << QByteArray("auto") << false << false;
        QTest::newRow("on without a connection") << QByteArray("on") << false << true;
        QTest::newRow("off with a connection") << QByteArray("off") << true << false;
        // Surrounding spaces and upper case are accepted: " OFF " acts as off even while the
        // system reports online.
        QTest::newRow("any letter case") << QByteArray(" OFF ") << true << false;
        // An unrecognised value behaves as auto and follows the system's true. The first case
        // shows such a value also gets a note.
        QTest::newRow("unknown value means auto") << QByteArray("maybe") << true << true;
    }
    void onlineOverride()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, systemOnline);
        QFETCH(bool, expected);
        QTemporaryDir dir;
        // This case uses bare LF line endings, where the other cases use CRLF.
        const BuildConfig config = BuildConfig::load(writeIni(dir, "[Network]\nOnline=" + value + "\n"));
        ScriptedOnlineProbe system;
        system.online = systemOnline;
        // With on or off the probe overrides the system's answer. With auto it passes that answer
        // through, as the data rows show.
        ConfiguredOnlineProbe probe(config.online, system);
        QCOMPARE(probe.isOnline(), expected);
    }
};

QTEST_GUILESS_MAIN(TestBuildConfig)
#include "test_build_config.moc"
