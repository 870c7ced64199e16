/*
 * Builds the pieces of the information box text: the film name cut from a cover file name, a
 * "width x height" string, and the whole box text in German or English from the captions table.
 */
#include "videoschrank/TopLayerText.h"

namespace TopLayerText {

namespace {

struct Captions {
    const char* filmName;
    const char* resolution;
    const char* added;
    const char* fileSize;
    const char* closing;
};

constexpr Captions German{"Filmname : ", "Auflösung : ", "Film hintugefügt am : ", "Dateigröße : ",
                          "Doppelklicken Sie auf ein Cover für eine Vollbildansicht."};
constexpr Captions English{"Movie-Name : ", "Resolution : ", "Movie added to DB on : ", "Filesize : ",
                           "Double-Click on Cover for Fullscreen Mode."};

} // namespace

QString filmNameOf(const QString& fileName)
{
    // "Alien.jpg" gives "Alien", while "Alien.JPG" has no match and gives an empty name.
    const int end = fileName.indexOf(QLatin1String(".jpg"), 0, Qt::CaseSensitive);
    return end < 0 ? QString() : fileName.left(end);
}

QString resolutionOf(QSize size)
{
    return QString::number(size.width()) + QStringLiteral(" x ") + QString::number(size.height());
}

QString compose(bool german, const QString& filmName, const QString& resolution, const QString& date,
                const QString& size)
{
    const Captions& captions = german ? German : English;
    const QString lineBreak = QStringLiteral("<br>");
    // Only the film name is escaped; resolution, date and size go in as given. The captions are
    // decoded as UTF-8 so the German umlauts survive.
    return QString::fromUtf8(captions.filmName) + filmName.toHtmlEscaped() + lineBreak +
           QString::fromUtf8(captions.resolution) + resolution + lineBreak + QString::fromUtf8(captions.added) + date +
           lineBreak + QString::fromUtf8(captions.fileSize) + size + lineBreak +
           QStringLiteral("<FONT color=\"#FF0000\">") + QString::fromUtf8(captions.closing) + QStringLiteral("</FONT>");
}

} // namespace TopLayerText
