#pragma once

// The real main window on a temporary program folder, started on a database
// holding the given films; the film pages are the ones the window attaches.

#include "app/ShellFixture.h"

#include "mainwindow/FilmPages.h"
#include "filmstore/FilmStatements.h"
#include "filmstore/RecordRules.h"
#include "widgets/GeneralError.h"
#include "stats/StatisticsLabels.h"
#include "stats/StatisticsRecount.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <functional>

// A film as the add stores it (the texts framed by blanks); a null text or
// year is stored as no value.
struct StoredFilm {
    QString title;
    QString genre = QStringLiteral("Action");
    QVariant year = 2000;
    QString director = QStringLiteral("Regie");
    QString actors = QStringLiteral("Cast");
    QString plot = QStringLiteral("Plot");
    QString storage = QStringLiteral("DVDM01");
    QString added = QStringLiteral("01.01.2026");
};

struct FilmPagesWorld {
    ShellFixture shell;
    FilmPages* pages = nullptr;

    // Starts the program on a database holding the given films at positions 1, 2, ...
    explicit FilmPagesWorld(const QList<StoredFilm>& stored = {}, bool german = true)
        : FilmPagesWorld(german, [&stored](Database& database) { insertFilms(database, stored); })
    {
        start();
    }

    // A program folder whose database `fill` writes; the program starts with start().
    FilmPagesWorld(bool german, const std::function<void(Database&)>& fill)
    {
        shell.writeSettings(german ? QStringLiteral("Deutsch") : QStringLiteral("English"), QStringLiteral("5"));
        writeDatabase(fill);
        // The standard cover the search page shows for films without one.
        QImage standard(3, 4, QImage::Format_RGB32);
        standard.fill(Qt::blue);
        standard.save(shell.path(QStringLiteral("cover/no_cover.bmp")));
    }

    void start()
    {
        shell.start();
        pages = shell.window()->filmPages();
        QVERIFY2(pages, "the window attaches the film pages once the database is open");
        dialogs().shown.clear();
    }

    // movies.abs with the films `fill` inserts, enciphered as the program leaves it.
    void writeDatabase(const std::function<void(Database&)>& fill)
    {
        const QString file = shell.path(QStringLiteral("movies.abs"));
        QFile::remove(file);
        {
            Database database(file, QStringLiteral("movies"), Database::OpenMode::CreateIfMissing);
            database.open();
            MoviesSchema::create(database);
            fill(database);
            database.close();
        }
        EncryptDatabaseFile(file, shell.scripted.config.databasePassphrase);
    }

    static void insertFilms(Database& database, const QList<StoredFilm>& stored)
    {
        const auto framed = [](const QString& text, const QString& after = QStringLiteral(" ")) {
            return text.isNull() ? QVariant() : QVariant(u' ' + text + after);
        };
        Query insert(database);
        int count = 0;
        for (const StoredFilm& film : stored) {
            insert.setSql(QStringLiteral(
                "insert into movies (ID, Hinzugefuegt, Titel, Genre, Erscheinungsjahr, Laufzeit, FSK, Regisseur, "
                "Schauspieler, Plot, archiviert, Qualitaet, Bewertung, CommunityBewertung) "
                "values (?, ?, ?, ?, ?, ' 01:30:00', 12, ?, ?, ?, ?, ' DVD ', 7, 5)"));
            const QVariantList values{u' ' + generateID(film.genre, padTitle(film.title), count++),
                                      film.added,
                                      padTitle(film.title),
                                      framed(film.genre),
                                      film.year,
                                      framed(film.director),
                                      framed(film.actors),
                                      framed(film.plot),
                                      framed(film.storage, QString())};
            for (int i = 0; i < values.size(); ++i)
                insert.bindValue(i, values.at(i));
            insert.execute();
        }
    }

    ScriptedDialogs& dialogs() { return shell.scripted.dialogs; }
    TMainForm* window() const { return shell.window(); }
    template <typename Control>
    Control* control(const char* name) const { return shell.control<Control>(name); }
    void click(const char* name) { control<QAbstractButton>(name)->click(); }
    void setText(const char* name, const QString& text)
    {
        if (auto* edit = window()->findChild<QLineEdit*>(QLatin1String(name)))
            edit->setText(text);
        else
            control<QPlainTextEdit>(name)->setPlainText(text);
    }
    QString labelText(const char* name) const { return control<QLabel>(name)->text(); }

    // The rows of the table in insertion order: ID and title as stored.
    QList<QStringList> table(const QString& columns = QStringLiteral("ID, Titel")) const
    {
        Query read(shell.window()->ABSDatabase1());
        read.setSql(QStringLiteral("select %1 from movies order by rowid").arg(columns));
        read.open();
        QList<QStringList> rows;
        for (; !read.eof(); read.next()) {
            QStringList row;
            for (int i = 0; i < read.fieldCount(); ++i)
                row << read.text(i);
            rows << row;
        }
        return rows;
    }
    Query& current() const { return shell.window()->ABSQuery1(); }

    // A search on the search page: field entry, order, text, then the button.
    void search(int field, const QString& text, bool descending = false)
    {
        control<QComboBox>("AdvSmoothComboBoxSearchFor")->setCurrentIndex(field);
        control<QGroupBox>("AdvOfficeRadioGroupSearchFor")->findChildren<QRadioButton*>().at(descending ? 1 : 0)
            ->setChecked(true);
        setText("EdSearchFor", text);
        click("AdvSmoothButtonSearchFor");
    }

    // A manual entry with everything filled.
    void fillEntry(const QString& title, const QString& year = QStringLiteral("1999"))
    {
        setText("EdTitel", title);
        control<QComboBox>("AdvSmoothComboBoxGENRE")->setCurrentIndex(2);
        setText("EdJahr", year);
        setText("EdLaufzeit", QStringLiteral("01:45:00"));
        setText("EdFSK", QStringLiteral("16"));
        setText("EdRegisseur", QStringLiteral("Ridley Scott"));
        setText("MemoSchauspieler", QStringLiteral("Sigourney Weaver"));
        setText("MemoPlot", QStringLiteral("In space"));
        setText("EdArchiv", QStringLiteral("DVDM07"));
        control<QComboBox>("AdvSmoothComboBoxQUALI")->setCurrentIndex(2);
        control<QComboBox>("AdvSmoothComboBoxRATING")->setCurrentIndex(8);
    }
};

inline QList<StoredFilm> numberedFilms(int count)
{
    QList<StoredFilm> films;
    for (int i = 1; i <= count; ++i)
        films.append({QStringLiteral("Film number %1").arg(i), QStringLiteral("Action"), 1990 + i % 3});
    return films;
}
