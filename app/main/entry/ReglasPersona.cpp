/*
 * Checks and completes the texts of a person's tax id and address with the shared code lists and
 * validator, and offers the pick lists. The two helpers at the top fetch those shared objects and
 * throw when one is not set, so callers need a trap. Text functions answer an empty string for a
 * value they reject, and code functions answer 0.
 */
#include "ReglasPersona.h"

#include "Atrapar.h"
#include "ControlProperties.h"
#include "KVG_FOR.h"
#include "QORVA_MAIN.h"
#include "RunError.h"
#include "clsGestorPantallas.h"
#include "clsGestorValidar349.h"
#include "clsValNIF.h"

#include <QWidget>

namespace entrada {

namespace {

Collection lista(const QString &p_strNombre)
{
    // Throwing here turns a list collection that is not yet loaded into a trappable error instead
    // of a null access.
    if (!QORVA_MAIN::colListas)
        throw RunError::fromNumber(kErrObjectRequired);
    return helpers::coleccionDe(QORVA_MAIN::colListas->item(p_strNombre));
}

clsGestorValidar349 &validador()
{
    if (!QORVA_MAIN::objGestorValidar349)
        throw RunError::fromNumber(kErrObjectRequired);
    return *QORVA_MAIN::objGestorValidar349;
}

}  // namespace

QString strNormalizarNif(const QString &p_strNif)
{
    // Blank input must stop here, since the validator pads short values with zeros.
    if (p_strNif.trimmed().isEmpty())
        return {};
    clsValNIF validador;
    // Automatic formatting is switched on before the value goes in; strValor() then gives the
    // formatted text back.
    validador.booAutoFormato(true);
    validador.strValor(p_strNif);
    return validador.strValor();
}

bool booSiglasValidas(const QString &p_strSiglas) { return validador().booValidarSiglas(lista(QStringLiteral("SIGLAS")), p_strSiglas); }

QString strNumeroCalle(const QString &p_strNumero)
{
    const QString numero = p_strNumero.trimmed();
    int digitos = 0;
    while (digitos < numero.size() && numero[digitos].isDigit())
        ++digitos;
    // Only the leading digits are judged but the whole text is kept: "12 bis" has two digits,
    // value 12, and stays "12 bis"; "000" and "B4" become empty. A run of digits too long for 64
    // bits converts to 0 and becomes empty too.
    if (digitos == 0 || numero.left(digitos).toLongLong() == 0)
        return {};
    return numero;
}

QString strCompletarProvincia(const QString &p_strTexto, const QString &p_strIdioma)
{
    QString texto = p_strTexto.trimmed();
    if (texto.isEmpty())
        return {};
    // The replacement needs this exact spelling in capitals and must precede the lookup, which
    // completes `texto` in place.
    if (texto == QLatin1String("TREMOSIA"))
        texto = QStringLiteral("TREMORA");
    if (!validador().booRecuperarRestoProvincia(lista(QStringLiteral("PROVINCIAS")), texto, p_strIdioma))
        return {};
    return texto;
}

int32_t lngCodigoProvincia(const QString &p_strProvincia, const QString &p_strIdioma)
{
    bool encontrado = false;
    int32_t codigo = 0;
    validador().booValidarProvincia(lista(QStringLiteral("PROVINCIAS")), p_strProvincia, encontrado, p_strIdioma, codigo);
    // The found flag decides, so a code left behind by a failed search is not passed on.
    return encontrado ? codigo : 0;
}

int32_t lngCodigoMunicipio(const QString &p_strMunicipio, int32_t p_lngProvincia, const QString &p_strIdioma)
{
    bool encontrado = false;
    int32_t codigo = 0;
    validador().booValidarMunicipio(lista(QStringLiteral("MUNICIPIOS")), p_strMunicipio, p_lngProvincia, encontrado,
                                    p_strIdioma, codigo);
    return encontrado ? codigo : 0;
}

bool booDesplegarLista(QWidget *p_Form, const QString &p_strPantalla, ListaDireccion p_lista,
                       const QString &p_strObjeto, const QString &p_strPropiedad, const QString &p_strIdioma)
{
    const bool siglas = p_lista == ListaDireccion::Siglas;
    auto gestor = QORVA_MAIN::objGestorPantallas;
    if (!gestor)
        throw RunError::fromNumber(kErrObjectRequired);
    QString codigo, descripcion;
    const QString titulo = QORVA_MAIN::strObtenerMensaje(QStringLiteral("CLS"), siglas ? 33 : 34, p_strIdioma);
    // Leaving the list without a choice returns before any control is touched.
    if (!gestor->booDesplegarListaDescripciones(lista(siglas ? QStringLiteral("SIGLAS") : QStringLiteral("PROVINCIAS")),
                                                p_strIdioma, codigo, descripcion, titulo, 0, 0, true, QString(),
                                                QString()))
        return false;
    QObject *control = nullptr;
    if (!gestor->booObtenerReferenciaControl(p_Form, p_strPantalla, p_strObjeto, p_strPropiedad, control) || !control)
        return false;
    // The lookup yields a plain QObject; one that is no widget gets no focus but still receives
    // the values below.
    if (auto *caja = qobject_cast<QWidget *>(control))
        caja->setFocus(Qt::OtherFocusReason);
    // Each list writes the form its box rule checks: the abbreviation for street types, the
    // description for provinces.
    gpan::setProperty(control, QStringLiteral("Text"), Variant(siglas ? codigo : descripcion));
    gpan::setProperty(control, QStringLiteral("strCodigo"), Variant(codigo));
    return true;
}

}  // namespace entrada
