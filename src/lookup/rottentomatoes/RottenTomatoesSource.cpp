/*
 * Builds the RottenTomatoes row of the source list. Its notice says the source suits
 * English-language films only. Its factory ignores the capabilities and makes a
 * TRottenTomatoesLookup.
 */
#include "lookup/rottentomatoes/RottenTomatoesSource.h"

#include "lookup/rottentomatoes/TRottenTomatoesLookup.h"

FilmSourceChoice rottenTomatoesSource()
{
    FilmSourceChoice row;
    row.itemText = QStringLiteral("RottenTomatoes");
    row.chosenLine = QStringLiteral("RottenTomatoes bietet sich NUR FÜR Englischsprachige Filme an !");
    row.chosenNotice = QStringLiteral("RottenTomatoes bietet sich NUR FÜR Englischsprachige Filme an !\n\r"
                                      "(Use \"RottenTomatoes\" Mirror only for english movie search...)");
    row.create = [](const AppContext& context, LookupView& view, const SourceCapabilities&) {
        return std::make_unique<TRottenTomatoesLookup>(context, view);
    };
    return row;
}
