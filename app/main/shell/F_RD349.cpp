// F_RD349: the recovery of last year's data.

#include "F_RD349.h"

#include "Atrapar.h"
#include "HelperSupport.h"
#include "MessageBox.h"
#include "Pantallas.h"
#include "QORVA_MAIN.h"
#include "ReadOnlyDatabase.h"
#include "clsCopiaEjercicioAnterior.h"
#include "RunError.h"
#include "StorageEngine.h"
#include "WaitCursor.h"
#include "clsInterfazAlmacDAO36.h"
#include "clsManejadorControles.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel *etiqueta(QWidget *p_Padre, const QString &p_strNombre, const QString &p_strTexto)
{
    auto *resultado = new QLabel(p_strTexto, p_Padre);
    resultado->setObjectName(p_strNombre);
    resultado->setWordWrap(true);
    return resultado;
}

}  // namespace

namespace QORVA_MAIN {

bool booEsBDAnterior(const QString &p_strRuta)
{
    return clsCopiaEjercicioAnterior::booEsAnterior(p_strRuta);
}

}  // namespace QORVA_MAIN

F_RD349::F_RD349(QWidget *parent) : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("F_RD349"));
    m_manejador = std::make_unique<clsManejadorControles>();
    auto *columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 10);
    auto *banda = new QWidget(this);
    banda->setAutoFillBackground(true);
    QPalette azul = banda->palette();
    azul.setColor(QPalette::Window, QColor(0, 0, 128));
    banda->setPalette(azul);
    auto *filaBanda = new QHBoxLayout(banda);
    auto *titulo = etiqueta(banda, QStringLiteral("LblDat(0)"), QStringLiteral("Modelo 349 - Ejercicio 2011_"));
    QFont grande = titulo->font();
    grande.setPointSizeF(13.5);
    titulo->setFont(grande);
    QPalette blanco = titulo->palette();
    blanco.setColor(QPalette::WindowText, Qt::white);
    titulo->setPalette(blanco);
    filaBanda->addWidget(titulo);
    columna->addWidget(banda);
    auto *rejilla = new QGridLayout();
    rejilla->setContentsMargins(12, 8, 12, 0);
    auto *pregunta =
        etiqueta(this, QStringLiteral("Lbl(0)"), QStringLiteral("¿ Desea recuperar los datos del ejercicio anterior ? _"));
    QFont negrita = pregunta->font();
    negrita.setBold(true);
    pregunta->setFont(negrita);
    rejilla->addWidget(pregunta, 0, 0, 1, 2);
    const QStringList opciones = {
        QStringLiteral("SÍ, deseo recuperar los datos del Presentador, Declarantes y Operadores del ejercicio anterior. _"),
        QStringLiteral("NO deseo recuperarlos. _")};
    for (int indice = 1; indice <= 2; ++indice) {
        auto *boton = new QPushButton(QStringLiteral("..."), this);
        boton->setObjectName(QStringLiteral("Cmd(%1)").arg(indice));
        boton->setFixedWidth(32);
        connect(boton, &QPushButton::clicked, this, [this, indice] { Cmd_Click(indice); });
        auto *texto = etiqueta(this, QStringLiteral("Lbl(%1)").arg(indice + 1), opciones.at(indice - 1));
        QPalette oscuro = texto->palette();
        oscuro.setColor(QPalette::WindowText, QColor(0, 0, 128));
        texto->setPalette(oscuro);
        rejilla->addWidget(boton, indice, 0);
        rejilla->addWidget(texto, indice, 1);
    }
    columna->addLayout(rejilla);
    resize(390, 185);
}

F_RD349::~F_RD349() = default;

void F_RD349::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_booCargada) {
        m_booCargada = true;
        Form_Load();
    }
}

void F_RD349::closeEvent(QCloseEvent *event)
{
    booActivo = false;
    QWidget::closeEvent(event);
}

void F_RD349::Form_Load()
{
    helpers::atrapar(QStringLiteral("Carga de Pantalla"), [&] {
        shell::InicializarPantalla(QStringLiteral("F_RD349"), this, strIdioma, false);
        m_manejador->InicializarFormularioNormal(this);
        for (const char *nombre : {"Cmd(1)", "Cmd(2)", "Lbl(2)", "Lbl(3)"})
            if (QWidget *control = findChild<QWidget *>(QString::fromLatin1(nombre)))
                m_manejador->AsignarControlAdaptable(control, true, true, false, true, 1, 1);
    });
}

void F_RD349::Cmd_Click(int p_intIndice)
{
    helpers::sinAviso([&] {
        if (p_intIndice == 2) {
            close();
            return;
        }
        setEnabled(false);
        if (booCopiarEjercicioAnterior()) {
            setEnabled(true);
            close();
            return;
        }
        platform::messageBox().show(findChild<QLabel *>(QStringLiteral("LblDat(0)"))->text(),
                                    QORVA_MAIN::strObtenerMensaje(QStringLiteral("PAN"), 22, strIdioma),
                                    platform::MsgIcon::Information, platform::MsgButtons::Ok);
        booTerminar = true;
        close();
    });
}

bool F_RD349::booCopiarEjercicioAnterior()
{
    helpers::WaitCursor espera;
    if (strBaseDatosAnterior.isEmpty())
        return true;
    bool hecho = false;
    helpers::atrapar(QStringLiteral("Recuperar Año Anterior"), [&] {
        // This year's database: the program's own connection when it is the one open.
        std::unique_ptr<platform::Database> propia;
        platform::Database *destino = nullptr;
        if (QORVA_MAIN::objBDEscritura && QORVA_MAIN::objBDEscritura->Dtb() &&
            QORVA_MAIN::objBDEscritura->Dtb()->path() == strBaseDestino) {
            destino = QORVA_MAIN::objBDEscritura->Dtb();
        } else {
            platform::EngineError error;
            propia = platform::Database::open(strBaseDestino, false, false, error);
            if (!propia)
                throw platform::EngineException(error);
            destino = propia.get();
        }
        // While another program holds last year's database the user may retry.
        const auto reintentar = [this](const QString &p_strDescripcion) {
            return platform::messageBox().show(QStringLiteral("Base de Datos"),
                                               p_strDescripcion + QStringLiteral("\r\n\r\n") + strBaseDatosAnterior,
                                               platform::MsgIcon::Exclamation, platform::MsgButtons::RetryCancel) ==
                   platform::MsgAnswer::Retry;
        };
        QStringList conservados;
        if (!clsCopiaEjercicioAnterior::booCopiar(strBaseDatosAnterior, *destino, reintentar, conservados))
            return;
        hecho = true;
        if (!conservados.isEmpty())
            platform::messageBox().show(findChild<QLabel *>(QStringLiteral("LblDat(0)"))->text(),
                                        QORVA_MAIN::strObtenerMensaje(QStringLiteral("PAN"), 23, strIdioma) +
                                            QStringLiteral("\r\n\r\n") + conservados.join(QStringLiteral("\r\n")),
                                        platform::MsgIcon::Information, platform::MsgButtons::Ok);
    });
    return hecho;
}
