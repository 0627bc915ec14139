#pragma once
// The test screen F_PRUEBA: a declaration-like window whose controls carry the names the
// screen tables use (control arrays as "name(index)"), laid out in grids so that the captions
// of either language fit.

#include "ctlTextBox.h"

#include <QMainWindow>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;

class F_PRUEBA : public QMainWindow {
    Q_OBJECT

public:
    explicit F_PRUEBA(QWidget *parent = nullptr);

    QMenu *mnuArchivo;
    QAction *mnuSalir;
    QGroupBox *fraDeclarante;
    QGroupBox *fraDeclaracion;
    QLabel *lblEtiqueta[12];
    ctlTextBox *txtNIF;
    QLineEdit *txtNombre;
    QLineEdit *txtTelefono;
    QLineEdit *txtDato[2];
    QLineEdit *txtEjercicio;
    QComboBox *cboSecuencia;
    ctlTextBox *txtNumOper;
    ctlTextBox *txtImporte;
    QLineEdit *txtFecha;
    QLineEdit *txtHora;
    QLabel *lblPeriodo;
    QCheckBox *chkSustitutiva;
    QRadioButton *optCambio[2];
    QPushButton *cmd[2];
};
