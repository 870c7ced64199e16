/*
 * Splits CSV text into records in one pass that serves both decoded text and raw bytes.
 * readRecords walks the view field by field: it cuts unquoted runs with endOfUnquoted and quoted
 * runs with findQuote, and hands each finished record to the callback before it starts the next.
 * Line numbers come from counting record ends and the breaks inside quoted pieces with
 * lineBreaksIn. detectSeparator looks only at the first record. read collects what forEachRecord
 * hands over, and the byte overload decodes each field through the given decoder as soon as that
 * field is complete.
 */
#include "csv/CsvReader.h"

#include "csv/CsvRefusal.h"
#include "csv/CsvTexts.h"

#include <array>

namespace {

// The reading is the same for decoded text and for the bytes of an 8-bit or
// UTF-8 list: quotes, separators and line breaks are single ASCII units in
// both, and in UTF-8 no byte of another character equals one of them.
constexpr char16_t Quote = u'"';

template <typename Unit>
bool isLineBreak(Unit c)
{
    return c == u'\n' || c == u'\r';
}

// CR LF, LF and a lone CR each end one line.
template <typename View>
int lineBreaksIn(View text)
{
    int breaks = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A LF always counts, and a CR counts only when no LF follows it, so "a\r\nb" gives one
        // break and "a\r\rb" gives two.
        if (text[i] == u'\n' || (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n')))
            ++breaks;
    }
    return breaks;
}

template <typename View>
qsizetype endOfUnquoted(View text, qsizetype from, char16_t separator)
{
    qsizetype end = from;
    while (end < text.size() && text[end] != separator && !isLineBreak(text[end]))
        ++end;
    return end;
}

qsizetype findQuote(QStringView text, qsizetype from)
{
    return text.indexOf(QChar(Quote), from);
}

qsizetype findQuote(QByteArrayView text, qsizetype from)
{
    return text.indexOf(char(Quote), from);
}

template <typename View>
char16_t separatorOf(View text)
{
    constexpr std::array<char16_t, 3> Candidates{u',', u';', u'\t'};
    std::array<int, 3> counts{};
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto c = text[i];
        // Each quote flips the state, so a doubled quote inside a quoted field flips it twice and
        // leaves it as it was; the first line break outside quotes ends the scan.
        if (c == Quote)
            quoted = !quoted;
        else if (!quoted && isLineBreak(c))
            break;
        else if (!quoted) {
            for (size_t k = 0; k < Candidates.size(); ++k)
                counts[k] += c == Candidates[k] ? 1 : 0;
        }
    }
    size_t best = 0;
    for (size_t k = 1; k < Candidates.size(); ++k) {
        // Only a strictly higher count wins, so a tie goes to the earlier candidate and a record
        // with none of them gives a comma; "a;b,c;d" holds one comma and two semicolons and gives
        // a semicolon.
        if (counts[k] > counts[best])
            best = k;
    }
    return Candidates[best];
}

// `Piece` is the owned form of a part of the view (QString, QByteArray);
// `finish` turns a field's pieces into its text.
template <typename View, typename Piece, typename Finish>
void readRecords(View text, char16_t separator, bool german, Finish finish,
                 const std::function<void(CsvRecord&&)>& take)
{
    const qsizetype length = text.size();
    qsizetype i = 0;
    int line = 1;
    while (i < length) {
        CsvRecord record;
        record.line = line;
        bool recordEnds = false;
        while (!recordEnds) {
            Piece value;
            // A quote opens quoting only as the first unit of a field; anywhere else endOfUnquoted
            // keeps it as text.
            if (i < length && text[i] == Quote) {
                const int opened = line;
                ++i;
                for (;;) {
                    const qsizetype closing = findQuote(text, i);
                    if (closing < 0)
                        throw CsvRefusal(CsvTexts::unclosedQuote(opened, german));
                    const View piece = text.sliced(i, closing - i);
                    line += lineBreaksIn(piece);
                    value += piece;
                    i = closing + 1;
                    // A quote right after the closing one is a doubled quote, so one of the pair
                    // is kept and the search goes on: "a""b" reads as a"b.
                    if (i < length && text[i] == Quote) {
                        value += text.sliced(closing, 1); // the doubled quote stands for one
                        ++i;
                        continue;
                    }
                    break;
                }
                // Text after the closing quote, up to the next separator or line break, joins the
                // same field.
                const qsizetype end = endOfUnquoted(text, i, separator);
                value += text.sliced(i, end - i);
                i = end;
            } else {
                // At the very end of the text this gives an empty field, so "a,b," ends with an
                // empty third field.
                const qsizetype end = endOfUnquoted(text, i, separator);
                value += text.sliced(i, end - i);
                i = end;
            }
            record.fields << finish(std::move(value));
            if (i >= length) {
                recordEnds = true;
            } else if (text[i] == separator) {
                ++i;
            } else {
                // CR LF is taken as one break, so it never yields an empty record between the two
                // units.
                i += (text[i] == u'\r' && i + 1 < length && text[i + 1] == u'\n') ? 2 : 1;
                ++line;
                recordEnds = true;
            }
        }
        // A line that holds nothing is dropped, but a line of separators only, such as ",", gives
        // empty fields and is kept.
        const bool blank = record.fields.size() == 1 && record.fields.front().isEmpty();
        if (!blank)
            take(std::move(record));
    }
}

} // namespace

namespace CsvReader {

QChar detectSeparator(QStringView text)
{
    return QChar(separatorOf(text));
}

QChar detectSeparator(QByteArrayView bytes)
{
    return QChar(separatorOf(bytes));
}

QList<CsvRecord> read(QStringView text, QChar separator, bool german)
{
    QList<CsvRecord> records;
    forEachRecord(text, separator, german, [&records](CsvRecord&& record) { records << std::move(record); });
    return records;
}

void forEachRecord(QStringView text, QChar separator, bool german, const std::function<void(CsvRecord&&)>& take)
{
    readRecords<QStringView, QString>(text, separator.unicode(), german, [](QString&& value) { return value; }, take);
}

void forEachRecord(QByteArrayView bytes, QChar separator, bool german, const FieldDecoder& decode,
                   const std::function<void(CsvRecord&&)>& take)
{
    readRecords<QByteArrayView, QByteArray>(
        bytes, separator.unicode(), german, [&decode](QByteArray&& value) { return decode(value); }, take);
}

} // namespace CsvReader
