// The presentation object: its support work file, the record counter, the default values of
// the PDF349 instance on both roads, and Terminar.
#include "ClsGestorErrores.h"
#include "FuncionesEspecialesObjetos.h"
#include "PrintModuleFixture.h"
#include "clsGestorParametros.h"
#include "clsPresentacion.h"
#include "clsgestorObjetos.h"

#include <QDate>
#include <QFileInfo>

using namespace zhm;

namespace {

// Each test starts with both managers loaded from the database tables. The presentations made in
// the tests only get pointers to them; as members of the fixture they outlive every presentation
// local to a test body.
class clsPresentacionTest : public PrintModuleFixture {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs with a manager
    // that did not load.
    void SetUp() override
    {
        PrintModuleFixture::SetUp();
        ASSERT_TRUE(m_objetos.booCargarGestorObjetos(readDatabase(), QStringLiteral("MI_OBJETOS")));
        ASSERT_TRUE(m_parametros.booCargarConfiguracion(readDatabase(), QStringLiteral("MI_PARAMETROS")));
    }
    // Rewrites the same param.ini on each call and loads it, so a later case replaces the text of
    // an earlier one. The text must bring its own line ends, since only the section header is put
    // before it. ASSERT_TRUE leaves just this helper: the caller goes on after a failed load.
    void cargarParametros(const QByteArray &texto)
    {
        write(path("param.ini"), "[Parametros]\r\n" + texto);
        bool aceptado = false;
        ASSERT_TRUE(m_parametros.booCargar_FicParametros(path("param.ini"), aceptado, false));
    }
    // Answers "<falta>" for a property that is not there, so a missing property and an empty one
    // read differently in a failed comparison. The PDF349 instance must already be in colPDF.
    QString pdf(clsPresentacion &presentacion, const char *propiedad)
    {
        Variant valor;
        // The local copy keeps the instance alive while found points into it.
        const Collection instancia = *presentacion.colPDF.item(QStringLiteral("PDF349")).toCollection();
        const Variant *found = instancia.find(QString::fromLatin1(propiedad));
        return found ? found->toString() : QStringLiteral("<falta>");
    }
    clsgestorObjetos m_objetos;
    gmi::clsGestorParametros m_parametros;
};

TEST_F(clsPresentacionTest, DefaultValuesFollowTheRoadAndTheKvoFlag)
{
    struct Caso {
        QByteArray parametros;
        const char *origenPdf, *etiqueta, *idioma, *origen, *letra, *numero;
    };
    // The first row has KVO=S and no online file: origin 1, label I, origin 3 and box G with
    // 9999999. The second has KVO=N and FICHEROINTERNET: 2, O and 2, and its box letter and number
    // together spell INTERNET.
    const Caso casos[] = {
        {"KVO=S\r\nTIPO_ORIGEN=I\r\nIDIOMA=E\r\n", "1", "I", "E", "3", "G", "9999999"},
        {"KVO=N\r\nTIPO_ORIGEN=I\r\nIDIOMA=X\r\nFICHEROINTERNET=/t/f.349\r\n", "2", "O", "X", "2", "I", "NTERNET"},
    };
    for (const Caso &caso : casos) {
        cargarParametros(caso.parametros);
        clsPresentacion presentacion;
        presentacion.objGestorObjetos = &m_objetos;
        presentacion.objGestorParametros = &m_parametros;
        // On failure the texts of the boxes shown are printed, which tell the step that failed.
        ASSERT_TRUE(presentacion.booAsignarValoresPorDefecto()) << m_box->texts().join(u'|').toStdString();
        EXPECT_EQ(pdf(presentacion, "ORIGEN_GRABACION_PDF"), QString::fromLatin1(caso.origenPdf));
        EXPECT_EQ(pdf(presentacion, "ETIQUETA"), QString::fromLatin1(caso.etiqueta));
        EXPECT_EQ(pdf(presentacion, "IDIOMA"), QString::fromLatin1(caso.idioma));
        EXPECT_EQ(pdf(presentacion, "ORIGEN_GRABACION"), QString::fromLatin1(caso.origen));
        EXPECT_EQ(pdf(presentacion, "LETRA_CAJA"), QString::fromLatin1(caso.letra));
        EXPECT_EQ(pdf(presentacion, "NUMERO_CAJA"), QString::fromLatin1(caso.numero));
        // The date is eight digits, year first: 17 May 2011 would be 20110517.
        EXPECT_EQ(pdf(presentacion, "FECHA_PRESENTACION"), QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
        EXPECT_EQ(pdf(presentacion, "VERSION").size(), 2);
        // A second call starts again from one fresh instance.
        ASSERT_TRUE(presentacion.booAsignarValoresPorDefecto());
        EXPECT_EQ(presentacion.colPDF.count(), 1);
        presentacion.Terminar();
    }
    // The box is not cleared between cases, so this covers both of them and their second calls.
    EXPECT_TRUE(m_box->shown().isEmpty());
}

// The steps share one presentation and depend on their order: the counter is driven to its limit,
// the collections are emptied, and Terminar comes last because it removes the work file and closes
// the error file.
TEST_F(clsPresentacionTest, CounterWorkFileAndTerminar)
{
    gmi::ClsGestorErrores errores;
    errores.strFicheroErrores = path("errores.txt");
    ASSERT_TRUE(errores.booInicializar(readDatabase(), QStringLiteral("MI_FORMATO_LOG")));
    ASSERT_TRUE(errores.booAbrirFicErrores());
    auto presentacion = std::make_unique<clsPresentacion>();
    // The path is copied now because it is still needed after Terminar, to see that the file has
    // gone.
    const QString disco = presentacion->strFicheroDisco;
    ASSERT_TRUE(QFileInfo(disco).isFile());
    // Neither the group nor other users may read the work file, which holds data of the
    // declarations.
    EXPECT_EQ(QFileInfo(disco).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
    presentacion->objGestorErrores = &errores;
    presentacion->objGestorObjetos = &m_objetos;
    EXPECT_EQ(presentacion->lngEjercicio(), 0);
    EXPECT_EQ(presentacion->strReferencia(), QString());  // no presenter instance: box, empty
    // strReferencia has just shown a box; without this the check after the counter's first steps
    // would find it.
    m_box->clear();
    // 2147483640 + 7 = 2147483647, the largest 32-bit signed value, so the second step still fits
    // exactly and shows nothing.
    presentacion->lngIncrNumRegDeclaracion(2147483640);
    presentacion->lngIncrNumRegDeclaracion(7);
    EXPECT_EQ(presentacion->lngNumRegDeclaracion(), 2147483647);
    EXPECT_TRUE(m_box->shown().isEmpty());
    // One more would overflow. The counter keeps its value and a single box tells it.
    presentacion->lngIncrNumRegDeclaracion(1);
    EXPECT_EQ(presentacion->lngNumRegDeclaracion(), 2147483647);
    ASSERT_EQ(m_box->shown().size(), 1);
    EXPECT_EQ(m_box->shown()[0].title, QStringLiteral("Número Reg Declaración"));
    presentacion->colInternet.add(1, QStringLiteral("INTERNET"));
    presentacion->booInicializar();
    EXPECT_EQ(presentacion->colInternet.count(), 0);
    // Without a registered road every output answers false.
    bool cancelado = false;
    QString soporte;
    // cancelado and soporte are only there to receive results; what they hold after the refusal is
    // not checked.
    EXPECT_FALSE(presentacion->booSeleccionarUnidad(cancelado, soporte));
    EXPECT_FALSE(presentacion->booObtenerSalidas());
    EXPECT_FALSE(presentacion->booObtenerInternet(true));
    presentacion->Terminar();
    EXPECT_FALSE(QFileInfo::exists(disco));
    // The error file was closed: a later entry cannot be written.
    EXPECT_TRUE(errores.booActualizarFicheroErrores(0, QStringLiteral("094"), QStringLiteral("MEN"), QStringLiteral("x"), QString()));
    // The entry is answered with True although it could not be written, so the count of lost lines
    // is the only trace of it.
    EXPECT_EQ(errores.lngLineasPerdidas(), 1);
    // The destructor runs on an object that Terminar has already closed, and must cope with that.
    presentacion.reset();
}

}  // namespace

// lngGuardarValores writes a set of values to the work file and returns the number by which
// colLeerValores finds it again, or -1 when the set was not stored. The instance below holds a
// property for each kind of value, and each must come back with its type, its key and its place.
TEST_F(clsPresentacionTest, ClosedDeclarationsValuesComeBackFromDiskExactlyAndGoWithTerminar)
{
    clsPresentacion presentacion;
    Collection instancia;
    instancia.add(Variant(), QStringLiteral("VACIO"));
    instancia.add(Variant::null(), QStringLiteral("NULO"));
    instancia.add(Variant(true), QStringLiteral("MARCA"));
    instancia.add(Variant(int16_t(-7)), QStringLiteral("ENTERO"));
    instancia.add(Variant(int32_t(2011)), QStringLiteral("EJERCICIO"));
    // This raw amount is one above the lowest 64-bit value. A trip through a double, with its 53
    // bits of precision, would change its last digits.
    instancia.add(Variant(Currency::fromRaw(-9223372036854775807LL)), QStringLiteral("IMPORTE"));
    // 0.1 has no exact binary form, so storing it in single precision would bring back another
    // number.
    instancia.add(Variant(0.1), QStringLiteral("DOBLE"));
    // The part after the point must survive as well, not just the whole day number.
    instancia.add(Variant(DateValue::fromSerial(40544.5)), QStringLiteral("FECHA"));
    // The line end and the tab would break a format that splits on them, and the euro sign is
    // outside Latin-1. The key is in mixed case because keys must keep their spelling.
    instancia.add(Variant(QStringLiteral("IBARRA \u00d1U\u00d1EZ\r\n\t\u20ac")), QStringLiteral("Nombre"));
    // An empty text under an empty key: both lengths are zero and the entry must still count.
    instancia.add(Variant(QString()), QString());
    Collection valores;
    valores.add(instancia, QStringLiteral("DECLARANTE"));
    // A plain value beside an instance, so both shapes that the top level accepts go through the
    // same block.
    valores.add(Variant(QStringLiteral("fuera")), QStringLiteral("OTRO"));

    const qint64 primera = presentacion.lngGuardarValores(valores);
    const qint64 segunda = presentacion.lngGuardarValores(Collection());
    ASSERT_GE(primera, 0);
    // Even an empty set gets a place of its own after the first block.
    ASSERT_GT(segunda, primera);
    // The second round shows that reading neither uses up the block nor moves anything that a
    // later read depends on.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        const Collection leidos = presentacion.colLeerValores(primera);
        ASSERT_EQ(leidos.keys(), valores.keys());
        EXPECT_EQ(leidos.item(QStringLiteral("OTRO")).toString(), QStringLiteral("fuera"));
        const Collection leida = *leidos.item(QStringLiteral("DECLARANTE")).toCollection();
        ASSERT_EQ(leida.keys(), instancia.keys());
        for (int i = 1; i <= instancia.count(); ++i) {
            SCOPED_TRACE(instancia.key(i).toStdString());
            // The type is compared apart from the value, so an Empty that came back as Null, or an
            // int16 as an int32, is told by name.
            EXPECT_EQ(leida.item(i).type(), instancia.item(i).type());
            EXPECT_TRUE(leida.item(i).sameAs(instancia.item(i)));
        }
    }
    EXPECT_TRUE(presentacion.colLeerValores(segunda).isEmpty());
    EXPECT_TRUE(presentacion.colLeerValores(primera + 1).isEmpty()) << "no block starts there";

    // An instance within an instance is not one of the shapes kept: its values stay in memory.
    Collection dentro;
    dentro.add(valores, QStringLiteral("ANIDADA"));
    Collection anidados;
    anidados.add(dentro, QStringLiteral("DECLARANTE"));
    EXPECT_EQ(presentacion.lngGuardarValores(anidados), -1);

    // Both stored sets share one KVV file, and the refused one left no second file behind.
    const QStringList antes = QDir(path("temp")).entryList({QStringLiteral("KVV*")}, QDir::Files);
    EXPECT_EQ(antes.size(), 1);
    presentacion.Terminar();
    EXPECT_TRUE(QDir(path("temp")).entryList({QStringLiteral("KVV*")}, QDir::Files).isEmpty());
}
