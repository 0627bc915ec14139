#include "BarridoIdioma.h"

#include "TestSupport.h"
#include "TextosIdioma.h"

#include <QHash>
#include <QSet>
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
    const QMap<QString, QString> textos = testsupport::textosVisibles(p_ventana);
    for (auto it = textos.cbegin(); it != textos.cend(); ++it)
        if (soloCastellano().contains(normal(it.value())))
            hallados << QStringLiteral("%1: %2").arg(it.key(), normal(it.value()));
    return hallados;
}

}  // namespace barrido
