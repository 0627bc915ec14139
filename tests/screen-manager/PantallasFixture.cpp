/*
 * Builds a fresh database file for each test and gives the tests short ways to fill and load it.
 * SetUp creates the tables and the definition of PRUEBA; a test then adds its rows and calls
 * cargar(), which reads them through the storage interface. Rows are written through m_db, while
 * almacen() opens its own connection to the same file. The storage interface and the object
 * manager are created on first use and then kept for the rest of the test.
 */
#include "PantallasFixture.h"

#include "clsInterfazPantalla.h"

namespace {

// One row of OBJETOS in the making. Numbers are kept as text because their columns are text, and
// num supplies three length columns at once.
struct Propiedad {
    const char *campo;
    const char *tipo;
    const char *num;
    const char *decimales;
    const char *valorDefecto;
    const char *desCas;
    const char *desEus;
};

// The object PRUEBA: one property of each memory type, and the kinds of text the formats handle.
const Propiedad kPropiedades[] = {
    {"CODIGO", "STR", "5", "0", "", "Código", "Kodea"},
    {"NOMBRE", "STR", "30", "0", "", "Nombre", "Izena"},
    {"IMPORTE", "CUR", "13", "2", "", "Importe", "Zenbatekoa"},
    {"CANTIDAD", "LNG", "9", "0", "", "Cantidad", "Kopurua"},
    {"MARCA", "BOO", "1", "0", "N", "Marca", "Marka"},
    {"FECHA", "STR", "10", "0", "", "Fecha", "Data"},
    {"HORA", "STR", "8", "0", "", "Hora", "Ordua"},
    {"OPCION", "STR", "1", "0", "", "Opción", "Aukera"},
    {"LISTA", "LNG", "3", "0", "", "Lista", "Zerrenda"},
    {"ETIQUETA", "STR", "20", "0", "", "Etiqueta", "Etiketa"},
};

}  // namespace

// Runs before every test. The file lies in m_dir, a QTemporaryDir, which removes its folder on
// destruction, so no clean-up code is needed.
void PantallasTest::SetUp()
{
    m_ruta = m_dir.filePath(QStringLiteral("PANTALLAS.MDB"));
    platform::EngineError error;
    m_db = platform::Database::create(m_ruta, error);
    ASSERT_TRUE(m_db) << error.description.toStdString();
    // Closes the handle that create() returned before the file is opened again. Without this,
    // open() would run while the first handle still existed, since the assignment releases the old
    // one only afterwards.
    m_db.reset();
    m_db = platform::Database::open(m_ruta, false, false, error);
    ASSERT_TRUE(m_db) << error.description.toStdString();
    // The agregar helpers insert without naming columns, so the column order here must match the
    // order of their values. In INTERFACES_BAS, COD is the only column marked 'S' as key, and it
    // feeds CODIGO, so column and property names need not agree. PRUEBAS has a primary key, so a
    // repeated COD is refused.
    m_db->executeScript(QStringLiteral(
        "CREATE TABLE INTERFACES_PAN (PANTALLA TEXT(50) COLLATE JET, OBJETO TEXT(50) COLLATE JET, "
        "PROPIEDAD TEXT(50) COLLATE JET, CONTROL TEXT(50) COLLATE JET, INDICE LONG, TIPOCONTROL TEXT(20) COLLATE JET, "
        "FORMATO TEXT(50) COLLATE JET, ALINEACION TEXT(3) COLLATE JET);"
        "CREATE TABLE DEFINICIONES_PAN (PANTALLA TEXT(50) COLLATE JET, CONTROL TEXT(50) COLLATE JET, INDICE LONG, "
        "DES_CAS TEXT(255) COLLATE JET, DES_EUS TEXT(255) COLLATE JET, TIPOCONTROL TEXT(20) COLLATE JET);"
        "CREATE TABLE INTERFACES_PAN_FORMATOS (FORMATO TEXT(50) COLLATE JET, FORMATO_GENERICO TEXT(20) COLLATE JET, "
        "SEPARADORES_MILES TEXT(5) COLLATE JET, SIGNO TEXT(5) COLLATE JET, LONGITUD TEXT(10) COLLATE JET, "
        "DECIMALES TEXT(10) COLLATE JET, CEROS_IZQUIERDA TEXT(5) COLLATE JET, CEROS_DERECHA TEXT(5) COLLATE JET, "
        "MAYUSCULAS TEXT(5) COLLATE JET, MOSTRAR_CERO TEXT(5) COLLATE JET, PUNTO_COMA TEXT(5) COLLATE JET, "
        "CUALQUIER_CARACTER TEXT(5) COLLATE JET, ALFABETICOS TEXT(5) COLLATE JET, DIGITOS TEXT(5) COLLATE JET, "
        "ESPACIOS TEXT(5) COLLATE JET, OTROS_CARACTERES TEXT(100) COLLATE JET, PROHIBIDOS TEXT(100) COLLATE JET);"
        "CREATE TABLE OBJETOS (OBJETO TEXT(50) COLLATE JET, CAMPO TEXT(50) COLLATE JET, ORDEN LONG, NUM TEXT(20), "
        "LON_EXT TEXT(20), LON_SAL TEXT(20), DECIMALES TEXT(20), CONTADOR TEXT(20), CONTADOR_ALTERNATIVO TEXT(20), "
        "TIPO TEXT(10), TIPO_DATO TEXT(20), TIPO_EXT TEXT(3), TIPO_SAL TEXT(3), MODALIDAD TEXT(20), TAG TEXT(20), "
        "OBLIGATORIO TEXT(5), ADMITE_NEG TEXT(5), DES_CAS TEXT(255), DES_EUS TEXT(255), VAL_DEF TEXT(255), "
        "PARTIDA TEXT(20), SUBPARTIDA TEXT(5), VAR_XML TEXT(50));"
        "CREATE TABLE INTERFACES_BAS (CONEXION TEXT(50) COLLATE JET, TABLA TEXT(50) COLLATE JET, "
        "CAMPO TEXT(50) COLLATE JET, CLAVE TEXT(1) COLLATE JET, OBJETO TEXT(50) COLLATE JET, "
        "PROPIEDAD TEXT(50) COLLATE JET, TIPO_BAS TEXT(3) COLLATE JET);"
        "CREATE TABLE PRUEBAS (COD TEXT(5) COLLATE JET PRIMARY KEY, NOMBRE TEXT(30) COLLATE JET, "
        "IMPORTE CURRENCY, CANTIDAD LONG);"
        "INSERT INTO INTERFACES_BAS VALUES ('LISTA_PRUEBAS', 'PRUEBAS', 'COD', 'S', 'PRUEBA', 'CODIGO', 'TXT'),"
        "('LISTA_PRUEBAS', 'PRUEBAS', 'NOMBRE', 'N', 'PRUEBA', 'NOMBRE', 'TXT'),"
        "('LISTA_PRUEBAS', 'PRUEBAS', 'IMPORTE', 'N', 'PRUEBA', 'IMPORTE', 'NUM'),"
        "('LISTA_PRUEBAS', 'PRUEBAS', 'CANTIDAD', 'N', 'PRUEBA', 'CANTIDAD', 'NUM');"));
    int orden = 0;
    for (const Propiedad &p : kPropiedades) {
        // Incremented before use, so ORDEN runs from 1 for CODIGO to 10 for ETIQUETA, following
        // the array.
        ++orden;
        // Ten values are bound and the other eight are fixed. For IMPORTE, "13" goes into NUM,
        // LON_EXT and LON_SAL, and "2" into DECIMALES. Columns left out, such as TAG and VAR_XML,
        // stay null. The descriptions go through fromUtf8 because they hold accents: read as
        // Latin-1, the "ó" of "Código" would become two characters.
        m_db->execute(QStringLiteral("INSERT INTO OBJETOS (OBJETO, CAMPO, ORDEN, NUM, LON_EXT, LON_SAL, DECIMALES, "
                                     "CONTADOR, CONTADOR_ALTERNATIVO, TIPO, TIPO_DATO, TIPO_EXT, TIPO_SAL, "
                                     "OBLIGATORIO, ADMITE_NEG, DES_CAS, DES_EUS, VAL_DEF) "
                                     "VALUES ('PRUEBA', ?, ?, ?, ?, ?, ?, '0', '0', ?, 'TEXTO', 'A', 'A', 'N', 'S', "
                                     "?, ?, ?)"),
                      {Variant(QString::fromLatin1(p.campo)), Variant(int32_t(orden)), Variant(QString::fromLatin1(p.num)),
                       Variant(QString::fromLatin1(p.num)), Variant(QString::fromLatin1(p.num)),
                       Variant(QString::fromLatin1(p.decimales)), Variant(QString::fromLatin1(p.tipo)),
                       Variant(QString::fromUtf8(p.desCas)), Variant(QString::fromUtf8(p.desEus)),
                       Variant(QString::fromLatin1(p.valorDefecto))});
    }
}

// Binds all seventeen columns by position. A new column needs a change in the table, in Formato
// and here, in the same order.
void PantallasTest::agregarFormato(const Formato &f)
{
    m_db->execute(QStringLiteral("INSERT INTO INTERFACES_PAN_FORMATOS VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                 "?, ?, ?, ?)"),
                  {Variant(f.nombre), Variant(f.generico), Variant(f.separadores), Variant(f.signo),
                   Variant(f.longitud), Variant(f.decimales), Variant(f.cerosIzquierda), Variant(f.cerosDerecha),
                   Variant(f.mayusculas), Variant(f.mostrarCero), Variant(f.puntoComa), Variant(f.cualquierCaracter),
                   Variant(f.alfabeticos), Variant(f.digitos), Variant(f.espacios), Variant(f.otros),
                   Variant(f.prohibidos)});
}

// The type comes sixth, before format and alignment; in agregarDefinicion it comes last, after
// both captions. Nothing is checked against the other tables, so a row may name an object or
// format that does not exist.
void PantallasTest::agregarInterfaz(const QString &p_pantalla, const QString &p_objeto, const QString &p_propiedad,
                                    const QString &p_control, int p_indice, const QString &p_tipo,
                                    const QString &p_formato, const QString &p_alineacion)
{
    m_db->execute(QStringLiteral("INSERT INTO INTERFACES_PAN VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {Variant(p_pantalla), Variant(p_objeto), Variant(p_propiedad), Variant(p_control),
                   Variant(int32_t(p_indice)), Variant(p_tipo), Variant(p_formato), Variant(p_alineacion)});
}

void PantallasTest::agregarDefinicion(const QString &p_pantalla, const QString &p_control, int p_indice,
                                      const QString &p_cas, const QString &p_eus, const QString &p_tipo)
{
    m_db->execute(QStringLiteral("INSERT INTO DEFINICIONES_PAN VALUES (?, ?, ?, ?, ?, ?)"),
                  {Variant(p_pantalla), Variant(p_control), Variant(int32_t(p_indice)), Variant(p_cas),
                   Variant(p_eus), Variant(p_tipo)});
}

void PantallasTest::agregarPrueba(const QString &p_codigo, const QString &p_nombre, const QString &p_importe,
                                  const QString &p_cantidad)
{
    m_db->execute(QStringLiteral("INSERT INTO PRUEBAS VALUES (?, ?, ?, ?)"),
                  {Variant(p_codigo), Variant(p_nombre), p_importe.isEmpty() ? Variant::null() : Variant(p_importe.toDouble()),
                   p_cantidad.isEmpty() ? Variant::null() : Variant(int32_t(p_cantidad.toInt()))});
}

// Runs on m_db, the handle the agregar helpers use, for statements they do not cover.
void PantallasTest::ejecutar(const QString &p_strSql) { m_db->execute(p_strSql); }

// Uses EXPECT because ASSERT works only in functions returning void. After a failed connection the
// object is kept, so later calls return it without trying again.
clsInterfazAlmacDAO36 &PantallasTest::almacen()
{
    if (!m_almacen) {
        m_almacen = std::make_unique<clsInterfazAlmacDAO36>();
        EXPECT_TRUE(m_almacen->booConectar(m_ruta, false, false));
    }
    return *m_almacen;
}

// Loads straight from m_db, without going through almacen(). The load runs only once, so a test
// that alters OBJETOS must do so before its first call, including the one made by instancia().
clsgestorObjetos &PantallasTest::objetos()
{
    if (!m_objetos) {
        m_objetos = std::make_unique<clsgestorObjetos>();
        EXPECT_TRUE(m_objetos->booCargarGestorObjetos(*m_db, QStringLiteral("OBJETOS")));
    }
    return *m_objetos;
}

// The answer is returned rather than checked, so that a test can also expect a load to fail.
bool PantallasTest::cargar(clsGestorPantallas &p_gestor) { return p_gestor.booCargarGestorPantallas(almacen()); }

// Returns null for a screen the manager does not hold, so a test can check that it is absent.
std::shared_ptr<clsInterfazPantalla> PantallasTest::interfaz(clsGestorPantallas &p_gestor, const QString &p_pantalla)
{
    const Variant *item = p_gestor.Interfaces().find(p_pantalla);
    return item ? item->objectAs<clsInterfazPantalla>() : nullptr;
}

// Each call creates a new instance, so a test can hold several with different values.
Collection PantallasTest::instancia()
{
    Collection valores;
    EXPECT_TRUE(objetos().booCrearObjeto(QStringLiteral("PRUEBA"), valores));
    return valores;
}

// The instance is added without clone(), under the object name by which a screen's rows refer to
// it.
Collection PantallasTest::conjunto(const Collection &p_instancia, const QString &p_objeto)
{
    Collection valores;
    valores.add(Variant(p_instancia), p_objeto);
    return valores;
}

// Rebuilt from the whole record on each call, in the order shown: a box titled "A" with text "b"
// gives "A|b". Nothing is cleared, so earlier boxes stay in later results.
QStringList PantallasTest::cajas()
{
    QStringList resultado;
    for (const platform::ScriptedMessageBox::Shown &caja : box().shown())
        resultado.append(caja.title + u'|' + caja.text);
    return resultado;
}
