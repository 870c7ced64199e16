#pragma once

#include "filehandling.h"

#include <QMainWindow>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TaboutForm;

// The converter's window: the chosen dump, its size, the PATCH button and the
// log of every step. What the buttons do lives in FileHandling.
class TmainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TmainForm(const Services& services, QWidget* parent = nullptr);

    // Creation, before the window is shown: prepares the working database.
    void FormCreate();

    void Button1Click();
    void BitBtn1Click();
    void HELP1Click();

    FileHandling& fileHandling() { return files_; }
    TaboutForm* aboutForm() const { return aboutForm_; }

protected:
    void closeEvent(QCloseEvent* event) override; // FormClose
    void showEvent(QShowEvent* event) override;

private:
    void appendLogLine(const QString& line);
    // Runs a handler; an unexpected failure goes to the general error dialog
    // instead of leaving through the event loop.
    void guarded(const std::function<void()>& handler);

    Services services_;
    FileHandling files_;
    TaboutForm* aboutForm_ = nullptr;
    bool centred_ = false;
    bool closeWhenConverted_ = false;

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button1 = nullptr;
    QLabel* LblSize1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPlainTextEdit* RichEdit1 = nullptr;
};
