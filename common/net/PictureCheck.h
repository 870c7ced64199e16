#pragma once

#include <QByteArray>
#include <QString>

// Whether bytes are a picture: a reader for their format decodes them whole.
// An error page or an HTML document delivered in place of a picture is not.
bool decodesAsPicture(const QByteArray& bytes);
bool fileDecodesAsPicture(const QString& filePath);
