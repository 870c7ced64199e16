/*
 * Runs a disposable MariaDB server for tests. start creates a data folder inside folder_ with the
 * install tool, launches the server on a loopback port chosen by freePort, then polls with the
 * command-line client until a SELECT 1 succeeds. client connects to port_, which stays 0 until
 * start has chosen it, so start must come first. The data, socket, pid file and log all live in
 * folder_, and serverLog reads that log for error texts. stop, also run by the destructor,
 * terminates the server and kills it if it does not end in time.
 */
#pragma once

// A throw-away MariaDB server: a data folder made by mariadb-install-db in a
// temporary folder, the server on a free port of 127.0.0.1 without grant
// tables, and the mariadb client to talk to it. Stopped with the object.

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

class MariaDbServer {
public:
    // Returns the first name found; it is empty when neither exists, and the test uses that to
    // skip.
    static QString serverProgram()
    {
        return findProgram({QStringLiteral("mariadbd"), QStringLiteral("mysqld")});
    }

    ~MariaDbServer() { stop(); }

    // Installs the data folder and starts the server; the empty text, or why not.
    QString start()
    {
        // The client is needed as well, because start uses it to tell when the server is ready.
        const QString installer = findProgram({QStringLiteral("mariadb-install-db"), QStringLiteral("mysql_install_db")});
        if (installer.isEmpty() || clientProgram().isEmpty())
            return QStringLiteral("mariadb-install-db or the mariadb client is missing");
        const QString data = folder_.filePath(QStringLiteral("data"));
        QStringList install{QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + data,
                            QStringLiteral("--auth-root-authentication-method=normal"), QStringLiteral("--skip-test-db")};
        // The server tools refuse to run as root unless a user is named explicitly, so root adds
        // --user=root here and again for the server.
        if (::geteuid() == 0)
            install << QStringLiteral("--user=root");
        QProcess installing;
        installing.setProcessChannelMode(QProcess::MergedChannels);
        installing.start(installer, install);
        // Waits up to 180 s. On a timeout or a non-zero exit, the installer's merged output
        // becomes the failure text.
        if (!installing.waitForFinished(180000) || installing.exitCode() != 0)
            return QStringLiteral("mariadb-install-db failed: ") + QString::fromLocal8Bit(installing.readAll());

        port_ = freePort();
        QStringList arguments{QStringLiteral("--no-defaults"),
                              QStringLiteral("--datadir=") + data,
                              QStringLiteral("--socket=") + folder_.filePath(QStringLiteral("sock")),
                              QStringLiteral("--pid-file=") + folder_.filePath(QStringLiteral("server.pid")),
                              QStringLiteral("--log-error=") + folder_.filePath(QStringLiteral("server.log")),
                              QStringLiteral("--port=") + QString::number(port_),
                              QStringLiteral("--bind-address=127.0.0.1"),
                              QStringLiteral("--skip-grant-tables"),
                              QStringLiteral("--skip-log-bin"),
                              QStringLiteral("--innodb-buffer-pool-size=16M")};
        if (::geteuid() == 0)
            arguments << QStringLiteral("--user=root");
        server_.start(serverProgram(), arguments);
        if (!server_.waitForStarted(30000))
            return QStringLiteral("the server did not start: ") + server_.errorString();

        // Polls every 200 ms for up to 120 s. A successful SELECT 1 means the server is ready. A
        // server that has exited ends the wait early, and the tail of its log is returned as the
        // reason.
        QDeadlineTimer deadline(120000);
        while (!deadline.hasExpired()) {
            if (client({QStringLiteral("-e"), QStringLiteral("SELECT 1")}).ok)
                return QString();
            if (server_.state() == QProcess::NotRunning)
                break;
            QThread::msleep(200);
        }
        return QStringLiteral("the server did not answer: ") + serverLog();
    }

    void stop()
    {
        if (server_.state() == QProcess::NotRunning)
            return;
        // Asks the server to end and gives it 60 s, then kills it and waits up to 10 s more.
        server_.terminate();
        if (!server_.waitForFinished(60000)) {
            server_.kill();
            server_.waitForFinished(10000);
        }
    }

    // ok is set only on a normal exit with code 0. output is the raw standard output, and errors
    // holds the standard error or the timeout text.
    struct Answer {
        bool ok = false;
        QByteArray output;
        QString errors;
    };

    // Runs the mariadb client over TCP with the arguments, the file as its input.
    Answer client(const QStringList& arguments, const QString& inputFile = QString()) const
    {
        QProcess process;
        // The dump is handed over as the client's standard input.
        if (!inputFile.isEmpty())
            process.setStandardInputFile(inputFile);
        process.start(clientProgram(), QStringList{QStringLiteral("--no-defaults"), QStringLiteral("--protocol=TCP"),
                                                   QStringLiteral("--host=127.0.0.1"),
                                                   QStringLiteral("--port=") + QString::number(port_),
                                                   QStringLiteral("--user=root")} +
                                           arguments);
        Answer answer;
        // After 300 s the client is killed and ok stays false.
        if (!process.waitForFinished(300000)) {
            process.kill();
            process.waitForFinished();
            answer.errors = QStringLiteral("the client did not finish");
            return answer;
        }
        answer.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        answer.output = process.readAllStandardOutput();
        answer.errors = QString::fromLocal8Bit(process.readAllStandardError());
        return answer;
    }

    QString serverLog() const
    {
        QFile log(folder_.filePath(QStringLiteral("server.log")));
        // Returns the last 2000 bytes of the log, or an empty text if the log cannot be opened.
        return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll().right(2000)) : QString();
    }

private:
    static QString findProgram(const QStringList& names)
    {
        for (const QString& name : names) {
            // The search looks in PATH first, then in the sbin folders, where server tools often
            // lie outside a normal user's PATH.
            QString found = QStandardPaths::findExecutable(name);
            if (found.isEmpty())
                found = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin"),
                                                              QStringLiteral("/usr/bin")});
            if (!found.isEmpty())
                return found;
        }
        return QString();
    }

    static QString clientProgram() { return findProgram({QStringLiteral("mariadb"), QStringLiteral("mysql")}); }

    static quint16 freePort()
    {
        // Port 0 lets the system pick a free port. The probe stops listening when it goes out of
        // scope, and only the number is kept for the server.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }

    QTemporaryDir folder_;
    QProcess server_;
    quint16 port_ = 0;
};
