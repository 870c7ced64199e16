#pragma once

#include <QString>

class LogBook;

// The US conventions of the online services in the form the new-film page
// expects. Each call writes its yellow working line to the log book first.

// "PG-13" -> "12": the whole text against the MPAA and US television
// ratings, ignoring case; anything else (the empty text too) is "0".
QString ratingToFSK(const QString& usRating, LogBook& log);

// "142 min" -> "02:22:00". Empty gives "00:00:00"; a text whose minutes are
// no integer fails with the integer reader's conversion error.
QString minutesToRuntime(const QString& runningTime, LogBook& log);

inline constexpr const char* RatingToFskLogLine = "Konvertiere US-Rating in FSK Rating.";
inline constexpr const char* MinutesToRuntimeLogLine = "Konvertieren der Laufzeit...";
