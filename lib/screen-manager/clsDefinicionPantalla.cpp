/*
 * Optionally centres a window, then walks the rows of `Controles` and hands each caption to
 * B_Controles, which looks up the control by name, index and type. The centring and the reading of
 * each row run under separate `atrapar` calls, so a failure in one turns the result to false
 * without stopping the rest.
 */
#include "clsDefinicionPantalla.h"

#include "Atrapar.h"
#include "B_Controles.h"
#include "ControlProperties.h"
#include "HelperSupport.h"
#include "RunError.h"
#include "Idioma.h"

#include <QWidget>

namespace {

const QString kTitulo = QStringLiteral("Inicializar Pantalla");

// Positions of the fields of a DEFINICIONES_PAN row.
enum Campo { kPantalla = 1, kControl, kIndice, kDesCas, kDesEus, kTipoControl };

}  // namespace

bool clsDefinicionPantalla::booInicializarPantalla(QWidget *p_Form, const QString &p_strIdioma, bool p_booCentrar)
{
    bool correcto = true;
    if (p_booCentrar) {
        // Positions are in twips: a screen 15360 wide and a window 6000 wide give Left (15360 -
        // 6000) / 2 = 4680. A size that does not convert to a number counts as 0.
        correcto = helpers::atrapar(kTitulo, [&] {
            const double ancho = gpan::getProperty(p_Form, QStringLiteral("Width")).toDouble().value_or(0);
            const double alto = gpan::getProperty(p_Form, QStringLiteral("Height")).toDouble().value_or(0);
            gpan::setProperty(p_Form, QStringLiteral("Left"), Variant((gpan::screenWidthTwips(p_Form) - ancho) / 2));
            gpan::setProperty(p_Form, QStringLiteral("Top"), Variant((gpan::screenHeightTwips(p_Form) - alto) / 2));
        });
    }

    const bool euskera = Idioma(p_strIdioma).booEuskera();
    for (const Collection::Entry &entrada : Controles) {
        QString control;
        QString tipo;
        QString descripcion;
        double indice = 0;
        const bool leida = helpers::atrapar(kTitulo, [&] {
            const Collection fila = helpers::coleccionDe(entrada.value);
            control = fila.item(int(kControl)).toString();
            indice = roundHalfEven(Val(fila.item(int(kIndice)).toString()));
            tipo = fila.item(int(kTipoControl)).toString();
            descripcion = fila.item(int(euskera ? kDesEus : kDesCas)).toString();
            // Has to come before the cast to int32_t below, because converting an out-of-range
            // double is undefined in C++. The negated form makes NaN fail as well.
            if (!(indice >= -2147483648.0 && indice <= 2147483647.0))
                throw RunError::fromNumber(kErrOverflow);
        });
        if (!leida) {
            correcto = false;
            continue;
        }
        QObject *objetoControl = nullptr;
        if (B_Controles::booAsignarControl(p_Form, control, int32_t(indice), tipo, objetoControl))
            B_Controles::AsignarDescripcionControl(objetoControl, tipo, descripcion);
        else
            correcto = false;
    }
    return correcto;
}
