#pragma once

// Finds captions that do not fit their control: labels (word-wrapped ones and
// pictures excluded), buttons and group box titles.

#include <QAbstractButton>
#include <QGroupBox>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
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

// Column titles of the visible grids that do not fit their column.
inline QList<ClippedCaption> clippedColumnTitles(QWidget* root)
{
    QList<ClippedCaption> clipped;
    for (QTableView* grid : root->findChildren<QTableView*>()) {
        if (!grid->isVisibleTo(root) || !grid->model())
            continue;
        QHeaderView* header = grid->horizontalHeader();
        const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int column = 0; column < header->count(); ++column) {
            const QString title = grid->model()->headerData(column, Qt::Horizontal).toString();
            const int needed = header->fontMetrics().horizontalAdvance(title) + margins;
            if (!header->isSectionHidden(column) && header->sectionSize(column) < needed)
                clipped.append({grid->objectName() + QStringLiteral(" column ") + title, header->sectionSize(column),
                                needed});
        }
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
