#pragma once

// A tiny video written at test time, for the trailer player: uncompressed
// YUV4MPEG2 (planar 4:2:0), which libVLC's base plugins read without any
// codec. Every frame is one grey level, getting brighter frame by frame.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

// Ends a trailer test that needs the player where it cannot play: a build
// without libVLC (after the world has checked that it says so) is skipped,
// a libVLC that does not play here has already failed the test.
#define SKIP_UNLESS_PLAYING(canPlay)                                                                               \
    do {                                                                                                           \
        if (!(canPlay)) {                                                                                          \
            if (!QTest::currentTestFailed())                                                                       \
                QSKIP("built without libVLC: only checked that the program says so");                               \
            return;                                                                                                \
        }                                                                                                          \
    } while (false)

namespace TestVideo {

constexpr int Width = 32;
constexpr int Height = 24;
constexpr int FramesPerSecond = 25;

inline QByteArray y4m(int seconds)
{
    QByteArray video = QByteArray("YUV4MPEG2 W") + QByteArray::number(Width) + " H" + QByteArray::number(Height)
                       + " F" + QByteArray::number(FramesPerSecond) + ":1 Ip A1:1 C420jpeg\n";
    const int frames = seconds * FramesPerSecond;
    for (int frame = 0; frame < frames; ++frame) {
        video += "FRAME\n";
        video += QByteArray(Width * Height, char(16 + frame * 200 / frames)); // luma
        video += QByteArray(Width * Height / 2, char(128));                   // both chroma planes: grey
    }
    return video;
}

// Writes the video to the file; false when it cannot.
inline bool write(const QString& filePath, int seconds)
{
    QFile file(filePath);
    return file.open(QIODevice::WriteOnly) && file.write(y4m(seconds)) >= 0 && file.flush();
}

} // namespace TestVideo
