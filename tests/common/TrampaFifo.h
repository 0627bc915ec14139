#pragma once
// A FIFO put where a test hands a reader a file name. A reader that opens it as a file would
// wait for good for a writer; the trap plays that writer once `p_intEsperaMs` have passed
// (opening and closing its end, so the reader sees an empty file), again for every later
// reader, and tells that it had to.

#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

class TrampaFifo {
public:
    explicit TrampaFifo(const QString &p_strRuta, int p_intEsperaMs = 3000)
        : m_ruta(QFile::encodeName(p_strRuta)), m_creada(::mkfifo(m_ruta.constData(), 0600) == 0)
    {
        if (!m_creada)
            return;
        m_escritor = std::thread([this, p_intEsperaMs] {
            const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(p_intEsperaMs);
            while (!m_parar && std::chrono::steady_clock::now() < limite)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // Succeeds only while a reader has it open, or waits to; every later opening too is
            // let go, so that a reader that waits again is not held for good either.
            while (!m_parar) {
                const int extremo = ::open(m_ruta.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (extremo >= 0) {
                    m_liberada = true;
                    ::close(extremo);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    }
    ~TrampaFifo()
    {
        m_parar = true;
        if (m_escritor.joinable())
            m_escritor.join();
        ::unlink(m_ruta.constData());
    }
    TrampaFifo(const TrampaFifo &) = delete;
    TrampaFifo &operator=(const TrampaFifo &) = delete;

    bool booCreada() const { return m_creada; }
    // True when a reader was still waiting on the FIFO when the time ran out.
    bool booTuvoQueLiberar() const { return m_liberada; }

private:
    QByteArray m_ruta;
    bool m_creada;
    std::atomic<bool> m_parar{false};
    std::atomic<bool> m_liberada{false};
    std::thread m_escritor;
};

}  // namespace testsupport
