#pragma once

// Places where files cannot be read or written as they would be on a user's
// machine: a tiny full drive, a read-only drive, and a user whom file rights
// apply to. Tests run as root in CI, whom rights do not stop: the drives are
// mounted over the test's program folder (root may mount), and rights are
// tested under the unprivileged user "nobody" for the time of one step.
// Where a machine allows neither, the test skips with the reason.

#include <QDir>
#include <QFile>
#include <QString>

#include <memory>
#include <optional>

#if defined(Q_OS_LINUX)
#include <sys/mount.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>

class MountedFolder {
public:
    MountedFolder(const MountedFolder&) = delete;
    MountedFolder& operator=(const MountedFolder&) = delete;
    ~MountedFolder()
    {
#if defined(Q_OS_LINUX)
        ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
#endif
    }

    // An empty drive of `bytes` over the folder (whose files are hidden meanwhile).
    static std::unique_ptr<MountedFolder> tinyDrive(const QString& folder, qint64 bytes, QString* whyNot)
    {
#if defined(Q_OS_LINUX)
        const QByteArray options = "size=" + QByteArray::number(bytes);
        if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) == 0)
            return std::unique_ptr<MountedFolder>(new MountedFolder(folder));
        *whyNot = QStringLiteral("a small drive cannot be mounted here (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
#else
        Q_UNUSED(folder) Q_UNUSED(bytes)
        *whyNot = QStringLiteral("small drives are mounted on Linux only");
#endif
        return nullptr;
    }

    // The folder as it is, from now on read-only.
    static std::unique_ptr<MountedFolder> readOnly(const QString& folder, QString* whyNot)
    {
#if defined(Q_OS_LINUX)
        const QByteArray path = QFile::encodeName(folder);
        if (::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) == 0) {
            auto mounted = std::unique_ptr<MountedFolder>(new MountedFolder(folder));
            if (::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0)
                return mounted;
        }
        *whyNot = QStringLiteral("a read-only bind mount is not possible here (%1)")
                      .arg(QString::fromLocal8Bit(std::strerror(errno)));
#else
        Q_UNUSED(folder)
        *whyNot = QStringLiteral("read-only bind mounts exist on Linux only");
#endif
        return nullptr;
    }

private:
    explicit MountedFolder(QString folder) : folder_(std::move(folder)) {}
    QString folder_;
};

// While alive, the process acts as the user "nobody", whom file rights stop.
class WithoutPrivileges {
public:
    WithoutPrivileges()
    {
#if defined(Q_OS_UNIX)
        if (::geteuid() == 0)
            dropped_ = ::seteuid(65534) == 0;
        active_ = ::geteuid() != 0;
#endif
    }
    ~WithoutPrivileges()
    {
#if defined(Q_OS_UNIX)
        if (dropped_)
            (void)::seteuid(0);
#endif
    }
    WithoutPrivileges(const WithoutPrivileges&) = delete;
    WithoutPrivileges& operator=(const WithoutPrivileges&) = delete;

    bool active() const { return active_; }

private:
    bool dropped_ = false;
    bool active_ = false;
};
