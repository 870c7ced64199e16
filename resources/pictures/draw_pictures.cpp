// Draws the program's pictures (splash, media badges, language flags, home
// page button) into PNG files. Run once when a picture changes; the PNGs are
// kept in this folder and compiled into the program through pictures.qrc.
//
//   g++ -std=c++20 -fPIC draw_pictures.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/draw_pictures
//   QT_QPA_PLATFORM=offscreen /tmp/draw_pictures resources/pictures

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// Tahoma is tried first and DejaVu Sans if it is missing. Sizes are in pixels, so text has the
// same size in each picture whatever the display's resolution.
QFont font(int pixels, bool bold, bool italic = false)
{
    QFont f;
    f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// A strip of film across the picture, with its sprocket holes and frames.
void drawFilmStrip(QPainter& p, const QRectF& strip)
{
    p.fillRect(strip, QColor(18, 18, 24));
    // Holes scale with the strip's height and sit 2.2 hole heights apart. The loop stops before a
    // hole would pass the right edge; the splash's 116-pixel strip gives 13.92-pixel holes.
    const qreal hole = strip.height() * 0.12;
    for (qreal x = strip.left() + 6; x < strip.right() - hole; x += hole * 2.2) {
        p.fillRect(QRectF(x, strip.top() + hole * 0.6, hole * 1.3, hole), QColor(235, 232, 220));
        p.fillRect(QRectF(x, strip.bottom() - hole * 1.6, hole * 1.3, hole), QColor(235, 232, 220));
    }
    // Frames start 2.2 holes (30.6) below the top and are 116 - 4.4 * 13.92 = 54.75 high, so they
    // end at 85.4, clear of the bottom holes at 93.7. They are 1.35 times as wide, about 73.9.
    const qreal frameHeight = strip.height() - hole * 4.4;
    const qreal frameWidth = frameHeight * 1.35;
    int index = 0;
    for (qreal x = strip.left() + 10; x + frameWidth < strip.right(); x += frameWidth + 12, ++index) {
        QRectF frame(x, strip.top() + hole * 2.2, frameWidth, frameHeight);
        QLinearGradient sky(frame.topLeft(), frame.bottomLeft());
        // Each frame's hue moves on 23 degrees, and the modulo keeps it within 0 to 359 for
        // fromHsv.
        sky.setColorAt(0, QColor::fromHsv((200 + index * 23) % 360, 120, 200));
        sky.setColorAt(1, QColor::fromHsv((230 + index * 23) % 360, 160, 90));
        p.fillRect(frame, sky);
    }
}

QImage splash()
{
    QImage image(722, 484, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QPainterPath card;
    card.addRoundedRect(QRectF(0, 0, 722, 484), 26, 26);
    QLinearGradient night(0, 0, 0, 484);
    night.setColorAt(0, QColor(12, 30, 64));
    night.setColorAt(0.55, QColor(24, 66, 120));
    night.setColorAt(1, QColor(8, 18, 40));
    p.fillPath(card, night);
    // From here on, the beam and the 840-pixel strip, which is wider than the 722-pixel card, are
    // cut at the card's rounded outline.
    p.setClipPath(card);

    // A projector's beam from the top left.
    QRadialGradient beam(QPointF(60, 40), 520);
    beam.setColorAt(0, QColor(255, 244, 200, 120));
    beam.setColorAt(1, QColor(255, 244, 200, 0));
    QPainterPath cone;
    cone.moveTo(60, 40);
    cone.lineTo(722, 120);
    cone.lineTo(722, 330);
    cone.closeSubpath();
    p.fillPath(cone, beam);

    p.save();
    // The strip rotates about the card's horizontal centre (half of 722). Save and restore keep
    // that rotation away from the text drawn after it.
    p.translate(361, 300);
    p.rotate(-6);
    drawFilmStrip(p, QRectF(-420, -58, 840, 116));
    p.restore();

    p.setPen(QColor(201, 187, 22));
    p.setFont(font(58, true));
    p.drawText(QRectF(0, 70, 722, 80), Qt::AlignCenter, QStringLiteral("Skarnel-Manager"));
    p.setPen(QColor(240, 240, 240));
    p.setFont(font(30, true, true));
    p.drawText(QRectF(0, 140, 722, 46), Qt::AlignCenter, QStringLiteral("v3.0"));
    p.setFont(font(17, false, true));
    p.setPen(QColor(190, 210, 240));
    p.drawText(QRectF(0, 186, 722, 30), Qt::AlignCenter, QStringLiteral("Ihre Filmsammlung  |  your film collection"));

    // Clipping is lifted so the 3-pixel border, which straddles the outline, is not cut down to
    // its inner half.
    p.setClipping(false);
    p.setPen(QPen(QColor(201, 187, 22), 3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(card);
    return image;
}

// A small disc or cassette badge for the media panel under the pages.
QImage mediaBadge(const QString& text, const QColor& colour, bool cassette)
{
    QImage image(96, 56, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The cassette ignores colour: a dark body with reels at x 28 and 68 and its label below them.
    // A disc uses colour for rim and shine and puts its label to the right, between x 50 and 96.
    if (cassette) {
        p.setBrush(QColor(30, 30, 34));
        p.setPen(QPen(QColor(90, 90, 96), 2));
        p.drawRoundedRect(QRectF(4, 6, 88, 44), 5, 5);
        p.setBrush(QColor(235, 235, 235));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(28, 28), 8, 8);
        p.drawEllipse(QPointF(68, 28), 8, 8);
    } else {
        QRadialGradient shine(QPointF(28, 28), 26);
        shine.setColorAt(0, QColor(250, 250, 255));
        shine.setColorAt(1, colour.lighter(130));
        p.setBrush(shine);
        p.setPen(QPen(colour.darker(130), 2));
        p.drawEllipse(QPointF(28, 28), 24, 24);
        p.setBrush(QColor(240, 240, 240));
        p.drawEllipse(QPointF(28, 28), 5, 5);
    }
    p.setPen(cassette ? QColor(240, 240, 240) : colour.darker(160));
    p.setFont(font(cassette ? 13 : 15, true));
    p.drawText(cassette ? QRectF(4, 36, 88, 14) : QRectF(50, 14, 46, 28), Qt::AlignCenter, text);
    return image;
}

QImage germanFlag()
{
    // Not filled first, because the three bands cover all 16 rows.
    QImage image(24, 16, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.fillRect(0, 0, 24, 6, Qt::black);
    p.fillRect(0, 5, 24, 6, QColor(221, 0, 0));
    p.fillRect(0, 11, 24, 5, QColor(255, 206, 0));
    return image;
}

QImage britishFlag()
{
    QImage image(24, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(1, 33, 105));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Layers go in order, each covering the middle of those before: white diagonals, thin red
    // ones, then the white cross and the red cross. The red cross is 4 pixels wide against 6,
    // which leaves a one-pixel white edge.
    p.setPen(QPen(Qt::white, 4));
    p.drawLine(0, 0, 24, 16);
    p.drawLine(24, 0, 0, 16);
    p.setPen(QPen(QColor(200, 16, 46), 1.5));
    p.drawLine(0, 0, 24, 16);
    p.drawLine(24, 0, 0, 16);
    p.fillRect(9, 0, 6, 16, Qt::white);
    p.fillRect(0, 5, 24, 6, Qt::white);
    p.fillRect(10, 0, 4, 16, QColor(200, 16, 46));
    p.fillRect(0, 6, 24, 4, QColor(200, 16, 46));
    return image;
}

QImage homepage()
{
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient globe(QPointF(26, 24), 34);
    globe.setColorAt(0, QColor(140, 200, 255));
    globe.setColorAt(1, QColor(20, 80, 170));
    p.setBrush(globe);
    p.setPen(QPen(QColor(10, 50, 110), 2));
    // A shaded disc of radius 28 fills the 64-pixel square. An inner ellipse 12 wide and three
    // lines draw the meridian and parallels.
    p.drawEllipse(QPointF(32, 32), 28, 28);
    p.setPen(QPen(QColor(230, 240, 255), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(32, 32), 12, 28);
    p.drawLine(4, 32, 60, 32);
    p.drawLine(8, 18, 56, 18);
    p.drawLine(8, 46, 56, 46);
    return image;
}

} // namespace

int main(int argc, char* argv[])
{
    // The application object must exist before a QPainter draws text.
    QGuiApplication application(argc, argv);
    // The folder is the first argument or the current one. It is not created, so if it is missing
    // every save fails.
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    bool ok = splash().save(folder.filePath(QStringLiteral("splash.png")));
    // Using &= means every picture is still attempted after one fails, and the exit code is 1 if
    // any save failed.
    ok &= mediaBadge(QStringLiteral("VHS"), QColor(60, 60, 60), true).save(folder.filePath(QStringLiteral("vhs.png")));
    ok &= mediaBadge(QStringLiteral("VCD"), QColor(200, 120, 20), false).save(folder.filePath(QStringLiteral("vcd.png")));
    ok &= mediaBadge(QStringLiteral("DVD"), QColor(150, 40, 160), false).save(folder.filePath(QStringLiteral("dvd.png")));
    ok &= mediaBadge(QStringLiteral("BD"), QColor(20, 90, 200), false).save(folder.filePath(QStringLiteral("bluray.png")));
    ok &= germanFlag().save(folder.filePath(QStringLiteral("flag_de.png")));
    ok &= britishFlag().save(folder.filePath(QStringLiteral("flag_en.png")));
    ok &= homepage().save(folder.filePath(QStringLiteral("homepage.png")));
    return ok ? 0 : 1;
}
