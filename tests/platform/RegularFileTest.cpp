// The opening of a file the user picked: a regular file (through links too) is opened and read;
// anything else under the name is refused at once, a FIFO above all, which a plain opening
// would wait on for good.
#include "RegularFile.h"

#include "TestSupport.h"
#include "TrampaFifo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using platform::RegularFileOpen;

// Puts one entry of each kind in a folder and opens them all through the same call, checking the
// answer, the error code, the time taken and the state of the file object.
TEST(RegularFileTest, OnlyARegularFileIsOpenedAndNothingElseIsWaitedOn)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString fichero = carpeta.filePath(QStringLiteral("datos.txt"));
    ASSERT_TRUE(testsupport::writeFile(fichero, "contenido"));
    ASSERT_TRUE(QFile::link(fichero, carpeta.filePath(QStringLiteral("enlace.txt"))));
    testsupport::TrampaFifo fifo(carpeta.filePath(QStringLiteral("tuberia.KVO")));
    ASSERT_TRUE(fifo.booCreada());
    ASSERT_TRUE(QFile::link(carpeta.filePath(QStringLiteral("tuberia.KVO")), carpeta.filePath(QStringLiteral("a_tuberia.KVO"))));
    ASSERT_TRUE(QDir(carpeta.path()).mkdir(QStringLiteral("carpeta.KVO")));
    // A socket bound under the name.
    const QString enchufe = carpeta.filePath(QStringLiteral("enchufe.KVO"));
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(descriptor, 0);
    sockaddr_un direccion = {};
    direccion.sun_family = AF_UNIX;
    const QByteArray nombre = QFile::encodeName(enchufe);
    // The strict comparison leaves room for a closing zero, which is already there because the
    // address was zeroed.
    ASSERT_LT(size_t(nombre.size()), sizeof(direccion.sun_path));
    std::copy(nombre.begin(), nombre.end(), direccion.sun_path);
    // Binding creates the entry in the folder. On Linux a plain open of a socket fails with an
    // error of its own, yet the table expects it to count as not regular, with error 0.
    ASSERT_EQ(::bind(descriptor, reinterpret_cast<sockaddr *>(&direccion), sizeof(direccion)), 0);

    const struct {
        const char *nombre;
        QString ruta;
        RegularFileOpen esperado;
        int error;
    } casos[] = {
        {"regular file", fichero, RegularFileOpen::Opened, 0},
        {"link to a regular file", carpeta.filePath(QStringLiteral("enlace.txt")), RegularFileOpen::Opened, 0},
        {"FIFO", carpeta.filePath(QStringLiteral("tuberia.KVO")), RegularFileOpen::NotRegular, 0},
        {"link to a FIFO", carpeta.filePath(QStringLiteral("a_tuberia.KVO")), RegularFileOpen::NotRegular, 0},
        {"folder", carpeta.filePath(QStringLiteral("carpeta.KVO")), RegularFileOpen::NotRegular, 0},
        {"socket", enchufe, RegularFileOpen::NotRegular, 0},
        {"device", QStringLiteral("/dev/zero"), RegularFileOpen::NotRegular, 0},
        {"missing", carpeta.filePath(QStringLiteral("no.KVO")), RegularFileOpen::Failed, ENOENT},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        QFile abierto;
        // Starts at a value that no case expects, so a call that leaves it untouched fails even
        // where 0 is right.
        int error = -1;
        QElapsedTimer reloj;
        reloj.start();
        EXPECT_EQ(platform::openRegularFile(abierto, caso.ruta, &error), caso.esperado);
        // Catches an opening that waits for a while and then gives up, which the returned answer
        // alone would not show.
        EXPECT_LT(reloj.elapsed(), 1000);
        EXPECT_EQ(error, caso.error);
        EXPECT_EQ(abierto.isOpen(), caso.esperado == RegularFileOpen::Opened);
        if (caso.esperado == RegularFileOpen::Opened) {
            // "contenido" has 9 bytes, and reading all of them shows that the file is handed over
            // positioned at its start.
            EXPECT_EQ(abierto.size(), 9);
            EXPECT_EQ(abierto.readAll(), "contenido");
        }
    }
    // Asked after all the cases, so it covers the direct opening of the FIFO as well as the one
    // through the link.
    EXPECT_FALSE(fifo.booTuvoQueLiberar());
    ::close(descriptor);
}
