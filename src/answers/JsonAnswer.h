#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// A JSON answer that must be an object: UTF-8, with or without a byte-order
// mark. Throws ProgramError naming `source` otherwise.
QJsonObject jsonObjectFromBytes(const QByteArray& bytes, const QString& source);
QJsonObject jsonObjectFromFile(const QString& filePath);

// A value as its plain text: a string without its quotes, a number as its
// decimal text (2010, 12.5), true/false, nothing for null or a missing key.
QString jsonPlainText(const QJsonValue& value);
