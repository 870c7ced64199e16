#include "csv/CsvReader.h"

#include "csv/CsvRefusal.h"
#include "csv/CsvTexts.h"

#include <array>

namespace {

constexpr QChar Quote(u'"');

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r';
}

// CR LF, LF and a lone CR each end one line.
int lineBreaksIn(QStringView text)
{
    int breaks = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n' || (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n')))
            ++breaks;
    }
    return breaks;
}

qsizetype endOfUnquoted(QStringView text, qsizetype from, QChar separator)
{
    qsizetype end = from;
    while (end < text.size() && text[end] != separator && !isLineBreak(text[end]))
        ++end;
    return end;
}

} // namespace

namespace CsvReader {

QChar detectSeparator(QStringView text)
{
    constexpr std::array<QChar, 3> Candidates{u',', u';', u'\t'};
    std::array<int, 3> counts{};
    bool quoted = false;
    for (const QChar c : text) {
        if (c == Quote)
            quoted = !quoted;
        else if (!quoted && isLineBreak(c))
            break;
        else if (!quoted) {
            for (size_t i = 0; i < Candidates.size(); ++i)
                counts[i] += c == Candidates[i] ? 1 : 0;
        }
    }
    size_t best = 0;
    for (size_t i = 1; i < Candidates.size(); ++i) {
        if (counts[i] > counts[best])
            best = i;
    }
    return Candidates[best];
}

QList<CsvRecord> read(QStringView text, QChar separator, bool german)
{
    QList<CsvRecord> records;
    forEachRecord(text, separator, german, [&records](CsvRecord&& record) { records << std::move(record); });
    return records;
}

void forEachRecord(QStringView text, QChar separator, bool german, const std::function<void(CsvRecord&&)>& take)
{
    const qsizetype length = text.size();
    qsizetype i = 0;
    int line = 1;
    while (i < length) {
        CsvRecord record;
        record.line = line;
        bool recordEnds = false;
        while (!recordEnds) {
            QString value;
            if (i < length && text[i] == Quote) {
                const int opened = line;
                ++i;
                for (;;) {
                    const qsizetype closing = text.indexOf(Quote, i);
                    if (closing < 0)
                        throw CsvRefusal(CsvTexts::unclosedQuote(opened, german));
                    const QStringView piece = text.mid(i, closing - i);
                    line += lineBreaksIn(piece);
                    value += piece;
                    i = closing + 1;
                    if (i < length && text[i] == Quote) {
                        value += Quote;
                        ++i;
                        continue;
                    }
                    break;
                }
                const qsizetype end = endOfUnquoted(text, i, separator);
                value += text.mid(i, end - i);
                i = end;
            } else {
                const qsizetype end = endOfUnquoted(text, i, separator);
                value = text.mid(i, end - i).toString();
                i = end;
            }
            record.fields << value;
            if (i >= length) {
                recordEnds = true;
            } else if (text[i] == separator) {
                ++i;
            } else {
                i += (text[i] == u'\r' && i + 1 < length && text[i + 1] == u'\n') ? 2 : 1;
                ++line;
                recordEnds = true;
            }
        }
        const bool blank = record.fields.size() == 1 && record.fields.front().isEmpty();
        if (!blank)
            take(std::move(record));
    }
}

} // namespace CsvReader
