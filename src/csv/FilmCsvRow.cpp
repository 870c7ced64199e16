/*
 * Converts one film between its stored form and a CSV row. exportValues removes the stored framing
 * and title padding, then guards any text that looks like a formula. read strips the guards,
 * refuses overlong cells and fills a NewFilm column by column through RowReader, which keeps only
 * the first reason a row fails. storedTitle gives the cut title that the importer compares for
 * duplicates.
 */
#include "csv/FilmCsvRow.h"

#include "csv/CsvTexts.h"
#include "csv/CsvValueReading.h"
#include "csv/CsvWriter.h"
#include "filmstore/RecordRules.h"

#include <functional>

namespace {

// Exactly the frame of the stored form: one blank in front, one behind.
QString unframed(QString stored, bool trailingBlank = true)
{
    // Only one blank is removed at each end: "  Drama " becomes " Drama".
    if (stored.startsWith(u' '))
        stored.remove(0, 1);
    // Storage is passed false, so its trailing blank is kept.
    if (trailingBlank && stored.endsWith(u' '))
        stored.chop(1);
    return stored;
}

// The padding of a short title, where the title rule put it there.
QString unpadded(const QString& title)
{
    QString bare = title;
    while (bare.endsWith(u' '))
        bare.chop(1);
    // The padding is removed only when padTitle of the bare text rebuilds exactly the stored
    // title. Otherwise the title is exported as stored.
    return padTitle(bare) == title ? bare : title;
}

QString number(const QVariant& value)
{
    // A null number gives an empty cell rather than "0".
    return value.isNull() ? QString() : QString::number(value.toLongLong());
}

bool blank(const QString& text)
{
    return text.trimmed().isEmpty();
}

// Reads one row's cells and remembers the first reason a value fails. Every failing value is
// replaced by the caller's default, so read can go on and still fill a whole film.
class RowReader {
public:
    RowReader(const FilmCsvRow::Cells& cells, bool german) : cells_(cells), german_(german) {}

    bool present(CsvColumn column) const { return cells_[size_t(column)].has_value(); }
    QString cell(CsvColumn column) const { return cells_[size_t(column)].value_or(QString()); }

    // A column the list has, whose value the new-film page requires.
    template <typename T, typename Read>
    T required(CsvColumn column, T absent, Read read, const std::function<QString(const QString&)>& unreadable)
    {
        // A column the list lacks gives the default without a reason. A present but blank cell
        // fails as missing.
        if (!present(column))
            return absent;
        const QString text = cell(column);
        if (blank(text))
            return fail(CsvTexts::missing(column, german_), absent);
        if (const std::optional<T> value = read(text))
            return *value;
        return fail(unreadable(text), absent);
    }

    // A value the list may leave out.
    template <typename T, typename Read>
    T optional(CsvColumn column, T absent, Read read, const std::function<QString(const QString&)>& unreadable)
    {
        // A missing column and a blank cell both give the default, since cell() returns empty text
        // for either.
        const QString text = cell(column);
        if (blank(text))
            return absent;
        if (const std::optional<T> value = read(text))
            return *value;
        return fail(unreadable(text), absent);
    }

    QString text(CsvColumn column) const { return checkTokens(cell(column)); }

    template <typename T>
    T fail(const QString& reason, T value)
    {
        // Later failures are ignored, so the reason shown belongs to the first failing column in
        // the order read() calls them.
        if (reason_.isEmpty())
            reason_ = reason;
        return value;
    }
    const QString& reason() const { return reason_; }

private:
    const FilmCsvRow::Cells& cells_;
    bool german_;
    QString reason_;
};

} // namespace

namespace FilmCsvRow {

// stored must hold the thirteen values in CsvColumn order, as the export's select of
// csvStoredFields() gives them.
QStringList exportValues(const QVariantList& stored)
{
    const auto at = [&stored](CsvColumn column) { return stored.at(qsizetype(column)); };
    QStringList values;
    values.reserve(CsvColumnCount);
    values << unpadded(at(CsvColumn::Title).toString())
           << unframed(at(CsvColumn::Genre).toString())
           << number(at(CsvColumn::Year))
           << unframed(at(CsvColumn::Runtime).toString())
           << number(at(CsvColumn::FSK))
           << unframed(at(CsvColumn::Director).toString())
           << unframed(at(CsvColumn::Actors).toString())
           << unframed(at(CsvColumn::Plot).toString())
           << unframed(at(CsvColumn::Storage).toString(), false)
           << unframed(at(CsvColumn::Quality).toString())
           << number(at(CsvColumn::MyRating))
           << number(at(CsvColumn::CommunityRating))
           << at(CsvColumn::Added).toString();
    // Numbers are guarded as well, so a stored negative rating such as -5 is written as "'-5".
    for (QString& value : values)
        value = CsvWriter::guardFormula(value);
    return values;
}

Reading read(const Cells& rawCells, const QDate& today, bool german, bool fiveStars)
{
    Reading reading;
    Cells cells;
    for (int column = 0; column < CsvColumnCount; ++column) {
        if (!rawCells[size_t(column)])
            continue;
        // The raw cell is measured before its guard is removed. A cell of 65,537 characters ends
        // the reading with an empty film and the tooLong reason.
        if (rawCells[size_t(column)]->size() > MaximumCellLength) {
            reading.reason = CsvTexts::tooLong(CsvColumn(column), MaximumCellLength, german);
            return reading;
        }
        cells[size_t(column)] = CsvWriter::withoutFormulaGuard(*rawCells[size_t(column)]);
    }

    RowReader row(cells, german);
    NewFilm& film = reading.film;
    // The title is checked before anything else, and the row stops here when it is blank.
    if (blank(row.cell(CsvColumn::Title))) {
        reading.reason = CsvTexts::missing(CsvColumn::Title, german);
        return reading;
    }
    film.titel = padTitle(row.text(CsvColumn::Title));
    film.genre = CsvValueReading::genre(row.cell(CsvColumn::Genre));
    film.erscheinungsjahr = row.required<int>(
        CsvColumn::Year, 0, CsvValueReading::year,
        [german](const QString& text) { return CsvTexts::notWholeNumber(CsvColumn::Year, text, 4, german); });
    film.laufzeit = row.optional<QTime>(CsvColumn::Runtime, QTime(0, 0), CsvValueReading::runningTime,
                                        [german](const QString& text) { return CsvTexts::notRunningTime(text, german); });
    film.fsk = row.required<int>(
        CsvColumn::FSK, 0, CsvValueReading::ageRating,
        [german](const QString& text) { return CsvTexts::notWholeNumber(CsvColumn::FSK, text, 2, german); });
    film.regisseur = row.text(CsvColumn::Director);
    film.schauspieler = checkTokens(CsvValueReading::actors(row.cell(CsvColumn::Actors)));
    film.plot = row.text(CsvColumn::Plot);
    film.archiv = row.text(CsvColumn::Storage);
    // The quality read always yields a value, so a present quality cell fails only when it is
    // blank. A list without the column gets QualityToFillIn.
    film.quali = row.required<QString>(
        CsvColumn::Quality, QLatin1String(QualityToFillIn),
        [](const QString& text) { return std::optional<QString>(CsvValueReading::quality(checkTokens(text))); },
        [](const QString&) { return QString(); });
    const auto ratingOf = [](const QString& text) { return CsvValueReading::rating(text, HighestRating); };
    // Lists that rate in five stars read their own rating through starRating. The community rating
    // always uses the ten-point scale.
    const auto ownRatingOf = [fiveStars, ratingOf](const QString& text) {
        return fiveStars ? CsvValueReading::starRating(text) : ratingOf(text);
    };
    film.rating = row.required<int>(CsvColumn::MyRating, 0, ownRatingOf, [german, fiveStars](const QString& text) {
        // The message names 5 as the highest rating for a star list and HighestRating otherwise.
        return CsvTexts::notRating(CsvColumn::MyRating, text, fiveStars ? 5 : HighestRating, german);
    });
    // A list without community ratings, or with a blank cell, gets HandEntryCommunityRating, as a
    // hand-entered film would.
    film.comRating = row.optional<int>(CsvColumn::CommunityRating, HandEntryCommunityRating, ratingOf,
                                       [german](const QString& text) {
                                           return CsvTexts::notRating(CsvColumn::CommunityRating, text, HighestRating,
                                                                      german);
                                       });
    // The default is today as a two-digit day, a two-digit month and a four-digit year, separated
    // by dots.
    film.added = row.optional<QString>(CsvColumn::Added, today.toString(QStringLiteral("dd.MM.yyyy")),
                                       CsvValueReading::addedDate,
                                       [german](const QString& text) { return CsvTexts::notDate(text, german); });
    // The reason is empty only when every column was read.
    reading.reason = row.reason();
    return reading;
}

QString storedTitle(const QString& titleAfterRules)
{
    // The importer compares duplicates on this width-cut title, and a plan records the lines whose
    // title it changed.
    return cutToTitleWidth(titleAfterRules);
}

} // namespace FilmCsvRow
