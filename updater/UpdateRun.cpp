#include "UpdateRun.h"

#include "ProgramCheck.h"
#include "StallWatch.h"
#include "crypto/AddressCipher.h"
#include "settings/VersionText.h"
#include "net/ServiceClient.h"
#include "util/DateTimeText.h"
#include "util/Windows1252.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>

#include <atomic>
#include <filesystem>

namespace {

// How long after the updater's own stall watch the client gives up by itself.
constexpr int StallBackstopMs = 1000;
// How far past the updater's own size limit the client reads by itself.
constexpr qint64 SizeBackstopBytes = qint64(1) << 20;

QString sizeText(qint64 bytes)
{
    constexpr qint64 Mebibyte = qint64(1) << 20;
    return bytes % Mebibyte == 0 ? QStringLiteral("%1 MB").arg(bytes / Mebibyte) : QStringLiteral("%1 Bytes").arg(bytes);
}

const QString NotHashable = QStringLiteral(
    "FEHLER ! Konnte aktuelle Programmversion nicht hashen.\n\rBefindet sich \"Kelvorav3.exe\" im Verzeichnis ?");
const QString NoUpdate = QStringLiteral("Es ist kein neues Update verfügbar, breche ab...");
const QString CheckFailed = QStringLiteral(
    "FEHLER : Konnte nicht prüfen, ob eine neue Version Online ist. Der Updateserver ist entweder nicht "
    "erreichbar oder die Antwort fehlerhaft");
const QString DownloadFailed = QStringLiteral(
    "FEHLER : Konnte keinen Speicher für Download reservieren ODER Der Updateserver ist nicht erreichbar. "
    "Versuche es bitte später wieder.");
const QString Incomplete = QStringLiteral(
    "FEHLER : Der Download scheint nicht vollständig zu sein, da der Filehash nicht mit dem auf dem "
    "Updateserver übereinstimmt. Wiederholen Sie den Updateprozess durch Neustart der \"updater.exe\".\n\r");
const QString UnknownVersion = QStringLiteral("unbekannt (der Eintrag ist länger, als eine Versionsangabe sein kann)");
const QString Stalled = QStringLiteral("Seit %1 Sekunden ist kein Byte mehr angekommen; der Download wurde "
                                       "abgebrochen. Das installierte Programm bleibt unverändert.");
const QString NoVersionText = QStringLiteral("die Antwort ist keine Versionsangabe");
const QString NotAProgram = QStringLiteral(
    "FEHLER : Die heruntergeladene Datei ist kein Programm für diesen Rechner. Das installierte Programm bleibt "
    "unverändert.");
const QString TooLarge = QStringLiteral(
    "FEHLER : Das Update ist größer als die erlaubten %1; der Download wurde abgebrochen. Das installierte Programm "
    "bleibt unverändert.");
const QString VersionSection = QStringLiteral("Kelvora-Version");
const QString VersionKey = QStringLiteral("Version");

// The request headers the update server has always seen from the updater.
const QByteArray AcceptHeader = "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
const QByteArray UserAgentHeader = "Mozilla/3.0 (compatible; Indy Library)";

// A published digest is 40 hexadecimal digits. Blanks and line breaks around
// it (a hash.txt saved by an editor) and lower case are accepted, since the
// digest they write down is the same.
QString normalisedDigest(const QString& text)
{
    static const QRegularExpression sha1(QStringLiteral("^[0-9A-F]{40}$"));
    const QString digest = text.trimmed().toUpper();
    return sha1.match(digest).hasMatch() ? digest : QString();
}

} // namespace

UpdateRun::UpdateRun(const Services& services, QObject* parent)
    : QObject(parent), services_(services), ownProgramPath_(QCoreApplication::applicationFilePath()),
      settings_(
          services_, [this](const QString& message) { updateLog(message); }, [this] { end(); })
{
}

bool UpdateRun::FormCreate()
{
    functionFlag_ = true;
    const QString leftover = services_.folder.path(QLatin1String(DownloadFile));
    if (QFile::exists(leftover))
        QFile::remove(leftover);
    if (!IsConnectedToInternet()) {
        services_.desktop.beep();
        services_.dialogs.error(QStringLiteral("FEHLER: Momentan keine Internetverbindung verfügbar"));
        end();
        return false;
    }
    return true;
}

void UpdateRun::waitThenUpdate()
{
    services_.clock.pause(3000);
    // The window stays usable during the pause, so it may have been closed.
    if (closed_)
        return;
    Timer2Timer();
}

void UpdateRun::Timer2Timer()
{
    doUpdate();
    if (!functionFlag_)
        requestClose();
}

void UpdateRun::FormClose()
{
    closed_ = true;
    const QString download = services_.folder.path(QLatin1String(DownloadFile));
    if (QFile::exists(download))
        QFile::remove(download);
}

void UpdateRun::updateLog(const QString& message)
{
    const QString line = QLatin1Char('[') + DateTimeText::longTime(services_.clock.now().time())
                         + QStringLiteral("] --> ") + message;
    logLines_ << line;
    emit logLineAdded(line);
}

bool UpdateRun::IsConnectedToInternet()
{
    return services_.online.isOnline();
}

void UpdateRun::doUpdate()
{
    newVersion_.clear();

    if (!services_.folder.exists(QLatin1String(ProgramFile))) {
        services_.dialogs.error(NotHashable);
        return end();
    }
    if (!settings_.checkForINI()) {
        services_.desktop.beep();
        services_.dialogs.error(
            QStringLiteral("Konnte keine Versionsinformationen auslesen. Ist die \"settings.ini\" verfügbar ?"));
        return end();
    }
    const QString version = settings_.readINI(VersionSection, VersionKey);
    if (settings_.endRequested())
        return;
    updateLog(QStringLiteral("version : ") + VersionText::known(version).value_or(UnknownVersion));

    updateLog(QStringLiteral("Erstelle Hash Wert..."));
    const QString installedDigest = buildHash(QLatin1String(ProgramFile));
    if (installedDigest.isEmpty()) {
        services_.desktop.beep();
        services_.dialogs.error(QStringLiteral("Fehler beim Hashen... Breche ab."));
        return end();
    }
    updateLog(QStringLiteral("HASH : ") + installedDigest);
    updateLog(QStringLiteral("Prüfe auf Updates..."));

    const QString publishedDigest = readOnlineINIandHASH(address(DigestPath), {}, {}, 0);
    if (!functionFlag_)
        return;
    if (installedDigest == publishedDigest) {
        services_.desktop.beep();
        services_.dialogs.information(NoUpdate);
        updateLog(NoUpdate);
        functionFlag_ = false;
        return;
    }
    updateLog(QStringLiteral("New HASH : ") + publishedDigest);

    // The version the new program will carry is read and checked before
    // anything is downloaded or replaced: a faulty answer changes nothing.
    readOnlineINIandHASH(address(DescriptorPath), VersionSection, VersionKey, 1);
    if (!functionFlag_)
        return;

    const QString link = address(ProgramPath);
    if (link.isEmpty()) {
        const QString text = QStringLiteral("FEHLER beim extrahieren des Links ! Breche ab.");
        updateLog(text);
        services_.desktop.beep();
        services_.dialogs.error(text);
        return end();
    }
    DownloadNewEXE(link);
    if (!functionFlag_)
        return;

    const QString downloadPath = services_.folder.path(QLatin1String(DownloadFile));
    {
        QFile download(downloadPath);
        if (!download.open(QIODevice::ReadOnly))
            return end();
        if (download.size() == 0) {
            download.close();
            QFile::remove(downloadPath);
            return;
        }
    }

    const QString newDigest = buildHash(QLatin1String(DownloadFile));
    updateLog(QStringLiteral("oldHash = ") + installedDigest);
    updateLog(QStringLiteral("newHash = ") + newDigest);
    if (newDigest != publishedDigest) {
        services_.desktop.beep();
        services_.dialogs.error(Incomplete);
        return;
    }
    if (const std::optional<QString> why = ProgramCheck::whyNotRunnable(downloadPath, ownProgramPath_)) {
        const QString text = NotAProgram + QStringLiteral("\n\r") + *why;
        services_.desktop.beep();
        services_.dialogs.error(text);
        updateLog(NotAProgram);
        updateLog(QLatin1Char('(') + *why + QLatin1Char(')'));
        QFile::remove(downloadPath);
        return end();
    }

    if (replaceProgram()) {
        // Success is only told once the new program and its version are both in place.
        const QString text = QStringLiteral("Updatevorgang erfolgreich abgeschlossen. Beende Updater");
        updateLog(text);
        services_.dialogs.information(text);
        updateLog(QStringLiteral("Upgrade auf Version : ") + newVersion_);
    } else {
        updateLog(QStringLiteral("Updatevorgang NICHT erfolgreich abgeschlossen ! Beende Updater"));
        services_.dialogs.error(QStringLiteral("Updatevorgang NICHT erfolgreich abgeschlossen! Beende Updater"));
    }
    services_.clock.pause(2000);
    requestClose();
}

QString UpdateRun::readOnlineINIandHASH(const QString& link, const QString&, const QString&, int flag)
{
    const ServiceAnswer answer =
        ServiceClient(services_.http).get(request(DecipherAddress(link, services_.config.addressPassphrase), false));
    if (!answer.ok()) {
        reportCheckFailure(answer.reason);
        return {};
    }
    if (flag == 1) {
        const std::optional<QString> version = VersionText::published(answer.body);
        if (!version) {
            reportCheckFailure(NoVersionText);
            return {};
        }
        newVersion_ = *version;
        return {};
    }
    const QString body = Windows1252::decode(answer.body);
    updateLog(QStringLiteral("Prüfe auf neue Version..."));
    const QString digest = normalisedDigest(body);
    if (digest.isEmpty()) {
        // An error page or a damaged hash.txt would otherwise cost a whole
        // download that can only end in the "nicht vollständig" message.
        reportCheckFailure(QStringLiteral("die Antwort ist keine SHA-1-Prüfsumme"));
        return {};
    }
    return digest;
}

void UpdateRun::reportCheckFailure(const QString& reason)
{
    services_.desktop.beep();
    services_.dialogs.error(CheckFailed);
    updateLog(CheckFailed);
    updateLog(QLatin1Char('(') + reason + QLatin1Char(')'));
    end();
}

void UpdateRun::DownloadNewEXE(const QString& link)
{
    updateLog(QStringLiteral("Erstelle Komponente"));
    updateLog(QStringLiteral("Erstellen der Komponente abgeschlossen"));
    const QString programAddress = DecipherAddress(link, services_.config.addressPassphrase);
    updateLog(QStringLiteral("Beginne mit dem Download des Updates..."));

    // The body goes to a scratch file beside the program that only appears once
    // the whole body has arrived; a broken transfer leaves nothing behind.
    IdHTTP1WorkBegin();
    ServiceRequest download = request(programAddress, true);
    // A server that stops sending ends the transfer here, whichever client
    // carries it, with the reason in the updater's words. The client's own
    // stall limit stays just behind the watch, as a backstop.
    download.http.stallTimeoutMs = limits_.programStallMs + StallBackstopMs;
    StallWatch watch(download.http.cancel, limits_.programStallMs);
    // The size limit is watched here too, so that a stop there is told as
    // what it is; the client's own limit stays behind it as a backstop.
    download.http.maxBytes = limits_.programMaxBytes + SizeBackstopBytes;
    std::atomic_bool overLimit = false;
    download.http.onProgress = [this, &watch, &overLimit, cancel = download.http.cancel](qint64 received) {
        watch.noteProgress();
        IdHTTP1Work(received);
        if (received > limits_.programMaxBytes && !overLimit.exchange(true))
            cancel.cancel();
    };
    const ServiceAnswer answer = ServiceClient(services_.http)
                                     .getToFile(download, services_.folder.path(QLatin1String(DownloadFile)));
    if (overLimit) {
        // A transfer that ended just past the limit has stored its file: it goes too.
        QFile::remove(services_.folder.path(QLatin1String(DownloadFile)));
        const QString text = TooLarge.arg(sizeText(limits_.programMaxBytes));
        services_.desktop.beep();
        services_.dialogs.error(text);
        updateLog(text);
        return end();
    }
    if (!answer.ok()) {
        const QString reason = watch.fired() ? Stalled.arg(limits_.programStallMs / 1000) : answer.reason;
        services_.desktop.beep();
        services_.dialogs.error(watch.fired() ? DownloadFailed + QStringLiteral("\n\r") + reason : DownloadFailed);
        updateLog(DownloadFailed);
        updateLog(QLatin1Char('(') + reason + QLatin1Char(')'));
        return end();
    }
    updateLog(QStringLiteral("Download abgeschlossen."));
}

QString UpdateRun::buildHash(const QString& fileName)
{
    QFile file(services_.folder.path(fileName));
    QCryptographicHash sha1(QCryptographicHash::Sha1);
    if (!file.open(QIODevice::ReadOnly) || !sha1.addData(&file)) {
        updateLog(NotHashable);
        services_.desktop.beep();
        services_.dialogs.error(NotHashable);
        requestClose();
        return {};
    }
    return QString::fromLatin1(sha1.result().toHex().toUpper());
}

void UpdateRun::IdHTTP1WorkBegin()
{
    workTick_.start();
    workCount_ = 0;
}

void UpdateRun::IdHTTP1Work(qint64 byteCount)
{
    const qint64 passed = workTick_.elapsed();
    if (passed < 1000)
        return;
    emit speedChanged(speedText(byteCount - workCount_, passed));
    workTick_.start();
    workCount_ = byteCount;
}

QString UpdateRun::speedText(qint64 bytes, qint64 milliseconds)
{
    // Bytes per millisecond are (near enough) kilobytes per second.
    return QString::asprintf("%.2f KB/s", milliseconds > 0 ? double(bytes) / double(milliseconds) : 0.0);
}

void UpdateRun::end()
{
    functionFlag_ = false;
    requestClose();
}

void UpdateRun::requestClose()
{
    closeRequested_ = true;
}

QString UpdateRun::address(const char* path) const
{
    // Named here, requested elsewhere: the address only travels enciphered.
    return EncipherAddress(services_.config.updateServer + QLatin1String(path), services_.config.addressPassphrase);
}

ServiceRequest UpdateRun::request(const QString& address, bool programFile)
{
    ServiceRequest request;
    request.service = QStringLiteral("Updateserver");
    request.address = address;
    HttpRequest& http = request.http;
    http.headers = {{"Accept", AcceptHeader}, {"User-Agent", UserAgentHeader}};
    http.timeoutMs = programFile ? limits_.programTimeoutMs : limits_.textTimeoutMs;
    http.maxBytes = programFile ? limits_.programMaxBytes : limits_.textMaxBytes;
    http.maxRedirects = limits_.maxRedirects;
    if (programFile)
        http.onProgress = [this](qint64 received) { IdHTTP1Work(received); };
    return request;
}

bool UpdateRun::replaceProgram()
{
    namespace fs = std::filesystem;
    const fs::path program(services_.folder.path(QLatin1String(ProgramFile)).toStdU16String());
    const fs::path download(services_.folder.path(QLatin1String(DownloadFile)).toStdU16String());
    const fs::path previous(services_.folder.path(QLatin1String(PreviousFile)).toStdU16String());

    // The new program starts for whoever could start the old one (and always for its owner).
    const QString programPath = services_.folder.path(QLatin1String(ProgramFile));
    const QFile::Permissions permissions =
        QFile::permissions(programPath) | QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    if (!QFile::setPermissions(services_.folder.path(QLatin1String(DownloadFile)), permissions))
        return false;

    // The replaced program stays beside the new one until the new one has
    // started once (the main program then removes it). A copy kept from an
    // update whose program never started is the last one known to start, so
    // it is not overwritten.
    std::error_code error;
    bool keptNow = false;
    if (!fs::exists(previous, error)) {
        fs::copy_file(program, previous, error);
        if (error) {
            fs::remove(previous, error);
            return false;
        }
        keptNow = true;
    }

    // One rename replaces the old file; there is no moment without a program
    // and no half-written one.
    fs::rename(download, program, error);
    if (error) {
        if (keptNow)
            fs::remove(previous, error);
        return false;
    }
    if (settings_.WriteNewVersionToIni(VersionSection, VersionKey, newVersion_))
        return true;
    // Without its version the new program would be offered its own update
    // again: the last program known to start goes back in place.
    fs::rename(previous, program, error);
    return false;
}
