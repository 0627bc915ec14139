// One presentation run: print options, re-validation, data file, parameter and marks files, the
// print module, its verdict, the stamps, the copies of the exchanged files.
#include "ClsPresentacion.h"

#include "Atrapar.h"
#include "B_Utilidades_Comun.h"
#include "CodePage.h"
#include "F_IMPRESORA.h"
#include "Folders.h"
#include "HelperSupport.h"
#include "KVG_FIC.h"
#include "KVG_FINI.h"
#include "KVG_FOR.h"
#include "MessageBox.h"
#include "Process.h"
#include "QORVA_MAIN.h"
#include "RunError.h"
#include "StorageEngine.h"
#include "clsArbolErrores.h"
#include "clsFicheroTemporal.h"
#include "clsGesPresentacion.h"
#include "clsGestorMarImpPA.h"
#include "clsInterfazAlmacDAO36.h"
#include "clsProcesadorFicheros.h"
#include "clsgestorObjetos.h"
#include "Idioma.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <algorithm>
#include <memory>

namespace {

QString titulo(const QString &p_strIdioma)
{
    return Idioma(p_strIdioma).texto(QStringLiteral("Realizar Presentación"), QStringLiteral("Aurkezpena egin"));
}

QString carpetaPrograma()
{
    return QORVA_MAIN::strRutaAplicacion.isEmpty() ? platform::programFolder() : QORVA_MAIN::strRutaAplicacion;
}

void procesarEventos() { QCoreApplication::processEvents(); }

void cursorNormal()
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void cursorEspera()
{
    cursorNormal();
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

// Copies the file over the target (readable by the user alone) and deletes the source; every
// failure is passed over. A source that is gone (the print module may remove its error file)
// leaves an empty copy, so that no copy of an earlier run passes for this one's.
void CopiarYBorrarFichero(const QString &p_strOrigen, const QString &p_strDestino)
{
    QFile::remove(p_strDestino);
    if (!p_strOrigen.isEmpty() && QFile::exists(p_strOrigen)) {
        QFile::copy(p_strOrigen, p_strDestino);
    } else {
        QFile vacio(p_strDestino);
        vacio.open(QIODevice::WriteOnly);
    }
    QFile::setPermissions(p_strDestino, QFile::ReadOwner | QFile::WriteOwner);
    if (!p_strOrigen.isEmpty())
        KVG_FIC::booBorrarFichero(p_strOrigen);
}

}  // namespace

QString ClsPresentacion::strCarpetaCopias()
{
    const QString programa = carpetaPrograma();
    const QFileInfo info(programa);
    if (!programa.isEmpty() && info.isDir() && info.isWritable())
        return programa;
    return platform::windowsFolder();
}

QString ClsPresentacion::strCarpetaTelvora()
{
    const QString programa = carpetaPrograma();
    const QFileInfo portal(KVG_FIC::strComponerRuta(programa, QStringLiteral("Telvora")));
    const QFileInfo info(programa);
    if (!programa.isEmpty() && (portal.exists() ? portal.isDir() && portal.isWritable() : info.isDir() && info.isWritable()))
        return portal.filePath();
    return KVG_FIC::strComponerRuta(platform::windowsFolder(), QStringLiteral("Telvora"));
}

int32_t ClsPresentacion::lngLimiteModuloImpresionSegundos()
{
    const QString valor = KVG_FINI::strLeerINI(QORVA_MAIN::strFicheroINI(), QStringLiteral("Presentacion"),
                                               QStringLiteral("LimiteModuloImpresion"), QStringLiteral("3600"));
    bool ok = false;
    const int32_t segundos = valor.toInt(&ok);
    // At most 20 days: the limit is handed on in milliseconds.
    return ok && segundos > 0 ? std::min(segundos, 20 * 24 * 3600) : 3600;
}

QString ClsPresentacion::strObtenerNombreFicheroInternet(int32_t p_lngEjercicio, const QString &p_strCodPeriodo,
                                                         int32_t p_lngNumDeclaraciones, const QString &p_strModelo,
                                                         QString &p_strNif)
{
    QString ruta;
    helpers::atrapar(QStringLiteral("Nombre de Fichero Internet"), [&] {
        QString periodicidad;
        QString numero;
        bool digitos = true;
        for (QChar c : p_strCodPeriodo)
            digitos = digitos && c.isDigit();
        if (digitos) {
            periodicidad = QStringLiteral("M");
            numero = p_strCodPeriodo;
        } else {
            numero = p_strCodPeriodo.left(p_strCodPeriodo.size() - 1);
            periodicidad = p_strCodPeriodo.right(1);
            for (QChar c : numero)
                if (!c.isDigit())
                    return;
        }
        if (numero.size() > 2 || p_lngEjercicio < 0)
            return;
        p_strNif = helpers::trimBlanks(p_strNif);
        const QString modelo = helpers::trimBlanks(p_strModelo);
        if (modelo.isEmpty())
            return;
        clsGesPresentacion gestor;
        gestor.strIdioma = strIdioma;
        ruta = gestor.strNombreFicheroInternet(int16_t(p_lngEjercicio), periodicidad, int16_t(numero.toInt()),
                                               p_lngNumDeclaraciones, p_strNif, modelo,
                                               strCarpetaTelvora());
    });
    return ruta;
}

bool ClsPresentacion::booPresentacionCorrecta(const QString &p_strFicheroErrores, QString &p_strMotivo,
                                              bool *p_booAvisos)
{
    bool correcta = false;
    if (p_booAvisos)
        *p_booAvisos = false;
    helpers::atrapar(QStringLiteral(" Hay Error Grave"), [&] {
        QFile fichero(p_strFicheroErrores);
        if (!fichero.open(QIODevice::ReadOnly)) {
            p_strMotivo = Idioma(strIdioma).booEuskera() ? QStringLiteral("Ezin izan da errore-fitxategia irakurri.")
                                            : QStringLiteral("No se ha podido leer el fichero de errores.");
            return;
        }
        const QStringList lineas = platform::fromAnsi(fichero.readAll()).split(QStringLiteral("\n"));
        if (!QORVA_MAIN::objBDLectura || !QORVA_MAIN::objBDLectura->Dtb())
            throw RunError::fromNumber(kErrObjectRequired);
        clsProcesadorFicheros formatos;
        if (!formatos.booFormatos_Cargar(*QORVA_MAIN::objBDLectura->Dtb(), QStringLiteral("MI_FORMATO_LOG")))
            throw RunError(kErrInvalidProcedureCall, QStringLiteral("MI_FORMATO_LOG"));
        QString ultima;
        for (QString linea : lineas) {
            if (linea.endsWith(u'\r'))
                linea.chop(1);
            if (helpers::trimBlanks(linea).isEmpty())
                continue;
            ultima = linea;
            const QString tipo = helpers::trimBlanks(formatos.strFTO_ExtraerCampo(linea, QStringLiteral("TIPO_ERROR"), QString(), 0));
            if (tipo == u"AVI" && p_booAvisos)
                *p_booAvisos = true;
            if (tipo == u"GRV") {
                p_strMotivo = Idioma(strIdioma).booEuskera() ? QStringLiteral("Inprimatze-moduluak errore larriak aurkitu ditu.")
                                                : QStringLiteral("El módulo de impresión ha encontrado errores graves.");
                return;
            }
        }
        if (ultima.isEmpty()) {
            p_strMotivo = Idioma(strIdioma).booEuskera() ? QStringLiteral("Inprimatze-moduluak ez du errore-fitxategian ezer idatzi.")
                                            : QStringLiteral("El módulo de impresión no ha escrito nada en el fichero de errores.");
            return;
        }
        const QString codigo = helpers::trimBlanks(formatos.strFTO_ExtraerCampo(ultima, QStringLiteral("CODIGO"), QString(), 0));
        if (codigo != u"098") {
            p_strMotivo = (Idioma(strIdioma).booEuskera() ? QStringLiteral("Inprimatze-moduluak ez du aurkezpena amaitu (%1 kodea).")
                                             : QStringLiteral("El módulo de impresión no ha terminado la presentación (código %1)."))
                              .arg(codigo);
            return;
        }
        correcta = true;
    });
    return correcta;
}

void ClsPresentacion::MostrarFicheroOMotivo(clsGesPresentacion &p_Gestor, const QString &p_strFichero,
                                            const QString &p_strMotivo)
{
    if (QFileInfo(p_strFichero).size() > 0) {
        p_Gestor.booMostrarFichero(p_strFichero);
        return;
    }
    platform::messageBox().show(titulo(strIdioma), p_strMotivo, platform::MsgIcon::Information, platform::MsgButtons::Ok);
}

void ClsPresentacion::DeshacerPresentacionSinSello(const QString &p_strTipo, const QString &p_strFicheroInternet)
{
    const bool euskera = Idioma(strIdioma).booEuskera();
    QString texto = euskera ? QStringLiteral("Aurkezpena ez da osatu: aitorpena ezin izan da aurkeztutzat markatu.")
                            : QStringLiteral("La presentación no se ha completado: la declaración no se ha podido marcar "
                                             "como presentada.");
    if (p_strTipo != u"P" && !p_strFicheroInternet.isEmpty() && QFileInfo::exists(p_strFicheroInternet)) {
        if (QFile::remove(p_strFicheroInternet))
            texto += (euskera ? QStringLiteral("\nInterneten bidez aurkezteko fitxategia ezabatu da; ez bidali:\n%1")
                              : QStringLiteral("\nSe ha borrado el fichero para presentar por Internet; no lo envíe:\n%1"))
                         .arg(p_strFicheroInternet);
        else
            texto += (euskera ? QStringLiteral("\nEzin izan da Interneten bidez aurkezteko fitxategia ezabatu; ez bidali:\n%1")
                              : QStringLiteral("\nNo se ha podido borrar el fichero para presentar por Internet; no lo "
                                               "envíe:\n%1"))
                         .arg(p_strFicheroInternet);
    }
    platform::messageBox().show(titulo(strIdioma), texto, platform::MsgIcon::Exclamation, platform::MsgButtons::Ok);
}

void ClsPresentacion::MostrarCarpetaFicheroInternet(const QString &p_strFichero)
{
    const QFileInfo fichero(p_strFichero);
    platform::messageBox().show(
        titulo(strIdioma),
        (Idioma(strIdioma).booEuskera() ? QStringLiteral("Interneten bidez aurkezteko fitxategia karpeta honetan sortu da:\n%1\n\n"
                                            "Fitxategia: %2")
                           : QStringLiteral("El fichero para presentar por Internet se ha generado en la carpeta:\n%1\n\n"
                                            "Fichero: %2"))
            .arg(fichero.absolutePath(), fichero.fileName()),
        platform::MsgIcon::Information, platform::MsgButtons::Ok);
}

bool ClsPresentacion::booRealizarPresentacion(Collection &p_colDatos, const QString &p_strTipo, bool &p_booRefrescar,
                                              clsGesPresentacion *p_objGesPresentacion)
{
    bool booFallo = false;
    auto paso = [&](const std::function<void()> &p_paso) {
        if (!helpers::atrapar(titulo(strIdioma), p_paso)) {
            cursorNormal();
            booFallo = true;
        }
    };
    auto guardado = [&](const std::function<void()> &p_paso) {
        if (!booFallo)
            paso(p_paso);
    };
    procesarEventos();
    Collection colDatosFichero;
    booTelvorraMostrado = false;
    p_booRefrescar = false;
    const bool desdeSeleccion = p_objGesPresentacion != nullptr;
    std::unique_ptr<clsGesPresentacion> propio;
    clsGesPresentacion *gestor = p_objGesPresentacion;
    paso([&] {
        if (desdeSeleccion)
            return;
        propio = std::make_unique<clsGesPresentacion>();
        gestor = propio.get();
        gestor->strIdioma = strIdioma;
        gestor->strBD = KVG_FIC::strComponerRuta(QORVA_MAIN::strCarpetaTrabajo, QStringLiteral("QORVAW10.MDB"));
        gestor->strCaption = QString();
        gestor->strConsulta = QStringLiteral("LST06");
        gestor->strFicConfiguracion = QORVA_MAIN::strFicheroINI();
        gestor->booExclusivo = false;
        gestor->booCargarConfiguracion(KVG_FIC::strComponerRuta(carpetaPrograma(), QStringLiteral("QORVAR10.MDB")));
    });
    if (!gestor)
        return false;

    // The four temporary files: data, parameters, errors, marks.
    QString ficheros[4];
    paso([&] {
        for (QString &f : ficheros) {
            clsFicheroTemporal temporal;
            f = temporal.strCrear(QString(), Variant(QStringLiteral("KVO")), Variant(int16_t(0)));
            if (f.isEmpty())
                throw RunError::fromNumber(kErrPathFileAccess);
        }
    });
    const QString &ficheroDatos = ficheros[0];
    const QString &ficheroParametros = ficheros[1];
    const QString &ficheroErrores = ficheros[2];
    const QString &ficheroMarcas = ficheros[3];

    int32_t ejercicio = 0;
    QString periodo;
    QString nif;
    int32_t declaraciones = 1;
    paso([&] {
        if (desdeSeleccion) {
            const Collection primera = helpers::coleccionDe(p_colDatos.item(1));
            ejercicio = KVG_FOR::lngBAS_VAL(primera.item(QStringLiteral("EJERCICIO")).toString());
            periodo = primera.item(QStringLiteral("PER_COD")).toString();
            declaraciones = p_colDatos.count();
            if (declaraciones == 1)
                nif = primera.item(QStringLiteral("NIF")).toString();
        } else {
            const Collection declaracion = helpers::coleccionDe(p_colDatos.item(QStringLiteral("DECLARACION")));
            ejercicio = declaracion.item(QStringLiteral("EJERCICIO")).asLong();
            periodo = declaracion.item(QStringLiteral("COD_PERIODO")).toString();
            nif = helpers::coleccionDe(p_colDatos.item(QStringLiteral("DECLARANTE"))).item(QStringLiteral("NIF")).toString();
        }
    });

    // The print options.
    QString fin, loc, fec, imp, prev;
    int16_t copiasInteresado = 0;
    int16_t copiasAdministracion = 0;
    bool aceptado = false;
    paso([&] {
        F_IMPRESORA *opciones = gestor->frmImpresora.get();
        if (!opciones)
            throw RunError::fromNumber(kErrObjectVariableNotSet);
        opciones->booHabilPrevisualizacion = false;
        opciones->strIdioma = strIdioma;
        opciones->booHabilDeudaAplaza = false;
        opciones->booImpresion = p_strTipo == u"P";
        cursorNormal();
        opciones->setStrValorParametro(QStringLiteral("FIN"),
                                       strObtenerNombreFicheroInternet(ejercicio, periodo, declaraciones,
                                                                       QStringLiteral("349"), nif));
        gestor->MostrarFormularioImpresion();
        cursorEspera();
        if (!opciones->booAceptarPulsado)
            return;
        aceptado = true;
        prev = opciones->strValorParametro(QStringLiteral("PREV"));
        if (opciones->booImpresion) {
            loc = opciones->strValorParametro(QStringLiteral("LOC"));
            fec = opciones->strValorParametro(QStringLiteral("FEC"));
            imp = opciones->strValorParametro(QStringLiteral("IMP"));
            copiasInteresado = int16_t(opciones->strValorParametro(QStringLiteral("INT")).toInt());
            copiasAdministracion = int16_t(opciones->strValorParametro(QStringLiteral("ADM")).toInt());
            // The window hands the date back as DD/MM/YYYY; anything else is refused here.
            if (F_IMPRESORA::strFechaNormalizada(fec) != fec)
                throw RunError::fromNumber(kErrTypeMismatch);
        } else {
            fin = opciones->strValorParametro(QStringLiteral("FIN"));
            imp = opciones->strValorParametro(QStringLiteral("IMP"));
        }
    });
    if (!aceptado)
        booFallo = true;

    paso([&] {
        if (gestor->objArbolErrores) {
            gestor->objArbolErrores->Inicializar();
            gestor->objArbolErrores->setStrModelo(QStringLiteral("349"));
        }
        if (!booFallo)
            cursorEspera();
    });

    int32_t totalRelaciones = 0;
    int32_t totalDeclaraciones = 0;
    guardado([&] {
        if (!booObtenerDatosPresentacion(colDatosFichero, p_colDatos, *gestor, desdeSeleccion, totalRelaciones,
                                         totalDeclaraciones))
            booFallo = true;
        cursorEspera();
    });
    guardado([&] {
        if (!QORVA_MAIN::objGestorObjetos)
            throw RunError::fromNumber(kErrObjectRequired);
        clsgestorObjetos &objetos = *QORVA_MAIN::objGestorObjetos;
        Collection r0;
        Collection r6;
        if (!objetos.booCrearObjeto(QStringLiteral("DATOS_ADICIONALES_R0"), r0) ||
            !objetos.booCrearObjeto(QStringLiteral("DATOS_ADICIONALES_R6"), r6))
            throw RunError(kErrInvalidProcedureCall, QStringLiteral("DATOS_ADICIONALES"));
        colDatosFichero.add(r0, QStringLiteral("DATOS_ADICIONALES_R0"));
        colDatosFichero.add(r6, QStringLiteral("DATOS_ADICIONALES_R6"));
        if (p_strTipo == u"P") {
            const QString fecha = helpers::trimBlanks(fec);
            const QString objeto = QStringLiteral("DATOS_ADICIONALES_R6");
            objetos.AsignarValor(objeto, QStringLiteral("FIRMA_LOCALIDAD"), loc, r6);
            objetos.AsignarValor(objeto, QStringLiteral("FIRMA_FECHA_DIA"), fecha.mid(0, 2), r6);
            objetos.AsignarValor(objeto, QStringLiteral("FIRMA_FECHA_MES"), strNombreMes(fecha, strIdioma), r6);
            objetos.AsignarValor(objeto, QStringLiteral("FIRMA_FECHA_ANO"), fecha.mid(6, 4), r6);
        }
    });
    guardado([&] {
        if (!booCrearFichero(colDatosFichero, loc, fec, ficheroDatos, strIdioma, p_strTipo, totalDeclaraciones,
                             totalRelaciones))
            booFallo = true;
    });
    guardado([&] {
        const bool internet = p_strTipo != u"P";
        // A key left out would change what the print module does (without FICHEROINTERNET it
        // prints on paper), so a key that cannot be written ends the run before the module.
        auto escribir = [&](const char *clave, const QString &valor) {
            const QString seccion = QStringLiteral("Parametros");
            const QString nombre = QString::fromUtf8(clave);
            if (!B_Utilidades_Comun::booEscribirINIRuta(ficheroParametros, seccion, nombre, valor))
                throw RunError(kErrPathFileAccess, helpers::settingsWriteFailure(nombre, seccion, ficheroParametros, valor) +
                                       (Idioma(strIdioma).booEuskera() ? QStringLiteral("\nBalioa: %1\nEz da aurkezpena egin.")
                                                          : QStringLiteral("\nValor: %1\nLa presentación no se ha "
                                                                           "realizado."))
                                           .arg(valor));
        };
        escribir("CopiasInteresado", internet ? QStringLiteral("0") : QString::number(copiasInteresado));
        escribir("COPIASADMINISTRACION", internet ? QStringLiteral("0") : QString::number(copiasAdministracion));
        escribir("IMPRESORA", imp);
        escribir("IDIOMA", strIdioma);
        escribir("FICHERODATOS", ficheroDatos);
        escribir("FICHEROERRORES", ficheroErrores);
        escribir("FICHEROINTERNET", internet ? fin : QString());
        escribir("FormatoDatos", QString());
        escribir("KVO", QStringLiteral("S"));
        escribir("OrigenGrabación", QStringLiteral("1"));
        escribir("PREVISUALIZAR", prev);
        if (!KVG_FINI::GrabarMarcaOrigenPrograma(ficheroParametros))
            throw RunError(kErrPathFileAccess, Idioma(strIdioma).booEuskera() ? QStringLiteral("Ez da aurkezpena egin.")
                                                 : QStringLiteral("La presentación no se ha realizado."));
        if (internet) {
            // The print module writes the online file into the portal folder.
            const QString carpeta = QFileInfo(fin).absolutePath();
            if (!carpeta.isEmpty())
                QDir().mkpath(carpeta);
        }
    });
    guardado([&] {
        if (!QORVA_MAIN::objBDEscritura || !QORVA_MAIN::objBDEscritura->Dtb())
            throw RunError::fromNumber(kErrObjectRequired);
        // Imported declarations must go out with their marks: without the marks file the
        // print module would take them as keyed, so the run stops here.
        if (!clsGestorMarImpPA().booGenerarFicheroMarcas(*QORVA_MAIN::objBDEscritura->Dtb(), ficheroMarcas,
                                                         ficheroParametros)) {
            booFallo = true;
            return;
        }
        const QString programa = carpetaPrograma() + QStringLiteral("/MODIMP/ZHM61510");
        platform::ProcessResult resultado;
        gestor->booLlamarModuloImpresion(programa, {ficheroParametros}, lngLimiteModuloImpresionSegundos() * 1000,
                                         &resultado);
        if (!resultado.started) {
            booFallo = true;
            return;
        }
        QString motivo;
        if (!resultado.finished || resultado.exitCode != 0) {
            const bool interrumpido = resultado.finished && !resultado.error.isEmpty();
            motivo = !resultado.finished
                         ? (Idioma(strIdioma).booEuskera() ? QStringLiteral("Inprimatze-moduluak ez du denbora-mugaren barruan amaitu; "
                                                               "gelditu egin da.")
                                              : QStringLiteral("El módulo de impresión no ha terminado en el tiempo "
                                                               "límite y se ha detenido."))
                     : interrumpido
                         ? (Idioma(strIdioma).booEuskera() ? QStringLiteral("Inprimatze-modulua amaitu baino lehen eten da.")
                                              : QStringLiteral("El módulo de impresión se ha interrumpido antes de terminar."))
                         : (Idioma(strIdioma).booEuskera() ? QStringLiteral("Inprimatze-moduluak %1 kodearekin amaitu du.")
                                              : QStringLiteral("El módulo de impresión ha terminado con el código %1."))
                               .arg(resultado.exitCode);
            cursorNormal();
            // A run cut short leaves an error file that stops half-way: the user sees it, and
            // then how the module ended.
            if (QFileInfo(ficheroErrores).size() > 0)
                gestor->booMostrarFichero(ficheroErrores);
            platform::messageBox().show(titulo(strIdioma), motivo, platform::MsgIcon::Information, platform::MsgButtons::Ok);
            booFallo = true;
            return;
        }
        cursorNormal();
        bool avisos = false;
        if (!booPresentacionCorrecta(ficheroErrores, motivo, &avisos)) {
            MostrarFicheroOMotivo(*gestor, ficheroErrores, motivo);
            booFallo = true;
        } else if (avisos) {
            // The module's warnings (a missing signer's position, say) are the user's to read
            // before being told that all went well.
            gestor->booMostrarFichero(ficheroErrores);
        }
    });
    cursorNormal();
    guardado([&] {
        p_booRefrescar = true;
        // An unstamped presentation must not pass for a made one: no success box follows.
        if (!booActualizarTabla(p_colDatos, p_strTipo, desdeSeleccion)) {
            booFallo = true;
            DeshacerPresentacionSinSello(p_strTipo, fin);
            return;
        }
        if (desdeSeleccion) {
            // The selection window makes the portal offer itself, after this box.
            if (p_strTipo == u"I")
                MostrarCarpetaFicheroInternet(fin);
            return;
        }
        if (p_strTipo == u"I") {
            MostrarCarpetaFicheroInternet(fin);
            procesarEventos();
            booTelvorraMostrado = gestor->booMostrarConexionTelvora();
            procesarEventos();
        }
    });

    // Always: the copies in the program folder and the temporary files gone.
    helpers::sinAviso([&] {
        const QString carpeta = strCarpetaCopias();
        const char *nombres[] = {"KVODAT.TXT", "KVOPAR.TXT", "KVOERR.TXT", "KVOMAR.TXT"};
        const int orden[] = {0, 2, 1, 3};
        for (int i : orden)
            CopiarYBorrarFichero(ficheros[i], KVG_FIC::strComponerRuta(carpeta, QString::fromLatin1(nombres[i])));
    });
    paso([&] {
        if (desdeSeleccion) {
            gestor->booActivarFormularioSeleccion();
        } else {
            gestor->Cerrar();
            propio.reset();
        }
    });
    cursorNormal();
    return !booFallo;
}
