/*
 * Sets the whole application to the Fusion style with its own palette. The two-colour QPalette
 * constructor derives every role from the button and window colours. The roles for writing, input
 * fields, selection and links are then overwritten, so text keeps one dark colour on every
 * surface.
 */
#include "AmethystKamri.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

void applyAmethystKamriLook()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QColor window(0xd9, 0xcc, 0xe6);
    const QColor button(0xc6, 0xb3, 0xdb);
    const QColor writing(0x2b, 0x15, 0x40);
    QPalette palette(button, window);
    palette.setColor(QPalette::WindowText, writing);
    palette.setColor(QPalette::ButtonText, writing);
    palette.setColor(QPalette::Text, writing);
    palette.setColor(QPalette::Base, QColor(0xf6, 0xf1, 0xfa));
    palette.setColor(QPalette::AlternateBase, QColor(0xec, 0xe3, 0xf4));
    palette.setColor(QPalette::Highlight, QColor(0x6c, 0x3d, 0x91));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(0x8e, 0x44, 0xad));
    QApplication::setPalette(palette);
}
