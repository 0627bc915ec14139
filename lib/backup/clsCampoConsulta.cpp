// A column of the backup content report.

#include "clsCampoConsulta.h"

#include "Atrapar.h"
#include "HelperSupport.h"
#include "Idioma.h"
#include "RunError.h"
#include "Variant.h"

#include <cmath>

namespace backup {

// strIdioma must be set before this call, as it decides which texts are kept.
bool clsCampoConsulta::booCargar(const Collection &p_colFila)
{
    return helpers::atrapar(QStringLiteral("Cargar Valores de Campo"), [&] {
        auto valor = [&](const char *p_Nombre) {
            const Variant *campo = p_colFila.find(QString::fromLatin1(p_Nombre));
            // Throwing here ends the whole load, and atrapar turns it into a false answer.
            if (!campo)
                throw RunError(kErrInvalidProcedureCall, QStringLiteral("Falta la columna %1.").arg(QString::fromLatin1(p_Nombre)));
            return campo->toString();
        };
        const Idioma idioma = Idioma::porCastellano(strIdioma);
        const QString nombre = helpers::upperTrim(valor("CAMPO"));
        const QString tipo = helpers::upperTrim(valor("TIPO"));
        const double longitud = Val(valor("LONGITUD"));
        const QString alineacion = helpers::upperTrim(valor("ALINEACION"));
        // Both languages' columns are read before one is chosen, so a row lacking either is
        // refused whatever the language.
        const QString descripcion = idioma.texto(valor("DES_CAS"), valor("DES_EUS"));
        const QString titulo = idioma.texto(valor("TIT_CAS"), valor("TIT_EUS"));
        const bool visible = helpers::upperTrim(valor("VISIBLE")) == u"S";
        // Members are assigned only after every column has been read, so a row with a missing
        // column leaves the object unchanged.
        strNombre = nombre;
        strTipo = tipo;
        // Halves round away from zero: 12.5 becomes 13.
        lngLongitud = int32_t(std::lround(longitud));
        strAlinecion = alineacion;
        strDescripcion = descripcion;
        strTitulo = titulo;
        booVisible = visible;
    });
}

// Compares exact capitals, which booCargar supplies; an empty or unknown code falls through to 0.
int32_t clsCampoConsulta::lngColAlignment() const
{
    if (strAlinecion == u"C")
        return 2;
    if (strAlinecion == u"D")
        return 1;
    return 0;
}

}  // namespace backup
