/*
 * Reads one table field's value out of a set of object instances and gives it the form SQL needs:
 * NULL, a plain number or a text. The field's definition is loaded first. After that a value goes
 * from the set to the object's instance, to the property, through the conversion to text and the
 * checks for the base type, and last, for a caller that wants text, to a literal. A read that
 * fails shows a box and returns nothing, which callers must keep apart from NULL. The length and
 * memory type asked of the object manager can be remembered until the owning table has them
 * forgotten.
 */
#include "clsConexionCampo.h"

#include "Avisos.h"
#include "FCC.h"
#include "HelperSupport.h"
#include "SqlTexto.h"
#include "StorageSupport.h"
#include "clsgestorObjetos.h"

using helpers::reportFailure;
using helpers::upperTrim;

std::optional<QString> clsConexionCampo::strValorBAS(const Collection &p_Datos, clsgestorObjetos &p_GestorObjetos) const
{
    const std::optional<sqltexto::ValorSQL> valor = valorBAS(p_Datos, p_GestorObjetos);
    return valor ? std::optional<QString>(sqltexto::strLiteral(*valor)) : std::nullopt;
}

namespace {

// The manager's answer, kept when it came without a box.
template <class T, class Pregunta> T recordado(std::optional<T> &p_Recordado, const Pregunta &p_preguntar)
{
    if (p_Recordado)
        return *p_Recordado;
    // The count is taken before the question and compared after it: with 7 before and 8 after, the
    // answer is returned but not kept, and the next call asks again.
    const quint64 avisos = gobj::numeroAvisos();
    T respuesta = p_preguntar();
    if (gobj::numeroAvisos() == avisos)
        p_Recordado = respuesta;
    return respuesta;
}

}  // namespace

int32_t clsConexionCampo::lngNumero(clsgestorObjetos &p_GestorObjetos) const
{
    return recordado(m_lngNumero, [&] { return p_GestorObjetos.lngNumero(m_strObjeto, m_strPropiedad); });
}

QString clsConexionCampo::strTipoMemoria(clsgestorObjetos &p_GestorObjetos) const
{
    return recordado(m_strTipoMemoria, [&] { return p_GestorObjetos.strTipoMemoria(m_strObjeto, m_strPropiedad); });
}

namespace {

const QString kTituloValorBAS = QStringLiteral("strValorBAS");

}  // namespace

std::optional<sqltexto::ValorSQL> clsConexionCampo::valorBAS(const Collection &p_Datos,
                                                             clsgestorObjetos &p_GestorObjetos,
                                                             bool p_booRecordado) const
{
    const std::optional<Collection> valores = instancia(p_Datos);
    return valores ? valorDe(*valores, p_GestorObjetos, p_booRecordado) : std::nullopt;
}

// An entry that exists but holds no collection ends like a missing one: the optional stays empty
// and the same box is shown.
std::optional<Collection> clsConexionCampo::instancia(const Collection &p_Datos) const
{
    try {
        const Variant *instancia = p_Datos.find(m_strObjeto);
        std::optional<Collection> valores = instancia ? instancia->toCollection() : std::nullopt;
        if (!valores)
            reportFailure(kTituloValorBAS, sqltexto::strObjetoAusente(m_strObjeto, m_strNombre, m_strTabla, m_strConexion));
        return valores;
    } catch (const std::exception &error) {
        reportFailure(kTituloValorBAS, storage::descripcionDe(error));
        return std::nullopt;
    }
}

// With p_booRecordado the length comes from this field's memory, which holds good only after
// clsConexionTabla::comprobarAtributos has compared the definitions. strValorBAS leaves the flag
// false and needs no such step.
std::optional<sqltexto::ValorSQL> clsConexionCampo::valorDe(const Collection &p_Instancia,
                                                            clsgestorObjetos &p_GestorObjetos,
                                                            bool p_booRecordado) const
{
    using sqltexto::ValorSQL;
    try {
        const Variant *valor = p_Instancia.find(m_strPropiedad);
        if (!valor) {
            reportFailure(kTituloValorBAS,
                          storage::textoIdioma("El objeto '%1' no tiene la propiedad '%2' (campo '%3' de la "
                                               "tabla '%4' de la conexión '%5').",
                                               "'%1' objektuak ez du '%2' propietaterik ('%5' konexioko "
                                               "'%4' taulako '%3' eremua).")
                              .arg(m_strObjeto, m_strPropiedad, m_strNombre, m_strTabla, m_strConexion));
            return std::nullopt;
        }
        const int32_t numero =
            p_booRecordado ? lngNumero(p_GestorObjetos) : p_GestorObjetos.lngNumero(m_strObjeto, m_strPropiedad);
        bool correcto = true;
        // Already trimmed of every blank: the conversion trims its answer.
        QString texto = strMEM_BAS(*valor, numero, &correcto);
        if (!correcto)
            return std::nullopt;  // the conversion has shown why
        // Tested before the types, so an empty text is NULL under TXT, NUM and FEC alike.
        if (texto.isEmpty())
            return ValorSQL{};
        // A NUM text that booNumeroPlano turns down is not refused: it falls through to the last
        // return and is written as a quoted text.
        if (m_booNumero && sqltexto::booNumeroPlano(texto))
            return ValorSQL{ValorSQL::Clase::Numero, texto};
        if (m_booFecha) {
            // Empty here means the text gave no date; NULL is written then, not an empty quoted
            // text.
            texto = strFechaMEM_BAS(texto);
            if (texto.isEmpty())
                return ValorSQL{};
        }
        return ValorSQL{ValorSQL::Clase::Texto, texto};
    } catch (const std::exception &error) {
        reportFailure(kTituloValorBAS, storage::descripcionDe(error));
        return std::nullopt;
    }
}

// Fills the members before checking them, so after false the object is half loaded and must be
// dropped, as booCargarTabla does with its new field. Load into a fresh object: the remembered
// length and memory type are not reset here.
bool clsConexionCampo::booCargarPropiedades(const QString &p_strConexion, const QString &p_strTabla,
                                            const Collection &p_Fila)
{
    try {
        m_strConexion = p_strConexion;
        m_strTabla = p_strTabla;
        // Trimming and capitals at load let later comparisons be exact: a type read as " num "
        // becomes "NUM" and sets m_booNumero.
        m_strNombre = upperTrim(p_Fila.item(1).toString());
        m_booClave = upperTrim(p_Fila.item(2).toString()) == QLatin1String("S");
        m_strObjeto = upperTrim(p_Fila.item(3).toString());
        m_strPropiedad = upperTrim(p_Fila.item(4).toString());
        m_strTipo = upperTrim(p_Fila.item(5).toString());
        m_booNumero = m_strTipo == QLatin1String("NUM");
        m_booFecha = m_strTipo == QLatin1String("FEC");
        const QString titulo = QStringLiteral("Carga de Campo");
        if (m_strTipo != QLatin1String("TXT") && m_strTipo != QLatin1String("NUM") &&
            m_strTipo != QLatin1String("FEC")) {
            reportFailure(titulo, QStringLiteral("Tipo de campo de conexión incorrecto: ") + p_strConexion + u',' +
                                      p_strTabla + u',' + m_strNombre + QStringLiteral(" de tipo '") + m_strTipo +
                                      u'\'');
            return false;
        }
        if (!sqltexto::booNombreValido(m_strNombre)) {
            reportFailure(titulo, sqltexto::strNombreNoValido(p_strConexion, p_strTabla, m_strNombre));
            return false;
        }
        return true;
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Cargar Propiedades"), storage::descripcionDe(error));
        return false;
    }
}
