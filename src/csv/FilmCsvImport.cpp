/*
 * Turns a CSV film list into an import plan and stores a plan's films. planFile and plan both lead
 * to planSource, which detects the separator, streams the records and takes the first as the
 * header. Each later row is checked in a fixed order: extra fields, title type, FilmCsvRow::read,
 * then duplicates against the stored titles and against earlier rows. A skipped row goes into the
 * plan with its line and reason, while a file refused as a whole throws CsvRefusal. store then
 * inserts the planned films in one transaction, numbering them after the films already in the
 * table.
 */
#include "csv/FilmCsvImport.h"

#include "csv/CsvReader.h"
#include "csv/CsvRefusal.h"
#include "csv/CsvTexts.h"
#include "csv/FilmCsvRow.h"
#include "filmstore/RecordRules.h"

#include "Database.h"
#include "Query.h"
#include "Transaction.h"

#include <QHash>
#include <QSet>

namespace {

QSet<QString> storedTitles(Database& database)
{
    QSet<QString> titles;
    Query all(database);
    all.setSql(QStringLiteral("select Titel from movies;"));
    all.open();
    // The set is sized from the query's record count up front, so it does not rehash while the
    // titles are inserted.
    titles.reserve(all.recordCount());
    for (; !all.eof(); all.next())
        titles.insert(all.text(0));
    return titles;
}

// Fields behind the last named column are only a fault when they hold something.
bool holdsMoreThanHeader(const QStringList& fields, qsizetype headerFields)
{
    // Counting starts at the first field past the header. With three header fields, {a,b,c," "}
    // holds nothing more, but {a,b,c,x} does.
    for (qsizetype i = headerFields; i < fields.size(); ++i) {
        if (!fields.at(i).trimmed().isEmpty())
            return true;
    }
    return false;
}

FilmCsvRow::Cells cellsOf(const QStringList& fields, const std::array<std::optional<int>, CsvColumnCount>& positions)
{
    FilmCsvRow::Cells cells;
    for (size_t column = 0; column < positions.size(); ++column) {
        if (const std::optional<int> position = positions[column])
            cells[column] = *position < fields.size() ? fields.at(*position) : QString();
    }
    return cells;
}

} // namespace

QStringList CsvImportPlan::skippedLines(bool german) const
{
    QStringList lines;
    for (const SkippedRow& row : skipped)
        lines << CsvTexts::skippedLine(row.line, row.reason, german);
    return lines;
}

namespace FilmCsvImport {

namespace {

// Every record of the list, in order.
void forEachRecord(const CsvFileText::Source& source, QChar separator, bool german,
                   const std::function<void(CsvRecord&&)>& take)
{
    // Decoded text is read as a whole; raw bytes are split first and each field is decoded by the
    // source on its own.
    if (source.isDecoded()) {
        CsvReader::forEachRecord(source.text, separator, german, take);
        return;
    }
    CsvReader::forEachRecord(
        source.bytes, separator, german, [&source](QByteArrayView field) { return source.decodeField(field); }, take);
}

// The rows of the list, each checked as it is read: the list is held once,
// as its bytes, and no record outlives its row.
CsvImportPlan planSource(Database& database, const CsvFileText::Source& source, const QDate& today, bool german)
{
    CsvImportPlan plan;
    plan.encoding = source.encoding;
    // The separator is guessed from the same form, text or bytes, that the records are then read
    // from.
    plan.separator = source.isDecoded() ? CsvReader::detectSeparator(source.text)
                                        : CsvReader::detectSeparator(QByteArrayView(source.bytes));

    std::optional<QStringList> header;
    std::array<std::optional<int>, CsvColumnCount> positions;
    bool fiveStars = false;
    std::optional<int> titleType;
    QSet<QString> stored;
    QHash<QString, int> lineOfTitle; // the titles taken so far and where
    qsizetype rows = 0;
    forEachRecord(source, plan.separator, german, [&](CsvRecord&& record) {
        // The first record is the header. The positions, star scale and title-type column found in
        // it hold for every later row.
        if (!header) {
            header = std::move(record.fields);
            positions = mapHeader(*header);
            fiveStars = ratesInFiveStars(*header);
            titleType = titleTypeColumn(*header);
            // Thrown from inside the callback, this ends the reading at the header.
            if (!positions[size_t(CsvColumn::Title)])
                throw CsvRefusal(CsvTexts::noTitleColumn(german));
            // The stored titles are read only once the header is accepted, so a file refused for
            // its header costs no table read.
            stored = storedTitles(database);
            return;
        }
        // Every data row is counted, skipped or not. A file whose rows are all skipped is
        // therefore not refused as header-only.
        ++rows;
        const auto skip = [&plan, &record](const QString& reason) { plan.skipped.append({record.line, reason}); };
        // A row with extra content is skipped for that reason alone, whatever its other fields
        // hold.
        if (holdsMoreThanHeader(record.fields, header->size())) {
            skip(CsvTexts::extraFields(int(header->size()), int(record.fields.size()), german));
            return;
        }
        // When a row is too short to reach the title-type field, that check is left out.
        if (titleType && *titleType < record.fields.size() && isNoFilm(record.fields.at(*titleType))) {
            skip(CsvTexts::notAFilm(record.fields.at(*titleType), german));
            return;
        }
        FilmCsvRow::Reading reading = FilmCsvRow::read(cellsOf(record.fields, positions), today, german, fiveStars);
        // Only the first failing check of the row is reported.
        if (!reading.reason.isEmpty()) {
            skip(reading.reason);
            return;
        }
        // Duplicates are compared on the cut title. Two titles that differ only past the title
        // field's width count as the same film.
        const QString title = FilmCsvRow::storedTitle(reading.film.titel);
        if (stored.contains(title)) {
            skip(CsvTexts::alreadyStored(german));
            return;
        }
        if (const auto earlier = lineOfTitle.constFind(title); earlier != lineOfTitle.cend()) {
            skip(CsvTexts::sameTitleAs(*earlier, german));
            return;
        }
        // Only accepted rows are recorded, so a skipped row never makes a later row a duplicate.
        lineOfTitle.insert(title, record.line);
        // A stored title that differs from the read title was cut; its line is kept for the plan.
        if (title != reading.film.titel)
            plan.cutTitleLines.append(record.line);
        plan.films.append(reading.film);
    });
    // No record at all means an empty file; a header with no rows behind it is refused separately.
    if (!header)
        throw CsvRefusal(CsvTexts::empty(german));
    if (rows == 0)
        throw CsvRefusal(CsvTexts::headerOnly(german));
    return plan;
}

} // namespace

CsvImportPlan planFile(Database& database, const QString& path, const QDate& today, bool german)
{
    return planSource(database, CsvFileText::open(CsvFileText::read(path, german), german), today, german);
}

CsvImportPlan plan(Database& database, const QByteArray& bytes, const QDate& today, bool german)
{
    return planSource(database, CsvFileText::open(bytes, german), today, german);
}

int store(Database& database, const CsvImportPlan& plan)
{
    Query statement(database);
    statement.setSql(QStringLiteral("select count(*) from movies;"));
    statement.open();
    // The count is taken before the transaction starts and fixes where numbering begins.
    const int before = int(statement.integer(0));
    statement.close();

    FilmStatements films(database, statement);
    Transaction transaction(database);
    // With 40 films stored, the planned films are given 40, 41, 42 and so on as the third argument
    // of generateID.
    int position = before;
    for (qsizetype i = 0; i < plan.films.size(); ++i) {
        // at() unpacks a fresh NewFilm, so setting its id leaves the plan unchanged.
        NewFilm film = plan.films.at(i);
        film.id = generateID(film.genre, film.titel, position++);
        films.insertFilm(film);
    }
    // Commit is reached only once every insertFilm call has returned.
    transaction.commit();
    statement.clearSql();
    return int(plan.films.size());
}

} // namespace FilmCsvImport
