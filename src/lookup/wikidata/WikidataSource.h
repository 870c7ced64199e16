#pragma once

#include "lookup/FilmSourceChoices.h"

// Wikidata with Wikipedia's summaries, needing no key, as a row of the source list.
FilmSourceChoice wikidataSource();
