#include "csv/CsvFileText.h"

#include "csv/CsvRefusal.h"
#include "csv/CsvTexts.h"
#include "util/Windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <functional>

namespace {

// Zip (xlsx, ods) and the compound file of old workbooks (xls).
bool isWorkbook(const QByteArray& bytes)
{
    return bytes.startsWith("PK\x03\x04") || bytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
}

// Text has next to no control characters besides tab and line breaks; a
// picture or a program has many.
bool looksLikeText(QStringView sample)
{
    qsizetype controls = 0;
    for (const QChar c : sample) {
        const char16_t code = c.unicode();
        if ((code < 0x20 && code != u'\t' && code != u'\n' && code != u'\r' && code != u'\f') || code == 0x7F)
            ++controls;
    }
    return controls * 1000 <= sample.size();
}

// The characters looked at to tell text from other files.
constexpr qsizetype TextSample = 64 * 1024;
// The bytes decoded at a time where the whole list is looked through.
constexpr qsizetype Chunk = 1024 * 1024;

// The end of a piece of UTF-8 at most `limit` bytes long that does not cut a
// character in two: a piece cut there decodes without error exactly when its
// part of the whole does.
qsizetype characterBoundary(QByteArrayView bytes, qsizetype limit)
{
    if (limit >= bytes.size())
        return bytes.size();
    qsizetype end = limit;
    for (int back = 0; back < 3 && end > 0 && (uchar(bytes[end]) & 0xC0) == 0x80; ++back)
        --end;
    return end > 0 ? end : limit;
}

// Valid UTF-8 throughout, looked at a piece at a time so that the decoded
// text never exists whole.
bool isStrictUtf8(QByteArrayView bytes)
{
    for (qsizetype from = 0; from < bytes.size();) {
        const qsizetype end = from + characterBoundary(bytes.sliced(from), Chunk);
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString piece = decoder.decode(bytes.sliced(from, end - from));
        if (decoder.hasError())
            return false;
        from = end;
    }
    return true;
}

// Calls `look` with the source's text piece by piece, in order, until it returns false.
void forEachTextPiece(const CsvFileText::Source& source, qsizetype bytesAtATime,
                      const std::function<bool(QStringView)>& look)
{
    if (source.isDecoded()) {
        for (qsizetype from = 0; from < source.text.size(); from += bytesAtATime) {
            if (!look(QStringView(source.text).sliced(from, qMin(bytesAtATime, source.text.size() - from))))
                return;
        }
        return;
    }
    // A decoder that keeps its state carries a character cut at a piece's end into the next.
    QStringDecoder decoder(QStringConverter::Utf8);
    for (qsizetype from = 0; from < source.bytes.size(); from += bytesAtATime) {
        const QByteArrayView piece = QByteArrayView(source.bytes).sliced(from, qMin(bytesAtATime, source.bytes.size() - from));
        const QString text = source.encoding == CsvFileText::Encoding::Windows1252
                                 ? Windows1252::decode(piece.toByteArray())
                                 : QString(decoder.decode(piece));
        if (!look(text))
            return;
    }
}

bool isAllSpace(const CsvFileText::Source& source)
{
    bool allSpace = true;
    forEachTextPiece(source, 64 * 1024, [&allSpace](QStringView text) {
        allSpace = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
        return allSpace;
    });
    return allSpace;
}

// The first TextSample characters (a UTF-8 character takes at most four bytes).
QString textSample(const CsvFileText::Source& source)
{
    QString sample;
    forEachTextPiece(source, 4 * TextSample, [&sample](QStringView text) {
        sample = text.first(qMin(text.size(), TextSample)).toString();
        return false;
    });
    return sample;
}

} // namespace

namespace CsvFileText {

QByteArray read(const QString& path, bool german)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw CsvRefusal(CsvTexts::unreadable(path, file.errorString(), german));
    // A device or a pipe has no size to check beforehand: read one byte more
    // than allowed and look.
    const qint64 size = file.isSequential() ? -1 : file.size();
    if (size > MaximumBytes)
        throw CsvRefusal(CsvTexts::tooLarge(path, size, MaximumBytes, german));
    QByteArray bytes = file.read(MaximumBytes + 1);
    if (bytes.size() > MaximumBytes)
        throw CsvRefusal(CsvTexts::tooLarge(path, bytes.size(), MaximumBytes, german));
    if (file.error() != QFileDevice::NoError)
        throw CsvRefusal(CsvTexts::unreadable(path, file.errorString(), german));
    return bytes;
}

QString Source::decodeField(QByteArrayView field) const
{
    return encoding == Encoding::Windows1252 ? Windows1252::decode(field.toByteArray()) : QString::fromUtf8(field);
}

Source open(QByteArray bytes, bool german)
{
    Source source;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        source.bytes = std::move(bytes.remove(0, 3));
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const auto encoding = bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
        source.text = QStringDecoder(encoding).decode(QByteArrayView(bytes).sliced(2));
        source.encoding = Encoding::Utf16;
    } else if (isWorkbook(bytes)) {
        throw CsvRefusal(CsvTexts::workbook(german));
    } else if (bytes.contains('\0')) {
        throw CsvRefusal(CsvTexts::binary(german));
    } else {
        source.encoding = isStrictUtf8(bytes) ? Encoding::Utf8 : Encoding::Windows1252;
        source.bytes = std::move(bytes);
    }
    if (isAllSpace(source))
        throw CsvRefusal(CsvTexts::empty(german));
    if (!looksLikeText(textSample(source)))
        throw CsvRefusal(CsvTexts::binary(german));
    return source;
}

Decoded decode(const QByteArray& bytes, bool german)
{
    Source source = open(bytes, german);
    Decoded decoded;
    decoded.encoding = source.encoding;
    decoded.text = source.isDecoded() ? std::move(source.text) : source.decodeField(source.bytes);
    return decoded;
}

QString encodingName(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8:
        return QStringLiteral("UTF-8");
    case Encoding::Utf16:
        return QStringLiteral("UTF-16");
    case Encoding::Windows1252:
        return QStringLiteral("Windows-1252");
    }
    return {};
}

} // namespace CsvFileText
