#pragma once

#include <QString>

class QComboBox;

// The header above a box's open list and the footer below it, as the smooth
// combo boxes of the program show them ("Genre auswählen" over the genres,
// "Skarnel-Manager v3.0" under the styles). They sit in the margins of the
// list's viewport, which the box counts when it sizes the open list, so no
// entry is hidden behind them. An empty footer leaves the list without one.
void setListHeader(QComboBox* box, const QString& header, const QString& footer = QString());
