/*
 * Builds the source-list row for Wikidata: its item text, the German line used when it is chosen,
 * and a factory creating a WikidataLookup.
 */
#include "lookup/wikidata/WikidataSource.h"

#include "lookup/wikidata/WikidataLookup.h"

FilmSourceChoice wikidataSource()
{
    FilmSourceChoice row;
    row.itemText = QStringLiteral("Wikidata");
    row.chosenLine = QStringLiteral("Verwende Wikidata (ohne Schlüssel) Internet Skarnel.");
    row.create = [](const AppContext& context, LookupView& view, const SourceCapabilities& others) {
        return std::make_unique<WikidataLookup>(context, view, others);
    };
    return row;
}
