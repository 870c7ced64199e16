/*
 * Maps a page's object name to its bottom-panel title in German or English and to its design
 * caption, through a fixed table searched in order. A name not in the table gives an empty string
 * from both lookups.
 */
#include "mainwindow/PageTitles.h"

#include <array>

namespace {

struct Page {
    const char* name;
    const char16_t* designCaption;
    const char16_t* german;
    const char16_t* english;
};

// The count must match the entries: fewer initializers would leave null pointers in the remaining
// rows, more would not compile. Design captions keep their trailing spaces, and designCaptionOf
// returns them as they stand.
constexpr std::array<Page, 9> Pages{{
    {"TabSTART", u"START  ", u"__..::START::..__", u"__..::START::..__"},
    {"TabNEWENTRY", u"Neuen Eintrag hinzufügen   ", u"__..::Neuen Eintrag hinzufügen::..__",
     u"__..::Add New Entry to Database::..__"},
    {"TabSEARCHENTRY", u"Eintrag suchen  ", u"__..::Eintrag suchen::..__", u"__..::Search for Entries::..__"},
    {"TabEDITDB", u"Datensätze bearbeiten  ", u"__..::Datensätze bearbeiten::..__", u"__..::Edit Datasets::..__"},
    {"TabSHOWDB", u"aktuelle Datenbank anzeigen   ", u"__..::aktuelle Datenbank anzeigen::..__",
     u"__..::Show current Database::..__"},
    {"TabVideoSchrank", u"Mein Videoschrank", u"__..::Mein Videoschrank::..__", u"__..::My Video Collection::..__"},
    {"TabGRAPH", u"Graph", u"__..::Statistik-Graph::..__", u"__..::Statistics-Graph::..__"},
    {"TabLOGBUCH", u"Logbuch  ", u"__..::Logbuch::..__", u"__..::My Log::..__"},
    {"TabINFO", u"Info", u"__..::INFO::..__", u"__..::INFO::..__"},
}};

const Page* find(const QString& pageName)
{
    for (const Page& page : Pages) {
        // The comparison is exact and case-sensitive, so "tabstart" finds no row.
        if (pageName == QLatin1String(page.name))
            return &page;
    }
    return nullptr;
}

} // namespace

namespace PageTitles {

QString titleOf(const QString& pageName, bool german)
{
    const Page* page = find(pageName);
    // Example: titleOf("TabGRAPH", true) gives "__..::Statistik-Graph::..__", and with false gives
    // "__..::Statistics-Graph::..__".
    return page ? QString::fromUtf16(german ? page->german : page->english) : QString();
}

QString designCaptionOf(const QString& pageName)
{
    const Page* page = find(pageName);
    return page ? QString::fromUtf16(page->designCaption) : QString();
}

} // namespace PageTitles
