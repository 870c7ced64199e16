#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <limits>
#include <optional>

class LogBook;

// The rules of one film record: the value lists the pages offer, the film ID
// with its embedded position, and the normalisation every writer applies.
// Everything here is a pure function of its arguments, except the one
// generateID overload that also reports the working step in the log book.

struct GenreEntry {
    const char* value; // as offered by both genre lists and stored framed by blanks
    const char* code;  // the first part of the film ID
};

// The ten genres in the order of both genre lists; the online lookups select
// a genre by its index here (9 = "Other").
inline constexpr std::array<GenreEntry, 10> Genres{{
    {"Action", "001"},
    {"Drama", "002"},
    {"Science-Fiction", "003"},
    {"Comedy", "004"},
    {"Romance", "005"},
    {"Thriller", "006"},
    {"Horror", "007"},
    {"Porn", "008"},
    {"Documentation", "009"},
    {"Other", "010"},
}};
inline constexpr int OtherGenreIndex = 9;

struct QualityEntry {
    const char* value;       // the list entry, stored as the film's quality
    const char* explanation; // the line of the INFORMATION panel beside the list
};

inline constexpr std::array<QualityEntry, 9> Qualities{{
    {"DVD", "DVD --> im Handel erworbene DVD "},
    {"VHS", "VHS --> alte Videokassette"},
    {"BR", "BR --> im Handel erworbene BluRay Disc"},
    {"TS.LD", "TS.LD --> Kameraaufnahme mit externer Audioquelle"},
    {"TS.MD", "TS.MD --> Kameraaufnahme mit internem Mikrofon"},
    {"Telecine", "Telecine --> mit Filmabtaster eingelesenes Material"},
    {"DVDRIP", "DVDRIP --> kompr. Kopie einer DVD"},
    {"WEBRIP / VOD", "WEBRIP / VOD --> Streaming"},
    {"BRRIP", "BRRIP --> kompr.Kopie einer BluRay"},
}};

inline constexpr int HighestRating = 10;

// Headers of the selection lists and the title of the quality panel.
inline constexpr const char* GenreListHeader = "Genre auswählen";
inline constexpr const char* GenreEditListHeader = "Genre korrigieren";
inline constexpr const char* QualityListHeader = "Qualität des Videomaterials";
inline constexpr const char* QualityPanelTitle = "INFORMATION";
inline constexpr const char* RatingListHeader = "Film bewerten";

// Titles shorter than this are padded; the padded length; the ID's title code
// covers this many UTF-16 code units.
inline constexpr int TitlePadThreshold = 10;
inline constexpr int PaddedTitleLength = 11;
inline constexpr int TitleCodeUnits = 10;
inline constexpr int PositionDigits = 5;
// The width of the ID field, which stores the ID after one blank.
inline constexpr int IdFieldWidth = 31;

QStringList genreValues();
QStringList qualityValues();
// "1 Stern", "2 Sterne", ... "10 Sterne"; the stored rating is index + 1.
QStringList ratingEntries();

// The three-digit code of a genre: exact, case-sensitive comparison with the
// first nine genres; anything else (also "Other" or an old program's
// "Komödie") is "010". A genre read back from the table carries its storage
// frame of blanks; the frame is not part of the value.
QString genreCode(const QString& genre);

// A title of fewer than 10 characters is extended with blanks to 11.
QString padTitle(const QString& title);

// The width of the title field, in characters.
int titleFieldWidth();
// A title longer than the title field's width (48 characters, counted as the
// engine counts them: one per Unicode character) cut to that width, as the
// store cuts it when it is written.
QString cutToTitleWidth(const QString& title);
// The typed title as the table keeps it: both title rules, then the cut.
QString storedTitle(const QString& typedTitle);

// The title code of the ID: the first ten UTF-16 code units of the padded
// title, each as upper-case hexadecimal with at least two digits; with
// maxDigits, it ends after the last whole code unit that fits.
QString titleHex(const QString& title, qsizetype maxDigits = std::numeric_limits<qsizetype>::max());

// genre code + "-" + title code + "-" + (count + 1) with at least five digits.
// count is the number of films before the new one (or the target position
// minus one for a renumbered or renamed film). The ID always fits the ID
// field with its leading blank: when the ten title characters would make it
// longer (characters above U+00FF, or a six-digit position), the title code
// ends after the last character that fits, so the position is never cut.
QString generateID(const QString& genre, const QString& title, int count);
// The same, after logging the working step in the log book.
QString generateID(const QString& genre, const QString& title, int count, LogBook& log);
// The yellow line that each generated ID writes to the log book.
inline constexpr const char* GenerateIdLogLine = "Generiere Film-ID.";

// The position carried at the end of a stored ID: the digits after its last
// "-", five of them (or more, from 100000 on). Nothing when the ID does not
// end that way (an ID cut by an older program, or one written by hand).
std::optional<int> readPosition(const QString& id);
// The same, throwing ProgramError (a conversion error) when there is none.
int positionOfID(const QString& id);
// The position as the search page shows it: those digits, or the last five
// characters of an ID that carries none.
QString positionText(const QString& id);

// Every apostrophe (U+0027) becomes the acute accent (U+00B4).
QString checkTokens(const QString& input);
