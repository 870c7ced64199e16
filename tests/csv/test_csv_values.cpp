// How the cells and the header row of lists from other programs are read.

#include "csv/CsvValueReading.h"
#include "csv/FilmCsvColumns.h"

#include <QtTest>

using Positions = QList<int>; // per column, -1 for a column the list does not have

// Each pair of slots feeds rows of cell text through one CsvValueReading function, or through
// mapHeader, and compares the result with what must be stored. Unreadable cells are expected as an
// empty string or -1.
class TestCsvValues : public QObject {
    Q_OBJECT

private slots:
    // A bare number is read as minutes, with or without min, so 112 becomes 1 hour 52. Two colon
    // parts are hours and minutes, and three add seconds. The result must fit within one day, so
    // 1440 minutes, a full 24 hours, are refused, as are minute 60, hour 24, words and negative
    // numbers.
    void readsRunningTimes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("time"); // empty: unreadable
        QTest::newRow("minutes") << "112" << "01:52:00";
        QTest::newRow("minutes with unit") << "112 min" << "01:52:00";
        QTest::newRow("hh:mm:ss") << "01:52:30" << "01:52:30";
        QTest::newRow("h:mm as the page reads it") << "1:52" << "01:52:00";
        QTest::newRow("zero") << "0" << "00:00:00";
        QTest::newRow("a whole day is too long") << "1440" << "";
        QTest::newRow("minutes of 60") << "01:60:00" << "";
        QTest::newRow("hours of 24") << "24:00:00" << "";
        QTest::newRow("words") << "lang" << "";
        QTest::newRow("negative") << "-5" << "";
    }

    void readsRunningTimes()
    {
        QFETCH(QString, text);
        QFETCH(QString, time);
        const std::optional<QTime> read = CsvValueReading::runningTime(text);
        // An unread cell becomes an empty string, which matches the empty time of the refused
        // rows.
        QCOMPARE(read ? read->toString(QStringLiteral("hh:mm:ss")) : QString(), time);
    }

    // year takes four digits after trimming, or the year of an ISO or German date, but only if the
    // date exists; 1995-13-45 has month 13 and is refused. ageRating takes the number out of forms
    // like FSK 12, ab 6, 18+ or a (DE) suffix, and refuses another country's mark and 160. rating
    // rounds to whole points, 7.5 up to 8 and 6,4 down to 6, reads a decimal comma and the n/10
    // form, and refuses words.
    void readsNumbers_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value"); // -1: unreadable
        QTest::newRow("year") << "year" << " 1979 " << 1979;
        QTest::newRow("year of five digits") << "year" << "19790" << -1;
        QTest::newRow("year with letters") << "year" << "ca. 1980" << -1;
        QTest::newRow("year of a release date") << "year" << "1995-12-15" << 1995;
        QTest::newRow("year of a German date") << "year" << "15.12.1995" << 1995;
        QTest::newRow("year of no date") << "year" << "1995-13-45" << -1;
        QTest::newRow("age rating") << "fsk" << "16" << 16;
        QTest::newRow("FSK 12") << "fsk" << "FSK 12" << 12;
        QTest::newRow("ab 6") << "fsk" << "ab 6" << 6;
        QTest::newRow("18+") << "fsk" << "18+" << 18;
        QTest::newRow("FSK12") << "fsk" << "FSK12" << 12;
        QTest::newRow("with its country") << "fsk" << "FSK 12 (DE)" << 12;
        QTest::newRow("another country's") << "fsk" << "PG-13 (US)" << -1;
        QTest::newRow("age rating of three digits") << "fsk" << "160" << -1;
        QTest::newRow("rating") << "rating" << "7" << 7;
        QTest::newRow("rating with a point") << "rating" << "7.5" << 8;
        QTest::newRow("rating with a comma") << "rating" << "6,4" << 6;
        QTest::newRow("rating out of ten") << "rating" << "9/10" << 9;
        QTest::newRow("not rated") << "rating" << "0" << 0;
        QTest::newRow("rating above ten") << "rating" << "11" << -1;
        QTest::newRow("rating in words") << "rating" << "gut" << -1;
    }

    void readsNumbers()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(int, value);
        std::optional<int> read;
        if (kind == QLatin1String("year"))
            read = CsvValueReading::year(text);
        else if (kind == QLatin1String("fsk"))
            read = CsvValueReading::ageRating(text);
        else
            read = CsvValueReading::rating(text, 10);
        // A refused cell maps to -1. With 10 passed as the rating's second argument, 11 is refused
        // while 0 is a valid value.
        QCOMPARE(read.value_or(-1), value);
    }

    // Text holding only names comes back unchanged, even without a blank after the comma. Once
    // roles appear, after :: or in parentheses, only the names are kept, joined with a comma and a
    // blank. Entries may be split by semicolons, commas or line breaks, and an entry whose name is
    // empty is dropped.
    void readsActors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::newRow("names only stay as they are") << "Al Pacino,Robert De Niro" << "Al Pacino,Robert De Niro";
        QTest::newRow("roles after ::") << "Al Pacino::Vincent Hanna; Robert De Niro::Neil McCauley"
                                        << "Al Pacino, Robert De Niro";
        QTest::newRow("roles in parentheses") << "Al Pacino (Vincent Hanna), Robert De Niro (Neil McCauley)"
                                              << "Al Pacino, Robert De Niro";
        QTest::newRow("one per line") << "Al Pacino::Vincent Hanna\nVal Kilmer::Chris Shiherlis\n"
                                      << "Al Pacino, Val Kilmer";
        QTest::newRow("a role without a name") << "::Narrator; Val Kilmer (Chris)" << "Val Kilmer";
    }

    void readsActors()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QCOMPARE(CsvValueReading::actors(text), stored);
    }

    // Dates come back as dd.MM.yyyy: a one-digit day and month are padded and an ISO date is
    // turned around. A day that does not exist and the slash form are refused, shown here as an
    // empty string.
    void readsDatesAdded_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("date");
        QTest::newRow("as stored") << "01.02.2024" << "01.02.2024";
        QTest::newRow("short day and month") << "1.2.2024" << "01.02.2024";
        QTest::newRow("ISO") << "2024-02-01" << "01.02.2024";
        QTest::newRow("no such day") << "31.02.2024" << "";
        QTest::newRow("American") << "02/01/2024" << "";
    }

    void readsDatesAdded()
    {
        QFETCH(QString, text);
        QFETCH(QString, date);
        QCOMPARE(CsvValueReading::addedDate(text).value_or(QString()), date);
    }

    // genre matches the known names regardless of case and also takes German names and Sci-Fi. In
    // a comma-separated list the first known name wins, so Western is passed over for
    // Dokumentation, and nothing known gives Other. quality maps known spellings, such as Blu-ray
    // to BR, but keeps an unknown one as it is instead of falling back.
    void mapsGenresAndQualities_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        QTest::newRow("genre as listed") << "genre" << "Science-Fiction" << "Science-Fiction";
        QTest::newRow("genre ignoring case") << "genre" << "HORROR" << "Horror";
        QTest::newRow("German genre") << "genre" << "Komödie" << "Comedy";
        QTest::newRow("Sci-Fi") << "genre" << "Sci-Fi" << "Science-Fiction";
        QTest::newRow("first known of several") << "genre" << "Western, Dokumentation" << "Documentation";
        QTest::newRow("unknown genre") << "genre" << "Western" << "Other";
        QTest::newRow("no genre") << "genre" << "" << "Other";
        QTest::newRow("quality ignoring case") << "quality" << "dvd" << "DVD";
        QTest::newRow("Blu-ray") << "quality" << "Blu-ray" << "BR";
        QTest::newRow("streaming") << "quality" << "Streaming" << "WEBRIP / VOD";
        QTest::newRow("as listed") << "quality" << "WEBRIP / VOD" << "WEBRIP / VOD";
        QTest::newRow("a quality of its own stays") << "quality" << "4K UHD" << "4K UHD";
    }

    void mapsGenresAndQualities()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(QString, value);
        QCOMPARE(kind == QLatin1String("genre") ? CsvValueReading::genre(text) : CsvValueReading::quality(text), value);
    }

    // The result has one entry per film column, in the order of the export's own header, as its
    // identity row shows; each entry is the index of the matching header cell, or -1. Tracing the
    // German row: JAHR at 0 fills Year, Titel at 1 fills Title, Laufzeit at 5 fills Runtime and
    // Bewertung at 6 fills MyRating, while Genre, FSK, Storage, CommunityRating and Added stay -1.
    void matchesHeaderNames_data()
    {
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<Positions>("positions");
        QTest::newRow("the export's own")
            << QStringList{"Title", "Genre", "Year", "Runtime", "FSK", "Director", "Actors", "Plot", "Storage",
                           "Quality", "MyRating", "CommunityRating", "Added"}
            << Positions{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        QTest::newRow("German, any case, other order")
            << QStringList{"JAHR", "Titel", "Regie", "Darsteller", "Handlung", "Laufzeit", "Bewertung", "Qualität"}
            << Positions{1, -1, 0, 5, -1, 2, 3, 4, -1, 7, 6, -1, -1};
        QTest::newRow("long German names")
            << QStringList{"Filmtitel", "Erscheinungsjahr", "Regisseur", "Schauspieler", "Altersfreigabe"}
            << Positions{0, -1, 1, -1, 4, 2, 3, -1, -1, -1, -1, -1, -1};
        QTest::newRow("another collection manager's export")
            << QStringList{"Title",      "Medium",   "Production Year", "Certification", "Genres",
                           "Running Time", "Director", "Cast",           "Plot Summary",  "Personal Rating"}
            << Positions{0, 4, 2, 5, 3, 6, 7, 8, -1, 1, 9, -1, -1};
        // Original Title is not taken for a title. Of Title at 1 and title at 4, the earlier one
        // is kept, whatever its case.
        QTest::newRow("unknown columns are ignored, the first of two wins")
            << QStringList{"ID", "Title", "Release Year", "Original Title", "title"}
            << Positions{1, -1, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    }

    void matchesHeaderNames()
    {
        QFETCH(QStringList, header);
        QFETCH(Positions, positions);
        Positions mapped;
        // mapHeader yields optionals, and an unmatched column becomes -1 so the result compares
        // with Positions.
        for (const std::optional<int>& position : mapHeader(header))
            mapped << position.value_or(-1);
        QCOMPARE(mapped, positions);
    }
};

QTEST_GUILESS_MAIN(TestCsvValues)
#include "test_csv_values.moc"
