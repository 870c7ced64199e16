#pragma once

#include <QObject>

// The typing filters of the new-film page. Installed on an edit or memo,
// a filter drops the typed characters its rule rejects and puts a replacement
// in place of the ones it changes. Typed characters are filtered, whether a
// key brings them (also with AltGr held, also as a surrogate pair) or
// an input method finishes them; navigation keys, shortcuts (paste included)
// and text set by the program pass unchanged.
class KeyFilter : public QObject {
    Q_OBJECT
public:
    enum class Rule {
        EdLaufzeitKeyPress,  // backspace, digits, colon
        EdJahrKeyPress,      // backspace, digits
        EdRegisseurKeyPress, // backspace, blank, comma, A-Z, a-z
        EdTitelKeyPress,     // every key; colon -> "-", apostrophe -> "´"
        MemoPlotKeyPress     // every key; apostrophe -> "´"
    };

    KeyFilter(Rule rule, QObject* parent);

    // The text that typing character c puts into the control under this rule:
    // c itself, its replacement, or nothing when the key is rejected.
    static QString typed(Rule rule, QChar c);
    // The same for every character of a typed text.
    static QString filtered(Rule rule, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Rule rule_;
};
