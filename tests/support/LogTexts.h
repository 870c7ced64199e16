#pragma once

// The log book as the tests read it: each entry's text without its time
// stamp. A text with line breaks counts by its first line, the one that
// begins with the stamp.

#include "log/LogBook.h"

#include <QStringList>

#include <optional>

inline QStringList logTextsOf(const LogBook& log, std::optional<LogColour> colour = std::nullopt)
{
    static const QString stampEnd = QStringLiteral("] : ");
    QStringList texts;
    for (const LogBook::Line& line : log.lines()) {
        if (colour && line.colour != *colour)
            continue;
        const qsizetype stamp = line.text.startsWith(u'[') ? line.text.indexOf(stampEnd) : -1;
        if (stamp >= 0)
            texts << line.text.mid(stamp + stampEnd.size());
    }
    return texts;
}
