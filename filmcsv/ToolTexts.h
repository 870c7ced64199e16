#pragma once

#include <QString>

// What filmcsv prints, German when [Language] LastUsed of settings.ini is
// "Deutsch" (as the main program decides before its window exists), else English.
namespace ToolTexts {

QString usage(bool german);
QString mainProgramOpen(bool german);
QString noDatabase(const QString& path, bool german);
QString exported(int films, const QString& path, bool german);
QString imported(int films, int skipped, const QString& encoding, bool german);
QString wouldImport(int films, int skipped, const QString& encoding, bool german);

} // namespace ToolTexts
