#pragma once

#include "lookup/FilmSourceChoices.h"

// The Movie Database, as a row of the source list: the lookup with the
// user's key, the trailers it names and the posters it offers to the others.
FilmSourceChoice tmdbSource();
