#pragma once

// What Debian's poppler-utils read from a PDF: pdfinfo's document information
// and pdftotext's text of each page, in the layout of the page.

#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace PopplerText {

inline bool available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

inline QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// "Title", "Creator", "Pages", ... as pdfinfo prints them.
inline QMap<QString, QString> info(const QString& pdf)
{
    QMap<QString, QString> entries;
    const QString text = run(QStringLiteral("pdfinfo"), {pdf});
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon > 0)
            entries.insert(line.left(colon), line.mid(colon + 1).trimmed());
    }
    return entries;
}

// The text of every page, laid out as on the page.
inline QStringList pages(const QString& pdf)
{
    QStringList pages = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                            .split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

} // namespace PopplerText
