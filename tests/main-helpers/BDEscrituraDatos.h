#pragma once
// Rows in every user table of a write database of the shipped design, for the upgrade's tests
// and benchmark, and their comparison row by row.

#include "StorageEngine.h"

#include <QStringList>

namespace datosescritura {

// The user tables, each after those it refers to.
inline const QStringList &tablasUsuario()
{
    static const QStringList tablas = {
        QStringLiteral("PERSONAS"),    QStringLiteral("PRESENTADORES"),   QStringLiteral("DECLARANTES"),
        QStringLiteral("DECLARACIONES"), QStringLiteral("OPERACIONES"),   QStringLiteral("RECTIFICACIONES"),
        QStringLiteral("MARCAS_IMPORTACION"), QStringLiteral("OPERADORES")};
    return tablas;
}

// `declaraciones` declarants with one declaration each, and `lineas` operations plus as many
// rectifications spread over them; a presenter, operators and import marks.
inline void rellenar(platform::Database &p_BD, int p_intDeclaraciones, int p_intLineas)
{
    platform::Transaction transaccion(p_BD);
    p_BD.execute(QStringLiteral("INSERT INTO PRESENTADORES (TIPO, NIF, NOM_CONTACTO) VALUES ('PRESENTADOR', "
                                "'00000001R', 'Itziar Olabe')"));
    for (int d = 0; d < p_intDeclaraciones; ++d) {
        const QString nif = QStringLiteral("%1A").arg(d + 1, 8, 10, QLatin1Char('0'));
        p_BD.execute(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE, COD_MUN, MUN, CPO) VALUES (?, ?, 7, 'ARANTZAGA', '48999')"),
                     {nif, QStringLiteral("EMPRESA %1 S.L.").arg(d)});
        p_BD.execute(QStringLiteral("INSERT INTO DECLARANTES (NIF, TIPO_CON, TEL_CONTACTO) VALUES (?, 'T', '900000349')"),
                     {nif});
        p_BD.execute(QStringLiteral("INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO, SECUENCIA, FECHA) "
                                    "VALUES (?, 2011, '1T', 1, '2011-04-20')"),
                     {nif});
        p_BD.execute(QStringLiteral("INSERT INTO OPERADORES (NIF_DECL, NIF, COD_PAIS, NOMBRE) VALUES (?, 'FR123', 'FR', 'ACME')"),
                     {nif});
    }
    for (int l = 0; l < p_intLineas; ++l) {
        const QString nif = QStringLiteral("%1A").arg(l % p_intDeclaraciones + 1, 8, 10, QLatin1Char('0'));
        const QString operador = QStringLiteral("OP%1").arg(l);
        p_BD.execute(QStringLiteral("INSERT INTO OPERACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, COD_PAIS, "
                                    "NIF_COM, CLAVE, NOMBRE, BASE_IMP) VALUES (?, 2011, '1T', 1, 'DE', ?, 'E', ?, ?)"),
                     {nif, operador, QStringLiteral("CLIENTE %1").arg(l), Currency::fromRaw(int64_t(l) * 10000 + 2500)});
        p_BD.execute(QStringLiteral("INSERT INTO RECTIFICACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, COD_PAIS_D, "
                                    "NIF_COM_D, CLAVE_D, EJERCICIO, PERIODO, BASE_RECT) "
                                    "VALUES (?, 2011, '1T', 1, 'IT', ?, 'A', 2010, '4T', ?)"),
                     {nif, operador, Currency::fromRaw(-(int64_t(l) * 10000 + 5000))});
    }
    p_BD.execute(QStringLiteral("INSERT INTO MARCAS_IMPORTACION VALUES ('IMPORTACION 1')"));
    transaccion.commit();
}

// Every row of the table, its columns joined by "|", in a fixed order; only the columns named.
inline QStringList filas(platform::Database &p_BD, const QString &p_strTabla, const QStringList &p_Columnas)
{
    QStringList resultado;
    const QString lista = p_Columnas.join(QStringLiteral(", "));
    platform::RowReader lector = p_BD.read(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(lista, p_strTabla));
    while (lector.next()) {
        QStringList valores;
        for (int i = 0; i < lector.fieldCount(); ++i)
            valores << lector.text(i);
        resultado << valores.join(u'|');
    }
    return resultado;
}

}  // namespace datosescritura
