/*
 * Finds user texts by group, number and language, from two groups held in memory or from the
 * message table through a bounded cache. booInicializar must succeed first: it opens the database
 * and fills both groups. strMensaje then looks at the global group, next at the local one, and
 * sends any other group to strMensajeInmediato. Group names are upper-cased and trimmed before
 * they are compared, bound or used in a key, so the same group is recognised in each of these
 * places.
 */
#include "clsGestorMensajes.h"

#include "HelperSupport.h"
#include "RunError.h"
#include "StorageEngine.h"
#include "Idioma.h"

using helpers::reportFailure;
using helpers::trimBlanks;
using helpers::upperTrim;

namespace {

QString descriptionOf(const std::exception &error) { return RunError::describe(error); }

// A text column's value; Null is not a text (94).
QString textOf(const platform::Recordset &rows, const QString &column) { return rows.value(column).asText(); }

int32_t numberOf(const platform::Recordset &rows, const QString &column) { return rows.value(column).asLong(); }

}  // namespace

// Both groups exist, empty, from the start, so the accessors and strMensaje can dereference them
// before booInicializar has run. No database is open yet.
clsGestorMensajes::clsGestorMensajes()
    : m_objTablaGlobal(std::make_shared<clsTablaMensajes>()), m_objTablaLocal(std::make_shared<clsTablaMensajes>())
{
}

// Defined here and not in the header, where platform::Database is only declared: the unique_ptr
// needs the complete type to delete it.
clsGestorMensajes::~clsGestorMensajes()
{
    m_objTablaGlobal.reset();
    m_objTablaLocal.reset();
    m_colInmediatos.clear();
    CerrarServidorMensajes();
}

void clsGestorMensajes::CerrarServidorMensajes() { m_dtbMensajes.reset(); }

bool clsGestorMensajes::booConectarServidorMensajes(const QString &p_strRuta)
{
    // The old connection goes first, so a failed open leaves none instead of the previous file's.
    // Open reports failure by an empty pointer and the filled error, which is why the pointer is
    // tested.
    CerrarServidorMensajes();
    platform::EngineError error;
    m_dtbMensajes = platform::Database::open(p_strRuta, false, true, error);
    if (!m_dtbMensajes) {
        reportFailure(QStringLiteral("Conectar Servidor de Mensajes"), error.description);
        return false;
    }
    return true;
}

bool clsGestorMensajes::booInicializar(const QString &p_strBaseDatos, const QString &p_strTablaGlobal,
                                       const QString &p_strTablaLocal)
{
    try {
        const QString global = upperTrim(p_strTablaGlobal);
        const QString local = upperTrim(p_strTablaLocal);
        if (!booConectarServidorMensajes(p_strBaseDatos))
            return false;
        if (!booCargarGrupoMensajes(global, *m_objTablaGlobal))
            return false;
        if (!booCargarGrupoMensajes(local, *m_objTablaLocal))
            return false;
        // Texts cached from an earlier file must not answer for the one just opened.
        m_colInmediatos.clear();
        return true;
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Inicializar gestor Mensajes"), descriptionOf(error));
    }
    return false;
}

bool clsGestorMensajes::booCargarGrupoMensajes(const QString &p_strNombre, clsTablaMensajes &p_objTabla)
{
    const QString title = QStringLiteral("Cargar Tabla");
    const QString name = upperTrim(p_strNombre);
    p_objTabla.Inicializar();
    p_objTabla.strNombre(name);

    platform::Recordset rows;
    try {
        // Thrown so that a missing connection takes the same path as a failed query: one box and
        // false.
        if (!m_dtbMensajes)
            throw RunError::fromNumber(kErrObjectRequired);
        // Table and column names cannot be bound, so they are joined in from the settable fields;
        // only the group's name is a bound value.
        rows = m_dtbMensajes->openRecordset(QStringLiteral("SELECT * FROM ") + m_strTabla + QStringLiteral(" WHERE ")
                                                + m_strCampoObjeto + QStringLiteral(" = ?"),
                                            platform::Bindings{Variant(name)});
    } catch (const std::exception &error) {
        reportFailure(title, descriptionOf(error));
        return false;
    }

    // A bad row does not stop the load: it is reported, the rest are still added, and the answer
    // becomes false. All three values are read before the add, so a row with a Null text adds
    // neither language.
    bool failed = false;
    for (; !rows.eof(); rows.moveNext()) {
        try {
            const QString basque = textOf(rows, m_strCampoEus);
            const QString castilian = textOf(rows, m_strCampoCas);
            const int32_t number = numberOf(rows, m_strCampoCodigo);
            if (!p_objTabla.booAgregarMensaje(number, castilian, basque))
                failed = true;
        } catch (const std::exception &error) {
            reportFailure(title, descriptionOf(error));
            failed = true;
        }
    }
    rows.close();
    return !failed;
}

bool clsGestorMensajes::booCargarTablaMensajes(const QString &p_strNombre)
{
    try {
        const QString name = upperTrim(p_strNombre);
        if (name.isEmpty())
            return false;
        // Only the local group's name is compared, which saves a reload when the same group is
        // asked for repeatedly.
        if (name == m_objTablaLocal->strNombre())
            return true;
        return booCargarGrupoMensajes(name, *m_objTablaLocal);
    } catch (const std::exception &) {
        return false;
    }
}

QString clsGestorMensajes::strMensaje(const QString &p_strObjeto, int32_t p_lngCodigo, const QString &p_strIdioma)
{
    try {
        const QString group = upperTrim(p_strObjeto);
        // Reduced to the language code first, so that cache keys agree however the caller wrote
        // the language.
        const QString language = Idioma::leer(p_strIdioma).strCodigo();
        QString text;
        // The first group whose name matches is final: a number missing there shows the box of
        // clsTablaMensajes and gives the empty text, without trying the table. The direct query
        // gives the empty text silently.
        if (group == m_objTablaGlobal->strNombre())
            text = m_objTablaGlobal->strMensaje(p_lngCodigo, language);
        else if (group == m_objTablaLocal->strNombre())
            text = m_objTablaLocal->strMensaje(p_lngCodigo, language);
        else
            text = strMensajeInmediato(group, p_lngCodigo, language);
        return trimBlanks(text);
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Obtener Mensaje"), descriptionOf(error));
    }
    return QString();
}

QString clsGestorMensajes::strClaveInmediato(const QString &p_strObjeto, int32_t p_lngCodigo, const QString &p_strIdioma)
{
    // Group "Pagos", number 7 and language "E" give "PAGOS_000007_E".
    return upperTrim(p_strObjeto + u'_' + messageNumberText(p_lngCodigo) + u'_' + p_strIdioma);
}

QString clsGestorMensajes::strBuscarInmediato(const QString &p_strObjeto, int32_t p_lngCodigo,
                                              const QString &p_strIdioma) const
{
    const Variant *text = m_colInmediatos.find(strClaveInmediato(p_strObjeto, p_lngCodigo, p_strIdioma));
    // An absent key and an empty stored text look the same to the caller, which treats both as a
    // miss.
    return text ? text->toString() : QString();
}

void clsGestorMensajes::GuardarInmediato(const QString &p_strObjeto, int32_t p_lngCodigo, const QString &p_strIdioma,
                                         const QString &p_strTexto)
{
    // Makes room before adding: at 500 entries the first, which is the oldest, goes, leaving 499
    // and then 500 again. Reading an entry does not move it, so the order is by insertion and not
    // by last use.
    if (m_colInmediatos.count() >= kMaximoInmediatos)
        m_colInmediatos.removeAt(1);
    m_colInmediatos.tryAdd(Variant(trimBlanks(p_strTexto)), strClaveInmediato(p_strObjeto, p_lngCodigo, p_strIdioma));
}

QString clsGestorMensajes::strMensajeInmediato(const QString &p_strObjeto, int32_t p_lngCodigo,
                                               const QString &p_strIdioma)
{
    const QString group = upperTrim(p_strObjeto);
    const QString language = upperTrim(p_strIdioma);
    // The cache is asked before the connection is checked, so a text already kept is served even
    // with no database open.
    const QString cached = strBuscarInmediato(group, p_lngCodigo, language);
    if (!cached.isEmpty())
        return trimBlanks(cached);

    try {
        if (!m_dtbMensajes)
            throw RunError::fromNumber(kErrObjectRequired);
        platform::Recordset rows = m_dtbMensajes->openRecordset(
            QStringLiteral("SELECT * FROM ") + m_strTabla + QStringLiteral(" WHERE ") + m_strCampoObjeto
                + QStringLiteral(" = ? AND ") + m_strCampoCodigo + QStringLiteral(" = ?"),
            platform::Bindings{Variant(group), Variant(p_lngCodigo)});
        QString text;
        // Only the first matching row is used. Without a row the text stays empty and no box is
        // shown.
        if (!rows.eof())
            text = textOf(rows, Idioma(language).booEuskera() ? m_strCampoEus : m_strCampoCas);
        rows.close();
        // An empty text is not stored, since strBuscarInmediato could not tell it from a miss.
        if (!text.isEmpty())
            GuardarInmediato(group, p_lngCodigo, language, text);
        return trimBlanks(text);
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Mensaje Inmediato"), descriptionOf(error));
    }
    return QString();
}
