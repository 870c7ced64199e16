#include "csv/CsvFileText.h"

#include "csv/CsvRefusal.h"
#include "csv/CsvTexts.h"
#include "util/Windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace {

// Zip (xlsx, ods) and the compound file of old workbooks (xls).
bool isWorkbook(const QByteArray& bytes)
{
    return bytes.startsWith("PK\x03\x04") || bytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
}

// Text has next to no control characters besides tab and line breaks; a
// picture or a program has many.
bool looksLikeText(QStringView text)
{
    constexpr qsizetype Sample = 64 * 1024;
    const QStringView sample = text.first(qMin(text.size(), Sample));
    qsizetype controls = 0;
    for (const QChar c : sample) {
        const char16_t code = c.unicode();
        if ((code < 0x20 && code != u'\t' && code != u'\n' && code != u'\r' && code != u'\f') || code == 0x7F)
            ++controls;
    }
    return controls * 1000 <= sample.size();
}

std::optional<QString> decodedStrictly(QByteArrayView bytes, QStringConverter::Encoding encoding)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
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

Decoded decode(const QByteArray& bytes, bool german)
{
    Decoded decoded;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        decoded.text = QString::fromUtf8(QByteArrayView(bytes).sliced(3));
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const auto encoding = bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
        decoded.text = QStringDecoder(encoding).decode(QByteArrayView(bytes).sliced(2));
        decoded.encoding = Encoding::Utf16;
    } else if (isWorkbook(bytes)) {
        throw CsvRefusal(CsvTexts::workbook(german));
    } else if (bytes.contains('\0')) {
        throw CsvRefusal(CsvTexts::binary(german));
    } else if (std::optional<QString> utf8 = decodedStrictly(bytes, QStringConverter::Utf8)) {
        decoded.text = std::move(*utf8);
    } else {
        decoded.text = Windows1252::decode(bytes);
        decoded.encoding = Encoding::Windows1252;
    }
    if (std::all_of(decoded.text.cbegin(), decoded.text.cend(), [](QChar c) { return c.isSpace(); }))
        throw CsvRefusal(CsvTexts::empty(german));
    if (!looksLikeText(decoded.text))
        throw CsvRefusal(CsvTexts::binary(german));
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
