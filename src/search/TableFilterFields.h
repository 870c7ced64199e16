#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The fields the table page's filter looks in, the short ones first: a film
// that shows the text in its title is not read any further.
inline constexpr std::array<const char*, 7> TableFilterFields{
    "Titel", "Genre", "Erscheinungsjahr", "archiviert", "Regisseur", "Schauspieler", "Plot"};

// Each of the fields put into `pattern` (as %1), joined by `separator`.
inline QString eachTableFilterField(const QString& pattern, const QString& separator)
{
    QStringList parts;
    for (const char* field : TableFilterFields)
        parts << pattern.arg(QLatin1String(field));
    return parts.join(separator);
}
