#pragma once

#include "lookup/FilmSourceChoices.h"

// The OFDB gateway with the IMDb data service, as a row of the source list.
FilmSourceChoice ofdbSource();
