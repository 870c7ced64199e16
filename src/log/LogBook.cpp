/*
 * Holds the run's log lines in order and signals each addition so views can follow. Every logged
 * line gets a timestamp prefix, and the file is written as RTF through QSaveFile.
 */
#include "log/LogBook.h"

#include "platform/Clock.h"
#include "util/DateTimeText.h"

#include <QRegularExpression>
#include <QSaveFile>

LogBook::LogBook(Clock& clock, QObject* parent) : QObject(parent), clock_(clock)
{
    // These lines are added before any view can connect, so a view reads them from lines() when it
    // starts.
    append(headerLine(), LogColour::Black);
    append(QString(), LogColour::Black);
}

QString LogBook::headerLine()
{
    return QStringLiteral("__// ..:: Skarnel-Manager v3.0 Logbuch ::..\\\\__");
}

void LogBook::append(const QString& text, LogColour colour)
{
    lines_.append({text, colour});
    emit lineAppended(lines_.last());
}

void LogBook::AppendLogLine(const QString& text, LogColour colour)
{
    // The two-character pairs come before the single characters, so "a\n\rb" splits into two
    // lines, not three.
    static const QRegularExpression lineBreak(QStringLiteral("\n\r|\r\n|\n|\r"));
    const QStringList parts = text.split(lineBreak);
    append(stamped(parts.first()), colour);
    for (qsizetype i = 1; i < parts.size(); ++i)
        append(parts[i], colour);
}

void LogBook::AppendLogLines(const QString& text, LogColour colour, int times)
{
    if (times <= 0)
        return;
    // The first new index is taken before appending, so listeners read exactly the added block.
    const qsizetype first = lines_.size();
    lines_.reserve(first + times);
    for (int i = 0; i < times; ++i)
        lines_.append({stamped(text), colour});
    emit linesAppended(first);
}

QString LogBook::stamped(const QString& text) const
{
    return QLatin1Char('[') + DateTimeText::shortDateLongTime(clock_.now()) + QStringLiteral("] : ") + text;
}

bool LogBook::SaveLogBook(const QString& filePath) const
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file whole.
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(toRtf());
    return file.commit();
}
