#include "clsGestorErrores.h"

#include "HelperSupport.h"
#include "KVG_BAS.h"
#include "KVG_COL.h"
#include "RunError.h"
#include "StorageEngine.h"
#include "clsDefCampo.h"
#include "clsDefError.h"
#include "clsDefObjeto.h"
#include "clsListaErrores.h"
#include "clsRegError.h"

using helpers::reportFailure;
using helpers::upperTrim;

namespace {

// A text of a loaded row as a long integer; throws the conversion's RunError (13, 6, 94).
int32_t longOf(const Variant &value) { return value.asLong(); }

QString textOf(const Collection &row, int position) { return row.item(position).toString(); }

// The long integer at a position of a loaded row; a value that does not convert is shown under
// `title`, sets `failed` and gives 0.
int32_t longAt(const Collection &row, int position, const QString &title, bool &failed)
{
    try {
        return longOf(row.item(position));
    } catch (const RunError &error) {
        reportFailure(title, error.description());
        failed = true;
    }
    return 0;
}

// Text literal for a statement: between single quotes, every quote inside doubled.
QString quotedText(const QString &text)
{
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

}  // namespace

clsGestorErrores::clsGestorErrores() = default;
clsGestorErrores::~clsGestorErrores() = default;

void clsGestorErrores::colErrores(const Collection &value)
{
    m_colErrores = value;
    ++m_generation;
}

void clsGestorErrores::colObjetos(const Collection &value)
{
    m_colObjetos = value;
    ++m_generation;
}

std::shared_ptr<clsDefError> clsGestorErrores::findDefError(int32_t code) const
{
    const Variant *item = m_colErrores.find(QString::number(code));
    return item ? item->objectAs<clsDefError>() : nullptr;
}

std::shared_ptr<clsDefObjeto> clsGestorErrores::findDefObjeto(const QString &normalisedName) const
{
    const Variant *item = m_colObjetos.find(normalisedName);
    return item ? item->objectAs<clsDefObjeto>() : nullptr;
}

std::shared_ptr<clsDefCampo> clsGestorErrores::findDefCampo(const QString &normalisedObject,
                                                            const QString &normalisedField) const
{
    const auto objeto = findDefObjeto(normalisedObject);
    return objeto ? objeto->findCampo(normalisedField) : nullptr;
}

std::shared_ptr<clsDefError> clsGestorErrores::objDefError(int32_t p_lngCodigoError) const
{
    auto definition = findDefError(p_lngCodigoError);
    if (!definition)
        reportFailure(QStringLiteral("Propiedad Obtener Error"),
                      QStringLiteral("No existe el error con código %1 en la tabla de errores %2")
                          .arg(p_lngCodigoError)
                          .arg(m_strTablaErrores.toUpper()));
    return definition;
}

std::shared_ptr<clsDefObjeto> clsGestorErrores::objDefObjeto(QString &p_strNombreObjeto) const
{
    p_strNombreObjeto = upperTrim(p_strNombreObjeto);
    auto objeto = findDefObjeto(p_strNombreObjeto);
    if (!objeto)
        reportFailure(QStringLiteral("Propiedad Obtener Objeto"),
                      QStringLiteral("No existe el objeto ") + p_strNombreObjeto
                          + QStringLiteral(" en la tabla de objetos ") + m_strTablaObjetos.toUpper());
    return objeto;
}

std::shared_ptr<clsDefCampo> clsGestorErrores::objDefCampo(QString &p_strNombreObjeto,
                                                           QString &p_strNombreCampo) const
{
    p_strNombreObjeto = upperTrim(p_strNombreObjeto);
    p_strNombreCampo = upperTrim(p_strNombreCampo);
    const auto objeto = objDefObjeto(p_strNombreObjeto);
    return objeto ? objeto->objCampo(p_strNombreCampo) : nullptr;
}

bool clsGestorErrores::booCampoGenerico(const QString &p_strCampo) const
{
    const QString name = upperTrim(p_strCampo);
    return name == strCampoGenerico_Aviso() || name == strCampoGenerico_Error();
}

bool clsGestorErrores::booEsTipoRegistro(const clsRegError &p_objRegError, const QString &p_strTipo) const
{
    const auto definition = objDefError(p_objRegError.lngCodigo());
    return definition && definition->strTipo() == p_strTipo;
}

bool clsGestorErrores::booEsGraveRegistro(const clsRegError &p_objRegError) const
{
    return booEsTipoRegistro(p_objRegError, strCodigoGRAVE());
}

bool clsGestorErrores::booEsAvisoRegistro(const clsRegError &p_objRegError) const
{
    return booEsTipoRegistro(p_objRegError, strCodigoAVISO());
}

bool clsGestorErrores::booEsMensajeRegistro(const clsRegError &p_objRegError) const
{
    return booEsTipoRegistro(p_objRegError, strCodigoMENSAJE());
}

std::shared_ptr<clsListaErrores> clsGestorErrores::objCrearListaErrores()
{
    try {
        // Made with this manager: a manager of its own, thrown away at once, would cost each
        // validated record its construction.
        return std::make_shared<clsListaErrores>(shared_from_this());
    } catch (const std::bad_weak_ptr &) {
        reportFailure(QStringLiteral("Crear Lista Errores"),
                      RunError::standardDescription(kErrObjectRequired));
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Crear Lista Errores"), QString::fromLocal8Bit(error.what()));
    }
    return nullptr;
}

bool clsGestorErrores::booInicializar()
{
    // The table names are matched without case by the engine; the path stays as given.
    m_strTablaErrores = upperTrim(m_strTablaErrores);
    m_strTablaObjetos = upperTrim(m_strTablaObjetos);
    m_strTablaMaestroObjetos = upperTrim(m_strTablaMaestroObjetos);

    std::unique_ptr<platform::Database> database;
    if (!booAbrirBaseDatos(database, m_strBDL, false, true))
        return false;

    bool ok = true;
    try {
        ok = booCargarErrores(*database) && ok;
        ok = booCargarObjetos(*database) && ok;
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Inicializar Gestor de Errores"), RunError::describe(error));
        ok = false;
    }
    ++m_generation;
    CerrarBD(database);
    return ok;
}

bool clsGestorErrores::booAbrirBaseDatos(std::unique_ptr<platform::Database> &p_dtb, const QString &p_strRuta,
                                         bool p_booExclusivo, bool p_booSoloLectura)
{
    platform::EngineError error;
    p_dtb = platform::Database::open(p_strRuta, p_booExclusivo, p_booSoloLectura, error);
    if (!p_dtb) {
        reportFailure(QStringLiteral("Abrir Base Datos"), error.description);
        return false;
    }
    return true;
}

void clsGestorErrores::CerrarBD(std::unique_ptr<platform::Database> &p_dtb) { p_dtb.reset(); }

std::optional<Collection> clsGestorErrores::rowsOf(platform::Database &p_dtb, const QString &table,
                                                   const QString &missing, const QString &sql, const QString &title)
{
    if (!KVG_BAS::booExisteTabla(p_dtb, table)) {
        reportFailure(title, missing + u' ' + table.toUpper() + QStringLiteral(" en la base de datos"));
        return std::nullopt;
    }
    Collection rows;
    if (!KVG_BAS::booConsultaDAO(p_dtb, rows, sql, 0, QString(), false, false)) {
        reportFailure(title, QStringLiteral("No se ha podido ejecutar la consulta [ ") + sql
                                 + QStringLiteral(" ] en la base de datos"));
        return std::nullopt;
    }
    return rows;
}

bool clsGestorErrores::booCargarErrores(platform::Database &p_dtb)
{
    const QString title = QStringLiteral("Cargar Errores");
    const QString sql = QStringLiteral("SELECT CODIGO, TXT_CAS, TXT_EUS, TIPO, ORDEN FROM ") + m_strTablaErrores
                      + QStringLiteral(" ORDER BY ORDEN");
    const std::optional<Collection> rows =
        rowsOf(p_dtb, m_strTablaErrores, QStringLiteral("No existe la tabla de errores"), sql, title);
    if (!rows)
        return false;

    bool failed = false;
    for (const auto &entry : *rows) {
        const Collection row = *entry.value.toCollection();
        auto definition = std::make_shared<clsDefError>();
        definition->lngCodigo(longAt(row, 1, title, failed));
        definition->strDesCas(textOf(row, 2));
        definition->strDesEus(textOf(row, 3));
        definition->lngOrden(longAt(row, 5, title, failed));

        // The kind is stored as its canonical word, so that a table that spells it " grave "
        // or "GRV" cannot hide a grave error from the exact comparisons of the lists.
        const QString stored = textOf(row, 4);
        const QString canonical = clsDefError::canonicalType(stored);
        Variant candidate(canonical.isEmpty() ? stored : canonical);
        if (!definition->booValidarTipoError(candidate)) {
            reportFailure(title, QStringLiteral("El tipo de error ") + stored.toUpper()
                                     + QStringLiteral(" es inválido"));
            return false;
        }
        definition->strTipo(candidate.toString());

        if (failed)
            continue;
        const QString key = QString::number(definition->lngCodigo());
        if (KVG_COL::booExisteElemento(key, m_colErrores)) {
            reportFailure(title, QStringLiteral("El error con código ") + key
                                     + QStringLiteral(" ya existe en la tabla de errores ")
                                     + m_strTablaErrores.toUpper() + QStringLiteral(" de la base de datos"));
            return false;
        }
        m_colErrores.add(Variant(std::shared_ptr<ObjectBase>(definition)), key);
    }
    return !failed;
}

bool clsGestorErrores::booCargarObjetos(platform::Database &p_dtb)
{
    const QString title = QStringLiteral("Cargar Objetos - Campos");
    const QString sql = QStringLiteral("SELECT OBJETO, DES_CAS, DES_EUS, ORDEN FROM ") + m_strTablaMaestroObjetos
                      + QStringLiteral(" ORDER BY ORDEN");
    const std::optional<Collection> rows =
        rowsOf(p_dtb, m_strTablaMaestroObjetos, QStringLiteral("No existe la tabla maestro"), sql, title);
    if (!rows)
        return false;

    bool failed = false;
    for (const auto &entry : *rows) {
        const Collection row = *entry.value.toCollection();
        auto objeto = std::make_shared<clsDefObjeto>();
        objeto->strNombre(textOf(row, 1));
        objeto->strDesCas(textOf(row, 2));
        objeto->strDesEus(textOf(row, 3));
        objeto->lngOrden(longAt(row, 4, title, failed));
        QString name = objeto->strNombre();
        const std::optional<Collection> campos = colCargarCampos(p_dtb, name);
        if (!campos)
            return false;
        objeto->colCampos(*campos);

        if (failed)
            continue;
        if (KVG_COL::booExisteElemento(objeto->strNombre(), m_colObjetos)) {
            reportFailure(title, QStringLiteral("El objeto ") + objeto->strNombre()
                                     + QStringLiteral(" ya existe en la tabla de maestro ")
                                     + m_strTablaMaestroObjetos.toUpper() + QStringLiteral(" de la base de datos"));
            return false;
        }
        m_colObjetos.add(Variant(std::shared_ptr<ObjectBase>(objeto)), objeto->strNombre());
    }
    return !failed;
}

std::optional<Collection> clsGestorErrores::colCargarCampos(platform::Database &p_dtb, QString &p_strObjeto)
{
    const QString title = QStringLiteral("Cargar Campos");
    p_strObjeto = upperTrim(p_strObjeto);
    const QString sql = QStringLiteral("SELECT CAMPO, DES_CAS, DES_EUS, ORDEN FROM ") + m_strTablaObjetos
                      + QStringLiteral(" WHERE OBJETO = ") + quotedText(p_strObjeto)
                      + QStringLiteral(" ORDER BY ORDEN");
    const std::optional<Collection> rows =
        rowsOf(p_dtb, m_strTablaObjetos, QStringLiteral("No existe la tabla de objetos"), sql, title);
    if (!rows)
        return std::nullopt;

    Collection campos;
    bool failed = false;
    for (const auto &entry : *rows) {
        const Collection row = *entry.value.toCollection();
        auto campo = std::make_shared<clsDefCampo>();
        campo->strNombre(textOf(row, 1));
        campo->strDesCas(textOf(row, 2));
        campo->strDesEus(textOf(row, 3));
        campo->lngOrden(longAt(row, 4, title, failed));
        if (failed)
            continue;
        if (KVG_COL::booExisteElemento(campo->strNombre(), campos)) {
            reportFailure(title, QStringLiteral("El campo ") + campo->strNombre() + QStringLiteral(" del objeto ")
                                     + p_strObjeto + QStringLiteral(" ya existe en la tabla de objetos ")
                                     + m_strTablaObjetos.toUpper() + QStringLiteral(" de la base de datos"));
            return std::nullopt;
        }
        campos.add(Variant(std::shared_ptr<ObjectBase>(campo)), campo->strNombre());
    }
    if (failed)
        return std::nullopt;
    return campos;
}
