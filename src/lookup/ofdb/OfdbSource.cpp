/*
 * Builds the OFDB row of the source list. Its factory ignores the source capabilities and makes a
 * TOFDBLookup for the entry.
 */
#include "lookup/ofdb/OfdbSource.h"

#include "lookup/ofdb/TOFDBLookup.h"

FilmSourceChoice ofdbSource()
{
    FilmSourceChoice row;
    row.itemText = QStringLiteral("OFDB");
    row.chosenLine = QStringLiteral("Verwende OFDB Internet Skarnel.");
    row.create = [](const AppContext& context, LookupView& view, const SourceCapabilities&) {
        return std::make_unique<TOFDBLookup>(context, view);
    };
    return row;
}
