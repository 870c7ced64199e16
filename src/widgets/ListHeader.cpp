/*
 * Replaces a combo box's popup view with a list view that shows a bold header label above its
 * items and an optional italic footer label below them. The labels are children of the view. They
 * sit in viewport margins reserved to their height and are placed again on each resize.
 */
#include "widgets/ListHeader.h"

#include <QComboBox>
#include <QLabel>
#include <QListView>

namespace {

class HeaderedListView final : public QListView {
public:
    HeaderedListView(const QString& header, const QString& footer)
        : header_(caption(QStringLiteral("ListHeader"), header, true)),
          footer_(footer.isEmpty() ? nullptr : caption(QStringLiteral("ListFooter"), footer, false))
    {
        setViewportMargins(0, header_->sizeHint().height(), 0, footer_ ? footer_->sizeHint().height() : 0);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QListView::resizeEvent(event);
        const QRect area = contentsRect();
        const int headerHeight = header_->sizeHint().height();
        header_->setGeometry(area.left(), area.top(), area.width(), headerHeight);
        if (footer_) {
            const int footerHeight = footer_->sizeHint().height();
            // QRect's bottom is its last row, hence the +1: an area from 1 with height 200 ends at
            // 200, so a 20-pixel footer starts at 181.
            footer_->setGeometry(area.left(), area.bottom() + 1 - footerHeight, area.width(), footerHeight);
        }
    }

private:
    QLabel* caption(const QString& name, const QString& text, bool bold)
    {
        auto* label = new QLabel(text, this);
        label->setObjectName(name);
        label->setAlignment(Qt::AlignCenter);
        label->setAutoFillBackground(true);
        label->setBackgroundRole(QPalette::Button);
        label->setForegroundRole(QPalette::ButtonText);
        label->setContentsMargins(4, 2, 4, 2);
        QFont font = label->font();
        font.setBold(bold);
        font.setItalic(!bold);
        label->setFont(font);
        return label;
    }

    QLabel* header_;
    QLabel* footer_;
};

} // namespace

void setListHeader(QComboBox* box, const QString& header, const QString& footer)
{
    // The combo box takes ownership of the view.
    box->setView(new HeaderedListView(header, footer));
}
