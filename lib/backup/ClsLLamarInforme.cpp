// The content report's public class.

#include "ClsLLamarInforme.h"

#include "Atrapar.h"
#include "F_INFORME_CS.h"
#include "RunError.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

// Collects query names for the content report and then runs its window as a blocking call. The
// names gathered by booAgregarConsultas and the public fields are copied into the window before it
// is shown, so they have to be set first. A local event loop then waits for the window to finish,
// and booAceptar takes the answer before the window is deleted.
bool ClsLLamarInforme::booAgregarConsultas(const QString &p_strNombreConsultas)
{
    return helpers::atrapar(QStringLiteral("Agregar Consultas"), [&] {
        if (!m_colConsultas.tryAdd(p_strNombreConsultas, p_strNombreConsultas))
            throw RunError::fromNumber(kErrDuplicateKey);
    });
}

void ClsLLamarInforme::MostrarFormularioInforme()
{
    const QString titulo = QStringLiteral("Mostrar Formulario Imforme");
    booAceptar = false;
    // Becomes null by itself if the window is destroyed during the wait, which the tests below
    // rely on.
    QPointer<F_INFORME_CS> ventana;
    helpers::atrapar(titulo, [&] {
        ventana = new F_INFORME_CS();
        // Closing must not delete the window, as its answer is read afterwards.
        ventana->setAttribute(Qt::WA_DeleteOnClose, false);
        ventana->strBDE = strBDE;
        ventana->strBDL = strBDL;
        ventana->strConfiguracion = strConfiguracion;
        ventana->strRutaCs = strRutaCs;
        ventana->setIdioma(strIdioma);
        ventana->colConsultas = m_colConsultas;
        ventana->strTituloListaElementos = strTituloListaElementos;
        ventana->strTituloNumElementos = strTituloNumElementos;
    });
    if (!ventana)
        return;
    helpers::atrapar(titulo, [&] { ventana->show(); });
    // Waits, letting the program's windows work, until the report has closed; a window that
    // could not be shown ends the wait at once.
    if (ventana->isVisible() && ventana->BooActivo) {
        QEventLoop espera;
        QTimer reloj;
        // Polls every 100 ms, so the wait ends whether the window was finished, hidden or
        // destroyed.
        QObject::connect(&reloj, &QTimer::timeout, &espera, [&] {
            if (!ventana || !ventana->BooActivo || !ventana->isVisible())
                espera.quit();
        });
        reloj.start(100);
        espera.exec();
    }
    if (ventana) {
        // An answer counts only once the window is no longer active.
        booAceptar = ventana->booAceptar && !ventana->BooActivo;
        if (ventana->BooActivo)
            ventana->close();
        delete ventana.data();
    }
}
