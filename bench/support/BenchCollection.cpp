/*
 * Builds a random film collection for the benchmarks and writes it into a database. randomFilm
 * draws every field from the caller's generator in a fixed order, so the same seed, positions and
 * count give the same films. fillCollection inserts positions 1 to count through FilmStatements
 * inside one transaction that is committed at the end.
 */
#include "BenchCollection.h"

#include "Database.h"
#include "Query.h"
#include "Transaction.h"
#include "filmstore/RecordRules.h"

#include <QStringList>

#include <array>

namespace {

// The pool of title, director, cast and plot words, some with umlauts and ß.
const QStringList Words{
    "Der", "die", "das", "Nacht", "Tag", "Rückkehr", "Ärger", "Größe", "König", "Stadt", "Himmel", "Feuer",
    "Wasser", "Jäger", "letzte", "erste", "Schatten", "Mond", "Stern", "Krieg", "Frieden", "Liebe", "Tod",
    "Leben", "Geheimnis", "Insel", "Reise", "Zeit", "Welt", "Blut", "Eis", "Sturm", "Straße", "Haus",
    "Alien", "Matrix", "Terminator", "Predator", "Memento", "Inception", "Brazil", "Zulu", "Heat",
};

// Words are drawn with replacement, so one word can repeat, and joined with single spaces.
QString words(QRandomGenerator& random, int count)
{
    QStringList chosen;
    for (int i = 0; i < count; ++i)
        chosen << Words.at(random.bounded(int(Words.size())));
    return chosen.join(u' ');
}

} // namespace

NewFilm randomFilm(QRandomGenerator& random, int position)
{
    NewFilm film;
    film.genre = QLatin1String(Genres.at(random.bounded(int(Genres.size()))).value);
    // The title is one to four words plus the position, cut to 48 characters and then padded.
    film.titel = padTitle((words(random, 1 + random.bounded(4)) + QStringLiteral(" %1").arg(position)).left(48));
    // The position is passed as position - 1, so film 1 gets index 0.
    film.id = generateID(film.genre, film.titel, position - 1);
    // Day 1–28, month 1–12, year 2010–2023; draws of 4, 2 and 12 give "05.03.2022".
    film.added = QStringLiteral("%1.%2.20%3").arg(1 + random.bounded(28), 2, 10, QLatin1Char('0'))
                     .arg(1 + random.bounded(12), 2, 10, QLatin1Char('0')).arg(10 + random.bounded(14));
    // Release years run from 1930 to 2023, and the runtime from 0:00 to 2:59.
    film.erscheinungsjahr = 1930 + random.bounded(94);
    film.laufzeit = QTime(random.bounded(3), random.bounded(60), 0);
    film.fsk = std::array{0, 6, 12, 16, 18}[random.bounded(5)];
    film.regisseur = words(random, 2);
    // Six to eleven names, with each space turned into ", ".
    film.schauspieler = words(random, 6 + random.bounded(6)).replace(u' ', QStringLiteral(", "));
    film.plot = words(random, 30 + random.bounded(60));
    // The archive runs from DVDM00 to DVDM99.
    film.archiv = QStringLiteral("DVDM%1").arg(random.bounded(100), 2, 10, QLatin1Char('0'));
    film.quali = QLatin1String(Qualities.at(random.bounded(int(Qualities.size()))).value);
    // The rating is 1–10 and comRating is 0–10.
    film.rating = 1 + random.bounded(10);
    film.comRating = random.bounded(11);
    return film;
}

void fillCollection(Database& database, QRandomGenerator& random, int count)
{
    Query statement(database);
    FilmStatements films(database, statement);
    Transaction transaction(database);
    for (int position = 1; position <= count; ++position)
        films.insertFilm(randomFilm(random, position));
    transaction.commit();
}
