#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The version texts of settings.ini and the update descriptor ("v3.120114").
// A value longer than any version can be (a damaged or foreign file) counts
// as unknown, so that no step works on, logs or compares a megabyte of text.
namespace VersionText {

inline constexpr qsizetype MaxLength = 64;
// The most a version answer of the update server may hold: a version text and
// its line breaks with room to spare. A longer answer is no version answer,
// and the request stops reading there.
inline constexpr qint64 MaxAnswerBytes = 4096;

// The text itself, or nothing when it is too long to be a version.
std::optional<QString> known(const QString& text);
// Equal without regard to letter case, in time proportional to the texts'
// lengths; an unknown text equals nothing.
bool same(const QString& first, const QString& second);

// The version an answer of the update server publishes: its body read as ANSI
// text with every CR LF pair removed (nothing else trimmed), when that is a
// version text: one line of at most MaxLength characters, an optional "v" or
// "V" and a digit first, then only letters, digits and ". - _ +". Nothing for
// any other answer (empty, several lines, markup, "abc", "-1").
std::optional<QString> published(const QByteArray& body);

} // namespace VersionText
