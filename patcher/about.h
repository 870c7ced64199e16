#pragma once

#include <QDialog>
#include <QStringList>

// The converter's help window: why the converter exists and how to use it,
// white on black, one label per line.
class TaboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TaboutForm(QWidget* parent = nullptr);

    static const QStringList& lines();
};
