/*
 * Runs the filmcsv command line. run() sorts the arguments into export or import and takes the
 * main program's single-instance lock. Only then does openCollection() open movies.abs, so the
 * collection is read only while the lock is held. Import plans the list against the database
 * first, prints what it skips, and stores and saves only when the plan has films and --dry-run is
 * absent. Every ProgramError ends in run() as one message on the error stream and exit code 1.
 */
#include "FilmCsvTool.h"

#include "CollectionInMemory.h"
#include "ToolTexts.h"

#include "config/BuildConfig.h"
#include "csv/CsvTexts.h"
#include "csv/FilmCsvExport.h"
#include "csv/FilmCsvImport.h"
#include "filmstore/DatabasePaths.h"
#include "language/CurrentLanguage.h"
#include "settings/SettingsFile.h"
#include "startup/SingleInstance.h"
#include "util/ProgramError.h"

#include <QFileInfo>
#include <QTextStream>

FilmCsvTool::FilmCsvTool(Setup setup, QTextStream& out, QTextStream& errors)
    : setup_(std::move(setup)), out_(out), errors_(errors)
{
}

int FilmCsvTool::run(const QStringList& arguments)
{
    german_ = CurrentLanguage::isGermanSetting(
        SettingsFile(setup_.folder).read(QStringLiteral("Language"), QStringLiteral("LastUsed")).value_or(QString()));

    QStringList words = arguments;
    // removeAll drops every --dry-run wherever it stands, so "import list.csv --dry-run" leaves
    // ["import", "list.csv"]; export with the flag falls to the usage text.
    const bool dryRun = words.removeAll(QStringLiteral("--dry-run")) > 0;
    const bool isExport = words.size() == 2 && words.front() == QLatin1String("export") && !dryRun;
    const bool isImport = words.size() == 2 && words.front() == QLatin1String("import");
    if (!isExport && !isImport) {
        errors_ << ToolTexts::usage(german_) << Qt::endl;
        return Usage;
    }

    SingleInstance lock(setup_.lockFolder);
    if (!lock.acquire()) {
        errors_ << ToolTexts::mainProgramOpen(german_) << Qt::endl;
        return Failure;
    }
    // Made absolute against the current directory, so the summary names the full path.
    const QString file = QFileInfo(words.at(1)).absoluteFilePath();
    try {
        return isExport ? exportTo(file) : importFrom(file, dryRun);
    } catch (const ProgramError& failure) {
        errors_ << failure.message() << Qt::endl;
        return Failure;
    }
}

std::unique_ptr<CollectionInMemory> FilmCsvTool::openCollection() const
{
    const QString databasePath = DatabasePaths::database(setup_.folder);
    // Checked first so that a missing file gets its own message instead of the reading error
    // CollectionInMemory raises.
    if (!QFileInfo::exists(databasePath))
        throw ProgramError(ToolTexts::noDatabase(databasePath, german_));
    const BuildConfig config = BuildConfig::load(setup_.folder.path(QLatin1String(BuildConfig::FileName)));
    return std::make_unique<CollectionInMemory>(databasePath, config.databasePassphrase);
}

int FilmCsvTool::exportTo(const QString& file)
{
    const std::unique_ptr<CollectionInMemory> collection = openCollection();
    const int films = FilmCsvExport::write(collection->database(), file, german_);
    out_ << ToolTexts::exported(films, file, german_) << Qt::endl;
    return Success;
}

int FilmCsvTool::importFrom(const QString& file, bool dryRun)
{
    const std::unique_ptr<CollectionInMemory> collection = openCollection();
    const CsvImportPlan plan = FilmCsvImport::planFile(collection->database(), file, setup_.today, german_);
    const QStringList skipped = plan.skippedLines(german_);
    for (const QString& line : skipped)
        out_ << line << '\n';
    const QString cut = CsvTexts::titlesCut(plan.cutTitleLines, german_);
    if (!cut.isEmpty())
        out_ << cut << '\n';
    const QString encoding = CsvFileText::encodingName(plan.encoding);
    if (plan.films.isEmpty()) {
        // Flushed so that the skipped lines already printed come before the error on a shared
        // console.
        out_.flush();
        errors_ << CsvTexts::nothingToImport(int(skipped.size()), {}, german_) << Qt::endl;
        return Failure;
    }
    if (dryRun) {
        out_ << ToolTexts::wouldImport(int(plan.films.size()), int(skipped.size()), encoding, german_) << Qt::endl;
        return Success;
    }
    const int added = FilmCsvImport::store(collection->database(), plan);
    // save() throws on failure; run() turns that into exit code 1, and the success line below is
    // then never printed.
    collection->save();
    out_ << ToolTexts::imported(added, int(skipped.size()), encoding, german_) << Qt::endl;
    return Success;
}
