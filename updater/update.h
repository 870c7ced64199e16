#pragma once

#include "UpdateRun.h"

#include <QTimer>
#include <QWidget>

class QLabel;
class QTextEdit;
class MarqueeProgressBar;

// The updater's window: its title, the log of every step, the speed of the
// download and the running bar. What it does lives in UpdateRun; the window
// shows it and closes when the run is over.
class TFrmUpdate : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize ClientSize{708, 378};

    explicit TFrmUpdate(const Services& services, QWidget* parent = nullptr);

    // Creation: cleans up and checks the connection; false when the updater
    // has to end at once. Otherwise Timer2 starts the run from the event loop.
    bool FormCreate();

    UpdateRun& run() { return run_; }

    static QStringList headerLines();

protected:
    void closeEvent(QCloseEvent* event) override; // FormClose

private:
    void Timer2Timer();
    void appendLogLine(const QString& line);

    UpdateRun run_;
    QTimer Timer2;
    QLabel* Label1 = nullptr;
    QTextEdit* RichEdit1 = nullptr;
    QLabel* Panel3 = nullptr;
    MarqueeProgressBar* ProgressBar1 = nullptr;
};
