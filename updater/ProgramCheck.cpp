/*
 * Compares the executable header of a downloaded file with that of the running program. machineOf
 * reads a few header bytes and returns a short byte key, or nothing for a file that is not such an
 * executable. whyNotRunnable accepts the download only when both keys exist and are equal.
 */
#include "ProgramCheck.h"

#include <QByteArray>
#include <QFile>

namespace {

QByteArray head(const QString& path, qint64 bytes)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
}

#ifdef Q_OS_WIN
// The PE header's machine field: where the "PE\0\0" signature points, plus four.
std::optional<QByteArray> machineOf(const QString& path)
{
    const QByteArray bytes = head(path, 4096);
    if (bytes.size() < 64 || !bytes.startsWith("MZ"))
        return std::nullopt;
    const auto at = [&](int offset) { return quint8(bytes.at(offset)); };
    // Little-endian 32-bit offset of the PE header, stored at byte 60 of the DOS header; below 64
    // (which also catches a negative value) or too near the end of the read bytes, the file is
    // rejected.
    const int pe = at(60) | at(61) << 8 | at(62) << 16 | at(63) << 24;
    if (pe < 64 || pe + 6 > bytes.size() || bytes.mid(pe, 4) != QByteArray("PE\0\0", 4))
        return std::nullopt;
    return bytes.mid(pe + 4, 2);
}
#else
// Class, byte order and machine of an ELF executable (or position-independent
// executable); nothing for any other file.
constexpr qint64 ElfHeaderStart = 20;

std::optional<QByteArray> machineOf(const QString& path)
{
    const QByteArray bytes = head(path, ElfHeaderStart);
    if (bytes.size() < ElfHeaderStart || !bytes.startsWith("\x7F" "ELF"))
        return std::nullopt;
    const bool littleEndian = bytes.at(5) == 1;
    // e_type is 16 bits in the file's own byte order: the little-endian bytes 02 00 give 2.
    const int type = littleEndian ? quint8(bytes.at(16)) | quint8(bytes.at(17)) << 8
                                  : quint8(bytes.at(17)) | quint8(bytes.at(16)) << 8;
    constexpr int Executable = 2;
    constexpr int SharedObject = 3; // how position-independent programs are marked
    if (type != Executable && type != SharedObject)
        return std::nullopt;
    return bytes.mid(4, 2) + bytes.mid(18, 2);
}
#endif

} // namespace

std::optional<QString> ProgramCheck::whyNotRunnable(const QString& downloadPath, const QString& ownProgramPath)
{
    const std::optional<QByteArray> downloaded = machineOf(downloadPath);
    if (!downloaded)
        return QStringLiteral("Die heruntergeladene Datei ist kein ausführbares Programm.");
    const std::optional<QByteArray> own = machineOf(ownProgramPath);
    if (!own || *own != *downloaded)
        return QStringLiteral("Die heruntergeladene Datei ist ein Programm für eine andere Rechnerart.");
    return std::nullopt;
}
