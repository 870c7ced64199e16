/*
 * Holds every message filmcsv prints, each as a German and an English text chosen by the caller's
 * flag, with counts, paths and encoding names filled into numbered placeholders.
 */
#include "ToolTexts.h"

#include <QDir>

namespace {

// Both literals are UTF-8 in the source, so the umlauts of the German texts survive fromUtf8.
QString pick(bool german, const char* de, const char* en)
{
    return QString::fromUtf8(german ? de : en);
}

} // namespace

namespace ToolTexts {

QString usage(bool german)
{
    return pick(german,
                "Aufruf:\n"
                "  filmcsv export DATEI             schreibt alle Filme als CSV-Liste in DATEI\n"
                "  filmcsv import DATEI [--dry-run] fügt die Filme der CSV-Liste DATEI hinzu\n"
                "                                   (--dry-run: nur prüfen, nichts speichern)\n"
                "filmcsv arbeitet auf movies.abs im Ordner über TOOLS, während Kelvorav3 geschlossen ist.",
                "Usage:\n"
                "  filmcsv export FILE              writes every film as a CSV list to FILE\n"
                "  filmcsv import FILE [--dry-run]  adds the films of the CSV list FILE\n"
                "                                   (--dry-run: only check, store nothing)\n"
                "filmcsv works on movies.abs in the folder above TOOLS while Kelvorav3 is closed.");
}

QString mainProgramOpen(bool german)
{
    return pick(german, "Kelvorav3 ist geöffnet. Schließe das Programm und starte filmcsv dann erneut.",
                "Kelvorav3 is open. Close the program, then run filmcsv again.");
}

QString noDatabase(const QString& path, bool german)
{
    // Shown with the platform's separators, so on Windows "C:/Films/movies.abs" prints as
    // "C:\Films\movies.abs".
    return pick(german, "Die Datenbankdatei \"%1\" fehlt.", "The database file \"%1\" is missing.")
        .arg(QDir::toNativeSeparators(path));
}

QString exported(int films, const QString& path, bool german)
{
    // Each arg() fills the lowest placeholder left: the count goes into %1 and the path last into
    // %2, so a '%' inside the path is never taken for a placeholder.
    return pick(german, "%1 Filme nach \"%2\" exportiert.", "%1 films exported to \"%2\".")
        .arg(films)
        .arg(QDir::toNativeSeparators(path));
}

QString imported(int films, int skipped, const QString& encoding, bool german)
{
    // Same order as exported(): the counts go first and the encoding name last, so 12 films and 3
    // skipped lines read "12 films added, 3 lines skipped".
    return pick(german, "%1 Filme hinzugefügt, %2 Zeilen übersprungen (Datei gelesen als %3).",
                "%1 films added, %2 lines skipped (file read as %3).")
        .arg(films)
        .arg(skipped)
        .arg(encoding);
}

QString wouldImport(int films, int skipped, const QString& encoding, bool german)
{
    // Same three values as imported(), worded as a trial because the dry run stores nothing.
    return pick(german,
                "Probelauf: %1 Filme würden hinzugefügt, %2 Zeilen übersprungen (Datei gelesen als %3). "
                "Die Datenbank bleibt unverändert.",
                "Dry run: %1 films would be added, %2 lines skipped (file read as %3). The database stays as it "
                "was.")
        .arg(films)
        .arg(skipped)
        .arg(encoding);
}

} // namespace ToolTexts
