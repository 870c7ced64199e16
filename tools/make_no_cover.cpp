// Draws the standard cover cover/no_cover.bmp of the portable folder, shown
// for films without a usable cover picture:
//   make_no_cover <target.bmp>
// Runs without a display (QT_QPA_PLATFORM=offscreen).

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QFile>

#include <cstdio>

namespace {

// The size of a typical DVD cover picture.
constexpr int Width = 300;
constexpr int Height = 425;

// Film reel in light grey: an outline ring drawn with a 6-pixel pen, a filled hub of 0.14 radius,
// and five holes centred 0.55 radius out; radius 70 gives a 9.8 hub and 14-pixel holes 38.5 from
// the centre.
void drawReel(QPainter& painter, QPointF centre, qreal radius)
{
    painter.setPen(QPen(QColor(210, 210, 215), 6));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius, radius);
    painter.setBrush(QColor(210, 210, 215));
    painter.drawEllipse(centre, radius * 0.14, radius * 0.14);
    painter.setPen(Qt::NoPen);
    // Holes are drawn without a pen, each turn rotating by 72 degrees so five turns close the
    // circle; save and restore undo the transform before the next hole.
    for (int hole = 0; hole < 5; ++hole) {
        painter.save();
        painter.translate(centre);
        painter.rotate(hole * 72.0);
        painter.drawEllipse(QPointF(0, -radius * 0.55), radius * 0.2, radius * 0.2);
        painter.restore();
    }
}

QImage drawNoCover()
{
    QImage image(Width, Height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient background(0, 0, 0, Height);
    background.setColorAt(0, QColor(70, 78, 92));
    background.setColorAt(1, QColor(28, 31, 38));
    painter.fillRect(image.rect(), background);

    painter.setPen(QPen(QColor(166, 202, 240), 4));
    painter.setBrush(Qt::NoBrush);
    // Border inset 10 pixels on every side: 280 by 405 inside the 300 by 425 picture.
    painter.drawRoundedRect(QRectF(10, 10, Width - 20, Height - 20), 14, 14);

    // Reel centred horizontally at y 150; with radius 70 it ends near y 220, above the title band
    // starting at 250.
    drawReel(painter, QPointF(Width / 2.0, 150), 70);

    QFont font = painter.font();
    font.setPixelSize(38);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(240, 240, 240));
    painter.drawText(QRectF(0, 250, Width, 50), Qt::AlignCenter, QStringLiteral("NO COVER"));
    font.setPixelSize(18);
    font.setBold(false);
    painter.setFont(font);
    painter.setPen(QColor(166, 202, 240));
    painter.drawText(QRectF(0, 305, Width, 30), Qt::AlignCenter, QStringLiteral("kein Cover vorhanden"));
    // Painting ends before the image is returned, so no painter is still active on it.
    painter.end();
    return image;
}

} // namespace

int main(int argc, char* argv[])
{
    // A QGuiApplication must exist before fonts can be used to draw text. Exit code 2 means wrong
    // usage, and 1 means writing failed.
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: make_no_cover <target.bmp>\n");
        return 2;
    }
    const QString target = arguments[1];
    // Creates the target's folder first, since saving into a missing folder fails.
    QDir().mkpath(QFileInfo(target).absolutePath());
    // Written beside the target first, so an interrupted build leaves no broken picture.
    const QString scratch = target + QStringLiteral(".part");
    if (!drawNoCover().save(scratch, "BMP")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(scratch));
        return 1;
    }
    // QFile::rename does not overwrite an existing file, so the old picture is removed first.
    QFile::remove(target);
    if (!QFile::rename(scratch, target)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(target));
        return 1;
    }
    return 0;
}
