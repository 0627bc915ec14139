// The files the user picks in a folder of their choosing: a backup to restore, a file to import,
// a data file for the viewer. A FIFO under the chosen name is refused at once by each reader, in
// its own box, and never waited on (a plain opening would hold the window for good).
#include "model/ModelFixture.h"

#include "ClsLLamarInforme.h"
#include "F_PANTALLA_VISOR.h"
#include "ComandosMdi.h"
#include "QORVA_MAIN.h"
#include "ServicioImportacion.h"
#include "TrampaFifo.h"
#include "clsGesImportacion.h"
#include "clsGestorCopiaSeguridad.h"
#include "clsVisor.h"

#include <functional>

namespace {

// The choice window answers the FIFO.
class EligeFifo : public VentanasCopiaSeguridad {
public:
    // The path is fixed at construction and handed out unchanged, so what gets restored depends on
    // the case and not on a real file window.
    explicit EligeFifo(QString p_strRuta) : m_strRuta(std::move(p_strRuta)) {}
    bool booPedirNombre(const QString &, const QString &, const QString &, QString &) override { return false; }
    // Answering true with a path counts as a choice made. The restore then goes on to open that
    // path instead of ending as cancelled, which is what the check on cancelado relies on.
    bool booElegirCopia(const QString &, const QString &, QString &p_strRuta) override
    {
        p_strRuta = m_strRuta;
        return true;
    }
    bool booMostrarInforme(ClsLLamarInforme &) override { return false; }

private:
    QString m_strRuta;
};

// What the processing tells, unheard.
struct SinAvisos : iAvisosImportacion {
    void InicioProceso(int64_t) override {}
    bool booAvanceProceso(int64_t, int64_t) override { return false; }
    bool booDetener() override { return false; }
    // What is reported about a record is dropped here. The test judges the import by its result,
    // booProcesoCompleto() and the box shown.
    void RegistroConservado(int, const QString &, const QString &) override {}
    void InicioImportacion(int, bool) override {}
    void AvanceImportacion(int, int) override {}
    void TextoImportacion(const QString &) override {}
};

class FicherosElegidos : public ModelTest {};

}  // namespace

TEST_F(FicherosElegidos, AFifoUnderTheChosenNameIsRefusedAtOnceByEveryReader)
{
    // One reading database serves both the viewer and the importer, so the two look up their input
    // formats in the same table.
    const QString lectura = ruta(QStringLiteral("QORVAR10.MDB"));
    // The viewer as the main program sets it up; names of "*.349" are online files.
    auto ver = [&](const QString &p_strRuta) {
        clsVisor visor;
        visor.strFicheroConfiguracion = ruta(QStringLiteral("Visor.ini"));
        visor.strIdioma = QStringLiteral("C");
        visor.strFormatoDesconocido = QStringLiteral("9");
        visor.strBDL = lectura;
        visor.strTablaFormatoEntrada = QStringLiteral("MI_FORMATO_ENTRADA");
        visor.strMascaraFicDisquete = QStringLiteral("*.*");
        visor.strMascaraFicInternet = QStringLiteral("*.349");
        // ASSERT_TRUE returns from the lambda only. If the set-up fails, the loop below still goes
        // on, and the case also fails there for want of its box.
        ASSERT_TRUE(visor.booInicializar());
        // The window holds a pointer to visor. Declared after it, the window is destroyed first
        // and the pointer stays valid for its whole life.
        F_PANTALLA_VISOR ventana(&visor);
        ventana.CargarFichero(p_strRuta);
    };
    const struct {
        const char *nombre;
        const char *fichero;
        // The lambdas have different types, so std::function lets them share one table. They
        // capture locals by reference, which holds because the table is used only inside this
        // test.
        std::function<void(const QString &)> leer;
        // A text with "%1" gets the chosen path put in before it is compared; the others are
        // compared as they stand.
        QString caja;  // what the reader's one box says
    } casos[] = {
        {"backup to restore", "copia.KVO",
         [&](const QString &p_strRuta) {
             clsGestorCopiaSeguridad gestor;
             gestor.strIdioma = QStringLiteral("C");
             gestor.strClave = QStringLiteral("COP_349_2011");
             gestor.strCarpetaTrabajo = carpeta();
             gestor.strCarpetaSeleccionArchivos = carpeta();
             gestor.objVentanas = std::make_shared<EligeFifo>(p_strRuta);
             // Starts as true, the opposite of what is expected, so the check below passes only if
             // booRestaurar itself sets it to false. A refused file must not look like a choice
             // the user cancelled.
             bool cancelado = true;
             EXPECT_FALSE(gestor.booRestaurar(cancelado, true));
             EXPECT_FALSE(cancelado);
         },
         QStringLiteral("Restaurar copia de seguridad|El fichero '%1' no es una copia de seguridad válida o está "
                        "dañado. No se ha modificado nada.")},
        {"file to import", "importar.txt",
         [&](const QString &p_strRuta) {
             clsGesImportacion gestor;
             gestor.objAppImportacion = ComandosMdiReales()->NuevoImportador(QStringLiteral("C"));
             gestor.StrFicheroINI = ruta(QStringLiteral("QORVA_2010.INI"));
             gestor.strIdioma = QStringLiteral("C");
             gestor.strModelo = QStringLiteral("349");
             // The gestor needs its settings file, language and model before this call, and the
             // format is added only once it has succeeded.
             ASSERT_TRUE(gestor.booInicializar(lectura));
             QString aviso;
             ASSERT_TRUE(gestor.booAgregarFormato(QStringLiteral("QOT2002"), lectura, QStringLiteral("MI_FORMATO_ENTRADA"),
                                                  QStringLiteral("Modelo 349"), false, aviso));
             ServicioImportacion servicio(gestor, ruta(QStringLiteral("rechazos.log")));
             SinAvisos avisos;
             EXPECT_FALSE(servicio.Procesar(p_strRuta, 1, false, avisos));
             // Procesar's false alone could also stand for an import that ran to its end, so
             // completeness is checked apart.
             EXPECT_FALSE(servicio.booProcesoCompleto());
         },
         QStringLiteral("No se encuentra el fichero indicado.")},
        {"viewer data file", "datos.txt",
         ver,
         QStringLiteral("No se puede leer el fichero")},
        {"viewer online file", "datos.349",
         ver,
         QStringLiteral("No se puede leer el fichero")},
    };
    // Taken before the first reader runs and compared after the last one: a refused file must
    // leave this dump as it was, whichever case touched it.
    const QStringList antes = volcado();
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const QString elegido = ruta(QString::fromLatin1(caso.fichero));
        // Declared inside the loop, so each case has a trap of its own that ends with the
        // iteration, after the checks that ask it.
        testsupport::TrampaFifo fifo(elegido);
        ASSERT_TRUE(fifo.booCreada());
        // The result is thrown away on purpose: the call empties the list of boxes, so the count
        // below covers this reader alone.
        cajas();
        caso.leer(elegido);
        // True would mean that the reader hung on the FIFO until the trap let it go. The test
        // would still end in that case, so this check is what tells a prompt refusal from a freed
        // wait.
        EXPECT_FALSE(fifo.booTuvoQueLiberar());
        const QStringList mostradas = cajas();
        EXPECT_EQ(mostradas.size(), 1) << mostradas.join(u'\n').toStdString();
        // first() must not be called on an empty list. The size check has already failed by then,
        // and the remaining cases still run.
        if (mostradas.isEmpty())
            continue;
        // QString::arg warns when the text has no place marker, hence the test for '%'. With
        // copia.KVO the expected text becomes "Restaurar copia de seguridad|El fichero '<path>' no
        // es…". contains() lets the shorter viewer texts match a part of the box.
        EXPECT_TRUE(mostradas.first().contains(caso.caja.contains(u'%') ? caso.caja.arg(elegido) : caso.caja))
            << mostradas.first().toStdString();
    }
    EXPECT_EQ(volcado(), antes);
}
