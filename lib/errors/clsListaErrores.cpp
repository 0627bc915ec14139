#include "clsListaErrores.h"

#include "FirstErrorIndex.h"
#include "FirstErrorOrder.h"
#include "HelperSupport.h"
#include "MessageBox.h"
#include "RunError.h"
#include "clsCampoRegError.h"
#include "clsDefCampo.h"
#include "clsDefError.h"
#include "clsDefObjeto.h"
#include "clsGestorErrores.h"
#include "clsPropiedadesError.h"
#include "clsRegError.h"
#include "Idioma.h"

#include <limits>

using helpers::reportFailure;
using helpers::trimBlanks;
using helpers::upperTrim;

namespace {

// The title of a box that has none of its own: the library's name.
const QString kLibraryTitle = QStringLiteral("ZH61510_GERR");

bool isBlank(const QString &text) { return trimBlanks(text).isEmpty(); }

QString objectRequired() { return RunError::standardDescription(kErrObjectRequired); }

// Adds 1 to a counter kept at registration; past the largest value it is an overflow.
void increment(int32_t &counter)
{
    if (counter == std::numeric_limits<int32_t>::max())
        throw RunError::fromNumber(kErrOverflow);
    ++counter;
}

}  // namespace

clsListaErrores::clsListaErrores() : m_objGestorErrores(std::make_shared<clsGestorErrores>()) {}

clsListaErrores::clsListaErrores(std::shared_ptr<clsGestorErrores> p_objGestorErrores)
    : m_objGestorErrores(std::move(p_objGestorErrores))
{
}

clsListaErrores::~clsListaErrores() = default;

bool clsListaErrores::booSinUso() const
{
    return m_colErrores.count() == 0 && m_colIdentificadores.count() == 0 && m_colErrores.data().use_count() == 1 &&
           m_colIdentificadores.data().use_count() == 1 && m_lngNumMax_Errores == 0 && m_lngNumMax_Avisos == 0 &&
           m_lngNumErroresGraves == 0 && m_lngNumAvisos == 0 && m_lngNumMensajes == 0 && !m_booDemasiadosErrores &&
           !m_booDemasiadosAvisos;
}

std::shared_ptr<clsRegError> clsListaErrores::registroEn(int32_t position) const
{
    const Variant *item = m_colErrores.at(position);
    return item ? item->objectAs<clsRegError>() : nullptr;
}

FirstErrorIndex *clsListaErrores::indice()
{
    if (!m_objGestorErrores)
        return nullptr;
    if (!m_indice)
        m_indice = std::make_unique<FirstErrorIndex>();
    return m_indice->sync(m_colErrores, m_objGestorErrores) ? m_indice.get() : nullptr;
}

QString clsListaErrores::strCodigoGRAVE() const
{
    return m_objGestorErrores ? m_objGestorErrores->strCodigoGRAVE() : QString();
}

QString clsListaErrores::strCodigoAVISO() const
{
    return m_objGestorErrores ? m_objGestorErrores->strCodigoAVISO() : QString();
}

QString clsListaErrores::strCodigoMENSAJE() const
{
    return m_objGestorErrores ? m_objGestorErrores->strCodigoMENSAJE() : QString();
}

// ---- registration -------------------------------------------------------------------------

bool clsListaErrores::booExisteError(int32_t p_lngCodigo, std::shared_ptr<clsDefError> &p_objDefinicion)
{
    if (!m_objGestorErrores) {
        reportFailure(QStringLiteral("Existe Error"), objectRequired());
        return false;
    }
    p_objDefinicion = m_objGestorErrores->objDefError(p_lngCodigo);
    return p_objDefinicion != nullptr;
}

bool clsListaErrores::booExisteObjeto(QString &p_strObjeto, std::shared_ptr<clsDefObjeto> &p_objDefinicion)
{
    p_strObjeto = upperTrim(p_strObjeto);
    if (!m_objGestorErrores) {
        reportFailure(QStringLiteral("Existe Objeto"), objectRequired());
        return false;
    }
    p_objDefinicion = m_objGestorErrores->objDefObjeto(p_strObjeto);
    return p_objDefinicion != nullptr;
}

bool clsListaErrores::booExisteCampo(QString &p_strObjeto, QString &p_strCampo,
                                     std::shared_ptr<clsDefCampo> &p_objDefinicion)
{
    p_strObjeto = upperTrim(p_strObjeto);
    p_strCampo = upperTrim(p_strCampo);
    if (!m_objGestorErrores) {
        reportFailure(QStringLiteral("Existe Campo"), objectRequired());
        return false;
    }
    p_objDefinicion = m_objGestorErrores->objDefCampo(p_strObjeto, p_strCampo);
    return p_objDefinicion != nullptr;
}

bool clsListaErrores::booEsCampoGenerico(const QString &p_strCampo)
{
    return m_objGestorErrores && m_objGestorErrores->booCampoGenerico(p_strCampo);
}

std::shared_ptr<clsCampoRegError> clsListaErrores::objCrearCampoRegError(const QString &p_strNombre, int32_t p_lngNdx,
                                                                         const QString &p_strValor)
{
    try {
        auto campo = std::make_shared<clsCampoRegError>();
        campo->strNombre(upperTrim(p_strNombre));
        campo->lngNdx(p_lngNdx);
        campo->strValor(upperTrim(p_strValor));
        return campo;
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Crear Objeto CampoRegError"), QString::fromLocal8Bit(error.what()));
    }
    return nullptr;
}

std::shared_ptr<clsRegError> clsListaErrores::objCrearRegError(
    int32_t p_lngCodigo, QString &p_strObjeto, int32_t p_lngObjetoNdx, QString &p_strCampo,
    QString &p_strCampoAdicional, int32_t p_lngNdxCampo, int32_t p_lngNdxCampoAdicional, QString &p_strValorCampo,
    QString &p_strValorCampoAdicional, QString &p_strTextoComplementario, const Collection *p_colValoresAdicionales)
{
    const QString title = QStringLiteral("Crear Objeto RegError");
    p_strObjeto = upperTrim(p_strObjeto);
    p_strTextoComplementario = upperTrim(p_strTextoComplementario);
    p_strCampo = upperTrim(p_strCampo);
    p_strValorCampo = upperTrim(p_strValorCampo);
    p_strCampoAdicional = upperTrim(p_strCampoAdicional);
    p_strValorCampoAdicional = upperTrim(p_strValorCampoAdicional);

    auto registro = std::make_shared<clsRegError>();
    registro->lngCodigo(p_lngCodigo);
    registro->strObjeto(p_strObjeto);
    registro->lngObjetoNdx(p_lngObjetoNdx);
    registro->strTextoComplementario(p_strTextoComplementario);
    registro->colValoresAdicionales(p_colValoresAdicionales ? *p_colValoresAdicionales : Collection());

    const auto campo = objCrearCampoRegError(p_strCampo, p_lngNdxCampo, p_strValorCampo);
    if (!campo) {
        reportFailure(title, QStringLiteral("Error en la creación del campo"));
        return nullptr;
    }
    registro->objCampo(campo);
    if (!p_strCampoAdicional.isEmpty()) {
        const auto adicional = objCrearCampoRegError(p_strCampoAdicional, p_lngNdxCampoAdicional,
                                                     p_strValorCampoAdicional);
        if (!adicional) {
            reportFailure(title, QStringLiteral("Error en la creación del campo adicional"));
            return nullptr;
        }
        registro->objCampoAdicional(adicional);
    }
    return registro;
}

bool clsListaErrores::booGuardarRegistro(const std::shared_ptr<clsRegError> &registro,
                                         const std::shared_ptr<clsDefError> &definition,
                                         const FirstErrorOrder::Keys &keys)
{
    bool keep = true;
    if (definition) {
        const bool aviso = definition->booEsAviso(m_objGestorErrores);
        const bool grave = definition->booEsGrave(m_objGestorErrores);
        const bool mensaje = definition->booEsMensaje(m_objGestorErrores);
        if (aviso && m_lngNumMax_Avisos > 0 && m_lngNumAvisos >= m_lngNumMax_Avisos) {
            m_booDemasiadosAvisos = true;
            keep = false;
        }
        if (grave && m_lngNumMax_Errores > 0 && m_lngNumErroresGraves >= m_lngNumMax_Errores) {
            m_booDemasiadosErrores = true;
            keep = false;
        }
        if (keep) {
            if (aviso)
                increment(m_lngNumAvisos);
            if (grave)
                increment(m_lngNumErroresGraves);
            if (mensaje)
                increment(m_lngNumMensajes);
        }
    }
    if (keep) {
        indice();
        m_colErrores.add(Variant(std::shared_ptr<ObjectBase>(registro)));
        if (m_indice)
            m_indice->noteAppended(registro, keys, m_colErrores, m_objGestorErrores);
    }
    return true;
}

void clsListaErrores::AgregarErrorNoDefinido(int32_t p_lngCodigo, const QString &p_strObjeto, const QString &p_strCampo,
                                             const QString &p_strCampoAdicional, int32_t p_lngObjetoNdx,
                                             int32_t p_lngNdxCampo, int32_t p_lngNdxCampoAdicional,
                                             const QString &p_strValorCampo, const QString &p_strValorCampoAdicional,
                                             const Collection *p_colValoresAdicionales)
{
    const auto &manager = m_objGestorErrores;
    if (!manager || !manager->findDefError(clsGestorErrores::lngCodigoErrorNoDefinido))
        return;
    // Keep what is defined, so that the user is still taken to the right object and field.
    const bool objectKnown = !isBlank(p_strObjeto) && manager->findDefObjeto(p_strObjeto);
    const bool fieldKnown =
        objectKnown && (manager->booCampoGenerico(p_strCampo) || manager->findDefCampo(p_strObjeto, p_strCampo));
    const bool additionalKnown =
        objectKnown && !isBlank(p_strCampoAdicional) && manager->findDefCampo(p_strObjeto, p_strCampoAdicional);

    QStringList named{QString::number(p_lngCodigo), p_strObjeto, p_strCampo};
    if (!isBlank(p_strCampoAdicional))
        named << p_strCampoAdicional;
    QString objeto = objectKnown ? p_strObjeto : QString();
    QString campo = fieldKnown ? p_strCampo : manager->strCampoGenerico_Error();
    QString adicional = additionalKnown ? p_strCampoAdicional : QString();
    QString valor = p_strValorCampo;
    QString valorAdicional = additionalKnown ? p_strValorCampoAdicional : QString();
    QString complementario = named.join(QStringLiteral(" / "));
    const auto registro = objCrearRegError(clsGestorErrores::lngCodigoErrorNoDefinido, objeto, p_lngObjetoNdx, campo,
                                           adicional, p_lngNdxCampo, additionalKnown ? p_lngNdxCampoAdicional : 0,
                                           valor, valorAdicional, complementario, p_colValoresAdicionales);
    if (registro)
        booGuardarRegistro(registro, manager->findDefError(registro->lngCodigo()),
                           FirstErrorOrder::keysOf(*registro, *manager));
}

bool clsListaErrores::booAgregarError(int32_t p_lngCodigo, QString &p_strObjeto, int32_t p_lngObjetoNdx,
                                      QString &p_strCampo, QString &p_strCampoAdicional, int32_t p_lngNdxCampo,
                                      int32_t p_lngNdxCampoAdicional, QString &p_strValorCampo,
                                      QString &p_strValorCampoAdicional, QString &p_strTextoComplementario,
                                      const Collection *p_colValoresAdicionales)
{
    const QString title = QStringLiteral("Agregar Error");
    try {
        p_strObjeto = upperTrim(p_strObjeto);
        p_strCampo = upperTrim(p_strCampo);
        for (QString *text : {&p_strCampoAdicional, &p_strValorCampo, &p_strValorCampoAdicional,
                              &p_strTextoComplementario}) {
            if (!isBlank(*text))
                *text = upperTrim(*text);
        }

        std::shared_ptr<clsDefError> definition;
        std::shared_ptr<clsDefObjeto> objectDefinition;
        std::shared_ptr<clsDefCampo> fieldDefinition;
        std::shared_ptr<clsDefCampo> additionalDefinition;
        const bool generic = booEsCampoGenerico(p_strCampo);
        bool defined = booExisteError(p_lngCodigo, definition);
        QString objeto = p_strObjeto;
        if (defined)
            defined = booExisteObjeto(objeto, objectDefinition);
        if (defined && !generic) {
            QString campo = p_strCampo;
            defined = booExisteCampo(objeto, campo, fieldDefinition);
        }
        if (defined && !isBlank(p_strCampoAdicional)) {
            QString adicional = p_strCampoAdicional;
            defined = booExisteCampo(objeto, adicional, additionalDefinition);
        }
        if (!defined) {
            AgregarErrorNoDefinido(p_lngCodigo, p_strObjeto, p_strCampo, p_strCampoAdicional, p_lngObjetoNdx,
                                   p_lngNdxCampo, p_lngNdxCampoAdicional, p_strValorCampo, p_strValorCampoAdicional,
                                   p_colValoresAdicionales);
            return false;
        }

        const auto registro = objCrearRegError(p_lngCodigo, p_strObjeto, p_lngObjetoNdx, p_strCampo,
                                               p_strCampoAdicional, p_lngNdxCampo, p_lngNdxCampoAdicional,
                                               p_strValorCampo, p_strValorCampoAdicional, p_strTextoComplementario,
                                               p_colValoresAdicionales);
        if (!registro) {
            reportFailure(title, QStringLiteral("Error en la creación del Registro de Error"));
            return false;
        }
        // The orders of the first-error rule, from the definitions just found.
        FirstErrorOrder::Keys keys;
        keys.hasDefinition = true;
        keys.tipo = definition->strTipo();
        keys.errorOrder = definition->lngOrden();
        keys.campo = registro->objCampo()->strNombre();
        keys.hasObjectOrder = true;
        keys.objectOrder = objectDefinition->lngOrden();
        keys.hasFieldOrder = true;
        keys.fieldOrder = generic ? FirstErrorOrder::kGenericFieldOrder : fieldDefinition->lngOrden();
        return booGuardarRegistro(registro, definition, keys);
    } catch (const RunError &error) {
        reportFailure(title, error.description());
    }
    return false;
}

bool clsListaErrores::booAgregarError(int32_t p_lngCodigo, const QString &p_strObjeto, int32_t p_lngObjetoNdx,
                                      const QString &p_strCampo, const QString &p_strCampoAdicional,
                                      int32_t p_lngNdxCampo, int32_t p_lngNdxCampoAdicional,
                                      const QString &p_strValorCampo, const QString &p_strValorCampoAdicional,
                                      const QString &p_strTextoComplementario,
                                      const Collection *p_colValoresAdicionales)
{
    QString objeto = p_strObjeto;
    QString campo = p_strCampo;
    QString adicional = p_strCampoAdicional;
    QString valor = p_strValorCampo;
    QString valorAdicional = p_strValorCampoAdicional;
    QString complementario = p_strTextoComplementario;
    return booAgregarError(p_lngCodigo, objeto, p_lngObjetoNdx, campo, adicional, p_lngNdxCampo,
                           p_lngNdxCampoAdicional, valor, valorAdicional, complementario, p_colValoresAdicionales);
}

// ---- first error of a type ----------------------------------------------------------------

std::shared_ptr<clsRegError> clsListaErrores::objMenorOrden(const QString &p_strTitulo, const QString &p_strTipo,
                                                            const Seleccion &p_accept, const Orden &p_orderOf,
                                                            bool &p_booFallo)
{
    bool failed = false;
    std::shared_ptr<clsRegError> lowest;
    int64_t best = 0;
    for (int32_t position = 1; position <= m_colErrores.count(); ++position) {
        const auto registro = registroEn(position);
        const auto definition =
            registro && m_objGestorErrores ? m_objGestorErrores->objDefError(registro->lngCodigo()) : nullptr;
        if (!definition) {
            reportFailure(p_strTitulo, objectRequired());
            failed = true;
            continue;
        }
        if (definition->strTipo() != p_strTipo || !p_accept(*registro))
            continue;
        const std::optional<int64_t> order = p_orderOf(*registro, *definition);
        if (!order) {
            reportFailure(p_strTitulo, objectRequired());
            failed = true;
            continue;
        }
        if (!lowest || *order < best) {
            lowest = registro;
            best = *order;
        }
    }
    if (failed) {
        p_booFallo = true;
        return nullptr;
    }
    return lowest;
}

QString clsListaErrores::strPrimerObjetoErroneo(const QString &p_strTipo, bool &p_booFallo)
{
    const auto lowest = objMenorOrden(
        QStringLiteral("Primer Objeto Erróneo"), p_strTipo, [](const clsRegError &) { return true; },
        [this](const clsRegError &registro, const clsDefError &) {
            return FirstErrorOrder::objectOrder(registro, *m_objGestorErrores, true);
        },
        p_booFallo);
    return lowest ? lowest->strObjeto() : QString();
}

QString clsListaErrores::strPrimerCampoErroneo(const QString &p_strObjeto, const QString &p_strTipo, bool &p_booFallo)
{
    const auto lowest = objMenorOrden(
        QStringLiteral("Primer Objeto Erróneo"), p_strTipo,
        [&](const clsRegError &registro) { return registro.strObjeto() == p_strObjeto; },
        [this](const clsRegError &registro, const clsDefError &) {
            return FirstErrorOrder::fieldOrder(registro, *m_objGestorErrores, true);
        },
        p_booFallo);
    return lowest ? FirstErrorOrder::fieldName(*lowest) : QString();
}

std::shared_ptr<clsRegError> clsListaErrores::objPrimerObjeto(const QString &p_strTipo, bool p_booMostrarMensaje)
{
    std::shared_ptr<clsRegError> first;
    FirstErrorIndex *index = indice();
    if (index && index->canAnswerType(p_strTipo)) {
        first = index->first(p_strTipo);
    } else {
        bool failed = false;
        const QString objeto = strPrimerObjetoErroneo(p_strTipo, failed);
        const QString campo = strPrimerCampoErroneo(objeto, p_strTipo, failed);
        first = objMenorOrden(
            QStringLiteral("objPrimerObjeto: ") + p_strTipo, p_strTipo,
            [&](const clsRegError &registro) {
                return registro.strObjeto() == objeto && FirstErrorOrder::fieldName(registro) == campo;
            },
            [](const clsRegError &, const clsDefError &definition) {
                return std::optional<int64_t>(definition.lngOrden());
            },
            failed);
        if (failed)
            return nullptr;
    }
    if (!first && p_booMostrarMensaje)
        reportFailure(kLibraryTitle, QStringLiteral("No se pudo encontrar ningún registro del tipo '") + p_strTipo
                                         + QStringLiteral("' en la lista de errores."));
    return first;
}

std::shared_ptr<clsRegError> clsListaErrores::objPrimerAviso() { return objPrimerObjeto(strCodigoAVISO(), false); }

std::shared_ptr<clsRegError> clsListaErrores::objPrimerError() { return objPrimerObjeto(strCodigoGRAVE(), true); }

std::shared_ptr<clsRegError> clsListaErrores::objPrimerMensaje() { return objPrimerObjeto(strCodigoMENSAJE(), true); }

int32_t clsListaErrores::lngPosicionRegistro(const std::shared_ptr<clsRegError> &p_objRegError)
{
    if (!p_objRegError)
        return 0;
    if (FirstErrorIndex *index = indice())
        return index->position(p_objRegError.get());
    for (int32_t position = 1; position <= m_colErrores.count(); ++position) {
        if (m_colErrores.at(position)->object() == p_objRegError)
            return position;
    }
    return 0;
}

QString clsListaErrores::strMensajePrimerError(const std::shared_ptr<clsGestorErrores> &p_objGesErrores,
                                               const QString &p_strIdioma)
{
    if (!booHayErroresGraves())
        return QString();
    const auto first = objPrimerError();
    QString campo;
    return first ? first->strMsgBox(p_objGesErrores, p_strIdioma, campo) : QString();
}

QString clsListaErrores::strMensajePrimerAviso(const std::shared_ptr<clsGestorErrores> &p_objGesErrores,
                                               const QString &p_strIdioma)
{
    if (!booHayAvisos())
        return QString();
    const auto first = objPrimerAviso();
    QString campo;
    return first ? first->strMsgBox(p_objGesErrores, p_strIdioma, campo) : QString();
}

// ---- presence and counts ------------------------------------------------------------------

bool clsListaErrores::booHayRegistros(const QString &p_strTipo)
{
    FirstErrorIndex *index = indice();
    if (index && index->canCount())
        return index->count(p_strTipo) > 0;
    for (int32_t position = 1; position <= m_colErrores.count(); ++position) {
        const auto registro = registroEn(position);
        if (!registro || !m_objGestorErrores) {
            reportFailure(QStringLiteral("booHayRegistros"), objectRequired());
            continue;
        }
        if (m_objGestorErrores->booEsTipoRegistro(*registro, p_strTipo))
            return true;
    }
    return false;
}

bool clsListaErrores::booHayErroresGraves() { return booHayRegistros(strCodigoGRAVE()); }

bool clsListaErrores::booHayAvisos() { return booHayRegistros(strCodigoAVISO()); }

bool clsListaErrores::booHayMensajes() { return booHayRegistros(strCodigoMENSAJE()); }

int32_t clsListaErrores::lngContarRegistros(const std::shared_ptr<clsGestorErrores> &p_objGesErr,
                                            const QString &p_strTipo)
{
    if (!p_objGesErr)
        return 0;
    const QString tipo = upperTrim(p_strTipo);
    if (p_objGesErr == m_objGestorErrores) {
        FirstErrorIndex *index = indice();
        if (index && index->canCount())
            return index->countNormalised(tipo);
    }
    int32_t count = 0;
    for (int32_t position = 1; position <= m_colErrores.count(); ++position) {
        const auto registro = registroEn(position);
        const auto definition = registro ? p_objGesErr->objDefError(registro->lngCodigo()) : nullptr;
        if (!definition)
            return 0;
        if (upperTrim(definition->strTipo()) == tipo)
            ++count;
    }
    return count;
}

int32_t clsListaErrores::lngNumErroresGraves(const std::shared_ptr<clsGestorErrores> &p_objGesErr)
{
    return lngContarRegistros(p_objGesErr, strCodigoGRAVE());
}

int32_t clsListaErrores::lngNumAvisos(const std::shared_ptr<clsGestorErrores> &p_objGesErr)
{
    return lngContarRegistros(p_objGesErr, strCodigoAVISO());
}

int32_t clsListaErrores::lngNumMensajes(const std::shared_ptr<clsGestorErrores> &p_objGesErr)
{
    return lngContarRegistros(p_objGesErr, strCodigoMENSAJE());
}

// ---- listings and parts -------------------------------------------------------------------

std::optional<Collection> clsListaErrores::colErroresEnTexto(const std::shared_ptr<clsGestorErrores> &p_objGesErrores,
                                                             const QString &p_strIdioma, const QString &p_strTipo)
{
    Collection texts;
    bool failed = false;
    for (int32_t position = 1; position <= m_colErrores.count(); ++position) {
        const auto registro = registroEn(position);
        const auto definition =
            registro && p_objGesErrores ? p_objGesErrores->objDefError(registro->lngCodigo()) : nullptr;
        if (!definition) {
            reportFailure(QStringLiteral("colErroresEnTexto"), objectRequired());
            failed = true;
            continue;
        }
        if (definition->strTipo() != p_strTipo)
            continue;
        QString campo;
        texts.add(Variant(registro->strMsgBox(p_objGesErrores, p_strIdioma, campo)));
    }
    if (failed)
        return std::nullopt;
    return texts;
}

std::optional<Collection> clsListaErrores::colListadoErrores(const std::shared_ptr<clsGestorErrores> &p_objGesErrores,
                                                             const QString &p_strIdioma)
{
    return colErroresEnTexto(p_objGesErrores, p_strIdioma, strCodigoGRAVE());
}

std::optional<Collection> clsListaErrores::colListadoAvisos(const std::shared_ptr<clsGestorErrores> &p_objGesErrores,
                                                            const QString &p_strIdioma)
{
    return colErroresEnTexto(p_objGesErrores, p_strIdioma, strCodigoAVISO());
}

std::optional<Collection> clsListaErrores::colListadoGenerico(const std::shared_ptr<clsGestorErrores> &p_objGesErrores,
                                                              const QString &p_strIdioma)
{
    Collection listing;
    bool failed = false;
    for (int32_t position = 1; position <= m_colErrores.count(); ++position) {
        const auto registro = registroEn(position);
        if (!registro) {
            reportFailure(QStringLiteral("colListadoGenerico"), objectRequired());
            failed = true;
            continue;
        }
        QString fieldDescription;
        QString errorDescription;
        QString tipo;
        registro->ObtenerPartesError(p_objGesErrores, p_strIdioma, fieldDescription, errorDescription, tipo);
        QString campo;
        QString full = registro->strMsgBox(p_objGesErrores, p_strIdioma, campo);
        full.replace(u'\n', u'.');
        full.replace(u'\r', u' ');
        if (tipo != strCodigoAVISO() && tipo != strCodigoGRAVE() && tipo != strCodigoMENSAJE()) {
            if (tipo == QLatin1String("GRV"))
                tipo = strCodigoGRAVE();
            else if (tipo == QLatin1String("AVI"))
                tipo = strCodigoAVISO();
            else if (tipo == QLatin1String("MSG"))
                tipo = strCodigoMENSAJE();
            else
                tipo.clear();
        }
        Collection item;
        item.add(Variant(tipo), QStringLiteral("TIPO"));
        item.add(Variant(full), QStringLiteral("MENSAJE_COMPLETO"));
        item.add(Variant(fieldDescription), QStringLiteral("DES_CAMPO"));
        item.add(Variant(errorDescription), QStringLiteral("DES_ERROR"));
        listing.add(Variant(item));
    }
    if (failed)
        return std::nullopt;
    return listing;
}

void clsListaErrores::ObtenerPartesError(const std::shared_ptr<clsGestorErrores> &p_objGestorErrores,
                                         int32_t p_lngError, const QString &p_strIdioma,
                                         QString &p_strDescripcionCampo, QString &p_strDescripcionError,
                                         QString &p_strTipo)
{
    p_strDescripcionCampo.clear();
    p_strDescripcionError.clear();
    p_strTipo.clear();
    if (p_lngError < 1 || p_lngError > m_colErrores.count())
        return;
    if (const auto registro = registroEn(p_lngError))
        registro->ObtenerPartesError(p_objGestorErrores, p_strIdioma, p_strDescripcionCampo, p_strDescripcionError,
                                     p_strTipo);
}

std::shared_ptr<clsPropiedadesError> clsListaErrores::objPropiedadesRegistro(
    int32_t p_lngRegistro, const std::shared_ptr<clsGestorErrores> &p_objGE, const QString &p_strIdioma)
{
    if (p_lngRegistro < 1 || p_lngRegistro > m_colErrores.count())
        return nullptr;
    const auto registro = registroEn(p_lngRegistro);
    return registro ? registro->objPropiedades(p_objGE, p_strIdioma) : nullptr;
}

// ---- the user's box -----------------------------------------------------------------------

void clsListaErrores::GestionMensaje(const QString &p_strIdioma, const QString &p_strTitulo,
                                     bool &p_booHayErrorGrave, bool &p_booContinuar, bool &p_booEnfocar,
                                     QString &p_strObjeto, QString &p_strPropiedad)
{
    const bool basque = Idioma(p_strIdioma).booEuskera();
    const QString question = basque ? QStringLiteral("Jarraitu nahi duzu?") : QStringLiteral("¿Desea continuar?");
    p_booHayErrorGrave = false;
    p_booContinuar = true;
    p_booEnfocar = false;
    p_strObjeto.clear();
    p_strPropiedad.clear();
    try {
        if (booHayErroresGraves()) {
            p_booHayErrorGrave = true;
            p_booContinuar = false;
            if (const auto first = objPrimerError()) {
                p_strObjeto = first->strObjeto();
                const QString text = first->strMsgBox(m_objGestorErrores, p_strIdioma, p_strPropiedad);
                p_booEnfocar = !p_strPropiedad.isEmpty();
                platform::messageBox().show(p_strTitulo, text, platform::MsgIcon::Exclamation,
                                            platform::MsgButtons::Ok);
            }
        } else if (booHayAvisos()) {
            if (const auto first = objPrimerAviso()) {
                p_strObjeto = first->strObjeto();
                const QString text = first->strMsgBox(m_objGestorErrores, p_strIdioma, p_strPropiedad)
                                   + QStringLiteral("\r\n\r\n") + question;
                const platform::MsgAnswer answer = platform::messageBox().show(
                    p_strTitulo, text, platform::MsgIcon::Question, platform::MsgButtons::YesNo);
                if (answer == platform::MsgAnswer::No)
                    p_booContinuar = false;
                if (!p_booContinuar && !p_strPropiedad.isEmpty())
                    p_booEnfocar = true;
            }
        }
    } catch (const RunError &error) {
        reportFailure(QStringLiteral("GestionMensaje"), error.description());
    }
}
