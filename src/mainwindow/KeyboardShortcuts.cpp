/*
 * Installs two window-wide shortcuts whose work always runs inside the guard handed in, so a key
 * that arrives while another handler waits starts nothing. Ctrl+F switches the tab widget to the
 * search page, then focuses and selects the search field; F1 clicks the help button.
 */
#include "mainwindow/KeyboardShortcuts.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QLineEdit>
#include <QShortcut>
#include <QTabWidget>

namespace KeyboardShortcuts {

void install(QWidget* window, const Targets& targets, const Guard& guard)
{
    auto* find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), window);
    find->setObjectName(QStringLiteral("ShortcutSearch"));
    QObject::connect(find, &QShortcut::activated, window, [targets, guard] {
        guard([targets] {
            // The page change runs the page's action as a click on its tab does.
            targets.pages->setCurrentWidget(targets.searchPage);
            targets.searchField->setFocus(Qt::ShortcutFocusReason);
            targets.searchField->selectAll();
        });
    });

    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), window);
    help->setObjectName(QStringLiteral("ShortcutHelp"));
    // The help button is the connection's context object, so Qt drops this connection if that
    // button is destroyed.
    QObject::connect(help, &QShortcut::activated, targets.helpButton,
                     [targets, guard] { guard([targets] { targets.helpButton->click(); }); });
}

} // namespace KeyboardShortcuts
