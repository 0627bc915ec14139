#include "ListasFixture.h"

#include "Currency.h"
#include "QORVA_MAIN.h"
#include "clsGestorPantallas.h"
#include "clsInterfazAlmacDAO36.h"
#include "ctrlLista.h"

#include <QTreeWidget>

void ListasTest::SetUp()
{
    ModelTest::SetUp();
    if (HasFatalFailure())
        return;
    QORVA_MAIN::objGestorPantallas = std::make_shared<clsGestorPantallas>();
    ASSERT_TRUE(QORVA_MAIN::objGestorPantallas->booCargarGestorPantallas(*QORVA_MAIN::objBDLectura));
}

QStringList ListasTest::filasLista(ctrlLista &p_grd)
{
    QStringList resultado;
    auto *vista = p_grd.findChild<QTreeWidget *>(QStringLiteral("lsvLista"));
    for (int i = 0; i < vista->topLevelItemCount(); ++i) {
        QStringList celdas;
        for (int c = 0; c < vista->columnCount(); ++c)
            if (!vista->isColumnHidden(c) && vista->columnWidth(c) > 0)
                celdas << vista->topLevelItem(i)->text(c).trimmed();
        resultado << celdas.join(u'|');
    }
    return resultado;
}

void ListasTest::declaracionCompleta(const QString &p_strNif, int p_lngEjercicio, const QString &p_strPeriodo,
                                     int p_lngSecuencia, int p_lngOperaciones, int p_lngRectificaciones)
{
    platform::Transaction transaccion(bd());
    sql(QStringLiteral("INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO, SECUENCIA, SUSTITUTIVA, FECHA, HORA, DESTINO)"
                       " VALUES (?, ?, ?, ?, 'N', '15/01/2012', '10:20:30', 'T')"),
        platform::Bindings{p_strNif, p_lngEjercicio, p_strPeriodo, p_lngSecuencia});
    for (int i = 1; i <= p_lngOperaciones; ++i) {
        const QString nifCom = QStringLiteral("FR%1").arg(i, 9, 10, QLatin1Char('0'));
        sql(QStringLiteral("INSERT INTO OPERACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, COD_PAIS, NIF_COM, "
                           "CLAVE, NOMBRE, BASE_IMP, MARCA) VALUES (?, ?, ?, ?, 'FR', ?, ?, ?, ?, ?)"),
            platform::Bindings{p_strNif, p_lngEjercicio, p_strPeriodo, p_lngSecuencia, nifCom,
                               QString(QChar(u"EASIT"[i / 50 % 5])), QStringLiteral("OPERADOR %1").arg(i),
                               *Currency::fromText(QStringLiteral("%1.25").arg(i)), i % 7 == 0 ? QStringLiteral("*") : QString()});
        sql(QStringLiteral("INSERT OR IGNORE INTO OPERADORES (NIF_DECL, NIF, COD_PAIS, NOMBRE) VALUES (?, ?, 'FR', ?)"),
            platform::Bindings{p_strNif, nifCom, QStringLiteral("OPERADOR %1").arg(i)});
    }
    for (int i = 1; i <= p_lngRectificaciones; ++i) {
        sql(QStringLiteral("INSERT INTO RECTIFICACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, COD_PAIS_D, "
                           "NIF_COM_D, CLAVE_D, EJERCICIO, PERIODO, NOMBRE_D, BASE_DECL, COD_PAIS_R, NIF_COM_R, CLAVE_R, "
                           "NOMBRE_R, BASE_RECT) VALUES (?, ?, ?, ?, 'DE', ?, 'E', ?, '1T', ?, ?, 'DE', ?, 'E', ?, ?)"),
            platform::Bindings{p_strNif, p_lngEjercicio, p_strPeriodo, p_lngSecuencia,
                               QStringLiteral("DE%1").arg(i, 9, 10, QLatin1Char('0')), p_lngEjercicio - 1,
                               QStringLiteral("RECTIFICADO %1").arg(i), *Currency::fromText(QStringLiteral("%1.00").arg(i)),
                               QStringLiteral("DE%1").arg(i, 9, 10, QLatin1Char('0')), QStringLiteral("RECTIFICADO %1").arg(i),
                               *Currency::fromText(QStringLiteral("%1.50").arg(i))});
    }
    transaccion.commit();
}
