// A presentation on paper with the shipped print module on a disk that fills up: a PDF cut short
// or a support copy that cannot be written is a failed run. The module ends with the failure's
// own grave line, the error window shows it, and nothing is stamped or left to pass for a
// presented copy.
#include "presentation/PresentacionFixture.h"

#include "F_IMPRESORA.h"
#include "TestSupport.h"
#include "clsGesPresentacion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

class PresentationFullDisk : public PresentacionTest {
protected:
    void SetUp() override
    {
        m_booArrancarEnSetUp = false;
        prepararPrograma({}, true);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(QFile::rename(ruta(QStringLiteral("MODIMP/ZHM61510")), ruta(QStringLiteral("MODIMP/ZHM61510.bin"))));
        arrancarPrograma();
        ASSERT_FALSE(HasFatalFailure());
        PresentacionTest::SetUp();
        presentador();
        declaracionValida(nif(1), QStringLiteral("EMPRESA UNO SL"), 2);
        declaracionValida(nif(2), QStringLiteral("EMPRESA DOS SL"), 1);
    }
    QString soporte() const { return m_programa.raiz() + QStringLiteral("/soporte"); }
    QString documentos() const { return m_programa.carpetaCasa() + QStringLiteral("/Documents"); }
    // The module started by a launcher that names the support folder (no window can ask for it)
    // and fills the disk under `p_strLleno` once a file there holds `p_lngBytes` bytes.
    void lanzador(const QString &p_strLleno, qint64 p_lngBytes)
    {
        ASSERT_TRUE(QDir().mkpath(p_strLleno));
        const QString lanzador = ruta(QStringLiteral("MODIMP/ZHM61510"));
        ASSERT_TRUE(testsupport::writeFile(
            lanzador, "#!/bin/sh\nsed -i 's|^\\[Parametros\\]|&\\nUnidad=" + soporte().toUtf8() + "\\r|' \"$1\"\n"
                          "export LD_PRELOAD='" DISCO_LLENO_PATH "'\nexport QORVA_PRUEBA_DISCO_LLENO='"
                          + QFileInfo(p_strLleno).canonicalFilePath().toUtf8() + "'\nexport QORVA_PRUEBA_DISCO_LLENO_BYTES="
                          + QByteArray::number(p_lngBytes) + "\nexec \"$(dirname \"$0\")/ZHM61510.bin\" \"$@\"\n"));
        QFile::setPermissions(lanzador, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QStringList sellados()
    {
        return filas(QStringLiteral("SELECT NIF || '|' || DESTINO FROM DECLARACIONES WHERE DESTINO IS NOT NULL ORDER BY NIF"));
    }
};

TEST_F(PresentationFullDisk, APdfCutShortOrASupportCopyThatCannotBeWrittenStampsNothingAndSaysWhy)
{
    struct Caso {
        const char *nombre;
        bool documentos;     // the documents folder, where the forms' PDF goes; else the support folder
        qint64 bytes;        // what a file there still takes
        const char *codigo;  // the grave line of the failure
    };
    const Caso casos[] = {
        {"the forms' PDF cut short", true, 4000, "411"},
        {"the support folder full", false, 0, "305"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        QDir(soporte()).removeRecursively();
        QDir(documentos()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(soporte()));
        ASSERT_TRUE(QDir().mkpath(documentos()));
        lanzador(caso.documentos ? documentos() : soporte(), caso.bytes);
        RespuestaVentanas respuesta([](F_IMPRESORA &v) { aceptarOpciones(v); });
        auto g = gestor();
        Collection elegidas = seleccion({fila(nif(1)), fila(nif(2))});
        bool refrescar = false;
        EXPECT_FALSE(m_pres.booRealizarPresentacion(elegidas, QStringLiteral("P"), refrescar, g.get()));
        g->Cerrar();
        EXPECT_FALSE(refrescar);
        EXPECT_EQ(sellados(), QStringList());
        // The error window shows the module's error file, whose grave line says why.
        EXPECT_TRUE(respuesta.vistas.contains(QStringLiteral("F_MOSTRAR"))) << respuesta.vistas.join(u' ').toStdString();
        const QStringList errores = lineas(ruta(QStringLiteral("KVOERR.TXT")));
        QStringList graves;
        for (const QString &linea : errores)
            if (linea.mid(20, 3) == QLatin1String(caso.codigo) && linea.mid(24, 7).trimmed() == QLatin1String("GRV"))
                graves << linea;
        EXPECT_EQ(graves.size(), 1) << errores.join(u'\n').toStdString();
        ASSERT_FALSE(errores.isEmpty());
        EXPECT_EQ(errores.last().mid(20, 3), QStringLiteral("099"));
        EXPECT_EQ(QDir(soporte()).entryList(QDir::Files | QDir::Hidden), QStringList());
        EXPECT_EQ(QDir(documentos()).entryList({QStringLiteral("*.pdf")}, QDir::Files), QStringList());
        cajas();
    }
}

}  // namespace
