#include "BarridoIdioma.h"

#include "TestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QTreeWidget>
#include <QWidget>
#include <sqlite3.h>

namespace barrido {

namespace {

QString normal(QString p_strTexto)
{
    p_strTexto.remove(u'&');
    if (p_strTexto.endsWith(u'_'))
        p_strTexto.chop(1);
    return p_strTexto.simplified();
}

// Castilian texts of the read database whose Basque counterpart (the column of the same name
// with EUS for CAS) differs; texts that are also somebody's Basque text are left out.
const QSet<QString> &soloCastellano()
{
    static const QSet<QString> textos = [] {
        QHash<QString, QString> pares;
        QSet<QString> vascos;
        sqlite3 *bd = nullptr;
        const QByteArray ruta = testsupport::distFile(QStringLiteral("QORVAR10.MDB")).toUtf8();
        if (sqlite3_open_v2(ruta.constData(), &bd, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(bd);
            return QSet<QString>();
        }
        auto consulta = [&](const QString &p_strSql, const std::function<void(sqlite3_stmt *)> &p_fila) {
            sqlite3_stmt *sentencia = nullptr;
            if (sqlite3_prepare_v2(bd, p_strSql.toUtf8().constData(), -1, &sentencia, nullptr) == SQLITE_OK)
                while (sqlite3_step(sentencia) == SQLITE_ROW)
                    p_fila(sentencia);
            sqlite3_finalize(sentencia);
        };
        auto texto = [](sqlite3_stmt *p_sentencia, int p_intColumna) {
            return normal(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(p_sentencia, p_intColumna))));
        };
        QStringList tablas;
        consulta(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"),
                 [&](sqlite3_stmt *p_fila) { tablas << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(p_fila, 0))); });
        for (const QString &tabla : tablas) {
            QStringList columnas;
            consulta(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(tabla), [&](sqlite3_stmt *p_fila) {
                columnas << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(p_fila, 0)));
            });
            for (const QString &columna : columnas) {
                if (!columna.contains(QLatin1String("CAS"), Qt::CaseInsensitive))
                    continue;
                QString vasca = columna;
                vasca.replace(QLatin1String("CAS"), QLatin1String("EUS"), Qt::CaseInsensitive);
                if (!columnas.contains(vasca, Qt::CaseInsensitive))
                    continue;
                consulta(QStringLiteral("SELECT \"%1\", \"%2\" FROM \"%3\"").arg(columna, vasca, tabla), [&](sqlite3_stmt *p_fila) {
                    const QString cas = texto(p_fila, 0);
                    const QString eus = texto(p_fila, 1);
                    vascos.insert(eus);
                    if (!cas.isEmpty() && !eus.isEmpty() && cas != eus)
                        pares.insert(cas, eus);
                });
            }
        }
        sqlite3_close(bd);
        QSet<QString> resultado;
        for (auto it = pares.cbegin(); it != pares.cend(); ++it)
            if (!vascos.contains(it.key()))
                resultado.insert(it.key());
        return resultado;
    }();
    return textos;
}

}  // namespace

QStringList textosSoloCastellano(QWidget *p_ventana)
{
    QStringList hallados;
    auto mirar = [&](const QObject *p_control, const QString &p_strTexto) {
        const QString texto = normal(p_strTexto);
        if (!texto.isEmpty() && soloCastellano().contains(texto))
            hallados << QStringLiteral("%1: %2").arg(p_control->objectName(), texto);
    };
    mirar(p_ventana, p_ventana->windowTitle());
    for (QWidget *control : p_ventana->findChildren<QWidget *>()) {
        if (!control->isVisibleTo(p_ventana) && !qobject_cast<QMenu *>(control))
            continue;
        if (const auto *etiqueta = qobject_cast<const QLabel *>(control))
            mirar(control, etiqueta->text());
        else if (const auto *boton = qobject_cast<const QAbstractButton *>(control))
            mirar(control, boton->text());
        else if (const auto *marco = qobject_cast<const QGroupBox *>(control))
            mirar(control, marco->title());
        else if (const auto *arbol = qobject_cast<const QTreeWidget *>(control)) {
            for (int columna = 0; columna < arbol->columnCount(); ++columna)
                if (!arbol->isColumnHidden(columna))
                    mirar(control, arbol->headerItem()->text(columna));
        } else if (const auto *menu = qobject_cast<const QMenu *>(control)) {
            mirar(control, menu->title());
            for (const QAction *accion : menu->actions())
                if (accion->isVisible())
                    mirar(accion, accion->text());
        }
        mirar(control, control->toolTip());
    }
    return hallados;
}

}  // namespace barrido
