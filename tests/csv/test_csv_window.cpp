// The two CSV buttons of the options tool bar in the real main window, with
// scripted dialogs: the export file, the question before an import and what
// each answer does, a refused list, and the buttons' texts in both languages.

#include "app/ShellFixture.h"
#include "filmstore/RestrictedFolder.h"
#include "support/TestFiles.h"

#include <QComboBox>
#include <QLabel>
#include <QtTest>

namespace {

// Counts the rows of the movies table through the window's own database object, so the count sees
// what the buttons stored.
int storedFilms(ShellFixture& fixture)
{
    Query count(fixture.window()->ABSDatabase1());
    count.setSql(QStringLiteral("select count(*) from movies;"));
    count.open();
    return int(count.integer(0));
}

// The window in German on two films, with a list to import chosen in the file dialog.
void startWithList(ShellFixture& fixture, const QByteArray& list)
{
    // Settings and the two-film table are written before start. The list file can follow
    // afterwards because it is only read once the import button is clicked and the file dialog
    // hands out the queued name.
    fixture.writeSettings(QStringLiteral("Deutsch"), QStringLiteral("5"));
    fixture.writeDatabase(QStringLiteral("movies.abs"), 2);
    fixture.start();
    writeFile(fixture.path(QStringLiteral("list.csv")), list);
    // The queued name is what the next scripted file dialog returns.
    fixture.scripted.dialogs.fileNames.enqueue(fixture.path(QStringLiteral("list.csv")));
}

const QByteArray List = "Titel;Jahr;FSK\r\nBrazil;1985;12\r\n;1990;6\r\nZulu;1964;12\r\n";

} // namespace

class TestCsvWindow : public QObject {
    Q_OBJECT

private slots:
    // With three films stored, one click must write CSV-EXPORT/movies.csv starting with a UTF-8
    // byte order mark and the English header and holding the third film's row; the last box must
    // report three films.
    void exportWritesTheListBesideTheDump()
    {
        ShellFixture fixture;
        fixture.writeSettings(QStringLiteral("Deutsch"), QStringLiteral("5"));
        fixture.writeDatabase(QStringLiteral("movies.abs"), 3);
        fixture.start();
        fixture.control<QAbstractButton>("AdvSmoothButtonCSVEXPORT")->click();
        const QByteArray list = fixture.bytes(QStringLiteral("CSV-EXPORT/movies.csv"));
        QVERIFY2(list.startsWith("\xef\xbb\xbfTitle,Genre,Year") && list.contains("\r\nFilm number 3,Action,"), list);
        QVERIFY(fixture.logged(QStringLiteral("Erstelle einen CSV Export der Datenbank."), LogColour::Yellow));
        const ScriptedDialogs::Shown& box = fixture.scripted.dialogs.shown.last();
        QCOMPARE(box.title, QStringLiteral("INFO"));
        QVERIFY2(box.text.contains(QStringLiteral("Die Filmliste mit 3 Filmen wurde erfolgreich")), qPrintable(box.text));
    }

    // Each language gives the closing words the error box must end with when the disk fills.
    void exportToAFullDiskNamesTheCause_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("words");
        QTest::newRow("German") << "Deutsch" << "kann nicht geschrieben werden: der Datenträger ist voll.";
        QTest::newRow("English") << "English" << "cannot be written: the disk is full.";
    }

    // 2000 films cannot fit in 64 KiB, so the write fails part way. The box must name the file by
    // its native path, end with the cause in the chosen language and not fall back to a generic
    // error. Hidden entries are listed too, so a leftover temporary file would also fail the test.
    void exportToAFullDiskNamesTheCause()
    {
        QFETCH(QString, language);
        QFETCH(QString, words);
        ShellFixture fixture;
        fixture.writeSettings(language, QStringLiteral("5"));
        fixture.writeDatabase(QStringLiteral("movies.abs"), 2000);
        // The export folder must exist before the small drive is placed on it.
        QVERIFY(QDir().mkpath(fixture.path(QStringLiteral("CSV-EXPORT"))));
        QString whyNot;
        // Room for a part of the list only.
        const auto drive = MountedFolder::tinyDrive(fixture.path(QStringLiteral("CSV-EXPORT")), 64 * 1024, &whyNot);
        // Where no small drive can be made, the reason is reported and the test is skipped rather
        // than failed.
        if (!drive)
            QSKIP(qPrintable(whyNot));
        fixture.start();
        fixture.control<QAbstractButton>("AdvSmoothButtonCSVEXPORT")->click();

        const ScriptedDialogs::Shown& box = fixture.scripted.dialogs.shown.last();
        QCOMPARE(box.kind, QStringLiteral("error"));
        QVERIFY2(box.text.contains(QDir::toNativeSeparators(fixture.path(QStringLiteral("CSV-EXPORT/movies.csv"))))
                     && box.text.endsWith(words),
                 qPrintable(box.text));
        QVERIFY(!box.text.contains(QStringLiteral("Unknown error")));
        // Nothing half written is left on the drive.
        QCOMPARE(QDir(fixture.path(QStringLiteral("CSV-EXPORT"))).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // The answer true is queued for the question. The boxes are then read from the end: the file
    // dialog, then the question, then the result.
    void importAsksFirstAndAddsTheGoodRowsOnYes()
    {
        ShellFixture fixture;
        startWithList(fixture, List);
        fixture.scripted.dialogs.answers.enqueue(true);
        fixture.control<QAbstractButton>("AdvSmoothButtonCSVIMPORT")->click();

        const QList<ScriptedDialogs::Shown>& shown = fixture.scripted.dialogs.shown;
        QCOMPARE(shown.at(shown.size() - 3).kind, QStringLiteral("open"));
        const ScriptedDialogs::Shown& question = shown.at(shown.size() - 2);
        QCOMPARE(question.kind, QStringLiteral("question"));
        QCOMPARE(question.title, QStringLiteral("CSV importieren"));
        // The question separates its lines with \n\r: the counts, each skipped line with its
        // reason, then an empty line before the question itself.
        QCOMPARE(question.text, QStringLiteral("2 Filme werden der Datenbank hinzugefügt, 1 Zeilen werden "
                                               "übersprungen.\n\rZeile 3: Titel fehlt\n\r\n\rJetzt importieren ?"));
        QCOMPARE(shown.last().text, QStringLiteral("2 Filme wurden der Datenbank hinzugefügt, 1 Zeilen übersprungen !"));
        // The two films from before plus Brazil and Zulu.
        QCOMPARE(storedFilms(fixture), 4);
        // The statistics are recounted at once.
        QCOMPARE(fixture.control<QLabel>("AdvSmoothLabelGesamtStat")->text(), QStringLiteral("4"));
        QVERIFY(fixture.logged(QStringLiteral("Zeile 3: Titel fehlt"), LogColour::Red));
        QVERIFY(fixture.logged(QStringLiteral("2 Filme aus der CSV-Datei hinzugefügt."), LogColour::Green));
    }

    // The same import in both languages. The note names the lines whose title was cut, and the
    // summary shows that nothing was skipped for it.
    void importNamesTheLinesWhoseTitleIsCut_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("summary");
        QTest::newRow("German") << "Deutsch"
                                << "Die Titel in den Zeilen 2, 4 sind länger als 48 Zeichen und werden gekürzt gespeichert."
                                << "3 Filme wurden der Datenbank hinzugefügt, 0 Zeilen übersprungen !";
        QTest::newRow("English") << "English"
                                 << "The titles on lines 2, 4 are longer than 48 characters and are stored cut."
                                 << "3 films were added to the database, 0 lines skipped !";
    }

    void importNamesTheLinesWhoseTitleIsCut()
    {
        QFETCH(QString, language);
        QFETCH(QString, note);
        QFETCH(QString, summary);
        ShellFixture fixture;
        fixture.writeSettings(language, QStringLiteral("5"));
        fixture.writeDatabase(QStringLiteral("movies.abs"), 2);
        fixture.start();
        writeFile(fixture.path(QStringLiteral("list.csv")), "Title,Year\r\n" + QByteArray(10000, 'T')
                                                                + ",1999\r\nHeat,1995\r\n" + QByteArray(49, 'U')
                                                                + ",2001\r\n");
        fixture.scripted.dialogs.fileNames.enqueue(fixture.path(QStringLiteral("list.csv")));
        fixture.scripted.dialogs.answers.enqueue(true);
        fixture.control<QAbstractButton>("AdvSmoothButtonCSVIMPORT")->click();

        const QList<ScriptedDialogs::Shown>& shown = fixture.scripted.dialogs.shown;
        const ScriptedDialogs::Shown& question = shown.at(shown.size() - 2);
        QCOMPARE(question.kind, QStringLiteral("question"));
        // The note stands on a line of its own after the counts and before the empty line and the
        // question; the final box repeats it after the summary.
        QVERIFY2(question.text.contains(QStringLiteral("\n\r") + note + QStringLiteral("\n\r\n\r")),
                 qPrintable(question.text));
        QCOMPARE(shown.last().text, summary + QStringLiteral("\n\r") + note);
        QVERIFY(fixture.logged(note, LogColour::Yellow));
        Query titles(fixture.window()->ABSDatabase1());
        // Reads both cut titles back to check that each kept exactly 48 characters.
        titles.setSql(QStringLiteral("select Titel from movies where Titel like 'T%' or Titel like 'U%';"));
        titles.open();
        QCOMPARE(titles.text(0), QString(48, u'T'));
        titles.next();
        QCOMPARE(titles.text(0), QString(48, u'U'));
    }

    // Answering no must leave the two films alone, and the question stays the last box, so no
    // result box follows.
    void importStoresNothingOnNo()
    {
        ShellFixture fixture;
        startWithList(fixture, List);
        fixture.scripted.dialogs.answers.enqueue(false);
        fixture.control<QAbstractButton>("AdvSmoothButtonCSVIMPORT")->click();
        QCOMPARE(fixture.scripted.dialogs.shown.last().kind, QStringLiteral("question"));
        QCOMPARE(storedFilms(fixture), 2);
    }

    // A list with only a header is refused before any question: one error box, one beep, the
    // message logged in red, the unanswered-question count at zero and the table unchanged.
    void aRefusedListIsReportedAndNothingIsAsked()
    {
        ShellFixture fixture;
        startWithList(fixture, "Titel;Jahr\r\n");
        const int beeps = fixture.scripted.desktop.beeps;
        fixture.control<QAbstractButton>("AdvSmoothButtonCSVIMPORT")->click();
        const ScriptedDialogs::Shown& box = fixture.scripted.dialogs.shown.last();
        QCOMPARE(box.kind, QStringLiteral("error"));
        QCOMPARE(box.text, QStringLiteral("Die Datei enthält nur die Kopfzeile, aber keine Filme."));
        QCOMPARE(fixture.scripted.desktop.beeps, beeps + 1);
        QVERIFY(fixture.logged(box.text, LogColour::Red));
        QCOMPARE(fixture.scripted.dialogs.unansweredQuestions, 0);
        QCOMPARE(storedFilms(fixture), 2);
    }

    // Nothing is queued for the file dialog, so it yields no file, and the box count shows that
    // only that dialog was added.
    void cancellingTheFileDialogDoesNothing()
    {
        ShellFixture fixture;
        fixture.start();
        const qsizetype boxes = fixture.scripted.dialogs.shown.size();
        fixture.control<QAbstractButton>("AdvSmoothButtonCSVIMPORT")->click();
        QCOMPARE(fixture.scripted.dialogs.shown.size(), boxes + 1); // the file dialog only
    }

    void buttonsFollowTheLanguage_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("German") << 0 << QStringList{"CSV exportieren", "Filmliste als CSV (*.csv)", "CSV importieren",
                                                    "Filmliste aus CSV (*.csv)"};
        QTest::newRow("English") << 1 << QStringList{"Export CSV", "Film list as CSV (*.csv)", "Import CSV",
                                                     "Film list from CSV (*.csv)"};
    }

    void buttonsFollowTheLanguage()
    {
        QFETCH(int, entry);
        QFETCH(QStringList, texts);
        ShellFixture fixture;
        fixture.start();
        // Entry 0 of the language box is German and entry 1 is English, as the rows pair them.
        auto* box = fixture.control<QComboBox>("AdvSmoothComboBoxLANGUAGE");
        box->setCurrentIndex(entry);
        // setCurrentIndex alone does not emit activated, which Qt only sends for a user's choice,
        // so the signal is emitted by hand to run the window's language change.
        emit box->activated(entry);
        // The button texts and the file-type labels beside them must all change with the language.
        QCOMPARE((QStringList{fixture.control<QAbstractButton>("AdvSmoothButtonCSVEXPORT")->text(),
                              fixture.control<QLabel>("LbCSVEXPORT")->text(),
                              fixture.control<QAbstractButton>("AdvSmoothButtonCSVIMPORT")->text(),
                              fixture.control<QLabel>("LbCSVIMPORT")->text()}),
                 texts);
    }
};

// QTEST_MAIN creates a QApplication, which the real main window's widgets need.
QTEST_MAIN(TestCsvWindow)
#include "test_csv_window.moc"
