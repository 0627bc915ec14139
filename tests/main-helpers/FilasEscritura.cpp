/*
 * Writes rows into the write database for the tests and reads them back as text. The row builders
 * all go through sql(), which turns an exception into a test failure, so they can be chained
 * without checks. They are meant to be called in the order of the tables' references: person or
 * declarant, then declaration, then its operations.
 */
#include "FilasEscritura.h"

#include "QORVA_MAIN.h"
#include "Currency.h"
#include "RunError.h"
#include "clsgestorObjetos.h"

#include <gtest/gtest.h>

using platform::Bindings;

void FilasEscritura::sql(const QString &p_strSQL, const Bindings &p_Valores)
{
    try {
        bd().execute(p_strSQL, p_Valores);
    } catch (const std::exception &error) {
        // ADD_FAILURE does not stop the test, so the statements after a failed one still run, and
        // the message carries the SQL that failed.
        ADD_FAILURE() << p_strSQL.toStdString() << ": " << RunError::describe(error).toStdString();
    }
}

// Each row becomes one string, such as "A|1" for two fields, and no rows give an empty list.
// Unlike sql(), this lets an exception through to the test.
QStringList FilasEscritura::filas(const QString &p_strSQL, const Bindings &p_Valores)
{
    QStringList resultado;
    for (platform::Recordset filas = bd().openRecordset(p_strSQL, p_Valores); !filas.eof(); filas.moveNext()) {
        QStringList campos;
        for (int i = 0; i < filas.fieldCount(); ++i)
            campos << filas.text(i);
        resultado << campos.join(u'|');
    }
    return resultado;
}

QString FilasEscritura::mensaje(const QString &p_strGrupo, int p_lngNumero, const QString &p_strIdioma)
{
    return QORVA_MAIN::strObtenerMensaje(p_strGrupo, p_lngNumero, p_strIdioma);
}

// Needs the global object manager to be in place already, since it is used here directly.
Collection FilasEscritura::instancia(const QString &p_strObjeto)
{
    Collection nueva;
    QORVA_MAIN::objGestorObjetos->booCrearObjeto(p_strObjeto, nueva);
    return nueva;
}

void FilasEscritura::persona(const QString &p_strNif, const QString &p_strNombre)
{
    sql(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, ?)"), Bindings{p_strNif, p_strNombre});
}

void FilasEscritura::declarante(const QString &p_strNif, const QString &p_strNombre, const QString &p_strRepresentante)
{
    // The person goes in first because the declarant's row refers to it; a test must not add the
    // same person separately beforehand.
    persona(p_strNif, p_strNombre);
    sql(QStringLiteral("INSERT INTO DECLARANTES (NIF, NIF_REPR) VALUES (?, ?)"), Bindings{p_strNif, p_strRepresentante});
}

void FilasEscritura::declaracion(const QString &p_strNif, int p_lngEjercicio, const QString &p_strPeriodo,
                                 int p_lngSecuencia)
{
    sql(QStringLiteral("INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO, SECUENCIA) VALUES (?, ?, ?, ?)"),
        Bindings{p_strNif, p_lngEjercicio, p_strPeriodo, p_lngSecuencia});
}

void FilasEscritura::operacion(const QString &p_strNif, int p_lngEjercicio, const QString &p_strPeriodo,
                               int p_lngSecuencia, const QString &p_strPais, const QString &p_strNifCom,
                               const QString &p_strClave, const QString &p_strNombre, const QString &p_strImporte)
{
    // p_strImporte must be text that Currency::fromText can read, because its result is
    // dereferenced straight away.
    sql(QStringLiteral("INSERT INTO OPERACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, COD_PAIS, NIF_COM, "
                       "CLAVE, NOMBRE, BASE_IMP) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        Bindings{p_strNif, p_lngEjercicio, p_strPeriodo, p_lngSecuencia, p_strPais, p_strNifCom, p_strClave,
                 p_strNombre, *Currency::fromText(p_strImporte)});
    // Several operations may share one operator. OR IGNORE skips a row whose key is already
    // present, so the name given first stays.
    sql(QStringLiteral("INSERT OR IGNORE INTO OPERADORES (NIF_DECL, NIF, COD_PAIS, NOMBRE) VALUES (?, ?, ?, ?)"),
        Bindings{p_strNif, p_strNifCom, p_strPais, p_strNombre});
}
