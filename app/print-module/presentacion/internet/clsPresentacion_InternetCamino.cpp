// The online road: the documents to the XML builder, the cover pages printed into the print file
// that the builder carries in the online file, the online file, then the information sheet.
#include "clsPresentacion.h"
#include "HelperSupport.h"

#include "Atrapar.h"
#include "ClsProcesadorImpresion.h"
#include "FuncionesEspecialesObjetos.h"
#include "KVG_FIC.h"
#include "RunError.h"
#include "SystemPrinter.h"
#include "clsGestorParametros.h"
#include "clsGestorProgreso.h"
#include "clsGestorXML.h"
#include "clsgestorObjetos.h"

#include <QFile>

namespace zhm {

bool clsPresentacion::booObtenerInternet_EnLinea(bool p_booExistePresentador)
{
    bool fallo = false;
    auto paso = [&](const std::function<void()> &accion) {
        if (!helpers::atrapar(helpers::localized(QStringLiteral("Obtener Internet"), QStringLiteral("Interneteko fitxategia lortu")), accion))
            fallo = true;
    };
    QString idioma;
    paso([&] { idioma = objGestorParametros->strParametro(QStringLiteral("IDIOMA")); });
    paso([&] {
        if (!booIniciarProcesadorImpresion(idioma))
            fallo = true;
    });

    std::unique_ptr<ClsProcesadorImpresion> caratulas;
    if (!fallo)
        paso([&] {
            caratulas = objProcesadorImpresion->objProcesadorImpresion_ModoFichero(QStringLiteral("I"), strReferencia(), true,
                                                                                   QString(), Collection());
            if (!caratulas)
                fallo = true;
        });

    QString ficheroCaratulas;
    if (!fallo) {
        FuncionesEspecialesObjetos::booAgregarObjeto(*objGestorObjetos, QStringLiteral("DEC349"), colInternet);
        FuncionesEspecialesObjetos::booAgregarObjeto(*objGestorObjetos, QStringLiteral("INTERNET"), colInternet);
        FuncionesEspecialesObjetos::booAgregarObjeto(*objGestorObjetos, QStringLiteral("DEC349"), colOtros);
        if (!booDatosInternet(ficheroCaratulas))
            fallo = true;
    }

    // A document the builder refused to add has no values to print its cover page from: the
    // pages are left out and the generation reports the builder's refusal.
    const size_t documentos = colDeclaraciones.size() > 1 ? colDeclaraciones.size() + 1 : colDeclaraciones.size();
    const bool todos = objGestorXML && size_t(objGestorXML->lngNumDocumentos()) == documentos;
    if (!fallo && todos) {
        const bool enLinea = true;
        if (p_booExistePresentador && !booImprimirCaratulaPresentador(false, *caratulas, enLinea))
            fallo = true;
        bool grave = false;
        if (!booImprimirCaratulasDeclarantes(false, p_booExistePresentador, *caratulas, 0, enLinea, grave))
            fallo = true;
        paso([&] {
            caratulas->FinalizarDocumento();
            // An incomplete document is never handed on as the cover pages.
            if (caratulas->booDocumentoIncompleto()) {
                fallo = true;
                FuncionesEspecialesObjetos::ColeccionarError(*this, QStringLiteral("409"), 0, strReferencia(), idioma,
                                                             caratulas->strMotivoIncompleto(), false, false);
            }
        });
    }

    if (!fallo && todos && !ficheroCaratulas.isEmpty() && !KVG_FIC::booCopiarFichero(caratulas->strFicheroDOC(), ficheroCaratulas))
        fallo = true;

    if (!fallo && !booGenerarFicheroInternet())
        fallo = true;
    caratulas.reset();

    helpers::SystemPrinter &impresora = helpers::SystemPrinter::instance();
    impresora.forgetDocumentsEnded();
    impresora.holdDocuments(true);
    if (!fallo)
        paso([&] {
            std::unique_ptr<ClsProcesadorImpresion> hoja = objProcesadorImpresion->objProcesadorImpresion_ModoFichero(
                QStringLiteral("I"), strReferencia(), true, QString(), Collection());
            if (!hoja || !booImprimirHojaInternet(*hoja))
                fallo = true;
        });
    // A sheet that did not reach its file or printer whole is a grave failure of its own.
    if (!booImpresosEnteros(idioma))
        fallo = true;
    if (!fallo && objGestorProgreso && objGestorProgreso->booCancelado())
        fallo = true;
    // Only now does the online file take the older one's place.
    if (!fallo && objGestorXML)
        paso([&] {
            if (objGestorXML->booColocarFicheroXML())
                return;
            fallo = true;
            FuncionesEspecialesObjetos::ColeccionarError(*this, QStringLiteral("106"), int32_t(colDeclaraciones.size()),
                                                         QStringLiteral("----------"), idioma,
                                                         strFicheroFallidoXML(*objGestorXML, idioma), false, false);
        });
    if (fallo) {
        if (objGestorXML)
            objGestorXML->DescartarFicheroXML();
        // A sheet of a file that was not put in place must not pass for one.
        for (const helpers::SystemPrinter::EndedDocument &documento : impresora.documentsEnded())
            if (!documento.file.isEmpty())
                QFile::remove(documento.file);
    }
    impresora.forgetDocumentsEnded();
    impresora.holdDocuments(false);

    // The online file carries the cover pages now: their print file is not left behind.
    if (!ficheroCaratulas.isEmpty())
        QFile::remove(ficheroCaratulas);
    return !fallo;
}

}  // namespace zhm
