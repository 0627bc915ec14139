#pragma once
// What the print engine keeps of the pictures it has read: one value per file, answered again
// only while the file is the same one (path, size, change times, device and inode unchanged), so a
// file replaced between two pages is read anew without comparing its bytes. At most `Limite`
// files are kept, the least recently used going first, so a run that draws many pictures
// holds only the last few. Not thread-safe: the print engine draws on one thread.

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <sys/stat.h>

#include <functional>
#include <list>
#include <utility>

template <typename Valor, int Limite = 8>
class CacheFicheros {
public:
    // The value of `p_strFichero`: kept, or made by `crear` (which reads the file) when the
    // file changed or was never read. A file that cannot be looked at answers Valor{}.
    Valor obtener(const QString &p_strFichero, const std::function<Valor()> &crear)
    {
        struct stat estado {};
        if (::stat(QFile::encodeName(p_strFichero).constData(), &estado) != 0)
            return Valor{};
        const Identidad identidad{QFileInfo(p_strFichero).absoluteFilePath(), qint64(estado.st_size),
                                  qint64(estado.st_mtim.tv_sec) * 1000000000 + estado.st_mtim.tv_nsec,
                                  qint64(estado.st_ctim.tv_sec) * 1000000000 + estado.st_ctim.tv_nsec,
                                  quint64(estado.st_dev), quint64(estado.st_ino)};
        for (auto it = m_guardados.begin(); it != m_guardados.end(); ++it) {
            if (it->first.ruta != identidad.ruta)
                continue;
            if (it->first == identidad) {
                m_guardados.splice(m_guardados.begin(), m_guardados, it);
                return m_guardados.front().second;
            }
            m_guardados.erase(it);
            break;
        }
        Valor valor = crear();
        m_guardados.emplace_front(identidad, valor);
        if (m_guardados.size() > size_t(Limite))
            m_guardados.pop_back();
        return valor;
    }

private:
    struct Identidad {
        QString ruta;
        qint64 tamano = 0;
        qint64 modificado = 0;
        qint64 cambiado = 0;
        quint64 dispositivo = 0;
        quint64 inodo = 0;
        bool operator==(const Identidad &) const = default;
    };
    std::list<std::pair<Identidad, Valor>> m_guardados;
};
