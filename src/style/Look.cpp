#include "style/Look.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include <array>
#include <utility>

namespace {

const std::array<Look, 5>& allLooks()
{
    static const std::array<Look, 5> looks = {{
#define LOOK(key, window, panel, windowText, base, alternateBase, text, button, buttonText, highlight,  \
             highlightedText, accent, accentText, border)                                              \
    Look{Look::Key::key, QColor(window), QColor(panel), QColor(windowText), QColor(base),               \
         QColor(alternateBase), QColor(text), QColor(button), QColor(buttonText), QColor(highlight),    \
         QColor(highlightedText), QColor(accent), QColor(accentText), QColor(border)},
#include "../../resources/styles/Looks.def"
#undef LOOK
    }};
    return looks;
}

const char* const StyleSheetTemplate =
#include "../../resources/styles/LookStyleSheet.qss.inc"
    ;

// Dimmed writing for disabled controls: halfway between the writing and its background.
QColor blend(const QColor& a, const QColor& b)
{
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

} // namespace

const Look& Look::of(Key key)
{
    return allLooks().at(static_cast<std::size_t>(key));
}

QPalette Look::palette() const
{
    QPalette result;
    result.setColor(QPalette::Window, window);
    result.setColor(QPalette::WindowText, windowText);
    result.setColor(QPalette::Base, base);
    result.setColor(QPalette::AlternateBase, alternateBase);
    result.setColor(QPalette::Text, text);
    result.setColor(QPalette::PlaceholderText, blend(text, base));
    result.setColor(QPalette::Button, button);
    result.setColor(QPalette::ButtonText, buttonText);
    result.setColor(QPalette::Highlight, highlight);
    result.setColor(QPalette::HighlightedText, highlightedText);
    result.setColor(QPalette::ToolTipBase, base);
    result.setColor(QPalette::ToolTipText, text);
    result.setColor(QPalette::Link, highlight);
    result.setColor(QPalette::BrightText, accentText);
    result.setColor(QPalette::Light, window.lighter(130));
    result.setColor(QPalette::Midlight, window.lighter(115));
    result.setColor(QPalette::Mid, border);
    result.setColor(QPalette::Dark, window.darker(150));
    result.setColor(QPalette::Shadow, window.darker(250));
    result.setColor(QPalette::Disabled, QPalette::WindowText, blend(windowText, window));
    result.setColor(QPalette::Disabled, QPalette::Text, blend(text, base));
    result.setColor(QPalette::Disabled, QPalette::ButtonText, blend(buttonText, button));
    return result;
}

QString Look::styleSheet() const
{
    const std::pair<const char*, const QColor*> roles[] = {
        {"@window@", &window},         {"@panel@", &panel},
        {"@windowText@", &windowText}, {"@base@", &base},
        {"@alternateBase@", &alternateBase}, {"@text@", &text},
        {"@button@", &button},         {"@buttonText@", &buttonText},
        {"@highlight@", &highlight},   {"@highlightedText@", &highlightedText},
        {"@accent@", &accent},         {"@accentText@", &accentText},
        {"@border@", &border},
    };
    QString sheet = QString::fromUtf8(StyleSheetTemplate);
    for (const auto& [placeholder, colour] : roles)
        sheet.replace(QLatin1String(placeholder), colour->name());
    return sheet;
}

void ApplyLook(const Look& look)
{
    // Every look draws on Fusion; the style object is only replaced once.
    if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(look.palette());
    qApp->setStyleSheet(look.styleSheet());
}
