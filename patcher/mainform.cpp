/*
 * Builds the main window: a dump path field with its open button, a size label, the PATCH button
 * and a log pane. Button clicks, the menu and the start-up go through guarded(), so a ProgramError
 * or std::exception becomes an error box. FileHandling's signals fill the field, the size label
 * and the log, and switch the buttons. A close while a conversion runs cancels it and waits for
 * conversionFinished before closing.
 */
#include "mainform.h"

#include "about.h"
#include "util/ProgramError.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace {

// A line of the dump longer than this is shown cut: laying out a line of
// many megabytes would hold the window for minutes. The dump itself is whole.
constexpr qsizetype LongestShownLine = 2000;

// Messages break lines with line feed + carriage return, the dump with
// carriage return + line feed (or line feed alone): the log shows each as one
// line break.
QString shownInLog(const QString& text)
{
    // Splits at each CR or LF and rejoins with a single LF. For example, "a\r\nb\n\rc" becomes
    // "a\nb\nc", and "a\r\rb" keeps an empty line between a and b. A trailing break still adds a
    // final LF. An empty text gives an empty result.
    QString shown;
    qsizetype from = 0;
    while (from <= text.size()) {
        qsizetype end = from;
        while (end < text.size() && text.at(end) != u'\n' && text.at(end) != u'\r')
            ++end;
        const qsizetype length = end - from;
        if (from > 0)
            shown += u'\n';
        // A long line keeps its first 2000 characters, followed by a note with its full length.
        shown += QStringView(text).mid(from, std::min(length, LongestShownLine));
        if (length > LongestShownLine)
            shown += QStringLiteral(" ... (Zeile gekürzt, %1 Zeichen)").arg(length);
        if (end >= text.size())
            break;
        // "\r\n" and "\n\r" are one line break each.
        const QChar other = text.at(end) == u'\n' ? u'\r' : u'\n';
        // A CR followed by LF, or an LF followed by CR, is skipped as one break. Two equal
        // characters in a row are two breaks.
        from = end + 1 < text.size() && text.at(end + 1) == other ? end + 2 : end + 1;
    }
    return shown;
}

} // namespace

TmainForm::TmainForm(const Services& services, QWidget* parent)
    : QMainWindow(parent), services_(services), files_(services)
{
    setObjectName(QStringLiteral("mainForm"));
    setWindowTitle(QStringLiteral("Database v2.0 to v3.0 Patcher"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);

    auto* menu = menuBar();
    menu->setObjectName(QStringLiteral("MainMenu1"));
    QAction* help = menu->addAction(QStringLiteral("HELP"));
    help->setObjectName(QStringLiteral("HELP1"));
    // guarded() turns an exception in the handler into an error box instead of letting it leave
    // the Qt slot.
    connect(help, &QAction::triggered, this, [this] { guarded([this] { HELP1Click(); }); });

    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);

    Label1 = new QLabel(QStringLiteral("Input (movies.sql v2.0)"), page);
    Label1->setObjectName(QStringLiteral("Label1"));
    grid->addWidget(Label1, 0, 0, 1, 3);

    Edit1 = new QLineEdit(page);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit1->setMinimumWidth(380);
    grid->addWidget(Edit1, 1, 0);

    Button1 = new QPushButton(QStringLiteral("Open movies.sql"), page);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, [this] { guarded([this] { Button1Click(); }); });
    grid->addWidget(Button1, 1, 1);

    LblSize1 = new QLabel(QStringLiteral("..."), page);
    LblSize1->setObjectName(QStringLiteral("LblSize1"));
    grid->addWidget(LblSize1, 1, 2);

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("PATCH"), page);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // Stays off until loadDump() reads a non-empty dump and emits patchEnabledChanged(true).
    BitBtn1->setEnabled(false);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn1Click(); }); });
    grid->addWidget(BitBtn1, 2, 0, 1, 3);

    RichEdit1 = new QPlainTextEdit(page);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setReadOnly(true);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: black; color: lime; }"));
    RichEdit1->setMinimumSize(560, 320);
    grid->addWidget(RichEdit1, 3, 0, 1, 3);

    setCentralWidget(page);
    // A fixed single border: the window keeps the size of its layout.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(&files_, &FileHandling::logLineAdded, this, &TmainForm::appendLogLine);
    connect(&files_, &FileHandling::dumpChosen, Edit1, &QLineEdit::setText);
    connect(&files_, &FileHandling::dumpSizeKnown, this,
            [this](qint64 bytes) { LblSize1->setText(QStringLiteral("%1 Byte").arg(bytes)); });
    connect(&files_, &FileHandling::patchEnabledChanged, BitBtn1, &QPushButton::setEnabled);
    // While a conversion runs on its worker, nothing starts another one or loads another dump.
    connect(&files_, &FileHandling::conversionRunning, this, [this](bool running) {
        Button1->setEnabled(!running);
        // Both buttons come back on when the run ends, whatever its result.
        BitBtn1->setEnabled(!running);
    });
    connect(&files_, &FileHandling::conversionFinished, this, [this] {
        // Set only by closeEvent() while a conversion was running. The second close finds no
        // conversion and goes through.
        if (closeWhenConverted_)
            close();
    });
}

void TmainForm::FormCreate()
{
    guarded([this] { files_.prepareWorkingDatabase(); });
}

void TmainForm::Button1Click()
{
    files_.loadDump();
}

void TmainForm::BitBtn1Click()
{
    files_.startConversion();
}

void TmainForm::HELP1Click()
{
    // Created once, with this window as parent, and shown again on later clicks.
    if (!aboutForm_)
        aboutForm_ = new TaboutForm(this);
    aboutForm_->show();
    aboutForm_->raise();
}

void TmainForm::closeEvent(QCloseEvent* event)
{
    // A running conversion ends at its next film and writes nothing; the
    // window closes once it has.
    if (files_.converting()) {
        closeWhenConverted_ = true;
        files_.cancelConversion();
        // Ignoring the event keeps the window open until the cancelled conversion has finished.
        event->ignore();
        return;
    }
    if (aboutForm_)
        aboutForm_->close();
    QMainWindow::closeEvent(event);
}

void TmainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Centres only on the first show, so a later show keeps the user's position.
    if (centred_)
        return;
    centred_ = true;
    if (const QScreen* screen = this->screen()) {
        // frameGeometry includes the title bar, so the whole window is centred, not just its
        // contents.
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TmainForm::appendLogLine(const QString& line)
{
    RichEdit1->appendPlainText(shownInLog(line));
    QScrollBar* bar = RichEdit1->verticalScrollBar();
    // Keeps the newest line in view.
    bar->setValue(bar->maximum());
}

void TmainForm::guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const ProgramError& error) {
        services_.dialogs.error(error.message());
    } catch (const std::exception& error) {
        // The text of a std::exception is read in the local 8-bit encoding. Any other exception is
        // not caught here.
        services_.dialogs.error(QString::fromLocal8Bit(error.what()));
    }
}
