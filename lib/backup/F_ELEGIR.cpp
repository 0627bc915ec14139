// The backup choice window.

#include "F_ELEGIR.h"

#include "Atrapar.h"
#include "ListaCarpetas.h"
#include "MessageBox.h"
#include "ui_F_ELEGIR.h"

#include <QDir>
#include <QGuiApplication>
#include <QPushButton>

// Lets the user pick a backup file by drive, folder and file type. A change of folder or of type
// leads to RefrescarArchivos, which refills the list from the current folder and pattern, and a
// click on a file enables the accept button. Types have to be added before Form_Load, which fills
// the combo from them; guardarEleccion stores the choice that strArchivoEscogido later returns.
F_ELEGIR::F_ELEGIR(QWidget *parent) : VentanaFicheroCopia(parent), ui(std::make_unique<Ui::F_ELEGIR>())
{
    ui->setupUi(this);
    montar(ui->Unidad, ui->Carpeta, ui->Cmd_0, ui->Cmd_1,
           {QStringLiteral("Seleccionar el fichero de copia de seguridad para restaurar"),
            QStringLiteral("Hautatu berreskuratu beharreko segurtasun kopia dagoen fitxategia")},
           QStringLiteral("Cmd_Click"));
    connect(m_listas, &ListaCarpetas::rutaCambiada, this, [this] { RefrescarArchivos(); });
    connect(ui->cboExtension, &QComboBox::currentIndexChanged, this, &F_ELEGIR::cboExtension_Click);
    connect(ui->Archivo, &QListWidget::itemClicked, this, [this] { ui->Cmd_0->setEnabled(true); });
}

// Defined here, where Ui::F_ELEGIR is complete, as unique_ptr needs the full type to delete it.
F_ELEGIR::~F_ELEGIR() = default;

void F_ELEGIR::AddExtension(const QString &p_strWildCard, const QString &p_strDes_Cas, const QString &p_StrDes_Eus)
{
    helpers::atrapar(QStringLiteral("AddExtension"), [&] { m_colTipos.push_back({p_strWildCard, p_strDes_Cas, p_StrDes_Eus}); });
}

void F_ELEGIR::Form_Load()
{
    const QString titulo = QStringLiteral("Form Load");
    const Idioma hablado = idioma();
    helpers::atrapar(titulo, [&] {
        // Added last, so a type the caller registered earlier takes index 0 and is the one
        // preselected.
        m_colTipos.push_back({QStringLiteral("*.*"), QStringLiteral("Todos los archivos"), QStringLiteral("Artxibo Guztiak")});
    });
    helpers::atrapar(titulo, [&] {
        // Adding the first item already makes it current, which would run the click handler while
        // the combo is still being filled.
        const QSignalBlocker bloqueo(ui->cboExtension);
        for (const Tipo &tipo : m_colTipos)
            ui->cboExtension->addItem(hablado.texto(tipo.strCas, tipo.strEus) + QStringLiteral(" (") + tipo.strExt +
                                      QLatin1Char(')'));
    });
    helpers::atrapar(titulo, [&] {
        if (ui->cboExtension->count() > 0) {
            ui->cboExtension->setCurrentIndex(0);
            // Called by hand because index 0 is already current, so setCurrentIndex emits no
            // signal and the pattern would stay unset.
            cboExtension_Click(0);
        }
    });
    abrirCarpetaDefecto();
    ui->Cmd_0->setEnabled(false);
}

void F_ELEGIR::cboExtension_Click(int p_intIndice)
{
    // A combo without a selection reports -1; combo positions match those of m_colTipos.
    if (p_intIndice < 0 || p_intIndice >= int(m_colTipos.size()))
        return;
    m_strPatron = m_colTipos[size_t(p_intIndice)].strExt;
    RefrescarArchivos();
}

void F_ELEGIR::RefrescarArchivos()
{
    ui->Archivo->clear();
    // With no folder the list stays empty; QDir would take an empty path as the working directory.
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
        // Brings the normal pointer back before the box waits for an answer. Retry returns true to
        // CambiarUnidad, Cancel false.
        QGuiApplication::restoreOverrideCursor();
        return platform::messageBox().show(
                   QStringLiteral("Unidad Change"),
                   m_listas->strUnidad() + QStringLiteral(": ") +
                       idioma().texto(QStringLiteral("Unidad no preparada"), QStringLiteral("Unitatea ez dago prest.")),
                   platform::MsgIcon::Critical, platform::MsgButtons::RetryCancel) == platform::MsgAnswer::Retry;
    });
}

void F_ELEGIR::guardarEleccion(bool p_booAceptado)
{
    if (p_booAceptado) {
        const QListWidgetItem *elegido = ui->Archivo->currentItem();
        // currentItem alone can be an item that is not selected, so both are tested; without a
        // selected file the name is empty.
        m_strArchivo = elegido && elegido->isSelected() ? elegido->text() : QString();
        m_strCarpeta = m_listas->strRuta();
    } else {
        m_strArchivo.clear();
        m_strCarpeta.clear();
    }
}

QString F_ELEGIR::strArchivoEscogido() const
{
    return ListaCarpetas::strEnCarpeta(m_strCarpeta, QString()).trimmed() + m_strArchivo.trimmed();
}
