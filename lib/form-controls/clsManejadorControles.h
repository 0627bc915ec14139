#pragma once
// clsManejadorControles: keeps one form's controls in step with the form, in three independent
// ways:
//  - adaptable controls follow the form's size: each chosen dimension (width, height, left,
//    top) moves by the form's growth divided by its proportion (1 follows fully, 2 by half),
//    always from the values the control had when it was registered;
//  - controls with memory keep their value (the control's default value property) in a
//    settings file, by section and key, between runs;
//  - the enabled state of every control can be remembered, all controls disabled, and the
//    states put back (around a long operation).
// The form's reference size (InicializarFormularioNormal or InicializarFormularioMdiChild)
// must be taken before controls are registered. Sizes and positions are in twips.
//
// The registrations are records of the small object manager (definitions "OBJ1" and "OBJ2").
// The settings file is, by default, the program's name with ".INI" in the program folder (in
// the user's own folder when the program folder is not writable).
//
// Failures are shown in information boxes titled "Cargar Controles con Memoria", "Guardar
// Controles con Memoria", "Resize Control", "Guardar Estado Controles", "Recuperar estado
// controles" or "Restaurar Control", and the operation goes on with the next control. A
// control whose enabled state cannot be read is not recorded; one gone from the form when the
// states are put back is told twice (the lookup, then the assignment).

#include "Collection.h"
#include "clsMiniGesObj.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <cstdint>

class QObject;
class QWidget;

class clsManejadorControles {
public:
    clsManejadorControles();

    QString strFicheroConfiguracion;

    // The reference size of a form that is not an MDI child (its current size).
    void InicializarFormularioNormal(QWidget *p_Form);
    // The given reference size for an MDI child form.
    void InicializarFormularioMdiChild(QWidget *p_Form, int32_t p_lngWidth, int32_t p_lngHeight);

    void AsignarControlAdaptable(QObject *p_Control, bool p_booControlarAncho, bool p_booControlarAlto,
                                 bool p_booDesplazarHorizontal, bool p_booDesplazarVertical,
                                 int32_t p_lngProporcionAncho, int32_t p_lngProporcionAlto);
    void AsignarControlConMemoria(QObject *p_Control, const QString &p_strSeccion, const QString &p_strVariable,
                                  const QString &p_strVDefecto);

    // Gives every control with memory its remembered value (or its default).
    void CargarControlesConMemoria(QWidget *p_Form);
    // Writes every control with memory's value into the settings file.
    void GuardarControlesConMemoria(QWidget *p_Form);
    // The same with the settings file given; after the call's first failure nothing more is
    // assigned or written, though the remaining controls are still read, found and reported.
    void CargarControlesConMemoria(QWidget *p_Form, const QString &p_strFicheroConfiguracion);
    void GuardarControlesConMemoria(QWidget *p_Form, const QString &p_strFicheroConfiguracion);

    // Adapts every adaptable control to the form's current size.
    void Resize(QWidget *p_Form);

    void GuardarEstadoControles(QWidget *p_frmForm);
    void RecuperarEstadoControles(QWidget *p_frmForm);
    void DeshabilitarControles(QWidget *p_frmForm);

    // Rebuilds the table of the form's controls by their "Tag" property (trimmed, upper-cased;
    // empty tags are left out). A tag given twice shows "Hay valor de Tag duplicado: '<tag>'."
    // once per extra control; the first control keeps it.
    void RecuperarTagControles(QWidget *p_Form);
    // The text (for a control without text, the caption) of the control of that tag, trimmed;
    // an unknown tag shows "No se pudo encontrar ningún control con el TAG: '<tag>'" and gives "".
    QString strValorControl(const QString &p_strTag) const;
    // Sets that text (or caption); an empty tag does nothing, an unknown one shows the same box.
    void strValorControl(const QString &p_strTag, const QString &p_strValor);

    int32_t lngAnchoInicial() const { return m_lngAnchoInicial; }
    int32_t lngAltoInicial() const { return m_lngAltoInicial; }

private:
    bool booInicializado();
    void CargarControles(QWidget *p_Form, const QString &p_strFichero, bool p_booPararTrasFallo);
    void GuardarControles(QWidget *p_Form, const QString &p_strFichero, bool p_booPararTrasFallo);
    void AdaptarControl(QWidget *p_Form, const Collection &p_Registro, double p_dblCambioAncho,
                        double p_dblCambioAlto);
    static QString strLeerINI(const QString &p_strFichero, const QString &p_strSeccion, const QString &p_strClave,
                              const QString &p_strDefecto);
    static void EscribirINI(const QString &p_strFichero, const QString &p_strSeccion, const QString &p_strClave,
                            const QString &p_strValor);

    int32_t m_lngAnchoInicial = -1;
    int32_t m_lngAltoInicial = -1;
    clsMiniGesObj m_objDefiniciones;
    Collection m_colEstadoControles;
    Collection m_colControlesAdaptables;
    Collection m_colControlesConMemoria;
    // Controls by tag, in the order found; a control gone from its form reads as missing.
    QList<std::pair<QString, QPointer<QObject>>> m_colTagControles;
    QObject *controlPorTag(const QString &p_strTag) const;
};
