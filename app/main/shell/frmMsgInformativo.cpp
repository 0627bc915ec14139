/*
 * Builds and runs a modal window that shows one HTML document chosen by message number and
 * language, lets the user print it, and remembers a wish not to see it again. The constructor
 * creates the controls under fixed object names, by which the later steps find them. Inicializar
 * fixes the path, the settings key and the caption, so it has to come before Mostrar, which
 * consults the settings and opens the window. The first showing triggers Form_Load, which fills in
 * texts and document; from then on size changes are passed to m_objManejador. Accepting stores the
 * choice under the same key that Mostrar reads.
 */
#include "frmMsgInformativo.h"

#include "KVG_FIC.h"
#include "KVG_FINI.h"
#include "Atrapar.h"
#include "QORVA_MAIN.h"
#include "SystemPrinter.h"
#include "Idioma.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace {

const QString kSeccion = QStringLiteral("Ventanas Informativas");

// Twips of the design layout (15 a pixel).
constexpr int kAncho = 600;
// Both sizes go unscaled to resize and setGeometry, and the controls are placed by counting back
// from them: the accept button starts at 600 - 108 = 492 and, being 100 wide, leaves a margin of
// 8.
constexpr int kAlto = 420;

}  // namespace

frmMsgInformativo::frmMsgInformativo(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmMsgInformativo"));
    setModal(true);
    resize(kAncho, kAlto);
    setMinimumSize(320, 200);

    auto *texto = new QTextBrowser(this);
    texto->setObjectName(QStringLiteral("rtb"));
    // Keeps a click on a link from replacing the document shown, which is also the one that gets
    // printed.
    texto->setOpenLinks(false);
    texto->setGeometry(8, 8, kAncho - 16, kAlto - 60);

    auto *imprimir = new QPushButton(this);
    imprimir->setObjectName(QStringLiteral("cmdImprimir"));
    imprimir->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    imprimir->setToolTip(QStringLiteral("Imprimir / Inprimatu"));
    imprimir->setGeometry(8, kAlto - 44, 36, 32);
    connect(imprimir, &QPushButton::clicked, this, [this] { cmdImprimir_Click(); });

    auto *casilla = new QCheckBox(this);
    casilla->setObjectName(QStringLiteral("chk"));
    casilla->setGeometry(56, kAlto - 40, 330, 24);

    auto *aceptar = new QPushButton(this);
    aceptar->setObjectName(QStringLiteral("cmd"));
    aceptar->setGeometry(kAncho - 108, kAlto - 44, 100, 32);
    aceptar->setDefault(true);
    connect(aceptar, &QPushButton::clicked, this, [this] { cmd_Click(); });
}

// strIdioma is read here for the path and the caption, so it must be set before the call.
void frmMsgInformativo::Inicializar(bool p_booMostrarChek, int16_t p_intMsg)
{
    helpers::sinAviso([&] {
        const bool euskera = Idioma(strIdioma).booEuskera();
        const QString sufijo = euskera ? QStringLiteral("_E.html") : QStringLiteral("_C.html");
        m_strCaption = euskera ? QStringLiteral("349 Eredua") : QStringLiteral("Modelo 349");
        // For any other number the return leaves just the trapped step: the key and path keep
        // their earlier values, though the caption is already set and the check box setting is
        // still taken over below.
        if (p_intMsg == 1)
            m_strClave = QStringLiteral("InfoTrimestral");
        else if (p_intMsg == 2)
            m_strClave = QStringLiteral("InfoAnual");
        else
            return;
        // Number 2 in Basque, for example, gives "_HTML/InfoAnual_E.html" below the program
        // folder.
        m_strRuta = KVG_FIC::strComponerRuta(QORVA_MAIN::strRutaAplicacion,
                                             QStringLiteral("_HTML/") + m_strClave + sufijo);
    });
    m_booMostrarCheck = p_booMostrarChek;
}

void frmMsgInformativo::Mostrar()
{
    // Without the check box the stored answer is not consulted, so a window opened that way shows
    // even if "N" was saved earlier.
    if (m_booMostrarCheck) {
        QString valor;
        helpers::sinAviso([&] { valor = KVG_FINI::strLeerINI(strFichINI, kSeccion, m_strClave, QString()); });
        if (valor == QLatin1String("N"))
            return;
    }
    exec();
}

void frmMsgInformativo::showEvent(QShowEvent *event)
{
    // The loading is done once per object. Later showings keep the document, texts and layout of
    // the first.
    if (!m_cargada) {
        m_cargada = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void frmMsgInformativo::Form_Load()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    helpers::sinAviso([&] {
        m_objManejador.InicializarFormularioNormal(this);
        m_objManejador.AsignarControlAdaptable(findChild<QWidget *>(QStringLiteral("rtb")), true, true, false, false, 1, 1);
        m_objManejador.AsignarControlAdaptable(findChild<QWidget *>(QStringLiteral("cmd")), false, false, true, true, 1, 1);
        m_objManejador.AsignarControlAdaptable(findChild<QWidget *>(QStringLiteral("chk")), false, false, false, true, 1, 1);
        m_objManejador.AsignarControlAdaptable(findChild<QWidget *>(QStringLiteral("cmdImprimir")), false, false, false,
                                               true, 1, 1);
    });
    const bool euskera = Idioma(strIdioma).booEuskera();
    findChild<QPushButton *>(QStringLiteral("cmd"))->setText(euskera ? QStringLiteral("&Onartu") : QStringLiteral("&Aceptar"));
    auto *casilla = findChild<QCheckBox *>(QStringLiteral("chk"));
    casilla->setText(euskera ? QStringLiteral("Ez erakutsi gehiago mezu hau")
                             : QStringLiteral("No volver a mostrar este mensaje"));
    // This visibility is also what cmd_Click tests before it saves anything.
    casilla->setVisible(m_booMostrarCheck);
    helpers::sinAviso([&] {
        QFile documento(m_strRuta);
        if (!m_strRuta.isEmpty() && documento.open(QIODevice::ReadOnly))
            findChild<QTextBrowser *>(QStringLiteral("rtb"))->setHtml(QString::fromUtf8(documento.readAll()));
    });
    setWindowTitle(m_strCaption);
    QApplication::restoreOverrideCursor();
}

void frmMsgInformativo::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Before Form_Load the controls have not been registered with m_objManejador, so earlier size
    // changes are not passed on.
    if (m_cargada)
        m_objManejador.Resize(this);
}

void frmMsgInformativo::cmdImprimir_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    helpers::sinAviso([&] {
        const auto *texto = findChild<QTextBrowser *>(QStringLiteral("rtb"));
        QPrinter impresora(QPrinter::HighResolution);
        QString fichero = helpers::SystemPrinter::instance().outputFile();
        // The destination is settled in this order: the output file of SystemPrinter, then the
        // default printer, and with neither a PDF in the documents folder, or in the home folder
        // if that one cannot be had. The key, date and time in its name keep printings made at
        // different seconds apart.
        if (fichero.isEmpty() && helpers::SystemPrinter::instance().defaultPrinterName().isEmpty()) {
            QString carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            if (carpeta.isEmpty() || !QDir().mkpath(carpeta))
                carpeta = QDir::homePath();
            fichero = carpeta + QStringLiteral("/QORVA-") + m_strClave + u'-' +
                      QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".pdf");
        }
        if (!fichero.isEmpty()) {
            impresora.setOutputFormat(QPrinter::PdfFormat);
            impresora.setOutputFileName(fichero);
        }
        const QTextCursor seleccion = texto->textCursor();
        if (seleccion.hasSelection()) {
            // A selection is a fragment and cannot print itself, so it is copied as HTML into a
            // document of its own.
            QTextDocument parte;
            parte.setHtml(seleccion.selection().toHtml());
            parte.print(&impresora);
        } else {
            texto->document()->print(&impresora);
        }
    });
    QApplication::restoreOverrideCursor();
}

void frmMsgInformativo::cmd_Click()
{
    helpers::sinAviso([&] {
        const auto *casilla = findChild<QCheckBox *>(QStringLiteral("chk"));
        // Must run before accept: once the window is hidden, isVisible is false for its children
        // and the tick would not be saved. A failed save does not keep the window from closing.
        if (casilla->isVisible() && casilla->isChecked())
            KVG_FINI::EscribirINI(strFichINI, kSeccion, m_strClave, QStringLiteral("N"));
    });
    accept();
}
