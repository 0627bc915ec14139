#pragma once
// clsGestorParametros: the run parameters of the print module. The definitions (NOMBRE,
// SECCION_INI, ENTRADA_INI, VALOR_DEFECTO, OBLIGATORIO, TIPO_DATO, SECUENCIA,
// TIPO_CONTROL_PANTALLA) come from a table of the read database; the values from the parameter
// file the main program wrote (a settings file), one per definition, the default where the key
// is missing or empty. Names are matched without regard to case; "KVO" is reserved.
//
// Failures are trapped: an information box titled with the member's label ("Cargar
// Configuración", "Cargar Parámetros", "Establecer valor Parámetro", "strParametro",
// "lngParametro"), then the member goes on. booValidarParametros and BooKvo show nothing.
//
// The parameter file is read only when it is a regular file; a missing file gives every value
// its default. Without a file name the parameter window is asked for; the program registers
// it with setVentanaParametros (none registered: the window cannot be built and the load
// answers false).
#include "Collection.h"

#include <QString>

#include <functional>
#include <memory>

namespace platform {
class Database;
}

namespace gmi {

// What the load needs of the parameter window.
class iVentanaParametros {
public:
    virtual ~iVentanaParametros() = default;
    virtual bool booCrearControles(const Collection &p_colPlantillaForm, bool p_booValdef) = 0;
    virtual void MostrarModal() = 0;
    virtual bool booAceptar() const = 0;
    virtual QString strFicheroINI() const = 0;
};

class clsGestorParametros {
public:
    using FabricaVentana = std::function<std::unique_ptr<iVentanaParametros>()>;
    static void setVentanaParametros(FabricaVentana p_fabrica);

    QString strFicheroParametros;

    void setStrFicheroINI(const QString &p_strValor) { m_strFicheroINI = p_strValor; }
    QString strFicheroINI() const { return m_strFicheroINI; }

    // Change the default of a definition before the values are read.
    void FicheroDatosDefecto(const QString &p_strValor, const QString &p_strNomClave);
    void FicheroLOGDefecto(const QString &p_strValor, const QString &p_strNomClave);

    int32_t lngParametro(const QString &p_strNombre) const;
    void setStrParametro(const QString &p_strNombre, const QString &p_strValor);
    QString strParametro(const QString &p_strNombre) const;
    bool BooKvo() const;
    QString strParametroCont(int32_t p_intContador) const;

    bool booCargarConfiguracion(platform::Database &p_Dtb, const QString &p_strTabla);
    bool booCargar_FicParametros(const QString &p_strFichero, bool &p_booAceptado, const bool &p_booValDef);
    bool booValidarParametros(QString &p_strError) const;

    const Collection &colDefiniciones() const { return m_colDefiniciones; }
    // The values by name; their change counts tell a reader whether what it took from them stands.
    const Collection &colParametros() const { return m_colParametros; }

private:
    Collection m_colDefiniciones;
    Collection m_colParametros;
    QString m_strFicheroINI;
};

// The leading number of a text read as a decimal number with "." as decimal point, blanks
// ignored; 0 when the text does not begin with one.
double valorInicial(const QString &p_strTexto);
// Whether the text, trimmed, is a number: an optional sign, digits, at most one "," or ".".
bool esNumero(const QString &p_strTexto);

}  // namespace gmi
