#pragma once

#include <QString>

// The entry of the genre list that an online source's genre text selects:
// the first of the ten genre names equal to it ignoring case, otherwise
// "Other" (so a German "Komödie" lands there too).
int genreIndexOf(const QString& genreText);
