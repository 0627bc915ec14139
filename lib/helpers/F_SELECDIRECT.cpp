/*
 * Builds the folder window in code and then runs it by events. The constructor makes the widgets,
 * gives the drive combo and the tree to a ListaCarpetas and connects the signals; the first
 * showEvent loads the texts and the starting folder. After that a tree click, a drive choice or a
 * new folder goes through m_listas, which holds the open folder, and MostrarRuta rewrites the path
 * label from it. Failures are thrown as RunError inside helpers::atrapar, so one failed action
 * does not end the dialog. Language, starting folder and form must be set before the first show.
 */
#include "F_SELECDIRECT.h"

#include "Atrapar.h"
#include "Idioma.h"
#include "ListaCarpetas.h"
#include "MessageBox.h"
#include "RunError.h"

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

F_SELECDIRECT::F_SELECDIRECT(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_SELECDIRECT"));
    auto *columna = new QVBoxLayout(this);
    auto *titulo = new QLabel(this);
    titulo->setObjectName(QStringLiteral("Lbl(0)"));
    columna->addWidget(titulo);

    m_fra = new QWidget(this);
    m_fra->setObjectName(QStringLiteral("Fra"));
    // A plain child widget does not paint its palette's window colour unless this is on, so the
    // grey set below depends on it.
    m_fra->setAutoFillBackground(true);
    QPalette gris = m_fra->palette();
    gris.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    m_fra->setPalette(gris);
    auto *interior = new QVBoxLayout(m_fra);
    m_lblRuta = new QLabel(m_fra);
    m_lblRuta->setObjectName(QStringLiteral("Lbl(1)"));
    QFont pequena = m_lblRuta->font();
    // The path is drawn at 85 % of the label's normal size: 10 points become 8.5. MostrarRuta
    // measures with this same font.
    pequena.setPointSizeF(pequena.pointSizeF() * 0.85);
    m_lblRuta->setFont(pequena);
    // Ignored keeps a long path from asking for more width; otherwise the label's text would push
    // the panel wider, and the panel's width is what the text is shortened to.
    m_lblRuta->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    interior->addWidget(m_lblRuta);
    m_dir = new QTreeView(m_fra);
    m_dir->setObjectName(QStringLiteral("Dir"));
    m_dir->header()->hide();
    interior->addWidget(m_dir, 1);
    auto *unidadesTitulo = new QLabel(m_fra);
    unidadesTitulo->setObjectName(QStringLiteral("Lbl(2)"));
    interior->addWidget(unidadesTitulo);
    m_unidades = new QComboBox(m_fra);
    m_unidades->setObjectName(QStringLiteral("DriveListBox"));
    interior->addWidget(m_unidades);
    columna->addWidget(m_fra, 1);
    // Created after both the combo and the tree exist, since it is given the two of them.
    m_listas = new ListaCarpetas(m_unidades, m_dir, this);

    auto *botones = new QHBoxLayout();
    // The order here fixes what each index of m_botones means (0 accept, 1 cancel, 2 create);
    // AplicarForma and Form_Load rely on it for names and texts.
    const std::array<void (F_SELECDIRECT::*)(), 3> acciones = {
        &F_SELECDIRECT::CmdAceptar_Click, &F_SELECDIRECT::CmdCancelar_Click, &F_SELECDIRECT::CmdCrearCarpeta_Click};
    for (size_t indice = 0; indice < acciones.size(); ++indice) {
        auto *cmd = new QPushButton(this);
        // Push buttons in a QDialog are auto-default, so without this the Enter key could press
        // one of them.
        cmd->setAutoDefault(false);
        connect(cmd, &QPushButton::clicked, this, acciones[indice]);
        botones->addWidget(cmd);
        m_botones[indice] = cmd;
    }
    columna->addLayout(botones);
    // activated comes only from a choice by the user, even of the entry already shown. Setting the
    // combo's index from code does not emit it, so the drive list can be put back without entering
    // DriveListBox_Change again.
    connect(m_unidades, &QComboBox::activated, this, &F_SELECDIRECT::DriveListBox_Change);
    connect(m_listas, &ListaCarpetas::rutaCambiada, this, [this] { MostrarRuta(); });
    connect(m_listas, &ListaCarpetas::carpetaNoAbierta, this, [this](const QString &p_strCarpeta) {
        // The error is thrown and caught within the slot, because an exception must not travel out
        // through Qt's signal delivery.
        helpers::atrapar(QStringLiteral("Dir List Box"), [&] {
            throw RunError(kErrPathNotFound, (booCastellano() ? QStringLiteral("No se puede abrir la carpeta '%1'.")
                                                              : QStringLiteral("Ezin da '%1' karpeta ireki."))
                                                 .arg(p_strCarpeta));
        });
    });
    // getText returns a null string on cancel, which CmdCrearCarpeta_Click takes as an empty name
    // and drops.
    preguntarNombre = [this](const QString &p_strTitulo, const QString &p_strPregunta) {
        return QInputDialog::getText(this, p_strTitulo, p_strPregunta);
    };
    AplicarForma(Forma());
}

// Runs once from the constructor with the default form and again for a caller's own. The buttons
// are reached by index because their object names change with the form, while the labels keep
// theirs and can be looked up.
void F_SELECDIRECT::AplicarForma(Forma p_Forma)
{
    m_forma = std::move(p_Forma);
    m_botones[0]->setObjectName(m_forma.strAceptar);
    m_botones[1]->setObjectName(m_forma.strCancelar);
    m_botones[2]->setObjectName(m_forma.strCrear);
    for (const char *nombre : {"Lbl(0)", "Lbl(2)"}) {
        QLabel *titulo = findChild<QLabel *>(QLatin1String(nombre));
        QFont letra = titulo->font();
        letra.setBold(m_forma.booNegrita);
        titulo->setFont(letra);
    }
    if (m_forma.booEncima) {
        setModal(true);
        // Changing a window flag hides a window that is already visible, one reason why the form
        // has to come before the show.
        setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    resize(m_forma.tamano);
}

QString F_SELECDIRECT::strCarpetaAbierta() const { return m_listas->strRuta(); }

// Worked out from strIdioma at each call, but the captions are written only at load, so a later
// change of strIdioma leaves them as they are.
bool F_SELECDIRECT::booCastellano() const { return !Idioma::leerPorCastellano(strIdioma).booEuskera(); }

QString F_SELECDIRECT::strTexto(const QString &p_strCodigo, const QString &p_strCastellano,
                                const QString &p_strEuskera) const
{
    // A form's own message source wins over both built-in texts, and it gets strIdioma itself
    // rather than the Castilian or Basque decision made here.
    if (m_forma.mensaje)
        return m_forma.mensaje(p_strCodigo, strIdioma);
    return booCastellano() ? p_strCastellano : p_strEuskera;
}

void F_SELECDIRECT::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog can be hidden and shown again; the flag keeps the second show from resetting the
    // folder the user had open.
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
    const QString inicial = strArchivoDefecto.trimmed();
    helpers::atrapar(QStringLiteral("Form Load"), [&] {
        const bool c = booCastellano();
        setWindowTitle(strTexto(QStringLiteral("301"), QStringLiteral("Seleccionar directorio"),
                                QStringLiteral("Aukeratu Direktorioa")));
        m_botones[0]
            ->setText(strTexto(QStringLiteral("302"), QStringLiteral("Seleccionar"), QStringLiteral("Aukeratu")));
        m_botones[1]
            ->setText(strTexto(QStringLiteral("303"), QStringLiteral("Cancelar"), QStringLiteral("Utzi")));
        findChild<QLabel *>(QStringLiteral("Lbl(0)"))
            ->setText(c ? QStringLiteral("Unidad o carpeta destino:") : QStringLiteral("Destinoko unitatea edo karpeta:"));
        findChild<QLabel *>(QStringLiteral("Lbl(2)"))->setText(c ? QStringLiteral("Unidades") : QStringLiteral("Unitateak"));
        m_botones[2]
            ->setText(c ? QStringLiteral("Crear Carpeta") : QStringLiteral("Sortu Karpeta"));
        const QString carpeta = inicial.isEmpty() ? QDir::homePath() : inicial;
        if (!m_listas->booAbrir(carpeta)) {
            // Home is opened before the error is thrown, and the throw is the last step of the
            // block, so when the box appears the captions are set and the window has a folder to
            // go on with.
            m_listas->booAbrir(QDir::homePath());
            if (m_forma.booAvisarCarpeta)
                throw RunError(kErrPathNotFound, (c ? QStringLiteral("No se puede abrir la carpeta '%1'.")
                                                    : QStringLiteral("Ezin da '%1' karpeta ireki."))
                                                     .arg(carpeta));
        }
    });
    MostrarRuta();
    if (m_forma.booEncima) {
        if (const QScreen *pantalla = screen()) {
            const QRect area = pantalla->geometry();
            // Centred on the whole screen the window is on. A 420 by 420 window on a 1920 by 1080
            // screen goes to 750, 330 from that screen's corner; adding left() and top() keeps it
            // on a second monitor.
            move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
        }
    }
}

void F_SELECDIRECT::DriveListBox_Change(int p_intIndice)
{
    // Each turn tries the chosen volume again. The loop ends when it opens, when the form does not
    // offer a retry, or when the user answers anything but Retry.
    while (!m_listas->booAbrirUnidad(p_intIndice)) {
        QGuiApplication::restoreOverrideCursor();
        // Read before the list goes back to the current volume, because the message has to name
        // the one that failed.
        const QString unidad = m_listas->strUnidad();
        if (!m_forma.booReintentarUnidad) {
            // A volume that cannot be read stands for a drive that is not ready.
            m_listas->VolverAUnidadActual();
            helpers::atrapar(m_forma.strTituloUnidad, [&] {
                throw RunError(kErrDiskNotReady, strTexto(QStringLiteral("306"),
                                                          QStringLiteral("La unidad '%1' no está preparada."),
                                                          QStringLiteral("'%1' unitatea ez dago prest."))
                                                     .arg(unidad));
            });
            break;
        }
        const platform::MsgAnswer respuesta = platform::messageBox().show(
            m_forma.strTituloUnidad, strTexto(QStringLiteral("306"), QString(), QString()) + QStringLiteral(": ") + unidad,
            platform::MsgIcon::Critical, platform::MsgButtons::RetryCancel);
        if (respuesta != platform::MsgAnswer::Retry) {
            m_listas->VolverAUnidadActual();
            break;
        }
    }
    MostrarRuta();
}

void F_SELECDIRECT::CmdAceptar_Click()
{
    helpers::atrapar(m_forma.strTituloAceptar, [&] {
        // The result is stored before accept(), which ends the modal run and lets the caller read
        // it.
        booAceptado = true;
        strPath = m_listas->strRuta();
    });
    accept();
}

void F_SELECDIRECT::CmdCancelar_Click()
{
    // strPath is not cleared here, so a caller has to look at booAceptado before using it.
    booAceptado = false;
    reject();
}

void F_SELECDIRECT::CmdCrearCarpeta_Click()
{
    helpers::atrapar(m_forma.strTituloCrear, [&] {
        const bool c = booCastellano();
        const QString nombre = preguntarNombre(
            c ? QStringLiteral("Crear Carpeta") : QStringLiteral("Sortu Karpeta"),
            c ? QStringLiteral("Escriba el nombre de la nueva carpeta") : QStringLiteral("Idatzi karpeta berriaren izena"));
        // The trimmed name is the one checked and created, so " Datos " makes "Datos"; the refusal
        // message still quotes the text as typed.
        const QString limpio = nombre.trimmed();
        if (limpio.isEmpty())
            return;
        // One folder name inside the open folder: a path would create it somewhere else.
        if (limpio.contains(u'/') || limpio == QLatin1String(".") || limpio == QLatin1String(".."))
            throw RunError(kErrPathNotFound, (c ? QStringLiteral("El nombre de carpeta '%1' no es válido.")
                                                : QStringLiteral("'%1' karpeta-izena ez da baliozkoa."))
                                                 .arg(nombre));
        const QString nueva = QDir(m_listas->strRuta()).filePath(limpio);
        // The outcome of mkdir is not looked at: being able to open the folder decides. A name
        // that already exists as a folder is therefore opened instead of refused.
        QDir().mkdir(nueva);
        if (!m_listas->booAbrir(nueva))
            throw RunError(kErrPathNotFound, (c ? QStringLiteral("No se puede abrir la carpeta '%1'.")
                                                : QStringLiteral("Ezin da '%1' karpeta ireki."))
                                                 .arg(nueva));
    });
    MostrarRuta();
}

void F_SELECDIRECT::MostrarRuta()
{
    // The label pointer is null until the constructor has made the label, and a resize may ask for
    // the path on its own.
    if (!m_lblRuta)
        return;
    m_lblRuta->setText(ListaCarpetas::strRutaAcortada(m_listas->strRuta(), QFontMetrics(m_lblRuta->font()),
                                                      m_fra->width() - 20));
}
