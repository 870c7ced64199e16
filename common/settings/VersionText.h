#pragma once

#include <QString>

#include <optional>

// The version texts of settings.ini and the update descriptor ("v3.120114").
// A value longer than any version can be (a damaged or foreign file) counts
// as unknown, so that no step works on, logs or compares a megabyte of text.
namespace VersionText {

inline constexpr qsizetype MaxLength = 64;

// The text itself, or nothing when it is too long to be a version.
std::optional<QString> known(const QString& text);
// Equal without regard to letter case, in time proportional to the texts'
// lengths; an unknown text equals nothing.
bool same(const QString& first, const QString& second);

} // namespace VersionText
