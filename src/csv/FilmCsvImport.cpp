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
    titles.reserve(all.recordCount());
    for (; !all.eof(); all.next())
        titles.insert(all.text(0));
    return titles;
}

// Fields behind the last named column are only a fault when they hold something.
bool holdsMoreThanHeader(const QStringList& fields, qsizetype headerFields)
{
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

CsvImportPlan planFile(Database& database, const QString& path, const QDate& today, bool german)
{
    return plan(database, CsvFileText::read(path, german), today, german);
}

CsvImportPlan plan(Database& database, const QByteArray& bytes, const QDate& today, bool german)
{
    CsvImportPlan plan;
    QList<CsvRecord> records;
    {
        const CsvFileText::Decoded decoded = CsvFileText::decode(bytes, german);
        plan.encoding = decoded.encoding;
        plan.separator = CsvReader::detectSeparator(decoded.text);
        records = CsvReader::read(decoded.text, plan.separator, german);
    }
    if (records.isEmpty())
        throw CsvRefusal(CsvTexts::empty(german));
    const QStringList& header = records.front().fields;
    const auto positions = mapHeader(header);
    if (!positions[size_t(CsvColumn::Title)])
        throw CsvRefusal(CsvTexts::noTitleColumn(german));
    if (records.size() == 1)
        throw CsvRefusal(CsvTexts::headerOnly(german));

    const QSet<QString> stored = storedTitles(database);
    QHash<QString, int> lineOfTitle; // the titles taken so far and where
    plan.films.reserve(records.size() - 1);
    for (qsizetype i = 1; i < records.size(); ++i) {
        const CsvRecord& record = records.at(i);
        const auto skip = [&plan, &record](const QString& reason) { plan.skipped.append({record.line, reason}); };
        if (holdsMoreThanHeader(record.fields, header.size())) {
            skip(CsvTexts::extraFields(int(header.size()), int(record.fields.size()), german));
            continue;
        }
        FilmCsvRow::Reading reading = FilmCsvRow::read(cellsOf(record.fields, positions), today, german);
        if (!reading.reason.isEmpty()) {
            skip(reading.reason);
            continue;
        }
        const QString title = FilmCsvRow::storedTitle(reading.film.titel);
        if (stored.contains(title)) {
            skip(CsvTexts::alreadyStored(german));
            continue;
        }
        if (const auto earlier = lineOfTitle.constFind(title); earlier != lineOfTitle.cend()) {
            skip(CsvTexts::sameTitleAs(*earlier, german));
            continue;
        }
        lineOfTitle.insert(title, record.line);
        if (title != reading.film.titel)
            plan.cutTitleLines.append(record.line);
        plan.films.append(std::move(reading.film));
    }
    return plan;
}

int store(Database& database, const CsvImportPlan& plan)
{
    Query statement(database);
    statement.setSql(QStringLiteral("select count(*) from movies;"));
    statement.open();
    const int before = int(statement.integer(0));
    statement.close();

    FilmStatements films(database, statement);
    Transaction transaction(database);
    int position = before;
    for (NewFilm film : plan.films) {
        film.id = generateID(film.genre, film.titel, position++);
        films.insertFilm(film);
    }
    transaction.commit();
    statement.clearSql();
    return int(plan.films.size());
}

} // namespace FilmCsvImport
