#pragma once
// clsGestorPantallas: the screen manager, the door to the data-driven screens. It loads from the
// read database the field formats (INTERFACES_PAN_FORMATOS), the screen interfaces
// (INTERFACES_PAN: which control of which screen shows which object property, with which
// format) and the screen definitions (DEFINICIONES_PAN: each control's caption in both
// languages), and keeps them in `Formatos`, `Interfaces` and `Definiciones`, keyed by format
// and screen name without regard to case. Through them the windows set their captions and
// input rules, move values between controls and object instances (clsInterfazPantalla), and
// focus, enable, disable, empty or fill the control of an object property. It also opens the
// pick list of code descriptions (F_LISTA) and hands out the start screen (F_INICIO).
//
// The manager owns what it loads; each interface points back to it, so the manager must
// outlive the interfaces callers hold. The storage interface and the object manager passed in
// stay the callers'. The field, order and table lists say what each loader reads; callers may
// replace them before loading.
//
// Failures: the operations with a box trap their failures and show them in an information
// box titled with their label ("Cargar Gestor Pantallas", "Cargar Formatos", "Cargar
// Interfaces", "Cargar Definiciones", "Agregar elemento", "Desplegar Lista Descripciones",
// "Obtener Referencia de Control", "Inicializar Interfaz", the empty title for CopiarFormato);
// Enfocar, Habilitar, DesHabilitar, Vaciar and EnviarValor pass over a property the control
// lacks silently. Nothing is thrown to the caller.

#include "Collection.h"
#include "Variant.h"

#include <QString>
#include <cstdint>
#include <memory>

class F_INICIO;
class QObject;
class QWidget;
class StorageReader;
class clsFormato;
class clsInterfazPantalla;
class clsgestorObjetos;

class clsGestorPantallas {
public:
    // Fills the field, order and table lists; the three result collections start empty.
    clsGestorPantallas();
    ~clsGestorPantallas();
    clsGestorPantallas(const clsGestorPantallas &) = delete;
    clsGestorPantallas &operator=(const clsGestorPantallas &) = delete;

    // clsInterfazPantalla items keyed by screen name.
    Collection Interfaces() const { return m_Interfaces; }
    void setInterfaces(const Collection &p_col) { m_Interfaces = p_col; }
    Collection Interfaces_Campos() const { return m_Interfaces_Campos; }
    void setInterfaces_Campos(const Collection &p_col) { m_Interfaces_Campos = p_col; }
    Collection Interfaces_CamposOrdenacion() const { return m_Interfaces_CamposOrdenacion; }
    void setInterfaces_CamposOrdenacion(const Collection &p_col) { m_Interfaces_CamposOrdenacion = p_col; }
    Collection Interfaces_Tablas() const { return m_Interfaces_Tablas; }
    void setInterfaces_Tablas(const Collection &p_col) { m_Interfaces_Tablas = p_col; }
    // clsDefinicionPantalla items keyed by screen name.
    Collection Definiciones() const { return m_Definiciones; }
    void setDefiniciones(const Collection &p_col) { m_Definiciones = p_col; }
    Collection Definiciones_Campos() const { return m_Definiciones_Campos; }
    void setDefiniciones_Campos(const Collection &p_col) { m_Definiciones_Campos = p_col; }
    Collection Definiciones_CamposOrdenacion() const { return m_Definiciones_CamposOrdenacion; }
    void setDefiniciones_CamposOrdenacion(const Collection &p_col) { m_Definiciones_CamposOrdenacion = p_col; }
    Collection Definiciones_Tablas() const { return m_Definiciones_Tablas; }
    void setDefiniciones_Tablas(const Collection &p_col) { m_Definiciones_Tablas = p_col; }
    // clsFormato items keyed by format name.
    Collection Formatos() const { return m_Formatos; }
    void setFormatos(const Collection &p_col) { m_Formatos = p_col; }
    Collection Formatos_Campos() const { return m_Formatos_Campos; }
    void setFormatos_Campos(const Collection &p_col) { m_Formatos_Campos = p_col; }
    Collection Formatos_CamposOrdenacion() const { return m_Formatos_CamposOrdenacion; }
    void setFormatos_CamposOrdenacion(const Collection &p_col) { m_Formatos_CamposOrdenacion = p_col; }
    Collection Formatos_Tablas() const { return m_Formatos_Tablas; }
    void setFormatos_Tablas(const Collection &p_col) { m_Formatos_Tablas = p_col; }

    // Loads formats, interfaces and definitions, in this order, replacing what an earlier
    // load left. False when a read failed or a row could not be loaded (a duplicate control
    // key, format or screen name); the later tables are then not read.
    bool booCargarGestorPantallas(StorageReader &p_InterfazAlmacenamiento);

    // A new start screen, created but not shown; the caller owns it.
    void ObtenerPantallaInicio(std::unique_ptr<F_INICIO> &p_Form);

    // Shows the code list (items with "CODIGO", "DES_CAS", "DES_EUS") in the modal pick list.
    // True with the accepted code and description; false with both empty when the user
    // cancelled. An empty title gives the administration's name; width and height 0 keep
    // the design size (twips).
    bool booDesplegarListaDescripciones(const Collection &p_Lista, const QString &p_strIdioma, QString &p_strCodigo,
                                        QString &p_strDescripcion, const QString &p_strTitulo, int32_t p_lngAncho,
                                        int32_t p_lngAlto, bool p_booOrdenable, const QString &p_strCaptionOption1,
                                        const QString &p_strCaptionOption2);

    // The control of an object property on a window of screen `p_strInterfaz`: focus it,
    // enable it (back in the tab order), disable it (out of the tab order, pale yellow back
    // colour where the control has `lngBackColor`), empty it, or write a value into it.
    void Enfocar(const QString &p_strObjeto, const QString &p_strPropiedad, QWidget *p_Form,
                 const QString &p_strInterfaz);
    void Habilitar(const QString &p_strObjeto, const QString &p_strPropiedad, QWidget *p_Form,
                   const QString &p_strInterfaz);
    void DesHabilitar(const QString &p_strObjeto, const QString &p_strPropiedad, QWidget *p_Form,
                      const QString &p_strInterfaz);
    void Vaciar(const QString &p_strObjeto, const QString &p_strPropiedad, QWidget *p_Form,
                const QString &p_strInterfaz);
    void EnviarValor(const QString &p_strObjeto, const QString &p_strPropiedad, const Variant &p_strValor,
                     QWidget *p_Form, const QString &p_strInterfaz);
    // The control that shows the property on the window; false after a box.
    bool booObtenerReferenciaControl(QWidget *p_Form, const QString &p_strInterfaz, const QString &p_strObjeto,
                                     const QString &p_strPropiedad, QObject *&p_Control);

    // Gives every control with a `strIdioma` property the language, then the input rules of
    // the screen's interface to its controls.
    void InicializarInterfaz(QWidget *p_Form, clsgestorObjetos &p_GestorObjetos, const QString &p_strInterfaz,
                             const QString &p_strIdioma);

    // Object and property, trimmed and in capitals, joined by "_".
    QString strClaveCampoInterfaz(const QString &p_strObjeto, const QString &p_strPropiedad) const;
    // True for a blank name and for the name of a loaded format (any case, blanks around).
    bool booExisteFormato(const QString &p_strFormato) const;
    // Copies every property of the named format but lngNumeroMaximoDigitos into `p_Fto`.
    void CopiarFormato(const QString &p_strFto, clsFormato &p_Fto);

    static const QString kTituloAplicacion;  // "Tremorako Lurralde Batzarra"

private:
    using Manejador = void (clsGestorPantallas::*)(const Collection &p_Fila, bool &p_booFallo);
    bool booCargarTabla(Collection &p_Resultado, Collection &p_Campos, Collection &p_Tablas,
                        Collection &p_CamposOrdenacion, StorageReader &p_InterfazAlmacenamiento,
                        const QString &p_strTitulo, Manejador p_manejador);
    bool booCargarFormatos(StorageReader &p_InterfazAlmacenamiento);
    bool booCargarInterfaces(StorageReader &p_InterfazAlmacenamiento);
    bool booCargarDefiniciones(StorageReader &p_InterfazAlmacenamiento);
    void CargarFormato(const Collection &p_Fila, bool &p_booFallo);
    void CargarInterfaz(const Collection &p_Fila, bool &p_booFallo);
    void CargarDefinicion(const Collection &p_Fila, bool &p_booFallo);
    bool booAgregarElemento(Collection &p_Coleccion, const Variant &p_Elemento, const QString &p_strKey);
    // The screen interface of that name; nullptr after a box titled `p_strTitulo`.
    std::shared_ptr<clsInterfazPantalla> interfaz(const QString &p_strInterfaz, const QString &p_strTitulo) const;
    // The control of the property, or nullptr after booObtenerReferenciaControl's box.
    QObject *control(QWidget *p_Form, const QString &p_strInterfaz, const QString &p_strObjeto,
                     const QString &p_strPropiedad);
    void AsignarIdiomaControles(QWidget *p_Form, const QString &p_strIdioma);

    Collection m_Interfaces;
    Collection m_Interfaces_Campos;
    Collection m_Interfaces_CamposOrdenacion;
    Collection m_Interfaces_Tablas;
    Collection m_Definiciones;
    Collection m_Definiciones_Campos;
    Collection m_Definiciones_CamposOrdenacion;
    Collection m_Definiciones_Tablas;
    Collection m_Formatos;
    Collection m_Formatos_Campos;
    Collection m_Formatos_CamposOrdenacion;
    Collection m_Formatos_Tablas;
    // Stays empty: every read takes the whole table.
    Collection m_Condiciones;
};
