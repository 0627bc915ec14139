/*
 * Loads one reference table into memory and answers look-ups on it by code. Loading replaces the
 * rows and empties both memories, so no answer of an earlier table survives. Text and number
 * look-ups share one path, from code to row and from row to column, and a missing row or column
 * ends it with false. Descriptions and end months pass through a bounded memory first; order and
 * online code are read from the rows at each call.
 */
#include "clsLstDescrip.h"

#include "Atrapar.h"
#include "HelperSupport.h"
#include "KVG_BAS.h"
#include "MessageBox.h"
#include "NombreSql.h"
#include "RunError.h"

namespace zhm {

namespace {

// The answer kept for the text, or found now and kept while there is room.
template <class T, class Buscar>
std::optional<T> recordar(QHash<QString, std::optional<T>> &p_memoria, const QString &p_strClave, Buscar &&p_buscar)
{
    // An entry holding nullopt is a remembered "not found", which differs from no entry at all: a
    // code missing from the table is searched once and then refused from memory.
    if (const auto recordada = p_memoria.constFind(p_strClave); recordada != p_memoria.cend())
        return *recordada;
    std::optional<T> valor = p_buscar();
    if (p_memoria.size() < clsLstDescrip::kRecordados)
        p_memoria.insert(p_strClave, valor);
    return valor;
}

}  // namespace

bool clsLstDescrip::booCargar_Descripciones(const QString &p_strTabla, const QString &p_strCampoClave)
{
    bool ok = false;
    // Emptied before the query, so a load that fails leaves an empty list and not the rows of the
    // table before.
    m_filas = Collection();
    m_descripciones.clear();
    m_mesesFin.clear();
    try {
        if (!m_dtbLectura)
            throw RunError::fromNumber(kErrObjectVariableNotSet);
        const std::optional<Collection> filas = KVG_BAS::colConsultaDAO(
            *m_dtbLectura, QStringLiteral("SELECT * FROM ") + gmi::nombreSql(p_strTabla), 0, p_strCampoClave);
        if (filas) {
            m_filas = *filas;
            ok = true;
        }
    } catch (const std::exception &error) {
        platform::messageBox().show(helpers::localized(QStringLiteral("Cargar Fichero Descripciones"), QStringLiteral("Deskribapen-fitxategia kargatu")),
                                    QString::fromUtf8(error.what()) + u':', platform::MsgIcon::Information,
                                    platform::MsgButtons::Ok);
    }
    return ok;
}

const Variant *clsLstDescrip::columna(const QString &p_strClave, const QString &p_strColumna) const
{
    const Variant *fila = m_filas.find(p_strClave);
    if (!fila)
        return nullptr;
    // A row is itself a collection of columns; a value that does not convert to one counts as a
    // missing column.
    const std::optional<Collection> columnas = fila->toCollection();
    return columnas ? columnas->find(p_strColumna) : nullptr;
}

bool clsLstDescrip::entero(const QString &p_strClave, const QString &p_strColumna, int16_t &p_valor) const
{
    p_valor = 0;
    const Variant *valor = columna(p_strClave, p_strColumna);
    if (!valor)
        return false;
    bool numero = false;
    const int leido = valor->toString().trimmed().toInt(&numero);
    // The text is read as a wider int first, so "40000" is refused here instead of wrapping to a
    // negative int16_t.
    if (!numero || leido < INT16_MIN || leido > INT16_MAX)
        return false;
    p_valor = int16_t(leido);
    return true;
}

bool clsLstDescrip::booObtenerDescripcion(const QString &p_strClave, QString &p_strDescripcion) const
{
    const std::optional<QString> descripcion = recordar(m_descripciones, p_strClave, [&]() -> std::optional<QString> {
        if (const Variant *valor = columna(p_strClave, QStringLiteral("TXT_CAS")))
            return valor->toString();
        return std::nullopt;
    });
    p_strDescripcion = descripcion.value_or(QString());
    return descripcion.has_value();
}

bool clsLstDescrip::booObtenerOrdenLista(const QString &p_strClave, int16_t &p_intOrden) const
{
    return entero(p_strClave, QStringLiteral("ORDEN"), p_intOrden);
}

bool clsLstDescrip::booObtenerMesFin(const QString &p_strClave, int16_t &p_intMesFin) const
{
    const std::optional<int16_t> mes = recordar(m_mesesFin, p_strClave, [&]() -> std::optional<int16_t> {
        int16_t leido = 0;
        if (entero(p_strClave, QStringLiteral("MESFIN"), leido))
            return leido;
        return std::nullopt;
    });
    // A missing month is handed out as 0, so only the returned answer tells it from a stored 0.
    p_intMesFin = mes.value_or(0);
    return mes.has_value();
}

bool clsLstDescrip::booObtenerCodigoXML(const QString &p_strClave, QString &p_strCodigo, const QString &) const
{
    p_strCodigo.clear();
    const Variant *valor = columna(p_strClave, QStringLiteral("CODIGO"));
    if (!valor)
        return false;
    p_strCodigo = valor->toString();
    return true;
}

}  // namespace zhm
