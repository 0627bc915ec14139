// Staging an update package and putting it in place: permissions, the user's files, a swap that
// fails part-way, and a swap killed at random moments, after which the next start finds the
// whole old program or the whole new one.

#include "PaqueteActualizacion.h"
#include "PaquetePrueba.h"
#include "ServicesFixture.h"
#include "clsActualizacion.h"

#include <QProcess>
#include <cstdio>

namespace {

using namespace paqueteprueba;
using actualizacion::Rechazo;

class PaqueteActualizacionTest : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        ProgramaViejo();
    }
    QString programa() const { return path(QStringLiteral("program")); }
    QString en(const QString &p_strRelativa) const { return programa() + u'/' + p_strRelativa; }
    void ProgramaViejo() { programaViejo(programa()); }
    // Writes the package and answers its index (version 1.2.4 unless told; the package's own
    // VERSION.DAT the index's unless told).
    clsActualizacion publicar(const QList<Fichero> &p_Ficheros, const QString &p_strIndice = QStringLiteral("1.2.4"),
                              const QString &p_strPaquete = {})
    {
        const QByteArray datos = paquete(p_Ficheros, (p_strPaquete.isEmpty() ? p_strIndice : p_strPaquete).toLatin1() + "\r\n");
        write(paqueteRuta(), datos);
        write(path(QStringLiteral("indice.iav")),
              indice(p_strIndice, QStringLiteral("https://tremora.example/p.zip"), datos.size(), QString(),
                     m_editor.strFirmar(datos)));
        clsActualizacion leido;
        EXPECT_TRUE(leido.booCargarArchivoIAV(path(QStringLiteral("indice.iav")))) << leido.strMensajeError.toStdString();
        return leido;
    }
    QString paqueteRuta() const { return path(QStringLiteral("paquete.zip")); }
    actualizacion::Resultado preparar(const clsActualizacion &p_Indice)
    {
        return actualizacion::prepararActualizacion(paqueteRuta(), p_Indice, m_editor.strPublica, {1, 2, 3}, programa());
    }

    ParClaves m_editor;
};

TEST_F(PaqueteActualizacionTest, AStagedUpdateGoesInPlaceWithSafePermissionsAndTheUserFilesStayUntouched)
{
    const clsActualizacion leido = publicar(ficherosNuevos());
    const QByteArray usuario = read(en(QStringLiteral("QORVAW10.MDB"))) + read(en(QStringLiteral("QORVA_2010.INI")));
    ASSERT_TRUE(preparar(leido));
    // Staged only: the program is still the old one.
    EXPECT_EQ(preparados(programa()), QStringList{QStringLiteral("_ActualizacionPendiente")});
    EXPECT_EQ(read(en(QStringLiteral("QORVA_2010"))), "programa 1.2.3");
    EXPECT_TRUE(actualizacion::booHayPendiente(programa()));

    ASSERT_TRUE(actualizacion::aplicarPendiente(programa()));
    const struct {
        const char *ruta;
        QByteArray datos;
        mode_t modo;
    } esperados[] = {
        {"QORVA_2010", "programa 1.2.4", 0755},
        // The replaced file's permissions, without write for others...
        {"LIB/libZH61510_GDLL.so", "biblioteca 1.2.4", 0664},
        {"DATOS/LEEME.TXT", "leeme 1.2.4", 0640},
        // ...and without set-id.
        {"TRUSK", "copias 1.2.4", 0755},
        // New files: 0644, or 0755 when the entry says executable; their folders are made.
        {"AYUDA/NUEVA/pagina.htm", "<p>ayuda</p>", 0644},
        {"bin/herramienta", "herramienta 1.2.4", 0755},
    };
    for (const auto &esperado : esperados) {
        SCOPED_TRACE(esperado.ruta);
        EXPECT_EQ(read(en(QString::fromLatin1(esperado.ruta))), esperado.datos);
        EXPECT_EQ(permisos(en(QString::fromLatin1(esperado.ruta))), esperado.modo);
    }
    EXPECT_EQ(read(en(QStringLiteral("QORVAW10.MDB"))) + read(en(QStringLiteral("QORVA_2010.INI"))), usuario);
    EXPECT_EQ(read(en(QStringLiteral("Descargas/QORVA_2010.IAV"))), "indice guardado");
    EXPECT_TRUE(preparados(programa()).isEmpty());
    // Nothing left to do at the next start.
    const QByteArray nuevo = hashArbol(programa());
    EXPECT_TRUE(actualizacion::booRecuperarInterrumpida(programa()));
    EXPECT_EQ(hashArbol(programa()), nuevo);
}

TEST_F(PaqueteActualizacionTest, OnlyAPackageAboveTheInstalledVersionAndEqualToItsIndexIsStaged)
{
    // The installed program is 1.2.3; the package is signed and of its index's size in every case.
    const struct {
        const char *indice;
        const char *paquete;
        bool preparado;
    } casos[] = {
        {"1.2.3", "1.2.3", false},    // the installed version again
        {"1.2.2", "1.2.2", false},    // an older one, announced as what it is
        {"1.1.9", "1.1.9", false},
        {"1.2.4", "1.2.5", false},    // not what its index announced
        {"1.2.10", "1.2.10", true},   // compared part by part, not as text
        {"2.0.0", "2.0.0", true},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.paquete);
        const QByteArray antes = hashArbol(programa());
        const clsActualizacion leido = publicar(ficherosNuevos(), QString::fromLatin1(caso.indice), QString::fromLatin1(caso.paquete));
        const actualizacion::Resultado resultado = preparar(leido);
        EXPECT_EQ(bool(resultado), caso.preparado) << resultado.strDetalle.toStdString();
        EXPECT_EQ(actualizacion::booHayPendiente(programa()), caso.preparado);
        if (!caso.preparado) {
            EXPECT_EQ(resultado.rechazo, Rechazo::Version);
            EXPECT_EQ(resultado.strDetalle, QString::fromLatin1(caso.paquete));
            EXPECT_EQ(hashArbol(programa()), antes);
        }
        ASSERT_TRUE(actualizacion::booRecuperarInterrumpida(programa()));
        EXPECT_TRUE(preparados(programa()).isEmpty());
    }
}

TEST_F(PaqueteActualizacionTest, AFailureDuringTheSwapPutsEveryOldFileBack)
{
    const clsActualizacion leido = publicar(ficherosNuevos());
    const QByteArray antes = hashArbol(programa());
    ASSERT_TRUE(preparar(leido));
    // The swap can set aside the files of the program folder itself, but not those of DATOS:
    // by then the program, the help page and the library are already new.
    const QString apartado = actualizacion::strCarpetaPendiente(programa()) + QStringLiteral("/anterior");
    ASSERT_TRUE(QDir().mkpath(apartado));
    write(apartado + QStringLiteral("/DATOS"), "estorbo");

    const actualizacion::Resultado colocado = actualizacion::aplicarPendiente(programa());
    EXPECT_EQ(colocado.rechazo, Rechazo::Colocacion);
    EXPECT_EQ(colocado.strDetalle, QStringLiteral("DATOS/LEEME.TXT"));
    EXPECT_EQ(hashArbol(programa()), antes);
    EXPECT_TRUE(preparados(programa()).isEmpty());
}

TEST_F(PaqueteActualizacionTest, TheNextStartDropsAStagingThatNeverReachedItsSwap)
{
    const clsActualizacion leido = publicar(ficherosNuevos());
    const QByteArray antes = hashArbol(programa());
    ASSERT_TRUE(preparar(leido));
    // And a preparation cut short.
    ASSERT_TRUE(QDir().mkpath(en(QStringLiteral("_ActualizacionPendiente.x1Y2z3/nuevo"))));
    EXPECT_TRUE(actualizacion::booRecuperarInterrumpida(programa()));
    EXPECT_EQ(hashArbol(programa()), antes);
    // A run that staged nothing puts nothing in place at its end.
    ASSERT_TRUE(preparar(leido));
    EXPECT_TRUE(actualizacion::booPreparadaEnEstaEjecucion());
    actualizacion::ColocarAlTerminar(programa(), QStringLiteral("C"));
    EXPECT_FALSE(actualizacion::booPreparadaEnEstaEjecucion());
    EXPECT_EQ(read(en(QStringLiteral("QORVA_2010"))), "programa 1.2.4");
}

TEST_F(PaqueteActualizacionTest, ASwapKilledAtRandomStepsLeavesTheWholeOldOrTheWholeNewProgram)
{
    const clsActualizacion leido = publicar(ficherosNuevos(20));
    const QByteArray viejo = hashArbol(programa());
    auto reponer = [&] {
        ASSERT_TRUE(QDir(programa()).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(programa()));
        ProgramaViejo();
        ASSERT_EQ(hashArbol(programa()), viejo);
        ASSERT_TRUE(preparar(leido));
    };
    // The helper kills itself right after the swap's Nth rename (none without N).
    auto colocar = [&](QProcess &p_Proceso, const QStringList &p_Tras) {
        p_Proceso.start(QStringLiteral(COLOCAR_HELPER), QStringList{programa()} + p_Tras);
        ASSERT_TRUE(p_Proceso.waitForFinished(60000));
    };
    QByteArray nuevo;
    long pasos = 0;
    {
        reponer();
        QProcess entero;
        colocar(entero, {});
        ASSERT_EQ(entero.exitCode(), 0);
        const QList<QByteArray> salida = entero.readAllStandardOutput().split('\n');
        ASSERT_GE(salida.size(), 2);
        ASSERT_TRUE(salida[1].startsWith("ok "));
        pasos = salida[1].mid(3).toLong();
        ASSERT_GT(pasos, 2);
        nuevo = hashArbol(programa());
        ASSERT_NE(nuevo, viejo);
    }
    // A seed of its own each run, printed so that a failing run can be repeated.
    const quint32 semilla = qEnvironmentVariableIsSet("QORVA_TEST_SEED")
                                ? quint32(qEnvironmentVariableIntValue("QORVA_TEST_SEED"))
                                : QRandomGenerator::system()->generate();
    std::printf("QORVA_TEST_SEED=%u (swap of %ld renames)\n", semilla, pasos);
    RecordProperty("seed", std::to_string(semilla));
    QRandomGenerator azar(semilla);
    // The first and the last steps, then random ones between.
    QList<long> tras{1, pasos};
    while (tras.size() < 10)
        tras.append(1 + long(azar.bounded(quint32(pasos))));
    for (const long paso : tras) {
        SCOPED_TRACE(paso);
        reponer();
        QProcess proceso;
        colocar(proceso, {QString::number(paso)});
        ASSERT_EQ(proceso.exitStatus(), QProcess::CrashExit) << "the swap was not cut after rename " << paso;
        // The next start.
        EXPECT_TRUE(actualizacion::booRecuperarInterrumpida(programa()));
        const QByteArray despues = hashArbol(programa());
        EXPECT_TRUE(despues == viejo || despues == nuevo);
        EXPECT_TRUE(preparados(programa()).isEmpty());
    }
}

}  // namespace
