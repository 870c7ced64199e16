/*
 * Walks each root and all its descendants, reads each widget's "tag" property, and writes the
 * numbered text for tag plus offset into the property that fits the widget's kind.
 */
#include "language/TranslateControls.h"

#include "language/UiTexts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QWidget>

namespace {

// A page lives in the tab widget's internal stack; its caption is the tab text.
void setTabCaption(QWidget* control, const QString& text)
{
    // A tab page's parent is the tab widget's internal stack, whose parent is the QTabWidget
    // itself; anything else is not a page and is left alone.
    auto* stack = qobject_cast<QStackedWidget*>(control->parentWidget());
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    if (!tabs)
        return;
    const int index = tabs->indexOf(control);
    if (index >= 0)
        tabs->setTabText(index, text);
}

void applyText(QWidget* control, const QString& text)
{
    setTabCaption(control, text);
    if (auto* groupBox = qobject_cast<QGroupBox*>(control))
        groupBox->setTitle(text);
    if (auto* toolBar = qobject_cast<QToolBar*>(control))
        toolBar->setWindowTitle(text);
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    if (qobject_cast<QLineEdit*>(control) || qobject_cast<QTextEdit*>(control)
        || qobject_cast<QPlainTextEdit*>(control) || qobject_cast<QComboBox*>(control))
        control->setToolTip(text);
}

void translateOne(QWidget* control, int offset)
{
    // A missing property converts to 0 and is skipped; tag 12 with offset 1000 loads text 1012.
    const int tag = control->property("tag").toInt();
    if (tag != 0)
        applyText(control, LoadUiText(tag + offset));
}

} // namespace

void TranslateControls(const QList<QWidget*>& roots, int offset)
{
    for (QWidget* root : roots) {
        if (!root)
            continue;
        translateOne(root, offset);
        // findChildren searches recursively but leaves out the root, which is why the root is
        // handled on its own just above.
        const QList<QWidget*> controls = root->findChildren<QWidget*>();
        for (QWidget* control : controls)
            translateOne(control, offset);
    }
}
