#pragma once

#include "lookup/FilmDetails.h"

#include <QString>

class NewEntryPage;

// The entry fields of the new-film page as one value: what a lookup writes,
// and what a cancelled lookup puts back.
FilmDetails entryFieldsOf(const NewEntryPage& page);
void showEntryFields(NewEntryPage& page, const FilmDetails& details);

// A field's text as the entry reads it: a prompt standing in it (a source
// resets the running time to its prompt, a prompt may be pasted) is no
// value and counts as empty.
QString withoutPrompt(const QString& text, const QString& prompt);
