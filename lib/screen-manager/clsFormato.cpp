/*
 * Fills a screen format from a collection of column texts keyed by column name. The generic format
 * is read first and decides which other columns are read and which properties get fixed values.
 * Each read is a separate guarded step, so a bad column costs only its own property and turns the
 * result to false.
 */
#include "clsFormato.h"

#include "Atrapar.h"
#include "FCC.h"
#include "HelperSupport.h"
#include "RunError.h"

#include <functional>

namespace {

const QString kTituloCargar = QStringLiteral("Cargar");
// Lengths and decimals are read from at most this many characters.
constexpr int32_t kLongitudNumero = 20;

}  // namespace

// Letters are compared after trimming and upper-casing, so " s " is true and a blank text is
// false. Other texts go through the Variant conversion to Boolean, and one that does not convert
// counts as false.
bool clsFormato::booLeerMarca(const QString &p_strValor)
{
    const QString valor = helpers::upperTrim(p_strValor);
    if (valor == u"S" || valor == u"X")
        return true;
    if (valor == u"N" || valor.isEmpty())
        return false;
    return Variant(p_strValor).toBool().value_or(false);
}

bool clsFormato::booCargar(const Collection &p_Valores)
{
    bool correcto = true;
    // Runs one step; a failure keeps the property as it was and the load goes on.
    auto paso = [&](const std::function<void()> &p_accion) {
        if (!helpers::atrapar(kTituloCargar, p_accion))
            correcto = false;
    };
    // Call it only inside `paso`: an error raised while fetching a column is caught there and
    // nowhere else in this method.
    auto texto = [&](const char *p_columna) {
        return p_Valores.item(QString::fromLatin1(p_columna)).asText();
    };
    auto marca = [&](bool &p_propiedad, const char *p_columna) {
        paso([&] { p_propiedad = booLeerMarca(texto(p_columna)); });
    };
    auto numero = [&](int32_t &p_propiedad, const char *p_columna) {
        paso([&] {
            bool leido = true;
            // Failure has two routes: an error raised while fetching the column is caught by
            // `paso`, while a text that does not convert comes back through `leido`.
            const int32_t valor = lngLongBAS_MEM(texto(p_columna), kLongitudNumero, &leido);
            // The conversion has shown its own box; the property keeps its value.
            if (leido)
                p_propiedad = valor;
            else
                correcto = false;
        });
    };

    paso([&] { strFormato = helpers::upperTrim(texto("FORMATO")); });
    paso([&] { strFormatoGenerico = helpers::upperTrim(texto("FORMATO_GENERICO")); });

    // Properties that the chosen branch does not touch keep their earlier values, which matters
    // when an object is loaded twice.
    if (strFormatoGenerico == u"FECHA") {
        lngLongitud = 10;
    } else if (strFormatoGenerico == u"HORA") {
        lngLongitud = 8;
    } else if (strFormatoGenerico == u"IMPORTE") {
        marca(booSeparadoresMiles, "SEPARADORES_MILES");
        marca(booSigno, "SIGNO");
        marca(booPuntoComa, "PUNTO_COMA");
        numero(lngLongitud, "LONGITUD");
        // Zero selects the default length, so a LONGITUD of 0 gives 21 and one of 12 stays 12.
        if (lngLongitud == 0)
            lngLongitud = 21;
        // Fixed for amounts; DECIMALES is read only for NUMERO and CODIGO.
        lngDecimales = 2;
        marca(booMostrarCero, "MOSTRAR_CERO");
    } else if (strFormatoGenerico == u"NUMERO") {
        marca(booSigno, "SIGNO");
        marca(booSeparadoresMiles, "SEPARADORES_MILES");
        numero(lngLongitud, "LONGITUD");
        marca(booPuntoComa, "PUNTO_COMA");
        marca(booMostrarCero, "MOSTRAR_CERO");
        numero(lngDecimales, "DECIMALES");
    } else if (strFormatoGenerico == u"CODIGO") {
        marca(booCerosDER, "CEROS_DERECHA");
        marca(booCerosIZQ, "CEROS_IZQUIERDA");
        numero(lngLongitud, "LONGITUD");
        marca(booMostrarCero, "MOSTRAR_CERO");
        numero(lngDecimales, "DECIMALES");
    } else if (strFormatoGenerico == u"TEXTO") {
        marca(booMayusculas, "MAYUSCULAS");
        lngLongitud = 0;
        marca(booCualquierCaracter, "CUALQUIER_CARACTER");
        if (!booCualquierCaracter) {
            marca(booAlfabeticos, "ALFABETICOS");
            marca(booDigitos, "DIGITOS");
            marca(booEspacios, "ESPACIOS");
            paso([&] { strOtrosCaracteres = helpers::trimBlanks(texto("OTROS_CARACTERES")); });
        } else {
            // The marks are gathered in a local flag only, so the properties for letters, digits,
            // spaces and other characters are left as they were. Once one conflict is found, the
            // later columns are not read.
            bool conflicto = false;
            auto conflictoMarca = [&](const char *p_columna) {
                paso([&] { conflicto = conflicto || booLeerMarca(texto(p_columna)); });
            };
            conflictoMarca("ALFABETICOS");
            conflictoMarca("DIGITOS");
            conflictoMarca("ESPACIOS");
            paso([&] { conflicto = conflicto || !helpers::trimBlanks(texto("OTROS_CARACTERES")).isEmpty(); });
            if (conflicto) {
                helpers::reportFailure(
                    QStringLiteral("Cargar Formato"),
                    QStringLiteral("Error al cargar el formato de pantalla '") + strFormato
                        + QStringLiteral("'\r\nEn un campo del tipo '") + strFormatoGenerico
                        + QStringLiteral("' si ha marcado la opción 'Cualquier Caracter', no puede utilizar "
                                         "ninguna de las siguientes opciones: 'Alfabetico', 'Digitos', "
                                         "'Espacios', 'Otros Caracteres'."));
            }
        }
        // Read in both cases and left untrimmed, unlike OTROS_CARACTERES, so blanks at either end
        // are kept.
        paso([&] { strProhibidos = texto("PROHIBIDOS"); });
    } else {
        helpers::reportFailure(QStringLiteral("Cargar Formatos"),
                               QStringLiteral("Formato Genérico desconocido: '") + strFormatoGenerico + u'\'');
    }

    // Applies after every branch: a LONGITUD of -5 ends as 0 and does not by itself make the load
    // fail.
    if (lngLongitud < 0)
        lngLongitud = 0;
    return correcto;
}
