/*
 * Lets the user pick a picture file and copies it over the selected film's cover file. The
 * dialog's caption and filter follow the UI language. The chosen file must decode as a picture,
 * and it is then copied in pieces through QSaveFile, so the old cover survives any failure. Errors
 * become ProgramError with the quoted native path. Success is logged in green, announced in a
 * dialog and disables the button.
 */
#include "covers/CoverChange.h"

#include "covers/CoverFiles.h"
#include "log/LogBook.h"
#include "net/PictureCheck.h"
#include "session/AppContext.h"
#include "util/ProgramError.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QWidget>

namespace {

// Each copy step reads at most 1 MiB, so memory use stays bounded whatever the picture's size.
constexpr qint64 CopyPiece = 1 << 20;

// Puts the path in quotes with the platform's separators before the reason, as in "path": reason.
[[noreturn]] void fail(const QString& path, const QString& reason)
{
    throw ProgramError(QStringLiteral("\"%1\": %2").arg(QDir::toNativeSeparators(path), reason));
}

} // namespace

CoverChange::CoverChange(const AppContext& context, QWidget* BitBtnCOVERCHANGE)
    : context_(context), button_(BitBtnCOVERCHANGE)
{
}

QString CoverChange::dialogCaption() const
{
    return context_.german() ? QStringLiteral("Cover hinzufügen / ändern") : QStringLiteral("Add / Change Cover");
}

QString CoverChange::pictureFilter() const
{
    // Every format Qt's readers decode here (WebP, TIFF, AVIF with the image
    // format plugins installed), named by their usual file endings.
    QStringList patterns{QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.jpe")};
    // The three JPEG endings come first. Each supported format then adds its lowercased ending
    // once, so a "jpg" reported by the reader is not listed twice.
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        const QString pattern = QStringLiteral("*.") + QString::fromLatin1(format).toLower();
        if (!patterns.contains(pattern))
            patterns << pattern;
    }
    // This gives a filter such as "Pictures (*.jpg *.jpeg *.jpe ...);;All files (*)".
    const QString pictures = QStringLiteral(" (") + patterns.join(u' ') + u')';
    return context_.german() ? QStringLiteral("Bilder") + pictures + QStringLiteral(";;Alle Dateien (*)")
                             : QStringLiteral("Pictures") + pictures + QStringLiteral(";;All files (*)");
}

void CoverChange::copyPicture(const QString& source, const QString& target)
{
    const QFileInfo from(source);
    // Choosing the cover itself leaves it untouched.
    if (from.exists() && from.canonicalFilePath() == QFileInfo(target).canonicalFilePath())
        return;

    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        fail(source, input.errorString());
    // The cover's folder is created first, because QSaveFile cannot open a file in a folder that
    // does not exist.
    QDir().mkpath(QFileInfo(target).absolutePath());
    QSaveFile output(target);
    if (!output.open(QIODevice::WriteOnly))
        fail(target, output.errorString());
    while (!input.atEnd()) {
        const QByteArray piece = input.read(CopyPiece);
        // An empty piece counts as a failure only when the file reports an error.
        if (piece.isEmpty() && input.error() != QFileDevice::NoError)
            fail(source, input.errorString());
        // On a short write the function throws without commit. The QSaveFile destructor then
        // discards the temporary file and the target stays untouched.
        if (output.write(piece) != piece.size())
            fail(target, output.errorString());
    }
    // atEnd can also turn true after a read error, so the error is checked once more after the
    // loop.
    if (input.error() != QFileDevice::NoError)
        fail(source, input.errorString());
    // Only commit puts the new file in place of the target.
    if (!output.commit())
        fail(target, output.errorString());
}

void CoverChange::BitBtnCOVERCHANGEClick(const QString& title)
{
    // The lambda holds title by reference, which is valid because it is called within this call.
    BitBtnCOVERCHANGEClick([&title] { return title; });
}

void CoverChange::BitBtnCOVERCHANGEClick(const std::function<QString()>& selectedTitle)
{
    const QString chosen = context_.services.dialogs.openFileName(
        dialogCaption(), QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), pictureFilter());
    // An empty name means the dialog was cancelled: nothing is logged or shown.
    if (chosen.isEmpty())
        return;
    const bool german = context_.german();
    if (chosen.trimmed().isEmpty()) {
        context_.log.AppendLogLine(german ? QStringLiteral("[Cover ändern] FEHLER : Es wurde keine Datei angewählt !")
                                          : QStringLiteral("[Cover change] ERROR: No File is chosen !"),
                                   LogColour::Red);
        context_.services.dialogs.error(german ? QStringLiteral("FEHLER: Es wurde keine Datei angewählt !")
                                               : QStringLiteral("ERROR: No File is chosen !"));
        return;
    }
    // The title is read only now, after the dialog has closed.
    const QString cover = CoverFiles::coverFilePath(context_.services.folder, selectedTitle());
    // Only a picture becomes a cover: anything else would show as a broken
    // cover on every later search that finds the film. (A file that cannot
    // be read is told by the copy, in the system's words; the cover itself
    // chosen stays as it is.)
    const QFileInfo from(chosen);
    if (from.isFile() && from.isReadable() && from.canonicalFilePath() != QFileInfo(cover).canonicalFilePath()
        && !fileDecodesAsPicture(chosen))
        fail(chosen, german ? QStringLiteral("Die Datei ist kein Bild.") : QStringLiteral("The file is no picture."));
    copyPicture(chosen, cover);
    const QString done =
        german ? QStringLiteral("Cover erfolgreich hinzugefügt/geändert !") : QStringLiteral("Cover successfully added !");
    context_.log.AppendLogLine(done, LogColour::Green);
    context_.services.dialogs.information(done);
    // button_ is a QPointer, so a button that has already been deleted reads as null and is
    // skipped.
    if (button_)
        button_->setEnabled(false);
}
