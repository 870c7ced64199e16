#pragma once

class QAbstractButton;
class QLineEdit;
class QTabWidget;
class QWidget;

#include <functional>

// The main window's keys: Ctrl+F opens the search page with the cursor in its
// search field, F1 the help document as the help button does. Both work
// wherever the focus stands in the window, and not while a box is open. They
// start operations as the controls do, through `guard`, so a key pressed
// while a handler waits starts nothing.
namespace KeyboardShortcuts {

using Guard = std::function<bool(const std::function<void()>&)>;

struct Targets {
    QTabWidget* pages;
    QWidget* searchPage;
    QLineEdit* searchField;
    QAbstractButton* helpButton;
};

void install(QWidget* window, const Targets& targets, const Guard& guard);

} // namespace KeyboardShortcuts
