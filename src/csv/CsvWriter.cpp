/*
 * Writes CSV in the form CsvReader reads. Fields are separated by commas, each record ends with CR
 * LF, a field is quoted only when it holds a comma, a quote or a line break, and the UTF-8 goes
 * straight into the output buffer. guardFormula and withoutFormulaGuard add and remove a leading
 * apostrophe on text that starts with a character a spreadsheet takes as a formula.
 */
#include "csv/CsvWriter.h"

#include <QStringEncoder>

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
    // The apostrophe is removed only when the text after it would itself be guarded, so "'hello"
    // keeps it.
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
    // Encoded straight onto the end of the buffer: a list of 100,000 films
    // has more than a million fields.
    QStringEncoder utf8(QStringEncoder::Utf8);
    const auto append = [&out, &utf8](QStringView text) {
        const qsizetype start = out.size();
        // Space is reserved for the worst case and then cut back to the bytes actually written.
        out.resize(start + utf8.requiredSpace(text.size()));
        char* end = utf8.appendToBuffer(out.data() + start, text);
        out.truncate(end - out.constData());
    };
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += ',';
        const QString& text = fields.at(i);
        if (needsQuotes(text))
            append(field(text));
        else
            append(text);
    }
    out += "\r\n";
}

} // namespace CsvWriter
