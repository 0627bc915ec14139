// The online road of a presentation: the presenter document's values and the online file.
#include "clsPresentacion.h"

#include "Atrapar.h"
#include "FuncionesEspecialesObjetos.h"
#include "HelperSupport.h"
#include "RunError.h"
#include "clsGestorParametros.h"
#include "clsGestorXML.h"
#include "clsLstDescrip.h"
#include "clsgestorObjetos.h"
#include "Idioma.h"

#include <QFileInfo>

namespace zhm {

namespace {

// Prepares the presenter's values for the online document and has the XML builder write the online
// file. The values go into the "INTERNET" and "DEC349" instances of colInternet, which must
// already be there, and the builder must hold its documents before the file is generated. Work is
// split into small trapped steps: a failed step makes the answer false, but the following ones
// still run. The generated file is only prepared here; the calling road later puts it in place or
// discards it.
const QString kInternet = QStringLiteral("INTERNET");
const QString kDec349 = QStringLiteral("DEC349");
const QString kPresentador = QStringLiteral("PRESENTADOR");
const QString kDeclarante = QStringLiteral("DECLARANTE");

}  // namespace

QString clsPresentacion::strCodigoPostalXML(int32_t p_lngCodigo)
{
    // Five is a minimum width: 1001 gives "01001", 28013 stays as it is, and a longer number is
    // not cut.
    return p_lngCodigo == 0 ? QString() : QStringLiteral("%1").arg(p_lngCodigo, 5, 10, QLatin1Char('0'));
}

bool clsPresentacion::booCalcularPresentadorXML()
{
    bool ok = true;
    // Each assignment is a step of its own, so a property that cannot be read or written costs
    // only its own value and the answer, not the values after it.
    auto paso = [&](const std::function<void()> &accion) {
        if (!helpers::atrapar(helpers::localized(QStringLiteral("Calcular Presentador XML"), QStringLiteral("Aurkezlearen XMLa kalkulatu")), accion))
            ok = false;
    };
    auto instancia = [&](const QString &clave) { return helpers::coleccionDe(colInternet.item(clave)); };
    auto presentador = [&] {
        // Thrown inside the step that asked for a value, so without a presenter the steps that
        // read it fail while those that write fixed values still run.
        if (!objPresentador)
            throw RunError::fromNumber(kErrObjectVariableNotSet);
        return helpers::coleccionDe(objPresentador->colValores.item(kPresentador));
    };
    auto leer = [&](const QString &propiedad) {
        QString valor;
        objGestorObjetos->RecuperarValor(kPresentador, propiedad, valor, presentador());
        return valor;
    };
    auto leerEntero = [&](const QString &propiedad) {
        int32_t valor = 0;
        objGestorObjetos->RecuperarValor(kPresentador, propiedad, valor, presentador());
        return valor;
    };
    auto asignar = [&](const QString &objeto, const QString &propiedad, const Variant &valor) {
        // Nothing puts destino back into colInternet, so the write relies on the collection taken
        // from the item sharing its contents with it.
        Collection destino = instancia(objeto);
        objGestorObjetos->AsignarValor(objeto, propiedad, valor, destino);
    };

    paso([&] { asignar(kInternet, QStringLiteral("XML_DISNIF_DECL"), QString()); });
    // Declared outside the steps because four later ones use them: the same street and its
    // abbreviation go into both the XML_DOMI_PRES and XML_DOMI_REPR pairs. If the reading fails,
    // whatever was not read stays empty and is written empty.
    QString siglas, via;
    paso([&] {
        siglas = leer(QStringLiteral("SIGLAS_ADIC"));
        via = leer(QStringLiteral("VIA_ADIC"));
    });
    paso([&] { asignar(kInternet, QStringLiteral("XML_DOMI_PRES"), via.trimmed()); });
    paso([&] { asignar(kInternet, QStringLiteral("XML_CODCALLEP"), siglas.trimmed()); });
    paso([&] { asignar(kInternet, QStringLiteral("XML_DOMI_REPR"), via.trimmed()); });
    paso([&] { asignar(kInternet, QStringLiteral("XML_CODCALLER"), siglas.trimmed()); });
    paso([&] {
        // An element that is not the empty text counts, even one made of blanks.
        QString elementos;
        // Each element is trimmed and followed by one space, and the last trim removes the space
        // at the end. Letter "B", no staircase, floor "3" and no door give "B 3"; a staircase made
        // of one blank would add its own space and give "B" and "3" with two spaces between them.
        for (const char *propiedad : {"LETRA_ADIC", "ESCALERA_ADIC", "PISO_ADIC", "PUERTA_ADIC"}) {
            const QString elemento = leer(QString::fromLatin1(propiedad));
            if (!elemento.isEmpty())
                elementos += elemento.trimmed() + u' ';
        }
        asignar(kInternet, QStringLiteral("XML_ELEMS_DOMI_REP"), elementos.trimmed());
    });
    paso([&] {
        asignar(kInternet, QStringLiteral("XML_CODPOSTALR"), strCodigoPostalXML(leerEntero(QStringLiteral("COD_POSTAL_ADIC"))));
    });
    paso([&] { asignar(kInternet, QStringLiteral("XML_SUSTITUTIVA"), QStringLiteral(" ")); });
    // Just one of the three SOPORTE marks gets "X" here. The other two are written as blanks
    // rather than skipped, so that a mark set earlier in the same instance does not remain.
    paso([&] { asignar(kDec349, QStringLiteral("SOPORTE_COL_PRES"), QStringLiteral("X")); });
    paso([&] { asignar(kDec349, QStringLiteral("SOPORTE_COL_DECL"), QStringLiteral(" ")); });
    paso([&] { asignar(kDec349, QStringLiteral("SOPORTE_INDIVIDUAL"), QStringLiteral(" ")); });
    paso([&] { asignar(kInternet, QStringLiteral("XML_IDIOMA"), QStringLiteral("B")); });
    paso([&] { asignar(kInternet, QStringLiteral("XML_SELLOHOJA"), strSelloElectronico); });
    // The account fields are written empty for the same reason: the instance is shared between
    // documents and could still hold earlier values.
    for (const char *cuenta : {"XML_CODENTIDAD_DECL", "XML_SUCURSAL_DECL", "XML_DC_DECL", "XML_CUENTA_DECL"})
        paso([&] { asignar(kInternet, QString::fromLatin1(cuenta), QString()); });
    paso([&] { asignar(kInternet, QStringLiteral("XML_TOTAL_PERC"), leerEntero(QStringLiteral("TOT_RELACIONES"))); });
    paso([&] { asignar(kInternet, QStringLiteral("XML_TOTAL_DEC"), int32_t(colDeclaraciones.size())); });
    return ok;
}

bool clsPresentacion::booGenerarFicheroInternet()
{
    bool ok = true;
    // A failed step does not stop the next ones: if the declarant cannot be read, modelo and
    // ejercicio may stay 0 and the builder is still called. The answer is false all the same, and
    // booObtenerInternet_EnLinea then discards the prepared file.
    auto paso = [&](const std::function<void()> &accion) {
        if (!helpers::atrapar(helpers::localized(QStringLiteral("Generar Fichero Internet"), QStringLiteral("Interneteko fitxategia sortu")), accion))
            ok = false;
    };
    const int32_t declaraciones = int32_t(colDeclaraciones.size());
    int32_t modelo = 0;
    int32_t ejercicio = 0;
    QString periodo;
    QString codigo;
    QString ruta;
    QString idioma;
    paso([&] {
        // The first declaration stands for the whole presentation in the file's keys, which holds
        // only when all share its exercise and period; booValidarEjercicioPeriodoXML checks that.
        if (colDeclaraciones.empty() || !colDeclaraciones.front()->objDeclarante)
            throw RunError::fromNumber(kErrObjectVariableNotSet);
        const Collection declarante =
            helpers::coleccionDe(colDeclaraciones.front()->objDeclarante->colValoresDeclarante().item(kDeclarante));
        objGestorObjetos->RecuperarValor(kDeclarante, QStringLiteral("MODELO"), modelo, declarante);
        objGestorObjetos->RecuperarValor(kDeclarante, QStringLiteral("EJERCICIO"), ejercicio, declarante);
        objGestorObjetos->RecuperarValor(kDeclarante, QStringLiteral("PERIODO"), periodo, declarante);
    });
    paso([&] {
        if (!objListaPeriodos)
            throw RunError::fromNumber(kErrObjectVariableNotSet);
        objListaPeriodos->booObtenerCodigoXML(periodo, codigo, QStringLiteral("C"));
    });
    Collection claves;
    paso([&] {
        claves.add(Variant(modelo), QStringLiteral("K_24"));
        claves.add(Variant(ejercicio), QStringLiteral("K_25"));
        // Only the first character of the period's code goes into the key; left(1) of an empty
        // code is simply empty.
        claves.add(Variant(codigo.left(1)), QStringLiteral("K_26"));
    });
    paso([&] {
        ruta = objGestorParametros->strParametro(QStringLiteral("F_INTERNET")).trimmed();
        idioma = objGestorParametros->strParametro(QStringLiteral("IDIOMA"));
    });
    // Several declarations are preceded by the presenter's own document, so 3 declarations make 4
    // documents, while a single one makes just 1. The count must agree with what booDatosInternet
    // handed to the builder.
    const int32_t documentos = declaraciones == 1 ? 1 : declaraciones + 1;
    paso([&] {
        if (!objGestorXML)
            throw RunError::fromNumber(kErrObjectVariableNotSet);
        // The file waits beside its place until the road's information sheet is written too.
        if (objGestorXML->booPrepararFicheroXML(ruta, claves, documentos, QString::number(QORVA_VERSION_MAJOR),
                                                QString::number(QORVA_VERSION_MINOR),
                                                QString::number(QORVA_VERSION_REVISION)))
            return;
        // Reached only when the builder answers false. An exception from it goes to the step's
        // trap instead and adds none of the lines below.
        ok = false;
        const QString error = objGestorXML->strCodigoErrorXML();
        const QString mensaje = error == QLatin1String("E1")   ? QStringLiteral("105")
                                : error == QLatin1String("E2") ? QStringLiteral("106")
                                                               : QStringLiteral("107");
        FuncionesEspecialesObjetos::ColeccionarError(*this, mensaje, declaraciones, QStringLiteral("----------"), idioma,
                                                     strFicheroFallidoXML(*objGestorXML, idioma), false, false);
    });
    return ok;
}

QString clsPresentacion::strFicheroFallidoXML(const clsGestorXML &p_objGestorXML, const QString &p_strIdioma)
{
    const QString fichero = p_objGestorXML.strFicheroErrorXML();
    if (fichero.isEmpty())
        return QString();
    const bool euskera = Idioma::leer(p_strIdioma).booEuskera();
    // Asks the disk what the path is: an existing folder is named as a folder, and anything else,
    // including a path that does not exist, as a file.
    if (QFileInfo(fichero).isDir())
        return (euskera ? QStringLiteral("Karpeta: %1") : QStringLiteral("Carpeta: %1")).arg(fichero);
    return (euskera ? QStringLiteral("Fitxategia: %1") : QStringLiteral("Fichero: %1")).arg(fichero);
}

}  // namespace zhm
