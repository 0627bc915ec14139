#pragma once
// clsGesImportacion: the import manager's facade. A program creates one per import, sets the
// importer (objAppImportacion), the settings file, the language and the form number, loads
// the wizard's messages and the entities from the read database (booInicializar), registers
// its lists and import formats (each format with a file processor of its own), and shows the
// wizard (MostrarVentana), which returns when the wizard has closed.
//
// Failures: every operation traps its own and shows the description in an information box
// titled with its label ("Agregar Lista COL", "Agregar Lista SQL", "Inicializar", "Agregar
// Formato", "Cargar Entidades", "MostrarVentana", "Numero de Entidad"), then the summary boxes
// "Error al agregar la lista '...'", "Error al agregar el formato '...", "Error al cargar la
// entidad '...'" where the operation gives one, and answers false. What was loaded before a
// failure stays. strParametroIni and PreguntaSiNo show nothing.
//
// Files: the default settings file "Gestor Importaciones.INI" lives in the per-user folder.
// Window thread only.

#include "Collection.h"
#include "clsArbolErrores.h"
#include "clsGesMSG.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class clsGesImportacion;
class iImportador;
class clsEntidad;

namespace platform {
class Database;
}

// The wizard as the manager sees it: shown, waited for until it unloads, and asked the
// importer's yes/no questions. F_IMPORTAR is the one; CrearVentanaImportacion (in its file)
// makes it for a manager. The manager receives its maker when it is created, so that it does
// not need the window to link.
class iVentanaImportacion {
public:
    virtual ~iVentanaImportacion() = default;
    // Shows the window; `alDescargar` runs when it unloads. False when it is already unloaded.
    virtual bool booMostrar(std::function<void()> alDescargar) = 0;
    // 6 yes, 7 no, 0 when the question could not be asked.
    virtual int32_t MensajeSiNo(const QString &p_strMensaje) = 0;
};

std::unique_ptr<iVentanaImportacion> CrearVentanaImportacion(clsGesImportacion &p_Gestor);
using FabricaVentanaImportacion = std::function<std::unique_ptr<iVentanaImportacion>(clsGesImportacion &)>;

namespace gimp {
// Runs `liberar` while a progress window titled "M_DESCARGA" turns (the release of an import's
// data), then runs the bar to its end and closes it. Failures are passed over.
void LiberarConAvance(const clsGesMSG &p_objMensajes, const std::function<void()> &liberar);
}  // namespace gimp

class clsGesImportacion : public ObjectBase {
public:
    // A default maker is taken by the caller: the window links where a manager is made.
    explicit clsGesImportacion(FabricaVentanaImportacion p_CrearVentana = CrearVentanaImportacion);
    ~clsGesImportacion() override;

    QString strIdioma = QStringLiteral("C");
    QString strModelo;
    Collection colFormatosImportacion;
    Collection colEntidades;
    clsGesMSG objGestorMensajes;
    QString strNombre = QStringLiteral("IMPORTACION");
    QString StrFicheroINI;
    QString StrTablaFormato;
    Collection colListas;
    std::shared_ptr<clsArbolErrores> objArbolErrores = std::make_shared<clsArbolErrores>();
    QString strNotaPaso2;
    bool BooHabilitarOpt0 = true;
    bool BooHabilitarButonLErrores = true;
    std::shared_ptr<iImportador> objAppImportacion;

    bool booAgregarListaCOL(Collection &p_Lista, const QString &p_strNombre);
    // Opens p_strBD shared and read-only; a query that fails registers nothing (true).
    bool booAgregarListaSQL(const QString &p_strSQL, const QString &p_strBD, const QString &p_strNombre);
    bool booInicializar(const QString &p_strBDL);
    // A format table the file processor cannot load registers nothing and answers false after
    // its own message.
    bool booAgregarFormato(const QString &p_strNombre, const QString &p_strBDL, const QString &p_strTablaFormato,
                           const QString &p_strDescripcion, bool p_booEditable, QString &p_strAvisoFormato);
    bool booCargarEntidades(platform::Database &p_Dtb);
    // Shows the wizard and returns when it has closed (an event loop that ends when it does).
    void MostrarVentana();
    QString strParametroIni(const QString &p_strNombre) const;
    void setStrParametroIni(const QString &p_strNombre, const QString &p_strValor);
    int32_t lngNumeroEntidad(const QString &p_strNombre) const;
    // 6 yes, 7 no; 0 when no wizard is open.
    int32_t PreguntaSiNo(const QString &p_strMensaje);

    std::shared_ptr<clsEntidad> entidad(int posicion) const;
    std::shared_ptr<clsEntidad> entidad(const QString &nombre) const;
    // The wizard while MostrarVentana has it open.
    iVentanaImportacion *ventana() const;

private:
    FabricaVentanaImportacion m_CrearVentana;
    iVentanaImportacion *m_ventana = nullptr;
};
