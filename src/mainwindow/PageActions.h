#pragma once

#include <QHash>

#include <functional>

class CurrentLanguage;
class LogBook;
class QLabel;
class QTabWidget;
class QWidget;

// What a page change of AdvPageControl1 does: the log line with the page's
// caption, what every change does (the trailer pauses off the search page),
// the page title in the bottom panel, and the page's own action from a table
// that the parts fill for their pages.
class PageActions {
public:
    PageActions(LogBook& log, const CurrentLanguage& language, QTabWidget& pages, QLabel& pageTitle)
        : log_(log), language_(language), pages_(pages), pageTitle_(pageTitle)
    {
    }

    // Runs at every change, with the new page, before its title and action.
    void setOnEveryChange(std::function<void(QWidget* page)> action) { onEveryChange_ = std::move(action); }
    void setAction(QWidget* page, std::function<void()> action) { actions_.insert(page, std::move(action)); }

    void AdvPageControl1Change();

private:
    LogBook& log_;
    const CurrentLanguage& language_;
    QTabWidget& pages_;
    QLabel& pageTitle_;
    std::function<void(QWidget*)> onEveryChange_;
    QHash<QWidget*, std::function<void()>> actions_;
};
