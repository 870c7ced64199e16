#pragma once

// A fresh movies table in a temporary folder, the shared statement object and
// the film statements over it, with a helper that adds films the way the add
// operation does (ID from the film's position, stored forms).

#include "filmstore/FilmStatements.h"
#include "filmstore/RecordRules.h"

#include "Database.h"
#include "MoviesSchema.h"
#include "Query.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class FilmTable {
public:
    FilmTable()
        : database(QDir(folder.path()).filePath(QStringLiteral("movies.abs")), QStringLiteral("movies"),
                   Database::OpenMode::CreateIfMissing),
          statement(database), films(database, statement)
    {
        database.open();
        MoviesSchema::create(database);
    }

    // Adds a film at the next position; returns its generated ID (without blank).
    QString add(const QString& title, const QString& genre = QStringLiteral("Horror"), int year = 2000,
                const QString& director = QStringLiteral("Scott"), int fsk = 16)
    {
        NewFilm film;
        film.titel = padTitle(title);
        film.genre = genre;
        film.id = generateID(genre, film.titel, films.wholeTable());
        film.added = QStringLiteral("01.02.2024");
        film.erscheinungsjahr = year;
        film.laufzeit = QTime(1, 52);
        film.fsk = fsk;
        film.regisseur = director;
        film.schauspieler = QStringLiteral("Weaver, Hurt");
        film.plot = QStringLiteral("Plot of ") + title;
        film.archiv = QStringLiteral("DVDM01");
        film.quali = QStringLiteral("DVD");
        film.rating = 7;
        film.comRating = 5;
        films.insertFilm(film);
        return film.id;
    }

    // A column of every row of the current result set, in its order.
    QStringList column(const QString& field)
    {
        QStringList values;
        for (int row = 0; row < statement.recordCount(); ++row)
            values << statement.valueAt(row, statement.fieldIndex(field)).toString();
        return values;
    }

    QStringList allIds()
    {
        films.wholeTable();
        return column(QStringLiteral("ID"));
    }

    QTemporaryDir folder;
    Database database;
    Query statement;
    FilmStatements films;
};
