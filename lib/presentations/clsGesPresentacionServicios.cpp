// The manager's services for the presentation object: the common-value check, the progress
// window, the payment-form boxes, the print module's run, a text file's display, the
// selection window shown again, and the online file's name.
#include "clsGesPresentacion.h"

#include "Atrapar.h"
#include "F_AVANCE.h"
#include "F_IMPRESORA.h"
#include "frmProgreso.h"
#include "F_MOSTRAR.h"
#include "F_TELVORA.h"
#include "HelperSupport.h"
#include "KVG_FIC.h"
#include "MessageBox.h"
#include "RunError.h"
#include "clsGesMSG.h"
#include "Idioma.h"

#include <QDate>
#include <QWidget>

namespace {

// Without a message table every text is empty, so the windows and boxes below still open, only
// without their wording.
QString mensaje(const std::shared_ptr<clsGesMSG> &tabla, const QString &codigo)
{
    return tabla ? tabla->strMensaje(codigo) : QString();
}

}  // namespace

// Takes one row's value as the reference and stops at the first row that differs. Values " es" and
// "ES" agree, since both are trimmed and upper-cased. An empty collection answers true.
bool clsGesPresentacion::booComprobarCampoComun(const QString &p_strCampo, const Collection &p_colDeclaraciones)
{
    bool iguales = true;
    if (!helpers::atrapar(QString(), [&] {
            if (p_colDeclaraciones.count() <= 1) {
                // One row agrees with itself, but it must carry the field.
                for (const Collection::Entry &entrada : p_colDeclaraciones)
                    helpers::coleccionDe(entrada.value).item(p_strCampo);
                // Leaves only the lambda; the method then returns iguales, still true. A missing
                // field raises instead and ends in the false below.
                return;
            }
            const QString referencia = helpers::upperTrim(
                helpers::coleccionDe(*p_colDeclaraciones.at(1)).item(p_strCampo).toString());
            for (const Collection::Entry &entrada : p_colDeclaraciones) {
                const QString valor = helpers::upperTrim(helpers::coleccionDe(entrada.value).item(p_strCampo).toString());
                if (valor != referencia) {
                    iguales = false;
                    return;
                }
            }
        }))
        return false;
    return iguales;
}

// Does nothing when there is no progress window. The texts are set before show() so that the
// window never appears with old ones.
void clsGesPresentacion::MostrarFormularioAvance()
{
    helpers::sinAviso([&] {
        if (!frmAvance)
            return;
        frmAvance->setStrTitulo(mensaje(objGestorMensajes, QStringLiteral("M_TRANSMISION")));
        frmAvance->setStrCancelar(mensaje(objGestorMensajes, QStringLiteral("M_CANCELAR")));
        frmAvance->show();
    });
}

void clsGesPresentacion::MostrarFormularioImpresion()
{
    helpers::atrapar(QStringLiteral("Mostrar Formulario Impresion"), [&] {
        // A missing window is raised as an error and shown to the user here, unlike in the
        // progress and payment-form methods, which pass over it.
        if (!frmImpresora)
            throw RunError::fromNumber(kErrObjectVariableNotSet);
        frmImpresora->exec();
    });
}

// p_Formulario must outlive the modal notice, because the same pointer is used again to show it.
// It ends up visible even if there is no notice window or if it was hidden on entry.
void clsGesPresentacion::MostrarFormularioAvisoCartaPago(QWidget *p_Formulario)
{
    helpers::sinAviso([&] {
        if (p_Formulario)
            p_Formulario->setVisible(false);
        if (frmAvisoCartaPago)
            frmAvisoCartaPago->Mostrar();
        if (p_Formulario)
            p_Formulario->setVisible(true);
    });
}

void clsGesPresentacion::MostrarFormularioCambiarFP()
{
    helpers::sinAviso([&] {
        if (frmCambiarFP)
            frmCambiarFP->Mostrar();
    });
}

void clsGesPresentacion::MostrarFormularioProgreso()
{
    helpers::sinAviso([&] {
        if (!frmProgreso)
            return;
        frmProgreso->setStrTitulo(mensaje(objGestorMensajes, QStringLiteral("M_TRANSMISION")));
        frmProgreso->setStrCancelar(mensaje(objGestorMensajes, QStringLiteral("M_CANCELAR")));
        frmProgreso->show();
    });
}

// p_booCancelado is reset on every call, so an earlier Cancel does not carry over. With 3 and 2
// the box has two lines, M_MENSAJE1 followed by 3 and M_MENSAJE2 followed by 2; with 3 and 0 only
// the first; with 0 and 0 no box appears and the result is not cancelled.
void clsGesPresentacion::MostrarMensajeDomiciliacionCartaPago(int16_t p_intDomi, int16_t p_intCP, bool &p_booCancelado,
                                                              QWidget *p_Formulario)
{
    if (p_Formulario)
        p_Formulario->setVisible(false);
    p_booCancelado = false;
    QString texto;
    const QString titulo = mensaje(objGestorMensajes, QStringLiteral("M_MENTITULO"));
    if (p_intDomi > 0)
        texto = mensaje(objGestorMensajes, QStringLiteral("M_MENSAJE1")) + QString::number(p_intDomi)
                + QStringLiteral("\r\n");
    if (p_intCP > 0)
        texto += mensaje(objGestorMensajes, QStringLiteral("M_MENSAJE2")) + QString::number(p_intCP);
    if (p_intDomi != 0 || p_intCP != 0) {
        const platform::MsgAnswer respuesta = platform::messageBox().show(
            titulo, texto, platform::MsgIcon::Information, platform::MsgButtons::OkCancel);
        if (respuesta == platform::MsgAnswer::Cancel)
            p_booCancelado = true;
    }
    if (p_Formulario)
        p_Formulario->setVisible(true);
}

void clsGesPresentacion::MostrarMensajeSinOpcionCambioFP(const QString &p_strMensaje)
{
    helpers::sinAviso([&] {
        const QString texto = helpers::trimBlanks(mensaje(objGestorMensajes, p_strMensaje));
        const QString titulo = mensaje(objGestorMensajes, QStringLiteral("M_MENTITULO2"));
        platform::messageBox().show(titulo, texto, platform::MsgIcon::Information, platform::MsgButtons::Ok);
    });
}

bool clsGesPresentacion::booLlamarModuloImpresion(const QString &p_strPrograma, const QStringList &p_lstArgumentos,
                                                  int p_intLimiteMs, platform::ProcessResult *p_resultado)
{
    platform::ProcessResult resultado;
    const QString programa = helpers::trimBlanks(p_strPrograma);
    // No program counts as a successful run: the result says finished with exit code 0, while
    // started keeps its default value. Callers that read p_resultado should not take started as
    // the sign of success.
    if (programa.isEmpty()) {
        resultado.finished = true;
        resultado.exitCode = 0;
        if (p_resultado)
            *p_resultado = resultado;
        return true;
    }
    resultado = platform::runAndWait(programa, p_lstArgumentos, QString(), p_intLimiteMs);
    // Only a failed start is shown to the user. A program that ends with code 1 or runs past the
    // limit just gives false, and the caller has to look in p_resultado for the reason.
    if (!resultado.started)
        helpers::reportFailure(QStringLiteral("booLanzarProceso"), resultado.error);
    if (p_resultado)
        *p_resultado = resultado;
    return resultado.started && resultado.finished && resultado.exitCode == 0;
}

void clsGesPresentacion::booMostrarFichero(const QString &p_strFichero)
{
    const QString titulo = QStringLiteral("Mostrar Fichero");
    F_MOSTRAR ventana;
    // Loading the text and showing the window are trapped separately, so the window still opens
    // after a load failure has been shown.
    helpers::atrapar(titulo, [&] {
        ventana.strFichero = p_strFichero;
        ventana.EstiloTexto();
    });
    helpers::atrapar(titulo, [&] { ventana.exec(); });
}

void clsGesPresentacion::booActivarFormularioSeleccion()
{
    // frmSeleccion is a QPointer and turns null when the window is destroyed, so this test also
    // covers a window that has already gone.
    helpers::sinAviso([&] {
        if (frmSeleccion)
            frmSeleccion->show();
    });
}

void clsGesPresentacion::ActivarFormularioSeleccion()
{
    // Works on m_frmSeleccionActiva, a separate pointer from the frmSeleccion used above; either
    // may be null while the other is set.
    helpers::sinAviso([&] {
        if (m_frmSeleccionActiva)
            m_frmSeleccionActiva->show();
    });
}

bool clsGesPresentacion::booMostrarConexionTelvora()
{
    bool resultado = false;
    helpers::sinAviso([&] {
        F_TELVORA ventana;
        resultado = ventana.booConectarTelvora(strIdioma, strMensajePregunta(), strMensajeCheck(), strMensajeAviso(),
                                               strFicConfiguracion);
    });
    return resultado;
}

// Checks year, periodicity and period in that order, replacing each bad value after a box, then
// builds the name. Year 2023, "T", period 2 and model "300" give 2023T02i12345678.300 for a single
// declaration with NIF 12345678Z, and 2023T02cE000001.300 for the first collective file.
QString clsGesPresentacion::strNombreFicheroInternet(int16_t p_intEjercicio, const QString &p_strPeriodicidad,
                                                     int16_t p_intNumeroPeriodo, int32_t p_lngNumDeclaraciones,
                                                     const QString &p_strNif, const QString &p_strModelo,
                                                     const QString &p_strRuta)
{
    QString ruta;
    helpers::sinAviso([&] {
        auto aviso = [](const QString &texto) {
            platform::messageBox().show(QString(), texto, platform::MsgIcon::None, platform::MsgButtons::Ok);
        };
        QString periodicidad = helpers::upperTrim(p_strPeriodicidad);
        int ejercicio = p_intEjercicio;
        // The name gives the year four digits, hence the range; a year of 7 is accepted and
        // written 0007.
        if (ejercicio < 0 || ejercicio > 9999) {
            const int actual = QDate::currentDate().year();
            aviso(QStringLiteral("Ejercicio incorrecto '%1' se asume '%2'").arg(p_intEjercicio).arg(actual));
            ejercicio = actual;
        }
        const bool individual = p_lngNumDeclaraciones == 1;
        // Only the first 8 characters of the NIF enter the name, and a shorter one is used as it
        // is. A collective file leaves this empty and takes a number instead.
        const QString identificador = individual ? helpers::upperTrim(p_strNif).left(8) : QString();
        if (periodicidad != QLatin1String("M") && periodicidad != QLatin1String("T") && periodicidad != QLatin1String("S")
            && periodicidad != QLatin1String("A")) {
            aviso(QStringLiteral("Periodicidad para el nombre del fichero de internet incorrecta: '%1'").arg(periodicidad));
            periodicidad = QStringLiteral("X");
        }
        int periodo = p_intNumeroPeriodo;
        // This range applies whatever the periodicity, so an annual 13 gets the box while an
        // annual 5 becomes 0 silently. With "X" there is no narrower limit and any period from 0
        // to 12 is kept.
        if (periodo < 0 || periodo > 12) {
            aviso(QStringLiteral("Número de periodo erróneo '%1' se asume 0").arg(p_intNumeroPeriodo));
            periodo = 0;
        } else if (periodicidad == QLatin1String("A")) {
            periodo = 0;
        } else if (periodicidad != QLatin1String("X")) {
            // Months run to 12, quarters to 4 and half-years to 2. Period 5 with "T" is therefore
            // reported and becomes 0, and so does a period of 0 itself, box included.
            const int maximo = periodicidad == QLatin1String("M") ? 12 : periodicidad == QLatin1String("T") ? 4 : 2;
            if (periodo < 1 || periodo > maximo) {
                aviso(QStringLiteral("Número de periodo erróneo '%1' para una periodicidad '%2'.(Se asume 0).")
                          .arg(p_intNumeroPeriodo)
                          .arg(periodicidad));
                periodo = 0;
            }
        }
        const QString base = QStringLiteral("%1%2%3%4")
                                 .arg(ejercicio, 4, 10, QLatin1Char('0'))
                                 .arg(periodicidad)
                                 .arg(periodo, 2, 10, QLatin1Char('0'))
                                 .arg(individual ? QStringLiteral("i") : QStringLiteral("c"));
        const QString extension = u'.' + helpers::upperTrim(p_strModelo);
        if (individual) {
            // An individual name has no running number, so it is returned without checking whether
            // the file exists.
            ruta = KVG_FIC::strComponerRuta(p_strRuta, base + identificador + extension);
            return;
        }
        // Tries E000001 to E004999 and takes the first name with no file, so a gap left by a
        // deleted file is filled again. Nothing is created here: two calls with no file written in
        // between return the same name.
        for (int numero = 1; numero < 5000; ++numero) {
            const QString candidato = KVG_FIC::strComponerRuta(
                p_strRuta, base + u'E' + QStringLiteral("%1").arg(numero, 6, 10, QLatin1Char('0')) + extension);
            if (!KVG_FIC::booExisteFichero(candidato)) {
                ruta = candidato;
                return;
            }
        }
        // Every collective name is taken: none is offered, so that no existing file is replaced.
        helpers::reportFailure(QString(), Idioma(strIdioma).booEuskera()
                                              ? QStringLiteral("'%1' karpetan ez dago izen librerik %2 aldiko fitxategi "
                                                               "kolektiborako.")
                                                    .arg(p_strRuta, base + extension)
                                              : QStringLiteral("No queda ningún nombre libre en la carpeta '%1' para el "
                                                               "fichero colectivo del periodo %2.")
                                                    .arg(p_strRuta, base + extension));
    });
    return ruta;
}
