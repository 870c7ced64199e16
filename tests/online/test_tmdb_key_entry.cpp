// The user's TMDb key: asked for when missing, stored in kelvora.ini beside
// the program with every other line kept, read back by the configuration,
// and never shown anywhere.

#include "OnlineWorld.h"
#include "lookup/tmdb/TmdbKeyEntry.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

// Registers std::optional<QString> with the meta-type system so that it can be a QTest data
// column. In the noKeyTaken rows an empty optional stands for a cancelled dialog.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// A well-formed key for the entry rows. The typed text wraps it in spaces and a tab, so the stored
// value shows that the entry trims the input.
const QString Key = QStringLiteral("00112233445566778899aabbccddeeff");

// Splits file bytes into lines at either CR LF or a lone LF, so the expected lists hold the same
// whatever line ending the file was written with.
QStringList linesOf(const QByteArray& bytes)
{
    QStringList lines = QString::fromUtf8(bytes).split(QRegularExpression(QStringLiteral("\r\n|\n")));
    // A final line break leaves one empty last element, and only that element is dropped. For
    // example, "a\nb\n" gives {"a", "b"}, while a blank line in the middle, as in the second row,
    // stays as "".
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

class TestTmdbKeyEntry : public QObject {
    Q_OBJECT

    static QString iniPath(const OnlineWorld& world) { return world.scripted.path(QStringLiteral("kelvora.ini")); }

    static void writeIni(const OnlineWorld& world, const QByteArray& bytes)
    {
        QFile file(iniPath(world));
        // QVERIFY returns from this void helper when it fails, so nothing is written. The failure
        // is still recorded for the running test.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static QByteArray iniBytes(const OnlineWorld& world)
    {
        QFile file(iniPath(world));
        // Returns the marker "<no file>" when the file cannot be opened, so a test can compare
        // against it to show that no kelvora.ini was created.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }

private slots:
    void enteredKeyIsStored_data()
    {
        // When "before" is empty the test writes nothing, so the first row starts with no
        // kelvora.ini at all.
        QTest::addColumn<QByteArray>("before"); // empty: no file
        QTest::addColumn<QStringList>("after");

        QTest::newRow("no file yet") << QByteArray() << QStringList{"[Keys]", "TmdbApiKey=" + Key};
        // The key line is expected right after the last existing entry of [Keys] and before the
        // comment that follows it. Every other line, the blank one included, must survive in its
        // order.
        QTest::newRow("beside other sections, comments and keys")
            << QByteArray("; my servers\r\n[Servers]\r\nTmdbApi=http://127.0.0.1:8080\r\n\r\n[Keys]\r\n"
                          "RottenTomatoesKey=abc\r\n; keep me\r\n[Network]\r\nOnline=on\r\n")
            << QStringList{"; my servers", "[Servers]",        "TmdbApi=http://127.0.0.1:8080", "",
                           "[Keys]",       "RottenTomatoesKey=abc", "TmdbApiKey=" + Key,      "; keep me",
                           "[Network]",    "Online=on"};
        QTest::newRow("a file without [Keys], line feeds only")
            << QByteArray("[Network]\nOnline=off\n")
            << QStringList{"[Network]", "Online=off", "[Keys]", "TmdbApiKey=" + Key};
        // Section and key names are matched here without regard to case. The existing lowercase
        // "tmdbapikey=" line receives the value, keeps its spelling, and no second key line is
        // added.
        QTest::newRow("an emptied key line")
            << QByteArray("[keys]\r\ntmdbapikey=\r\nDatabasePassphrase=geheim\r\n")
            << QStringList{"[keys]", "tmdbapikey=" + Key, "DatabasePassphrase=geheim"};
    }
    void enteredKeyIsStored()
    {
        QFETCH(QByteArray, before);
        QFETCH(QStringList, after);

        OnlineWorld world;
        if (!before.isEmpty())
            writeIni(world, before);
        // The configuration is loaded from the prepared file before the entry runs, so the later
        // comparisons set values read before the entry against values read back afterwards.
        world.services.config = BuildConfig::load(iniPath(world));
        // The whitespace around the key is deliberate. Every comparison below expects the bare
        // Key.
        world.scripted.dialogs.typedTexts.enqueue(QStringLiteral("  ") + Key + QStringLiteral("\t"));

        QVERIFY(TmdbKeyEntry(world.context).ensureKey());

        // Compared line by line, not byte by byte, so the rewritten file may use either line
        // ending.
        QCOMPARE(linesOf(iniBytes(world)), after);
        // Used at once, and read back at the next start with everything else the file says.
        QCOMPARE(world.services.config.tmdbApiKey, Key);
        const BuildConfig reread = BuildConfig::load(iniPath(world));
        QCOMPARE(reread.tmdbApiKey, Key);
        QVERIFY(reread.online == world.services.config.online);
        QCOMPARE(reread.rottenTomatoesKey, world.services.config.rottenTomatoesKey);

        // Exactly one dialog may appear, the text question; no further box follows a successful
        // save.
        const ScriptedDialogs::Shown& question = world.scripted.dialogs.shown.first();
        QCOMPARE(question.kind, QStringLiteral("text question"));
        QCOMPARE(question.title, QStringLiteral("TMDb API-Schlüssel"));
        QVERIFY2(question.text.contains(QLatin1String("www.themoviedb.org")), qPrintable(question.text));
        QCOMPARE(world.scripted.dialogs.shown.size(), 1);
        QCOMPARE(world.logLines(LogColour::Green), QStringList{"TMDb API-Schlüssel in kelvora.ini gespeichert."});
        world.keyNowhere(Key);
    }

    // A default OnlineWorld already holds a key, since the other tests clear it before asking. So
    // ensureKey succeeds without any dialog and without creating kelvora.ini.
    void aKeySetIsNotAskedFor()
    {
        OnlineWorld world;
        QVERIFY(TmdbKeyEntry(world.context).ensureKey());
        QCOMPARE(world.scripted.dialogs.shown.size(), 0);
        QCOMPARE(iniBytes(world), QByteArray("<no file>"));
    }

    // Nothing usable typed: no key, the file untouched, and a malformed key
    // refused without being shown.
    void noKeyTaken_data()
    {
        // An empty optional means the dialog was cancelled; a value is the text typed into it.
        QTest::addColumn<std::optional<QString>>("typed");
        QTest::addColumn<bool>("refusedBox");
        QTest::addColumn<QString>("red");

        const QString none = QStringLiteral("Kein TMDb API-Schlüssel eingegeben.");
        const QString refused = QStringLiteral(
            "Das ist kein TMDb API-Schlüssel: Er besteht nur aus Buchstaben, Ziffern, \".\", \"-\" und \"_\". Bitte "
            "den Schlüssel von der API-Seite deines TMDb-Kontos kopieren.");
        QTest::newRow("cancelled") << std::optional<QString>() << false << none;
        // Whitespace alone counts as no entry, just like cancelling: one red log line, with no
        // error box and no beep.
        QTest::newRow("blank") << std::optional<QString>(QStringLiteral("   ")) << false << none;
        // Each refused row contains a character outside letters, digits, ".", "-" and "_": a
        // space, a line break, "&" and "=", or a non-ASCII letter. Each is answered with one error
        // box carrying the red text and one beep.
        QTest::newRow("two words") << std::optional<QString>(QStringLiteral("secret-one secret-two")) << true << refused;
        QTest::newRow("a second line")
            << std::optional<QString>(QStringLiteral("secret-one\n[Keys]\nDatabasePassphrase=x")) << true << refused;
        QTest::newRow("a query of its own") << std::optional<QString>(QStringLiteral("secret-one&language=fr")) << true
                                            << refused;
        QTest::newRow("an umlaut") << std::optional<QString>(QStringLiteral("secret-öne")) << true << refused;
    }
    void noKeyTaken()
    {
        QFETCH(std::optional<QString>, typed);
        QFETCH(bool, refusedBox);
        QFETCH(QString, red);

        OnlineWorld world;
        // Cleared so that ensureKey has to ask. The file written below has a [Keys] section but no
        // TmdbApiKey.
        world.services.config.tmdbApiKey.clear();
        writeIni(world, "[Keys]\r\nRottenTomatoesKey=abc\r\n");
        world.scripted.dialogs.typedTexts.enqueue(typed);

        QVERIFY(!TmdbKeyEntry(world.context).ensureKey());

        QCOMPARE(world.services.config.tmdbApiKey, QString());
        // A byte comparison, because a missing or refused key must leave the file exactly as
        // written, CR LF endings included.
        QCOMPARE(iniBytes(world), QByteArray("[Keys]\r\nRottenTomatoesKey=abc\r\n"));
        QCOMPARE(world.logLines(LogColour::Red), QStringList{red});
        QCOMPARE(world.boxTexts(QStringLiteral("error")), refusedBox ? QStringList{red} : QStringList());
        QCOMPARE(world.scripted.desktop.beeps, refusedBox ? 1 : 0);
        // Every typed sample begins with "secret-", so that prefix is what must appear nowhere. A
        // cancelled dialog typed nothing, so there is nothing to look for.
        if (typed)
            world.keyNowhere(QStringLiteral("secret-"));
    }

    // A kelvora.ini that cannot be written keeps the key for this run and says so.
    void aFileThatCannotTakeTheKey()
    {
        OnlineWorld world;
        world.services.config.tmdbApiKey.clear();
        // A directory named kelvora.ini means the file cannot be written. Even so, ensureKey still
        // returns true and the key stays in the configuration for this run.
        QVERIFY(QDir(world.scripted.temporary.path()).mkdir(QStringLiteral("kelvora.ini"))); // a folder in its place
        world.scripted.dialogs.typedTexts.enqueue(Key);

        QVERIFY(TmdbKeyEntry(world.context).ensureKey());

        QCOMPARE(world.services.config.tmdbApiKey, Key);
        const QStringList errors = world.boxTexts(QStringLiteral("error"));
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().startsWith(QStringLiteral("Der TMDb API-Schlüssel konnte nicht in ")), qPrintable(errors.first()));
        // The failure text shows twice: once as the single error box and once as the only red log
        // line.
        QCOMPARE(world.logLines(LogColour::Red), errors);
        world.keyNowhere(Key);
    }
};

QTEST_GUILESS_MAIN(TestTmdbKeyEntry)
#include "test_tmdb_key_entry.moc"
