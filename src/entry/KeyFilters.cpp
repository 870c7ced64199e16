#include "entry/KeyFilters.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

constexpr QChar Apostrophe(0x0027);
constexpr QChar AcuteAccent(0x00B4);

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isPlainLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

} // namespace

KeyFilter::KeyFilter(Rule rule, QObject* parent) : QObject(parent), rule_(rule) {}

QString KeyFilter::typed(Rule rule, QChar c)
{
    // Characters beyond Latin-1 are refused by every filtering edit.
    if (c.unicode() > 0xFF)
        return {};
    switch (rule) {
    case Rule::EdLaufzeitKeyPress:
        return isDigit(c) || c == u':' ? QString(c) : QString();
    case Rule::EdJahrKeyPress:
        return isDigit(c) ? QString(c) : QString();
    case Rule::EdRegisseurKeyPress:
        return isPlainLetter(c) || c == u' ' || c == u',' ? QString(c) : QString();
    case Rule::EdTitelKeyPress:
        if (c == u':')
            return QStringLiteral("-");
        return QString(c == Apostrophe ? AcuteAccent : c);
    case Rule::MemoPlotKeyPress:
        return QString(c == Apostrophe ? AcuteAccent : c);
    }
    return {};
}

QString KeyFilter::filtered(Rule rule, const QString& text)
{
    QString result;
    for (const QChar c : text)
        result += typed(rule, c);
    return result;
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::InputMethod) {
        // Dead keys and compose sequences arrive finished, as a commit string.
        // The event goes on with the filtered text, so that the preedit and
        // the replaced range it carries still reach the control.
        auto* input = static_cast<QInputMethodEvent*>(event);
        const QString replacement = filtered(rule_, input->commitString());
        if (replacement != input->commitString())
            input->setCommitString(replacement, input->replacementStart(), input->replacementLength());
        return QObject::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);

    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Keys without a character (arrows, Tab, Enter, backspace) are not
    // typing, and neither are shortcuts: with Ctrl (or Ctrl and Shift) held
    // the control inserts nothing. AltGr, which arrives as Ctrl and Alt on
    // some systems, types characters and is filtered.
    const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
    const bool shortcut = held == Qt::ControlModifier || held == (Qt::ControlModifier | Qt::ShiftModifier)
                          || (held & Qt::MetaModifier);
    if (text.isEmpty() || text.at(0).unicode() < 0x20 || text.at(0).unicode() == 0x7F || shortcut)
        return QObject::eventFilter(watched, event);

    const QString replacement = filtered(rule_, text);
    if (replacement == text)
        return QObject::eventFilter(watched, event);
    if (!replacement.isEmpty()) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            edit->insert(replacement);
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(watched))
            memo->insertPlainText(replacement);
    }
    return true;
}
