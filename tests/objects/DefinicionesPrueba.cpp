/*
 * Builds a small database with a definition table for the tests, fills it and hands back a manager
 * loaded from it. The constructor creates the file and the empty table, agregar and ejecutar put
 * rows in, and gestorCargado reads them, so the rows of a test have to be inserted before that
 * call. The table name is kept from construction and used by both the inserts and the load. The
 * free functions add a ready-made object with many kinds of property and shorten common checks.
 */
#include "DefinicionesPrueba.h"

#include "MessageBox.h"

#include <gtest/gtest.h>

// Throws when the database cannot be created, because a fatal googletest assertion cannot be used
// in a constructor. The test then stops here instead of going on without a database.
DefinicionesPrueba::DefinicionesPrueba(const QString &p_strTabla) : m_tabla(p_strTabla)
{
    platform::EngineError error;
    m_db = platform::Database::create(m_carpeta.filePath(QStringLiteral("DEFINICIONES.MDB")), error);
    if (!m_db)
        throw std::runtime_error(error.description.toStdString());
    // Lengths, decimals, counters and box numbers are text columns, which lets a test store values
    // such as "dos" or "2.6". ORDEN is the only numeric one. The names use the JET collation,
    // unlike the other texts.
    m_db->execute(QStringLiteral("CREATE TABLE [%1] (OBJETO TEXT(50) COLLATE JET, CAMPO TEXT(50) COLLATE JET, "
                                 "ORDEN LONG, NUM TEXT(20), LON_EXT TEXT(20), LON_SAL TEXT(20), DECIMALES TEXT(20), "
                                 "CONTADOR TEXT(20), CONTADOR_ALTERNATIVO TEXT(20), TIPO TEXT(10), TIPO_DATO TEXT(20), "
                                 "TIPO_EXT TEXT(3), TIPO_SAL TEXT(3), MODALIDAD TEXT(20), TAG TEXT(20), "
                                 "OBLIGATORIO TEXT(5), ADMITE_NEG TEXT(5), DES_CAS TEXT(255), DES_EUS TEXT(255), "
                                 "VAL_DEF TEXT(255), PARTIDA TEXT(20), SUBPARTIDA TEXT(5), VAR_XML TEXT(50))")
                      .arg(m_tabla));
}

// Inserts by position, without column names, so the 23 values must follow the order of the CREATE
// TABLE above; a new column has to be added in both places and to the question marks. The length
// num goes into three columns, NUM, LON_EXT and LON_SAL. A null description is made up from the
// property, X giving "X (cas)" and "X (eus)", while an empty but not null one is stored as it is.
void DefinicionesPrueba::agregar(const FilaDefinicion &p_fila)
{
    platform::Bindings valores{Variant(p_fila.objeto),
                               Variant(p_fila.campo),
                               Variant(int32_t(p_fila.orden)),
                               Variant(p_fila.num),
                               Variant(p_fila.num),
                               Variant(p_fila.num),
                               Variant(p_fila.decimales),
                               Variant(p_fila.contador),
                               Variant(p_fila.contadorAlternativo),
                               Variant(p_fila.tipo),
                               Variant(p_fila.tipoDato),
                               Variant(QStringLiteral("A")),
                               Variant(QStringLiteral("A")),
                               Variant(QString()),
                               Variant(QString()),
                               Variant(p_fila.obligatorio),
                               Variant(QStringLiteral("N")),
                               Variant(p_fila.desCas.isNull() ? p_fila.campo + QStringLiteral(" (cas)") : p_fila.desCas),
                               Variant(p_fila.desEus.isNull() ? p_fila.campo + QStringLiteral(" (eus)") : p_fila.desEus),
                               Variant(p_fila.valorDefecto),
                               Variant(p_fila.partida),
                               Variant(p_fila.subPartida),
                               Variant(p_fila.varXml)};
    m_db->execute(QStringLiteral("INSERT INTO [%1] VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                 "?, ?, ?, ?)")
                      .arg(m_tabla),
                  valores);
}

// Inserts in the order of the list, which need not be the order of loading. Tests use this to tell
// the two apart.
void DefinicionesPrueba::agregar(std::initializer_list<FilaDefinicion> p_filas)
{
    for (const FilaDefinicion &fila : p_filas)
        agregar(fila);
}

void DefinicionesPrueba::ejecutar(const QString &p_strSql) { m_db->execute(p_strSql); }

// Meant for tables that should load cleanly: a false result or any box is recorded as a failure of
// the calling test. The checks are not fatal, as the function returns a value, so the manager is
// handed back even then. The recorder ends with the function, and a test that opens its own
// afterwards starts with no boxes.
std::unique_ptr<clsgestorObjetos> DefinicionesPrueba::gestorCargado()
{
    platform::ScopedMessageBox box;
    auto gestor = std::make_unique<clsgestorObjetos>();
    EXPECT_TRUE(gestor->booCargarGestorObjetos(*m_db, m_tabla));
    EXPECT_EQ(box->texts(), QStringList());
    return gestor;
}

// Adds the object PRUEBA with thirteen properties that cover several memory and data types. In the
// first eleven the counter equals the order and the box number is the order plus 10, as in FECHA
// with 4 and 14. Where there is an alternative counter it is the counter plus 100, 104 for FECHA.
// The last two have neither counters nor a box number.
void agregarObjetoPrueba(DefinicionesPrueba &p_tabla)
{
    const QString o = QStringLiteral("PRUEBA");
    auto fila = [&](int orden, const char *campo, const char *tipo, const char *dato, const char *num,
                    const char *contador, const char *alternativo, const char *partida) {
        FilaDefinicion f;
        f.objeto = o;
        f.campo = QString::fromLatin1(campo);
        f.orden = orden;
        f.tipo = QString::fromLatin1(tipo);
        f.tipoDato = QString::fromLatin1(dato);
        f.num = QString::fromLatin1(num);
        f.contador = QString::fromLatin1(contador);
        f.contadorAlternativo = QString::fromLatin1(alternativo);
        f.partida = QString::fromLatin1(partida);
        return f;
    };
    // Rows that need decimals or an XML name are prepared apart, since the lambda does not take
    // those fields. Their order number is what places them, not the point where they are declared.
    FilaDefinicion porcentaje = fila(3, "PORCENTAJE", "CUR", "PORCENTAJE", "5", "3", "103", "13");
    porcentaje.decimales = QStringLiteral("2");
    FilaDefinicion real = fila(10, "TIPO_REAL", "CUR", "REAL", "8", "10", "0", "20");
    real.decimales = QStringLiteral("3");
    FilaDefinicion importe = fila(1, "IMPORTE", "CUR", "IMPORTE", "13", "1", "101", "11");
    importe.decimales = QStringLiteral("2");
    FilaDefinicion nif = fila(5, "NIF", "STR", "TEXTO", "9", "5", "105", "15");
    // Blanks around the name here, a capital in the next one, and in NUMERO_XML a name unlike that
    // of the property: three different ways of writing it.
    nif.varXml = QStringLiteral(" nif ");
    FilaDefinicion nombre = fila(12, "NOMBRE", "STR", "TEXTO", "40", "0", "0", "");
    nombre.varXml = QStringLiteral("Nombre");
    FilaDefinicion numeroXml = fila(13, "NUMERO_XML", "LNG", "ENTERO", "4", "0", "0", "");
    numeroXml.varXml = QStringLiteral("num");
    p_tabla.agregar({importe,
                     fila(2, "CANTIDAD", "LNG", "ENTERO_EDIT", "9", "2", "0", "12"),
                     porcentaje,
                     fila(4, "FECHA", "STR", "FECHA", "10", "4", "104", "14"),
                     nif,
                     fila(6, "MARCADO", "BOO", "LOGICO", "1", "6", "0", "16"),
                     fila(7, "CODIGO", "STR", "CODIGO", "5", "7", "107", "17"),
                     fila(8, "NUMERO", "LNG", "ENTERO", "4", "8", "0", "18"),
                     fila(9, "EPIGRAFE", "STR", "EPIGRAFE", "4", "9", "0", "19"),
                     real,
                     fila(11, "FECHA_TEXTO", "STR", "FECHA", "8", "11", "0", "21"),
                     nombre,
                     numeroXml});
}

// Returns the titles in the order the boxes were shown, since the recorder was opened or last
// cleared. Comparing the whole list checks the number of boxes and their order at once.
QStringList titulos(platform::ScopedMessageBox &p_box)
{
    QStringList resultado;
    for (const auto &mostrado : p_box->shown())
        resultado << mostrado.title;
    return resultado;
}

// The text must be a valid amount, because the result of the conversion is used without looking
// whether there is one. Meant for literals written in the tests.
Currency cur(const char *p_strTexto) { return *Currency::fromText(QString::fromLatin1(p_strTexto)); }
