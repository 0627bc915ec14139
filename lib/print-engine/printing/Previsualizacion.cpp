// ClsProcesadorImpresion: the preview of a file-mode copy's print file.

#include "Atrapar.h"
#include "ClsProcesadorImpresion.h"
#include "F_PREVIEW.h"
#include "HelperSupport.h"
#include "KVG_FIC.h"
#include "MessageBox.h"

#include <QEventLoop>
#include <QPointer>

// Shows the print file in a maximized window and holds the caller until that window closes, then
// reports whether printing was requested there. Every early return leaves the request false.
void ClsProcesadorImpresion::Preview(bool p_booMarca, const QString &p_strReferencia, const QString &, const QString &p_strImpresora,
                                     int32_t p_lngTipoPreview, bool &p_booImpresionSolicitada)
{
    p_booImpresionSolicitada = false;
    helpers::atrapar(QStringLiteral("Preview"), [&] {
        if (m_modo == 2) {
            platform::msgBox(QStringLiteral("La función de previsualización solo está disponible en modo FICHERO"),
                             platform::MsgIcon::Information);
            return;
        }
        // Modes other than 1 and 2 end without a message.
        if (m_modo != 1)
            return;
        const QString fichero = strFicheroDOC();
        if (!KVG_FIC::booExisteFichero(fichero)) {
            platform::msgBox(QStringLiteral("Antes de previsualizar debe realizar la impresión a fichero."),
                             platform::MsgIcon::Information);
            return;
        }
        QPointer<F_PREVIEW> ventana(new F_PREVIEW);
        // The window must outlive its closing, because booImprimir is read after the wait; it is
        // released by hand below.
        ventana->setAttribute(Qt::WA_DeleteOnClose, false);
        // These fields are filled before the window is shown, so it already has them when it
        // appears.
        ventana->strImpresora = p_strImpresora;
        ventana->strReferencia = helpers::upperTrim(p_strReferencia);
        ventana->booMostrarEjemplarNoValido = p_booMarca;
        ventana->objPI = this;
        ventana->strFichero = fichero;
        ventana->lngTipoPreview = p_lngTipoPreview;
        ventana->showMaximized();
        // Window events keep running on this thread until the window is closed.
        if (ventana && ventana->booActivo) {
            // Entered only while the window is active; if it had already closed, no signal might
            // come to end the wait.
            QEventLoop espera;
            QObject::connect(ventana, &F_PREVIEW::Descargado, &espera, &QEventLoop::quit);
            // Also ends the wait if the window is destroyed without announcing Descargado; the
            // QPointer is then null and the request stays false.
            QObject::connect(ventana, &QObject::destroyed, &espera, &QEventLoop::quit);
            espera.exec();
        }
        if (ventana) {
            p_booImpresionSolicitada = ventana->booImprimir;
            // Deferred, so events of the window still being handled can finish first.
            ventana->deleteLater();
        }
    });
}

void ClsProcesadorImpresion::Preview_ModoBorrador(const QString &p_strReferenciaDocumento, const QString &p_strIdioma,
                                                  const QString &p_strImpresora)
{
    // Receives the print request only to discard it, as this preview reports nothing back.
    bool solicitada = false;
    helpers::sinAviso([&] { Preview(true, p_strReferenciaDocumento, p_strIdioma, p_strImpresora, 1, solicitada); });
}

void ClsProcesadorImpresion::Preview_ModoDeclaracion(const QString &p_strReferenciaDocumento, const QString &p_strIdioma,
                                                     const QString &p_strImpresora, bool &p_booImpresionSolicitada)
{
    p_booImpresionSolicitada = false;
    // Differs from the draft preview in its type, 2 instead of 1, and in returning the print
    // request.
    helpers::sinAviso([&] { Preview(true, p_strReferenciaDocumento, p_strIdioma, p_strImpresora, 2, p_booImpresionSolicitada); });
}

void ClsProcesadorImpresion::Preview_ModoLibre(const QString &p_strIdioma, const QString &p_strImpresora,
                                               bool &p_booImpresionSolicitada)
{
    p_booImpresionSolicitada = false;
    // No mark and an empty reference, with type 0. The language is passed on, but Preview leaves
    // that parameter unused.
    helpers::sinAviso([&] { Preview(false, QString(), p_strIdioma, p_strImpresora, 0, p_booImpresionSolicitada); });
}
