#include "pages/DBNavigator.h"

#include "Query.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

namespace {

QStyle::StandardPixmap iconOf(DBNavigator::Button button)
{
    switch (button) {
    case DBNavigator::Button::First: return QStyle::SP_MediaSkipBackward;
    case DBNavigator::Button::Prior: return QStyle::SP_MediaSeekBackward;
    case DBNavigator::Button::Next: return QStyle::SP_MediaSeekForward;
    case DBNavigator::Button::Last: return QStyle::SP_MediaSkipForward;
    case DBNavigator::Button::Edit: return QStyle::SP_FileDialogDetailedView;
    case DBNavigator::Button::Refresh: return QStyle::SP_BrowserReload;
    }
    return QStyle::SP_CustomBase;
}

} // namespace

DBNavigator::DBNavigator(const QList<Button>& buttons, QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    for (Button which : buttons) {
        auto* button = new QToolButton(this);
        button->setIcon(style()->standardIcon(iconOf(which)));
        button->setIconSize(QSize(22, 22));
        connect(button, &QToolButton::clicked, this, [this, which] { press(which); });
        row->addWidget(button);
        buttons_.append({which, button});
    }
    row->addStretch(1);
}

QToolButton* DBNavigator::button(Button which) const
{
    for (const auto& [kind, button] : buttons_) {
        if (kind == which)
            return button;
    }
    return nullptr;
}

void DBNavigator::press(Button which)
{
    // Bound to no open result set, the navigator has nothing to move: the
    // press does nothing at all, as with buttons that are greyed out.
    if (!query_ || !query_->isActive())
        return;
    {
        switch (which) {
        case Button::First: query_->first(); break;
        case Button::Prior: query_->prior(); break;
        case Button::Next: query_->next(); break;
        case Button::Last: query_->last(); break;
        case Button::Refresh: {
            // The same statement read again; the current position stays where it can.
            const int row = query_->currentRow();
            query_->open();
            query_->moveTo(row);
            break;
        }
        case Button::Edit:
            // The grids show the films read-only; changes go through the edit page's own fields.
            break;
        }
    }
    emit clicked(which);
}
