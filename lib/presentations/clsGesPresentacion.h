#pragma once
// clsGesPresentacion: the presentation manager. One instance serves one use of the command for
// diskettes and printed forms (or one presentation started without it). It
//  - loads the configuration of the declaration list from the read database: its columns
//    (<strNombre>_CAMPOS), its filters (<strNombre>_COMBOS) and its texts (<strNombre>_MENSAJES);
//  - keeps the user's sort order and filter values in the settings file strFicConfiguracion
//    ("Gestion de Presentaciones - <strNombre>", "<strNombre> - Campo <j>");
//  - opens the write database (dtbW) and loads the declarations of the listed query strConsulta,
//    filtered and sorted (colDeclaraciones);
//  - shows the selection window and waits until it closes;
//  - offers the presentation object its services: a common-value check over rows, the progress
//    window, the payment-form boxes, the print module's start and wait, a text file's display,
//    the online file's name and the printing of the list.
//
// Ownership: the manager owns its collections, its columns and filters, its windows, its message
// table, its error tree and the write database, and releases them in Cerrar (which the
// destructor runs too). objPresentacion belongs to the caller. Callers create a new manager
// rather than loading one again after Cerrar.
//
// Query texts: column expressions come only from the column table; a filter value enters the
// SQL only as its column's literal (clsCampoConsulta::strValorSQL), so no text of the settings
// file or of the user can change what the query does.
//
// Failures: each operation traps its own steps and shows them under its label (see each member);
// Cerrar and the constructor never report. Window thread only.

#include "Collection.h"
#include "Process.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {
class Database;
class Recordset;
}
class F_AVANCE;
class F_IMPRESORA;
class iGrabDatosBanco;
class frmProgreso;
class QObject;
class QWidget;
class clsArbolErrores;
class clsGesMSG;
class iPresentacion;

class clsGesPresentacion;

// The selection window as the manager sees it: shown and waited for until it unloads, shown
// again, and told to forget a manager that is going. F_SELECCION is the one;
// CrearVentanaSeleccion (in its file) makes it for a manager, as a top-level window.
class iVentanaSeleccion {
public:
    virtual ~iVentanaSeleccion() = default;
    virtual QWidget *widget() = 0;
    // Shows the window; `alDescargar` runs when it unloads, while `p_contexto` lives. False when
    // it is already unloaded.
    virtual bool booMostrar(QObject *p_contexto, std::function<void()> alDescargar) = 0;
    virtual void OlvidarGestor() = 0;
};

iVentanaSeleccion *CrearVentanaSeleccion(clsGesPresentacion &p_Gestor);

// A payment-form dialog as the manager sees it: shown modally until one of its buttons ends
// it. F_AVISOFORMAPAGO (the notice) and F_CAMBIARFP (the change window) are the ones; the two
// functions below (in their file) make them for a manager.
class iDialogoFormaPago {
public:
    virtual ~iDialogoFormaPago() = default;
    virtual void Mostrar() = 0;
};

std::unique_ptr<iDialogoFormaPago> CrearAvisoFormaPago(clsGesPresentacion &p_Gestor);
std::unique_ptr<iDialogoFormaPago> CrearCambioFormaPago(clsGesPresentacion &p_Gestor);

// The makers of those windows, which a manager receives when it is created so that it does not
// need the windows to link; the real ones by default, taken where a manager is made.
struct FabricasVentanasPresentacion {
    std::function<iVentanaSeleccion *(clsGesPresentacion &)> seleccion = CrearVentanaSeleccion;
    std::function<std::unique_ptr<iDialogoFormaPago>(clsGesPresentacion &)> avisoFormaPago = CrearAvisoFormaPago;
    std::function<std::unique_ptr<iDialogoFormaPago>(clsGesPresentacion &)> cambioFormaPago = CrearCambioFormaPago;
};

class clsGesPresentacion : public ObjectBase {
public:
    explicit clsGesPresentacion(FabricasVentanasPresentacion p_Ventanas = {});
    ~clsGesPresentacion() override;
    clsGesPresentacion(const clsGesPresentacion &) = delete;
    clsGesPresentacion &operator=(const clsGesPresentacion &) = delete;

    QString strNombre = QStringLiteral("PRESENTACION");
    QString strIdioma = QStringLiteral("C");
    QString strCaption;
    QString strBD;
    std::unique_ptr<platform::Database> dtbW;
    QString strConsulta;
    bool booExclusivo = false;
    QString strFicConfiguracion;
    iPresentacion *objPresentacion = nullptr;
    bool booHabilitarFormaPago = false;
    bool booHabilitarInternet = true;
    QString strModelo;
    // Columns (clsCampoConsulta) keyed by name in ORDEN order; filters (clsComboConsulta) keyed
    // by name; declaration rows; the sort columns (the same objects as in colCampos).
    Collection colCampos;
    Collection colCombos;
    Collection colDeclaraciones;
    Collection colOrden;
    std::unique_ptr<F_AVANCE> frmAvance;
    std::unique_ptr<F_IMPRESORA> frmImpresora;
    std::unique_ptr<::frmProgreso> frmProgreso;
    std::unique_ptr<iDialogoFormaPago> frmAvisoCartaPago;
    std::unique_ptr<iDialogoFormaPago> frmCambiarFP;
    // The bank-data saver of the change window; none unless the caller offers the change.
    std::shared_ptr<iGrabDatosBanco> objGrabDatosBanco;
    // The selection window (an iVentanaSeleccion) once shown, until Cerrar.
    QPointer<QWidget> frmSeleccion;
    std::shared_ptr<clsGesMSG> objGestorMensajes;
    std::shared_ptr<clsArbolErrores> objArbolErrores;

    // Saves the personal settings (only after a successful booCargarConfiguracion, and only
    // once), releases the collections, windows, message table and error tree, and closes dtbW.
    void Cerrar();
    // Loads the message table, the columns, the filters, the initial sort order and the
    // personal settings from the read database p_strBDL; opens the write database strBD; loads
    // every filter's values. True when everything loaded. Title "Cargar Configuracion Gestor
    // de Presentacion" (and those of the steps).
    bool booCargarConfiguracion(const QString &p_strBDL);
    // "SELECT <columns> FROM <strConsulta>[ WHERE a=x AND ...][ ORDER BY <sort columns>]"; ""
    // after a failure (title "strSQL_SELECT").
    QString strSQL_SELECT();
    void CargarConfiguracionPersonal();
    void GuardarConfiguracionPersonal();
    // Reruns the query into colDeclaraciones (emptied first) and turns amount columns into
    // display form in place. False after any failure (title "Cargar Declaraciones").
    bool booCargarDeclaraciones();
    // Shows the selection window and returns when it has closed (a nested event loop).
    bool booMostrarPantallaSeleccion();
    // The descriptions of the sort columns joined by ", ".
    QString strListaOrdenacion() const;

    // True when every row carries the same value (upper-cased, trimmed) in field p_strCampo;
    // a row without the field shows its failure (empty title) and answers false.
    bool booComprobarCampoComun(const QString &p_strCampo, const Collection &p_colDeclaraciones);
    // Titles the progress window and shows it modeless.
    void MostrarFormularioAvance();
    // The print options window, modal (failures under "Mostrar Formulario Impresion").
    void MostrarFormularioImpresion();
    // Titles the presentation progress window ("M_TRANSMISION", "M_CANCELAR") and shows it
    // modeless.
    void MostrarFormularioProgreso();
    // The payment-form notice, modal, with p_Formulario hidden meanwhile.
    void MostrarFormularioAvisoCartaPago(QWidget *p_Formulario);
    // The payment-form change window, modal.
    void MostrarFormularioCambiarFP();
    // Tells how many declarations are paid by direct debit and by payment letter (OK/Cancel;
    // Cancel sets p_booCancelado), hiding p_Formulario meanwhile.
    void MostrarMensajeDomiciliacionCartaPago(int16_t p_intDomi, int16_t p_intCP, bool &p_booCancelado,
                                              QWidget *p_Formulario);
    // An information box with the text of the message code p_strMensaje.
    void MostrarMensajeSinOpcionCambioFP(const QString &p_strMensaje);
    // Starts the program (path and arguments, never a shell) and waits for it up to
    // p_intLimiteMs (-1: no limit); windows repaint meanwhile, user input is held. True only
    // when it started and ended by itself within the limit with exit code 0; a program still
    // running at the limit is killed with its children. An empty path answers true at once. A
    // program that cannot be started is shown under "booLanzarProceso". The details go to
    // p_resultado when given.
    bool booLlamarModuloImpresion(const QString &p_strPrograma, const QStringList &p_lstArgumentos,
                                  int p_intLimiteMs, platform::ProcessResult *p_resultado = nullptr);
    // Shows a text file in a modal text window (failures under "Mostrar Fichero").
    void booMostrarFichero(const QString &p_strFichero);
    // Shows the selection window again (modeless), when there is one.
    void booActivarFormularioSeleccion();
    void ActivarFormularioSeleccion();
    // The portal offer (F_TELVORA) with the manager's texts and settings file; true when the
    // user chose to open the portal.
    bool booMostrarConexionTelvora();
    // The full path of the online file (see the source for the rules); "" when every collective
    // name of the period is taken (after a box naming the folder).
    QString strNombreFicheroInternet(int16_t p_intEjercicio, const QString &p_strPeriodicidad,
                                     int16_t p_intNumeroPeriodo, int32_t p_lngNumDeclaraciones,
                                     const QString &p_strNif, const QString &p_strModelo, const QString &p_strRuta);
    // Prints the rows of the list record set (see setRstLista) from its current record, asking
    // first above 500 records, and puts the current record back. Nothing without a record set.
    void ImprimirLista();
    // The record set ImprimirLista prints (not owned; nullptr: none).
    void setRstLista(platform::Recordset *p_rstLista) { m_rstLista = p_rstLista; }
    // The list page: title, header, one line per row and the count (title "Imprimir Lista").
    void ImprimirFilas(const Collection &p_colFilas);

    // The texts of the portal offer, loaded with the configuration.
    QString strMensajePregunta() const { return m_strMensajePregunta; }
    QString strMensajeCheck() const { return m_strMensajeCheck; }
    QString strMensajeAviso() const { return m_strMensajeAviso; }

private:
    bool booCargarCampos(platform::Database &p_Dtb);
    bool booCargarCombos(platform::Database &p_Dtb);
    void CargarOrdenacionInicial();
    QString strListaCampos(const Collection &p_colCampos);
    QString strClausulaWhere();
    QString strLineaCabecera();
    QString strLineaFila(const Collection &p_colFila);
    Collection colLeerRegistros(platform::Recordset *p_rst, int32_t p_lngMaximo);
    QString seccionGeneral() const;

    FabricasVentanasPresentacion m_Ventanas;
    QPointer<QWidget> m_frmSeleccionActiva;
    QString m_strMensajePregunta;
    QString m_strMensajeCheck;
    QString m_strMensajeAviso;
    platform::Recordset *m_rstLista = nullptr;
    bool m_booConfiguracionCargada = false;
    bool m_booCerrado = false;
};
