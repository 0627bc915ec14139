/*
 * Loads a message table from a database into memory and answers lookups by type and code in
 * Castilian or Basque. booCargarMensajes refills m_tabla and strMensaje reads from it, so the load
 * must come first. Both sides build their keys with claveMensaje; a change to the key on one side
 * only would leave every message unfound.
 */
#include "clsGestorMensajes.h"

#include "Atrapar.h"
#include "HelperSupport.h"
#include "KVG_BAS.h"
#include "MessageBox.h"
#include "NombreSql.h"
#include "RunError.h"

namespace gmi {

QString claveMensaje(const QString &p_strTipo, const QString &p_strCodigo)
{
    // Case and outer blanks do not count: " men" and "300" give K_MEN_300.
    return QStringLiteral("K_") + p_strTipo.trimmed().toUpper() + u'_' + p_strCodigo.trimmed().toUpper();
}

bool clsGestorMensajes::clsTablaMensajes::booAgregarMensaje(const QString &p_strTipo, const QString &p_strCodigo,
                                                            const Collection &p_Fila)
{
    const QString key = claveMensaje(p_strTipo, p_strCodigo);
    if (m_filas.tryAdd(p_Fila, key))
        return true;
    platform::messageBox().show(helpers::localized(QStringLiteral("Agregar Mensaje"), QStringLiteral("Mezua gehitu")),
                                helpers::localized(QStringLiteral("Mensaje repetido: "), QStringLiteral("Mezu errepikatua: ")) + key, platform::MsgIcon::Information,
                                platform::MsgButtons::Ok);
    return false;
}

std::optional<QString> clsGestorMensajes::clsTablaMensajes::texto(const QString &p_strTipo,
                                                                  const QString &p_strCodigo,
                                                                  const QString &p_strIdioma) const
{
    const Variant *fila = m_filas.find(claveMensaje(p_strTipo, p_strCodigo));
    if (!fila)
        return std::nullopt;
    const std::optional<Collection> columnas = fila->toCollection();
    if (!columnas)
        return std::nullopt;
    // The comparison is exact, so a lower-case "e" would take the Castilian column; strMensaje
    // normalises the language before it calls.
    const Variant *valor = columnas->find(p_strIdioma == QLatin1String("E") ? strCampoEus : strCampoCas);
    if (!valor)
        return std::nullopt;
    return valor->toString();
}

bool clsGestorMensajes::booCargarMensajes(platform::Database &p_Dtb, const QString &p_strTabla)
{
    bool ok = true;
    // Emptied first, so that a reload does not report the previous rows as repeated. If the query
    // then fails, the table stays empty.
    m_tabla.Clear();
    m_tabla.strCampoCas = QStringLiteral("DES_CAS");
    m_tabla.strCampoEus = QStringLiteral("DES_EUS");
    const bool ran = helpers::atrapar(helpers::localized(QStringLiteral("Cargar Tabla"), QStringLiteral("Taula kargatu")), [&] {
        // A table name cannot be a bound parameter, so it goes into the text as a quoted
        // identifier.
        const std::optional<Collection> filas = KVG_BAS::colConsultaDAO(
            p_Dtb, QStringLiteral("SELECT * FROM ") + nombreSql(p_strTabla) + QStringLiteral(" ORDER BY [CODIGO]"));
        if (!filas) {
            // The return leaves only the lambda, which atrapar sees as a normal end; ok carries
            // the failure out.
            ok = false;
            return;
        }
        for (const auto &entry : *filas) {
            const Collection fila = helpers::coleccionDe(entry.value);
            const Variant *tipo = fila.find(QStringLiteral("TIPO"));
            const Variant *codigo = fila.find(QStringLiteral("CODIGO"));
            // A row without these columns ends the load with False, and the rows added before it
            // remain.
            if (!tipo || !codigo)
                throw RunError::fromNumber(kErrInvalidProcedureCall);
            // A repeated message makes the result False but does not stop the load; the rows after
            // it are still added.
            if (!m_tabla.booAgregarMensaje(tipo->toString(), codigo->toString(), fila))
                ok = false;
        }
    });
    return ran && ok;
}

QString clsGestorMensajes::strMensaje(const QString &p_strCodigo, const QString &p_strTipo,
                                      const QString &p_strIdioma) const
{
    QString text;
    helpers::atrapar(helpers::localized(QStringLiteral("Obtener Mensaje"), QStringLiteral("Mezua lortu")), [&] {
        const QString codigo = p_strCodigo.trimmed().toUpper();
        const QString tipo = p_strTipo.trimmed().toUpper();
        // Any language other than "E", an empty one included, is answered in Castilian.
        const QString idioma = p_strIdioma.trimmed().toUpper() == QLatin1String("E") ? QStringLiteral("E")
                                                                                      : QStringLiteral("C");
        const std::optional<QString> found = m_tabla.texto(tipo, codigo, idioma);
        // Only a missing row or column brings up the box; a message whose text is empty is
        // returned as it is.
        if (!found) {
            platform::messageBox().show(helpers::localized(QStringLiteral("Mensaje"), QStringLiteral("Mezua")),
                                        helpers::localized(QStringLiteral("No se encuentra el mensaje Tipo: '%1', Código: '%2'"),
                                                           QStringLiteral("Ez da mezua aurkitzen. Mota: '%1', kodea: '%2'"))
                                            .arg(tipo, codigo),
                                        platform::MsgIcon::Exclamation, platform::MsgButtons::Ok);
            return;
        }
        text = found->trimmed();
    });
    return text;
}

}  // namespace gmi
