/*
 * Shows a modal dialog for choosing a destination folder, with a drive list, a folder tree and a
 * button that creates a folder. The caller sets strIdioma and strArchivoDefecto before the first
 * show, and reads booAceptado and strPath after the dialog closes. ListaCarpetas links both lists
 * and holds the open path; its rutaCambiada signal, like a resize, leads to MostrarRuta, which
 * redraws the shortened path. Texts and starting folder are loaded at the first show, not in the
 * constructor.
 */
#include "F_SELECDIRECT.h"
#include "Idioma.h"

#include "Atrapar.h"
#include "ListaCarpetas.h"
#include "MessageBox.h"
#include "RunError.h"
#include "clsGestorMensajes.h"

#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>
#include <QVBoxLayout>

namespace gsal {

namespace {

// Any language that Idioma does not report as Euskera gets the Spanish texts.
bool castellano(const QString &p_strIdioma) { return !Idioma::leerPorCastellano(p_strIdioma).booEuskera(); }

}  // namespace

// The texts set here are provisional, as the caller's language is not known yet. Form_Load finds
// the buttons and labels by object name, so those names must stay the same in both places.
F_SELECDIRECT::F_SELECDIRECT(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_SELECDIRECT"));
    setWindowTitle(QStringLiteral("Seleccionar directorio"));
    setModal(true);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *columna = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Unidad o carpeta destino:"), this);
    titulo->setObjectName(QStringLiteral("Lbl(0)"));
    columna->addWidget(titulo);

    m_fra = new QWidget(this);
    m_fra->setObjectName(QStringLiteral("Fra"));
    m_fra->setAutoFillBackground(true);
    QPalette gris = m_fra->palette();
    gris.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    m_fra->setPalette(gris);
    auto *interior = new QVBoxLayout(m_fra);
    m_lblRuta = new QLabel(m_fra);
    m_lblRuta->setObjectName(QStringLiteral("Lbl(1)"));
    QFont pequena = m_lblRuta->font();
    pequena.setPointSizeF(pequena.pointSizeF() * 0.85);
    m_lblRuta->setFont(pequena);
    // With the horizontal size hint ignored, a long path cannot widen the dialog; the text is
    // shortened to the room there is.
    m_lblRuta->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    interior->addWidget(m_lblRuta);
    m_dir = new QTreeView(m_fra);
    m_dir->setObjectName(QStringLiteral("Dir"));
    m_dir->header()->hide();
    interior->addWidget(m_dir, 1);
    auto *unidadesTitulo = new QLabel(QStringLiteral("Unidades:"), m_fra);
    unidadesTitulo->setObjectName(QStringLiteral("Lbl(2)"));
    interior->addWidget(unidadesTitulo);
    m_unidades = new QComboBox(m_fra);
    m_unidades->setObjectName(QStringLiteral("DriveListBox"));
    interior->addWidget(m_unidades);
    columna->addWidget(m_fra, 1);
    // Created after the combo box and the tree, because it works on both, and before the
    // connection to its signal below.
    m_listas = new ListaCarpetas(m_unidades, m_dir, this);

    auto *botones = new QHBoxLayout();
    auto boton = [&](const QString &nombre, const QString &texto, void (F_SELECDIRECT::*accion)()) {
        auto *cmd = new QPushButton(texto, this);
        cmd->setObjectName(nombre);
        // Push buttons in a QDialog are auto-default otherwise, and Enter could then press one of
        // them unasked.
        cmd->setAutoDefault(false);
        connect(cmd, &QPushButton::clicked, this, accion);
        botones->addWidget(cmd);
    };
    boton(QStringLiteral("CmdAceptar"), QStringLiteral("Seleccionar"), &F_SELECDIRECT::CmdAceptar_Click);
    boton(QStringLiteral("CmdCancelar"), QStringLiteral("Cancelar"), &F_SELECDIRECT::CmdCancelar_Click);
    boton(QStringLiteral("CmdCrearCarpeta"), QStringLiteral("Crear Carpeta"), &F_SELECDIRECT::CmdCrearCarpeta_Click);
    columna->addLayout(botones);
    // activated is sent only for a choice made by the user, so an index set by the program does
    // not run DriveListBox_Change again.
    connect(m_unidades, &QComboBox::activated, this, &F_SELECDIRECT::DriveListBox_Change);
    connect(m_listas, &ListaCarpetas::rutaCambiada, this, [this] { MostrarRuta(); });
    // The question is held in a member, so it can be replaced without touching
    // CmdCrearCarpeta_Click. A cancelled QInputDialog gives an empty text, which that method takes
    // as nothing to do.
    preguntarNombre = [this](const QString &p_strTitulo, const QString &p_strPregunta) {
        return QInputDialog::getText(this, p_strTitulo, p_strPregunta);
    };
    resize(440, 440);
}

QString F_SELECDIRECT::strCarpetaAbierta() const { return m_listas->strRuta(); }

QString F_SELECDIRECT::strMensaje(const QString &p_strCodigo) const
{
    // Without a message manager the text is empty, and the caller's title or button is set to
    // that.
    return GestorMensajes ? GestorMensajes->strMensaje(p_strCodigo, QStringLiteral("MEN"), strIdioma) : QString();
}

void F_SELECDIRECT::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A show event can come more than once in the dialog's life. The flag keeps a later one from
    // resetting the folder the user has reached.
    if (!m_booCargada) {
        m_booCargada = true;
        Form_Load();
    }
}

void F_SELECDIRECT::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    MostrarRuta();
}

void F_SELECDIRECT::Form_Load()
{
    // Only the texts are inside this block; the starting folder is set and the window placed after
    // it.
    helpers::atrapar(QStringLiteral("Form Load"), [&] {
        const bool c = castellano(strIdioma);
        setWindowTitle(strMensaje(QStringLiteral("301")));
        findChild<QPushButton *>(QStringLiteral("CmdAceptar"))->setText(strMensaje(QStringLiteral("302")));
        findChild<QPushButton *>(QStringLiteral("CmdCancelar"))->setText(strMensaje(QStringLiteral("303")));
        findChild<QLabel *>(QStringLiteral("Lbl(0)"))
            ->setText(c ? QStringLiteral("Unidad o carpeta destino:") : QStringLiteral("Destinoko unitatea edo karpeta:"));
        findChild<QLabel *>(QStringLiteral("Lbl(2)"))->setText(c ? QStringLiteral("Unidades") : QStringLiteral("Unitateak"));
        findChild<QPushButton *>(QStringLiteral("CmdCrearCarpeta"))
            ->setText(c ? QStringLiteral("Crear Carpeta") : QStringLiteral("Sortu Karpeta"));
    });
    // A default of nothing but blanks counts as none, and the home folder is opened instead.
    EstablecerRuta(strArchivoDefecto.trimmed().isEmpty() ? QDir::homePath() : strArchivoDefecto.trimmed());
    MostrarRuta();
    if (const QScreen *pantalla = screen()) {
        const QRect area = pantalla->geometry();
        // Centres the dialog on its own screen; left and top matter when that screen does not
        // begin at 0,0. On a 1920 x 1080 screen at the origin, a 440 x 440 dialog goes to 740,320.
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
}

void F_SELECDIRECT::EstablecerRuta(const QString &p_strRuta)
{
    // Failures ignored: a folder that cannot be opened leaves the lists where they were.
    if (!m_listas->booAbrir(p_strRuta))
        m_listas->booAbrir(QDir::homePath());
}

void F_SELECDIRECT::DriveListBox_Change(int p_intIndice)
{
    // Tries the drive again for as long as the user answers Retry, for instance after putting in a
    // disk.
    while (!m_listas->booAbrirUnidad(p_intIndice)) {
        // Takes off an override cursor, if one is set, so that the box is not shown under it.
        QGuiApplication::restoreOverrideCursor();
        const platform::MsgAnswer respuesta = platform::messageBox().show(
            QStringLiteral("Drive Change"), strMensaje(QStringLiteral("306")) + QStringLiteral(": ") + m_listas->strUnidad(),
            platform::MsgIcon::Critical, platform::MsgButtons::RetryCancel);
        // Any answer but Retry gives up the new drive and ends the loop.
        if (respuesta != platform::MsgAnswer::Retry) {
            m_listas->VolverAUnidadActual();
            break;
        }
    }
    MostrarRuta();
}

void F_SELECDIRECT::CmdAceptar_Click()
{
    helpers::atrapar(QStringLiteral("cmdAceptar_Click"), [&] {
        // Both results are set before accept(), which emits the accepted signal and ends exec().
        booAceptado = true;
        strPath = m_listas->strRuta();
    });
    accept();
}

void F_SELECDIRECT::CmdCancelar_Click()
{
    // strPath is not touched here, so it has a meaning only when booAceptado is true.
    booAceptado = false;
    reject();
}

void F_SELECDIRECT::CmdCrearCarpeta_Click()
{
    helpers::atrapar(QStringLiteral("CmdCrearCarpeta_Click"), [&] {
        const bool c = castellano(strIdioma);
        const QString nombre = preguntarNombre(
            c ? QStringLiteral("Crear Carpeta") : QStringLiteral("Sortu Karpeta"),
            c ? QStringLiteral("Escriba el nombre de la nueva carpeta") : QStringLiteral("Idatzi karpeta berriaren izena"));
        const QString limpio = nombre.trimmed();
        // A cancelled question and a name of blanks both end here, with no message.
        if (limpio.isEmpty())
            return;
        // One folder name inside the open folder: a path would create it somewhere else.
        if (limpio.contains(u'/') || limpio == QLatin1String(".") || limpio == QLatin1String(".."))
            throw RunError(kErrPathNotFound, (c ? QStringLiteral("El nombre de carpeta '%1' no es válido.")
                                  : QStringLiteral("'%1' karpeta-izena ez da baliozkoa."))
                                   .arg(nombre));
        const QString nueva = QDir(m_listas->strRuta()).filePath(limpio);
        // The result of mkdir is not looked at; opening the folder decides. A folder that already
        // has this name is therefore simply opened, and one that could not be created fails at the
        // next step.
        QDir().mkdir(nueva);
        if (!m_listas->booAbrir(nueva))
            throw RunError(kErrPathNotFound, (c ? QStringLiteral("No se puede abrir la carpeta '%1'.")
                                  : QStringLiteral("Ezin da '%1' karpeta ireki."))
                                   .arg(nueva));
    });
    // Runs whether or not a folder was created, so the label matches the folder now open.
    MostrarRuta();
}

void F_SELECDIRECT::MostrarRuta()
{
    if (!m_lblRuta)
        return;
    // Measured with the label's own smaller font, against the frame's width less 20 pixels, so the
    // result must be worked out again whenever the dialog changes size.
    m_lblRuta->setText(ListaCarpetas::strRutaAcortada(m_listas->strRuta(), QFontMetrics(m_lblRuta->font()),
                                                      m_fra->width() - 20));
}

}  // namespace gsal
