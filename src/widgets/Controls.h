#pragma once

#include <QFont>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QObject;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// Small builders for the controls of the main window. Every control gets its
// objectName (the language switch, the style switch and the tests find it by
// that name) and, where it has a numbered text, the dynamic property "tag".
namespace Controls {

void setTag(QObject* control, int tag);
int tagOf(const QObject* control);

// Tahoma where it is installed, a similar sans face otherwise.
QFont tahoma(int pixels, bool bold = false, bool italic = false);

QLabel* label(QWidget* parent, const QString& name, const QString& text, int tag = 0);
QPushButton* button(QWidget* parent, const QString& name, const QString& text, int tag = 0);
QLineEdit* edit(QWidget* parent, const QString& name, const QString& text, const QString& hint, int tag = 0);
// A multi-line text field with a vertical scroll bar.
QPlainTextEdit* memo(QWidget* parent, const QString& name, const QString& text, const QString& hint, int tag = 0);
QComboBox* comboBox(QWidget* parent, const QString& name, const QString& hint, int tag = 0);
QGroupBox* groupBox(QWidget* parent, const QString& name, const QString& title, int tag = 0);

} // namespace Controls
