// QORVA_MAIN.RecuperarDatosEjercicioAnterior: the offer of last year's data on the first run.

#include "Arranque.h"
#include "QORVA_MAIN.h"

#include "Atrapar.h"
#include "F_RD349.h"
#include "KVG_FIC.h"
#include "clsObtenerBdAnterior.h"
#include "Idioma.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>

namespace QORVA_MAIN {

// False only when the form was closed with booTerminar set. No earlier database found, or a
// trapped failure, returns true.
bool RecuperarDatosEjercicioAnterior(const QString &strIdioma)
{
    bool seguir = true;
    helpers::atrapar(QStringLiteral("Recuperar Datos Ejercicio Anterior"), [&] {
        clsObtenerBdAnterior localizador;
        localizador.strBaseDatosEscritura = QStringLiteral("QORVAW09.MDB");
        localizador.StrFicheroINI = QStringLiteral("QORVA_2009.INI");
        // Last year's default installation folder stands for the user's home folder here.
        localizador.strRutaInstalacionDefecto = QDir::homePath();
        localizador.strTituloAplicacion = Idioma(strIdioma).booEuskera() ? QStringLiteral("349 Eredua") : kTituloCorto;
        localizador.colCodigos << QStringLiteral("ZH61509");
        QString anterior;
        if (!localizador.booObtenerBdEjAnterior(anterior))
            return;
        F_RD349 formulario;
        formulario.strIdioma = strIdioma;
        formulario.strBaseDatosAnterior = anterior;
        formulario.strBaseDestino = KVG_FIC::strComponerRuta(strCarpetaTrabajo, QStringLiteral("QORVAW10.MDB"));
        formulario.show();
        // show() does not wait for the form to close, so this loop handles events until booActivo
        // drops. The form is a local object and would be destroyed at once without it.
        // processEvents returns as soon as nothing is pending, and the 20 ms pause keeps an idle
        // wait from using a whole processor.
        while (formulario.booActivo) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
            QThread::msleep(20);
        }
        // Read while the form still exists, after its last event has been handled.
        seguir = !formulario.booTerminar;
    });
    return seguir;
}

}  // namespace QORVA_MAIN
