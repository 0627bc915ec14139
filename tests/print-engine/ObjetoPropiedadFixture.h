#pragma once
// The object/property collection a caller hands to the partida XML file: every property the two
// headers of the common format read, NOMBRE_ENT with characters that XML and ISO-8859-1 cannot
// take as they are, and EMAIL and the representatives empty.

#include "Collection.h"

inline Collection valoresObjetoPropiedad()
{
    Collection cabecera;
    for (const char *p : {"EJERCICIO", "NIF_ENT", "NOMBRE_ENT", "NIF_CON", "NOMBRE_CON", "TELEFONO_CON", "EMAIL", "FECHA_INI",
                          "FECHA_FIN", "IDIOMA", "DEC_COMP", "RES_POS", "RES_DEV", "RES_NEG", "RENUNCIA_DEV", "IMPORTE_RES_POS",
                          "IMPORTE_RES_DEV", "BANCO", "SUCURSAL", "DIG_CONT", "NUM_CTA"})
        cabecera.add(QStringLiteral("v-") + QString::fromUtf8(p).toLower(), QString::fromUtf8(p));
    for (int n = 1; n <= 3; ++n)
        for (const char *p : {"NOMBRE_REP_", "NIF_REP_", "FECHA_REP_", "NOTARIA_REP_"})
            cabecera.add(QString(), QString::fromUtf8(p) + QString::number(n));
    cabecera.replace(QStringLiteral("EJERCICIO"), int32_t(2026));
    cabecera.replace(QStringLiteral("NOMBRE_ENT"), QStringLiteral("Ola & <Hijos> €"));
    cabecera.replace(QStringLiteral("EMAIL"), QString());
    Collection xml;
    xml.add(QStringLiteral("P"), QStringLiteral("RDO"));
    xml.add(QStringLiteral("1234"), QStringLiteral("IMPORTETOTAL"));
    xml.add(QStringLiteral("D"), QStringLiteral("FP"));
    Collection valores;
    valores.add(cabecera, QStringLiteral("cabecera"));  // object names match without regard to case
    valores.add(xml, QStringLiteral("XML"));
    return valores;
}
