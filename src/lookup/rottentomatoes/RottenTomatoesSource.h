#pragma once

#include "lookup/FilmSourceChoices.h"

// Rotten Tomatoes' public interface, as a row of the source list.
FilmSourceChoice rottenTomatoesSource();
