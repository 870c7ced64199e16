#pragma once

#include <array>

// The fields the table page's filter looks in, the short ones first: a film
// that shows the text in its title is not read any further.
inline constexpr std::array<const char*, 7> TableFilterFields{
    "Titel", "Genre", "Erscheinungsjahr", "archiviert", "Regisseur", "Schauspieler", "Plot"};
