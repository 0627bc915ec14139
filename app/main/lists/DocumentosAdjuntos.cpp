/*
 * Hands one attached-documents component the identity of the selected declarant and the data of
 * its representative, then runs it. Values are gathered first into two Persona records, the
 * representative's only if the declarant's record names one, and go over one call at a time before
 * Ejecutar. Each read and each call stands in an atrapar of its own, so a failure in one doesn't
 * keep the next from being tried. Only three cases end early: no row, no component name for the
 * index, and no component.
 */
#include "DocumentosAdjuntos.h"

#include "Atrapar.h"
#include "B_Utilidades_Comun.h"
#include "HelperSupport.h"
#include "KVG_FIC.h"
#include "ModeloComun.h"
#include "QORVA_MAIN.h"
#include "clsDeclarante.h"
#include "clsRepresentante.h"

#include <QDir>

namespace adjuntos {

namespace {

const QString kTitulo = QStringLiteral("mnuDAdjuntos");

// What is handed to a component: the declarant's and its representative's.
struct Persona {
    // The texts start empty, so a person who was not read goes over as empty texts rather than
    // being left out.
    QString strNif, strNombre, strDomicilio, strNumero, strPiso, strEscalera, strMano, strCodPostal, strMunicipio,
        strProvincia, strTelefono;
};

}  // namespace

void mnuDAdjuntos_Click(int p_intIndice, const std::optional<Collection> &p_colElemento, const QString &p_strIdioma,
                        const QString &p_strCarpeta)
{
    if (!p_colElemento || p_colElemento->isEmpty())
        return;
    const QString fichero = strFicheroComponente(p_intIndice);
    Persona declarante, representante;
    helpers::atrapar(kTitulo, [&] { declarante.strNif = p_colElemento->item(QStringLiteral("C010_NIF")).toString(); });

    QString nifRepresentante;
    // Both values come from one read: if it fails, the name and nifRepresentante stay empty, and
    // the representative's block below is skipped.
    helpers::atrapar(kTitulo, [&] {
        Collection instancia;
        clsDeclarante().booBAS_MEM(instancia, declarante.strNif);
        declarante.strNombre = modelo::texto(instancia, QStringLiteral("NOM"));
        nifRepresentante = modelo::texto(instancia, QStringLiteral("NIF_REPR"));
    });
    // A tax id of blanks alone counts as no representative.
    if (!helpers::trimBlanks(nifRepresentante).isEmpty()) {
        helpers::atrapar(kTitulo, [&] {
            Collection instancia;
            clsRepresentante().booBAS_MEM(instancia, nifRepresentante);
            auto campo = [&](const char *p_strPropiedad) {
                return modelo::texto(instancia, QString::fromLatin1(p_strPropiedad));
            };
            // The id comes from the declarant's record and is set after the read, so a read that
            // fails hands over no id either.
            representante.strNif = nifRepresentante;
            representante.strNombre = campo("NOM");
            // The trim covers a missing half: "CL" and "MAYOR" give "CL MAYOR", an empty SIG gives
            // "MAYOR" without the leading blank.
            representante.strDomicilio = helpers::trimBlanks(campo("SIG") + u' ' + campo("VIA"));
            representante.strNumero = campo("NUM");
            representante.strPiso = campo("PISO");
            representante.strMunicipio = campo("MUN");
            representante.strProvincia = campo("PRO");
            representante.strCodPostal = campo("CPO");
            representante.strEscalera = campo("ESC");
            representante.strMano = campo("MAN");
            representante.strTelefono = campo("TEL");
        });
    }
    // An index without a component ends here with no box of its own; the reads above have already
    // run.
    if (fichero.isEmpty())
        return;

    QString error;
    std::unique_ptr<iDocumentoAdjunto> componente = CrearComponente(p_strCarpeta, fichero, error);
    if (!componente) {
        // Every call after a failed creation would fail the same way: one box says it.
        helpers::reportFailure(kTitulo, QORVA_MAIN::strObtenerMensaje(QStringLiteral("PAN"), 36, p_strIdioma) +
                                            QStringLiteral("\r\n") + QDir::toNativeSeparators(error));
        return;
    }
    iDocumentoAdjunto &documento = *componente;
    // The members take references that they may write to, so the flag and the text come in by
    // value and the two Persona records stay as read. The flag is false for the declarant and true
    // for the representative.
    auto entregar = [&](void (iDocumentoAdjunto::*p_miembro)(bool &, QString &), bool p_booRepresentante,
                        QString p_strValor) {
        helpers::atrapar(kTitulo, [&] { (documento.*p_miembro)(p_booRepresentante, p_strValor); });
    };
    entregar(&iDocumentoAdjunto::strNIFPersona, false, declarante.strNif);
    entregar(&iDocumentoAdjunto::strNombrePersona, false, declarante.strNombre);
    entregar(&iDocumentoAdjunto::strNIFPersona, true, representante.strNif);
    entregar(&iDocumentoAdjunto::strNombrePersona, true, representante.strNombre);
    entregar(&iDocumentoAdjunto::strCodPostalPersona, true, representante.strCodPostal);
    entregar(&iDocumentoAdjunto::strDomicilioPersona, true, representante.strDomicilio);
    entregar(&iDocumentoAdjunto::strMunicipioPersona, true, representante.strMunicipio);
    entregar(&iDocumentoAdjunto::strNumeroPersona, true, representante.strNumero);
    entregar(&iDocumentoAdjunto::strPisoPersona, true, representante.strPiso);
    entregar(&iDocumentoAdjunto::strEscaleraPersona, true, representante.strEscalera);
    entregar(&iDocumentoAdjunto::strManoPersona, true, representante.strMano);
    entregar(&iDocumentoAdjunto::strProvinciaPersona, true, representante.strProvincia);
    // The attached-documents component takes no telephone.
    if (p_intIndice != 3)
        entregar(&iDocumentoAdjunto::strTelefonoPersona, true, representante.strTelefono);
    helpers::atrapar(kTitulo, [&] {
        documento.strRutaBDLectura(KVG_FIC::strComponerRuta(p_strCarpeta, QStringLiteral("QORVAR10.MDB")));
    });
    helpers::atrapar(kTitulo, [&] {
        // Ejecutar gets variables of its own, as p_strIdioma is const. The last one only tells
        // whether there is a revision: 0 gives false, 1 and 3 both give true.
        QString idioma = p_strIdioma;
        QString modelo = QStringLiteral("349");
        bool revision = B_Utilidades_Comun::lngVersionRevision() > 0;
        documento.Ejecutar(idioma, modelo, revision);
    });
}

}  // namespace adjuntos
