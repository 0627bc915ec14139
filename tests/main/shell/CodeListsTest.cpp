// The twelve code lists: loaded by the program's start-up from the shipped read database, and
// from small fixtures into a collection of the test's own.

#include "QORVA_MAIN.h"
#include "ShellFixture.h"
#include "StorageEngine.h"
#include "clsInterfazAlmacDAO36.h"

#include <QFile>

namespace {

// A read database with the twelve list tables, each with the columns the loading reads.
class CodeListsTest : public ShellTest {
protected:
    // Builds an empty database and connects m_lectura to it. p_strSinColumna names a column to
    // hide from the loading. It may be called repeatedly in one test, each call starting from
    // nothing.
    void crearFixture(const QString &p_strSinColumna = {})
    {
        const QString fichero = raiz() + QStringLiteral("/listas.mdb");
        // The old connection is closed before its file is removed, and the lists are emptied
        // because cargar adds to what is there.
        m_lectura.reset();
        m_listas = Collection();
        QFile::remove(fichero);
        platform::EngineError error;
        auto bd = platform::Database::create(fichero, error);
        ASSERT_TRUE(bd);
        // Ten tables feed twelve lists: LISTA_PERIODOS serves PERIODOS, PERIODOS_ORDEN and
        // PERIODOS_MESFIN.
        const QStringList tablas = {
            QStringLiteral("LISTA_SIGLAS (CODIGO TEXT(5), TXT_CAS TEXT(50), TXT_EUS TEXT(50))"),
            QStringLiteral("LISTA_PROVINCIAS (CODIGO TEXT(2), TXT_CAS TEXT(50), TXT_EUS TEXT(50))"),
            QStringLiteral("LISTA_MESES (CODIGO TEXT(2), TXT_CAS TEXT(50), TXT_EUS TEXT(50))"),
            QStringLiteral("LISTA_PAISES (CODIGO TEXT(2), TXT_CAS TEXT(50), TXT_EUS TEXT(50))"),
            QStringLiteral("LISTA_ERRORES (CODIGO TEXT(5), TXT_CAS TEXT(50), TXT_EUS TEXT(50))"),
            QStringLiteral("LISTA_PERIODOS (VALOR TEXT(2), ORDEN LONG, TXT_CAS TEXT(50), TXT_EUS TEXT(50), MESINI LONG, "
                           "MESFIN LONG)"),
            QStringLiteral("LISTA_PERIODOS_NOMENSUAL (VALOR TEXT(2), ORDEN LONG, TXT_CAS TEXT(50), TXT_EUS TEXT(50))"),
            QStringLiteral("LISTA_CLAVES (CODIGO TEXT(1), TXT_CAS TEXT(50), TXT_EUS TEXT(50))"),
            QStringLiteral("LISTA_MUNICIPIOS (CONTADOR LONG, CODIGO_MUNICIPIO TEXT(3), TXT_CAS TEXT(50), "
                           "TXT_EUS TEXT(50))"),
            QStringLiteral("LISTA_TIPO_DEC (TIPO TEXT(1), DESC_C TEXT(50), DESC_E TEXT(50))"),
        };
        for (QString tabla : tablas) {
            // The column is renamed, not removed, so the table keeps its number of columns. The
            // trailing space ties the match to a definition: with "DESC_E", "DESC_E TEXT(50)"
            // becomes "OTRA_DESC_E TEXT(50)", and the other tables stay as they were.
            if (!p_strSinColumna.isEmpty())
                tabla.replace(p_strSinColumna + QStringLiteral(" "), QStringLiteral("OTRA_") + p_strSinColumna + u' ');
            bd->execute(QStringLiteral("CREATE TABLE ") + tabla);
        }
        // The creating handle is closed first, so that the storage interface opens a finished
        // file.
        bd.reset();
        m_lectura = std::make_unique<clsInterfazAlmacDAO36>();
        ASSERT_TRUE(m_lectura->booConectar(fichero, false, false));
    }
    // The inserts name no columns, so the values must follow the column order given in
    // crearFixture.
    void fila(const QString &p_strSql) { ASSERT_TRUE(m_lectura->booEjecutarSQL(p_strSql, true, true)); }
    // Adds to m_listas without clearing it; a second call therefore meets the lists of the first.
    bool cargar() { return QORVA_MAIN::booCargarListas(*m_lectura, m_listas); }
    // Item `p_strClave` of list `p_strLista` of the lists (the start-up's unless given), as
    // "CODIGO|DES_CAS|DES_EUS", or "absent".
    QString item(const QString &p_strLista, const QString &p_strClave) const
    {
        // An open m_lectura selects the fixture's lists. Otherwise the start-up's are read, so
        // arrancar or crearFixture must have run before.
        const Collection &listas = m_lectura ? m_listas : *QORVA_MAIN::colListas;
        const Variant *lista = listas.find(p_strLista);
        if (!lista)
            return QStringLiteral("no list");
        const Variant *valor = lista->toCollection()->find(p_strClave);
        if (!valor)
            return QStringLiteral("absent");
        const Collection campos = *valor->toCollection();
        // The two text fields carry whatever the list keeps there, which for PERIODOS_MESFIN is a
        // pair of months.
        return campos.item(QStringLiteral("CODIGO")).toString() + u'|' + campos.item(QStringLiteral("DES_CAS")).toString() +
               u'|' + campos.item(QStringLiteral("DES_EUS")).toString();
    }

    // A read database of the test's own and the lists loaded from it.
    std::unique_ptr<clsInterfazAlmacDAO36> m_lectura;
    Collection m_listas;
};

}  // namespace

TEST_F(CodeListsTest, theShippedReadDatabaseLoadsEveryListUnderItsKeys)
{
    arrancar();
    // The comparison includes the order, which is the order of loading;
    // aFaultStopsTheLoadingAtItsList counts on it.
    EXPECT_EQ(QORVA_MAIN::colListas->keys(),
              (QStringList{"SIGLAS", "PROVINCIAS", "MESES", "PAISES", "ERRORES", "PERIODOS", "PERIODOS_ORDEN",
                           "PERIODOS_MESFIN", "PERIODOS_NOMENSUAL", "CLAVES", "MUNICIPIOS", "TIPO_DEC"}));
    struct Caso {
        const char *lista;
        const char *clave;
        // An empty string means that the key must be absent.
        const char *esperado;
    };
    const Caso casos[] = {
        {"PROVINCIAS", "K_1", "1"},  // stored as "01": a numeric code
        {"PROVINCIAS", "K_01", ""},
        {"PERIODOS", "K_1", "01"},  // keyed by order
        {"PERIODOS_ORDEN", "K_1", "1"},
        {"PERIODOS_MESFIN", "K_1T", "1T"},
        {"MESES", "K_12", "12"},
    };
    for (const Caso &caso : casos) {
        const QString encontrado = item(QString::fromUtf8(caso.lista), QString::fromUtf8(caso.clave));
        // Only the part before the first bar is compared. "absent" has no bar, so section returns
        // it whole and one comparison serves both outcomes.
        EXPECT_EQ(encontrado.section(u'|', 0, 0), *caso.esperado ? QString::fromUtf8(caso.esperado) : QStringLiteral("absent"))
            << caso.lista << " " << caso.clave;
    }
    // The first and last month of a quarter stand in the two text columns.
    EXPECT_EQ(item(QStringLiteral("PERIODOS_MESFIN"), QStringLiteral("K_1T")), "1T|1|3");
    // Municipalities are keyed by their counter, not their code.
    const Collection municipios = *QORVA_MAIN::colListas->item(QStringLiteral("MUNICIPIOS")).toCollection();
    // The counter begins at 1, so K_1 exists whatever code that municipality has.
    EXPECT_TRUE(municipios.contains(QStringLiteral("K_1")));
    EXPECT_TRUE(cajas().isEmpty()) << cajas().join(u'\n').toStdString();

    // The list is stored as SIGLAS; finding it by "siglas" shows that the lookup ignores case.
    EXPECT_EQ(item(QStringLiteral("siglas"), QStringLiteral("K_CL")), QStringLiteral("CL|Calle|Kalea"));
    // Numeric codes lose their leading zeros.
    EXPECT_EQ(item(QStringLiteral("PROVINCIAS"), QStringLiteral("K_1")), QStringLiteral("1|ALAVA|ARABA"));
    EXPECT_EQ(item(QStringLiteral("PROVINCIAS"), QStringLiteral("K_48")), QStringLiteral("48|TREMORA|TREMORA"));
    EXPECT_EQ(item(QStringLiteral("ERRORES"), QStringLiteral("K_9999")).section(u'|', 0, 0), QStringLiteral("9999"));
    // Keyed by order: the key is the order value, the code stays in CODIGO, items in order.
    EXPECT_EQ(item(QStringLiteral("PERIODOS"), QStringLiteral("K_13")), QStringLiteral("1T|Primer trimestre|Lehen hiruhilekoa"));
    const Collection periodos = *QORVA_MAIN::colListas->item(QStringLiteral("PERIODOS")).toCollection();
    // Positions count from 1. Key and position agree at both 1 and 17, which would fail if the
    // items were sorted as text, with K_10 before K_2.
    EXPECT_EQ(periodos.key(1), QStringLiteral("K_1"));
    EXPECT_EQ(periodos.key(17), QStringLiteral("K_17"));
    // The same row as above seen from the other side: here CODIGO holds the order value, not "1T".
    EXPECT_EQ(item(QStringLiteral("PERIODOS_ORDEN"), QStringLiteral("K_13")), QStringLiteral("13|Primer trimestre|Lehen hiruhilekoa"));
    EXPECT_EQ(item(QStringLiteral("PERIODOS_MESFIN"), QStringLiteral("K_2T")), QStringLiteral("2T|4|6"));
    // Counter 3 belongs to code 8, so this entry would not be found if the key were the code.
    EXPECT_EQ(item(QStringLiteral("MUNICIPIOS"), QStringLiteral("K_3")), QStringLiteral("8|ARRANKOLETA|ARRANKOLETA"));
    // This table names its columns TIPO, DESC_C and DESC_E, yet its items carry the same three
    // field names as the other lists.
    EXPECT_EQ(item(QStringLiteral("TIPO_DEC"), QStringLiteral("K_S")), QStringLiteral("S|Sustitutiva|Ordezkapenekoa"));
}

TEST_F(CodeListsTest, fixturesKeyByOrderKeepOrderAndAcceptEmptyTables)
{
    crearFixture();
    // The second period goes in first, so the expected K_1, K_2 can come only from sorting by
    // ORDEN.
    fila(QStringLiteral("INSERT INTO LISTA_PERIODOS VALUES ('2T', 2, 'Segundo', 'Bigarrena', 4, 6)"));
    fila(QStringLiteral("INSERT INTO LISTA_PERIODOS VALUES ('1T', 1, 'Primero', 'Lehena', 1, 3)"));
    fila(QStringLiteral("INSERT INTO LISTA_PERIODOS_NOMENSUAL VALUES ('0A', 7, 'Anual', 'Urtekoa')"));
    // Again out of order, counter 5 before 2, with a code that has a leading zero to lose.
    fila(QStringLiteral("INSERT INTO LISTA_MUNICIPIOS VALUES (5, '013', 'Arrobia', 'Arrobia')"));
    fila(QStringLiteral("INSERT INTO LISTA_MUNICIPIOS VALUES (2, '007', 'Zubigorri', 'Zubigorri')"));
    ASSERT_TRUE(cargar()) << cajas().join(u'\n').toStdString();
    EXPECT_EQ(item(QStringLiteral("PERIODOS"), QStringLiteral("K_1")), "1T|Primero|Lehena");
    // The value 1T is the CODIGO of the item, never its key in this list.
    EXPECT_EQ(item(QStringLiteral("PERIODOS"), QStringLiteral("K_1T")), "absent");
    EXPECT_EQ(m_listas.item(QStringLiteral("PERIODOS")).toCollection()->keys(),
              (QStringList{"K_1", "K_2"}));
    // "0A" keeps its zero because it is not a number, whereas '013' below becomes 13.
    EXPECT_EQ(item(QStringLiteral("PERIODOS_NOMENSUAL"), QStringLiteral("K_7")), "0A|Anual|Urtekoa");
    EXPECT_EQ(item(QStringLiteral("MUNICIPIOS"), QStringLiteral("K_5")), "13|Arrobia|Arrobia");
    EXPECT_EQ(m_listas.item(QStringLiteral("MUNICIPIOS")).toCollection()->keys(),
              (QStringList{"K_2", "K_5"}));
    EXPECT_EQ(item(QStringLiteral("PERIODOS_MESFIN"), QStringLiteral("K_2T")), "2T|4|6");
    EXPECT_EQ(item(QStringLiteral("PERIODOS_MESFIN"), QStringLiteral("K_3T")), "absent");
    // A table without rows gives a list that exists and is empty; it is neither left out nor taken
    // as a fault.
    EXPECT_EQ(m_listas.item(QStringLiteral("SIGLAS")).toCollection()->count(), 0);
    EXPECT_TRUE(cajas().isEmpty());
}

TEST_F(CodeListsTest, aFaultStopsTheLoadingAtItsList)
{
    struct Caso {
        const char *caso;
        const char *sinColumna;
        const char *sql;
        // Lists complete before the faulty one, which is not added itself. Provinces come second,
        // so 1 remains; PERIODOS comes sixth, so 5; TIPO_DEC comes twelfth, so 11. In the first
        // case '1' and '01' both turn into K_1; in the second, both rows have order 1.
        int listasCargadas;
    };
    const Caso casos[] = {
        {"two provinces with one numeric code", "", "INSERT INTO LISTA_PROVINCIAS VALUES ('1', 'A', 'A'), ('01', 'B', 'B')", 1},
        {"two periods with one order value", "", "INSERT INTO LISTA_PERIODOS VALUES ('1T', 1, 'A', 'A', 1, 3), ('2T', 1, 'B', 'B', 4, 6)", 5},
        {"a missing column", "DESC_E", "", 11},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.caso);
        // The boxes of the previous case would otherwise be counted in this one's check for a
        // single box.
        limpiarCajas();
        crearFixture(QString::fromLatin1(caso.sinColumna));
        // The missing column needs no row: the loading fails even though the table is empty.
        if (*caso.sql)
            fila(QString::fromLatin1(caso.sql));
        EXPECT_FALSE(cargar());
        EXPECT_EQ(m_listas.count(), caso.listasCargadas);
        ASSERT_EQ(box().shown().size(), 1) << cajas().join(u'\n').toStdString();
        // The storage interface's own box names the fault (the missing column by name).
        if (*caso.sinColumna) {
            EXPECT_TRUE(box().shown().first().text.contains(QString::fromLatin1(caso.sinColumna)));
        }
    }
}

TEST_F(CodeListsTest, loadingTwiceFailsOnTheFirstList)
{
    crearFixture();
    ASSERT_TRUE(cargar());
    // SIGLAS is already in m_listas, so adding it again is refused and the loading ends there.
    EXPECT_FALSE(cargar());
    ASSERT_EQ(box().shown().size(), 1);
    EXPECT_EQ(box().shown().first().title, "Agregar Lista");
    // The failed second loading leaves the twelve lists of the first in place.
    EXPECT_EQ(m_listas.count(), 12);
}
