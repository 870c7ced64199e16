#pragma once

class QAbstractButton;
class QLineEdit;
class QTabWidget;
class QWidget;

// The main window's keys: Ctrl+F opens the search page with the cursor in its
// search field, F1 the help document as the help button does. Both work
// wherever the focus stands in the window, and not while a box is open.
namespace KeyboardShortcuts {

struct Targets {
    QTabWidget* pages;
    QWidget* searchPage;
    QLineEdit* searchField;
    QAbstractButton* helpButton;
};

void install(QWidget* window, const Targets& targets);

} // namespace KeyboardShortcuts
