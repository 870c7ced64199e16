#pragma once

#include <QApplication>

class Dialogs;

// The application object of the main program. Its event delivery is the last
// place an exception can be caught before it would cross Qt's event loop:
// there it reaches the general error dialog, and the program goes on.
class KelvoraApplication : public QApplication {
    Q_OBJECT
public:
    KelvoraApplication(int& argc, char** argv);

    // The dialogs that show the general error (null: the error is only logged to stderr).
    void setErrorDialogs(Dialogs* dialogs) { dialogs_ = dialogs; }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    Dialogs* dialogs_ = nullptr;
};
