#include "util/DateTimeText.h"

#include <QLocale>
#include <QRegularExpression>

namespace DateTimeText {

QString shortDate(const QDate& date)
{
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

QString longTime(const QTime& time)
{
    // Qt's long time format names the time zone; the program's texts do not.
    static const QRegularExpression zone(QStringLiteral("\\s*t+\\s*"));
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    format.replace(zone, QString());
    return QLocale::system().toString(time, format.trimmed());
}

QString shortDateLongTime(const QDateTime& moment)
{
    return shortDate(moment.date()) + QLatin1Char(' ') + longTime(moment.time());
}

} // namespace DateTimeText
