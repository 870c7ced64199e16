#include "exports/SqlDumpExport.h"

#include "exports/FilmTableCursor.h"
#include "exports/SqlDumpRow.h"
#include "exports/SqlDumpStatements.h"
#include "exports/SqlDumpText.h"
#include "log/LogBook.h"
#include "session/AppContext.h"
#include "util/ProgramError.h"
#include "util/Windows1252.h"

#include "Query.h"
#include "RowCursor.h"

#include <QDir>
#include <QSaveFile>

namespace {

// Rows are handed to the file in pieces of about this size.
constexpr qsizetype FlushBytes = 256 * 1024;

void writeLine(QByteArray& buffer, const QString& line)
{
    buffer += Windows1252::encode(line);
    buffer += "\r\n";
}

void flush(QSaveFile& file, QByteArray& buffer)
{
    if (file.write(buffer) != buffer.size())
        throw ProgramError(QStringLiteral("%1: %2").arg(file.fileName(), file.errorString()));
    buffer.truncate(0); // the room stays for the next rows
}

} // namespace

SqlDumpExport::SqlDumpExport(const AppContext& context, Query& ABSQuery1) : context_(context), ABSQuery1_(ABSQuery1)
{
}

void SqlDumpExport::AdvSmoothButtonDUMPClick()
{
    context_.log.AppendLogLine(QStringLiteral("Erstelle einen SQL Dump der Datenbank."), LogColour::Yellow);
    ABSQuery1_.close();
    ExportSqlDump();
}

QString SqlDumpExport::completionMessage(bool german)
{
    return german ? QStringLiteral("SQL-Dump wurde erfolgreich im Programmverzeichnis unter '\\SQL-DUMP\\' erstellt "
                                   "\n\rund kann nun in PHPMyAdmin und Co. weiterverwendet werden !")
                  : QStringLiteral("SQL-Dump was successfully saved to '\\SQL-DUMP\\' \n\rand can now be used in "
                                   "PHPMyAdmin & Co. !");
}

void SqlDumpExport::ExportSqlDump()
{
    Services& services = context_.services;
    const QString folder = services.folder.path(QLatin1String(Folder));
    if (!QDir().mkpath(folder))
        throw ProgramError(QStringLiteral("Cannot create the folder %1").arg(folder));

    QSaveFile file(services.folder.path(QLatin1String(FileName)));
    if (!file.open(QIODevice::WriteOnly))
        throw ProgramError(QStringLiteral("%1: %2").arg(file.fileName(), file.errorString()));

    QByteArray buffer;
    buffer.reserve(FlushBytes + 64 * 1024);
    for (const QString& line : SqlDumpText::headerLines(services.desktop.userName(), services.clock.now()))
        writeLine(buffer, line);

    // The rows are written as they are read; an error while reading leaves
    // through here and the scratch file is discarded with the object. An
    // INSERT without rows is no valid statement: an empty table ends the dump
    // after the comment, and the file loads as an empty table.
    RowCursor films(ABSQuery1_.database(), FilmTableCursor::statement(SqlDumpText::columns()));
    SqlDumpStatements statements(buffer, Windows1252::encode(SqlDumpText::insertLine()));
    QByteArray row;
    while (films.next()) {
        row.truncate(0);
        SqlDumpRow::append(row, films);
        statements.addRow(row);
        if (buffer.size() >= FlushBytes)
            flush(file, buffer);
    }
    statements.finish();
    flush(file, buffer);
    if (!file.commit())
        throw ProgramError(QStringLiteral("%1: %2").arg(file.fileName(), file.errorString()));

    services.dialogs.messageBox(QStringLiteral("INFO"), completionMessage(context_.german()), Dialogs::Icon::None);
}
