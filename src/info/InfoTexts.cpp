/*
 * Builds the two information texts from one layout: a header of title line, hyphen rule and
 * "Features" heading, a blank line, the fixed body lines, then blank-separated web-page and
 * attribution lines. Each line is prefixed by its count of tab characters and all are joined with
 * single line feeds, with none after the last, giving 26 lines from the 18 body lines.
 */
#include "info/InfoTexts.h"

#include <QStringList>

namespace {

struct Line {
    // Number of leading tab characters for the line.
    int tabs;
    const char* text;
};

// The lines between the header block and the web-page line.
constexpr Line GermanBody[] = {
    {7, "- portable Datenbank für Filme"},
    {7, "- leicht zu verwalten"},
    {7, "- Infos auf einem Blick"},
    {7, "- verschlüsselter Export der Datenbank"},
    {7, "- automatische Coversuche"},
    {7, "- komfortabler Datenbank-Ausdruck als PDF"},
    {7, "- Datensätze bearbeiten"},
    {7, "- Extras (Datenbank-Reset, Cover zurücksetzen, SQL-Dumps)"},
    {7, "- ..."},
    {7, "__// Update LOG \\\\__"},
    {7, "- neues Design"},
    {7, "- einige Bugfixes (SQL Syntax Token Error)"},
    {7, "- Trailer -Einbindung"},
    {7, "- Statistik-Menü hinzugefügt | Backupeinspielung-automatisiert"},
    {7, "- Zweisprachigkeit hinzugefügt"},
    {7, "- keine Zeichenbegrenzung bei Inhaltsangabe"},
    {7, "- autom. Coversuche verbessert"},
    {7, "für mehr Stuff, Apps und Co."},
};

constexpr Line EnglishBody[] = {
    {7, "- portable Database for your movies"},
    {7, "- easy to manage"},
    {7, "- Informations at one sight"},
    {7, "- encrypted Export of the Database"},
    {7, "- automatic search for Covers"},
    {7, "- comfortable Database-Print as PDF"},
    {7, "- edit Datasets"},
    {7, "- Extras (Database-Reset, Cover Reset, SQL-Dumps)"},
    {7, "- ..."},
    {7, "__// Update LOG \\\\__"},
    {7, "- new Design"},
    {7, "- some Bugfixes (SQL Syntax Token Error)"},
    {7, "- added new Language"},
    {7, "- Trailer Player"},
    {7, "- statistics menu added | autom. Backup loading"},
    {7, "- increased max. input for Plot-Entries"},
    {7, "- improved search for covers"},
    {7, "for more Stuff and Apps"},
};

QString indented(int tabs, const QString& text)
{
    // Zero tabs gives no prefix, so the text stands unchanged.
    return QString(tabs, QLatin1Char('\t')) + text;
}

template <std::size_t Count>
QString compose(int hyphens, const Line (&body)[Count], const QString& webPageLine, const char* attribution)
{
    QStringList lines;
    // The hyphen count is the only difference in the header between the two languages: 57 for
    // German, 56 for English.
    lines << indented(6, QStringLiteral("..:: %1 - by the Skarnel team ::..").arg(QLatin1String(InfoTexts::ProductTitle)))
          << indented(6, QString(hyphens, QLatin1Char('-')))
          << indented(8, QStringLiteral("__//Features\\\\__"))
          << QString();
    for (const Line& line : body)
        lines << indented(line.tabs, QString::fromUtf8(line.text));
    lines << QString() << indented(6, webPageLine) << QString() << indented(6, QString::fromUtf8(attribution));
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QString InfoTexts::german(const QString& homePage)
{
    return compose(57, GermanBody, QStringLiteral("Besuchen Sie uns auf ") + homePage, TmdbAttributionGerman);
}

QString InfoTexts::english(const QString& homePage)
{
    return compose(56, EnglishBody, QStringLiteral("Visit us at ") + homePage, TmdbAttributionEnglish);
}
