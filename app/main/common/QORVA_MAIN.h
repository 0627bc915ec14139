#pragma once
// QORVA_MAIN: the main program's start-up module. It owns the program's shared objects (the
// globals below, filled by the shell's start-up (Arranque.h) in a fixed order and released by LiberarGestores in another
// fixed order), the code lists, and the shared procedures that the entity classes, entry and
// list screens, the validator, the import object and the presentation call.
//
// Ownership: the globals belong to this module; every other part of the main program only
// uses them, never releases or replaces them. A global that a failed start-up never reached
// stays empty. One thread: no locking.
//
// Failures: every procedure traps its own run-time failures, shows the failure's description
// in an information box titled with its own label and goes on; it then answers its failure
// value (false, the empty text, -1 or 0, as each says). Nothing is thrown to the caller.

#include "Collection.h"

#include <QPointer>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class ClsConversionBD;
class Mdi;
class QWidget;
class clsGestorConexSQL;
class clsGestorErrores;
class clsGestorMensajes;
class clsGestorPantallas;
class clsGestorRed;
class clsGestorValidar349;
class clsInterfazAlmacDAO36;
class clsListaErrores;
class clsProcesadorFicheros;
class clsgestorObjetos;

namespace QORVA_MAIN {

// The program folder (the folder of the running program) and the working folder (that of the
// write database).
extern QString strRutaAplicacion;
extern QString strCarpetaTrabajo;

// The shared objects, in the order of their creation by Main.
extern std::shared_ptr<ClsConversionBD> objConversionBD;
extern std::shared_ptr<clsGestorPantallas> objGestorPantallas;
extern std::shared_ptr<clsGestorRed> objGestorRed;
extern std::shared_ptr<clsInterfazAlmacDAO36> objBDLectura;
extern std::shared_ptr<clsInterfazAlmacDAO36> objBDEscritura;
extern std::shared_ptr<clsGestorMensajes> objGestorMensajes;
extern std::shared_ptr<clsgestorObjetos> objGestorObjetos;
extern std::shared_ptr<clsGestorErrores> objGestorErrores;
extern std::shared_ptr<clsGestorValidar349> objGestorValidar349;
extern std::shared_ptr<clsGestorConexSQL> objGestorConexSQL;
// The code lists by list name; each list's items are keyed "K_" + code (or order value), each
// item a collection of "CODIGO", "DES_CAS" and "DES_EUS". Unset until the start-up creates it.
extern std::optional<Collection> colListas;
extern std::shared_ptr<clsProcesadorFicheros> objProcesadorFicheros;

// The main window, the first loaded form of the program, while it exists.
extern QPointer<Mdi> frmMdi;

// Fixed texts of the program.
extern const QString kTituloAdministracion;  // "Tremorako Lurralde Batzarra"
extern const QString kTituloCorto;           // "Modelo 349"
extern const QString kNombreLargo;           // "Resumen recapitulativo de operaciones intracomunitarias"
extern const QString kEjercicio;             // "2011"
extern const QString kFicheroINI;            // "QORVA_2010.INI"
// The long name in the language of the message boxes (kNombreLargo or its Basque twin).
QString strNombreLargo();

// The main settings file QORVA_2010.INI of the program folder (the user's own copy when the
// program folder cannot be written).
QString strFicheroINI();

// ---- Release and code lists ------------------------------------------------------------------

// Registers every table of the write database with the converter, each after the tables it
// refers to: the user tables (rows carried over an upgrade), then the reference tables.
void RegistrarTablasEscritura(ClsConversionBD &p_Conversor);

// Releases the shared objects in this order: screen manager, object manager, SQL connections,
// read database, write database, code lists, validator, messages, file processor, errors,
// database converter. Empty globals are passed over; a failure of one release is ignored.
// The network manager and the two folders stay.
void LiberarGestores();

// Fills colListas with the twelve code lists from objBDLectura, in order, stopping at the
// first list that fails (its box is the storage interface's). True when all twelve loaded.
bool booCargarListas();
// The same from another read database into another collection.
bool booCargarListas(clsInterfazAlmacDAO36 &p_objLectura, Collection &p_colListas);

// ---- Shared procedures ----------------------------------------------------------------------

// The name trimmed and in capitals; with a valid tax number runs of blanks become one, and for
// a natural person's number commas and full stops become blanks first. Label "Formatear Nombre".
QString strFormatearNombre(const QString &p_strNombre, const QString &p_strNif);

// Builds the connection's SELECT from the key values of `p_Datos`, runs the first statement on
// the write database and moves its first row into `p_Datos`. False when the statement cannot
// be built or run, or finds no row. Label "Recuperar datos conexion".
bool booRecuperarDatosConexion(const QString &p_strConexion, Collection &p_Datos, clsGestorConexSQL &p_GestorConexSQL,
                               clsgestorObjetos &p_GestorObjetos);

// The text of a message in the language from the message manager; empty on failure. Label
// "Obtener Mensaje".
QString strObtenerMensaje(const QString &p_strGrupo, int32_t p_lngNumero, const QString &p_strIdioma);

// The postal code fitted to five characters (see the .cpp); empty for an empty code and, after
// the failure box, for one longer than five. Label "Formatear código postal".
QString strFormatearCodigoPostal(const QString &p_strCodigo);

// Shows the screen errors of `p_colErrores` one by one (message records "MSG", text; error
// records COD, TIP, OBJ, CMP1, CMP2, CMP3). A warning answered No sets `p_booContinuar` false
// and ends; after an error that names CMP1 the control gets the focus (unless `p_booNoEnfocar`)
// and the procedure ends. Never sets `p_booContinuar` true. Label "Mostrar mensaje de error".
void MostrarMensajeError(const Collection &p_colErrores, const QString &p_strIdioma, QWidget *p_Form,
                         const QString &p_strInterfaz, bool p_booNoEnfocar, bool &p_booContinuar);

// Whether table PERSONAS of the write database holds the tax number (bound, as given). False
// when the query fails. Label "Existe Persona".
bool booExistePersona(const QString &p_strNif);

// Takes every error out of the list, first first (grave errors, then warnings, then messages,
// each in the list's first-error order), and appends for each a collection of its text, its
// field's description and its field's value, empty ones left out. The list is empty
// afterwards. False when a step failed. Label "booObtenerColeccion".
bool booObtenerColeccion(clsListaErrores &p_objListaErrores, const QString &p_strIdioma, Collection &p_colLineas);

// Position (from 1) in the list's colErrores of the first error of that object, field and
// code (exact comparison); -1 when none or on failure. Label "Clave Error".
int32_t intClaveError(clsListaErrores &p_objListaErrores, const QString &p_strObjeto, const QString &p_strCampo,
                      int32_t p_lngCodigo);

// Records of the rectifications in the presentation file: 2 for each rectification whose
// declared and rectified tax number, key, country or name differ, else 1. 0 on failure.
// Label "Cálculo del número de registros 2 de rectificaciones".
int32_t lngCalcularRegistros2Rectificaciones(const Collection &p_colRectificaciones);

// Shows the code list in the pick list; on a choice writes the code (`p_booPonerCodigo`) or the
// description in capitals into the property's control's Text, the code into its strCodigo,
// focuses it and returns the description in capitals; on a cancel focuses the control. False
// only after a trapped failure. Label "Mostrar lista".
bool MostrarLista(const QString &p_strLista, QWidget *p_Form, const QString &p_strInterfaz, const QString &p_strObjeto,
                  const QString &p_strPropiedad, const QString &p_strTitulo, const QString &p_strIdioma,
                  QString &p_strDescripcion, bool p_booPonerCodigo);

// Shows the first grave error of the list in a warning box ("ERROR" / "AKATSA") and hands back
// its object and field names for the focus; a list without grave errors shows no box of its
// own and leaves both unchanged. The title is not used. Label "Mostrar Error".
void MostrarError(clsListaErrores &p_objListaErrores, const QString &p_strIdioma, const QString &p_strTitulo,
                  QString &p_strCampo, QString &p_strObjeto);

}  // namespace QORVA_MAIN
