/*
 * Turns one registered error into the texts a user reads, by looking up its code, object and field
 * in the error manager handed to each call. strMsgBox joins everything into a single message and
 * gives up at the first failure, ObtenerPartesError gives the parts separately and traps each step
 * on its own, and objPropiedades copies all the parts into a new record through the two
 * description helpers. The object itself is only read by these calls, so the same error can be
 * shown in either language, as often as needed.
 */
#include "clsRegError.h"

#include "HelperSupport.h"
#include "RunError.h"
#include "clsCampoRegError.h"
#include "clsDefCampo.h"
#include "clsDefError.h"
#include "clsDefObjeto.h"
#include "clsGestorErrores.h"
#include "clsPropiedadesError.h"
#include "Idioma.h"

using helpers::reportFailure;
using helpers::trimBlanks;
using helpers::upperTrim;

namespace {

// Used for the prefixes only; the descriptions get the language text itself and choose their own
// wording.
bool isBasque(const QString &language) { return Idioma(language).booEuskera(); }

bool isBlank(const QString &text) { return trimBlanks(text).isEmpty(); }

// Meant to be thrown inside the try blocks below, so that an absent manager or definition ends in
// the same box as a failing lookup.
[[noreturn]] void throwMissingObject() { throw RunError::fromNumber(kErrObjectRequired); }

// The error's text in the language, with ". " and the complementary text when it has one.
QString errorText(const clsDefError &definition, const QString &language, const QString &complementary)
{
    // With the text "Importe incorrecto" and the complement "Supera 100" the result is "Importe
    // incorrecto. Supera 100". A complement of blanks alone adds nothing, not even the full stop.
    QString text = definition.strDescripcion(language);
    if (!isBlank(complementary))
        text += QStringLiteral(". ") + complementary;
    return text;
}

}  // namespace

// Two separate records, so that filling the field never touches the additional field. The setters
// can still put a null in their place, which is why the methods below test them.
clsRegError::clsRegError()
    : m_objCampo(std::make_shared<clsCampoRegError>()),
      m_objCampoAdicional(std::make_shared<clsCampoRegError>())
{
}

clsRegError::~clsRegError() = default;

// The generic names "$AVISO" and "$GENERAL" stand where a field name would, so the field name
// decides the layout as well as the description.
QString clsRegError::strMsgBox(const std::shared_ptr<clsGestorErrores> &p_objGestorErrores,
                               const QString &p_strIdioma, QString &p_strCampo) const
{
    try {
        if (!p_objGestorErrores)
            throwMissingObject();
        const bool basque = isBasque(p_strIdioma);
        const QString warningPrefix = basque ? QStringLiteral("Oharra:") : QStringLiteral("Aviso:");
        const QString fieldPrefix = basque ? QStringLiteral("Eremua:") : QStringLiteral("Campo:");
        const QString errorPrefix = basque ? QStringLiteral("Akatsa:") : QStringLiteral("Error:");

        const auto definition = p_objGestorErrores->objDefError(m_lngCodigo);
        if (!definition)
            throwMissingObject();

        // A null field record is treated like an empty name: neither shows a failure here.
        const QString fieldName = m_objCampo ? m_objCampo->strNombre() : QString();
        const bool generic = p_objGestorErrores->booCampoGenerico(fieldName);
        QString fieldPart;
        if (!generic && !isBlank(fieldName)) {
            // Copies, because objDefCampo takes both names by reference and may rewrite them,
            // while this object has to stay as it is.
            QString objeto = m_strObjeto;
            QString campo = fieldName;
            const auto definicionCampo = p_objGestorErrores->objDefCampo(objeto, campo);
            // Handed out before the definition is tested, so the caller gets the name even when
            // the field turns out to be undefined and the message is empty.
            p_strCampo = campo;
            if (!definicionCampo)
                throwMissingObject();
            fieldPart = definicionCampo->strDescripcion(p_strIdioma);
        }
        const QString text = errorText(*definition, p_strIdioma, m_strTextoComplementario);
        // A blank field name is not generic, so it still gets the prefix, followed by an empty
        // description.
        if (!generic)
            fieldPart = fieldPrefix + u' ' + fieldPart;

        // The manager's generic names are compared in upper case without outer blanks, so " $aviso
        // " counts as "$AVISO".
        const QString normalisedField = upperTrim(fieldName);
        if (normalisedField == p_objGestorErrores->strCampoGenerico_Aviso())
            return warningPrefix + u' ' + text;
        if (normalisedField == p_objGestorErrores->strCampoGenerico_Error())
            return errorPrefix + u' ' + text;
        // A lone carriage return separates the field from the error, as the boxes expect.
        return fieldPart + u'\r' + text;
    } catch (const RunError &error) {
        reportFailure(QStringLiteral("strMsgBox"), error.description());
    }
    // Reached only after a trapped failure.
    return QString();
}

void clsRegError::ObtenerPartesError(const std::shared_ptr<clsGestorErrores> &p_objGestorErrores,
                                     const QString &p_strIdioma, QString &p_strDescripcionCampo,
                                     QString &p_strDescripcionError, QString &p_strTipo) const
{
    const QString title = QStringLiteral("ObtenerPartesError");
    p_strDescripcionCampo.clear();
    p_strDescripcionError.clear();
    p_strTipo.clear();

    // Looked up once for the two steps that need it. When it is null each of them throws in its
    // own try, so a missing definition shows two boxes, one for the type and one for the text.
    const auto definition = p_objGestorErrores ? p_objGestorErrores->objDefError(m_lngCodigo) : nullptr;
    try {
        if (!definition)
            throwMissingObject();
        p_strTipo = definition->strTipo();
    } catch (const RunError &error) {
        reportFailure(title, error.description());
    }
    try {
        if (!definition)
            throwMissingObject();
        p_strDescripcionError = errorText(*definition, p_strIdioma, m_strTextoComplementario);
    } catch (const RunError &error) {
        reportFailure(title, error.description());
    }
    try {
        // Without a field record, or with a generic or blank name, the description stays empty and
        // no box appears; only a field that should have a definition can fail here.
        if (m_objCampo) {
            if (!p_objGestorErrores)
                throwMissingObject();
            const QString fieldName = m_objCampo->strNombre();
            if (!p_objGestorErrores->booCampoGenerico(fieldName) && !isBlank(fieldName)) {
                QString objeto = m_strObjeto;
                QString campo = fieldName;
                const auto definicionCampo = p_objGestorErrores->objDefCampo(objeto, campo);
                if (!definicionCampo)
                    throwMissingObject();
                p_strDescripcionCampo = definicionCampo->strDescripcion(p_strIdioma);
            }
        }
    } catch (const RunError &error) {
        reportFailure(title, error.description());
    }
}

std::shared_ptr<clsPropiedadesError> clsRegError::objPropiedades(const std::shared_ptr<clsGestorErrores> &p_GE,
                                                                 const QString &p_strIdioma) const
{
    auto record = std::make_shared<clsPropiedadesError>();
    record->strObjeto_Nombre = m_strObjeto;
    record->strObjeto_Index = QString::number(m_lngObjetoNdx);
    // The helpers answer with the empty text instead of throwing, so one unknown name does not
    // stop the remaining parts from being filled.
    record->strObjeto_Descripcion = strDescripcionObjeto(m_strObjeto, p_GE, p_strIdioma);

    if (m_objCampo) {
        record->strCampo_Nombre = m_objCampo->strNombre();
        record->strCampo_Index = QString::number(m_objCampo->lngNdx());
        record->strCampo_Valor = m_objCampo->strValor();
        record->strCampo_Descripcion = strDescripcionCampo(m_strObjeto, m_objCampo->strNombre(), p_GE, p_strIdioma);
    }
    if (m_objCampoAdicional) {
        record->strCampoAdicional_Nombre = m_objCampoAdicional->strNombre();
        record->strCampoAdicional_Index = QString::number(m_objCampoAdicional->lngNdx());
        record->strCampoAdicional_Valor = m_objCampoAdicional->strValor();
        record->strCampoAdicional_Descripcion =
            strDescripcionCampo(m_strObjeto, m_objCampoAdicional->strNombre(), p_GE, p_strIdioma);
    }

    record->strError_Codigo = m_lngCodigo;
    if (const auto definition = p_GE ? p_GE->objDefError(m_lngCodigo) : nullptr) {
        record->strError_Tipo = definition->strTipo();
        // The bare text: unlike errorText, the complementary text is not appended here but goes
        // into its own member.
        record->strError_Descripcion = definition->strDescripcion(p_strIdioma);
    }
    record->strTextoComplementario = m_strTextoComplementario;
    record->colValoresAdicionales = m_colValoresAdicionales;
    return record;
}

QString clsRegError::strDescripcionObjeto(const QString &p_strObjeto, const std::shared_ptr<clsGestorErrores> &p_GE,
                                          const QString &p_strIdioma) const
{
    // Tested before the lookup, so that an error without an object never asks the manager for one.
    if (isBlank(p_strObjeto) || !p_GE)
        return QString();
    QString objeto = p_strObjeto;
    const auto definition = p_GE->objDefObjeto(objeto);
    if (!definition)
        return QString();
    return definition->strDescripcion(p_strIdioma);
}

QString clsRegError::strDescripcionCampo(const QString &p_strObjeto, const QString &p_strCampo,
                                         const std::shared_ptr<clsGestorErrores> &p_GE,
                                         const QString &p_strIdioma) const
{
    // Generic names have no field definition to look for, so they are turned away before
    // objDefCampo. A blank object also ends here, whereas strMsgBox tests only the field name.
    if (isBlank(p_strObjeto) || isBlank(p_strCampo) || !p_GE || p_GE->booCampoGenerico(p_strCampo))
        return QString();
    QString objeto = p_strObjeto;
    QString campo = p_strCampo;
    const auto definition = p_GE->objDefCampo(objeto, campo);
    if (!definition)
        return QString();
    return definition->strDescripcion(p_strIdioma);
}
