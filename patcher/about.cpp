/*
 * Builds the help dialog: a fixed list of German lines, each shown as its own white label on a
 * black background. The dialog's size is fixed to fit the labels.
 */
#include "about.h"

#include <QLabel>
#include <QVBoxLayout>

// The list is built once, on the first call, and every later call returns a reference to that same
// list.
const QStringList& TaboutForm::lines()
{
    static const QStringList text{
        QStringLiteral(" Da ich die Datenbank \"movies.DB\" für den"),
        QStringLiteral("Skarnel-Manager v3.0 updaten"),
        QStringLiteral(" musste (neue Eintragungsmöglichkeiten "),
        QStringLiteral("und neue DB-Engine), funzt die alte aus"),
        QStringLiteral(" v2.0 nicht mehr. Jetzt müsste man"),
        QStringLiteral(" von vorn beginnen, weshalb ich dieses "),
        QStringLiteral("Patch-Tool anbiete, mit Hilfe dessen"),
        QStringLiteral(" man die Einträge der alten in die neue"),
        QStringLiteral(" Patchen kann."),
        QStringLiteral("=================================="),
        QStringLiteral("..:: ANLEITUNG ::.."),
        QStringLiteral("1. Öffne Kelvora v2.0 und gehe zu"),
        QStringLiteral("\"Extras Statistik\" und auf"),
        QStringLiteral("\"Datenbank-DUMP (*.sql)\" klicken."),
        QStringLiteral("2. Öffne diese SQL Datei in diesem Tool."),
        QStringLiteral("(Die v2 sql Datei befindet sich im"),
        QStringLiteral("\"SQL-DUMP\" Verzeichnis des alten"),
        QStringLiteral("Skarnel-Managers v2.0)"),
        QStringLiteral("3. Auf \"PATCH\" klicken."),
    };
    return text;
}

TaboutForm::TaboutForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("aboutForm"));
    setWindowTitle(QStringLiteral("#ABOUT#"));
    // Automatic background filling makes the black Window colour set below actually paint the
    // dialog.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(2);
    int number = 1;
    for (const QString& line : lines()) {
        auto* label = new QLabel(line, this);
        // Labels are named Label1, Label2 and so on, in the order of lines().
        label->setObjectName(QStringLiteral("Label%1").arg(number++));
        // Plain text keeps each line from being read as rich text or markup.
        label->setTextFormat(Qt::PlainText);
        layout->addWidget(label);
    }
    // The dialog takes the size of its labels and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
