/*
 * Builds the updater window from top to bottom: a white title label, a three-pixel strip, a
 * read-only log and a bottom row holding the speed label and a marquee bar. FormCreate first runs
 * the run's own creation step; only if that succeeds does it start Timer2, a zero-interval single
 * shot whose timeout comes from the event loop. Timer2Timer then runs waitThenUpdate and closes
 * the window if the run asks for it. The run's log and speed signals feed the log view and the
 * speed label, and every close calls the run's FormClose.
 */
#include "update.h"

#include "MarqueeProgressBar.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Sizes are set in pixels rather than points.
QFont tahoma(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Without autoFillBackground, a plain QWidget would not paint the black Window colour set in its
// palette.
QWidget* blackPanel(const QString& name, QWidget* parent)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::black);
    panel->setPalette(palette);
    return panel;
}

} // namespace

TFrmUpdate::TFrmUpdate(const Services& services, QWidget* parent) : QWidget(parent), run_(services)
{
    setObjectName(QStringLiteral("FrmUpdate"));
    setWindowTitle(QStringLiteral("Skarnel-Manager UPDATER"));
    // A tool window with a small title bar, which the user may make larger.
    setWindowFlag(Qt::Tool);
    // The client area of the original window, centred on the screen.
    resize(ClientSize);
    // With no primary screen, the window keeps its default position. Example: available area
    // 1920x1040 at the origin has centre (959,519), the 708x378 rect has centre (353,188), so the
    // window moves to (606,331).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Label1 = new QLabel(QStringLiteral("Skarnel-Manager UPDATER"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont titleFont = tahoma(21);
    titleFont.setItalic(true);
    titleFont.setUnderline(true);
    Label1->setFont(titleFont);
    // The white title panel.
    Label1->setStyleSheet(QStringLiteral("background: white; color: blue; padding: 8px;"));
    layout->addWidget(Label1);

    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("Strip"));
    strip->setFixedHeight(3);
    strip->setAutoFillBackground(true);
    QPalette stripPalette = strip->palette();
    stripPalette.setColor(QPalette::Window, stripPalette.color(QPalette::Link)); // the hot-light colour
    strip->setPalette(stripPalette);
    layout->addWidget(strip);

    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setReadOnly(true);
    // Log lines are shown as plain text and never read as markup.
    RichEdit1->setAcceptRichText(false);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setFont(tahoma(13));
    RichEdit1->setStyleSheet(QStringLiteral("QTextEdit { background: black; color: blue; }"));
    // The log starts with a 34-underscore rule, the title line, another rule and three empty lines
    // that leave a gap before the first step.
    RichEdit1->setPlainText(headerLines().join(QLatin1Char('\n')));
    // Stretch 1 gives the log all spare height when the window grows.
    layout->addWidget(RichEdit1, 1);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(0);
    Panel3 = new QLabel(QStringLiteral("0 KB/s"), this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setAlignment(Qt::AlignCenter);
    Panel3->setFont(tahoma(16, true));
    Panel3->setMinimumWidth(160);
    Panel3->setStyleSheet(QStringLiteral("background: black; color: lime;"));
    bottom->addWidget(Panel3);

    QWidget* barPanel = blackPanel(QStringLiteral("PanelProgress"), this);
    auto* barLayout = new QHBoxLayout(barPanel);
    barLayout->setContentsMargins(8, 8, 8, 8);
    ProgressBar1 = new MarqueeProgressBar(barPanel);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    QPalette barPalette = ProgressBar1->palette();
    barPalette.setColor(QPalette::Base, Qt::black);
    barPalette.setColor(QPalette::Mid, QColor(0x40, 0x40, 0x40));
    barPalette.setColor(QPalette::Highlight, QColor(0x00, 0xC0, 0x00));
    ProgressBar1->setPalette(barPalette);
    ProgressBar1->setFixedHeight(18);
    barLayout->addWidget(ProgressBar1);
    // The bar takes the rest of the row's width, while Panel3 keeps at least 160 pixels.
    bottom->addWidget(barPanel, 1);
    layout->addLayout(bottom);

    Timer2.setObjectName(QStringLiteral("Timer2"));
    Timer2.setSingleShot(true);
    Timer2.setInterval(0); // the start delay itself is the run's pause on the clock
    connect(&Timer2, &QTimer::timeout, this, &TFrmUpdate::Timer2Timer);
    connect(&run_, &UpdateRun::logLineAdded, this, &TFrmUpdate::appendLogLine);
    // Whatever text the run emits replaces "0 KB/s" unchanged.
    connect(&run_, &UpdateRun::speedChanged, Panel3, &QLabel::setText);
}

QStringList TFrmUpdate::headerLines()
{
    const QString rule(34, QLatin1Char('_'));
    return {rule, QStringLiteral("|..:: Kelvora v3.0 UPDATER v1.0 ::..|"), rule, QString(), QString(), QString()};
}

bool TFrmUpdate::FormCreate()
{
    if (!run_.FormCreate())
        return false;
    // With a zero interval, the timeout still comes only once the event loop runs, after main has
    // shown the window, so the run's start pause happens with the window visible.
    Timer2.start();
    return true;
}

void TFrmUpdate::Timer2Timer()
{
    Timer2.stop();
    run_.waitThenUpdate();
    // close() leads to closeEvent, which calls the run's FormClose.
    if (run_.closeRequested())
        close();
}

void TFrmUpdate::closeEvent(QCloseEvent* event)
{
    // Runs for every close, including the user closing the window during a pause. The event is
    // always accepted.
    run_.FormClose();
    event->accept();
}

void TFrmUpdate::appendLogLine(const QString& line)
{
    RichEdit1->setFocus();
    QTextCursor cursor = RichEdit1->textCursor();
    cursor.movePosition(QTextCursor::End);
    // A new block puts each log line on its own line after the existing text.
    cursor.insertBlock();
    // The program's line breaks are LF CR; the log shows each as one break.
    QString shown = line;
    // Replaces in a copy because the parameter is const; for example, "A\n\rB" is shown as "A\nB".
    cursor.insertText(shown.replace(QStringLiteral("\n\r"), QStringLiteral("\n")));
    RichEdit1->setTextCursor(cursor);
    // Scrolls the log so the newest line is in view.
    RichEdit1->ensureCursorVisible();
}
