#pragma once

// Picture files as a test writes them: the bytes of a plain-coloured image.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

inline QByteArray pictureBytes(int width, int height, const char* format = "JPG",
                               const QColor& fill = QColor(40, 90, 160))
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

inline QByteArray jpeg(int width, int height)
{
    return pictureBytes(width, height, "JPG");
}
