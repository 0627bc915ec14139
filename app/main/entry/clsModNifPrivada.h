#pragma once
// clsModNifPrivada: the change of a declarant's tax id. It creates the dialog F_NIF (frmNif),
// registers where a tax id may stand (the presenter's and the declarants' own and
// representative columns) and the persons table, and supplies the declarant checks and the
// messages in the dialog's language. The declarant list configures frmNif, calls
// ModificarNif and reads frmNif->booModificado and frmNif->strNif; releasing this object
// releases the dialog.

#include <QPointer>
#include <QString>

class F_NIF;
class QWidget;

class clsModNifPrivada {
public:
    explicit clsModNifPrivada(QWidget *p_Padre = nullptr);
    ~clsModNifPrivada();
    clsModNifPrivada(const clsModNifPrivada &) = delete;
    clsModNifPrivada &operator=(const clsModNifPrivada &) = delete;

    QPointer<F_NIF> frmNif;

    QString strIdioma() const;
    // Messages ("NIF", 1), ("NIF", 2) for the key-change class and ("VAL", 5), ("VAL", 14) for the
    // dialog, in its language.
    bool booCargarMensajes();
    // Only declarants' tax ids change here, and never to another declarant's.
    bool booValidarNif(const QString &p_strObjeto, const QString &p_strNif, QString &p_strMensaje);
    // Shows the dialog modal.
    void ModificarNif();
};
