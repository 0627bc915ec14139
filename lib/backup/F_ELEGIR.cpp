// The backup choice window.

#include "F_ELEGIR.h"

#include "Atrapar.h"
#include "HelperSupport.h"
#include "ListaCarpetas.h"
#include "MessageBox.h"
#include "ui_F_ELEGIR.h"
#include "Idioma.h"

#include <QDir>
#include <QGuiApplication>
#include <QPushButton>

F_ELEGIR::F_ELEGIR(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::F_ELEGIR>())
{
    ui->setupUi(this);
    ui->Cmd_0->setObjectName(QStringLiteral("Cmd(0)"));
    ui->Cmd_1->setObjectName(QStringLiteral("Cmd(1)"));
    setModal(true);
    m_listas = new ListaCarpetas(ui->Unidad, ui->Carpeta, this);
    connect(m_listas, &ListaCarpetas::rutaCambiada, this, [this] { RefrescarArchivos(); });
    connect(ui->Unidad, &QComboBox::currentIndexChanged, this, &F_ELEGIR::Unidad_Change);
    connect(ui->cboExtension, &QComboBox::currentIndexChanged, this, &F_ELEGIR::cboExtension_Click);
    connect(ui->Archivo, &QListWidget::itemClicked, this, [this] { ui->Cmd_0->setEnabled(true); });
    connect(ui->Cmd_0, &QPushButton::clicked, this, [this] { Cmd_Click(0); });
    connect(ui->Cmd_1, &QPushButton::clicked, this, [this] { Cmd_Click(1); });
}

F_ELEGIR::~F_ELEGIR() = default;

void F_ELEGIR::AddExtension(const QString &p_strWildCard, const QString &p_strDes_Cas, const QString &p_StrDes_Eus)
{
    helpers::atrapar(QStringLiteral("AddExtension"), [&] { m_colTipos.push_back({p_strWildCard, p_strDes_Cas, p_StrDes_Eus}); });
}

void F_ELEGIR::showEvent(QShowEvent *event)
{
    if (!m_booCargada) {
        m_booCargada = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void F_ELEGIR::Form_Load()
{
    const QString titulo = QStringLiteral("Form Load");
    const bool euskera = Idioma(strIdioma).booEuskera();
    helpers::atrapar(titulo, [&] {
        m_colTipos.push_back({QStringLiteral("*.*"), QStringLiteral("Todos los archivos"), QStringLiteral("Artxibo Guztiak")});
    });
    helpers::atrapar(titulo, [&] {
        const QSignalBlocker bloqueo(ui->cboExtension);
        for (const Tipo &tipo : m_colTipos)
            ui->cboExtension->addItem((euskera ? tipo.strEus : tipo.strCas) + QStringLiteral(" (") + tipo.strExt +
                                      QLatin1Char(')'));
    });
    helpers::atrapar(titulo, [&] {
        if (ui->cboExtension->count() > 0) {
            ui->cboExtension->setCurrentIndex(0);
            cboExtension_Click(0);
        }
    });
    helpers::atrapar(titulo, [&] {
        if (!strPathDefecto.isEmpty())
            m_listas->booAbrir(strPathDefecto);
    });
    ui->Cmd_0->setEnabled(false);
    if (euskera) {
        setWindowTitle(QStringLiteral("Hautatu berreskuratu beharreko segurtasun kopia dagoen fitxategia"));
        ui->Cmd_0->setText(QStringLiteral("&Onartu"));
        ui->Cmd_1->setText(QStringLiteral("&Ezeztatu"));
    } else {
        setWindowTitle(QStringLiteral("Seleccionar el fichero de copia de seguridad para restaurar"));
        ui->Cmd_0->setText(QStringLiteral("&Aceptar"));
        ui->Cmd_1->setText(QStringLiteral("&Cancelar"));
    }
}

void F_ELEGIR::cboExtension_Click(int p_intIndice)
{
    if (p_intIndice < 0 || p_intIndice >= int(m_colTipos.size()))
        return;
    m_strPatron = m_colTipos[size_t(p_intIndice)].strExt;
    RefrescarArchivos();
}

void F_ELEGIR::RefrescarArchivos()
{
    ui->Archivo->clear();
    if (m_listas->strRuta().isEmpty())
        return;
    QDir carpeta(m_listas->strRuta());
    // Patterns match without case: "*.KVO" lists "copia.kvo" too.
    const QStringList nombres =
        carpeta.entryList({m_strPatron}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    ui->Archivo->addItems(nombres);
}

void F_ELEGIR::Unidad_Change(int p_intIndice)
{
    m_listas->CambiarUnidad(p_intIndice, [this] {
        QGuiApplication::restoreOverrideCursor();
        const bool castellano = helpers::upperTrim(strIdioma) == u"C";
        return platform::messageBox().show(
                   QStringLiteral("Unidad Change"),
                   m_listas->strUnidad() + QStringLiteral(": ") +
                       (castellano ? QStringLiteral("Unidad no preparada") : QStringLiteral("Unitatea ez dago prest.")),
                   platform::MsgIcon::Critical, platform::MsgButtons::RetryCancel) == platform::MsgAnswer::Retry;
    });
}

void F_ELEGIR::Cmd_Click(int p_intIndice)
{
    helpers::atrapar(QStringLiteral("Cmd_Click"), [&] {
        if (p_intIndice == 0) {
            const QListWidgetItem *elegido = ui->Archivo->currentItem();
            m_strArchivo = elegido && elegido->isSelected() ? elegido->text() : QString();
            m_strCarpeta = m_listas->strRuta();
            booAceptar = true;
        } else {
            m_strArchivo.clear();
            m_strCarpeta.clear();
            booAceptar = false;
        }
    });
    if (p_intIndice == 0)
        accept();
    else
        reject();
}

QString F_ELEGIR::strArchivoEscogido() const
{
    return ListaCarpetas::strEnCarpeta(m_strCarpeta, QString()).trimmed() + m_strArchivo.trimmed();
}
