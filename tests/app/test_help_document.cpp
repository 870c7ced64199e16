// The help document that F1 and the help button open, as the build writes it
// into the portable folder: read back with poppler's pdftotext, it has the
// German guide and the README's user sections, and both name what a user
// looks for (the online sources, the CSV list, the filter, the keys, the
// passphrase and where to set it).

#include <QFile>
#include <QProcess>
#include <QTest>

class TestHelpDocument : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void namesWhatTheUserLooksFor_data();
    void namesWhatTheUserLooksFor();

private:
    QString german_;
    QString english_;
};

void TestHelpDocument::initTestCase()
{
    const QString document = QStringLiteral(KELVORA_DIST_DIR "/README/Readme_v3.0.pdf");
    QVERIFY2(QFile::exists(document), qPrintable(document));
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), document,
                                                  QStringLiteral("-")});
    QVERIFY2(pdftotext.waitForFinished(60000), "pdftotext (poppler-utils) did not run");
    QCOMPARE(pdftotext.exitCode(), 0);
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
    const qsizetype manual = text.indexOf(QStringLiteral("Skarnel-Manager v3.0 – Manual"));
    QVERIFY2(manual > 0, "the English manual follows the German one");
    german_ = text.left(manual);
    english_ = text.mid(manual);
}

void TestHelpDocument::namesWhatTheUserLooksFor_data()
{
    QTest::addColumn<bool>("german");
    QTest::addColumn<QStringList>("words");
    const QStringList both{"TMDb", "Wikidata", "CSV", "kelvora.ini", "TmdbApiKey", "DatabasePassphrase",
                           "F1", "dist/Kelvorav3/Kelvorav3", "yt-dlp"};
    QTest::newRow("German") << true
                            << both + QStringList{"Handbuch", "Das Programm starten", "Filter", "Strg+F",
                                                  "Welche Online-Quelle?", "Was die verschlüsselte Sammlung schützt"};
    QTest::newRow("English") << false
                             << both + QStringList{"Starting the program", "A short tour", "filter field", "Ctrl+F",
                                                   "Which online source to choose", "RottenTomatoesKey",
                                                   "What the enciphered collection protects"};
}

void TestHelpDocument::namesWhatTheUserLooksFor()
{
    QFETCH(bool, german);
    QFETCH(QStringList, words);
    const QString& text = german ? german_ : english_;
    for (const QString& word : words)
        QVERIFY2(text.contains(word), qPrintable(word));
    // The build commands and the sources' layout are for developers, not in the manual.
    QVERIFY(!text.contains(QStringLiteral("bench_film_pages")));
    QVERIFY(!text.contains(QStringLiteral("Layout of the sources")));
}

QTEST_GUILESS_MAIN(TestHelpDocument)
#include "test_help_document.moc"
