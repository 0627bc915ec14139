/*
 * Building a Servidor takes the shared Certificados, starts the Python script with them and reads
 * its output until a "PORT" line gives the number that url() puts into addresses. Nothing here
 * throws: a failed step leaves booHechos false or the port at 0, so puerto() has to be checked
 * before url() is used. One set of certificates serves the whole process, while each Servidor owns
 * its child process and ends it in its destructor. PuertoMudo works alone, with a plain socket and
 * neither openssl nor Python.
 */
#pragma once
// The download tests' https server: python3 on 127.0.0.1 with a certificate for "localhost" from
// an authority made for the run by openssl, and a second authority nobody signed with. The
// server serves its folder and stalls, cuts or answers 404 on request (see servidor_https.py);
// it ends by itself after a bound, and when the test closes its input.

#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace pruebahttps {

// A loopback port that takes connections and never answers, as a server behind a dead route;
// closed with the object. puerto() is 0 when it could not listen.
class PuertoMudo {
public:
    // Nothing calls accept(): the kernel completes the connection from the listen queue, so a
    // client connects and then waits for bytes that do not come.
    PuertoMudo()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Zeroed, so sin_port is 0 and bind() lets the kernel pick a free port; tests running side
        // by side do not fight over a fixed one.
        sockaddr_in direccion{};
        direccion.sin_family = AF_INET;
        direccion.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t largo = sizeof direccion;
        // The order matters: getsockname() can tell the chosen port only after bind(), and it
        // overwrites direccion with it. A failure at any step skips the rest and leaves m_puerto
        // at 0.
        if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr *>(&direccion), largo) == 0 && ::listen(m_fd, 8) == 0 &&
            ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&direccion), &largo) == 0)
            m_puerto = ntohs(direccion.sin_port);
    }
    ~PuertoMudo()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same descriptor a second time, perhaps after the system had given its
    // number to something else.
    PuertoMudo(const PuertoMudo &) = delete;
    PuertoMudo &operator=(const PuertoMudo &) = delete;
    unsigned short puerto() const { return m_puerto; }

private:
    int m_fd = -1;
    unsigned short m_puerto = 0;
};

// Relative names in the arguments are resolved in p_strCarpeta. False covers a program that did
// not start, one that took over 60 seconds, a crash and a non-zero exit code.
inline bool booOpenssl(const QStringList &p_Argumentos, const QString &p_strCarpeta)
{
    QProcess openssl;
    openssl.setWorkingDirectory(p_strCarpeta);
    openssl.start(QStringLiteral("openssl"), p_Argumentos);
    return openssl.waitForFinished(60000) && openssl.exitStatus() == QProcess::NormalExit && openssl.exitCode() == 0;
}

// The run's certificates, made once.
struct Certificados {
    // Removes itself with everything in it when the object is destroyed; for the shared object of
    // unicos() that is at the end of the process.
    QTemporaryDir carpeta;
    // True only when the extension file and all four openssl commands succeeded; the paths below
    // are returned either way.
    bool booHechos = false;
    QString autoridad() const { return carpeta.filePath(QStringLiteral("ca.pem")); }
    QString otraAutoridad() const { return carpeta.filePath(QStringLiteral("otra.pem")); }
    QString certificado() const { return carpeta.filePath(QStringLiteral("servidor.pem")); }
    QString clave() const { return carpeta.filePath(QStringLiteral("servidor.key")); }

    Certificados()
    {
        const QString c = carpeta.path();
        // Shared by the three key-making commands. -nodes leaves the keys without a passphrase, so
        // neither openssl nor the server stops to ask for one.
        const QStringList ec = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                                QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
        // The name goes in subjectAltName because TLS clients match the host against it. The file
        // is closed before openssl runs, so that buffered bytes are on disk when the last command
        // reads it.
        QFile extension(carpeta.filePath(QStringLiteral("ext.cnf")));
        booHechos = extension.open(QIODevice::WriteOnly) &&
                    extension.write("subjectAltName=DNS:localhost\nbasicConstraints=CA:FALSE\n") > 0;
        extension.close();
        // Each command needs the files of earlier ones: the last signs servidor.csr with ca.pem
        // and ca.key. The first failure stops the chain. otra.pem signs nothing, so a client that
        // trusts only it must refuse the server.
        booHechos = booHechos &&
                    booOpenssl(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec +
                                   QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                                               QStringLiteral("ca.pem"), QStringLiteral("-days"), QStringLiteral("2"),
                                               QStringLiteral("-subj"), QStringLiteral("/CN=Autoridad de prueba")},
                               c) &&
                    booOpenssl(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec +
                                   QStringList{QStringLiteral("-keyout"), QStringLiteral("otra.key"), QStringLiteral("-out"),
                                               QStringLiteral("otra.pem"), QStringLiteral("-days"), QStringLiteral("2"),
                                               QStringLiteral("-subj"), QStringLiteral("/CN=Otra autoridad")},
                               c) &&
                    booOpenssl(QStringList{QStringLiteral("req")} + ec +
                                   QStringList{QStringLiteral("-keyout"), QStringLiteral("servidor.key"), QStringLiteral("-out"),
                                               QStringLiteral("servidor.csr"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost")},
                               c) &&
                    booOpenssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), QStringLiteral("servidor.csr"),
                                QStringLiteral("-CA"), QStringLiteral("ca.pem"), QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                                QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), QStringLiteral("servidor.pem"),
                                QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"), QStringLiteral("ext.cnf")},
                               c);
    }
    static const Certificados &unicos()
    {
        // Made at the first call and kept; a failed attempt is kept too, and is not tried again in
        // this process.
        static const Certificados certificados;
        return certificados;
    }
};

class Servidor {
public:
    // Serves `p_strCarpeta`; ends by itself after `p_intSegundos`.
    explicit Servidor(const QString &p_strCarpeta, int p_intSegundos = 60)
    {
        const Certificados &certificados = Certificados::unicos();
        if (!certificados.booHechos)
            return;
        const QString script = testsupport::sourceDir() +
                               QStringLiteral("/tests/common/servidor_https.py");
        // The system's interpreter: a version manager's shim may take long to start under load.
        const QString python = QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                                      : QStringLiteral("python3");
        // The script takes its arguments by position: folder, certificate, key, seconds.
        m_proceso.start(python, {script, p_strCarpeta, certificados.certificado(), certificados.clave(),
                                                    QString::number(p_intSegundos)});
        if (!m_proceso.waitForStarted(30000))
            return;
        // The line may already be buffered: only wait when no whole line is there.
        while (m_intPuerto == 0 && (m_proceso.canReadLine() || m_proceso.waitForReadyRead(60000))) {
            // waitForReadyRead() may return with half a line; going round again waits for the rest
            // instead of parsing a cut number.
            if (!m_proceso.canReadLine())
                continue;
            const QByteArray linea = m_proceso.readLine().trimmed();
            // "PORT 40123" gives 40123, from the sixth character on. Other lines are dropped and
            // the loop goes on.
            if (linea.startsWith("PORT "))
                m_intPuerto = linea.mid(5).toInt();
        }
        // Reached when the output ended or stayed silent for 60 seconds; what the script wrote to
        // its error channel goes into the test's failure.
        if (m_intPuerto == 0)
            ADD_FAILURE() << "server: " << m_proceso.readAllStandardError().toStdString();
    }
    ~Servidor()
    {
        // Closing the input is the request to stop. After five seconds the process is killed, and
        // the second wait lets it be collected before m_proceso is destroyed.
        m_proceso.closeWriteChannel();
        if (!m_proceso.waitForFinished(5000)) {
            m_proceso.kill();
            m_proceso.waitForFinished(5000);
        }
    }
    int puerto() const { return m_intPuerto; }
    QString url(const QString &p_strRuta) const
    {
        return QStringLiteral("https://localhost:%1/").arg(m_intPuerto) + p_strRuta;
    }

private:
    QProcess m_proceso;
    int m_intPuerto = 0;
};

}  // namespace pruebahttps
