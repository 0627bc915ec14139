#include "F_PRUEBA.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

template <class T>
T *control(QWidget *parent, const QString &name, int x, int y, int width, int height)
{
    auto *widget = new T(parent);
    widget->setObjectName(name);
    widget->setGeometry(x, y, width, height);
    return widget;
}

QString element(const char *name, int index) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index); }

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
    setCentralWidget(central);

    fraDeclarante = control<QGroupBox>(central, QStringLiteral("fraDeclarante"), 10, 8, 620, 138);
    const int rowY[] = {26, 52, 78, 104};
    for (int i = 0; i < 5; ++i) {
        const int x = i == 3 ? 330 : 10;
        const int y = i == 3 ? rowY[2] : rowY[i == 4 ? 3 : i];
        lblEtiqueta[i] = control<QLabel>(fraDeclarante, element("lblEtiqueta", i), x, y, i == 3 ? 132 : 205, 22);
    }
    txtNIF = control<ctlTextBox>(fraDeclarante, QStringLiteral("txtNIF"), 220, rowY[0], 120, 22);
    txtNombre = control<QLineEdit>(fraDeclarante, QStringLiteral("txtNombre"), 220, rowY[1], 385, 22);
    txtTelefono = control<QLineEdit>(fraDeclarante, QStringLiteral("txtTelefono"), 220, rowY[2], 100, 22);
    txtDato[0] = control<QLineEdit>(fraDeclarante, element("txtDato", 0), 460, rowY[2], 70, 22);
    txtDato[1] = control<QLineEdit>(fraDeclarante, element("txtDato", 1), 220, rowY[3], 40, 22);

    fraDeclaracion = control<QGroupBox>(central, QStringLiteral("fraDeclaracion"), 10, 152, 620, 230);
    const int y2[] = {26, 52, 78, 104, 130, 156, 182};
    lblEtiqueta[5] = control<QLabel>(fraDeclaracion, element("lblEtiqueta", 5), 10, y2[0], 205, 22);
    txtEjercicio = control<QLineEdit>(fraDeclaracion, QStringLiteral("txtEjercicio"), 220, y2[0], 60, 22);
    lblEtiqueta[10] = control<QLabel>(fraDeclaracion, element("lblEtiqueta", 10), 330, y2[0], 132, 22);
    cboSecuencia = control<QComboBox>(fraDeclaracion, QStringLiteral("cboSecuencia"), 460, y2[0], 80, 22);
    for (int codigo = 1; codigo <= 3; ++codigo)
        cboSecuencia->addItem(QString::number(codigo), codigo);
    cboSecuencia->setCurrentIndex(-1);
    lblEtiqueta[6] = control<QLabel>(fraDeclaracion, element("lblEtiqueta", 6), 10, y2[1], 205, 22);
    txtNumOper = control<ctlTextBox>(fraDeclaracion, QStringLiteral("txtNumOper"), 220, y2[1], 120, 22);
    lblEtiqueta[7] = control<QLabel>(fraDeclaracion, element("lblEtiqueta", 7), 10, y2[2], 205, 22);
    txtImporte = control<ctlTextBox>(fraDeclaracion, QStringLiteral("txtImporte"), 220, y2[2], 150, 22);
    lblEtiqueta[8] = control<QLabel>(fraDeclaracion, element("lblEtiqueta", 8), 10, y2[3], 205, 22);
    txtFecha = control<QLineEdit>(fraDeclaracion, QStringLiteral("txtFecha"), 220, y2[3], 90, 22);
    lblEtiqueta[9] = control<QLabel>(fraDeclaracion, element("lblEtiqueta", 9), 330, y2[3], 132, 22);
    txtHora = control<QLineEdit>(fraDeclaracion, QStringLiteral("txtHora"), 460, y2[3], 70, 22);
    lblEtiqueta[11] = control<QLabel>(fraDeclaracion, element("lblEtiqueta", 11), 10, y2[4], 205, 22);
    lblPeriodo = control<QLabel>(fraDeclaracion, QStringLiteral("lblPeriodo"), 220, y2[4], 385, 22);
    lblPeriodo->setFrameShape(QFrame::Panel);
    lblPeriodo->setFrameShadow(QFrame::Sunken);
    chkSustitutiva = control<QCheckBox>(fraDeclaracion, QStringLiteral("chkSustitutiva"), 10, y2[5], 300, 22);
    optCambio[0] = control<QRadioButton>(fraDeclaracion, element("optCambio", 0), 10, y2[6], 250, 22);
    optCambio[1] = control<QRadioButton>(fraDeclaracion, element("optCambio", 1), 340, y2[6], 260, 22);

    cmd[0] = control<QPushButton>(central, element("cmd", 0), 440, 392, 92, 28);
    cmd[1] = control<QPushButton>(central, element("cmd", 1), 538, 392, 92, 28);
    cmd[0]->setDefault(true);
}
