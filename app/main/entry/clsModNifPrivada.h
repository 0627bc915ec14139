#pragma once
// clsModNifPrivada: the change of a declarant's tax id. It creates the dialog F_NIF (frmNif),
// registers where a tax id may stand (the presenter's and the declarants' own and
// representative columns) and the persons table, and supplies the declarant checks and the
// messages in the dialog's language. The declarant list configures frmNif, calls
// ModificarNif and reads frmNif->booModificado and frmNif->strNif; releasing this object
// releases the dialog.

#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>

class F_NIF;
class QWidget;
class clsModNifPrivada;
class clsModNifPublica;

// The tax-id dialog as the manager sees it: its key-change object, where it finds the write
// database and its manager, the messages the manager loads for it, its language, and a modal
// showing. F_NIF is the one; CrearVentanaNif (in its file) makes it under p_Padre, points
// p_Gestor.frmNif at it and returns it. Deleting it through this interface deletes the dialog.
class iVentanaNif {
public:
    virtual ~iVentanaNif() = default;
    virtual clsModNifPublica &objCambio() = 0;
    virtual void Configurar(const QString &p_strBaseDatos, int16_t p_intAppRevision, clsModNifPrivada *p_objGestor) = 0;
    virtual void PonerMensajes(const QString &p_strNoSeModificoNif, const QString &p_strNifIncorrecto) = 0;
    virtual QString strIdiomaDialogo() const = 0;
    virtual void Mostrar() = 0;
};

iVentanaNif *CrearVentanaNif(clsModNifPrivada &p_Gestor, QWidget *p_Padre);
using FabricaVentanaNif = std::function<decltype(CrearVentanaNif)>;

class clsModNifPrivada {
public:
    // The dialog's maker is received here so that the manager does not need the dialog to link;
    // a default maker is taken by the caller, where a manager is made.
    explicit clsModNifPrivada(QWidget *p_Padre = nullptr, const FabricaVentanaNif &p_CrearVentana = CrearVentanaNif);
    ~clsModNifPrivada();
    clsModNifPrivada(const clsModNifPrivada &) = delete;
    clsModNifPrivada &operator=(const clsModNifPrivada &) = delete;

    // The dialog, for the caller that configures it and reads its outcome.
    QPointer<F_NIF> frmNif;

    QString strIdioma() const;
    // Messages ("NIF", 1), ("NIF", 2) for the key-change class and ("VAL", 5), ("VAL", 14) for the
    // dialog, in its language.
    bool booCargarMensajes();
    // Only declarants' tax ids change here, and never to another declarant's.
    bool booValidarNif(const QString &p_strObjeto, const QString &p_strNif, QString &p_strMensaje);
    // Shows the dialog modal.
    void ModificarNif();

private:
    // The dialog that frmNif points at, while frmNif is not null.
    iVentanaNif *ventana() const;
    // The same, or error 91 when the dialog is gone.
    iVentanaNif &ventanaViva() const;
    iVentanaNif *m_ventana = nullptr;
};
