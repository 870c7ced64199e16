#include "csv/FilmCsvExport.h"

#include "csv/CsvWriter.h"
#include "csv/FilmCsvColumns.h"
#include "csv/FilmCsvRow.h"
#include "util/FileError.h"
#include "util/ProgramError.h"

#include "Database.h"
#include "MoviesSchema.h"
#include "Query.h"

#include <QSaveFile>

#include <cerrno>

namespace {

// Rows are handed to the file in pieces of about this size.
constexpr qsizetype FlushBytes = 1024 * 1024;

// The cause in words (a full disk, a read-only drive, missing rights), taken
// right after the failed call, while its error number still tells it.
[[noreturn]] void cannotWrite(const QString& path, const QSaveFile& file, int errorNumber, bool german)
{
    throw ProgramError(FileError::of(path, FileAction::Write, errorNumber, file.errorString()).describe(german));
}

// Handed on to the system at once: a full disk shows here, with its cause,
// not only when the finished file is put in place.
void flush(const QString& path, QSaveFile& file, QByteArray& buffer, bool german)
{
    errno = 0;
    if (file.write(buffer) != buffer.size() || !file.flush())
        cannotWrite(path, file, errno, german);
    buffer.clear();
}

} // namespace

namespace FilmCsvExport {

int write(Database& database, const QString& path, bool german)
{
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        cannotWrite(path, file, errno, german);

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
            flush(path, file, buffer, german);
    }
    films.close();
    flush(path, file, buffer, german);
    errno = 0;
    if (!file.commit())
        cannotWrite(path, file, errno, german);
    return count;
}

} // namespace FilmCsvExport
