// The list's rows as a table model, without any window: paging through 40 rows in an order
// that ends with the key, the shown values, the row numbers, positioning, and a query that
// cannot be opened leaving the open one as it was.
#include "ModeloLista.h"

#include "RunError.h"
#include "StorageEngine.h"
#include "clsControlLista.h"

#include <QAbstractItemModelTester>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

std::shared_ptr<clsControlLista> columna(const char *origen, const char *tipo, const char *etiqueta)
{
    auto c = std::make_shared<clsControlLista>();
    c->strOrigenDato = QString::fromLatin1(origen);
    c->strTipoDato = QString::fromLatin1(tipo);
    c->strEtiqueta = QString::fromUtf8(etiqueta);
    c->strTabla = QStringLiteral("PRUEBA");
    c->lngAncho = 1000;
    return c;
}

class ModeloListaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        platform::EngineError error;
        m_db = platform::Database::create(m_dir.filePath(QStringLiteral("W.MDB")), error);
        ASSERT_TRUE(m_db) << error.description.toStdString();
        m_db->execute(QStringLiteral("CREATE TABLE PRUEBA (ID LONG NOT NULL PRIMARY KEY, NOMBRE TEXT(50) COLLATE JET, IMPORTE CURRENCY)"));
        platform::Transaction transaccion(*m_db);
        // Names in groups of four ("Grupo 01" ... "Grupo 10"), so that the key decides inside each.
        for (int id = 1; id <= 40; ++id)
            m_db->execute(QStringLiteral("INSERT INTO PRUEBA VALUES (?, ?, ?)"),
                          platform::Bindings{Variant(int32_t(id)), QStringLiteral("Grupo %1").arg((id - 1) % 10 + 1, 2, 10, QLatin1Char('0')),
                                             id == 7 ? Variant::null() : Variant(*Currency::fromText(QStringLiteral("%1.5").arg(id * 1000)))});
        transaccion.commit();
        Collection definicion;
        for (const auto &c : {columna("ID", "NE", "Código"), columna("NOMBRE", "STR", "Nombre"), columna("IMPORTE", "IMP", "Importe")})
            definicion.add(Variant(std::static_pointer_cast<ObjectBase>(c)), c->strOrigenDato);
        m_modelo.setDefinicion(definicion);
    }

    // The page's values of one column, as the model gives them.
    QStringList columnaDePagina(int c) const
    {
        QStringList valores;
        for (int r = 0; r < m_modelo.rowCount(); ++r)
            valores << m_modelo.data(m_modelo.index(r, c)).toString();
        return valores;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<platform::Database> m_db;
    ModeloLista m_modelo;
    QAbstractItemModelTester m_revisor{&m_modelo, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(ModeloListaTest, pagesThroughEveryRowOnceInTheListsOrderWithoutAWindow)
{
    m_modelo.Abrir(*m_db, QStringLiteral("Select PRUEBA.ID,PRUEBA.NOMBRE,PRUEBA.IMPORTE from PRUEBA"),
                   {{QStringLiteral("NOMBRE"), true}, {QStringLiteral("ID"), false}});
    ASSERT_EQ(m_modelo.lngNumRegistros(), 40);
    EXPECT_EQ(m_modelo.strConsulta(),
              QStringLiteral("Select PRUEBA.ID,PRUEBA.NOMBRE,PRUEBA.IMPORTE from PRUEBA order by \"NOMBRE\" DESC,\"ID\" ASC"));
    EXPECT_EQ(m_modelo.columnCount(), 4);
    EXPECT_EQ(m_modelo.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nombre"));
    EXPECT_EQ(m_modelo.headerData(3, Qt::Horizontal).toString(), QStringLiteral("CLAVE"));
    QStringList ids;
    QStringList numeros;
    for (int desde = 0; desde < 40; desde += 18) {
        m_modelo.CargarPagina(desde, 18);
        EXPECT_EQ(m_modelo.rowCount(), std::min(18, 40 - desde));
        ids << columnaDePagina(0);
        numeros << columnaDePagina(3);
    }
    // Grupo 10 first (ids 10, 20, 30, 40), then Grupo 09 ...; every row once; numbered 1..40.
    EXPECT_EQ(ids.mid(0, 5), (QStringList{QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("40"),
                                          QStringLiteral("9")}));
    EXPECT_EQ(ids.size(), 40);
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 40);
    QStringList esperados;
    for (int n = 1; n <= 40; ++n)
        esperados << QString::number(n);
    EXPECT_EQ(numeros, esperados);
    // Past the end: an empty page.
    m_modelo.CargarPagina(40, 18);
    EXPECT_EQ(m_modelo.rowCount(), 0);
}

TEST_F(ModeloListaTest, showsAmountsGroupedFindsARowsPositionAndKeepsTheOpenQueryOnAFailure)
{
    const QString select = QStringLiteral("Select PRUEBA.ID,PRUEBA.NOMBRE,PRUEBA.IMPORTE from PRUEBA");
    m_modelo.Abrir(*m_db, select, {{QStringLiteral("ID"), false}});
    m_modelo.CargarPagina(5, 3);
    EXPECT_EQ(columnaDePagina(0), (QStringList{QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")}));
    EXPECT_EQ(columnaDePagina(2), (QStringList{QStringLiteral("6.000,50"), QStringLiteral("0"), QStringLiteral("8.000,50")}));
    // The rows around one, from the page when it holds them, else not at all.
    ASSERT_TRUE(m_modelo.filasDeLaPagina(6, 8));
    EXPECT_EQ(m_modelo.filasDeLaPagina(6, 8)->front().item(QStringLiteral("ID")).asLong(), 6);
    EXPECT_FALSE(m_modelo.filasDeLaPagina(5, 7));
    EXPECT_EQ(m_modelo.posicionDe({QStringLiteral("\"ID\" = ?")}, platform::Bindings{Variant(int32_t(33))}).asLong(), 33);
    EXPECT_TRUE(m_modelo.posicionDe({QStringLiteral("\"ID\" = ?")}, platform::Bindings{Variant(int32_t(99))}).isNull());

    // A query that cannot be opened: the open one and its page stay.
    EXPECT_ANY_THROW(m_modelo.Abrir(*m_db, QStringLiteral("Select X from NO_HAY"), {}));
    EXPECT_EQ(m_modelo.lngNumRegistros(), 40);
    EXPECT_EQ(m_modelo.strConsulta(), select + QStringLiteral(" order by \"ID\" ASC"));
    EXPECT_EQ(m_modelo.rowCount(), 3);
}

TEST_F(ModeloListaTest, readsItsDefinitionBuildsItsQueryPagesAndPositionsByKeyWithoutAControl)
{
    m_db->execute(QStringLiteral(
        "CREATE TABLE DEFS (dgNombre TEXT(50), dgPosicion LONG, dgOrigenDato TEXT(64), dgTabla TEXT(64), dgTipoDato TEXT(10),"
        " dgAncho LONG, dgAlineacion TEXT(1), dgMaxLong LONG, dgClave TEXT(1), dgTextoCAS TEXT(50), dgTextoEUS TEXT(50))"));
    m_db->execute(QStringLiteral("INSERT INTO DEFS VALUES ('L', 3, 'IMPORTE', 'PRUEBA', 'IMP', 1200, 'D', 0, NULL, 'Importe', 'Zenbatekoa'),"
                                 " ('L', 1, 'ID', 'PRUEBA', 'NE', 800, 'D', 0, 'x', 'Código', 'Kodea'),"
                                 " ('L', 2, 'NOMBRE', 'PRUEBA', 'STR', 0, 'I', 0, NULL, 'Nombre', 'Izena')"));
    Collection claves;
    const Collection definicion =
        clsControlLista::LeerDefinicion(*m_db, QStringLiteral("DEFS"), QStringLiteral("L"), QStringLiteral("EUS"), true, claves);
    ASSERT_EQ(definicion.count(), 3);
    EXPECT_EQ(definicion.item(1).objectAs<clsControlLista>()->strEtiqueta, QStringLiteral("Kodea"));
    EXPECT_EQ(claves.count(), 1);
    EXPECT_EQ(claves.item(1).toString(), QStringLiteral("ID"));
    // A list without rows and a table that is not there are refused, in the language asked.
    Collection ninguna;
    EXPECT_THROW(clsControlLista::LeerDefinicion(*m_db, QStringLiteral("DEFS"), QStringLiteral("OTRA"), QStringLiteral("CAS"), false, ninguna),
                 std::exception);
    try {
        clsControlLista::LeerDefinicion(*m_db, QStringLiteral("NO_HAY"), QStringLiteral("L"), QStringLiteral("EUS"), true, ninguna);
        ADD_FAILURE();
    } catch (const std::exception &error) {
        EXPECT_EQ(RunError::describe(error), QStringLiteral("Ez dago zerrenden definizioen 'NO_HAY' taula."));
    }

    m_modelo.setDefinicion(definicion);
    const QString select = ModeloLista::strSelectDe(definicion);
    EXPECT_EQ(select, QStringLiteral("Select PRUEBA.ID,PRUEBA.NOMBRE,PRUEBA.IMPORTE from PRUEBA"));
    Collection orden;
    for (const auto &[campo, tipo] : {std::pair{"nombre", "desc"}, std::pair{"NO_HAY", "ASC"}, std::pair{"ID", "ALREVES"}}) {
        Collection entrada;
        entrada.add(QString::fromLatin1(campo), QStringLiteral("CAMPO"));
        entrada.add(QString::fromLatin1(tipo), QStringLiteral("TIPO_ORDEN"));
        orden.add(entrada);
    }
    // Only the definition's columns and ASC/DESC reach the query, the key last so that rows never tie.
    m_modelo.Abrir(*m_db, ModeloLista::strConsultaCon(select, QStringLiteral("PRUEBA.ID <= 38")), m_modelo.ordenDe(orden, claves));
    EXPECT_EQ(m_modelo.strConsulta(), select + QStringLiteral(" where PRUEBA.ID <= 38 order by \"NOMBRE\" DESC,\"ID\" ASC"));
    EXPECT_EQ(ModeloLista::strConsultaCon(select, QStringLiteral("  ")), select);

    // 38 rows at 18 a page: three pages; 20 fit one page of 20.
    EXPECT_EQ(m_modelo.lngPaginas(18), 3);
    EXPECT_EQ(m_modelo.filasPorPaginaMostradas(18), 18);
    EXPECT_EQ(m_modelo.paginaDeFila(36, 18), 2);
    EXPECT_EQ(m_modelo.paginaDeFila(37, 18), 3);
    EXPECT_EQ(m_modelo.filaEnPagina(36, 18), 18);
    EXPECT_EQ(m_modelo.filaEnPagina(37, 18), 1);
    EXPECT_EQ(m_modelo.lngPaginas(36), 1);
    EXPECT_EQ(m_modelo.filasPorPaginaMostradas(36), 38);

    // Row 7 (the one without an amount) named by its key as text, and its neighbours: the last
    // of Grupo 08 before it, 17 after it.
    Collection valores;
    valores.add(QStringLiteral("7"), QStringLiteral("ID"));
    const Variant posicion = m_modelo.posicionDeClaves(claves, valores);
    ASSERT_FALSE(posicion.isNull());
    const auto [anterior, actual, siguiente] = m_modelo.elementosAlrededor(posicion.asLong(), false);
    ASSERT_TRUE(anterior && actual && siguiente);
    EXPECT_EQ(actual->item(QStringLiteral("ID")).asLong(), 7);
    EXPECT_EQ(actual->item(QStringLiteral("IMPORTE")).toString(), QStringLiteral("0"));
    EXPECT_EQ(anterior->item(QStringLiteral("ID")).asLong(), 38);
    EXPECT_EQ(siguiente->item(QStringLiteral("ID")).asLong(), 17);
    valores.replace(QStringLiteral("ID"), QStringLiteral("39"));
    EXPECT_TRUE(m_modelo.posicionDeClaves(claves, valores).isNull());
    // The first row has no row before it.
    EXPECT_FALSE(m_modelo.elementosAlrededor(1, false)[0]);
}

}  // namespace
