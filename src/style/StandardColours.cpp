/*
 * Converts the blue-green-red colour constants to QColor and applies them as widget style sheets.
 * PnlImages gets a two-stop gradient, and each named option button gets one shared button style.
 * Controls not found below the root are skipped, and a null root does nothing.
 */
#include "style/StandardColours.h"

#include <QWidget>

QColor StandardColours::fromWindowsColour(quint32 bgr)
{
    // Bits 16 to 23 become blue, so 0xFF0000 yields (0, 0, 255); bits above 23 are ignored.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QStringList StandardColours::optionButtonNames()
{
    return {QStringLiteral("AdvSmoothButtonCREATEDBBACKUP"), QStringLiteral("AdvSmoothButtonDROPDATABASE"),
            QStringLiteral("AdvSmoothButtonINSERTBACKUP"), QStringLiteral("AdvSmoothButtonDUMP"),
            QStringLiteral("AdvSmoothButtonPDFExport"), QStringLiteral("AdvSmoothButtonCSVEXPORT"),
            QStringLiteral("AdvSmoothButtonCSVIMPORT")};
}

void StandardColours::apply(QWidget* root)
{
    if (!root)
        return;
    // The upper half is the fill, the lower half the mirror running into its end colour.
    if (auto* panel = root->findChild<QWidget*>(QStringLiteral("PnlImages"))) {
        const QString fill = fromWindowsColour(PictureFill).name();
        // A plain QWidget paints a style-sheet background only with WA_StyledBackground set.
        panel->setAttribute(Qt::WA_StyledBackground, true);
        panel->setStyleSheet(QStringLiteral("#PnlImages { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                            "stop:0 %1, stop:0.5 %1, stop:1 %2); }")
                                 .arg(fill, fromWindowsColour(PictureMirrorEnd).name()));
    }
    const QString button = fromWindowsColour(OptionButton).name();
    const QString edge = fromWindowsColour(OptionButton).darker(140).name();
    for (const QString& name : optionButtonNames()) {
        // The #name selector limits each sheet to that one control, so its child widgets do not
        // take the border.
        if (auto* control = root->findChild<QWidget*>(name))
            control->setStyleSheet(QStringLiteral("#%1 { background-color: %2; color: #ffffff; border: 1px solid %3; "
                                                  "border-radius: 4px; padding: 4px 12px; }")
                                       .arg(name, button, edge));
    }
}
