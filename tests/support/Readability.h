#pragma once

// Finds writing that cannot be read: the texts of labels, buttons, check and
// radio boxes, group box titles and tab captions, taken from a picture of the
// window as the user sees it, against the colour behind them.

#include <QAbstractButton>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QWidget>

#include <cmath>
#include <map>

struct UnreadableText {
    QString name;
    QString text;
    double contrast;
};

// Relative luminance of a colour, as contrast ratios are measured.
inline double luminance(QRgb colour)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) + 0.0722 * channel(qBlue(colour));
}

// The most common colour of the area is its background; the pixel whose
// luminance lies farthest from it is the core of the writing.
inline double writingContrast(const QImage& area)
{
    std::map<QRgb, int> counts;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            ++counts[area.pixel(x, y) | 0xFF000000];
    if (counts.empty())
        return 1;
    QRgb background = counts.begin()->first;
    for (const auto& [colour, count] : counts)
        if (count > counts[background])
            background = colour;
    const double behind = luminance(background);
    double writing = behind;
    for (const auto& entry : counts) {
        const double candidate = luminance(entry.first);
        if (std::abs(candidate - behind) > std::abs(writing - behind))
            writing = candidate;
    }
    return (std::max(behind, writing) + 0.05) / (std::min(behind, writing) + 0.05);
}

// Enabled, visible texts of the window whose contrast lies below `minimum`.
inline QList<UnreadableText> unreadableTexts(QWidget* window, double minimum)
{
    const QImage picture = window->grab().toImage();
    QList<UnreadableText> found;
    const auto check = [&](QWidget* widget, const QRect& local, const QString& name, const QString& text) {
        const QRect shown = QRect(widget->mapTo(window, local.topLeft()), local.size())
                                .intersected(QRect(widget->mapTo(window, widget->visibleRegion().boundingRect().topLeft()),
                                                   widget->visibleRegion().boundingRect().size()));
        // Frames and borders at the edges are no writing.
        const QRect inner = shown.adjusted(3, 3, -3, -3);
        if (inner.width() < 4 || inner.height() < 4)
            return;
        const double contrast = writingContrast(picture.copy(inner));
        if (contrast < minimum)
            found.append({name, text, contrast});
    };
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window) || !widget->isEnabled() || widget->visibleRegion().isEmpty())
            continue;
        const QString name = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                            : widget->objectName();
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (!label->text().trimmed().isEmpty() && label->pixmap().isNull())
                check(label, label->contentsRect(), name, label->text().left(40));
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            if (!button->text().trimmed().isEmpty())
                check(button, button->rect(), name, button->text());
        } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
            if (box->title().trimmed().isEmpty())
                continue;
            QStyleOptionGroupBox option;
            option.initFrom(box);
            option.text = box->title();
            option.subControls = QStyle::SC_GroupBoxLabel;
            option.textAlignment = box->alignment();
            check(box, box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box),
                  name, box->title());
        } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int tab = 0; tab < tabs->count(); ++tab)
                if (!tabs->tabText(tab).trimmed().isEmpty())
                    check(tabs, tabs->tabRect(tab), name + QStringLiteral(" tab"), tabs->tabText(tab));
        }
    }
    return found;
}

inline QString describe(const QList<UnreadableText>& texts)
{
    QStringList lines;
    for (const UnreadableText& item : texts)
        lines << QStringLiteral("%1 \"%2\": %3").arg(item.name, item.text).arg(item.contrast, 0, 'f', 2);
    return lines.join(QStringLiteral("; "));
}
