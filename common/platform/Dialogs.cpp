#include "platform/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace {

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

void QtDialogs::messageBox(const QString& title, const QString& text, Icon icon)
{
    QMessageBox box(toQtIcon(icon), title, displayText(text), QMessageBox::Ok, parent_);
    // Texts from outside (a news article, a server's error) are shown as
    // they are, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool QtDialogs::askYesNo(const QString& title, const QString& text, Icon icon, bool yesIsDefault)
{
    QMessageBox box(toQtIcon(icon), title, displayText(text), QMessageBox::Yes | QMessageBox::No, parent_);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(yesIsDefault ? QMessageBox::Yes : QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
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
