#pragma once

#include <QString>

#include <array>

// The field chosen for a search, in the order of the search page's list.
enum class SearchField { Titel, Erscheinungsjahr, FSK, Regisseur, Schauspieler, archiviert };

// The sort choice of the search page: entry 0 ascending, entry 1 descending.
enum class SortChoice { Ascending, Descending };

// One entry of the search page's field list: what it is called in either
// language and, for the searchable ones, the column it reads, whether the
// typed text is compared as a whole number, and its two sort orders.
struct SearchFieldEntry {
    const char* german;
    const char* english;
    bool searchable;
    SearchField field;
    const char* column;
    bool numeric;
    const char* ascending;  // sort choice entry 0
    const char* descending; // sort choice entry 1
};

// Rows without an order clause come in insertion order; saying so explicitly
// keeps it when the planner picks an index for the condition.
inline constexpr const char* TableOrder = "ORDER BY rowid";

// The one list of search fields. Year and age rating sort descending by
// title, not by their own value; the rating (entry 6) is listed but has no search.
inline constexpr std::array<SearchFieldEntry, 7> SearchFields{{
    {"Titel", "Title", true, SearchField::Titel, "Titel", false, "ORDER BY Titel ASC", "ORDER BY Titel DESC"},
    {"Erscheinungsjahr", "Release Year", true, SearchField::Erscheinungsjahr, "Erscheinungsjahr", true, TableOrder,
     "ORDER BY Titel DESC"},
    {"FSK", "MPAA Rating", true, SearchField::FSK, "FSK", true, TableOrder, "ORDER BY Titel DESC"},
    {"Regisseur", "Director", true, SearchField::Regisseur, "Regisseur", false, TableOrder, "ORDER BY Regisseur DESC"},
    {"Schauspieler", "Actor", true, SearchField::Schauspieler, "Schauspieler", false, TableOrder,
     "ORDER BY Schauspieler DESC"},
    {"Archiv", "Archive", true, SearchField::archiviert, "archiviert", false, TableOrder, "ORDER BY archiviert DESC"},
    {"Bewertung", "Rating", false, SearchField::Titel, nullptr, false, nullptr, nullptr},
}};

// The entry of a searchable field.
inline const SearchFieldEntry& searchFieldEntry(SearchField field)
{
    for (const SearchFieldEntry& entry : SearchFields)
        if (entry.searchable && entry.field == field)
            return entry;
    return SearchFields.front();
}

// The caption of a list entry in the chosen language.
inline QString searchFieldCaption(const SearchFieldEntry& entry, bool german)
{
    return QString::fromUtf8(german ? entry.german : entry.english);
}
