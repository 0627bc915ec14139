// The copy of the support file: a chosen folder, a cancelled window, the free names and the
// exhausted search, the diskette limit and question, disk failures with Retry and Cancel
// (through the replaceable copy), a mapped drive that is empty or unmapped, a read-only folder,
// a symbolic link in the target's place and a name that is no plain name.
#include "ClsGestorErrores.h"
#include "VentanaSoporte.h"
#include "PrintModuleFixture.h"
#include "ProfileFile.h"
#include "Unprivileged.h"
#include "clsFicherosSalida.h"
#include "clsGestorMensajes.h"
#include "clsGestorProgreso.h"
#include "frmProgreso.h"
#include "Atrapar.h"

#include <QFileInfo>

#include <cerrno>

using gsal::clsFicherosSalida;

namespace {

// Runs the copier against folders in the test's own directory and checks the copy, the message
// boxes, the error lines and the fate of the support file. salida() writes a support file and
// returns a copier wired to the fixture's managers; booMostrar then takes a drive letter, a folder
// or an empty text. A false result alone does not tell a failure from a cancel, so BooAceptar is
// checked beside it. The copy and window functions and the switch for running without windows are
// static and shared by all tests, so they are put back after each one.
class clsFicherosSalidaTest : public PrintModuleFixture {
protected:
    void SetUp() override
    {
        // The base goes first, because the paths and the database used below come from it.
        PrintModuleFixture::SetUp();
        ASSERT_TRUE(m_mensajes.booCargarMensajes(readDatabase(), QStringLiteral("MI_MENSAJES")));
        m_errores.strFicheroErrores = path("errores.txt");
        ASSERT_TRUE(m_errores.booInicializar(readDatabase(), QStringLiteral("MI_FORMATO_LOG")));
        // The error file stays open for the test; those that read it close it first.
        ASSERT_TRUE(m_errores.booAbrirFicErrores());
        QDir().mkpath(path("destino"));
        m_progreso.setStrIdioma(QStringLiteral("C"));
    }
    void TearDown() override
    {
        // An empty function takes the replacement away. The replacements capture locals of the
        // tests by reference, so none may outlive its test.
        clsFicherosSalida::setFuncionCopia({});
        clsFicherosSalida::setFuncionVentana({});
        clsFicherosSalida::setSinVentanas(false);
        PrintModuleFixture::TearDown();
    }
    // A support file of `size` bytes and a copier set up as the presentation sets it.
    clsFicherosSalida salida(qint64 size = 200)
    {
        QByteArray bytes(size, 'x');
        // Four bytes replace four, so the length stays exactly as asked, which the diskette limit
        // depends on. The mark lets a test recognise the content in the copy.
        bytes.replace(0, 4, "0349");
        write(path("KVD1.TMP"), bytes);
        clsFicherosSalida objeto;
        objeto.strFicheroDisco = path("KVD1.TMP");
        objeto.strFicheroSalida = QStringLiteral("CE2011_T02c");
        objeto.strIdioma = QStringLiteral("C");
        // The managers are handed over by address and belong to the fixture, so a copier must not
        // outlive it.
        objeto.GestorMensajes = &m_mensajes;
        objeto.GestorProgreso = &m_progreso;
        objeto.GestorErrores = &m_errores;
        return objeto;
    }
    // Lets a folder stand in for a drive by writing the letter and the folder into the section the
    // copier reads its drives from.
    void mapear(const QString &letra, const QString &carpeta)
    {
        ASSERT_TRUE(platform::writeProfileString(clsFicherosSalida::strFicheroConfiguracion(), QStringLiteral("Unidades"),
                                                 letra, carpeta));
    }
    // Takes the expected wording from the same loaded messages as the copier, so a change of text
    // in the database does not break the tests.
    QString texto(const char *codigo, const char *tipo = "MEN")
    {
        return m_mensajes.strMensaje(QString::fromLatin1(codigo), QString::fromLatin1(tipo), QStringLiteral("C"));
    }

    gmi::clsGestorMensajes m_mensajes;
    gmi::ClsGestorErrores m_errores;
    gpro::clsGestorProgreso m_progreso{false};
};

TEST_F(clsFicherosSalidaTest, AChosenFolderGetsTheCopyAndACancelledWindowTouchesNothing)
{
    // The accepted pass comes first and removes its copy at the end; otherwise the cancelled pass
    // would find a file in the folder.
    for (const bool aceptar : {true, false}) {
        clsFicherosSalida objeto = salida();
        QString idiomaVentana;
        clsFicherosSalida::setFuncionVentana([&](gsal::F_SELECDIRECT &ventana) {
            idiomaVentana = ventana.strIdioma;
            // The path is filled in on a cancel too, so the copier has to go by booAceptado and
            // not by an empty path.
            ventana.strPath = path("destino");
            ventana.booAceptado = aceptar;
        });
        // A cancelled window is no failure: the result is true both times and only BooAceptar
        // differs.
        EXPECT_TRUE(objeto.booMostrar(QString(), nullptr, false));
        EXPECT_EQ(idiomaVentana, QStringLiteral("C"));
        EXPECT_EQ(objeto.BooAceptar, aceptar);
        EXPECT_EQ(QFileInfo::exists(path("destino/CE2011_T02c")), aceptar);
        // The support file goes with the copy; a cancel leaves it.
        EXPECT_EQ(QFileInfo::exists(path("KVD1.TMP")), !aceptar);
        if (aceptar) {
            EXPECT_EQ(objeto.strRutaSoporte, path("destino"));
            EXPECT_EQ(read(path("destino/CE2011_T02c")).left(4), QByteArray("0349"));
            EXPECT_EQ(m_progreso.strProcesoEnCurso(), texto("300"));
            EXPECT_EQ(m_progreso.strProcesoGeneral(), path("destino/CE2011_T02c"));
            QFile::remove(path("destino/CE2011_T02c"));
        }
    }
    EXPECT_TRUE(m_box->shown().isEmpty());
    // Without windows nobody could answer one: no unit fails with a box, and nothing is copied.
    clsFicherosSalida::setFuncionVentana({});
    clsFicherosSalida::setSinVentanas(true);
    clsFicherosSalida sinVentana = salida();
    EXPECT_FALSE(sinVentana.booMostrar(QString(), nullptr, false));
    // BooAceptar stays true, so the caller can tell this failure from a user's cancel.
    EXPECT_TRUE(sinVentana.BooAceptar);
    clsFicherosSalida::setSinVentanas(false);
    ASSERT_EQ(m_box->shown().size(), 1);
    EXPECT_EQ(m_box->shown().first().title, QStringLiteral("Mostrar"));
    EXPECT_TRUE(QDir(path("destino")).isEmpty());
}

TEST_F(clsFicherosSalidaTest, TheNameSearchTakesTheFirstFreeNameAndRefusesWhenNoneIsLeft)
{
    write(path("destino/CE2011_T02cE000001"), "antes 1");
    write(path("destino/CE2011_T02cE000002"), "antes 2");
    clsFicherosSalida objeto = salida();
    EXPECT_TRUE(objeto.booMostrar(path("destino"), nullptr, true));
    // The third argument asks for the search. With 000001 and 000002 taken the next name is
    // 000003, and the copier's own strFicheroSalida changes to it.
    EXPECT_EQ(objeto.strFicheroSalida, QStringLiteral("CE2011_T02cE000003"));
    EXPECT_TRUE(QFileInfo::exists(path("destino/CE2011_T02cE000003")));
    EXPECT_EQ(read(path("destino/CE2011_T02cE000001")), QByteArray("antes 1"));

    // Every name taken: nothing is written over, and the box names the folder.
    QDir().mkpath(path("llena"));
    // Fills the suffixes 000001 to 004999. 005000 would still be free, so the refusal below also
    // pins down where the search ends.
    for (int i = 1; i <= 4999; ++i)
        write(path(QStringLiteral("llena/CE2011_T02cE%1").arg(i, 6, 10, QLatin1Char('0'))), "ocupado");
    clsFicherosSalida otro = salida();
    EXPECT_FALSE(otro.booMostrar(path("llena"), nullptr, true));
    // The name without a suffix is free as well, but must not be used as a way out.
    EXPECT_FALSE(QFileInfo::exists(path("llena/CE2011_T02c")));
    EXPECT_EQ(read(path("llena/CE2011_T02cE004999")), QByteArray("ocupado"));
    ASSERT_EQ(m_box->shown().size(), 1);
    EXPECT_EQ(m_box->shown().first().title, QStringLiteral("Generar Ficheros"));
    EXPECT_TRUE(m_box->shown().first().text.contains(path("llena")));
}

TEST_F(clsFicherosSalidaTest, TheDisketteTakesAtMostItsSizeAndAsksForADisk)
{
    QDir().mkpath(path("disquete"));
    mapear(QStringLiteral("A"), path("disquete"));
    struct Caso {
        qint64 bytes;
        bool copiado;
    };
    // The limit is inclusive: 1,400,000 bytes still go onto the disk and one byte more is refused.
    for (const Caso &caso : {Caso{1400000, true}, Caso{1400001, false}}) {
        SCOPED_TRACE(caso.bytes);
        platform::ScopedMessageBox box;
        clsFicherosSalida objeto = salida(caso.bytes);
        // The drive is given as "a" but was mapped as "A", so the letter's case must not matter.
        EXPECT_EQ(objeto.booMostrar(QStringLiteral("a"), nullptr, false), caso.copiado);
        EXPECT_EQ(QFileInfo::exists(path("disquete/CE2011_T02c")), caso.copiado);
        EXPECT_FALSE(QFileInfo::exists(path("KVD1.TMP")));
        EXPECT_TRUE(objeto.BooAceptar);
        // The refusal for size goes to the error file and raises no box.
        EXPECT_TRUE(box->shown().isEmpty());
        QFile::remove(path("disquete/CE2011_T02c"));
    }
    ASSERT_TRUE(m_errores.booCerrarFicErrores());
    const QStringList errores = lines(path("errores.txt"));
    // One line for two passes: the copy that fitted must not have left any.
    ASSERT_EQ(errores.size(), 1);
    EXPECT_TRUE(errores.first().contains(QStringLiteral(" 308 GRV ")));

    // The 308 line goes into a collection when the caller gives one.
    Collection coleccion;
    clsFicherosSalida aColeccion = salida(1400001);
    EXPECT_FALSE(aColeccion.booMostrar(QStringLiteral("A"), &coleccion, false));
    EXPECT_EQ(coleccion.count(), 1);

    // No disk: the question once; Cancel ends it, OK leads to the not-ready box.
    QDir(path("disquete")).removeRecursively();
    for (const auto respuesta : {platform::MsgAnswer::Cancel, platform::MsgAnswer::Ok}) {
        platform::ScopedMessageBox box;
        // The first answer goes to the question for a disk, the second to the not-ready box. After
        // a Cancel the second one stays unused.
        box->queueAnswer(respuesta);
        box->queueAnswer(platform::MsgAnswer::Cancel);
        clsFicherosSalida objeto = salida();
        const bool resultado = objeto.booMostrar(QStringLiteral("A"), nullptr, false);
        EXPECT_FALSE(objeto.BooAceptar);
        // Unlike a cancel in the folder window, giving up at the drive also removes the support
        // file.
        EXPECT_FALSE(QFileInfo::exists(path("KVD1.TMP")));
        ASSERT_GE(box->shown().size(), 1);
        EXPECT_EQ(box->shown().first().title, QStringLiteral("Atención..."));
        EXPECT_EQ(box->shown().first().text, QStringLiteral("Inserte un disco en la unidad A:"));
        EXPECT_FALSE(resultado);
        if (respuesta == platform::MsgAnswer::Cancel) {
            EXPECT_EQ(box->shown().size(), 1);
        } else {
            ASSERT_EQ(box->shown().size(), 2);
            EXPECT_EQ(box->shown().at(1).text, texto("306") + QStringLiteral(": A:"));
        }
    }
}

TEST_F(clsFicherosSalidaTest, DiskFailuresOfferRetryAndCancelAndLeaveNoPartialFile)
{
    struct Caso {
        int error;
        const char *codigo;  // empty: the information box
    };
    // A full disk or quota gives 305, a missing medium or device error 306, and a path that does
    // not exist 307. EACCES has no code of its own and gets the information box, which offers no
    // retry.
    const Caso casos[] = {{ENOSPC, "305"}, {EDQUOT, "305"}, {ENOMEDIUM, "306"}, {EIO, "306"}, {ENXIO, "306"},
                          {ENODEV, "306"}, {ENOENT, "307"}, {ENOTDIR, "307"}, {EACCES, ""}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.error);
        for (const auto respuesta : {platform::MsgAnswer::Retry, platform::MsgAnswer::Cancel}) {
            platform::ScopedMessageBox box;
            int llamadas = 0;
            // The first copy fails after writing half; the real copy runs on a retry.
            clsFicherosSalida::setFuncionCopia([&](const QString &origen, const QString &destino) {
                // The first call returns the error number; from the second on the real copy runs,
                // so a retry can succeed.
                return ++llamadas == 1 ? caso.error : clsFicherosSalida::intCopiarFichero(origen, destino);
            });
            box->queueAnswer(respuesta);
            clsFicherosSalida objeto = salida();
            const bool resultado = objeto.booMostrar(path("destino"), nullptr, false);
            // Taken away before llamadas and the rest of this pass go out of scope.
            clsFicherosSalida::setFuncionCopia({});
            ASSERT_EQ(box->shown().size(), 1);
            // *caso.codigo is zero for an empty text. A queued Retry therefore counts only where
            // the box offers it, not for EACCES.
            const bool reintento = *caso.codigo && respuesta == platform::MsgAnswer::Retry;
            if (*caso.codigo) {
                EXPECT_EQ(box->shown().first().text, texto(caso.codigo) + QStringLiteral(": ") + path("destino"));
                EXPECT_EQ(box->shown().first().buttons, platform::MsgButtons::RetryCancel);
                EXPECT_EQ(box->shown().first().icon, platform::MsgIcon::Critical);
            } else {
                EXPECT_EQ(box->shown().first().icon, platform::MsgIcon::Information);
            }
            EXPECT_EQ(box->shown().first().title, QStringLiteral("Generar Ficheros"));
            EXPECT_EQ(resultado, reintento);
            // False only when the Retry box is cancelled. After the information box it stays true
            // although nothing was copied.
            EXPECT_EQ(objeto.BooAceptar, reintento || !*caso.codigo);
            EXPECT_EQ(QFileInfo::exists(path("destino/CE2011_T02c")), reintento);
            EXPECT_FALSE(QFileInfo::exists(path("KVD1.TMP")));
            // Hidden files are listed too, so a leftover temporary whose name begins with a dot
            // would be found.
            EXPECT_EQ(QDir(path("destino")).entryList(QDir::Files | QDir::Hidden).size(), reintento ? 1 : 0);
            QFile::remove(path("destino/CE2011_T02c"));
        }
    }
}

TEST_F(clsFicherosSalidaTest, WithoutWindowsADiskFailureIsAGraveLineOfItsCodeAndNoRetry)
{
    struct Caso {
        int error;
        const char *codigo;
    };
    const Caso casos[] = {{ENOSPC, "305"}, {EFBIG, "305"}, {ENOMEDIUM, "306"}, {ENOENT, "307"}};
    clsFicherosSalida::setSinVentanas(true);
    int lineas = 0;
    for (const Caso &caso : casos) {
        // Each error is run twice, once with a collection for the line and once with null, which
        // sends it to the error file.
        for (const bool aColeccion : {false, true}) {
            SCOPED_TRACE(std::to_string(caso.error) + (aColeccion ? " into a collection" : " into the error file"));
            platform::ScopedMessageBox box;
            int copias = 0;
            clsFicherosSalida::setFuncionCopia([&](const QString &, const QString &) {
                ++copias;
                return caso.error;
            });
            clsFicherosSalida objeto = salida();
            Collection coleccion;
            EXPECT_FALSE(objeto.booMostrar(path("destino"), aColeccion ? &coleccion : nullptr, false));
            EXPECT_EQ(copias, 1) << "no one to answer Retry";
            EXPECT_TRUE(box->shown().isEmpty());
            EXPECT_TRUE(objeto.BooAceptar) << "a failed copy, not a cancel";
            EXPECT_FALSE(QFileInfo::exists(path("KVD1.TMP")));
            EXPECT_TRUE(QDir(path("destino")).isEmpty());
            const QString esperado = texto(caso.codigo) + QStringLiteral(": ") + path("destino");
            if (aColeccion) {
                ASSERT_EQ(coleccion.count(), 1);
                // Collections count from 1. The null check turns a missing entry into an empty
                // value, so the test fails on the texts below and does not crash.
                const Collection entrada = helpers::coleccionDe(coleccion.at(1) ? *coleccion.at(1) : Variant());
                EXPECT_EQ(entrada.item(QStringLiteral("CODIGO")).toString(), QString::fromLatin1(caso.codigo));
                EXPECT_EQ(entrada.item(QStringLiteral("TIPO")).toString(), QStringLiteral("GRV"));
                EXPECT_EQ(entrada.item(QStringLiteral("DESCRIPCION")).toString(), esperado);
            } else {
                // Counts the lines the error file has to hold at the end: one for each of the four
                // errors, since the collection passes must add none.
                ++lineas;
            }
        }
    }
    clsFicherosSalida::setSinVentanas(false);
    ASSERT_TRUE(m_errores.booCerrarFicErrores());
    const QStringList errores = lines(path("errores.txt"));
    int graves = 0;
    // The type stands at offset 24 of a line. Only grave lines are counted, so others in the file
    // do not disturb the sum.
    for (const QString &linea : errores)
        graves += linea.mid(24, 3) == QLatin1String("GRV") ? 1 : 0;
    EXPECT_EQ(graves, lineas);
    ASSERT_FALSE(errores.isEmpty());
    // ENOSPC runs first, so its line opens the file: code at offset 20, type at 24, description
    // from 32 on.
    EXPECT_EQ(errores.first().mid(20, 3), QStringLiteral("305"));
    EXPECT_EQ(errores.first().mid(24, 7).trimmed(), QStringLiteral("GRV"));
    EXPECT_EQ(errores.first().mid(32).trimmed(), texto("305") + QStringLiteral(": ") + path("destino"));
}

TEST_F(clsFicherosSalidaTest, ACancelOfTheRunEndsTheRetries)
{
    // The run's cancel (its window's button, or a SIGTERM) arrives while the Retry box waits.
    class CajaQueCancela : public platform::MessageBoxService {
    public:
        explicit CajaQueCancela(gpro::clsGestorProgreso &p_progreso) : m_progreso(p_progreso) {}
        platform::MsgAnswer show(const QString &, const QString &, platform::MsgIcon, platform::MsgButtons, int) override
        {
            // Counts each box and sets the cancel during the third, but still answers Retry. The
            // copier therefore has to look at the cancel itself after the box returns.
            if (++cajas == 3 && m_progreso.ventana())
                m_progreso.ventana()->booCancelado = true;
            return platform::MsgAnswer::Retry;
        }
        int cajas = 0;

    private:
        gpro::clsGestorProgreso &m_progreso;
    };
    gpro::clsGestorProgreso progreso;
    progreso.setStrIdioma(QStringLiteral("C"));
    // The window must exist before the copy starts, because the box sets the cancel on it.
    progreso.Mostrar();
    ASSERT_NE(progreso.ventana(), nullptr);
    CajaQueCancela caja(progreso);
    // The service is global and caja is a local, so the fixture's box is put back right after the
    // call, ahead of the checks.
    platform::setMessageBoxService(&caja);
    // This copy never succeeds. If the copier ignored the cancel, the retries would go on without
    // end.
    clsFicherosSalida::setFuncionCopia([](const QString &, const QString &) { return ENOSPC; });
    clsFicherosSalida objeto = salida();
    objeto.GestorProgreso = &progreso;
    const bool resultado = objeto.booMostrar(path("destino"), nullptr, false);
    platform::setMessageBoxService(&m_box.box());
    EXPECT_FALSE(resultado);
    // Boxes one and two lead to another attempt, and the third ends the run even though its answer
    // was Retry.
    EXPECT_EQ(caja.cajas, 3);
    EXPECT_FALSE(objeto.BooAceptar);
    EXPECT_FALSE(QFileInfo::exists(path("KVD1.TMP")));
}

TEST_F(clsFicherosSalidaTest, DrivesFoldersAndNamesThatCannotTakeTheCopy)
{
    // The folder is never created, so the letter is known but has nothing behind it.
    mapear(QStringLiteral("D"), path("sin-montar"));
    struct Caso {
        const char *unidad;
        const char *nombre;
        const char *codigo;  // empty: the information box
    };
    const Caso casos[] = {
        {"D", "CE2011_T02c", "306"},              // a mapped folder that is missing: no disk
        {"Q", "CE2011_T02c", "307"},              // an unmapped letter: no such path
        {"destino", "../CE2011", ""},             // no plain name
        {"destino", "", ""},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.unidad);
        platform::ScopedMessageBox box;
        // Each row expects exactly one box; Cancel ends those that offer a retry.
        box->setDefaultAnswer(platform::MsgAnswer::Cancel);
        clsFicherosSalida objeto = salida();
        objeto.strFicheroSalida = QString::fromLatin1(caso.nombre);
        // A single character is passed on as a drive letter; anything longer becomes a folder
        // below the test's directory.
        const QString unidad = QString::fromLatin1(caso.unidad).size() == 1 ? QString::fromLatin1(caso.unidad)
                                                                           : path(QString::fromLatin1(caso.unidad));
        EXPECT_FALSE(objeto.booMostrar(unidad, nullptr, false));
        ASSERT_EQ(box->shown().size(), 1);
        if (*caso.codigo)
            EXPECT_TRUE(box->shown().first().text.startsWith(texto(caso.codigo) + QStringLiteral(": ")));
        else
            EXPECT_EQ(box->shown().first().icon, platform::MsgIcon::Information);
        EXPECT_FALSE(QFileInfo::exists(path("KVD1.TMP")));
    }
    // This is where "../CE2011" would land if it were simply joined to destino.
    EXPECT_FALSE(QFileInfo::exists(path("CE2011")));
}

TEST_F(clsFicherosSalidaTest, AFolderThatCannotBeWrittenGetsTheInformationBoxAndNoFile)
{
    QDir().mkpath(path("solo-lectura"));
    // Owner and others may list and enter the folder, but nobody has the right to write in it.
    QFile::setPermissions(path("solo-lectura"), QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                   | QFileDevice::ExeOther);
    clsFicherosSalida objeto = salida();
    // The reduced user must be able to reach the test's directory, and the next line lets it read
    // the support file. The copy then fails because of the target folder and not for want of its
    // source.
    testsupport::openToEveryone(m_root.path());
    QFile::setPermissions(path("KVD1.TMP"), QFileDevice::ReadOwner | QFileDevice::ReadOther);
    // The superuser is not held back by permission bits, so the copy has to run with fewer rights.
    // All checks made in there are joined into the one result returned.
    EXPECT_TRUE(testsupport::runUnprivileged([&] {
        platform::ScopedMessageBox box;
        const bool fallo = !objeto.booMostrar(path("solo-lectura"), nullptr, false);
        return fallo && box->shown().size() == 1 && box->shown().first().icon == platform::MsgIcon::Information
               && box->shown().first().title == QStringLiteral("Generar Ficheros")
               && QDir(path("solo-lectura")).entryList(QDir::Files | QDir::Hidden).isEmpty();
    }));
    // Looks again with the test's own rights, so the empty list cannot come from a folder the
    // reduced user could not read.
    EXPECT_TRUE(QDir(path("solo-lectura")).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(clsFicherosSalidaTest, ALinkInTheTargetsPlaceIsReplacedNotWrittenThrough)
{
    write(path("ajeno.txt"), "no tocar");
    // The target name already exists as a link to another file. Opening it for writing would
    // follow the link and overwrite that file.
    ASSERT_TRUE(QFile::link(path("ajeno.txt"), path("destino/CE2011_T02c")));
    clsFicherosSalida objeto = salida();
    // Without the name search a name that is taken is replaced and not refused.
    EXPECT_TRUE(objeto.booMostrar(path("destino"), nullptr, false));
    EXPECT_EQ(read(path("ajeno.txt")), QByteArray("no tocar"));
    // The name must now be a file of its own, holding the support file's content, while the linked
    // file keeps its old text.
    EXPECT_FALSE(QFileInfo(path("destino/CE2011_T02c")).isSymLink());
    EXPECT_EQ(read(path("destino/CE2011_T02c")).left(4), QByteArray("0349"));
}

}  // namespace
