/*
 * Finds captions left in Castilian by comparing what a window shows with a set of texts taken from
 * the read database. The set is built on first use by pairing CAS and EUS columns in the tables,
 * and is then shared by later calls. Captions and database texts pass through the same
 * normalisation, so they can be compared whole.
 */
#include "BarridoIdioma.h"

#include "StorageEngine.h"
#include "TestSupport.h"
#include "TextosIdioma.h"

#include <QHash>
#include <QSet>
#include <functional>
#include <memory>

namespace barrido {

namespace {

// Drops mnemonic marks, one final underscore and surplus spaces: "&Guardar  como_" becomes
// "Guardar como". The underscore is looked for before trimming, so one followed by a space stays.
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
    // Built once per process. If the database does not open, the set is empty and stays so.
    static const QSet<QString> textos = [] {
        QHash<QString, QString> pares;
        QSet<QString> vascos;
        platform::EngineError error;
        const std::unique_ptr<platform::Database> bd =
            platform::Database::open(testsupport::distFile(QStringLiteral("QORVAR10.MDB")), false, true, error);
        if (!bd)
            return QSet<QString>();
        // A query that throws ends quietly with the rows read so far, so one unreadable table does
        // not stop the others.
        auto consulta = [&](const QString &p_strSql, const std::function<void(const platform::RowReader &)> &p_fila) {
            try {
                platform::RowReader filas = bd->read(p_strSql);
                while (filas.next())
                    p_fila(filas);
            } catch (const platform::EngineException &) {
            }
        };
        auto texto = [](const platform::RowReader &p_Fila, int p_intColumna) { return normal(p_Fila.text(p_intColumna)); };
        QStringList tablas;
        consulta(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"),
                 [&](const platform::RowReader &p_Fila) { tablas << p_Fila.text(0); });
        for (const QString &tabla : tablas) {
            QStringList columnas;
            consulta(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(tabla),
                     [&](const platform::RowReader &p_Fila) { columnas << p_Fila.text(0); });
            for (const QString &columna : columnas) {
                if (!columna.contains(QLatin1String("CAS"), Qt::CaseInsensitive))
                    continue;
                QString vasca = columna;
                // DESCAS looks for DESEUS, for example. A name that holds CAS by chance finds no
                // partner and is skipped.
                vasca.replace(QLatin1String("CAS"), QLatin1String("EUS"), Qt::CaseInsensitive);
                if (!columnas.contains(vasca, Qt::CaseInsensitive))
                    continue;
                consulta(QStringLiteral("SELECT \"%1\", \"%2\" FROM \"%3\"").arg(columna, vasca, tabla),
                         [&](const platform::RowReader &p_Fila) {
                             const QString cas = texto(p_Fila, 0);
                             const QString eus = texto(p_Fila, 1);
                             // Recorded before the comparison, so a text that is identical in both
                             // languages in some row counts as Basque too.
                             vascos.insert(eus);
                             if (!cas.isEmpty() && !eus.isEmpty() && cas != eus)
                                 pares.insert(cas, eus);
                         });
            }
        }
        // Waits until the tables have been read, because a later one may hold a Castilian text as
        // Basque. With "Total"/"Guztira" in one row and "Total" as the Basque text of another,
        // "Total" is dropped.
        QSet<QString> resultado;
        for (auto it = pares.cbegin(); it != pares.cend(); ++it)
            if (!vascos.contains(it.key()))
                resultado.insert(it.key());
        return resultado;
    }();
    return textos;
}

}  // namespace

// Only a whole caption matches; a Castilian phrase inside a longer text is not reported. Results
// follow the map's key order.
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
