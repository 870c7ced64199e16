#pragma once

#include "lookup/FilmDetails.h"

class NewEntryPage;

// The entry fields of the new-film page as one value: what a lookup writes,
// and what a cancelled lookup puts back.
FilmDetails entryFieldsOf(const NewEntryPage& page);
void showEntryFields(NewEntryPage& page, const FilmDetails& details);
