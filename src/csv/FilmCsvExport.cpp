#include "csv/FilmCsvExport.h"

#include "csv/CsvWriter.h"
#include "csv/FilmCsvColumns.h"
#include "csv/FilmCsvRow.h"
#include "util/ProgramError.h"

#include "Database.h"
#include "MoviesSchema.h"
#include "Query.h"

#include <QDir>
#include <QSaveFile>

namespace {

// Rows are handed to the file in pieces of about this size.
constexpr qsizetype FlushBytes = 1024 * 1024;

void flush(QSaveFile& file, QByteArray& buffer)
{
    if (file.write(buffer) != buffer.size())
        throw ProgramError(
            QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
    buffer.clear();
}

} // namespace

namespace FilmCsvExport {

int write(Database& database, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ProgramError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));

    QByteArray buffer(CsvWriter::Utf8Bom);
    buffer.reserve(FlushBytes + 64 * 1024);
    CsvWriter::appendRecord(buffer, csvHeaderNames());

    // The stored order is the order of the rows' keys (the positions); the
    // column names come from the column table, never from input.
    Query films(database);
    films.setSql(QStringLiteral("select %1 from %2 order by rowid;")
                     .arg(csvStoredFields().join(QStringLiteral(", ")), QLatin1String(MoviesSchema::TableName)));
    films.open();
    int count = 0;
    QVariantList stored;
    stored.reserve(CsvColumnCount);
    for (; !films.eof(); films.next()) {
        stored.clear();
        for (int column = 0; column < CsvColumnCount; ++column)
            stored << films.value(column);
        CsvWriter::appendRecord(buffer, FilmCsvRow::exportValues(stored));
        ++count;
        if (buffer.size() >= FlushBytes)
            flush(file, buffer);
    }
    films.close();
    flush(file, buffer);
    if (!file.commit())
        throw ProgramError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    return count;
}

} // namespace FilmCsvExport
