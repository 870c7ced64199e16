/*
 * Builds every user-facing text of the CSV export and import. pick chooses the German or English
 * UTF-8 literal, and QString::arg fills its placeholders. Paths are shown with native separators,
 * and counts go through number, which groups the digits by the locale of the chosen language.
 * confirmImport and nothingToImport add skippedList and titlesCut to their count sentence, so a
 * box names at most ten skipped lines and ten line numbers of cut titles.
 */
#include "csv/CsvTexts.h"

#include "filmstore/RecordRules.h"

#include <QDir>
#include <QLocale>

namespace {

QString pick(bool german, const char* de, const char* en)
{
    return QString::fromUtf8(german ? de : en);
}

QString name(CsvColumn column, bool german)
{
    // The column's name comes from its csvColumn entry, German or English by the flag.
    return QString::fromUtf8(german ? csvColumn(column).german : csvColumn(column).english);
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString number(qint64 value, bool german)
{
    // Digits are grouped by locale: 12345 gives "12.345" in German and "12,345" in English.
    return QLocale(german ? QLocale::German : QLocale::English).toString(value);
}

// The first skipped lines for a box; the rest are in the log book.
QString skippedList(const QStringList& lines, bool german)
{
    constexpr int Shown = 10;
    QString list;
    for (qsizetype i = 0; i < lines.size() && i < Shown; ++i)
        list += QStringLiteral("\n\r") + lines.at(i);
    if (lines.size() > Shown)
        list += QStringLiteral("\n\r") + pick(german, "… und %1 weitere (siehe Logbuch)", "… and %1 more (see the log)")
                                               .arg(lines.size() - Shown);
    return list;
}

} // namespace

namespace CsvTexts {

QString unreadable(const QString& path, const QString& cause, bool german)
{
    // The two-argument arg fills %1 and %2 in one pass, so a path or cause that itself contains
    // "%2" is not replaced again.
    return pick(german, "Die Datei \"%1\" kann nicht gelesen werden: %2", "The file \"%1\" cannot be read: %2")
        .arg(shown(path), cause);
}

QString tooLarge(const QString& path, qint64 bytes, qint64 limit, bool german)
{
    const qint64 mib = 1024 * 1024;
    // The size is rounded up to whole MiB and the limit rounded down: 5,242,881 bytes against a
    // limit of 10,485,760 reads "6 MB" and "10 MB".
    return pick(german, "Die Datei \"%1\" ist %2 MB groß. Eine Filmliste darf höchstens %3 MB groß sein.",
                "The file \"%1\" is %2 MB in size. A film list may be at most %3 MB.")
        .arg(shown(path), number((bytes + mib - 1) / mib, german), number(limit / mib, german));
}

QString empty(bool german)
{
    return pick(german, "Die Datei ist leer.", "The file is empty.");
}

QString binary(bool german)
{
    return pick(german, "Die Datei ist keine Textdatei und damit keine CSV-Liste.",
                "The file is not a text file and so no CSV list.");
}

QString workbook(bool german)
{
    return pick(german,
                "Die Datei ist eine Tabellenmappe (xlsx/ods), keine CSV-Liste. Speichere sie in der "
                "Tabellenkalkulation als CSV und wähle diese Datei.",
                "The file is a workbook (xlsx/ods), not a CSV list. Save it as CSV in the spreadsheet program "
                "and choose that file.");
}

QString unclosedQuote(int line, bool german)
{
    // The line is the one where the quote opens, as the reader passes it in when it refuses the
    // file.
    return pick(german,
                "Das Anführungszeichen, das in Zeile %1 ein Feld beginnt, wird nie geschlossen. Die Datei ist "
                "unvollständig oder keine CSV-Liste.",
                "The double quote that begins a field on line %1 is never closed. The file is incomplete or "
                "no CSV list.")
        .arg(line);
}

QString noTitleColumn(bool german)
{
    return pick(german,
                "Die erste Zeile nennt keine Titelspalte (\"Titel\" oder \"Title\"). Die erste Zeile einer "
                "Filmliste muss die Namen der Spalten tragen.",
                "The first line names no title column (\"Title\" or \"Titel\"). The first line of a film list "
                "must carry the names of its columns.");
}

QString headerOnly(bool german)
{
    return pick(german, "Die Datei enthält nur die Kopfzeile, aber keine Filme.",
                "The file holds only the header line and no films.");
}

QString missing(CsvColumn column, bool german)
{
    return pick(german, "%1 fehlt", "%1 missing").arg(name(column, german));
}

QString notWholeNumber(CsvColumn column, const QString& value, int digits, bool german)
{
    // The column name and the value fill %1 and %2 together, and the digit count then fills the
    // remaining %3.
    return pick(german, "%1 \"%2\" ist keine ganze Zahl mit höchstens %3 Ziffern",
                "%1 \"%2\" is no whole number of at most %3 digits")
        .arg(name(column, german), value)
        .arg(digits);
}

QString notRunningTime(const QString& value, bool german)
{
    return pick(german, "Laufzeit \"%1\" ist weder Minuten noch hh:mm:ss unter 24 Stunden",
                "running time \"%1\" is neither minutes nor hh:mm:ss below 24 hours")
        .arg(value);
}

QString notRating(CsvColumn column, const QString& value, int highest, bool german)
{
    return pick(german, "%1 \"%2\" ist keine Zahl von 0 bis %3", "%1 \"%2\" is no number from 0 to %3")
        .arg(name(column, german), value)
        .arg(highest);
}

QString notDate(const QString& value, bool german)
{
    return pick(german, "Hinzugefügt \"%1\" ist kein Datum (tt.mm.jjjj)", "date added \"%1\" is no date (dd.mm.yyyy)")
        .arg(value);
}

QString tooLong(CsvColumn column, int limit, bool german)
{
    return pick(german, "%1 ist länger als %2 Zeichen", "%1 is longer than %2 characters")
        .arg(name(column, german), number(limit, german));
}

QString extraFields(int header, int row, bool german)
{
    // The row's count is filled first, into %1, and the header's count second, into %2, in the
    // order the sentence reads.
    return pick(german, "%1 Felder, die Kopfzeile nennt nur %2 (ein Trennzeichen ohne Anführungszeichen?)",
                "%1 fields where the header names %2 (a separator without double quotes?)")
        .arg(row)
        .arg(header);
}

QString alreadyStored(bool german)
{
    return pick(german, "Dieser Titel befindet sich bereits in der Datenbank", "this title is already in the database");
}

QString notAFilm(const QString& titleType, bool german)
{
    // Trimmed so that blanks around the cell do not show inside the quotes.
    return pick(german, "kein Film, sondern \"%1\"", "no film but \"%1\"").arg(titleType.trimmed());
}

QString sameTitleAs(int line, bool german)
{
    return pick(german, "derselbe Titel wie in Zeile %1", "the same title as on line %1").arg(line);
}

QString skippedLine(int line, const QString& reason, bool german)
{
    return pick(german, "Zeile %1: %2", "line %1: %2").arg(line).arg(reason);
}

QString importCaption(bool german)
{
    return pick(german, "CSV importieren", "Import CSV");
}

QString fileFilter(bool german)
{
    return pick(german, "CSV-Listen (*.csv *.txt);;Alle Dateien (*)", "CSV lists (*.csv *.txt);;All files (*)");
}

QString exported(int films, bool german)
{
    // The path inside the text is fixed; its backslashes are doubled only for the C++ literal.
    return pick(german,
                "Die Filmliste mit %1 Filmen wurde erfolgreich im Programmverzeichnis unter "
                "'\\CSV-EXPORT\\movies.csv' erstellt \n\rund kann nun in Tabellenkalkulationen und anderen "
                "Programmen geöffnet werden !",
                "The film list of %1 films was successfully saved to '\\CSV-EXPORT\\movies.csv' \n\rand can now "
                "be opened in spreadsheets and other programs !")
        .arg(number(films, german));
}

QString confirmImport(int films, int skipped, const QStringList& skippedLines, const QList<int>& cutTitleLines,
                      bool german)
{
    QString text = pick(german, "%1 Filme werden der Datenbank hinzugefügt, %2 Zeilen werden übersprungen.",
                        "%1 films will be added to the database, %2 lines will be skipped.")
                       .arg(number(films, german), number(skipped, german));
    text += skippedList(skippedLines, german);
    // Checked here because titlesCut gives an empty text when nothing is cut, and without the
    // check a stray "\n\r" would still be appended.
    if (!cutTitleLines.isEmpty())
        text += QStringLiteral("\n\r") + titlesCut(cutTitleLines, german);
    // A blank line sets the question apart from the lists above it.
    text += QStringLiteral("\n\r\n\r") + pick(german, "Jetzt importieren ?", "Import now ?");
    return text;
}

QString imported(int films, int skipped, bool german)
{
    return pick(german, "%1 Filme wurden der Datenbank hinzugefügt, %2 Zeilen übersprungen !",
                "%1 films were added to the database, %2 lines skipped !")
        .arg(number(films, german), number(skipped, german));
}

QString titlesCut(const QList<int>& lines, bool german)
{
    if (lines.isEmpty())
        return {};
    constexpr int Named = 10;
    QStringList named;
    // At most ten line numbers are named, joined by ", "; with 12 lines the list ends "…, 10 and 2
    // more".
    for (qsizetype i = 0; i < lines.size() && i < Named; ++i)
        named << QString::number(lines.at(i));
    QString list = named.join(QStringLiteral(", "));
    if (lines.size() > Named)
        list += pick(german, " und %1 weiteren", " and %1 more").arg(lines.size() - Named);
    // A single line takes the singular sentence. The list fills %1 and the width from
    // titleFieldWidth fills %2.
    return (lines.size() == 1 ? pick(german, "Der Titel in Zeile %1 ist länger als %2 Zeichen und wird gekürzt "
                                             "gespeichert.",
                                     "The title on line %1 is longer than %2 characters and is stored cut.")
                              : pick(german, "Die Titel in den Zeilen %1 sind länger als %2 Zeichen und werden "
                                             "gekürzt gespeichert.",
                                     "The titles on lines %1 are longer than %2 characters and are stored cut."))
        .arg(list)
        .arg(titleFieldWidth());
}

QString nothingToImport(int skipped, const QStringList& skippedLines, bool german)
{
    // The skipped lines follow at once, each on its own line from skippedList.
    return pick(german, "Keine Zeile der Datei kann übernommen werden, %1 Zeilen werden übersprungen.",
                "No line of the file can be taken over, %1 lines are skipped.")
               .arg(number(skipped, german)) +
           skippedList(skippedLines, german);
}

} // namespace CsvTexts
