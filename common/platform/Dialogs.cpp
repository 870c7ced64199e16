#include "platform/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpacerItem>

namespace {

// The title bar's icon, its three buttons and the margins beside the title.
constexpr int TitleBarChrome = 170;

QMessageBox::Icon toQtIcon(Dialogs::Icon icon)
{
    switch (icon) {
    case Dialogs::Icon::Information: return QMessageBox::Information;
    case Dialogs::Icon::Warning: return QMessageBox::Warning;
    case Dialogs::Icon::Error: return QMessageBox::Critical;
    case Dialogs::Icon::Question: return QMessageBox::Question;
    case Dialogs::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

QString QtDialogs::displayText(const QString& text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

void QtDialogs::information(const QString& text)
{
    messageBox(QApplication::applicationName(), text, Icon::Information);
}

void QtDialogs::error(const QString& text)
{
    messageBox(QApplication::applicationName(), text, Icon::Error);
}

int QtDialogs::titleRoom(const QString& title)
{
    // Title bars mostly use a bold face of about the application's font.
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + TitleBarChrome;
}

std::unique_ptr<QMessageBox> QtDialogs::makeBox(Icon icon, const QString& title, const QString& text, bool question,
                                                QWidget* parent)
{
    auto box = std::make_unique<QMessageBox>(toQtIcon(icon), title, displayText(text),
                                             question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
    // Texts from outside (a news article, a server's error) are shown as
    // they are, never read as markup.
    box->setTextFormat(Qt::PlainText);
    // Escape answers as No does, or closes the box as OK does.
    box->setEscapeButton(question ? QMessageBox::No : QMessageBox::Ok);
    // The box sizes itself from its layout when shown: an invisible strut
    // across the whole layout keeps room for the title.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(titleRoom(title), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    return box;
}

void QtDialogs::messageBox(const QString& title, const QString& text, Icon icon)
{
    makeBox(icon, title, text, false, parent_)->exec();
}

bool QtDialogs::askYesNo(const QString& title, const QString& text, Icon icon, bool yesIsDefault)
{
    const std::unique_ptr<QMessageBox> box = makeBox(icon, title, text, true, parent_);
    box->setDefaultButton(yesIsDefault ? QMessageBox::Yes : QMessageBox::No);
    return box->exec() == QMessageBox::Yes;
}

QString QtDialogs::openFileName(const QString& caption, const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent_, caption, folder, filter);
}

std::optional<QString> QtDialogs::askText(const QString& title, const QString& text)
{
    bool accepted = false;
    // Shown only while typed: what is asked for may be a secret.
    const QString typed = QInputDialog::getText(parent_, title, displayText(text), QLineEdit::PasswordEchoOnEdit,
                                                QString(), &accepted);
    return accepted ? std::optional<QString>(typed) : std::nullopt;
}
