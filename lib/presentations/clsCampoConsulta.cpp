/*
 * Turns one configuration row into a column's settings and answers, from those settings, the field
 * name, SQL literal, alignment and padded text that the lists need. booCargar fills the members
 * and the const methods only read them, so they are meaningful once it has run. The language is
 * asked of the manager: at load time for the description and title, which then stay fixed, and at
 * each call for strCampoTabla. Loading empties strValorSeleccion, which the filters and the saved
 * settings set afterwards.
 */
#include "clsCampoConsulta.h"
#include "Idioma.h"

#include "Atrapar.h"
#include "Collection.h"
#include "HelperSupport.h"
#include "KVG_STR.h"
#include "RunError.h"
#include "clsGesPresentacion.h"

#include <QRegularExpression>
#include <functional>
#include <cmath>
#include <limits>

namespace {

const QString kTitulo = QStringLiteral("Cargar Valores de Campo");

// The leading number of a text, rounded halves to even; beyond the range of T: overflow (6).
template <class T> T numeroDe(const QString &texto)
{
    const double valor = roundHalfEven(Val(texto));
    // Halves go to the even neighbour: "2.5" gives 2 and "3.5" gives 4. The range is tested on the
    // double because converting one that does not fit to an integer is undefined: "40000" passes
    // for int32_t but overflows int16_t.
    if (valor < double(std::numeric_limits<T>::min()) || valor > double(std::numeric_limits<T>::max()))
        throw RunError::fromNumber(kErrOverflow);
    return T(valor);
}

bool esSi(const QString &texto) { return helpers::upperTrim(texto) == QLatin1String("S"); }

}  // namespace

bool clsCampoConsulta::booCargar(const Collection &p_Valores)
{
    bool correcto = true;
    auto paso = [&](const std::function<void()> &accion) {
        if (!helpers::atrapar(kTitulo, accion))
            correcto = false;
    };
    auto texto = [&](const char *columna) { return p_Valores.item(QString::fromLatin1(columna)).toString(); };
    auto idioma = [this]() -> QString {
        if (!objGesPresentacion)
            throw RunError::fromNumber(kErrObjectVariableNotSet);
        return objGesPresentacion->strIdioma;
    };

    paso([&] { strNombre = helpers::upperTrim(texto("CAMPO")); });
    paso([&] { strTipo = helpers::upperTrim(texto("TIPO")); });
    paso([&] { lngLongitud = numeroDe<int32_t>(texto("LONGITUD")); });
    paso([&] { strAlinecion = helpers::upperTrim(texto("ALINEACION")); });
    paso([&] { strDescripcion = texto(Idioma::porCastellano(idioma()).texto("DES_CAS", "DES_EUS")); });
    paso([&] { booVisible = esSi(texto("VISIBLE")); });
    paso([&] { booOrdenable = esSi(texto("ORDENABLE")); });
    paso([&] { intOrdenInicial = numeroDe<int16_t>(texto("ORDEN_INICIAL")); });
    strValorSeleccion.clear();
    paso([&] { strCampoTablaCas = helpers::upperTrim(texto("CAMPO_TABLA_CAS")); });
    paso([&] { strCampoTablaEus = helpers::upperTrim(texto("CAMPO_TABLA_EUS")); });
    // Order matters: the Castilian field falls back to the column name first, then the Basque one
    // to the Castilian. With only CAMPO "NIF" given, both become NIF.
    if (strCampoTablaCas.isEmpty())
        strCampoTablaCas = strNombre;
    if (strCampoTablaEus.isEmpty())
        strCampoTablaEus = strCampoTablaCas;
    paso([&] { strTitulo = texto(Idioma::porCastellano(idioma()).texto("TIT_CAS", "TIT_EUS")); });
    paso([&] { strFormateo = helpers::upperTrim(texto("FORMATEO")); });
    if (!booVisible)
        strAlinecion = QStringLiteral("I");
    return correcto;
}

QString clsCampoConsulta::strCampoTabla() const
{
    if (objGesPresentacion && Idioma::porCastellano(objGesPresentacion->strIdioma).booEuskera())
        return strCampoTablaEus;
    return strCampoTablaCas;
}

QString clsCampoConsulta::strValorSQL() const
{
    static const QRegularExpression numero(QStringLiteral("^-?(\\d+\\.?\\d*|\\.\\d+)$"));
    const QString valor = helpers::trimBlanks(strValorSeleccion);
    if (valor.isEmpty())
        return QStringLiteral("NULL");
    // The quotes keep a text that happens to read NULL apart from the bare NULL that stands for no
    // filter: O'Neil gives 'O''Neil', and NULL gives 'NULL'.
    if (strTipo == QLatin1String("STR"))
        return u'\'' + QString(valor).replace(u'\'', QStringLiteral("''")) + u'\'';
    return numero.match(valor).hasMatch() ? valor : QStringLiteral("NULL");
}

int32_t clsCampoConsulta::lngColAlignment() const
{
    if (strAlinecion == QLatin1String("C"))
        return 2;
    if (strAlinecion == QLatin1String("D"))
        return 1;
    return 0;
}

QString clsCampoConsulta::strValorFormateado(const QString &p_strValor) const
{
    int16_t alineacion = KVG_STR::kAlignLeft;
    if (strAlinecion == QLatin1String("C"))
        alineacion = KVG_STR::kAlignCentre;
    else if (strAlinecion == QLatin1String("D"))
        alineacion = KVG_STR::kAlignRight;
    return KVG_STR::JustificarTexto(p_strValor, alineacion, lngLongitud);
}
