// F_SELECDIRECT: the folder picker.

#include "F_SELECDIRECT.h"
#include "Idioma.h"

#include "Atrapar.h"
#include "HelperSupport.h"
#include "ListaCarpetas.h"
#include "MessageBox.h"
#include "RunError.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Chooses between the two hard-coded texts of the window. The error messages go through
// helpers::localized instead, which is not given strIdioma.
bool castellano(const QString &p_strIdioma) { return !Idioma::leerPorCastellano(p_strIdioma).booEuskera(); }

}  // namespace

// Builds the controls with no texts. The captions wait for Form_Load, which finds the labels and
// buttons again by the object names set here, so a name changed here must change there too.
F_SELECDIRECT::F_SELECDIRECT(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_SELECDIRECT"));
    auto *columna = new QVBoxLayout(this);
    auto *titulo = new QLabel(this);
    titulo->setObjectName(QStringLiteral("Lbl(0)"));
    QFont negrita = titulo->font();
    negrita.setBold(true);
    titulo->setFont(negrita);
    columna->addWidget(titulo);

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("Fra"));
    // A child widget does not paint its own background by default; without this the grey set below
    // would not show.
    m_panel->setAutoFillBackground(true);
    QPalette gris = m_panel->palette();
    gris.setColor(QPalette::Window, QColor(224, 224, 224));
    m_panel->setPalette(gris);
    auto *interior = new QVBoxLayout(m_panel);
    m_lblRuta = new QLabel(m_panel);
    m_lblRuta->setObjectName(QStringLiteral("Lbl(1)"));
    QFont pequena = m_lblRuta->font();
    pequena.setPointSizeF(pequena.pointSizeF() * 0.85);
    m_lblRuta->setFont(pequena);
    // With the Ignored policy a long path cannot force the window wider; MostrarRuta fits the text
    // to the width there is.
    m_lblRuta->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    interior->addWidget(m_lblRuta);
    m_modelo = new QFileSystemModel(this);
    m_modelo->setFilter(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_dir = new QTreeView(m_panel);
    m_dir->setObjectName(QStringLiteral("Dir"));
    m_dir->setModel(m_modelo);
    // Column 0 holds the folder name; the model's other columns stay hidden.
    for (int columnaModelo = 1; columnaModelo < m_modelo->columnCount(); ++columnaModelo)
        m_dir->hideColumn(columnaModelo);
    m_dir->header()->hide();
    interior->addWidget(m_dir, 1);
    auto *unidadesTitulo = new QLabel(m_panel);
    unidadesTitulo->setObjectName(QStringLiteral("Lbl(2)"));
    unidadesTitulo->setFont(negrita);
    interior->addWidget(unidadesTitulo);
    m_unidades = new QComboBox(m_panel);
    m_unidades->setObjectName(QStringLiteral("DriveListBox"));
    // The root path is stored as item data as well as text, because booAbrirCarpeta and
    // Drive_Change look volumes up by that data. The list is filled once, so a volume mounted
    // later does not appear in it.
    for (const QStorageInfo &volumen : QStorageInfo::mountedVolumes())
        m_unidades->addItem(volumen.rootPath(), volumen.rootPath());
    interior->addWidget(m_unidades);
    columna->addWidget(m_panel, 1);

    auto *botones = new QHBoxLayout();
    // Button 0 selects, 1 cancels and 2 creates a folder, as Cmd_Click tells them apart. The index
    // is captured by value because the handler runs long after the loop ends.
    for (int indice = 0; indice < 3; ++indice) {
        auto *boton = new QPushButton(this);
        boton->setObjectName(QStringLiteral("Cmd(%1)").arg(indice));
        // Keeps Enter from pressing one of these buttons when the focus is elsewhere in the
        // window.
        boton->setAutoDefault(false);
        connect(boton, &QPushButton::clicked, this, [this, indice] { Cmd_Click(indice); });
        botones->addWidget(boton);
    }
    columna->addLayout(botones);
    // The activated signal comes only from a user's choice, so the setCurrentIndex calls in
    // booAbrirCarpeta and Drive_Change do not lead back into Drive_Change.
    connect(m_unidades, &QComboBox::activated, this, &F_SELECDIRECT::Drive_Change);
    connect(m_dir, &QTreeView::clicked, this, [this](const QModelIndex &p_indice) {
        helpers::atrapar(QStringLiteral("Dir List Box"),
                         [&] { booAbrirCarpeta(m_modelo->filePath(p_indice), QStringLiteral("Dir List Box")); });
    });
    resize(420, 420);
}

// Loading waits for the first show so that the caller can set strIdioma and strArchivoDefecto
// after construction. Showing the same object again keeps the folder it had open.
void F_SELECDIRECT::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_booCargada) {
        m_booCargada = true;
        Form_Load();
    }
}

// How far the path must be shortened depends on the panel's width, so it is worked out again at
// each resize.
void F_SELECDIRECT::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    MostrarRuta();
}

void F_SELECDIRECT::Form_Load()
{
    helpers::atrapar(QStringLiteral("Form Load"), [&] {
        const bool c = castellano(strIdioma);
        setWindowTitle(c ? QStringLiteral("Seleccionar directorio") : QStringLiteral("Aukeratu Direktorioa"));
        findChild<QLabel *>(QStringLiteral("Lbl(0)"))
            ->setText(c ? QStringLiteral("Unidad o carpeta destino:") : QStringLiteral("Destinoko unitatea edo karpeta:"));
        findChild<QLabel *>(QStringLiteral("Lbl(2)"))->setText(c ? QStringLiteral("Unidades") : QStringLiteral("Unitateak"));
        findChild<QPushButton *>(QStringLiteral("Cmd(0)"))->setText(c ? QStringLiteral("Seleccionar") : QStringLiteral("Aukeratu"));
        findChild<QPushButton *>(QStringLiteral("Cmd(1)"))->setText(c ? QStringLiteral("Cancelar") : QStringLiteral("Utzi"));
        findChild<QPushButton *>(QStringLiteral("Cmd(2)"))
            ->setText(c ? QStringLiteral("Crear Carpeta") : QStringLiteral("Sortu Karpeta"));
        const QString inicial = helpers::trimBlanks(strArchivoDefecto);
        // The home folder replaces a blank default only. A default that cannot be read gives a box
        // and leaves no folder open.
        booAbrirCarpeta(inicial.isEmpty() ? QDir::homePath() : inicial, QStringLiteral("Form Load"));
    });
}

bool F_SELECDIRECT::booAbrirCarpeta(const QString &p_strCarpeta, const QString &p_strTitulo)
{
    const QFileInfo carpeta(p_strCarpeta);
    // Checked before anything changes, so after a failure the previous folder, drive and tree
    // selection all stay.
    if (!carpeta.isDir() || !carpeta.isReadable()) {
        helpers::reportFailure(p_strTitulo, helpers::localized(QStringLiteral("No se puede abrir la carpeta '%1'."),
                                                               QStringLiteral("Ezin da '%1' karpeta ireki."))
                                                .arg(p_strCarpeta));
        return false;
    }
    m_strCarpeta = QDir::cleanPath(carpeta.absoluteFilePath());
    const QString raiz = QStorageInfo(m_strCarpeta).rootPath();
    // findData gives -1 for a volume that is not in the list, and the drive shown then stays as it
    // was.
    const int unidad = m_unidades->findData(raiz);
    if (unidad >= 0)
        m_unidades->setCurrentIndex(unidad);
    // The tree is rooted at the volume, not at the folder: for /media/usb/datos on a volume
    // mounted at /media/usb, it starts at /media/usb with datos selected and expanded.
    m_dir->setRootIndex(m_modelo->setRootPath(raiz.isEmpty() ? QStringLiteral("/") : raiz));
    const QModelIndex indice = m_modelo->index(m_strCarpeta);
    m_dir->setCurrentIndex(indice);
    m_dir->expand(indice);
    m_dir->scrollTo(indice);
    MostrarRuta();
    return true;
}

void F_SELECDIRECT::Drive_Change(int p_intIndice)
{
    helpers::atrapar(QStringLiteral("Drive Change "), [&] {
        const QString raiz = m_unidades->itemData(p_intIndice).toString();
        const QStorageInfo volumen(raiz);
        if (!volumen.isValid() || !volumen.isReady() || !QFileInfo(raiz).isReadable()) {
            // A volume that cannot be read stands for a drive that is not ready.
            const QString anterior = QStorageInfo(m_strCarpeta).rootPath();
            // The drive list already shows the refused volume, so it goes back to the open
            // folder's one before the throw leaves the lambda. If that one is not listed, max
            // turns -1 into the first entry.
            m_unidades->setCurrentIndex(std::max(0, m_unidades->findData(anterior)));
            throw RunError(kErrDiskNotReady, helpers::localized(QStringLiteral("La unidad '%1' no está preparada."),
                                                  QStringLiteral("'%1' unitatea ez dago prest."))
                                   .arg(raiz));
        }
        booAbrirCarpeta(raiz, QStringLiteral("Drive Change "));
    });
}

void F_SELECDIRECT::Cmd_Click(int p_intIndice)
{
    helpers::atrapar(QStringLiteral("Click Boton"), [&] {
        if (p_intIndice == 0) {
            booAceptado = true;
            // This is the last folder that opened without failure, which may differ from the row
            // highlighted in the tree after a failed click.
            strPath = m_strCarpeta;
            accept();
        } else if (p_intIndice == 1) {
            booAceptado = false;
            reject();
        } else {
            const bool c = castellano(strIdioma);
            const QString nombre = QInputDialog::getText(
                this, c ? QStringLiteral("Crear Carpeta") : QStringLiteral("Sortu Karpeta"),
                c ? QStringLiteral("Escriba el nombre de la nueva carpeta") : QStringLiteral("Idatzi karpeta berriaren izena"));
            // A cancelled input box returns an empty string, so cancelling and a blank name both
            // end here without a message.
            if (helpers::trimBlanks(nombre).isEmpty())
                return;
            // A name, not a path: the new folder goes inside the open one.
            if (nombre.contains(u'/') || helpers::trimBlanks(nombre) == QLatin1String(".") ||
                helpers::trimBlanks(nombre) == QLatin1String("..")) {
                throw RunError(kErrPathNotFound, helpers::localized(QStringLiteral("El nombre de carpeta '%1' no es válido."),
                                                      QStringLiteral("'%1' karpeta-izena ez da baliozkoa."))
                                       .arg(nombre));
            }
            const QString nueva = QDir(m_strCarpeta).filePath(nombre);
            // The result of mkdir is not looked at because booAbrirCarpeta settles it: a folder
            // that already existed is simply opened, and one that could not be created gives the
            // box and leaves the current folder open.
            QDir().mkdir(nueva);
            booAbrirCarpeta(nueva, QStringLiteral("Click Boton"));
        }
    });
}

void F_SELECDIRECT::MostrarRuta()
{
    if (!m_lblRuta)
        return;
    // A panel 400 pixels wide leaves 380 for the text. It is always shortened from the full
    // m_strCarpeta, never from the label's text, so widening the window brings the hidden part
    // back.
    const int ancho = m_panel->width() - 20;
    const QString texto = ListaCarpetas::strRutaAcortada(m_strCarpeta, QFontMetrics(m_lblRuta->font()), ancho);
    m_lblRuta->setText(texto);
}
