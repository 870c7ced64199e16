#pragma once

#include <QString>

#include <optional>

// Whether a downloaded file is a program this machine runs: an executable of
// the same kind as the running updater itself (on Linux an ELF file of the
// same class, byte order and machine; on Windows a PE file for the same
// machine). A web page or an archive that merely matches its published digest
// never replaces the installed program.
namespace ProgramCheck {

// Nothing when the file is such a program; otherwise why not, in the
// updater's German.
std::optional<QString> whyNotRunnable(const QString& downloadPath, const QString& ownProgramPath);

} // namespace ProgramCheck
