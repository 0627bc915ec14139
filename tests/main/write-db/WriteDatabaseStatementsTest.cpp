// The statements that the program writes by hand, on the empty write database: each one
// prepares, and the ones that run for every record find their rows through an index.
#include "WriteDatabaseFixture.h"

#include <QRegularExpression>

namespace {

const char *const kKey = "NIF_DECL = ? AND EJER_DECL = ? AND PERIODO_DECL = ? AND SECUENCIA = ?";

QString withKey(const char *sql) { return QString::fromLatin1(sql).replace(QLatin1String("{KEY}"), QLatin1String(kKey)); }

}  // namespace

TEST_F(WriteDatabaseTest, everyHandWrittenStatementPreparesOnTheEmptyDatabase)
{
    const char *statements[] = {
        // Declaration: highest sequence, change of key, existence, amounts of keys E and S.
        "SELECT SECUENCIA FROM DECLARACIONES WHERE NIF = 'A''1' AND EJERCICIO = 2011 AND PERIODO = '1T' ORDER BY SECUENCIA",
        "UPDATE DECLARACIONES SET EJERCICIO = 2012, PERIODO = '2T', SECUENCIA = 2, SUSTITUTIVA = '', CAMBIO_PERIODO = '' "
        "WHERE NIF = 'A' AND EJERCICIO = 2011 AND PERIODO = '1T' AND SECUENCIA = 1",
        "SELECT NIF FROM DECLARACIONES WHERE NIF = ? AND EJERCICIO = ? AND PERIODO = ?",
        "SELECT TOT_BASE_OPER FROM RESUMEN_OPERACIONES WHERE {KEY} AND (CLAVE = 'E' OR CLAVE = 'S')",
        "SELECT SUM(BASE_RECT) FROM RECTIFICACIONES WHERE {KEY} AND (CLAVE_R = 'E' OR CLAVE_R = 'S')",
        // A declaration's operations and rectifications.
        "SELECT COD_PAIS, NIF_COM, CLAVE FROM CONSULTA_OPERACIONES WHERE {KEY}",
        "SELECT COD_PAIS_D, NIF_COM_D, CLAVE_D, EJERCICIO, COD_PERIODO FROM CONSULTA_RECTIFICACIONES WHERE {KEY}",
        // Counterparty: stored, and used by an operation or either side of a rectification.
        "SELECT NIF_DECL FROM OPERADORES WHERE NIF_DECL = ? AND NIF = ? AND COD_PAIS = ? AND NOMBRE = ?",
        "SELECT NIF_DECL FROM OPERACIONES WHERE NIF_DECL = ? AND NIF_COM = ? AND COD_PAIS = ? AND NOMBRE = ?",
        "SELECT NIF_DECL FROM RECTIFICACIONES WHERE NIF_DECL = ? AND NIF_COM_D = ? AND COD_PAIS_D = ? AND NOMBRE_D = ?",
        "SELECT NIF_DECL FROM RECTIFICACIONES WHERE NIF_DECL = ? AND NIF_COM_R = ? AND COD_PAIS_R = ? AND NOMBRE_R = ?",
        // Declarant: exists, presenter, presenter's or another declarant's representative.
        "SELECT NIF FROM DECLARANTES WHERE NIF = ?",
        "SELECT NIF FROM PRESENTADORES WHERE TIPO = 'PRESENTADOR' AND NIF = ?",
        "SELECT NIF_REPR FROM PRESENTADORES WHERE TIPO = 'PRESENTADOR' AND NIF_REPR = ?",
        "SELECT NIF_REPR FROM DECLARANTES WHERE NIF_REPR = ? AND NIF <> ?",
        // Presentation: the stamp, the error marks, the record count.
        "UPDATE DECLARACIONES SET FECHA = '05/03/2012', HORA = '09:07:03', DESTINO = 'I' "
        "WHERE NIF = 'A' AND EJERCICIO = 2011 AND PERIODO = '1T' AND SECUENCIA = 1",
        "UPDATE OPERACIONES SET MARCA = '*' WHERE NIF_COM = 'X' AND COD_PAIS = 'FR' AND CLAVE = 'E' AND SECUENCIA = 1 "
        "AND EJER_DECL = 2011 AND PERIODO_DECL = '1T' AND NIF_DECL = 'A'",
        "UPDATE RECTIFICACIONES SET MARCA = '@' WHERE NIF_COM_D = 'X' AND COD_PAIS_D = 'FR' AND CLAVE_D = 'E' AND "
        "EJERCICIO = 2010 AND PERIODO = '4T' AND SECUENCIA = 1 AND EJER_DECL = 2011 AND PERIODO_DECL = '1T' AND NIF_DECL = 'A'",
        "SELECT SUM(NUM_TOTAL_REG) FROM CS_LISTA_OPER_RECT WHERE (NIF='A' AND SECUENCIA=1 AND EJERCICIO=2011 AND "
        "PERIODO='1T') OR (NIF='B' AND SECUENCIA=2 AND EJERCICIO=2011 AND PERIODO='1T')",
        // Import: replacing a declaration's operations and rectifications, the existence of an operation.
        "DELETE FROM OPERACIONES WHERE {KEY}",
        "DELETE FROM RECTIFICACIONES WHERE NIF_DECL = ? AND EJER_DECL = ? AND PERIODO_DECL = ?",
        "SELECT NIF_DECL FROM OPERACIONES WHERE {KEY} AND COD_PAIS = ? AND NIF_COM = ? AND CLAVE = ?",
        // Import marks.
        "DELETE FROM MARCAS_IMPORTACION WHERE IDENTIFICADOR = ?",
        "DELETE FROM MARCAS_IMPORTACION WHERE IDENTIFICADOR LIKE ? || '%'",
        "INSERT INTO MARCAS_IMPORTACION (IDENTIFICADOR) VALUES (?)",
        "SELECT IDENTIFICADOR FROM MARCAS_IMPORTACION ORDER BY IDENTIFICADOR",
        // Declarant list letters, design version, backup report, presentation list.
        "SELECT CODIGO FROM ABECEDARIO ORDER BY CODIGO",
        "SELECT MAX(NUMERO) FROM T_VERSION",
        "SELECT * FROM RESUMEN_DECLARANTES",
        "SELECT * FROM RESUMEN_PRESENTADOR",
        "SELECT DISTINCT PER_COD,DES_CAS FROM LST06 ORDER BY PER_COD",
    };
    for (const char *statement : statements) {
        QString why;
        EXPECT_TRUE(prepares(*m_db, withKey(statement), why)) << statement << ": " << why.toStdString();
    }

    // Last year's persons, presenter, declarants and counterparties, carried in by column name.
    ASSERT_EQ(run(QStringLiteral("ATTACH DATABASE ? AS ANTERIOR"), {Variant(copyOf(QStringLiteral("QORVAW10VB.MDB"), QStringLiteral("ANTERIOR.MDB")))}), 0);
    const char *recovery[] = {
        "INSERT INTO PERSONAS SELECT * FROM ANTERIOR.PERSONAS",
        "INSERT INTO PRESENTADORES (TIPO, NIF, NIF_REPR, TIPO_CON, NOM_CONTACTO, TEL_CONTACTO) "
        "SELECT TIPO, NIF, NIF_REPR, TIPO_CON, NOM_CONTACTO, TEL_CONTACTO FROM ANTERIOR.PRESENTADORES",
        "INSERT INTO DECLARANTES (NIF, NIF_REPR, TIPO_CON, NOM_CONTACTO, TEL_CONTACTO) "
        "SELECT NIF, NIF_REPR, TIPO_CON, NOM_CONTACTO, TEL_CONTACTO FROM ANTERIOR.DECLARANTES",
        "INSERT INTO OPERADORES SELECT * FROM ANTERIOR.OPERADORES",
    };
    for (const char *statement : recovery) {
        QString why;
        EXPECT_TRUE(prepares(*m_db, QString::fromLatin1(statement), why)) << statement << ": " << why.toStdString();
    }
}

TEST_F(WriteDatabaseTest, statementsRunForEveryRecordFindTheirRowsThroughAnIndex)
{
    const char *statements[] = {
        "SELECT * FROM CONSULTA_OPERACIONES WHERE {KEY}",
        "SELECT * FROM CONSULTA_RECTIFICACIONES WHERE {KEY}",
        "SELECT SECUENCIA FROM DECLARACIONES WHERE NIF = ? AND EJERCICIO = ? AND PERIODO = ? ORDER BY SECUENCIA",
        "SELECT NIF_DECL FROM OPERADORES WHERE NIF_DECL = ? AND NIF = ? AND COD_PAIS = ? AND NOMBRE = ?",
        "SELECT NIF_DECL FROM OPERACIONES WHERE NIF_DECL = ? AND NIF_COM = ? AND COD_PAIS = ? AND NOMBRE = ?",
        "SELECT NIF_DECL FROM RECTIFICACIONES WHERE NIF_DECL = ? AND NIF_COM_D = ? AND COD_PAIS_D = ? AND NOMBRE_D = ?",
        "SELECT NIF_DECL FROM RECTIFICACIONES WHERE NIF_DECL = ? AND NIF_COM_R = ? AND COD_PAIS_R = ? AND NOMBRE_R = ?",
        "SELECT NIF_REPR FROM PRESENTADORES WHERE TIPO = 'PRESENTADOR' AND NIF_REPR = ?",
        "SELECT NIF_REPR FROM DECLARANTES WHERE NIF_REPR = ? AND NIF <> ?",
        "SELECT TIPO FROM PRESENTADORES WHERE NIF = ?",
        "DELETE FROM OPERACIONES WHERE {KEY}",
        "DELETE FROM RECTIFICACIONES WHERE NIF_DECL = ? AND EJER_DECL = ? AND PERIODO_DECL = ?",
        "DELETE FROM MARCAS_IMPORTACION WHERE IDENTIFICADOR = ?",
        "SELECT * FROM LST04 WHERE NIF = ?",
        "SELECT * FROM LST02 WHERE {KEY}",
        "SELECT * FROM LST05 WHERE {KEY}",
        "SELECT SUM(NUM_TOTAL_REG) FROM CS_LISTA_OPER_RECT WHERE (NIF='A' AND SECUENCIA=1 AND EJERCICIO=2011 AND "
        "PERIODO='1T') OR (NIF='B' AND SECUENCIA=2 AND EJERCICIO=2011 AND PERIODO='1T')",
    };
    // A step that reads a table row by row ("SCAN T", also "SCAN T USING COVERING INDEX").
    static const QRegularExpression scan(
        QStringLiteral("^SCAN (TABLE )?(OPERACIONES|RECTIFICACIONES|OPERADORES|DECLARACIONES|DECLARANTES|PRESENTADORES|"
                       "MARCAS_IMPORTACION|[ORD])\\b"));
    for (const char *statement : statements) {
        const QStringList plan = queryPlan(*m_db, withKey(statement));
        ASSERT_FALSE(plan.isEmpty()) << statement;
        for (const QString &step : plan)
            EXPECT_FALSE(scan.match(step).hasMatch()) << statement << "\n" << plan.join(u'\n').toStdString();
    }
    // The check bites: a counterparty searched by its name alone reads the whole table.
    EXPECT_TRUE(scan.match(queryPlan(*m_db, QStringLiteral("SELECT * FROM OPERADORES WHERE NOMBRE = ?")).join(u'\n')).hasMatch());
}
