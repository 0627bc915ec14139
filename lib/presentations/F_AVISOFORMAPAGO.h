#pragma once
// The payment-form notice of the presentation manager. Texts are fixed in both languages:
// exactly "C" is Castilian, anything else Basque.

#include "DialogoSinCierre.h"
#include "clsGesPresentacion.h"

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// The notice of the payment form a declaration will be filed with; its change button opens a
// change window.
class F_AVISOFORMAPAGO : public DialogoSinCierre, public iDialogoFormaPago {
    Q_OBJECT
public:
    explicit F_AVISOFORMAPAGO(QWidget *parent = nullptr);
    bool booAceptar = false;
    bool booDomiciliacion = false;
    bool booModificado = false;
    QString strEntidad;
    QString strSucursal;
    QString strDC;
    QString strCuenta;
    QString strNif;
    bool booNoCambiarFP = false;
    clsGesPresentacion *objGesPresentacion = nullptr;
    QString strIdioma() const;
    int exec() override;
    void Mostrar() override { exec(); }
    void MEM_PAN();

private:
    void cmd_Click(int p_intIndice);
    QLabel *m_lbl[4] = {};
    QPushButton *m_cmd[3] = {};
};
