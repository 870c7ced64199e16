#pragma once

// One test's program folder with a movies table, the shared statement object,
// the log book and the scripted seams: everything the two exports work with.

#include "support/ScriptedServices.h"

#include "filmstore/FilmStatements.h"
#include "filmstore/RecordRules.h"
#include "language/CurrentLanguage.h"
#include "log/LogBook.h"
#include "session/AppContext.h"

#include "Database.h"
#include "MoviesSchema.h"
#include "Query.h"

#include <QDir>
#include <QFile>
#include <QTest>

class ExportWorld {
public:
    ExportWorld()
        : database(seams.path(QStringLiteral("movies.abs")), QStringLiteral("movies"),
                   Database::OpenMode::CreateIfMissing),
          ABSQuery1(database), films(database, ABSQuery1), log(seams.clock)
    {
        database.open();
        MoviesSchema::create(database);
        database.setOpenMode(Database::OpenMode::ExistingFile);
    }

    // A film as the add operation stores it, at the next position.
    void add(const QString& title, const QString& actors = QStringLiteral("Weaver, Hurt"), int year = 2000)
    {
        NewFilm film;
        film.titel = padTitle(title);
        film.genre = QStringLiteral("Horror");
        film.id = generateID(film.genre, film.titel, films.wholeTable());
        film.added = QStringLiteral("01.02.2024");
        film.erscheinungsjahr = year;
        film.laufzeit = QTime(1, 52);
        film.fsk = 16;
        film.regisseur = QStringLiteral("Scott");
        film.schauspieler = actors;
        film.plot = QStringLiteral("Plot of ") + title;
        film.archiv = QStringLiteral("DVDM01");
        film.quali = QStringLiteral("DVD");
        film.rating = 7;
        film.comRating = 5;
        films.insertFilm(film);
    }

    // One row with exactly these fourteen stored values (a null QVariant is NULL).
    void addRow(const QVariantList& values)
    {
        QStringList marks;
        for (int i = 0; i < values.size(); ++i)
            marks << QStringLiteral("?");
        Query insert(database);
        insert.setSql(QStringLiteral("insert into movies (%1) values (%2);")
                          .arg(MoviesSchema::columnNames().join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
        for (int i = 0; i < values.size(); ++i)
            insert.bindValue(i, values.at(i));
        insert.execute();
    }

    // Many films in one transaction, "Film 00001" and on. The film at
    // longPlotAt (1-based; 0 for none) has a plot long enough to need the
    // engine's overflow pages (see cutOverflowChain).
    void addMany(int count, int longPlotAt = 0)
    {
        database.beginTransaction();
        for (int i = 1; i <= count; ++i) {
            const QString plot = i == longPlotAt ? QString(40000, QLatin1Char('Q')) : QStringLiteral(" Plot ");
            addRow({QStringLiteral(" 007-%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("01.02.2024"),
                    QStringLiteral("Film %1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral(" Horror "), 1980 + i % 40,
                    QStringLiteral(" 01:30:00"), 16, QStringLiteral(" Scott "), QStringLiteral(" Weaver, Hurt "),
                    plot, QStringLiteral(" DVDM01"), QStringLiteral(" DVD "), 7, 5});
        }
        database.commit();
    }

    // Damages the table part-way: cuts the overflow chain of the long plot
    // that addMany wrote. The films before it read as usual; reading that film
    // fails with the engine's "malformed" error.
    void cutOverflowChain()
    {
        database.close();
        QFile file(database.fileName());
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        const int pageSize = (quint8(bytes[16]) << 8) | quint8(bytes[17]);
        const QByteArray content(64, 'Q');
        bool cut = false;
        for (qsizetype page = 0; page + pageSize <= bytes.size() && !cut; page += pageSize) {
            const bool overflowPage = bytes.mid(page + 4, content.size()) == content;
            const bool hasNext = bytes.mid(page, 4) != QByteArray(4, '\0');
            if (overflowPage && hasNext) {
                bytes.replace(page, 4, QByteArray(4, '\0'));
                cut = true;
            }
        }
        QVERIFY(cut);
        file.seek(0);
        file.write(bytes);
        file.close();
    }

    ScriptedServices seams;
    Database database;
    Query ABSQuery1;
    FilmStatements films;
    LogBook log;
    CurrentLanguage language{true};
    Services services{seams.services()};
    AppContext context{services, log, language};
};
