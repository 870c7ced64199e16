#include "style/StyleSwitch.h"

#include "log/LogBook.h"
#include "platform/Services.h"
#include "style/Look.h"
#include "style/StandardColours.h"

#include <QLabel>
#include <QWidget>

namespace {

struct StyleEntry {
    const char* caption;
    const char* logLine;
    LogColour colour;
    Look::Key look;
};

// Index = entry of the style box. The GOLD Edition writes the "Dark Blue" line.
constexpr StyleEntry Entries[] = {
    {"SkyBlue (Standard)    ", "Verwende \"Standard\"-Style", LogColour::Yellow, Look::Key::SkyBlue},
    {"Office | Dark Blue           ", "Verwende \"Office\"-Style", LogColour::Yellow, Look::Key::OfficeDarkBlue},
    {"Metro             ", "Verwende \"Metropolis\"-Style", LogColour::Yellow, Look::Key::Metro},
    {"Dark Red             ", "Verwende \"Dark Red\"-Style", LogColour::Yellow, Look::Key::DarkRed},
    {"X-Mas            ", "Der \"XMAS\" Stil steht erst wieder zu Weihnachten zur Verfügung :-).", LogColour::Red,
     Look::Key::SkyBlue},
    {"GOLD Edition", "Verwende \"Dark Blue\"-Style", LogColour::Yellow, Look::Key::Gold},
};

constexpr int EntryCount = int(sizeof(Entries) / sizeof(Entries[0]));

} // namespace

QStringList StyleSwitch::entryCaptions()
{
    QStringList captions;
    for (const StyleEntry& entry : Entries)
        captions << QString::fromUtf8(entry.caption);
    return captions;
}

StyleSwitch::StyleSwitch(const Services& services, LogBook& logBook, QWidget* mainWindow)
    : dialogs_(services.dialogs), desktop_(services.desktop), logBook_(logBook), mainWindow_(mainWindow)
{
    // The window starts in its design look, whatever the desktop's own
    // colours: the X-Mas entry, which changes nothing, then keeps that one.
    ApplyLook(Look::of(Look::Key::SkyBlue));
}

void StyleSwitch::AdvSmoothComboBoxSTYLESItemChanged(int index)
{
    if (index < 0 || index >= EntryCount) {
        // Only a damaged [SkinFile] LastUsed gets here: the custom style is the standard look.
        logBook_.AppendLogLine(QStringLiteral("Verwende \"customStyle\""), LogColour::Red);
        applyStandardLook();
        return;
    }
    const StyleEntry& entry = Entries[index];
    const QString line = QString::fromUtf8(entry.logLine);

    switch (index) {
    case Standard:
        applyStandardLook();
        logBook_.AppendLogLine(line, entry.colour);
        if (mainWindow_)
            mainWindow_->update();
        break;
    case XMas:
        // Only a notice (German in both languages); the look stays as it is.
        logBook_.AppendLogLine(line, entry.colour);
        desktop_.beep();
        dialogs_.information(line);
        break;
    default:
        logBook_.AppendLogLine(line, entry.colour);
        ApplyLook(Look::of(entry.look));
        // The main window's sky blue belongs to the standard look; the other
        // looks bring their own background, which their writing is made for.
        if (mainWindow_)
            mainWindow_->setPalette(QPalette());
        if (index == GoldEdition && mainWindow_) {
            // Stays white under every later style: an explicitly set role
            // survives the application palette of the next look.
            if (auto* label = mainWindow_->findChild<QLabel*>(QStringLiteral("LbPositionSearchFor"))) {
                QPalette white; // sets no other role
                white.setColor(QPalette::WindowText, Qt::white);
                label->setPalette(white);
            }
        }
        break;
    }
}

void StyleSwitch::applyStandardLook()
{
    ApplyLook(Look::of(Look::Key::SkyBlue));
    StandardColours::apply(mainWindow_);
}
