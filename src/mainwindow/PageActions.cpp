/*
 * On each change of the current tab: logs the tab's caption, runs the every-change hook, sets the
 * bottom title through PageTitles by the page's object name and language, then runs the page's
 * registered action if one exists.
 */
#include "mainwindow/PageActions.h"

#include "language/CurrentLanguage.h"
#include "log/LogBook.h"
#include "mainwindow/PageTitles.h"

#include <QLabel>
#include <QTabWidget>

void PageActions::AdvPageControl1Change()
{
    QWidget* page = pages_.currentWidget();
    if (!page)
        return;
    log_.AppendLogLine(QStringLiteral("Wechsel zum Tab ") + pages_.tabText(pages_.currentIndex()), LogColour::Green);
    if (onEveryChange_)
        onEveryChange_(page);
    pageTitle_.setText(PageTitles::titleOf(page->objectName(), language_.isGerman()));
    const auto action = actions_.constFind(page);
    if (action != actions_.cend() && *action)
        (*action)();
}
