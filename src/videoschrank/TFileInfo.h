#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

class Clock;

// File facts of one cover file, as the cover wall's information box shows them.
struct TFileInfo {
    qint64 Size = 0;          // bytes
    QString SizeDescription;  // the size as text ("1023 bytes", "1.5 Kb", ...)
    QDateTime DateTime;       // last change, local time
};

// Reads the facts of a file; a time stamp that can't be read gives the clock's now.
TFileInfo readFileInfo(const QString& path, Clock& clock, const QLocale& locale = QLocale::system());

// n below 1024: "n bytes"; below 1 MiB: n/1024 " Kb"; below 1 GiB: " Mb";
// otherwise " Gb"; the fraction written "####0.##" (at least one digit, at
// most two decimals without trailing zeros, no thousands separator), with the
// locale's decimal separator.
QString sizeDescription(qint64 bytes, const QLocale& locale = QLocale::system());

// The date as "dd/mm/yy", each slash replaced by the locale's date separator.
QString shortSlashDate(const QDate& date, const QLocale& locale = QLocale::system());
// The separator the locale's short date format uses between its parts.
QChar dateSeparator(const QLocale& locale = QLocale::system());
