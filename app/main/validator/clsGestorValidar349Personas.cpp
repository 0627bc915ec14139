// Rules of the people of a declaration: presenter, declarant, representative and the name of a
// tax-number holder.
#include "clsGestorValidar349.h"

#include "Atrapar.h"
#include "HelperSupport.h"
#include "clsListaErrores.h"
#include "clsValNIF.h"
#include "clsgestorObjetos.h"

using helpers::Pasos;

namespace {

// These three names serve twice: as the object whose definition and errors are meant, and, for the
// declarant, the presenter and the representative alike, as the key of the inner collection that
// holds the data.
const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kPresentador = QStringLiteral("PRESENTADOR");
const QString kRepresentante = QStringLiteral("REPRESENTANTE");

// The verdict on one tax number; the revision only where the rule sets it.
struct VeredictoNif {
    // Starts as false, so a number whose analysis did not finish counts as wrong.
    bool correcto = false;
    // Also picks the number of the name error, 41 for a natural person and 42 otherwise.
    bool personaFisica = false;
};

// A null p_intAppRevision leaves the revision of the validator untouched. The revision is set
// before the number, and the braces evaluate left to right, so booVal_Correcto is called before
// booPF.
VeredictoNif analizarNif(const QString &p_strNif, const int16_t *p_intAppRevision = nullptr)
{
    clsValNIF validador;
    if (p_intAppRevision)
        validador.intAppRevision(*p_intAppRevision);
    validador.strValor(p_strNif);
    return {validador.booVal_Correcto(), validador.booPF()};
}

}  // namespace

// p_Declarante is the outer collection: the declarant's and the representative's data are two
// collections inside it. The errors are added by the methods called; this one only joins their
// verdicts.
bool clsGestorValidar349::booValidarDeclarante(const Collection &p_Declarante, clsListaErrores &p_objListaErrores,
                                               const QString &p_strIdioma, int16_t &p_intAppRevision)
{
    Pasos paso(QStringLiteral("booValidarDeclarante"));
    paso([&] {
        if (!booValidarDatosDeclarante(helpers::coleccionDe(p_Declarante.item(kDeclarante)), p_objListaErrores,
                                       p_strIdioma, p_intAppRevision))
            paso.marcarFallo();
    });
    // The representative is tested only when the declarant's own data passed. A legal person
    // without a representative passes: no rule asks a declarant to name one.
    if (!paso.booFallo()) {
        paso([&] {
            // The called method demands this output, but its return value already says all that is
            // needed here.
            bool resultado = false;
            if (!booValidarDatosRepresentante(helpers::coleccionDe(p_Declarante.item(kRepresentante)),
                                              p_objListaErrores, p_strIdioma, resultado))
                paso.marcarFallo();
        });
    }
    return !paso.booFallo();
}

// Same sequence as booValidarDeclarante, without a revision: the representative is looked at only
// once the presenter's own data has passed, so an error there hides those of the representative
// until it is corrected.
bool clsGestorValidar349::booValidarPresentador(const Collection &p_colPresentador,
                                                clsListaErrores &p_objListaErrores, const QString &p_strIdioma)
{
    Pasos paso(QStringLiteral("booValidarPresentador"));
    paso([&] {
        if (!booValidarDatosPresentador(helpers::coleccionDe(p_colPresentador.item(kPresentador)),
                                        p_objListaErrores, p_strIdioma))
            paso.marcarFallo();
    });
    if (!paso.booFallo()) {
        paso([&] {
            bool resultado = false;
            if (!booValidarDatosRepresentante(helpers::coleccionDe(p_colPresentador.item(kRepresentante)),
                                              p_objListaErrores, p_strIdioma, resultado))
                paso.marcarFallo();
        });
    }
    return !paso.booFallo();
}

// A representative is optional: one with no data passes, one with any data must meet all the rules
// of booValidarRepresentante. p_booResultado keeps the caller's value if the data cannot be read,
// so the return value is the one to rely on.
bool clsGestorValidar349::booValidarDatosRepresentante(const Collection &p_colRepresentante,
                                                       clsListaErrores &p_objListaErrores,
                                                       const QString &p_strIdioma, bool &p_booResultado)
{
    Pasos paso(QStringLiteral("Validar Datos Representante"));
    bool presente = false;
    paso([&] {
        // One of these with text is enough to make the representative present: a telephone alone
        // brings in every rule, the mandatory properties included. A property that isn't named
        // here does not count.
        static const char *const kPropiedades[] = {"NIF", "NOM", "PRO", "CPO", "SIG", "VIA", "NUM",
                                                   "LET", "ESC", "PISO", "MAN", "MUN", "TEL"};
        for (const char *propiedad : kPropiedades) {
            if (!helpers::isBlank(texto(kRepresentante, QString::fromLatin1(propiedad), p_colRepresentante)))
                presente = true;
        }
    });
    // Must come before the test of presente: data that could not be read would otherwise pass for
    // a representative who isn't there.
    if (paso.booFallo())
        return false;
    if (!presente) {
        p_booResultado = true;
        return true;
    }
    paso([&] {
        p_booResultado = booValidarRepresentante(p_colRepresentante, p_objListaErrores, p_strIdioma);
        if (!p_booResultado)
            paso.marcarFallo();
    });
    return !paso.booFallo();
}

// Reached only when the representative has some data. Street type, province and postal code are
// compared with their lists only if they hold text; whether they may be left empty is decided by
// the mandatory properties.
bool clsGestorValidar349::booValidarRepresentante(const Collection &p_colRepresentante,
                                                  clsListaErrores &p_objListaErrores, const QString &p_strIdioma)
{
    Pasos paso(QStringLiteral("booValidarRepresentante"));
    const auto error = [&](int32_t p_lngCodigo, const QString &p_strCampo, const QString &p_strValor) {
        agregarError(p_objListaErrores, p_lngCodigo, kRepresentante, p_strCampo, p_strValor);
        paso.marcarFallo();
    };
    paso([&] {
        if (!booValidarCamposObligatorios(kRepresentante, p_colRepresentante, p_objListaErrores))
            paso.marcarFallo();
    });
    QString nif, siglas, provincia, codigoPostal;
    paso([&] {
        nif = texto(kRepresentante, QStringLiteral("NIF"), p_colRepresentante);
        siglas = texto(kRepresentante, QStringLiteral("SIG"), p_colRepresentante);
        provincia = texto(kRepresentante, QStringLiteral("PRO"), p_colRepresentante);
        codigoPostal = texto(kRepresentante, QStringLiteral("CPO"), p_colRepresentante);
    });
    paso([&] {
        // Analysed without a revision, unlike the declarant's own number. Natural and legal
        // persons are both accepted.
        if (!analizarNif(nif).correcto)
            error(7, QStringLiteral("NIF"), nif);
    });
    paso([&] {
        // The list is searched with the text as read, while the error shows it without outer
        // blanks.
        if (!helpers::isBlank(siglas) && !booValidarSiglas(lista(QStringLiteral("SIGLAS")), siglas))
            error(56, QStringLiteral("SIG"), helpers::trimBlanks(siglas));
    });
    paso([&] {
        if (helpers::isBlank(provincia))
            return;
        // The province passes only if the call returns true and also sets this flag. The code is a
        // required argument that is not used afterwards.
        bool encontrada = false;
        int32_t codigo = 0;
        if (!booValidarProvincia(lista(QStringLiteral("PROVINCIAS")), provincia, encontrada, p_strIdioma, codigo)
            || !encontrada)
            error(57, QStringLiteral("PRO"), helpers::trimBlanks(provincia));
    });
    paso([&] {
        if (helpers::isBlank(codigoPostal))
            return;
        bool encontrada = false;
        int32_t codigo = 0;
        // Postal codes are tested against the list of provinces, the same one the step above uses.
        if (!booValidarCodigoPostal(lista(QStringLiteral("PROVINCIAS")), codigoPostal, encontrada, codigo)
            || !encontrada)
            error(61, QStringLiteral("CPO"), helpers::trimBlanks(codigoPostal));
    });
    return !paso.booFallo();
}

// Adds the errors of all its rules in one pass. Some overlap: a legal person with neither contact
// type nor contact name gets 43 from the tax number step and 49 from the contact step.
bool clsGestorValidar349::booValidarDatosPresentador(const Collection &p_colPresentador,
                                                     clsListaErrores &p_objListaErrores, const QString &p_strIdioma)
{
    Pasos paso(QStringLiteral("Validar Datos Presentador"));
    const auto error = [&](int32_t p_lngCodigo, const QString &p_strCampo, const QString &p_strValor) {
        agregarError(p_objListaErrores, p_lngCodigo, kPresentador, p_strCampo, p_strValor);
        paso.marcarFallo();
    };
    const auto leer = [&](const char *p_strPropiedad) {
        return texto(kPresentador, QString::fromLatin1(p_strPropiedad), p_colPresentador);
    };
    paso([&] {
        if (!booValidarCamposObligatorios(kPresentador, p_colPresentador, p_objListaErrores))
            paso.marcarFallo();
    });
    QString nif, tipoContacto, nombre, nombreContacto, telefonoContacto, siglas, provincia, codigoPostal;
    // Handed to the province step and then to the postal code step, so whatever the first leaves
    // in it is what the second starts from; keep that order.
    int32_t codigoProvincia = 0;
    paso([&] {
        nif = leer("NIF");
        tipoContacto = leer("TIPO_CON");
        nombre = leer("NOM");
        nombreContacto = leer("NOM_CONTACTO");
        telefonoContacto = leer("TEL_CONTACTO");
        siglas = leer("SIG");
        provincia = leer("PRO");
        codigoPostal = leer("CPO");
        codigoProvincia = entero(kPresentador, QStringLiteral("COD_PRO"), p_colPresentador);
    });
    // Declared outside the step because the name rule below needs it to choose its error number.
    VeredictoNif veredicto;
    paso([&] {
        veredicto = analizarNif(nif);
        if (!veredicto.correcto)
            error(7, QStringLiteral("NIF"), nif);
        else if (!veredicto.personaFisica) {
            // Only for a correct number that is not a natural person's: contact type P is refused
            // with 44, and any other type needs a contact name, or gets 43.
            if (helpers::trimBlanks(tipoContacto) == QStringLiteral("P"))
                error(44, QStringLiteral("NOM_CONTACTO"), helpers::trimBlanks(tipoContacto));
            else if (helpers::isBlank(nombreContacto))
                error(43, QStringLiteral("NOM_CONTACTO"), helpers::trimBlanks(nombreContacto));
        }
    });
    paso([&] {
        // booValidarNombre reads the revision for the declarant alone, so this 0 has no effect for
        // a presenter.
        int16_t revision = 0;
        // A wrong tax number makes booValidarNombre refuse whatever the name is, so 7 comes
        // together with a name error.
        if (!booValidarNombre(nif, nombre, false, kPresentador, revision))
            error(veredicto.personaFisica ? 41 : 42, QStringLiteral("NOM"), helpers::trimBlanks(nombre));
    });
    paso([&] {
        // With the contact type blank, name and telephone are both required, and each one missing
        // adds its own 49.
        if (!helpers::isBlank(tipoContacto))
            return;
        if (helpers::isBlank(nombreContacto))
            error(49, QStringLiteral("NOM_CONTACTO"), helpers::trimBlanks(nombreContacto));
        if (helpers::isBlank(telefonoContacto))
            error(49, QStringLiteral("TEL_CONTACTO"), helpers::trimBlanks(telefonoContacto));
    });
    paso([&] {
        // The same test as for the representative, but reported with 53 instead of 56; the
        // province likewise gets 54 here and 57 there.
        if (!helpers::isBlank(siglas) && !booValidarSiglas(lista(QStringLiteral("SIGLAS")), siglas))
            error(53, QStringLiteral("SIG"), helpers::trimBlanks(siglas));
    });
    bool encontrada = false;
    paso([&] {
        if (helpers::isBlank(provincia))
            return;
        encontrada = false;
        if (!booValidarProvincia(lista(QStringLiteral("PROVINCIAS")), provincia, encontrada, p_strIdioma,
                                 codigoProvincia)
            || !encontrada)
            error(54, QStringLiteral("PRO"), helpers::trimBlanks(provincia));
    });
    paso([&] {
        if (helpers::isBlank(codigoPostal))
            return;
        if (!booValidarCodigoPostal(lista(QStringLiteral("PROVINCIAS")), codigoPostal, encontrada, codigoProvincia)
            || !encontrada)
            error(61, QStringLiteral("CPO"), helpers::trimBlanks(codigoPostal));
    });
    return !paso.booFallo();
}

// Like the presenter's rules, plus those of the legal representative and minus those of the
// address. p_intAppRevision is used for the declarant's own number and name, not for the number of
// the legal representative.
bool clsGestorValidar349::booValidarDatosDeclarante(const Collection &p_colDeclarante,
                                                    clsListaErrores &p_objListaErrores, const QString &p_strIdioma,
                                                    int16_t &p_intAppRevision)
{
    Q_UNUSED(p_strIdioma);
    Pasos paso(QStringLiteral("Validar Datos Declarante"));
    const auto error = [&](int32_t p_lngCodigo, const QString &p_strCampo, const QString &p_strValor) {
        agregarError(p_objListaErrores, p_lngCodigo, kDeclarante, p_strCampo, p_strValor);
        paso.marcarFallo();
    };
    const auto leer = [&](const char *p_strPropiedad) {
        return texto(kDeclarante, QString::fromLatin1(p_strPropiedad), p_colDeclarante);
    };
    paso([&] {
        if (!booValidarCamposObligatorios(kDeclarante, p_colDeclarante, p_objListaErrores))
            paso.marcarFallo();
    });
    QString nif, nifRepresentanteLegal, tipoContacto, nombre, nombreContacto, telefonoContacto;
    paso([&] {
        nif = leer("NIF");
        nifRepresentanteLegal = leer("NIF_REPR_L");
        tipoContacto = leer("TIPO_CON");
        nombre = leer("NOM");
        nombreContacto = leer("NOM_CONTACTO");
        telefonoContacto = leer("TEL_CONTACTO");
    });
    VeredictoNif veredicto;
    paso([&] {
        // The verdict splits the rules in two: a number that is not a natural person's may have no
        // legal representative and needs contact data, while for a natural person the legal
        // representative is optional but tested.
        veredicto = analizarNif(nif, &p_intAppRevision);
        if (!veredicto.correcto) {
            error(7, QStringLiteral("NIF"), helpers::trimBlanks(nif));
        } else if (!veredicto.personaFisica) {
            // Only a natural person may have a legal representative.
            if (!helpers::isBlank(nifRepresentanteLegal))
                error(90, QStringLiteral("NIF_REPR_L"), nifRepresentanteLegal);
            // Here the type refused for a legal person is D, where the presenter's rule refuses P,
            // and the error shows the tax number.
            if (tipoContacto == QStringLiteral("D"))
                error(45, QStringLiteral("NOM_CONTACTO"), helpers::trimBlanks(nif));
            else if (nombreContacto.isEmpty())
                error(43, QStringLiteral("NOM_CONTACTO"), helpers::trimBlanks(nombreContacto));
        } else {
            if (!helpers::isBlank(nifRepresentanteLegal)) {
                // The legal representative must be a natural person too: a wrong number gets 7, a
                // correct one of a legal person gets 8.
                const VeredictoNif representante = analizarNif(nifRepresentanteLegal);
                if (!representante.correcto)
                    error(7, QStringLiteral("NIF_REPR_L"), nifRepresentanteLegal);
                else if (!representante.personaFisica)
                    error(8, QStringLiteral("NIF_REPR_L"), nifRepresentanteLegal);
            }
            // Declarants cannot represent themselves. The two tests above would not notice, since
            // the number is a well-formed one of a natural person; outer blanks don't hide the
            // match.
            if (!helpers::isBlank(nifRepresentanteLegal) && !helpers::isBlank(nif)
                && helpers::trimBlanks(nifRepresentanteLegal) == helpers::trimBlanks(nif))
                error(92, QStringLiteral("NIF_REPR_L"), nifRepresentanteLegal);
        }
    });
    paso([&] {
        // The object name makes booValidarNombre apply the revision, so number and name are judged
        // under the same one.
        if (!booValidarNombre(nif, nombre, false, kDeclarante, p_intAppRevision))
            error(veredicto.personaFisica ? 41 : 42, QStringLiteral("NOM"), helpers::trimBlanks(nombre));
    });
    paso([&] {
        // With no contact type, name and telephone are both required; each one missing adds its
        // own 48.
        if (!tipoContacto.isEmpty())
            return;
        if (nombreContacto.isEmpty())
            error(48, QStringLiteral("NOM_CONTACTO"), QString());
        if (telefonoContacto.isEmpty())
            error(48, QStringLiteral("TEL_CONTACTO"), QString());
    });
    return !paso.booFallo();
}

// Says whether a name is good enough for its tax number and adds no error; the caller picks the
// number. A wrong tax number gives false whatever the name.
bool clsGestorValidar349::booValidarNombre(const QString &p_strNif, const QString &p_strNombre,
                                           bool p_booDiferenciarExtranjeros, const QString &p_strObjeto,
                                           int16_t &p_intAppRevision)
{
    Pasos paso(QStringLiteral("Declarante: booValidarNombre"));
    bool aceptable = false;
    paso([&] {
        const QString nombre = helpers::trimBlanks(p_strNombre);
        clsValNIF validador;
        // The presenter's number is analysed without a revision, as in booValidarDatosPresentador.
        if (p_strObjeto == kDeclarante)
            validador.intAppRevision(p_intAppRevision);
        validador.strValor(p_strNif);
        if (!validador.booVal_Correcto())
            return;
        // For a legal person any text will do; words are not counted.
        if (!validador.booPF()) {
            aceptable = !nombre.isEmpty();
            return;
        }
        // Must start at 0: strFormatearNombre leaves the count untouched when the name is blank,
        // and a blank name has to fail the test of three words.
        int16_t palabras = 0;
        // Called for the count alone; the formatted text is dropped.
        strFormatearNombre(p_strNif, nombre, &palabras, p_strObjeto, p_intAppRevision);
        // With the flag set, a foreigner identified by NIE needs no more than a name that isn't
        // blank. The declarant and presenter rules pass false, so there the three words are
        // required of foreigners too.
        if (p_booDiferenciarExtranjeros && validador.booPFExtranjeroConNie())
            aceptable = !nombre.isEmpty();
        else
            aceptable = palabras >= 3;
    });
    return aceptable && !paso.booFallo();
}

// Returns the name in capitals, with its words set apart by single blanks if the number belongs to
// a natural person. p_intPalabras may be null; when given, it receives the number of words.
QString clsGestorValidar349::strFormatearNombre(const QString &p_strNif, const QString &p_strNombre,
                                                int16_t *p_intPalabras, const QString &p_strObjeto,
                                                int16_t p_intAppRevision)
{
    // It has no failure mark: after a failure it returns the text it has formed.
    Pasos paso(QStringLiteral("strFormatearNombre"));
    QString nombre = helpers::trimBlanks(p_strNombre.toUpper());
    // Returns before the count is written, so the caller has to give it a starting value.
    if (nombre.isEmpty())
        return nombre;
    QString formado;
    paso([&] {
        const bool personaFisica =
            analizarNif(p_strNif, p_strObjeto == kDeclarante ? &p_intAppRevision : nullptr).personaFisica;
        // The name of a legal person keeps its commas and inner blanks, as they may belong to it,
        // and its count is 0.
        if (!personaFisica) {
            formado = nombre;
            if (p_intPalabras)
                *p_intPalabras = 0;
            return;
        }
        // Blanks and commas separate words; repeated separators count once.
        int16_t palabras = 0;
        QChar anterior;
        // A word is counted at the separator that follows it, so this blank closes the last one;
        // without it the count would be one short. "a b,  c" becomes "A B C" with a count of 3.
        nombre += u' ';
        // The loop works on a copy of each character, so turning a comma into a blank leaves
        // nombre as it is.
        for (QChar caracter : nombre) {
            if (caracter == u',')
                caracter = u' ';
            if (caracter != u' ') {
                formado += caracter;
            } else if (anterior != u' ') {
                formado += caracter;
                ++palabras;
            }
            // Holds the character after the change, so a comma followed by a blank is seen as two
            // blanks and counts as one separator.
            anterior = caracter;
        }
        // Takes off the blank that the added separator left at the end.
        formado = helpers::trimBlanks(formado);
        if (p_intPalabras)
            *p_intPalabras = palabras;
    });
    return formado;
}
