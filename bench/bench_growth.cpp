// How the large operations grow with the collection: the start (decipher,
// check whole, open), a title search, a filter keystroke, deleting the first
// film with the renumbering of every film behind it, the CSV import of the
// whole list into an empty table, and the SQL dump, at 10,000 and 100,000
// films, printed as "BENCH growth_<operation>_<n> <ms> ms". The 1,000,000
// films take several minutes to generate and encipher alone, so they are
// measured only with KELVORA_BENCH_MILLION=1.
//
// Beside each size: the growth factor of every operation against the size
// before it, which should stay near the factor of the films (10).

#include "support/BenchCollection.h"
#include "support/BenchMeasure.h"
#include "support/ScriptedServices.h"

#include "crypto/DatabaseFile.h"
#include "csv/FilmCsvExport.h"
#include "csv/CsvRefusal.h"
#include "csv/FilmCsvImport.h"
#include "exports/SqlDumpExport.h"
#include "filmstore/Backup.h"
#include "filmstore/DatabaseLifecycle.h"
#include "filmstore/FilmStatements.h"
#include "filmstore/InstanceControl.h"
#include "language/CurrentLanguage.h"
#include "log/LogBook.h"
#include "search/TableFilter.h"
#include "session/AppContext.h"

#include "Database.h"
#include "MoviesSchema.h"
#include "Query.h"

#include <QDate>
#include <QGuiApplication>

#include <cstdio>
#include <map>
#include <vector>

namespace {

class NoRestart final : public InstanceControl {
public:
    void releaseSingleInstanceLock() override {}
    QString programFilePath() const override { return {}; }
    void endWithoutExitSequence() override {}
};

using Figures = std::map<QByteArray, double>;

// The operations at one size, in a program folder of their own.
Figures measureAt(int films)
{
    ScriptedServices world;
    LogBook log(world.clock);
    CurrentLanguage language{true};
    Services services{world.services()};
    const AppContext context{services, log, language};
    const QString path = world.path(QStringLiteral("movies.abs"));
    {
        Database fresh(path, QStringLiteral("movies"), Database::OpenMode::CreateIfMissing);
        fresh.open();
        MoviesSchema::create(fresh);
        QRandomGenerator random(20240101);
        fillCollection(fresh, random, films);
    }
    EncryptDatabaseFile(path, world.config.databasePassphrase);

    Figures figures;
    Database database;
    Query statement(database);
    NoRestart instance;
    DatabaseBackup backup(context, database, statement, instance);
    DatabaseLifecycle lifecycle(context, database, statement, backup);
    figures["start"] = measure([&] {
        if (lifecycle.openAtStart() != DatabaseLifecycle::Outcome::Opened)
            qFatal("the collection of %d films did not open", films);
    }).wallMs;

    FilmStatements filmStatements(database, statement);
    figures["title_search"] = medianMs(5, [&] {
        filmStatements.searchCount(SearchField::Titel, QStringLiteral("ärger mond"));
        filmStatements.searchSelect(SearchField::Titel, QStringLiteral("ärger mond"), SortChoice::Ascending);
        statement.text(QStringLiteral("Titel"));
    }).wallMs;

    {
        // The texts are read ahead while the window is idle; a keystroke
        // then looks through them. Each word is new, so none extends the last.
        TableFilter filter(database, statement);
        while (!filter.prepare(50000)) {
        }
        const QStringList words{QStringLiteral("n"), QStringLiteral("ärger"), QStringLiteral("stern 4"),
                                QStringLiteral("matrix"), QStringLiteral("dvdm42")};
        qsizetype next = 0;
        figures["filter_keystroke"] = medianMs(5, [&] {
            filter.open(words.at(next++ % words.size()), std::nullopt);
        }).wallMs;
    }

    figures["dump"] = measure([&] { SqlDumpExport(context, statement).ExportSqlDump(); }).wallMs;

    filmStatements.selectExactPosition(1);
    const QString first = statement.text(QStringLiteral("ID"));
    figures["delete_renumber"] = measure([&] { filmStatements.deleteAndRenumber(first); }).wallMs;

    const QString list = world.path(QStringLiteral("movies.csv"));
    FilmCsvExport::write(database, list, false);
    Database target(world.path(QStringLiteral("target.abs")), QStringLiteral("movies"),
                    Database::OpenMode::CreateIfMissing);
    target.open();
    MoviesSchema::create(target);
    try {
        figures["import"] = measure([&] {
            const CsvImportPlan plan = FilmCsvImport::planFile(target, list, QDate(2026, 12, 17), true);
            FilmCsvImport::store(target, plan);
        }).wallMs;
    } catch (const CsvRefusal& refusal) {
        // A list of a million films is larger than the import takes at all.
        std::printf("growth_import_%d refused: %s\n", films, qPrintable(refusal.message()));
        std::fflush(stdout);
    }
    return figures;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    std::vector<int> sizes{10000, 100000};
    if (qEnvironmentVariableIntValue("KELVORA_BENCH_MILLION") == 1)
        sizes.push_back(1000000);
    Figures before;
    for (const int films : sizes) {
        const Figures figures = measureAt(films);
        for (const auto& [operation, ms] : figures) {
            printBench("growth_" + operation + '_' + QByteArray::number(films), ms, "ms", 1);
            if (before.count(operation))
                printBench("growth_" + operation + "_factor_to_" + QByteArray::number(films), ms / before[operation],
                           "x", 2);
        }
        before = figures;
    }
    return 0;
}
