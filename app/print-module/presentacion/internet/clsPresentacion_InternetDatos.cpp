// The online road's documents: the values every document shares, then one document per
// declaration (the presenter's first when there are several), each with its print values and
// its records, handed to the XML builder.
#include "clsPresentacion.h"

#include "Atrapar.h"
#include "CodePage.h"
#include "HelperSupport.h"
#include "KVG_FIC.h"
#include "KVG_FINI.h"
#include "RunError.h"
#include "clsGestorParametros.h"
#include "clsGestorProgreso.h"
#include "clsGestorXML.h"
#include "clsProcesadorFicheros.h"
#include "clsgestorObjetos.h"

#include <QFile>

#include <cmath>
#include <cstring>

namespace zhm {

namespace {

// These names serve twice: as the key of an instance inside a collection such as colInternet, and
// as the object name given to objGestorObjetos when a property of that instance is read or
// written. Both uses must keep the same text.
const QString kInternet = QStringLiteral("INTERNET");
const QString kDec349 = QStringLiteral("DEC349");
const QString kPresentador = QStringLiteral("PRESENTADOR");
const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kTipoRegistro = QStringLiteral("TIPO_REG");

// The single rule for a data file's marks: trimmed and upper-cased.
QString strMarca(const QString &p_strMarca) { return helpers::upperTrim(p_strMarca); }

}  // namespace

// Fills the INTERNET instance with the values shared by the whole set of documents. They come from
// the presenter when there is more than one declaration, otherwise from the declarant of the sole
// one. Steps are trapped one by one, so a false return can go with an instance that is partly
// filled.
bool clsPresentacion::booDatosComunesXML()
{
    bool ok = true;
    // A step that throws turns ok to false and the steps after it still run. The variables it
    // should have set keep their initial zero or empty text, and those are what gets assigned
    // further down.
    auto paso = [&](const std::function<void()> &accion) {
        if (!helpers::atrapar(helpers::localized(QStringLiteral("Datos Comunes XML"), QStringLiteral("XML datu komunak")), accion))
            ok = false;
    };
    const bool varias = colDeclaraciones.size() > 1;
    int32_t ejercicio = 0;
    int32_t relaciones = 0;
    QString nif, nombre, periodo, sustitutiva;
    paso([&] {
        if (varias) {
            if (!objPresentador)
                throw RunError::fromNumber(kErrObjectVariableNotSet);
            const Collection p = helpers::coleccionDe(objPresentador->colValores.item(kPresentador));
            objGestorObjetos->RecuperarValor(kPresentador, QStringLiteral("EJERCICIO"), ejercicio, p);
            objGestorObjetos->RecuperarValor(kPresentador, QStringLiteral("NIF_PRESENTADOR"), nif, p);
            objGestorObjetos->RecuperarValor(kPresentador, QStringLiteral("NOMBRE_PRESENTADOR"), nombre, p);
            objGestorObjetos->RecuperarValor(kPresentador, QStringLiteral("TOT_RELACIONES"), relaciones, p);
            objGestorObjetos->RecuperarValor(kPresentador, QStringLiteral("PERIODO"), periodo, p);
            return;
        }
        if (colDeclaraciones.empty() || !colDeclaraciones.front()->objDeclarante)
            throw RunError::fromNumber(kErrObjectVariableNotSet);
        // The presenter has its own totals, but for a sole declaration they must be made here from
        // the declarant's operations and rectifications.
        const Collection d = helpers::coleccionDe(colDeclaraciones.front()->objDeclarante->colValoresDeclarante().item(kDeclarante));
        int32_t operaciones = 0;
        int32_t rectificaciones = 0;
        objGestorObjetos->RecuperarValor(kDeclarante, QStringLiteral("EJERCICIO"), ejercicio, d);
        objGestorObjetos->RecuperarValor(kDeclarante, QStringLiteral("NIF_DECLARANTE"), nif, d);
        objGestorObjetos->RecuperarValor(kDeclarante, QStringLiteral("NOMBRE_DECLARANTE"), nombre, d);
        objGestorObjetos->RecuperarValor(kDeclarante, QStringLiteral("NUM_OPER_INTRA"), operaciones, d);
        objGestorObjetos->RecuperarValor(kDeclarante, QStringLiteral("NUM_OPER_INTRA_REC"), rectificaciones, d);
        objGestorObjetos->RecuperarValor(kDeclarante, QStringLiteral("PERIODO"), periodo, d);
        objGestorObjetos->RecuperarValor(kDeclarante, QStringLiteral("DECL_SUSTITUTIVA"), sustitutiva, d);
        // The sum is made in 64 bits so that it can be compared before it is narrowed. With
        // 2147483647 operations and 1 rectification it gives 2147483648, which raises the overflow
        // error instead of wrapping to a negative total; relaciones then stays 0.
        const int64_t suma = int64_t(operaciones) + rectificaciones;
        if (suma > std::numeric_limits<int32_t>::max())
            throw RunError::fromNumber(kErrOverflow);
        relaciones = int32_t(suma);
    });
    auto asignar = [&](const QString &propiedad, const Variant &valor) {
        paso([&] {
            // The value is written through a local Collection that is dropped at once, and later
            // code reads it back from colInternet. This relies on copies of a Collection sharing
            // their contents; a detached copy here would lose the value.
            Collection i = helpers::coleccionDe(colInternet.item(kInternet));
            objGestorObjetos->AsignarValor(kInternet, propiedad, valor, i);
        });
    };
    const int32_t declaraciones = int32_t(colDeclaraciones.size());
    asignar(QStringLiteral("XML_IDENTIFICADOR"),
            varias ? QStringLiteral("AURKEZLEA / PRESENTADOR") : QStringLiteral("AITORTZAILEA / DECLARANTE"));
    asignar(QStringLiteral("DESCTIPODECL_INTER"),
            varias ? QStringLiteral("Taldekakoa / Colectiva") : QStringLiteral("Banakoa / Individual"));
    if (varias) {
        asignar(QStringLiteral("XML_TOTAL_DEC"), declaraciones);
        asignar(QStringLiteral("XML_TOTAL_PERC"), relaciones);
    }
    asignar(QStringLiteral("XML_EJERCICIO"), ejercicio);
    asignar(QStringLiteral("XML_NIF"), nif);
    asignar(QStringLiteral("XML_NOMBRE"), nombre);
    QString literal;
    // The period's text has a step of its own, so a period that cannot be turned into text leaves
    // literal empty and the remaining properties are still assigned.
    paso([&] { literal = strLiteralPeriodo(periodo); });
    asignar(QStringLiteral("XML_LIT_PERIODO"), literal);
    asignar(QStringLiteral("XML_TOTAL_DEC_IMP"), declaraciones);
    asignar(QStringLiteral("XML_TOTAL_PERC_IMP"), relaciones);
    // A collective filing has no mark of this kind, so the text is empty. For a sole declaration
    // the mark is normalised first: " s " becomes "S" and gives the substitutive text, while a
    // blank or another letter gives the normal one.
    asignar(QStringLiteral("DESCTIPODECLCOMPLEMT_INTER"),
            varias                                      ? QString()
            : strMarca(sustitutiva) == QLatin1String("S") ? QStringLiteral("Ordezkoa / Sutitutiva")
                                                          : QStringLiteral("Normala / Normal"));
    return ok;
}

// Splits the declaration's work file into records, one for each line that is not blank, and marks
// those of type 1. The records appended to p_colRegistros point into p_strTexto, so the caller
// must keep that text alive and unchanged while the list is in use. Throws if the file cannot be
// opened; returns false if a record could not be marked.
bool clsPresentacion::booRegistrosSoporteXML(const clsDeclaracion &p_objDeclaracion, QString &p_strTexto,
                                             QStringList &p_colRegistros)
{
    bool fallo = false;
    QFile soporte(p_objDeclaracion.strFicheroDisco);
    if (!soporte.open(QIODevice::ReadOnly))
        throw RunError::fromNumber(kErrFileNotFound);
    const QByteArray contenido = soporte.readAll();
    // Because a byte becomes one character, an offset found in contenido is also valid in
    // p_strTexto. The line search runs on the bytes and the records are cut from the text with the
    // same offsets; a decoding of variable length would shift them.
    p_strTexto = platform::fromAnsi(contenido);  // one character a byte
    const char *linea = contenido.constData();
    const char *finFichero = linea + contenido.size();
    while (!fallo && linea < finFichero) {
        // The search is bounded by the bytes left, and a null result means a last line without a
        // line break: that line then ends where the file ends.
        const char *salto = static_cast<const char *>(std::memchr(linea, '\n', size_t(finFichero - linea)));
        const char *siguiente = salto ? salto + 1 : finFichero;
        const char *finLinea = salto ? salto : finFichero;
        // Strips the line ending whatever its form. For "abc\r\n" the break is at offset 4,
        // finLinea steps back over '\r' to 3, and the record is "abc". The test against linea
        // stops the walk at the start of an empty line.
        while (finLinea > linea && (finLinea[-1] == '\n' || finLinea[-1] == '\r'))
            --finLinea;
        // fromRawData shares the characters instead of copying them. When a record is changed, as
        // the type 1 record is below, Qt gives it its own buffer first, so p_strTexto and the
        // other records are not touched.
        QString registro = QString::fromRawData(p_strTexto.constData() + (linea - contenido.constData()), finLinea - linea);
        // Moves on before the blank-line test: the continue below would otherwise meet the same
        // line again without end.
        linea = siguiente;
        if (QStringView(registro).trimmed().isEmpty())  // no copy of a padded record
            continue;
        if (objProcesadorFicheros->strFTO_ExtraerCampo(registro, kTipoRegistro, QString(), 0) == QLatin1String("1")) {
            QString mensaje;
            if (!objProcesadorFicheros->booFTO_AsignarValor(registro, QStringLiteral("I"), QStringLiteral("SOPORTE"), QString(),
                                                            0, QString(), true, mensaje))
                fallo = true;
        }
        // A record whose mark failed is appended too, and the loop then stops at its condition.
        // After a false return the list therefore ends with that record and lacks the lines behind
        // it.
        p_colRegistros.append(registro);
    }
    return !fallo;
}

// Gathers the print values of several instances into one collection, in the order of the list. The
// flag of each tuple is passed on as the alternative view of that object. The result of
// booObtenerMAC_IMP is not examined: a counter present in two instances is expected here, whereas
// the paper pages treat it as an error.
Collection clsPresentacion::colValoresDocumentoXML(std::initializer_list<std::tuple<Collection, QString, bool>> p_vistas)
{
    Collection valores;
    for (const auto &[datos, objeto, alternativo] : p_vistas)
        objGestorObjetos->booObtenerMAC_IMP(datos, objeto, valores, alternativo, QStringLiteral("C"));
    return valores;
}

// Collects the presenter's page values under the document number given. booAsignarVariablesXML has
// to run before the gathering, since it works on the INTERNET instance that is read right after.
// INTERNET is listed twice, first in its plain view and then in the alternative one, so the order
// decides which value stays on a shared counter.
Collection clsPresentacion::colValoresPresentadorXML(int32_t p_lngNumero)
{
    if (!objPresentador)
        throw RunError::fromNumber(kErrObjectVariableNotSet);
    Collection i = helpers::coleccionDe(colInternet.item(kInternet));
    objGestorObjetos->booAsignarVariablesXML(kInternet, p_lngNumero, i);
    const Collection p = helpers::coleccionDe(objPresentador->colValores.item(kPresentador));
    return colValoresDocumentoXML({{p, kPresentador, true},
                                   {i, kInternet, false},
                                   {i, kInternet, true},
                                   {helpers::coleccionDe(colInternet.item(kDec349)), kDec349, false}});
}

// Makes the presenter's cover values for a filing that has a sole declaration, where
// booDatosInternet builds no presenter's document to take them from. colInternet is swapped for
// copies during the call and put back on leaving.
Collection clsPresentacion::colValoresCaratulaPresentadorSola()
{
    // The instances stay as the declaration's document left them: the page is made on copies.
    struct Restaurar {
        Collection &destino;
        Collection original;
        // Being in a destructor, the restoring also happens when one of the calls below throws, so
        // colInternet cannot be left pointing at the copies.
        ~Restaurar() { destino = original; }
    } restaurar{colInternet, colInternet};
    Collection copias;
    // Collections count from 1. The keys are carried over with the values because the instances
    // are later looked up by name, as in item(kInternet).
    for (int n = 1; n <= restaurar.original.count(); ++n) {
        const Variant &valor = restaurar.original.item(n);
        const std::optional<Collection> instancia = valor.toCollection();
        // The clone is what separates the two sets: a plain copy would share its contents, and the
        // changes below would reach the original instances despite the swap.
        copias.add(instancia ? Variant(instancia->clone()) : valor, restaurar.original.key(n));
    }
    colInternet = copias;
    booCalcularPresentadorXML();
    Collection i = helpers::coleccionDe(colInternet.item(kInternet));
    // booDatosComunesXML labelled a sole declaration as the declarant's. This page belongs to the
    // presenter, so the label is replaced, on the copy, before the values are gathered.
    objGestorObjetos->AsignarValor(kInternet, QStringLiteral("XML_IDENTIFICADOR"), QStringLiteral("AURKEZLEA / PRESENTADOR"), i);
    return colValoresPresentadorXML(1);
}

// Builds the presenter's document, numbered 1, and adds it to the XML. The first call throws when
// there is no presenter, which is why objPresentador is used below without a test of its own.
bool clsPresentacion::booDocumentoPresentadorXML(const QString &p_strFicheroCaratulas)
{
    bool fallo = false;
    const Collection valores = colValoresPresentadorXML(1);
    QStringList registros;
    if (!objPresentador->colRegistros.isEmpty()) {
        QString registro = objPresentador->colRegistros.front();
        const QString kvo = KVG_FINI::strLeerINI(objGestorParametros->strFicheroParametros, QStringLiteral("PARAMETROS"),
                                                 QStringLiteral("KVO"), QStringLiteral("N"));
        QString mensaje;
        // The second mark is tried only if the first was set. Whatever the outcome, the record
        // goes into the document and a failure is reported through the return value, so the set
        // keeps its first document.
        if (!objProcesadorFicheros->booFTO_AsignarValor(registro, kvo, QStringLiteral("ORIG_FICH_PRES"), QString(), 0,
                                                        QString(), true, mensaje)
            || !objProcesadorFicheros->booFTO_AsignarValor(registro, QStringLiteral("I"), QStringLiteral("SOPORTE"), QString(),
                                                           0, QString(), true, mensaje))
            fallo = true;
        registros.append(registro);
    }
    objGestorXML->AgregarDocumento(valores, Collection(), registros, true, p_strFicheroCaratulas, 1);
    return !fallo;
}

// Writes the declarant's data into the INTERNET and DEC349 instances and returns the declarant's
// own instance. Both written instances are shared by the whole run and are overwritten at the next
// declaration, so their values must be gathered before this is called again.
Collection clsPresentacion::colDatosDeclaranteXML(const clsDeclaracion &p_objDeclaracion)
{
    if (!p_objDeclaracion.objDeclarante)
        throw RunError::fromNumber(kErrObjectVariableNotSet);
    const bool varias = colDeclaraciones.size() > 1;
    const Collection d = helpers::coleccionDe(p_objDeclaracion.objDeclarante->colValoresDeclarante().item(kDeclarante));
    auto leer = [&](const char *propiedad) {
        QString valor;
        objGestorObjetos->RecuperarValor(kDeclarante, QString::fromLatin1(propiedad), valor, d);
        return valor;
    };
    auto asignar = [&](const QString &objeto, const char *propiedad, const Variant &valor) {
        Collection destino = helpers::coleccionDe(colInternet.item(objeto));
        objGestorObjetos->AsignarValor(objeto, QString::fromLatin1(propiedad), valor, destino);
    };
    const QString siglas = leer("SIGLAS_ADIC");
    const QString via = leer("VIA_ADIC");
    QString elementos;
    // Joins the parts of the address that are filled, in this order and with one space between
    // them. "B", blank, "2" and "D" give "B 2 D " here, and the last space is trimmed when the
    // property is assigned.
    for (const char *propiedad : {"LETRA_ADIC", "ESCALERA_ADIC", "PISO_ADIC", "PUERTA_ADIC"}) {
        const QString elemento = leer(propiedad).trimmed();
        if (!elemento.isEmpty())
            elementos += elemento + u' ';
    }
    int32_t postal = 0;
    objGestorObjetos->RecuperarValor(kDeclarante, QStringLiteral("COD_POSTAL_ADIC"), postal, d);
    const QString sustitutiva = leer("DECL_SUSTITUTIVA");
    const QString cambio = leer("CAMBIO_PERIODO");

    asignar(kInternet, "XML_DOMI_REPR", via.trimmed());
    asignar(kInternet, "XML_CODCALLER", siglas.trimmed());
    asignar(kInternet, "XML_ELEMS_DOMI_REP", elementos.trimmed());
    asignar(kInternet, "XML_CODPOSTALR", strCodigoPostalXML(postal));
    // An unset mark is written as one space, not as an empty text. The two marks use different
    // letters in the data: "S" for the substitutive declaration, "X" for the change of period.
    asignar(kInternet, "XML_SUSTITUTIVA", strMarca(sustitutiva) == QLatin1String("S") ? QStringLiteral("X") : QStringLiteral(" "));
    asignar(kInternet, "XML_CAMBIO_PERIODO", strMarca(cambio) == QLatin1String("X") ? QStringLiteral("X") : QStringLiteral(" "));
    asignar(kInternet, "XML_IDIOMA", QStringLiteral("B"));
    asignar(kInternet, "XML_SELLOHOJA", strSelloElectronico);
    asignar(kInternet, "XML_RDO", int32_t(5));
    // Clears the totals that booDatosComunesXML set for a collective filing. The presenter's
    // document has already taken them by then, and the declarants' documents must not repeat them;
    // the two _IMP totals are left as they were.
    asignar(kInternet, "XML_TOTAL_DEC", int32_t(0));
    asignar(kInternet, "XML_TOTAL_PERC", int32_t(0));
    asignar(kDec349, "SOPORTE_COL_PRES", QString());
    // Exactly one of the last two marks gets the "X", collective or individual, and the others are
    // emptied so that nothing remains from an earlier use of the instance.
    asignar(kDec349, "SOPORTE_COL_DECL", varias ? QStringLiteral("X") : QString());
    asignar(kDec349, "SOPORTE_INDIVIDUAL", varias ? QString() : QStringLiteral("X"));
    return d;
}

// Runs the online road in a fixed order: shared values, presenter's document when there are
// several declarations, then a document for each declaration. p_strFicheroCaratulas returns the
// temporary file's name.
bool clsPresentacion::booDatosInternet(QString &p_strFicheroCaratulas)
{
    // Once true it stays true to the end of the run. A failure in one declaration therefore also
    // leaves the following ones without records, though their documents are still added.
    bool fallo = false;
    auto paso = [&](const std::function<void()> &accion) {
        if (!helpers::atrapar(helpers::localized(QStringLiteral(" Datos Internet"), QStringLiteral("Interneteko datuak")), accion))
            fallo = true;
    };
    const bool varias = colDeclaraciones.size() > 1;
    const int32_t declaraciones = int32_t(colDeclaraciones.size());

    paso([&] { p_strFicheroCaratulas = KVG_FIC::strFicheroTemporal(QStringLiteral("KVI")); });

    int32_t avance = 0;
    paso([&] {
        // The presenter's document counts as one more step when there are several declarations: 3
        // give 100 / 4 = 25, and 7 give 12.5, which rounds to the even 12. With no declarations
        // the division is skipped and the step is 0.
        if (declaraciones > 0)
            avance = int32_t(std::nearbyint(100.0 / double(varias ? declaraciones + 1 : declaraciones)));
        if (objGestorProgreso)
            objGestorProgreso->setCurProgreso(Currency());
        ActualizarVentanaProgreso(QStringLiteral("100"), avance, QString(), QString());
    });

    if (!booDatosComunesXML())
        fallo = true;

    int32_t numero = 0;
    // The presenter's document comes first and takes number 1, so the declarations are numbered
    // from 2; a sole declaration is number 1.
    if (varias) {
        if (!booCalcularPresentadorXML())
            fallo = true;
        paso([&] {
            ++numero;
            if (!booDocumentoPresentadorXML(p_strFicheroCaratulas))
                fallo = true;
        });
    }

    for (const auto &declaracion : colDeclaraciones) {
        Collection d;
        paso([&] { d = colDatosDeclaranteXML(*declaracion); });

        // The print values of a document, instance after instance; a counter already there
        // keeps the value added first.
        Collection valores;
        paso([&] {
            ++numero;
            Collection i = helpers::coleccionDe(colInternet.item(kInternet));
            objGestorObjetos->booAsignarVariablesXML(kInternet, numero, i);
            // The order settles clashes: on a shared counter the presenter's value wins over the
            // declarant's, and the declarant's over those of INTERNET and DEC349.
            valores = colValoresDocumentoXML({{helpers::coleccionDe(objPresentador->colValores.item(kPresentador)), kPresentador, false},
                                              {d, kDeclarante, false},
                                              {i, kInternet, false},
                                              {helpers::coleccionDe(colInternet.item(kDec349)), kDec349, false}});
        });

        // No line is read once a step has failed: the document goes without records.
        // The work file is read and decoded whole, and each record is a view of that text (no
        // copy a line): the text outlives the list, which the builder takes in before both go.
        QString texto;
        QStringList registros;
        if (!fallo)
            paso([&] {
                if (!booRegistrosSoporteXML(*declaracion, texto, registros))
                    fallo = true;
            });

        paso([&] {
            // The covers' file is named in a single document of the set: the presenter's when
            // there are several declarations, otherwise this one. The rest get an empty name.
            objGestorXML->AgregarDocumento(valores, Collection(), registros, false,
                                           varias ? QString() : p_strFicheroCaratulas, 1);
        });
        paso([&] { ActualizarVentanaProgreso(QStringLiteral("101"), avance, QString(), QString()); });
    }
    return !fallo;
}

}  // namespace zhm
