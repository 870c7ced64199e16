#pragma once

// One updater run's world for the tests: a program folder holding an installed
// main program and settings.ini, and a loopback update server publishing a
// newer program with its digest and version text.

#include "UpdateRun.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScriptedServices.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace UpdaterFixture {

// The ELF header of the running test program: a real executable of this machine.
inline QByteArray ownExecutableHeader()
{
    QFile self(QStringLiteral("/proc/self/exe"));
    return self.open(QIODevice::ReadOnly) ? self.read(64) : QByteArray();
}

// A program file of this machine: a real ELF header, then the program's bytes.
inline QByteArray programBytes(const char* name, int size)
{
    QByteArray bytes = ownExecutableHeader() + "echo " + name + "\n";
    for (int i = 0; bytes.size() < size; ++i)
        bytes += char(i * 7 + 3);
    return bytes;
}

inline const QByteArray OldProgram = programBytes("old", 4000);
inline const QByteArray NewProgram = programBytes("new", 300000); // arrives in several reads
inline const QByteArray Settings = "[SkinFile]\r\nLastUsed=0\r\n[Kelvora-Version]\r\nVersion=v3.120114\r\n";

inline QByteArray sha1(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().toUpper();
}

inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace UpdaterFixture

class UpdaterWorld {
public:
    ScriptedServices world;
    LoopbackHttpServer server;
    UpdateRun::Limits limits;

    UpdaterWorld()
    {
        using namespace UpdaterFixture;
        world.online.online = true;
        world.config.updateServer = server.address(QString());
        // Loopback answers come at once; the limits only have to catch the broken servers quickly.
        limits.textTimeoutMs = 3000;
        limits.programTimeoutMs = 5000;
        limits.programMaxBytes = 1 << 20;
        writeBytes(programPath(), OldProgram);
        QFile::setPermissions(programPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                 | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther);
        writeBytes(settingsPath(), Settings);
        publish(NewProgram, sha1(NewProgram), "v3.130301\r\n");
    }

    // The update server's three resources.
    void publish(const QByteArray& program, const QByteArray& digestText, const QByteArray& versionText)
    {
        server.on(QStringLiteral("/update/Kelvorav3.exe"), LoopbackHttpServer::Response::ok(program));
        server.on(QStringLiteral("/update/hash.txt"), LoopbackHttpServer::Response::ok(digestText));
        server.on(QStringLiteral("/update/settings.ini"), LoopbackHttpServer::Response::ok(versionText));
    }

    // Created on first use, with the configuration as the test left it.
    UpdateRun& run()
    {
        if (!run_) {
            run_ = std::make_unique<UpdateRun>(world.services());
            run_->setLimits(limits);
        }
        return *run_;
    }

    // Creation, the start delay and the update run, as the window does them.
    bool runUpdater()
    {
        if (!run().FormCreate())
            return false;
        run().waitThenUpdate();
        return true;
    }

    QString programPath() const { return world.path(QLatin1String(UpdateRun::ProgramFile)); }
    QString downloadPath() const { return world.path(QLatin1String(UpdateRun::DownloadFile)); }
    QString settingsPath() const { return world.path(QStringLiteral("settings.ini")); }
    QString previousPath() const { return world.path(QLatin1String(UpdateRun::PreviousFile)); }

    // The log without the time stamps.
    QStringList messages()
    {
        static const QRegularExpression stamp(QStringLiteral("^\\[[^\\]]*\\] --> "));
        QStringList plain;
        for (QString line : run().logLines())
            plain << line.remove(stamp);
        return plain;
    }

    QStringList dialogTexts(const QString& kind) const
    {
        QStringList texts;
        for (const ScriptedDialogs::Shown& box : world.dialogs.shown)
            if (box.kind == kind)
                texts << box.text;
        return texts;
    }

    // Every file and folder in the program folder, hidden ones too.
    QStringList folderEntries() const
    {
        return QDir(world.folder().root())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    QStringList requestedPaths() const
    {
        QStringList paths;
        for (const LoopbackHttpServer::Request& request : server.requests())
            paths << request.path;
        return paths;
    }

private:
    std::unique_ptr<UpdateRun> run_;
};
