#pragma once

#include <QDateTime>
#include <QString>

// Dates and times as the user's locale writes them: the short date format and
// the long time format (without a time zone).
namespace DateTimeText {
QString shortDate(const QDate& date);
QString longTime(const QTime& time);
// Short date, a blank, long time: the log book's time stamp and [Updated] LastUpdated.
QString shortDateLongTime(const QDateTime& moment);
}
