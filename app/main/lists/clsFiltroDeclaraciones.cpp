/*
 * Builds the SQL text behind the declaration list. The box values come from a fixed query per
 * filter, run at once into the caller's collection, while the condition is only composed and
 * returned for the caller to use.
 */
#include "clsFiltroDeclaraciones.h"

#include "KVG_BAS.h"
#include "KVG_FOR.h"
#include "SqlTexto.h"
#include "StorageEngine.h"

bool clsFiltroDeclaraciones::booLeerValores(platform::Database &p_Lectura, Filtro p_Filtro, bool p_booEuskera,
                                            Collection &p_Filas)
{
    QString sql;
    switch (p_Filtro) {
    case Filtro::Ejercicio:
        sql = QStringLiteral("SELECT VALOR FROM DECLARACION_COMBOS WHERE TIPO = 'EJERCICIO' ORDER BY ORDEN");
        break;
    case Filtro::Periodo:
        sql = p_booEuskera ? QStringLiteral("SELECT VALOR, ORDEN FROM DECLARACION_COMBOS WHERE TIPO = 'PER_EUS' ORDER BY ORDEN")
                           : QStringLiteral("SELECT VALOR, ORDEN FROM DECLARACION_COMBOS WHERE TIPO = 'PER_CAS' ORDER BY ORDEN");
        break;
    case Filtro::TipoDeclaracion:
        sql = QStringLiteral("SELECT VALOR FROM DECLARACION_COMBOS WHERE TIPO = 'TIPO_DEC' ORDER BY ORDEN");
        break;
    }
    return KVG_BAS::booConsultaDAO(p_Lectura, p_Filas, sql);
}

QString clsFiltroDeclaraciones::strComponer(const QString &p_strNif, const Collection &p_colCondiciones)
{
    // Every part ends in " AND ", five characters, so the final chop works with or without
    // conditions: with none, "NIF =<nif> AND " becomes "NIF =<nif>".
    QString texto = QStringLiteral("NIF =") + sqltexto::strLiteral(p_strNif) + QStringLiteral(" AND ");
    for (const auto &entrada : p_colCondiciones) {
        const Collection condicion = *entrada.value.toCollection();
        const Variant &valor = condicion.item(QStringLiteral("VALOR"));
        texto += condicion.item(QStringLiteral("CAMPO")).toString() + condicion.item(QStringLiteral("OPERADOR")).toString();
        // The type is trimmed, so "STR " still counts as text. Anything else is written as a
        // number without quotes.
        if (condicion.item(QStringLiteral("TIPO_VALOR")).toString().trimmed() == u"STR")
            texto += sqltexto::strLiteral(valor.toString());
        else
            texto += QString::number(KVG_FOR::lngBAS_VAL(valor.toString()));
        texto += QStringLiteral(" AND ");
    }
    texto.chop(5);
    return texto;
}
