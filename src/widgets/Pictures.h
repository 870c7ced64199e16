#pragma once

#include <QPixmap>
#include <QString>

// The program's own pictures, compiled in from resources/pictures
// ("splash", "vhs", "vcd", "dvd", "bluray", "flag_de", "flag_en", "homepage").
QPixmap ProgramPicture(const QString& name);
