/*
 * Builds the program's looks from a colour table and turns a look into an application palette.
 * allLooks expands each LOOK row of Looks.def into one Look, once, on first use. of indexes that
 * array by the Key's numeric value, so the rows must follow the enum's order. palette derives the
 * shade roles and disabled colours from the eleven base colours. ApplyLook installs Fusion with
 * that palette.
 */
#include "style/Look.h"

#include <QApplication>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>

#include <array>

namespace {

const std::array<Look, 5>& allLooks()
{
    static const std::array<Look, 5> looks = {{
#define LOOK(key, window, windowText, base, alternateBase, text, button, buttonText, highlight, highlightedText, \
             link, border)                                                                                     \
    Look{Look::Key::key, QColor(window), QColor(windowText), QColor(base), QColor(alternateBase), QColor(text),  \
         QColor(button), QColor(buttonText), QColor(highlight), QColor(highlightedText), QColor(link),           \
         QColor(border)},
#include "../../resources/styles/Looks.def"
#undef LOOK
    }};
    return looks;
}

// Halfway between two colours: dimmed writing of disabled controls, placeholders.
QColor blend(const QColor& a, const QColor& b)
{
    // Integer halves truncate, so white and black blend to (127, 127, 127); alpha is not carried
    // over.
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
    result.setColor(QPalette::BrightText, highlightedText);
    result.setColor(QPalette::Highlight, highlight);
    result.setColor(QPalette::HighlightedText, highlightedText);
    result.setColor(QPalette::Link, link);
    result.setColor(QPalette::LinkVisited, link.darker(120));
    result.setColor(QPalette::ToolTipBase, base);
    result.setColor(QPalette::ToolTipText, text);
    result.setColor(QPalette::Light, button.lighter(150));
    result.setColor(QPalette::Midlight, button.lighter(125));
    result.setColor(QPalette::Mid, border);
    result.setColor(QPalette::Dark, border.darker(150));
    result.setColor(QPalette::Shadow, window.darker(300));
    // Disabled writing blends the Active colour set above with the surface it sits on, so it fades
    // toward its own background in every look.
    for (auto [role, over] : {std::pair{QPalette::WindowText, window}, std::pair{QPalette::Text, base},
                              std::pair{QPalette::ButtonText, button}}) {
        result.setColor(QPalette::Disabled, role, blend(result.color(QPalette::Active, role), over));
    }
    // Disabled fields and selections take the window colour and the border colour instead of their
    // active ones.
    result.setColor(QPalette::Disabled, QPalette::Base, window);
    result.setColor(QPalette::Disabled, QPalette::Highlight, border);
    return result;
}

void ApplyLook(const Look& look)
{
    // Every look draws on Fusion; the style object is only replaced when another one is in place.
    static QPointer<QStyle> fusion;
    // A null pointer means either the first call or a Fusion object that was deleted after another
    // setStyle. Together with a different current style, this leads to a new Fusion instance;
    // otherwise only the palette changes.
    if (!fusion || QApplication::style() != fusion) {
        fusion = QStyleFactory::create(QStringLiteral("Fusion"));
        QApplication::setStyle(fusion);
    }
    QApplication::setPalette(look.palette());
}
