// The manager's configuration: the tables of the read database, the write database, the
// initial and saved sort order, the saved filter values, and what Cerrar writes.
#include "ManagerFixture.h"

#include "KVG_FINI.h"
#include "clsArbolErrores.h"
#include "clsCampoConsulta.h"
#include "clsComboConsulta.h"
#include "clsGesMSG.h"

#include <QFile>

// Takes the presentation manager through its configuration cycle: loading the read database and
// the personal settings, then saving those settings on Cerrar. A test gets its manager from the
// fixture, either already loaded or new when the result of booCargarConfiguracion matters, and
// inspects its collections directly. The settings file at m_strINI links the steps: a case writes
// it before the load, and Cerrar writes it after a good one. m_box records the message boxes, so
// it has to be cleared before the step whose boxes are checked.
class PresentationManager : public ManagerTest {};

namespace {

// The order counts as well as the names: it is compared as a list, and Cerrar numbers its sections
// by position, so NIF is Campo 1 and DESTINO is Campo 14.
const QStringList kColumnas = {QStringLiteral("NIF"), QStringLiteral("NOMBRE"), QStringLiteral("EJERCICIO"),
                               QStringLiteral("PER_COD"), QStringLiteral("PERIODO"), QStringLiteral("SECUENCIA"),
                               QStringLiteral("TIPO"), QStringLiteral("CAMBIO_PERIODO"), QStringLiteral("NUM_OPER"),
                               QStringLiteral("NUM_RECT"), QStringLiteral("NUM_TOTAL_REG"), QStringLiteral("FECHA"),
                               QStringLiteral("HORA"), QStringLiteral("DESTINO")};
// Expected whenever the settings file gives no usable count of sort columns. The first name is the
// main sort key.
const QStringList kOrdenInicial = {QStringLiteral("NIF"), QStringLiteral("EJERCICIO"), QStringLiteral("PER_COD"),
                                   QStringLiteral("SECUENCIA")};
// This section holds the counts and the sort columns; a column's own name and filter value sit in
// "PRESENTACION - Campo n".
const QString kSeccion = QStringLiteral("Gestion de Presentaciones - PRESENTACION");

}  // namespace

TEST_F(PresentationManager, BuiltTablesLoadInBothLanguages)
{
    struct Caso {
        QString idioma;
        QString campoPeriodo;
        QString salir;
        QString descripcionFiltro;
    };
    for (const Caso &caso : {Caso{"C", "DES_CAS", "&Salir", "Periodo"}, Caso{"E", "DES_EUS", "&Irten", "Aldia"}}) {
        SCOPED_TRACE(caso.idioma.toStdString());
        m_box->clear();
        auto gestor = gestorCargado(caso.idioma);
        EXPECT_TRUE(m_box->shown().isEmpty()) << m_box->texts().join(u'\n').toStdString();
        EXPECT_EQ(nombres(gestor->colCampos), kColumnas);
        // DECLARANTE has a filter combo but is no column of the list, so the combos cannot be
        // derived from kColumnas.
        EXPECT_EQ(gestor->colCombos.keys(), QStringList({"EJERCICIO", "PERIODO", "DECLARANTE"}));
        EXPECT_EQ(nombres(gestor->colOrden), kOrdenInicial);
        ASSERT_TRUE(gestor->dtbW);
        // PERIODO is queried under DES_CAS or DES_EUS instead of its own name, which is why the
        // loop over the query text below leaves it out.
        EXPECT_EQ(columna(*gestor, "PERIODO")->strCampoTabla(), caso.campoPeriodo);
        EXPECT_EQ(filtro(*gestor, "PERIODO")->strDescripcion, caso.descripcionFiltro);
        EXPECT_EQ(gestor->objGestorMensajes->strMensaje("M_SALIR"), caso.salir);
        EXPECT_FALSE(gestor->strMensajePregunta().isEmpty());
        EXPECT_EQ(gestor->objArbolErrores->strModelo(), "349");
        // Every row a presentation reads of a declaration is in the list query.
        for (const char *campo : {"NIF", "EJERCICIO", "PER_COD", "SECUENCIA", "NUM_OPER", "NUM_RECT", "NUM_TOTAL_REG",
                                  "CAMBIO_PERIODO", "TIPO", "FECHA", "HORA", "DESTINO", "NOMBRE"})
            EXPECT_TRUE(gestor->strSQL_SELECT().contains(QString::fromLatin1(campo))) << campo;
        // Cerrar saves the four sort columns, so the second pass reads them back as a saved order
        // and must still end up with kOrdenInicial.
        gestor->Cerrar();
    }
}

// The saved sort order is applied before the filter values, and an error in it ends the personal
// settings at that point. The load itself still returns true: a bad settings file costs a box and
// some settings, not the manager.
TEST_F(PresentationManager, PersonalSettingsChooseTheSortOrderAndTheFilterValues)
{
    struct Caso {
        const char *nombre;
        QByteArray fichero;
        QStringList orden;
        QString ejercicio;  // filter value of EJERCICIO after loading
        QStringList cajas;  // titles of the boxes shown
    };
    // Three sections to go with Numero Campos=3. The second has no Valor Seleccion key at all,
    // which must not stop the third from giving EJERCICIO its 2011.
    const QByteArray campo3 = "[PRESENTACION - Campo 1]\r\nNombre=NIF\r\nValor Seleccion=\r\n"
                              "[PRESENTACION - Campo 2]\r\nNombre=NOMBRE\r\n"
                              "[PRESENTACION - Campo 3]\r\nNombre=EJERCICIO\r\nValor Seleccion=2011\r\n";
    // The count decides how many sort entries are read: with 2, the third entry (NIF) is ignored,
    // and "nombre" finds NOMBRE despite its case. What was done before an error stays: NIF named
    // twice leaves NIF once, while an unknown first name leaves an empty order, because the
    // initial one is already gone by then. A count of "dos" acts like 0.
    const Caso casos[] = {
        {"no sections", "", kOrdenInicial, "", {}},
        {"count 0 keeps the initial order",
         "[Gestion de Presentaciones - PRESENTACION]\r\nNumero Campos Ordenacion=0\r\nNumero Campos=3\r\n" + campo3,
         kOrdenInicial, "2011", {}},
        {"count 2 replaces it",
         "[Gestion de Presentaciones - PRESENTACION]\r\nNumero Campos Ordenacion=2\r\nCampo Ordenacion 1=nombre\r\n"
         "Campo Ordenacion 2=EJERCICIO\r\nCampo Ordenacion 3=NIF\r\nNumero Campos=3\r\n" + campo3,
         {"NOMBRE", "EJERCICIO"}, "2011", {}},
        {"a column named twice stops before the filter values",
         "[Gestion de Presentaciones - PRESENTACION]\r\nNumero Campos Ordenacion=2\r\nCampo Ordenacion 1=NIF\r\n"
         "Campo Ordenacion 2=NIF\r\nNumero Campos=3\r\n" + campo3,
         {"NIF"}, "", {"Cargar Configuracion Personal"}},
        {"a name that is no column",
         "[Gestion de Presentaciones - PRESENTACION]\r\nNumero Campos Ordenacion=1\r\nCampo Ordenacion 1=IMPORTE;DROP\r\n"
         "Numero Campos=3\r\n" + campo3,
         {}, "", {"Cargar Configuracion Personal"}},
        {"a count that is no number",
         "[Gestion de Presentaciones - PRESENTACION]\r\nNumero Campos Ordenacion=dos\r\nNumero Campos=3\r\n" + campo3,
         kOrdenInicial, "2011", {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        m_box->clear();
        // Written again for each case, because the previous manager's destructor runs Cerrar,
        // which can save that manager's settings to this same file.
        ASSERT_TRUE(testsupport::writeFile(m_strINI, caso.fichero));
        auto gestor = nuevoGestor();
        EXPECT_TRUE(gestor->booCargarConfiguracion(m_strBDL));
        EXPECT_EQ(nombres(gestor->colOrden), caso.orden);
        EXPECT_EQ(columna(*gestor, "EJERCICIO")->strValorSeleccion, caso.ejercicio);
        QStringList titulos;
        for (const auto &caja : m_box->shown())
            titulos << caja.title;
        // Comparing the whole list also catches an extra box, or any box in a case that expects
        // none.
        EXPECT_EQ(titulos, caso.cajas);
    }
}

TEST_F(PresentationManager, CerrarSavesEveryColumnAndTheOrderOnceLeavingStaleSections)
{
    // Number 16 lies beyond the 14 columns, so saving does not reach this section and it must
    // survive.
    ASSERT_TRUE(testsupport::writeFile(m_strINI, "[PRESENTACION - Campo 16]\r\nNombre=VIEJO\r\n"));
    auto gestor = gestorCargado();
    columna(*gestor, "NIF")->strValorSeleccion = "B12345678";
    // One column that is not in the initial order, so that a saved order cannot be mistaken for
    // the default when it is read back.
    gestor->colOrden.clear();
    gestor->colOrden.add(gestor->colCampos.item("FECHA"), "FECHA");
    gestor->Cerrar();
    auto leer = [&](const QString &seccion, const QString &clave) {
        return KVG_FINI::strLeerINI(m_strINI, seccion, clave, "<none>");
    };
    EXPECT_EQ(leer(kSeccion, "Numero Campos"), "14");
    EXPECT_EQ(leer(kSeccion, "Numero Campos Ordenacion"), "1");
    EXPECT_EQ(leer(kSeccion, "Campo Ordenacion 1"), "FECHA");
    EXPECT_EQ(leer("PRESENTACION - Campo 1", "Nombre"), "NIF");
    EXPECT_EQ(leer("PRESENTACION - Campo 1", "Valor Seleccion"), "B12345678");
    EXPECT_EQ(leer("PRESENTACION - Campo 14", "Nombre"), "DESTINO");
    EXPECT_EQ(leer("PRESENTACION - Campo 14", "Valor Seleccion"), "");
    EXPECT_EQ(leer("PRESENTACION - Campo 16", "Nombre"), "VIEJO");
    EXPECT_FALSE(gestor->dtbW);

    // A second Cerrar (the destructor's) writes nothing and says nothing.
    const QByteArray guardado = testsupport::readFile(m_strINI);
    m_box->clear();
    gestor->Cerrar();
    gestor.reset();
    EXPECT_EQ(testsupport::readFile(m_strINI), guardado);
    EXPECT_TRUE(m_box->shown().isEmpty());

    // The next manager starts from what was saved.
    auto siguiente = gestorCargado();
    EXPECT_EQ(nombres(siguiente->colOrden), QStringList({"FECHA"}));
    EXPECT_EQ(columna(*siguiente, "NIF")->strValorSeleccion, "B12345678");
}

TEST_F(PresentationManager, FailedLoadKeepsTheWriteDatabaseOpenAndTheSettingsFileUntouched)
{
    // Both the order and the filter value differ from the defaults, so applying them after a
    // failed load, or saving over them, would show.
    const QByteArray ajustes = "[Gestion de Presentaciones - PRESENTACION]\r\nNumero Campos Ordenacion=1\r\n"
                               "Campo Ordenacion 1=NOMBRE\r\nNumero Campos=3\r\n"
                               "[PRESENTACION - Campo 3]\r\nNombre=EJERCICIO\r\nValor Seleccion=2011\r\n";
    struct Caso {
        const char *nombre;
        std::function<QString()> preparar;  // the read database to load
        QString primeraCaja;
        int columnas;
    };
    // The two cases fail at different depths: without the database no column is loaded, while
    // without the filter table all 14 columns are already in place. The second changes the
    // database file itself, so a case added after it would load without that table too.
    const Caso casos[] = {
        {"read database missing", [&] { return m_dir.filePath("NOEXISTE.MDB"); }, "Cargar Configuracion Gestor de Presentacion", 0},
        {"filter table missing",
         [&] {
             platform::EngineError error;
             auto bdl = platform::Database::open(m_strBDL, true, false, error);
             bdl->execute("DROP TABLE PRESENTACION_COMBOS");
             return m_strBDL;
         },
         "Consulta Base Datos", 14},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        m_box->clear();
        ASSERT_TRUE(testsupport::writeFile(m_strINI, ajustes));
        auto gestor = nuevoGestor();
        // preparar runs as the argument, so the table is dropped before the load begins.
        EXPECT_FALSE(gestor->booCargarConfiguracion(caso.preparar()));
        ASSERT_FALSE(m_box->shown().isEmpty());
        // Only the first box is fixed; further ones may follow it.
        EXPECT_EQ(m_box->shown().first().title, caso.primeraCaja);
        EXPECT_EQ(gestor->colCampos.count(), caso.columnas);
        EXPECT_EQ(gestor->colOrden.count(), 0);  // neither the initial nor the saved order
        EXPECT_TRUE(gestor->dtbW);
        gestor->Cerrar();
        // colOrden is empty here, so a save would have replaced the stored order with none.
        EXPECT_EQ(testsupport::readFile(m_strINI), ajustes);
    }
}
