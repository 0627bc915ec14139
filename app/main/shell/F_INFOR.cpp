#include "F_INFOR.h"

#include "KVG_FINI.h"
#include "Pantallas.h"
#include "Atrapar.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel *etiqueta(QWidget *padre, int indice, const QString &texto, bool negrita)
{
    auto *label = new QLabel(texto, padre);
    label->setObjectName(QStringLiteral("lbl(%1)").arg(indice));
    label->setWordWrap(true);
    if (negrita) {
        QFont letra = label->font();
        letra.setBold(true);
        label->setFont(letra);
    }
    return label;
}

QFrame *regla(QWidget *padre, int indice)
{
    auto *linea = new QFrame(padre);
    linea->setObjectName(QStringLiteral("Shape1(%1)").arg(indice));
    linea->setFrameShape(QFrame::HLine);
    linea->setFrameShadow(QFrame::Plain);
    return linea;
}

}  // namespace

F_INFOR::F_INFOR(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("F_INFOR"));
    setWindowTitle(QStringLiteral("Declaraciones válidas_"));
    setModal(true);
    setMinimumWidth(520);

    auto *principal = new QVBoxLayout(this);
    auto *banda = new QFrame(this);
    banda->setObjectName(QStringLiteral("fra(3)"));
    banda->setAutoFillBackground(true);
    QPalette blanco = banda->palette();
    blanco.setColor(QPalette::Window, Qt::white);
    banda->setPalette(blanco);
    auto *bandaLayout = new QVBoxLayout(banda);
    bandaLayout->addWidget(
        etiqueta(banda, 0, QStringLiteral("Con esta versión se pueden realizar las siguientes declaraciones: _"), true));
    principal->addWidget(banda);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("fra(4)"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->addWidget(etiqueta(panel, 7, QStringLiteral("Impresos y soporte_"), true));
    panelLayout->addWidget(regla(panel, 0));
    panelLayout->addWidget(etiqueta(panel, 1, QStringLiteral("Anuales de los ejercicios 2002 y 2003_"), false));
    panelLayout->addWidget(etiqueta(panel, 3, QStringLiteral("Mensaules del ejercicio 2010_"), false));
    panelLayout->addWidget(etiqueta(panel, 2, QStringLiteral("Trimestrales de los ejercicios 2002, 2003 y 2004_"), false));
    panelLayout->addSpacing(8);
    panelLayout->addWidget(etiqueta(panel, 4, QStringLiteral("Presentación telemática_"), true));
    panelLayout->addWidget(regla(panel, 1));
    panelLayout->addWidget(etiqueta(panel, 5, QStringLiteral("Anuales y 4ºTrimestre del 2003_"), false));
    panelLayout->addWidget(etiqueta(panel, 8, QStringLiteral("Mensaules del ejercicio 2010_"), false));
    panelLayout->addWidget(etiqueta(panel, 6, QStringLiteral("Trimestrales del ejercicio 2004_"), false));
    principal->addWidget(panel);

    auto *fila = new QHBoxLayout();
    auto *casilla = new QCheckBox(QStringLiteral("No volver a mostrar esta pantalla_"), this);
    casilla->setObjectName(QStringLiteral("chk(0)"));
    connect(casilla, &QCheckBox::clicked, this, [this] { chk_Click(); });
    auto *boton = new QPushButton(QStringLiteral("&Aceptar_"), this);
    boton->setObjectName(QStringLiteral("cmd(0)"));
    boton->setDefault(true);
    connect(boton, &QPushButton::clicked, this, &QDialog::accept);
    fila->addWidget(casilla);
    fila->addStretch();
    fila->addWidget(boton);
    principal->addLayout(fila);
}

void F_INFOR::showEvent(QShowEvent *event)
{
    if (!m_cargada) {
        m_cargada = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void F_INFOR::Form_Load()
{
    adjustSize();
    helpers::atrapar(QStringLiteral("Carga del formulario"),
                [&] { shell::InicializarPantalla(QStringLiteral("F_INFOR"), this, strIdioma, true); });
    adjustSize();
    if (auto *casilla = findChild<QCheckBox *>(QStringLiteral("chk(0)")))
        casilla->setVisible(booMostrarCheck);
}

void F_INFOR::chk_Click()
{
    helpers::sinAviso([&] {
        const auto *casilla = findChild<QCheckBox *>(QStringLiteral("chk(0)"));
        KVG_FINI::EscribirINI(shell::strFicheroINIPrograma(), QStringLiteral("Instalacion"), QStringLiteral("Mostrar"),
                              casilla && casilla->isChecked() ? QStringLiteral("N") : QStringLiteral("S"));
    });
}
