/*
 * Drives the converter apart from its window: it prepares the working copy of the template, reads
 * the chosen dump, plans it, and hands the plan to FilmTransfer. Results reach the window in two
 * ways: boxes through the Dialogs service (each error after a beep) and log lines by signal.
 * startConversion() runs planning and transfer as two stages on one worker thread. Each stage's
 * result comes back to this object's thread by a queued call. The cancel flag is shared with the
 * worker and read between films.
 */
#include "filehandling.h"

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
// Ends with ERRORLOG and a line break, so the cause appended by reportTransfer() starts on its own
// line.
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
const QString NotConfirmed = QStringLiteral(
    "FEHLER : Die verschlüsselte Datenbank ließ sich nicht fehlerfrei zurücklesen; \"movies.abs\" wurde nicht "
    "ersetzt.");
const QString Refused = QStringLiteral(
    "FEHLER : Die SQL Datei enthält Anweisungen, die der Converter nicht ausführt. Es wurde keine Datenbank "
    "geschrieben.\n\r");
// Shown after the first refusal. %1 is the number of refusals left out of the box.
const QString MoreRefusals = QStringLiteral("\n\r(und %1 weitere, siehe Protokoll)");
const QString RefusedHeading = QStringLiteral("Nicht ausgeführte Anweisungen:");
// %1 is the number of refusals beyond the LoggedRefusals that are written to the log.
const QString FurtherRefusals = QStringLiteral("... und %1 weitere.");
// A dump full of foreign statements names the first ones, not every one.
constexpr qsizetype LoggedRefusals = 20;
// The rule widths differ: the long rule separates the dump sections, the short rule the transfer
// messages.
const QString LongRule = QString(20, u'=');
const QString ShortRule = QString(18, u'=');

const QString OpenCaption = QStringLiteral("Open movies.sql from Version 2.0");
const QString OpenFilter = QStringLiteral("movies.sql (*.sql)");
const QString IndexBoxTitle = QStringLiteral("patcher");

// Reads the template whole. A file that cannot be opened throws ProgramError with its path.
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
    // Each log line becomes one signal. The window decides how it is shown.
    emit logLineAdded(line);
}

void FileHandling::addLogLines(std::initializer_list<QString> lines)
{
    for (const QString& line : lines)
        addLog(line);
}

void FileHandling::failure(const QString& message)
{
    // Beeps first, then shows the error box.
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
    // A fresh copy has not been filled yet, so transferFiles() will not ask FilmTransfer to copy
    // the template again.
    workingPath_ = target;
    workingCopyUsed_ = false;
}

void FileHandling::prepareWorkingDatabase()
{
    services_.dialogs.information(Greeting);
    // Cleared first, so a missing template or a failed copy leaves no working path behind.
    workingPath_.clear();
    if (!services_.folder.exists(QLatin1String(TemplateFile))) {
        failure(TemplateMissing);
        return;
    }
    try {
        copyTemplate();
    } catch (const ProgramError& error) {
        // A failed copy becomes an error box and does not throw further, so the window still
        // opens.
        failure(error.message());
    }
}

bool FileHandling::loadDump()
{
    // Cleared before the file dialog, so a cancelled choice leaves no earlier dump in memory.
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
    // The size is known before the read, so the window can show it even if reading fails
    // afterwards.
    emit dumpSizeKnown(file.size());
    addLogLines({QString(), LongRule, QString()});
    dump_ = file.readAll();
    // readAll() alone does not report a read error, so the device's error state is checked after
    // it.
    if (file.error() != QFileDevice::NoError)
        throw ProgramError(QStringLiteral("%1: %2").arg(chosen, file.errorString()));

    // An empty file turns the PATCH button off. A non-empty file turns it on.
    if (dump_.isEmpty()) {
        failure(DumpUnreadable);
        addLog(DumpUnreadable);
        emit patchEnabledChanged(false);
        return false;
    }
    emit patchEnabledChanged(true);
    // Logs the whole dump, decoded as Windows-1252. The window shortens very long lines.
    addLog(Windows1252::decode(dump_));
    return true;
}

FileHandling::Rewrite FileHandling::rewriteDump(const QByteArray& dump)
{
    DumpPlan plan = planDump(dump);
    // Only the index and the script of the plan are kept. The script is moved out of the temporary
    // plan.
    return Rewrite{plan.index, std::move(plan.script)};
}

FileHandling::~FileHandling()
{
    // The flag is set first, so a running transfer stops at its next film and the join does not
    // wait for the whole dump.
    cancel_ = true;
    if (worker_.joinable())
        worker_.join();
}

template <typename Work, typename Then>
void FileHandling::onWorker(Work work, Then then)
{
    // A new stage waits for the previous thread. By the time `then` calls this, that thread's work
    // is done.
    if (worker_.joinable())
        worker_.join();
    worker_ = std::thread([this, work = std::move(work), then = std::move(then)]() mutable {
        // The result lives in a shared_ptr, so the queued lambda carries it without copying it.
        // `then` moves it out once.
        auto result = std::make_shared<decltype(work())>(work());
        // Queued on `this`, so `then` runs on this object's thread, not on the worker.
        QMetaObject::invokeMethod(
            this, [then = std::move(then), result]() mutable { then(std::move(*result)); }, Qt::QueuedConnection);
    });
}

// The same steps as startConversion(), run on the calling thread. Cancel can only come from
// another thread.
bool FileHandling::convert()
{
    cancel_ = false;
    const DumpPlan plan = planDump(dump_);
    if (!reportPlan(plan))
        return false;
    return reportTransfer(FilmTransfer::run(plan, transferFiles(), cancel_));
}

void FileHandling::startConversion()
{
    // A second request while one conversion runs is ignored.
    if (converting_)
        return;
    converting_ = true;
    cancel_ = false;
    emit conversionRunning(true);
    // The dump is captured by value, so planning on the worker reads its own copy while dump_
    // stays with this thread.
    onWorker([dump = dump_] { return std::make_shared<const DumpPlan>(planDump(dump)); },
             [this](std::shared_ptr<const DumpPlan> plan) {
                 // A cancel during planning, or a plan with refusals or no insert, ends the run
                 // before any file is touched.
                 if (cancel_ || !reportPlan(*plan))
                     return finishConversion(false);
                 // transferFiles() is evaluated while building this lambda, which happens on this
                 // object's thread. That matters because it changes workingCopyUsed_.
                 onWorker([plan, files = transferFiles(), this] { return FilmTransfer::run(*plan, files, cancel_); },
                          [this](const FilmTransfer::Outcome& outcome) {
                              // A cancel reports the run as not converted, whatever the transfer
                              // returned.
                              finishConversion(!cancel_ && reportTransfer(outcome));
                          });
             });
}

void FileHandling::finishConversion(bool converted)
{
    converting_ = false;
    emit conversionRunning(false);
    emit conversionFinished(converted);
}

// Refusals come first. The box shows the first refusal and a count of the rest, and the log lists
// at most LoggedRefusals of them. For example, with 25 refusals the box says "und 24 weitere", and
// the log shows 20 refusals, then "... und 5 weitere.".
bool FileHandling::reportPlan(const DumpPlan& plan)
{
    if (!plan.refusals.isEmpty()) {
        QString box = Refused + plan.refusals.first();
        if (plan.refusals.size() > 1)
            box += MoreRefusals.arg(plan.refusals.size() - 1);
        failure(box);
        addLogLines({QString(), LongRule, RefusedHeading});
        for (qsizetype i = 0; i < plan.refusals.size() && i < LoggedRefusals; ++i)
            addLog(plan.refusals.at(i));
        if (plan.refusals.size() > LoggedRefusals)
            addLog(FurtherRefusals.arg(plan.refusals.size() - LoggedRefusals));
        return false;
    }
    if (plan.index == 0) {
        // Nothing to insert: the run stops here rather than enciphering the
        // empty template and calling that a converted collection.
        failure(PatternMissing);
        addLog(PatternMissing);
        return false;
    }
    // Before the transfer, shows the 1-based position of the first insert of films.
    services_.dialogs.messageBox(IndexBoxTitle, QStringLiteral("Index = %1").arg(plan.index), Dialogs::Icon::None);
    addLogLines({QString(), LongRule, RewrittenHeading, QString()});
    addLog(Windows1252::decode(plan.script));
    for (const QString& line : plan.passedOver)
        addLog(line);
    return true;
}

// Hands FilmTransfer its paths and marks the working copy as used. The first conversion after
// prepareWorkingDatabase() gets freshWorkingCopy false. Every later one gets true, so the template
// is copied again. With no working path, no copy is asked for.
FilmTransfer::Files FileHandling::transferFiles()
{
    FilmTransfer::Files files;
    files.templatePath = services_.folder.path(QLatin1String(TemplateFile));
    files.workingPath = workingPath_;
    files.resultPath = resultPath();
    files.checkPath = services_.folder.path(QLatin1String(CheckFile));
    files.passphrase = services_.config.databasePassphrase;
    files.freshWorkingCopy = workingCopyUsed_ && !workingPath_.isEmpty();
    workingCopyUsed_ = true;
    return files;
}

// The stages are checked in the order they run. The success lines of each stage that was passed
// are logged before the failure of the next. Cancelled ends silently, and NotInitialised logs
// nothing.
bool FileHandling::reportTransfer(const FilmTransfer::Outcome& outcome)
{
    using Stage = FilmTransfer::Outcome::Stage;
    switch (outcome.stage) {
    case Stage::Cancelled:
        return false;
    case Stage::NotInitialised:
        failure(NotInitialised + outcome.cause);
        return false;
    default:
        break;
    }
    addLogLines({ShortRule, Initialised, QString()});
    if (outcome.stage == Stage::NotTransferred) {
        failure(NotTransferred + outcome.cause);
        return false;
    }
    addLogLines({ShortRule, Transferred, QString()});
    if (outcome.stage == Stage::NotEnciphered || outcome.stage == Stage::NotConfirmed) {
        // Both late failures share one text, with the cause on a new line. It goes to the box and
        // to the log.
        const QString text = (outcome.stage == Stage::NotEnciphered ? NotEnciphered : NotConfirmed)
                             + QStringLiteral("\n\r") + outcome.cause;
        failure(text);
        addLogLines({QString(), ShortRule, text, ShortRule});
        return false;
    }
    addLogLines({QString(), ShortRule, Enciphered, ShortRule});
    return true;
}

QString FileHandling::resultPath() const
{
    return services_.folder.path(QLatin1String(ResultFile));
}
