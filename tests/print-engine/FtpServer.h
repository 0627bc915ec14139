#pragma once
// A local FTP server for the tests: pyftpdlib on 127.0.0.1 at a port the system chooses, one user
// with a password, a read-only tree the test fills, and a log of the commands it received (the
// password left out). A file whose name begins with "STALL" is never answered, for time-outs;
// a server made with a rate sends every file at that many bytes a second; one made to refuse SIZE
// answers it "550 not available", as servers that keep sizes to themselves do.
// The server is the test's own process and stops with the object.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QThread>
#include <gtest/gtest.h>

class FtpServer {
public:
    FtpServer(const QString &p_root, const QString &p_commandLog, int p_bytesPerSecond = 0, bool p_refuseSize = false)
        : m_commandLog(p_commandLog)
    {
        static const char *script = R"(
import logging, os, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer
root, user, password, log, rate, refuse_size = sys.argv[1:7]
logging.basicConfig(level=logging.CRITICAL)
def note(text):
    with open(log, 'a') as f:
        f.write(text + '\n')
class Handler(FTPHandler):
    def on_connect(self):
        note('CONNECT')
    def on_disconnect(self):
        note('DISCONNECT')
    def pre_process_command(self, line, cmd, arg):
        note(cmd if cmd == 'PASS' else line)
        return super().pre_process_command(line, cmd, arg)
    def ftp_RETR(self, file):
        if os.path.basename(file).startswith('STALL'):
            return
        return super().ftp_RETR(file)
    def ftp_SIZE(self, path):
        if refuse_size == '1':
            self.respond('550 SIZE not available.')
            return
        return super().ftp_SIZE(path)
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm='elr')
Handler.authorizer = authorizer
if int(rate) > 0:
    class Slow(ThrottledDTPHandler):
        write_limit = int(rate)
    Handler.dtp_handler = Slow
server = FTPServer(('127.0.0.1', 0), Handler)
print(server.address[1], flush=True)
server.serve_forever(timeout=0.1)
)";
        m_process.setProgram(QStringLiteral("/usr/bin/python3"));
        m_process.setArguments({QStringLiteral("-c"), QString::fromUtf8(script), p_root, user(), password(), p_commandLog,
                                 QString::number(p_bytesPerSecond), p_refuseSize ? QStringLiteral("1") : QStringLiteral("0")});
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start();
        if (!m_process.waitForStarted(5000))
            return;
        while (m_process.state() == QProcess::Running && !m_process.canReadLine())
            m_process.waitForReadyRead(10000);
        m_port = m_process.readLine().trimmed().toInt();
    }
    ~FtpServer()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    FtpServer(const FtpServer &) = delete;
    FtpServer &operator=(const FtpServer &) = delete;

    bool running() const { return m_port > 0; }
    int port() const { return m_port; }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    static QString user() { return QStringLiteral("tremora"); }
    static QString password() { return QStringLiteral("Batzarra-48-secreto"); }
    // The commands received so far, one per line (PASS without its argument).
    QStringList commands() const
    {
        QFile f(m_commandLog);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    // Waits (at most 5 s) until the server has logged the command.
    bool received(const QString &p_strCommand) const
    {
        for (int i = 0; i < 100; ++i) {
            if (commands().contains(p_strCommand))
                return true;
            QThread::msleep(50);
        }
        return false;
    }

private:
    QProcess m_process;
    QString m_commandLog;
    int m_port = 0;
};
