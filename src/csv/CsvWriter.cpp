#include "csv/CsvWriter.h"

namespace {

bool startsLikeFormula(QStringView text)
{
    if (text.isEmpty())
        return false;
    switch (text.front().unicode()) {
    case u'=':
    case u'+':
    case u'-':
    case u'@':
    case u'\t':
    case u'\r':
        return true;
    default:
        return false;
    }
}

bool needsQuotes(const QString& text)
{
    for (const QChar c : text) {
        if (c == u',' || c == u'"' || c == u'\n' || c == u'\r')
            return true;
    }
    return false;
}

} // namespace

namespace CsvWriter {

QString guardFormula(const QString& text)
{
    return startsLikeFormula(text) ? u'\'' + text : text;
}

QString withoutFormulaGuard(const QString& text)
{
    if (text.size() > 1 && text.front() == u'\'' && startsLikeFormula(QStringView(text).mid(1)))
        return text.mid(1);
    return text;
}

QString field(const QString& text)
{
    if (!needsQuotes(text))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

void appendRecord(QByteArray& out, const QStringList& fields)
{
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += u',';
        line += field(fields.at(i));
    }
    line += QStringLiteral("\r\n");
    out += line.toUtf8();
}

} // namespace CsvWriter
