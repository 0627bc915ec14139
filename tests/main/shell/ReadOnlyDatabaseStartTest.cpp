// A start on a write database that cannot be written warns once, in the user's language.
#include "ProgramaArrancado.h"
#include "StorageEngine.h"

#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Makes a file unwritable for this process: its write bits off, and for a user whom the bits do
// not stop (root) the file system's immutable flag. Undone when it goes.
class SoloLectura {
public:
    explicit SoloLectura(const QString &p_strRuta) : m_ruta(QFile::encodeName(p_strRuta))
    {
        ::chmod(m_ruta.constData(), 0444);
        if (::access(m_ruta.constData(), W_OK) != 0) {
            m_booHecho = true;
            return;
        }
        m_booInmutable = cambiarInmutable(true);
        m_booHecho = m_booInmutable;
    }
    ~SoloLectura()
    {
        if (m_booInmutable)
            cambiarInmutable(false);
        ::chmod(m_ruta.constData(), 0644);
    }
    bool hecho() const { return m_booHecho; }

private:
    bool cambiarInmutable(bool p_booPoner)
    {
        const int fd = ::open(m_ruta.constData(), O_RDONLY);
        if (fd < 0)
            return false;
        int marcas = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &marcas) == 0;
        if (ok) {
            marcas = p_booPoner ? (marcas | FS_IMMUTABLE_FL) : (marcas & ~FS_IMMUTABLE_FL);
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &marcas) == 0;
        }
        ::close(fd);
        return ok;
    }
    QByteArray m_ruta;
    bool m_booHecho = false;
    bool m_booInmutable = false;
};

TEST(ReadOnlyDatabaseStart, TheStartWarnsOnceThatNothingCanBeSaved)
{
    const struct {
        const char *idioma;
        const char *aviso;
    } casos[] = {
        {"C", "es de sólo lectura: no se podrá guardar ningún cambio"},
        {"E", "datu-basea irakurtzeko soilik da: ezin izango da aldaketarik gorde"},
    };
    for (const auto &caso : casos) {
        ProgramaArrancado programa;
        ProgramaArrancado::Opciones opciones;
        opciones.strIdioma = QString::fromLatin1(caso.idioma);
        opciones.booModuloFalso = true;
        programa.preparar(opciones);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        // A first start makes the write database; the next one finds it unwritable.
        ASSERT_TRUE(programa.arrancar()) << programa.cajas().join(u'\n').toStdString();
        const QString base = programa.bdEscritura().path();
        EXPECT_TRUE(programa.cajas(true).filter(QStringLiteral("lectura")).isEmpty());
        programa.terminar();
        ASSERT_TRUE(QFileInfo::exists(base));
        SoloLectura bloqueo(base);
        if (!bloqueo.hecho())
            GTEST_SKIP() << "this file system cannot make a file unwritable for this user";
        programa.box().setDefaultAnswer(platform::MsgAnswer::Ok);
        programa.arrancar();
        const QStringList avisos = programa.cajas(true).filter(QString::fromUtf8(caso.aviso));
        EXPECT_EQ(avisos.size(), 1) << caso.idioma << programa.cajas().join(u'\n').toStdString();
        if (!avisos.isEmpty()) {
            EXPECT_TRUE(avisos.first().contains(base)) << avisos.first().toStdString();
        }
        programa.terminar();
    }
}

}  // namespace
