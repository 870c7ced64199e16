#pragma once

#include <QSize>
#include <QString>

// The text of the cover wall's information box, in its small markup: "<br>"
// breaks a line, a FONT element with a color attribute colours what it encloses.
namespace TopLayerText {

// The file name up to the first ".jpg" (case-sensitive); empty when there is none.
QString filmNameOf(const QString& fileName);

// "300 x 425"
QString resolutionOf(QSize size);

// Caption 1, film name, "<br>", caption 2, resolution, "<br>", caption 3,
// date, "<br>", caption 4, size, "<br>", the red closing line. The film name
// is written with markup characters escaped, so it shows as the file is named.
QString compose(bool german, const QString& filmName, const QString& resolution, const QString& date,
                const QString& size);

} // namespace TopLayerText
