#pragma once

#include <QList>

class QWidget;

// Sets the numbered texts of every tagged control (dynamic property "tag",
// a whole number; 0 or missing means untranslated) below the given roots,
// roots included: text := LoadUiText(tag + offset). Which property receives
// the text depends on the control's kind, and the kinds are tested one after
// another, so a control of several kinds receives the text in each:
//   page of a QTabWidget (tab sheet, ribbon page)  -> its tab text
//   QGroupBox (group box, radio group)             -> title
//   QToolBar                                       -> window title
//   QLabel, QAbstractButton                        -> text
//   QLineEdit, QTextEdit, QPlainTextEdit, QComboBox -> tool tip (hint)
//   any other kind                                 -> nothing
// Offset 0 sets the German texts, 1000 the English ones.
void TranslateControls(const QList<QWidget*>& roots, int offset);
