#include "net/PictureCheck.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace {

bool decodes(QIODevice& device)
{
    QImageReader reader(&device);
    // The format from the bytes, never from a name: covers are all called .jpg.
    reader.setDecideFormatFromContent(true);
    return !reader.read().isNull();
}

} // namespace

bool decodesAsPicture(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    return buffer.open(QIODevice::ReadOnly) && decodes(buffer);
}

bool fileDecodesAsPicture(const QString& filePath)
{
    QFile file(filePath);
    return file.open(QIODevice::ReadOnly) && decodes(file);
}
