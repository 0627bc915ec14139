#pragma once
// The payment-form dialogs of the presentation manager, for a caller that offers the change of
// payment form (this program does not): the change window F_CAMBIARFP, the notice
// F_AVISOFORMAPAGO and the payment-letter warning F_CARTAPAGO. Texts are fixed in both
// languages: exactly "C" is Castilian, anything else Basque. None of them has a close box:
// a close asked by the window system is ignored, and only their buttons end them.

#include "Collection.h"
#include "clsGesPresentacion.h"

#include <QDialog>
#include <QString>
#include <cstdint>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// The object that stores the bank data of a declaration for the change window.
class iGrabDatosBanco {
public:
    virtual ~iGrabDatosBanco() = default;
    QString strNif;
    QString strCuenta;
    QString strDC;
    QString strEntidad;
    QString strSucursal;
    QString strIdioma;
    // True when the bank data were stored.
    virtual bool boomem_bas() = 0;
};

// A dialog that only its buttons close.
class DialogoSinCierre : public QDialog {
    Q_OBJECT
public:
    explicit DialogoSinCierre(QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override {}
    void cerrar();

private:
    bool m_booCerrando = false;
};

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

// The warning that a declaration without bank data will produce a payment letter; intBoton
// answers 0 yes, 1 no, 2 yes to all.
class F_CARTAPAGO : public DialogoSinCierre {
    Q_OBJECT
public:
    explicit F_CARTAPAGO(QWidget *parent = nullptr);
    QString strIdioma;
    bool booSiUnica = false;
    // One row per item: a collection of the description (1) and the identifier (2).
    Collection colMensajes;
    int16_t intBoton() const { return m_intBoton; }
    int exec() override;
    // The labels of the rows, for the callers that place things under them.
    const std::vector<QLabel *> &descripciones() const { return m_descripciones; }
    const std::vector<QLabel *> &identificativos() const { return m_identificativos; }

private:
    QWidget *m_fra[2] = {};
    QLabel *m_lbl[3] = {};
    QPushButton *m_cmd[3] = {};
    std::vector<QLabel *> m_descripciones;
    std::vector<QLabel *> m_identificativos;
    int16_t m_intBoton = 0;
};
