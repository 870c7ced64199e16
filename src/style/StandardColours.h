#pragma once

#include <QColor>
#include <QStringList>

class QWidget;

// The standard colours of the picture panel and the five option buttons,
// set by the main window's creation and by the standard style. Windows
// colour values are blue-green-red, so 0xF0CAA6 is RGB(166, 202, 240).
namespace StandardColours {

QColor fromWindowsColour(quint32 bgr);

inline constexpr quint32 PictureFill = 0xF0CAA6;      // PnlImages fill and mirror
inline constexpr quint32 PictureMirrorEnd = 0xFF0000; // PnlImages mirror end (blue)
inline constexpr quint32 OptionButton = 0x1096A9;     // RGB(169, 150, 16)

// objectNames of the five option buttons.
QStringList optionButtonNames();

// Colours PnlImages and the five option buttons found below the root.
void apply(QWidget* root);

} // namespace StandardColours
