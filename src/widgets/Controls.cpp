/*
 * Creates the main window's controls, each owned by its parent, named by objectName and optionally
 * tagged through the dynamic "tag" property. The builders share one helper that sets both and
 * hands the control back with its own type, so callers go on configuring it. Group boxes are a
 * subclass that widens to fit their title. It also supplies the program's sans font with
 * fallbacks.
 */
#include "widgets/Controls.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace Controls {

void setTag(QObject* control, int tag)
{
    // A tag of 0 sets no property, and tagOf reads an absent property as 0, so 0 means untagged.
    if (tag != 0)
        control->setProperty("tag", tag);
}

int tagOf(const QObject* control)
{
    return control->property("tag").toInt();
}

QFont tahoma(int pixels, bool bold, bool italic)
{
    QFont font;
    // The families are tried in order, and the style hint picks a sans face when none of the three
    // is installed.
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"), QStringLiteral("Verdana")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

namespace {

// A group box at least as wide as its title, whichever language set it.
class TitledBox final : public QGroupBox {
public:
    TitledBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}
    QSize minimumSizeHint() const override
    {
        const QSize base = QGroupBox::minimumSizeHint();
        // The 24 pixels leave room for the frame beside the title text; the height stays the base
        // one.
        return QSize(qMax(base.width(), fontMetrics().horizontalAdvance(title()) + 24), base.height());
    }
};

template <typename Control>
Control* named(Control* control, const QString& name, int tag)
{
    control->setObjectName(name);
    setTag(control, tag);
    return control;
}

} // namespace

QLabel* label(QWidget* parent, const QString& name, const QString& text, int tag)
{
    return named(new QLabel(text, parent), name, tag);
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text, int tag)
{
    return named(new QPushButton(text, parent), name, tag);
}

QLineEdit* edit(QWidget* parent, const QString& name, const QString& text, const QString& hint, int tag)
{
    auto* control = named(new QLineEdit(text, parent), name, tag);
    control->setToolTip(hint);
    return control;
}

QPlainTextEdit* memo(QWidget* parent, const QString& name, const QString& text, const QString& hint, int tag)
{
    auto* control = named(new QPlainTextEdit(text, parent), name, tag);
    control->setToolTip(hint);
    control->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return control;
}

QComboBox* comboBox(QWidget* parent, const QString& name, const QString& hint, int tag)
{
    auto* control = named(new QComboBox(parent), name, tag);
    control->setToolTip(hint);
    return control;
}

QGroupBox* groupBox(QWidget* parent, const QString& name, const QString& title, int tag)
{
    // The explicit template argument makes the helper return the QGroupBox type the header
    // declares.
    return named<QGroupBox>(new TitledBox(title, parent), name, tag);
}

} // namespace Controls
