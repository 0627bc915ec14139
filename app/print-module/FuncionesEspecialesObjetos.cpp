/*
 * Carries a record's texts into object instances, reads amounts back out of them and writes the
 * run's findings to the error file. booAgregarObjeto puts an instance into the data set;
 * booMAO_MEM then converts the texts and stores them through booAsignar, and booImportesEspeciales
 * collects the numbered amounts. The functions share no state: the object manager, the collections
 * and the presentation come in as arguments. Errors are raised inside helpers::atrapar, so one
 * ends just the step that raised it.
 */
#include "FuncionesEspecialesObjetos.h"

#include "Atrapar.h"
#include "ClsGestorErrores.h"
#include "FCC.h"
#include "HelperSupport.h"
#include "RunError.h"
#include "clsGestorMensajes.h"
#include "clsGestorParametros.h"
#include "clsPresentacion.h"
#include "clsgestorObjetos.h"

namespace zhm::FuncionesEspecialesObjetos {

bool booAsignar(clsgestorObjetos &p_objGestorObjetos, const QString &p_strObjeto, const QString &p_strPropiedad,
                const Variant &p_valor, Collection &p_colInstancia)
{
    // The manager's answer says nothing (it shows its own box on a refusal): the instance does.
    p_objGestorObjetos.AsignarValor(p_strObjeto, p_strPropiedad, p_valor, p_colInstancia);
    // Reads the value back by property name; a property the instance does not hold gives no
    // pointer and counts as not stored.
    const Variant *stored = p_colInstancia.find(p_strPropiedad);
    return stored && stored->sameAs(p_valor);
}

bool booExisteValorMAO(const QString &p_strObjeto, const QString &p_strPropiedad, const Collection &p_colMAO)
{
    const Variant *objeto = p_colMAO.find(p_strObjeto);
    if (!objeto)
        return false;
    // An entry that is not a collection answers false, just like a missing object.
    const std::optional<Collection> valores = objeto->toCollection();
    return valores && valores->contains(p_strPropiedad);
}

// Answers true also when the record holds nothing for the object, as there is then nothing to
// copy. A failing property turns the answer to false but the loop goes on, so false can leave the
// instance partly filled.
bool booMAO_MEM(clsgestorObjetos &p_objGestorObjetos, const Collection &p_colMAO, Collection &p_colDatos,
                const QString &p_strObjeto)
{
    const QString titulo = QStringLiteral("MAO->MEM");
    bool ok = true;
    Collection propiedades;
    if (!helpers::atrapar(titulo, [&] { p_objGestorObjetos.ObtenerListaPropiedades(p_strObjeto, propiedades); }))
        return false;
    // The object's texts and its instance, looked up once for all its properties.
    const Variant *objetoMAO = p_colMAO.find(p_strObjeto);
    const std::optional<Collection> textos = objetoMAO ? objetoMAO->toCollection() : std::nullopt;
    if (!textos)
        return ok;
    // Fetched when the first text has been converted, so a record without a matching property does
    // not ask the data set for the object at all.
    std::optional<Collection> instanciaDatos;
    for (const auto &entry : propiedades) {
        const QString propiedad = entry.value.toString();
        if (!textos->contains(propiedad))
            continue;
        // The trap sits inside the loop: a text that does not convert costs its own property and
        // no other.
        if (!helpers::atrapar(titulo, [&] {
                const QString texto = textos->item(propiedad).toString();
                const QString tipo = p_objGestorObjetos.strTipoMemoria(p_strObjeto, propiedad);
                Variant valor;
                bool convertido = true;
                if (tipo == QLatin1String("CUR"))
                    valor = curFIC_MEM(texto, 2, &convertido);
                else if (tipo == QLatin1String("BOO"))
                    valor = booFIC_MEM(texto);
                else if (tipo == QLatin1String("LNG"))
                    valor = lngFIC_MEM(texto, &convertido);
                else
                    valor = strFIC_MEM(texto);
                // CUR and LNG are the conversions that can clear the flag; BOO and plain texts
                // leave it true. The test comes before the assignment, so a bad text does not
                // overwrite the value already there.
                if (!convertido)
                    throw RunError::fromNumber(kErrTypeMismatch);
                if (!instanciaDatos)
                    instanciaDatos = helpers::coleccionDe(p_colDatos.item(p_strObjeto));
                if (!booAsignar(p_objGestorObjetos, p_strObjeto, propiedad, valor, *instanciaDatos))
                    throw RunError::fromNumber(kErrTypeMismatch);
            }))
            ok = false;
    }
    return ok;
}

bool booAgregarObjeto(clsgestorObjetos &p_objGestorObjetos, const QString &p_strObjeto, Collection &p_colDatos)
{
    // Set to true as the last step, so a refused creation, a taken name or a trapped error all
    // answer false.
    bool ok = false;
    helpers::atrapar(helpers::localized(QStringLiteral("Agregar Objeto"), QStringLiteral("Objektua gehitu")), [&] {
        const QString nombre = p_strObjeto.trimmed().toUpper();
        Collection instancia;
        if (!p_objGestorObjetos.booCrearObjeto(nombre, instancia))
            return;
        if (!p_colDatos.tryAdd(instancia, nombre))
            throw RunError::fromNumber(kErrDuplicateKey);
        ok = true;
    });
    return ok;
}

// With type "IMPORTE", "12345" becomes "123.45" and "05" becomes ".05". A text shorter than two
// characters raises an error in the trap and comes back as given, because the result starts as a
// copy of the input; other types also come back unchanged.
QString strConvertirValorFIC(const QString &p_strTipoDato, const QString &p_strValor)
{
    QString result = p_strValor;
    helpers::atrapar(helpers::localized(QStringLiteral("Convertir valor FIC"), QStringLiteral("FIC balioa bihurtu")), [&] {
        if (p_strTipoDato.trimmed().toUpper() != QLatin1String("IMPORTE"))
            return;
        if (p_strValor.size() < 2)
            throw RunError::fromNumber(kErrInvalidProcedureCall);
        result = p_strValor.left(p_strValor.size() - 2) + u'.' + p_strValor.right(2);
    });
    return result;
}

bool booImportesEspeciales(clsgestorObjetos &p_objGestorObjetos, const Collection &p_colDatos,
                           const QString &p_strObjeto, Collection &p_colImportes)
{
    const QString titulo = helpers::localized(QStringLiteral("Importes Especiales"), QStringLiteral("Zenbateko bereziak"));
    bool ok = true;
    Collection propiedades;
    if (!helpers::atrapar(titulo, [&] { p_objGestorObjetos.ObtenerListaPropiedades(p_strObjeto, propiedades); }))
        return false;
    for (const auto &entry : propiedades) {
        const QString propiedad = entry.value.toString();
        if (!helpers::atrapar(titulo, [&] {
                const int32_t partida = p_objGestorObjetos.lngPartida(p_strObjeto, propiedad);
                // A property without a positive box number is skipped and does not count as a
                // failure.
                if (partida <= 0)
                    return;
                Currency importe;
                p_objGestorObjetos.RecuperarValor(p_strObjeto, propiedad, importe,
                                                  helpers::coleccionDe(p_colDatos.item(p_strObjeto)));
                // Box number 27 gives the key "K_27". Box numbers must be unique in the
                // collection: a second amount for the same box is refused and makes the answer
                // false, while the remaining properties are still collected.
                if (!p_colImportes.tryAdd(strCurrencyMEM_FIC(importe, 0), QStringLiteral("K_") + QString::number(partida)))
                    throw RunError::fromNumber(kErrDuplicateKey);
            }))
            ok = false;
    }
    return ok;
}

void ColeccionarGrave(clsPresentacion &p_objPresentacion, const QString &p_strCodigo, int32_t p_lngNumeroDeclaracion,
                      const QString &p_strReferencia)
{
    ColeccionarError(p_objPresentacion, p_strCodigo, p_lngNumeroDeclaracion, p_strReferencia,
                     p_objPresentacion.objGestorParametros->strParametro(QStringLiteral("IDIOMA")), QString(), false, false);
}

void ColeccionarError(clsPresentacion &p_objPresentacion, const QString &p_strCodigo, int32_t p_lngNumeroDeclaracion,
                      const QString &p_strReferencia, const QString &p_strIdioma, const QString &p_strTextoAdicional,
                      bool p_booMensaje, bool p_booAviso)
{
    // The warning flag is tested first, which is why it wins when both flags are set.
    const QString tipo = p_booAviso ? QStringLiteral("AVI") : p_booMensaje ? QStringLiteral("MEN") : QStringLiteral("GRV");
    QString texto;
    // Looking up the text has a trap of its own: if it fails, the text stays empty and the line is
    // still written with its code, kind and reference.
    helpers::atrapar(helpers::localized(QStringLiteral("Coleccionar Error"), QStringLiteral("Errorea bildu")), [&] {
        if (!p_objPresentacion.objGestorMensajes)
            throw RunError::fromNumber(kErrObjectVariableNotSet);
        texto = p_objPresentacion.objGestorMensajes->strMensaje(p_strCodigo, tipo, p_strIdioma);
    });
    if (!p_strTextoAdicional.trimmed().isEmpty())
        texto += u' ' + p_strTextoAdicional;
    helpers::atrapar(helpers::localized(QStringLiteral("Coleccionar Error"), QStringLiteral("Errorea bildu")), [&] {
        if (!p_objPresentacion.objGestorErrores)
            throw RunError::fromNumber(kErrObjectVariableNotSet);
        p_objPresentacion.objGestorErrores->booActualizarFicheroErrores(p_lngNumeroDeclaracion, p_strCodigo, tipo, texto,
                                                                        p_strReferencia);
    });
}

}  // namespace zhm::FuncionesEspecialesObjetos
