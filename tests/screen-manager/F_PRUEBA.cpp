/*
 * Builds a complete window in its constructor: a menu, two group boxes with fields in grids, and a
 * row of buttons. Small helpers create each control, give it the object name by which it can be
 * found, and size the fields by their font. The labels, boxes and buttons are created without
 * captions, and no signals are connected. Qt parents own the widgets, so the member pointers are
 * plain references that stay valid as long as the window does.
 */
#include "F_PRUEBA.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Works for any widget type that can be built from a parent alone. The parent deletes the widget,
// so the caller must not.
template <class T>
T *control(QWidget *parent, const QString &name)
{
    auto *widget = new T(parent);
    widget->setObjectName(name);
    return widget;
}

// Gives the name of one element of a control array: "txtDato" and 1 make txtDato(1).
QString element(const char *name, int index) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index); }

// A field as wide as the widest value it shows, whatever the font: a label column laid out by
// the grid takes the longest caption of the language shown, so no caption is cut.
template <class T>
T *campo(QWidget *parent, const QString &name, const QString &widest)
{
    T *edit = control<T>(parent, name);
    // Measured once, in the font the widget has now: a font set later does not change the width.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(widest) + 18);
    return edit;
}

// Without an alignment the grid would centre a fixed-width field in a wider cell. This keeps it
// beside its label.
constexpr Qt::Alignment kIzquierda = Qt::AlignLeft | Qt::AlignVCenter;

}  // namespace

F_PRUEBA::F_PRUEBA(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("F_PRUEBA"));
    resize(640, 470);
    mnuArchivo = menuBar()->addMenu(QStringLiteral("Archivo"));
    mnuArchivo->setObjectName(QStringLiteral("mnuArchivo"));
    mnuSalir = new QAction(QStringLiteral("Salir"), this);
    mnuSalir->setObjectName(QStringLiteral("mnuSalir"));
    mnuArchivo->addAction(mnuSalir);

    auto *central = new QWidget(this);
    // The window takes ownership of the central widget, and the layout made on it next stacks the
    // two boxes and the buttons.
    setCentralWidget(central);
    auto *ventana = new QVBoxLayout(central);

    fraDeclarante = control<QGroupBox>(central, QStringLiteral("fraDeclarante"));
    // Labels 0 to 4 belong to this box and 5 to 11 to the next one. Together the two loops fill
    // the whole array, so both bounds must change along with its size.
    auto *declarante = new QGridLayout(fraDeclarante);
    for (int i = 0; i < 5; ++i)
        lblEtiqueta[i] = control<QLabel>(fraDeclarante, element("lblEtiqueta", i));
    txtNIF = campo<ctlTextBox>(fraDeclarante, QStringLiteral("txtNIF"), QStringLiteral("W0000000W"));
    txtNombre = control<QLineEdit>(fraDeclarante, QStringLiteral("txtNombre"));
    // Only a minimum width, for 40 letters N: this field spans columns 1 to 4 and grows with the
    // window.
    txtNombre->setMinimumWidth(txtNombre->fontMetrics().horizontalAdvance(QString(40, u'N')) + 18);
    txtTelefono = campo<QLineEdit>(fraDeclarante, QStringLiteral("txtTelefono"), QStringLiteral("000000000"));
    txtDato[0] = campo<QLineEdit>(fraDeclarante, element("txtDato", 0), QStringLiteral("00000"));
    txtDato[1] = campo<QLineEdit>(fraDeclarante, element("txtDato", 1), QStringLiteral("00"));
    declarante->addWidget(lblEtiqueta[0], 0, 0);
    declarante->addWidget(txtNIF, 0, 1, kIzquierda);
    declarante->addWidget(lblEtiqueta[1], 1, 0);
    declarante->addWidget(txtNombre, 1, 1, 1, 4);
    declarante->addWidget(lblEtiqueta[2], 2, 0);
    declarante->addWidget(txtTelefono, 2, 1, kIzquierda);
    declarante->addWidget(lblEtiqueta[3], 2, 2);
    declarante->addWidget(txtDato[0], 2, 3, kIzquierda);
    declarante->addWidget(lblEtiqueta[4], 3, 0);
    declarante->addWidget(txtDato[1], 3, 1, kIzquierda);
    // Column 4 alone takes the spare width. The name reaches into it, while the fixed-width fields
    // stay close to their labels.
    declarante->setColumnStretch(4, 1);
    ventana->addWidget(fraDeclarante);

    fraDeclaracion = control<QGroupBox>(central, QStringLiteral("fraDeclaracion"));
    auto *declaracion = new QGridLayout(fraDeclaracion);
    for (int i = 5; i < 12; ++i)
        lblEtiqueta[i] = control<QLabel>(fraDeclaracion, element("lblEtiqueta", i));
    txtEjercicio = campo<QLineEdit>(fraDeclaracion, QStringLiteral("txtEjercicio"), QStringLiteral("0000"));
    cboSecuencia = control<QComboBox>(fraDeclaracion, QStringLiteral("cboSecuencia"));
    // The number is both the text shown and the data of the item, so a code can be found by
    // either.
    for (int codigo = 1; codigo <= 3; ++codigo)
        cboSecuencia->addItem(QString::number(codigo), codigo);
    // Adding the first item to an empty combo box selects it, so the selection has to be cleared
    // after the loop, not before.
    cboSecuencia->setCurrentIndex(-1);
    txtNumOper = campo<ctlTextBox>(fraDeclaracion, QStringLiteral("txtNumOper"), QStringLiteral("000.000.000"));
    // Room for a sign, thirteen whole digits with their points, and two decimals: 21 characters.
    txtImporte = campo<ctlTextBox>(fraDeclaracion, QStringLiteral("txtImporte"), QStringLiteral("-0.000.000.000.000,00"));
    txtFecha = campo<QLineEdit>(fraDeclaracion, QStringLiteral("txtFecha"), QStringLiteral("00-00-0000"));
    txtHora = campo<QLineEdit>(fraDeclaracion, QStringLiteral("txtHora"), QStringLiteral("00:00:00"));
    lblPeriodo = control<QLabel>(fraDeclaracion, QStringLiteral("lblPeriodo"));
    lblPeriodo->setFrameShape(QFrame::Panel);
    lblPeriodo->setFrameShadow(QFrame::Sunken);
    chkSustitutiva = control<QCheckBox>(fraDeclaracion, QStringLiteral("chkSustitutiva"));
    // Both options have the same parent, which makes them exclude each other.
    optCambio[0] = control<QRadioButton>(fraDeclaracion, element("optCambio", 0));
    optCambio[1] = control<QRadioButton>(fraDeclaracion, element("optCambio", 1));
    // The screen binds the first option only: clearing it leaves the second one chosen.
    optCambio[1]->setChecked(true);
    declaracion->addWidget(lblEtiqueta[5], 0, 0);
    declaracion->addWidget(txtEjercicio, 0, 1, kIzquierda);
    // The labels do not follow the grid in index order: 10 goes with the sequence on the first
    // row, and 11 with the period further down.
    declaracion->addWidget(lblEtiqueta[10], 0, 2);
    declaracion->addWidget(cboSecuencia, 0, 3, kIzquierda);
    declaracion->addWidget(lblEtiqueta[6], 1, 0);
    declaracion->addWidget(txtNumOper, 1, 1, kIzquierda);
    declaracion->addWidget(lblEtiqueta[7], 2, 0);
    declaracion->addWidget(txtImporte, 2, 1, kIzquierda);
    declaracion->addWidget(lblEtiqueta[8], 3, 0);
    declaracion->addWidget(txtFecha, 3, 1, kIzquierda);
    declaracion->addWidget(lblEtiqueta[9], 3, 2);
    declaracion->addWidget(txtHora, 3, 3, kIzquierda);
    declaracion->addWidget(lblEtiqueta[11], 4, 0);
    declaracion->addWidget(lblPeriodo, 4, 1, 1, 4);
    declaracion->addWidget(chkSustitutiva, 5, 0, 1, 5);
    declaracion->addWidget(optCambio[0], 6, 0, 1, 2);
    declaracion->addWidget(optCambio[1], 6, 2, 1, 3);
    declaracion->setColumnStretch(4, 1);
    ventana->addWidget(fraDeclaracion);
    // Takes the spare height, so the boxes stay at the top and the buttons at the bottom.
    ventana->addStretch(1);

    auto *botones = new QHBoxLayout;
    // The stretch comes before the buttons and so pushes them to the right.
    botones->addStretch(1);
    cmd[0] = control<QPushButton>(central, element("cmd", 0));
    cmd[1] = control<QPushButton>(central, element("cmd", 1));
    for (QPushButton *boton : cmd) {
        boton->setMinimumWidth(92);
        botones->addWidget(boton);
    }
    cmd[0]->setDefault(true);
    ventana->addLayout(botones);
}
