#pragma once

#include <QLabel>

class QTextDocument;

// A label for plain text whose lines are indented with leading tab
// characters. Each line keeps its indent, and a line too long for the width
// wraps under its own beginning rather than at the left edge. The text stays
// the label's plain text(), tabs included; only the drawing differs.
class IndentedTextLabel : public QLabel {
    Q_OBJECT
public:
    explicit IndentedTextLabel(const QString& text, QWidget* parent = nullptr);

    // The indent of one leading tab at the given width: a fixed step, smaller
    // on narrow pages so that deeply indented lines keep room for their words.
    static int tabIndent(int width);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The text laid out at the given width, one paragraph per line.
    void layOut(QTextDocument& document, int width) const;
    int innerWidth(int width) const;
};
