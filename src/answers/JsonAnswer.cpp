/*
 * Turns JSON bytes or a file into its top-level object, or throws ProgramError naming the source
 * when the file cannot be read, the text does not parse or the top level is not an object.
 * jsonObjectFromFile reads the whole file and passes only the bare file name on as the source.
 * jsonPlainText renders one value as plain text.
 */
#include "answers/JsonAnswer.h"

#include "util/ProgramError.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QLocale>

#include <cmath>

QJsonObject jsonObjectFromBytes(const QByteArray& bytes, const QString& source)
{
    static const QByteArray Utf8Bom("\xEF\xBB\xBF");
    // A leading byte-order mark is cut off, so the parser starts at the first JSON character and
    // error offsets count from there.
    const QByteArray text = bytes.startsWith(Utf8Bom) ? bytes.mid(Utf8Bom.size()) : bytes;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        throw ProgramError(QStringLiteral("%1 is no valid JSON (at character %2): %3")
                               .arg(source)
                               .arg(error.offset)
                               .arg(error.errorString()));
    // A well-formed array or scalar at the top level is refused as well.
    if (!document.isObject())
        throw ProgramError(QStringLiteral("%1 is no JSON object.").arg(source));
    return document.object();
}

QJsonObject jsonObjectFromFile(const QString& filePath)
{
    QFile file(filePath);
    const QString name = QFileInfo(filePath).fileName();
    if (!file.open(QIODevice::ReadOnly))
        throw ProgramError(QStringLiteral("Cannot read %1: %2").arg(name, file.errorString()));
    return jsonObjectFromBytes(file.readAll(), name);
}

QString jsonPlainText(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        const double number = value.toDouble();
        // Integral numbers print as whole numbers without a point or exponent, so 2010.0 gives
        // "2010". Any other number takes the C locale's shortest form, so 12.5 gives "12.5" with a
        // dot whatever the user's locale.
        if (std::trunc(number) == number && std::abs(number) < 9.0e15)
            return QString::number(qint64(number));
        return QLocale::c().toString(number, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Arrays and objects come back as compact JSON text, for example [1,2].
    case QJsonValue::Array:
    case QJsonValue::Object:
        return QString::fromUtf8(value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                                                 : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return {};
}
