#pragma once

#include "filmstore/SearchFields.h"

#include "Database.h"

#include <QString>
#include <QTime>
#include <QVariant>

#include <array>
#include <optional>

class Query;


// The columns a field update may change. The column is always taken from this
// list, never from text, so no statement is ever built from user input.
enum class FilmColumn {
    ID, Titel, Genre, Erscheinungsjahr, Laufzeit, FSK,
    Regisseur, Schauspieler, Plot, archiviert, Qualitaet, Bewertung
};

// A film as the entry page hands it over: the title after both title rules,
// the free texts after the apostrophe rule, the ratings read as numbers.
// insertFilm stores them in their stored forms (the blank frames).
struct NewFilm {
    QString id; // the generated ID, without the leading blank
    QString added; // "dd.mm.yyyy"
    QString titel;
    QString genre; // one of the ten genre values
    int erscheinungsjahr = 0;
    QTime laufzeit;
    int fsk = 0;
    QString regisseur;
    QString schauspieler;
    QString plot;
    QString archiv;
    QString quali;
    int rating = 0;
    int comRating = 0;
};

// One genre bucket of the statistics: the stored value it counts, the result
// column and the count statement, exactly as the statistics run them.
struct GenreCountStatement {
    const char* storedGenre;
    const char* column;
    const char* sql;
};

inline constexpr std::array<GenreCountStatement, 10> GenreCountStatements{{
    {" Action ", "GenreAction", "select count (Genre) as GenreAction from movies where Genre = ' Action ';"},
    {" Drama ", "GenreDrama", "select count (Genre) as GenreDrama from movies where Genre = ' Drama ';"},
    {" Science-Fiction ", "GenreSciFi", "select count (*) as GenreSciFi from movies where Genre = ' Science-Fiction ';"},
    {" Comedy ", "GenreComedy", "select count (Genre) as GenreComedy from movies where Genre = ' Comedy ';"},
    {" Romance ", "GenreRomance", "select count (Genre) as GenreRomance from movies where Genre = ' Romance ';"},
    {" Thriller ", "GenreThriller", "select count (Genre) as GenreThriller from movies where Genre = ' Thriller ';"},
    {" Horror ", "GenreHorror", "select count (*) as GenreHorror from movies where Genre = ' Horror ';"},
    {" Porn ", "GenrePorn", "select count (*) as GenrePorn from movies where Genre = ' Porn ';"},
    {" Documentation ", "GenreDocumentation", "select count (Genre) as GenreDocumentation from movies where Genre = ' Documentation ';"},
    {" Other ", "GenreOther", "select count (*) as GenreOther from movies where Genre = ' Other ';"},
}};

// The film operations' statements. Each runs on the shared statement object
// (so it replaces the current result set the grids show, as every statement
// of the program does), with every value bound as a parameter. Database
// errors are not caught: they throw ProgramError with the engine's message.
class FilmStatements {
public:
    FilmStatements(Database& database, Query& statement);

    Query& statement() const { return statement_; }

    // "select * from movies;" opened; returns its record count.
    int wholeTable();
    // "delete from movies;"
    void deleteEverything();

    // Number of films whose Titel equals the title exactly (column TitelCheck).
    int titleCount(const QString& title);

    // Number of films matching the search (column Anzahl). Titel, Regisseur,
    // Schauspieler and archiviert: the field in upper case contains the text in
    // upper case, the text placed in the pattern as typed (% and _ are wildcards).
    // Erscheinungsjahr and FSK: equal to the text read as a whole number; a text
    // that is none throws a conversion error before any statement runs.
    int searchCount(SearchField field, const QString& text);
    // All fields of the matching films; without a sort choice in table order,
    // otherwise in the search's order for that field and choice. Right after
    // the count of the same search, with the data unchanged, it takes over
    // the count and reads just the counted films.
    void searchSelect(SearchField field, const QString& text, std::optional<SortChoice> order = std::nullopt);

    // One new row in the stored forms: ID with a leading blank, Genre,
    // Regisseur, Schauspieler, Plot and Qualitaet framed by blanks, Laufzeit
    // and archiviert with a leading blank.
    void insertFilm(const NewFilm& film);

    // Sets one column of the film whose ID equals id to value (as given).
    void updateField(FilmColumn column, const QVariant& value, const QString& id);

    // Films whose Titel contains the text, exact in case and blanks.
    void selectTitle(const QString& title);
    // Films whose ID contains "-" and ends with the decimal digits of n
    // (5 also selects 15, 25, 105, ...), in table order.
    void selectPosition(int n);
    // The film whose ID ends with "-" and the position written with five digits.
    void selectExactPosition(int position);
    void deleteFilm(const QString& id);

    // The count of one genre bucket, 1 to 10 (GenreCountStatements); the
    // result stays open like every statement's.
    int genreCount(int genreNumber);

    struct DeleteResult {
        int remaining = 0;  // films left after the delete
        int renumbered = 0; // films behind the deleted one that got a new ID
    };
    // Deletes the film with the given ID and gives every film behind it the
    // position one lower: for each position k after the deleted one, up to the
    // new count + 1, the first film in table order whose ID ends with "-" and k
    // in five digits gets generateID(its Genre, its Titel, k - 2), stored
    // without a blank. The same IDs as stepping through the films one by one,
    // found in one scan and written in one transaction with the delete, so a
    // failure leaves the table as it was. Throws the conversion error of
    // positionOfID for an ID that does not end in a number, before anything changes.
    DeleteResult deleteAndRenumber(const QString& id);

    static QString columnName(FilmColumn column);

private:
    void run(const QString& sql);
    int renumberBehind(int deletedPosition, int count);

    Database& database_;
    Query& statement_;
    // The last search count and, for a text search, its hits: the select of
    // the same search on unchanged data has these rows, so neither it nor the
    // grids need go through the table again.
    struct CountedSearch {
        SearchField field;
        QString text;
        int count;
        Database::ChangeStamp stamp;
        std::optional<CollectedRows> hits;
    };
    std::optional<CountedSearch> counted_;
    // The hits' rowids in the order the select would give them, where the
    // hits can tell it.
    std::optional<QVector<qint64>> hitsInOrder(SearchField field, const char* orderBy) const;
};
