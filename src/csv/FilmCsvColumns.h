#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The thirteen columns of a film list, in the order the export writes them.
enum class CsvColumn { Title, Genre, Year, Runtime, FSK, Director, Actors, Plot, Storage, Quality, MyRating,
                       CommunityRating, Added };
inline constexpr int CsvColumnCount = 13;

struct CsvColumnEntry {
    CsvColumn column;
    const char* header;      // the export's header name
    const char* storedField; // the field of the table movies it holds
    const char* german;      // how messages name it
    const char* english;
    // Header names that mean this column, in the folded form of headerKey():
    // English and German names as other programs and spreadsheets write them.
    const char* aliases;     // separated by '|'
};

inline constexpr std::array<CsvColumnEntry, CsvColumnCount> CsvColumns{{
    {CsvColumn::Title, "Title", "Titel", "Titel", "title",
     "title|titel|filmtitel|movietitle|movie|film|name|deutschertitel"},
    {CsvColumn::Genre, "Genre", "Genre", "Genre", "genre", "genre|genres|kategorie|category"},
    {CsvColumn::Year, "Year", "Erscheinungsjahr", "Erscheinungsjahr", "year",
     "year|jahr|erscheinungsjahr|releaseyear|yearofrelease|productionyear|releasedate|produktionsjahr|veroeffentlichungsjahr|veröffentlichungsjahr"},
    {CsvColumn::Runtime, "Runtime", "Laufzeit", "Laufzeit", "running time",
     "runtime|runningtime|laufzeit|dauer|spieldauer|spielzeit|length|duration|runtimemins|runtimeminutes|laufzeitmin|laufzeitminuten|minutes|minuten"},
    {CsvColumn::FSK, "FSK", "FSK", "FSK", "FSK",
     "fsk|altersfreigabe|freigabe|fskfreigabe|agerating|rated|certification|mpaa|esrb"},
    {CsvColumn::Director, "Director", "Regisseur", "Regisseur", "director",
     "director|directors|directedby|regie|regisseur|regisseure|regisseurin"},
    {CsvColumn::Actors, "Actors", "Schauspieler", "Schauspieler", "actors",
     "actors|actor|cast|stars|darsteller|schauspieler|besetzung|hauptdarsteller"},
    {CsvColumn::Plot, "Plot", "Plot", "Handlung", "plot",
     "plot|plotsummary|handlung|inhalt|inhaltsangabe|beschreibung|description|summary|overview|story|synopsis"},
    {CsvColumn::Storage, "Storage", "archiviert", "Ablage", "storage",
     "storage|archiviert|archiv|ablage|standort|lagerort|location|shelf|regal|ort"},
    {CsvColumn::Quality, "Quality", "Qualitaet", "Qualität", "quality",
     "quality|qualitaet|qualität|format|medium|media|mediatype|medientyp"},
    {CsvColumn::MyRating, "MyRating", "Bewertung", "Bewertung", "rating",
     "myrating|rating|bewertung|meinebewertung|eigenebewertung|ownrating|yourrating|personalrating|sterne"},
    {CsvColumn::CommunityRating, "CommunityRating", "CommunityBewertung", "Community-Bewertung", "community rating",
     "communityrating|communitybewertung|imdbrating|userrating|durchschnittsbewertung|averagerating"},
    {CsvColumn::Added, "Added", "Hinzugefuegt", "Hinzugefügt", "date added",
     "added|dateadded|addedon|hinzugefuegt|hinzugefügt|hinzugefuegtam|hinzugefügtam|erfasst|erfasstam"},
}};

inline const CsvColumnEntry& csvColumn(CsvColumn column) { return CsvColumns[size_t(column)]; }

// The header row of an export.
QStringList csvHeaderNames();
// The stored fields in the order of the columns.
QStringList csvStoredFields();

// A header name folded for matching: lower case, letters and digits only
// ("Release Year", "release_year" and "RELEASEYEAR" are the same key).
QString headerKey(const QString& name);

// Where each column stands in a header row: the first field whose name is one
// of the column's aliases; nothing when the file has no such column.
// Fields that name no column are ignored.
std::array<std::optional<int>, CsvColumnCount> mapHeader(const QStringList& header);

// Where a list says what kind of title each row is (IMDb's "Title Type"),
// if it does.
std::optional<int> titleTypeColumn(const QStringList& header);
// Whether such a kind is no film: a series, an episode or a game
// ("tvSeries", "tvMiniSeries", "tvEpisode", "videoGame", "TV Series", …).
bool isNoFilm(const QString& titleType);

// Whether the list rates in stars from 0.5 to 5 rather than points to 10:
// a Letterboxd export, known by its "Letterboxd URI" column.
bool ratesInFiveStars(const QStringList& header);
