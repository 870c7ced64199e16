#pragma once

#include "lookup/FilmSourceChoices.h"

// The program's online sources, in the order of the source box.
const FilmSourceList& filmSources();
