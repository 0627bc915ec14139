#pragma once
// The payment-form change window of the presentation manager, for a caller that offers the
// change of payment form (this program does not). Texts are fixed in both languages: exactly "C"
// is Castilian, anything else Basque.

#include "DialogoSinCierre.h"
#include "clsGesPresentacion.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// The change window: a direct debit with its account code (checked with clsValBanco and handed
// to the manager's bank-data saver) or a payment letter (four empty parts).
class F_CAMBIARFP : public DialogoSinCierre, public iDialogoFormaPago {
    Q_OBJECT
public:
    explicit F_CAMBIARFP(QWidget *parent = nullptr);
    QString strEntidad;
    QString strSucursal;
    QString strDC;
    QString strCuenta;
    QString strNif;
    bool booDomiciliacion = false;
    bool BooDeshabilitado = false;
    bool booAceptar = false;
    clsGesPresentacion *objGesPresentacion = nullptr;
    QString strIdioma() const;
    int exec() override;
    void Mostrar() override { exec(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Opcion(bool p_booDomiciliacion);
    void MEM_PAN();
    void PAN_MEM();
    bool booValidarDatosBancarios();
    void cmd_Click(int p_intIndice);

    QWidget *m_fra = nullptr;
    QRadioButton *m_opt[2] = {};
    QLabel *m_lbl[4] = {};
    QLineEdit *m_txt[4] = {};
    QPushButton *m_cmd[2] = {};
};
