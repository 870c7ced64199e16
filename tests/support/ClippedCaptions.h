#pragma once

// Finds captions that do not fit their control: labels (word-wrapped ones and
// pictures excluded), buttons and group box titles.

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <QWidget>

struct ClippedCaption {
    QString name;
    int width;
    int needed;
};

inline QList<ClippedCaption> clippedCaptions(QWidget* root)
{
    QList<ClippedCaption> clipped;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(root) || widget->objectName().isEmpty())
            continue;
        int needed = 0;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (label->wordWrap() || label->text().isEmpty())
                continue;
            needed = label->fontMetrics().horizontalAdvance(label->text());
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            if (button->text().isEmpty())
                continue;
            needed = button->sizeHint().width();
        } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
            needed = box->fontMetrics().horizontalAdvance(box->title());
        } else {
            continue;
        }
        if (widget->width() < needed)
            clipped.append({widget->objectName(), widget->width(), needed});
    }
    return clipped;
}

inline QString describe(const QList<ClippedCaption>& clipped)
{
    QStringList lines;
    for (const ClippedCaption& item : clipped)
        lines << QStringLiteral("%1: %2 < %3").arg(item.name).arg(item.width).arg(item.needed);
    return lines.join(QStringLiteral("; "));
}
