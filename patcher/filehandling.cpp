#include "filehandling.h"

#include "Database.h"
#include "Transaction.h"
#include "crypto/DatabaseFile.h"
#include "util/FileError.h"
#include "util/FileReplacement.h"
#include "util/ProgramError.h"
#include "util/Windows1252.h"

#include <QFile>
#include <QSaveFile>

namespace {

// The converter speaks German only; \n\r is its line break inside a message.
const QString Greeting = QStringLiteral(
    "Der Converter wandelt ihre Datenbank ins neue Format.\n\r"
    "Gibt es einen Fehler beim Konvertieren oder beim SQL Export in v2,\n\r"
    "so senden Sie uns doch bitte die alte v2 Datenbank zu und wir reparieren \n\r"
    "und konvertieren diese für Sie.");
const QString TemplateMissing = QStringLiteral(
    "FEHLER : Konnte neue Datenbank nicht finden. \n\rEine Neuinstallation könnte das Problem beheben.");
const QString NothingChosen = QStringLiteral("FEHLER : Es wurde keine Datei angewählt !");
const QString DumpOpened = QStringLiteral("SQL Datei geöffnet.");
const QString DumpUnreadable = QStringLiteral("FEHLER : Konnte SQL Datei nicht lesen.");
const QString PatternMissing = QStringLiteral("FEHLER : Konnte Stringmuster in alter SQL Datei nicht finden !");
const QString RewrittenHeading = QStringLiteral("Modifizierte SQL Datei...");
const QString Initialised = QStringLiteral("Datenbanken erfolgreich initialisiert.");
const QString NotInitialised = QStringLiteral(
    "FEHLER : Konnte die Datenbanken nicht initialisieren.\n\rWird sie gerade verwendet ?\n\rERRORLOG\n\r");
const QString Transferred = QStringLiteral("Datenbank wurde erfolgreich übertragen. Verschlüssele diese.");
const QString NotTransferred = QStringLiteral("FEHLER : Konnte die SQL Anfrage nicht verarbeiten.\n\rERRORLOG\n\r");
const QString Enciphered = QStringLiteral(
    "Verschlüsseln der Datenbank war erfolgreich und befindet sich \n\r"
    "im Verzeichnis dieses Patch Tools. Kopieren Sie diese bitte in Ihr neues Kelvora v3.0 Verzeichnis. "
    "Viel Spass.");
const QString NotEnciphered = QStringLiteral(
    "FEHLER : Konnte die Datenbank nicht verschlüsseln.\n\rWird diese gerade verwendet ?");
const QString LongRule = QString(20, u'=');
const QString ShortRule = QString(18, u'=');

const QString OpenCaption = QStringLiteral("Open movies.sql from Version 2.0");
const QString OpenFilter = QStringLiteral("movies.sql (*.sql)");
const QString IndexBoxTitle = QStringLiteral("patcher");

// The rewrite's replacements, applied in this order.
struct Replacement {
    const char* from;
    const char* to;
};
constexpr Replacement Replacements[] = {
    {"meine Filmsammlung", "movies"},
    {"'),", "', 'Bitte Quali nachtragen', 0, 0),"},
    {");", ", 'Bitte Quali nachtragen', 0, 0);"},
    {" `archiviert`)", " `archiviert`, `Qualitaet`, `Bewertung`, `CommunityBewertung`) "},
};

QByteArray readTemplate(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ProgramError(QStringLiteral("%1: %2").arg(path, file.errorString()));
    return file.readAll();
}

} // namespace

FileHandling::FileHandling(const Services& services, QObject* parent) : QObject(parent), services_(services)
{
}

void FileHandling::addLog(const QString& line)
{
    emit logLineAdded(line);
}

void FileHandling::addLogLines(std::initializer_list<QString> lines)
{
    for (const QString& line : lines)
        addLog(line);
}

void FileHandling::failure(const QString& message)
{
    services_.desktop.beep();
    services_.dialogs.error(message);
}

// A byte-for-byte copy of the template as the working database, written in
// full before it replaces an earlier working copy (never the result).
void FileHandling::copyTemplate()
{
    const QString target = services_.folder.path(QLatin1String(WorkingFile));
    const QByteArray bytes = readTemplate(services_.folder.path(QLatin1String(TemplateFile)));
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw ProgramError(QStringLiteral("%1: %2").arg(target, file.errorString()));
    workingPath_ = target;
    workingCopyUsed_ = false;
}

void FileHandling::prepareWorkingDatabase()
{
    services_.dialogs.information(Greeting);
    workingPath_.clear();
    if (!services_.folder.exists(QLatin1String(TemplateFile))) {
        failure(TemplateMissing);
        return;
    }
    try {
        copyTemplate();
    } catch (const ProgramError& error) {
        failure(error.message());
    }
}

bool FileHandling::loadDump()
{
    dump_.clear();
    const QString chosen = services_.dialogs.openFileName(OpenCaption, QString(), OpenFilter);
    if (chosen.isEmpty()) {
        failure(NothingChosen);
        addLog(NothingChosen);
        return false;
    }
    dumpPath_ = chosen;
    emit dumpChosen(chosen);
    addLog(DumpOpened);

    // A file that cannot be opened or read is no expected failure: it goes to
    // the general error dialog.
    QFile file(chosen);
    if (!file.open(QIODevice::ReadOnly))
        throw ProgramError(QStringLiteral("%1: %2").arg(chosen, file.errorString()));
    emit dumpSizeKnown(file.size());
    addLogLines({QString(), LongRule, QString()});
    dump_ = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw ProgramError(QStringLiteral("%1: %2").arg(chosen, file.errorString()));

    if (dump_.isEmpty()) {
        failure(DumpUnreadable);
        addLog(DumpUnreadable);
        emit patchEnabledChanged(false);
        return false;
    }
    emit patchEnabledChanged(true);
    addLog(Windows1252::decode(dump_));
    return true;
}

FileHandling::Rewrite FileHandling::rewriteDump(const QByteArray& dump)
{
    Rewrite result;
    const qsizetype found = dump.indexOf("INSERT INTO");
    if (found < 0)
        return result;
    result.index = found + 1;
    result.script = dump.mid(found);
    for (const Replacement& replacement : Replacements)
        result.script.replace(replacement.from, replacement.to);
    return result;
}

bool FileHandling::convert()
{
    const Rewrite rewrite = rewriteDump(dump_);
    if (rewrite.index == 0) {
        // Nothing to insert: the run stops here rather than enciphering the
        // empty template and calling that a converted collection.
        failure(PatternMissing);
        addLog(PatternMissing);
        return false;
    }
    services_.dialogs.messageBox(IndexBoxTitle, QStringLiteral("Index = %1").arg(rewrite.index),
                                 Dialogs::Icon::None);
    addLogLines({QString(), LongRule, RewrittenHeading, QString()});
    addLog(Windows1252::decode(rewrite.script));

    if (!fillWorkingDatabase(rewrite.script))
        return false;
    return encipherWorkingDatabase();
}

bool FileHandling::fillWorkingDatabase(const QByteArray& script)
{
    Database database;
    try {
        // The working copy serves one conversion: after an earlier run it is
        // enciphered (or holds that run's films), so a new run starts from a
        // fresh copy of the template.
        if (workingCopyUsed_)
            copyTemplate();
        workingCopyUsed_ = true;
        database.open(workingPath_, QLatin1String(DatabaseName));
    } catch (const ProgramError& error) {
        database.close();
        failure(NotInitialised + error.message());
        return false;
    }
    addLogLines({ShortRule, Initialised, QString()});

    try {
        // One transaction: a script that fails part-way leaves the working
        // copy as empty as the template, never half filled.
        Transaction transaction(database);
        database.executeScript(Windows1252::decode(script), ScriptDialect::MySql);
        transaction.commit();
    } catch (const ProgramError& error) {
        database.close();
        failure(NotTransferred + error.message());
        return false;
    }
    addLogLines({ShortRule, Transferred, QString()});
    database.close();
    return true;
}

QString FileHandling::resultPath() const
{
    return services_.folder.path(QLatin1String(ResultFile));
}

bool FileHandling::encipherWorkingDatabase()
{
    try {
        // The enciphered result replaces movies.abs in one rename once it is
        // complete: a failure leaves an earlier result as it was.
        FileReplacement result(resultPath(), scratchPathFor(resultPath()));
        transformFileInto(workingPath_, result, services_.config.databasePassphrase, CipherDirection::Encipher);
        result.commit();
    } catch (const FileError& error) {
        const QString text = NotEnciphered + QStringLiteral("\n\r") + error.describe(true);
        failure(text);
        addLogLines({QString(), ShortRule, text, ShortRule});
        return false;
    }
    addLogLines({QString(), ShortRule, Enciphered, ShortRule});
    return true;
}
