/*
 * Asks for the options of a printout or, when `booImpresion` is false, confirms the file to be
 * filed online. The values live in `m_colParametros` under short text keys: MostrarValores copies
 * them to the controls and RecogerValores brings them back, cleaned up. The caller sets the public
 * switches, calls exec, and reads the values once `booAceptarPulsado` is true. Each exec lays the
 * window out again, puts in today's date and the options remembered in the INI file, and Aceptar
 * collects, validates, saves and closes, in that order.
 */
#include "F_IMPRESORA.h"
#include "Idioma.h"

#include "Atrapar.h"
#include "TextosCompletos.h"
#include "B_Utilidades_Comun.h"
#include "HelperSupport.h"
#include "Impresoras.h"
#include "KVG_FIC.h"
#include "CodePage.h"
#include "MessageBox.h"
#include "clsValFecha.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// Reading and writing share these three names; if one changes on one side alone, saved options are
// no longer found.
const QString kIni = QStringLiteral("KVO.INI");
const QString kSeccion = QStringLiteral("OPCIONES IMPRESION");
const QString kCarpeta = QStringLiteral("($WINDIR)");

// Twips of the design to pixels (15 twips a pixel at 96 dpi).
int px(int twips) { return twips / 15; }

// Takes design units and is relative to the parent widget: a left of 270 becomes 18 pixels. Sizes
// already measured in pixels must not pass through here.
void colocar(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(px(left), px(top), px(width), px(height));
}

// The leading number of the text, as the lenient numeric parse reads it, as text.
QString strNumero(const QString &p_strTexto)
{
    // Blanks go first, wherever they are, so "1 2" reads as 12. "3x" gives "3", "+05" gives "5",
    // and a text without a leading number, or with one too large for 64 bits, gives "0". A minus
    // sign is kept, for booValidarDatos to refuse.
    QString limpio = p_strTexto;
    limpio.remove(u' ');
    static const QRegularExpression inicio(QStringLiteral("^[+-]?\\d+"));
    const QRegularExpressionMatch m = inicio.match(limpio);
    if (!m.hasMatch())
        return QStringLiteral("0");
    bool ok = false;
    const qlonglong n = m.captured(0).toLongLong(&ok);
    return ok ? QString::number(n) : QStringLiteral("0");
}

}  // namespace

// Creates the controls once, with their names, limits and connections. Captions, visibility and
// final positions depend on switches the caller sets later, so Cargar handles them.
F_IMPRESORA::F_IMPRESORA(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_IMPRESORA"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The two arrays run in parallel. These twelve keys are the full set: setStrValorParametro
    // refuses any other. An option left unmarked is "N" for APL and DEU but a single blank for
    // SUS, COM, PREV and HJS.
    const char *claves[] = {"LOC", "FEC", "IMP", "INT", "ADM", "FIN", "APL", "DEU", "SUS", "COM", "PREV", "HJS"};
    const char *valores[] = {"", "", "", "1", "1", "", "N", "N", " ", " ", " ", " "};
    for (int i = 0; i < 12; ++i)
        m_colParametros.add(QString::fromLatin1(valores[i]), QString::fromLatin1(claves[i]));

    auto panel = [&](int i, int l, int t, int w, int h, bool gris) {
        m_fra[i] = new QWidget(this);
        m_fra[i]->setObjectName(QStringLiteral("Fra(%1)").arg(i));
        colocar(m_fra[i], l, t, w, h);
        if (gris) {
            m_fra[i]->setAutoFillBackground(true);
            QPalette p = m_fra[i]->palette();
            p.setColor(QPalette::Window, QColor(224, 224, 224));
            m_fra[i]->setPalette(p);
        }
    };
    // Panels 0 and 1 lie over each other: Cargar shows 0 for printing and 1 for the online file.
    panel(0, 0, 0, 4635, 1545, true);
    panel(1, 0, -15, 4635, 1545, true);
    panel(5, 0, 1560, 4635, 420, false);
    panel(2, 0, 2490, 4635, 390, false);
    panel(3, 90, 2490, 4635, 390, false);
    panel(6, 0, 2490, 4665, 390, false);

    auto caja = [&](int i, QWidget *padre, int l, int t, int w, int h, int max, bool centro) {
        m_txt[i] = new QLineEdit(padre);
        m_txt[i]->setObjectName(QStringLiteral("Txt(%1)").arg(i));
        colocar(m_txt[i], l, t, w, h);
        m_txt[i]->setMaxLength(max);
        if (centro)
            m_txt[i]->setAlignment(Qt::AlignCenter);
        // Brings the box under eventFilter, which selects its text on entry, turns typed letters
        // into capitals and cleans the value on exit.
        m_txt[i]->installEventFilter(this);
    };
    auto etiqueta = [&](int i, QWidget *padre, int l, int t, int w, int h) {
        m_lbl[i] = new QLabel(padre);
        m_lbl[i]->setObjectName(QStringLiteral("Lbl(%1)").arg(i));
        colocar(m_lbl[i], l, t, w, h);
    };
    caja(3, m_fra[0], 270, 450, 1290, 240, 10, false);
    etiqueta(3, m_fra[0], 300, 255, 1200, 195);
    caja(0, m_fra[0], 1620, 450, 2745, 240, 20, false);
    etiqueta(0, m_fra[0], 1650, 255, 1800, 195);
    caja(1, m_fra[0], 3000, 810, 630, 240, 2, true);
    etiqueta(1, m_fra[0], 300, 840, 2550, 225);
    caja(2, m_fra[0], 3000, 1125, 630, 240, 2, true);
    etiqueta(2, m_fra[0], 300, 1140, 2550, 225);
    etiqueta(5, m_fra[1], 135, 285, 2700, 195);
    m_txtFichero = new QPlainTextEdit(m_fra[1]);
    m_txtFichero->setObjectName(QStringLiteral("txtFichero"));
    m_txtFichero->setReadOnly(true);
    // Without this Tab would be kept by the text box and the focus could not move on.
    m_txtFichero->setTabChangesFocus(true);
    // A path may have no blank to break at, so breaking inside a word is allowed; the horizontal
    // scroll bar is off.
    m_txtFichero->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_txtFichero->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_txtFichero->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 192);"));
    colocar(m_txtFichero, 150, 495, 3960, 285);
    m_txtFichero->installEventFilter(this);
    m_lblInternet = new QLabel(m_fra[1]);
    m_lblInternet->setObjectName(QStringLiteral("LblInternet"));
    m_lblInternet->setWordWrap(true);
    colocar(m_lblInternet, 135, 960, 4335, 540);
    m_chkPreVi = new QCheckBox(m_fra[5]);
    m_chkPreVi->setObjectName(QStringLiteral("ChkPreVi(0)"));
    colocar(m_chkPreVi, 270, 90, 4335, 165);
    m_cboImpresoras = new QComboBox(this);
    m_cboImpresoras->setObjectName(QStringLiteral("cboImpresoras"));
    colocar(m_cboImpresoras, 120, 2085, 2175, 285);
    for (int i = 0; i < 2; ++i) {
        m_cmd[i] = new QPushButton(this);
        m_cmd[i]->setObjectName(QStringLiteral("cmd(%1)").arg(i));
        colocar(m_cmd[i], i == 0 ? 2385 : 3510, 2025, 1095, 375);
    }
    m_cmd[0]->setDefault(true);
    // Indexed by check box number: 0 and 1 go in panel 2, 2 and 3 in panel 3, and 4 in panel 6.
    // Box 2 stands to the right of box 3, so screen order and number differ there.
    const int chkPanel[] = {2, 2, 3, 3, 6};
    const int chkLeft[] = {180, 2220, 2220, 180, 270};
    const int chkWidth[] = {1890, 2025, 2025, 1890, 2430};
    for (int i = 0; i < 5; ++i) {
        m_chk[i] = new QCheckBox(m_fra[chkPanel[i]]);
        m_chk[i]->setObjectName(QStringLiteral("chk(%1)").arg(i));
        colocar(m_chk[i], chkLeft[i], 135, chkWidth[i], 210);
        connect(m_chk[i], &QCheckBox::toggled, this, [this, i](bool marcado) {
            // Unmarking is ignored, so the user can leave the five boxes unmarked.
            if (marcado)
                MarcarExclusivo(i);
        });
    }
    // The date comes first although its box has number 3. Enter follows this chain too, through
    // keyPressEvent.
    setTabOrder(m_txt[3], m_txt[0]);
    setTabOrder(m_txt[0], m_txt[1]);
    setTabOrder(m_txt[1], m_txt[2]);
    setTabOrder(m_txt[2], m_txtFichero);
    setTabOrder(m_txtFichero, m_cboImpresoras);
    setTabOrder(m_cboImpresoras, m_cmd[0]);
    setTabOrder(m_cmd[0], m_cmd[1]);
    connect(m_cmd[0], &QPushButton::clicked, this, &F_IMPRESORA::Aceptar);
    connect(m_cmd[1], &QPushButton::clicked, this, &F_IMPRESORA::Cancelar);
}

F_IMPRESORA::~F_IMPRESORA() = default;

// Reads `strIdioma` at each call, so a language set after construction takes effect at the next
// exec. Both texts are UTF-8.
QString F_IMPRESORA::texto(const char *p_cas, const char *p_eus) const
{
    return QString::fromUtf8(Idioma::porCastellano(strIdioma).texto(p_cas, p_eus));
}

// An unknown key shows a box and gives an empty text; a known key with an empty value gives the
// same text without a box.
QString F_IMPRESORA::strValorParametro(const QString &p_strParametro) const
{
    const Variant *valor = m_colParametros.find(p_strParametro);
    if (!valor) {
        platform::messageBox().show(QStringLiteral("Get Parametros"),
                                    QStringLiteral("No existe la clave: ") + p_strParametro,
                                    platform::MsgIcon::Information, platform::MsgButtons::Ok);
        return QString();
    }
    return valor->toString();
}

// Changes existing keys and adds none. Of the values set before exec, FIN reaches the window; FEC
// is replaced by today's date, and LOC, INT, ADM and IMP are read again from the INI file.
void F_IMPRESORA::setStrValorParametro(const QString &p_strParametro, const QString &p_strValor)
{
    if (!m_colParametros.contains(p_strParametro)) {
        platform::messageBox().show(QStringLiteral("Let Parametro"),
                                    QStringLiteral("Intentaba insertar una Clave ") + p_strParametro +
                                        QStringLiteral(" incorrecta"),
                                    platform::MsgIcon::Information, platform::MsgButtons::Ok);
        return;
    }
    m_colParametros.replace(p_strParametro, p_strValor);
}

int F_IMPRESORA::exec()
{
    // Every showing answers for itself: a close without Aceptar is never an accept.
    booAceptarPulsado = false;
    // Must come before the base exec: it clears what the previous showing left and fixes the
    // window's size.
    Cargar();
    return QDialog::exec();
}

// Works in separate guarded steps, so a failure in one does not keep the later ones from running.
// The last steps depend on their order: the printer list, the date and the INI values must be in
// place before MostrarValores puts them on screen.
void F_IMPRESORA::Cargar()
{
    const QString titulo = QStringLiteral("Form_Load");
    helpers::atrapar(titulo, [&] {
        m_cmd[0]->setText(texto("&Aceptar", "&Onartu"));
        m_cmd[1]->setText(texto("&Cancelar", "&Utzi"));
        m_lbl[0]->setText(texto("Localidad", "Herria"));
        // With a single count box this label stands for the number of copies; with two it names
        // the interested party's share.
        m_lbl[1]->setText(booAdministracion ? texto("Copias Interesado", "Interesatuaren Kopiak")
                                            : texto("Número de copias", "Aldakien Kopurua"));
        m_lbl[2]->setVisible(booAdministracion);
        m_txt[2]->setVisible(booAdministracion);
        m_lbl[2]->setText(texto("Copias Administración", "Administrazioaren Kopiak"));
        m_lbl[3]->setText(texto("Fecha", "Data"));
        m_lbl[5]->setText(texto("Fichero Internet", "Interneteko Fitxategia"));
        m_lblInternet->setText(texto("Impresión de la Hoja Informativa de las presentaciones telemáticas",
                                     "Aurkezpen telematikoen informazio orriaren inprimaketa"));
        m_chk[0]->setText(texto("Solicitud de Aplazamiento", "Gerorapen eskabidea"));
        m_chk[1]->setText(texto("Reconocimiento de Deuda", "Zorraren aintzatespena"));
        m_chk[2]->setText(texto("Sustitutiva", "Ordezkoa"));
        m_chk[3]->setText(texto("Complementaria", "Osagarria"));
        m_chk[4]->setText(texto("Imprimir Hojas Internas", "Inprimatu barne orriak"));
        m_chkPreVi->setText(booImpresion ? texto("Previsualizar antes de imprimir (sólo ejemplar de Administración)",
                                                 "Inprimatu aurretik aurreikusia (Bakarrik Administrazio Alea)")
                                         : texto("Previsualizar antes de imprimir", "Inprimatu aurretik aurreikusia"));
    });
    helpers::atrapar(titulo, [&] {
        // The order is fixed: strMensajeVentana asks for these by number, 1 for the date, 2 for
        // overwriting and 3 for the copies.
        colMensajes = {texto("Fecha incorrecta", "Data oker dago"),
                       texto("El Fichero ya existe ¿Desea sobreescribirlo?",
                             "Izen bereko fitxategia dago. Haren gainean idatzi nahi duzu?"),
                       texto("El número de copias no puede ser 0", "0 aldaki inprimatzeko eskatu duzu")};
    });
    helpers::atrapar(titulo, [&] {
        // The design places, every showing, as a freshly loaded window.
        colocar(m_fra[1], 0, 0, 4635, 1545);
        // Later steps shift these widgets from where they stand, so without going back to the
        // design places the shifts would add up from one showing to the next.
        colocar(m_fra[2], 0, 2490, 4635, 390);
        colocar(m_fra[3], 90, 2490, 4635, 390);
        colocar(m_fra[6], 0, 2490, 4665, 390);
        colocar(m_cmd[0], 2385, 2025, 1095, 375);
        colocar(m_cmd[1], 3510, 2025, 1095, 375);
        colocar(m_cboImpresoras, 120, 2085, 2175, 285);
        // A path is seldom short: the online file's box shows three lines of it, and what stands
        // below it moves down as far.
        const int lineas = booImpresion ? 0 : FicheroEnTresLineas();
        // Set from the design top rather than shifted, so repeated showings do not push it further
        // down.
        m_fra[5]->move(m_fra[5]->x(), px(1560) + lineas);
        if (lineas > 0) {
            m_fra[1]->resize(m_fra[1]->width(), m_fra[1]->height() + lineas);
            for (QWidget *w : {static_cast<QWidget *>(m_cmd[0]), static_cast<QWidget *>(m_cmd[1]),
                               static_cast<QWidget *>(m_cboImpresoras)})
                w->move(w->x(), w->y() + lineas);
        }
        // Clears the marks of an earlier showing; the INI file does not remember them.
        for (QCheckBox *c : m_chk)
            c->setChecked(false);
        m_chkPreVi->setChecked(false);
        // The window's height in design units; it becomes pixels once, at the end.
        int alto = 2445;
        m_fra[5]->setVisible(booHabilPrevisualizacion);
        // Without the preview row, what stands below it moves up 420 units, or 28 pixels, and the
        // window loses the same height.
        if (!booHabilPrevisualizacion) {
            const int h = px(420);
            for (QWidget *w : {m_fra[2], m_fra[3], m_fra[6], static_cast<QWidget *>(m_cmd[0]),
                               static_cast<QWidget *>(m_cmd[1]), static_cast<QWidget *>(m_cboImpresoras)})
                w->move(w->x(), w->y() - h);
            alto -= 420;
        }
        if (booImpresion) {
            m_fra[0]->setVisible(true);
            m_fra[1]->setVisible(false);
            m_fra[2]->setVisible(booHabilDeudaAplaza);
            m_fra[6]->setVisible(booHabilImpHojasInternas);
            m_fra[3]->setVisible(booHabilCompleSustit);
            // A visible option row adds its height of 390 plus 50 of space. One such row with the
            // preview shown gives 2445 + 440 = 2885 units, or 192 pixels.
            if (booHabilCompleSustit)
                alto += 390 + 50;
            if (booHabilDeudaAplaza)
                alto += 390 + 50;
            if (booHabilImpHojasInternas)
                alto += 390 + 50;
            setWindowTitle(texto("Opciones de Impresión", "Inprimatzeko aukerak"));
        } else {
            // Panel 5, the preview row, is not in this list: its own switch decides in both modes.
            for (int i : {0, 2, 3, 6})
                m_fra[i]->setVisible(false);
            m_fra[1]->setVisible(true);
            setWindowTitle(texto("Obtener fichero para presentar por Internet",
                                 "Eskuratu Interneten bidez aurkezteko Fitxategia"));
        }
        // As wide as the title needs: the panels, the file's box and the notice widen with the
        // window, the buttons keep to its right.
        const int extra = std::max(0, helpers::AnchoTitulo(this) - px(4650));
        const int cambio = extra - m_intAnchoExtra;
        m_intAnchoExtra = extra;
        for (QWidget *ancho : {m_fra[0], m_fra[1], m_fra[2], m_fra[3], m_fra[5], m_fra[6],
                               static_cast<QWidget *>(m_txtFichero), static_cast<QWidget *>(m_lblInternet)})
            ancho->resize(ancho->width() + cambio, ancho->height());
        for (QPushButton *boton : m_cmd)
            boton->move(boton->x() + cambio, boton->y());
        // `extra` and `lineas` are pixels already, so they are added after the conversion.
        setFixedSize(px(4650) + extra, px(alto) + lineas);
    });
    // Aceptar is disabled when filling the printer list returns false, for the online file as
    // well.
    helpers::atrapar(titulo, [&] { m_cmd[0]->setEnabled(helpers::CargarComboImpresoras(m_cboImpresoras)); });
    helpers::atrapar(titulo, [&] {
        m_colParametros.replace(QStringLiteral("FEC"), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    });
    helpers::atrapar(titulo, [&] { LeerOpcionesINI(); });
    helpers::atrapar(titulo, [&] { MostrarValores(); });
}

// Returns in pixels how much the box grows over its design height of 19. With a line spacing of
// 16, a frame of 1 and a document margin of 4, three lines need 48 + 2 + 8 + 2 = 60, so it returns
// 41. Sizes and places are computed from the design values, so calling it again does not add up.
int F_IMPRESORA::FicheroEnTresLineas()
{
    const int alto = 3 * m_txtFichero->fontMetrics().lineSpacing() + 2 * m_txtFichero->frameWidth()
                     + 2 * int(m_txtFichero->document()->documentMargin()) + 2;
    const int crece = std::max(0, alto - px(285));
    m_txtFichero->resize(m_txtFichero->width(), px(285) + crece);
    m_lblInternet->move(m_lblInternet->x(), px(960) + crece);
    return crece;
}

// Takes over the four remembered options; a missing entry falls back to one copy for each party
// and an empty town and printer. The value is read before replace() runs, so a read that throws
// leaves the earlier one in place.
void F_IMPRESORA::LeerOpcionesINI()
{
    auto leer = [&](const char *clave, const char *valor, const char *defecto) {
        helpers::sinAviso([&] {
            m_colParametros.replace(QString::fromLatin1(clave),
                                    B_Utilidades_Comun::strLeerINI(kCarpeta, kIni, kSeccion, QString::fromLatin1(valor),
                                                                   QString::fromLatin1(defecto)));
        });
    };
    leer("LOC", "Localidad", "");
    leer("INT", "Interesado", "1");
    leer("ADM", "Administracion", "1");
    leer("IMP", "Impresora", "");
}

void F_IMPRESORA::GuardarOpcionesINI()
{
    const QString fichero = B_Utilidades_Comun::strRutaCompleta(kCarpeta, kIni);
    // One box for the whole file: a folder that cannot be written fails every key alike. A value
    // the file cannot hold is named on its own.
    QString fallo;
    // `escrito` says whether the four writes worked; `fallo` is filled just for a value the ANSI
    // file cannot hold. After a failed write with `fallo` empty, the general text below is used.
    bool escrito = true;
    auto escribir = [&](const char *clave, const char *valor) {
        const QString nombre = QString::fromLatin1(valor);
        const QString dato = m_colParametros.item(QString::fromLatin1(clave)).toString();
        if (B_Utilidades_Comun::booEscribirINIRuta(fichero, kSeccion, nombre, dato))
            return;
        escrito = false;
        // The first such value is kept; later ones do not overwrite its message.
        if (fallo.isEmpty() && !platform::fitsAnsi(dato))
            fallo = helpers::settingsWriteFailure(nombre, kSeccion, fichero, dato);
    };
    escribir("LOC", "Localidad");
    escribir("INT", "Interesado");
    escribir("ADM", "Administracion");
    escribir("IMP", "Impresora");
    if (escrito)
        return;
    const QFileInfo info(fichero);
    // The two languages name file and folder in opposite order, hence the numbered marks. Passing
    // both texts in one arg() call keeps a "%1" inside a path from being replaced in turn.
    if (fallo.isEmpty())
        fallo = texto("No se han podido guardar las opciones de impresión en el fichero '%1' de la carpeta '%2': "
                      "se usan en esta presentación, pero no se recordarán la próxima vez.",
                      "Ezin izan dira inprimatze-aukerak gorde '%2' karpetako '%1' fitxategian: aurkezpen honetan "
                      "erabiltzen dira, baina ez dira hurrengorako gogoratuko.")
                    .arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath()));
    // Informs and returns: Aceptar goes on and the options still count for this use.
    platform::messageBox().show(QStringLiteral("Leer INI"), fallo, platform::MsgIcon::Information,
                                platform::MsgButtons::Ok);
}

// Fills the text boxes and the printer choice from the collection. The check boxes are not
// touched, so their marks survive a refused Aceptar.
void F_IMPRESORA::MostrarValores()
{
    auto valor = [&](const char *clave) { return m_colParametros.item(QString::fromLatin1(clave)).toString(); };
    m_txt[0]->setText(valor("LOC"));
    m_txt[1]->setText(valor("INT"));
    m_txt[2]->setText(valor("ADM"));
    m_txt[3]->setText(valor("FEC"));
    m_txtFichero->setPlainText(valor("FIN"));
    m_txtFichero->setToolTip(valor("FIN"));
    const QString impresora = valor("IMP");
    if (!impresora.isEmpty()) {
        // A remembered printer that is not in the list leaves the current choice as it is.
        const int indice = m_cboImpresoras->findText(impresora);
        if (indice >= 0)
            m_cboImpresoras->setCurrentIndex(indice);
    }
}

// Reads every option control into the collection, cleaning as it goes. It overwrites the stored
// values, so it must run before MostrarValores when the user has typed something; the other way
// round, the typing would be lost.
void F_IMPRESORA::RecogerValores()
{
    auto poner = [&](const char *clave, const QString &valor) {
        m_colParametros.replace(QString::fromLatin1(clave), valor);
    };
    poner("LOC", helpers::upperTrim(m_txt[0]->text()));
    // The stored count is plain digits, with a minus sign at most: "2 x" becomes "2" and an empty
    // box "0".
    poner("INT", strNumero(m_txt[1]->text()));
    poner("ADM", strNumero(m_txt[2]->text()));
    poner("FEC", helpers::trimBlanks(m_txt[3]->text()));
    poner("FIN", helpers::trimBlanks(m_txtFichero->toPlainText()));
    // The printer's device name; empty for the PDF entry, which the print module reads as "no
    // printer, write a PDF".
    poner("IMP", helpers::strImpresoraElegida(m_cboImpresoras));
    poner("APL", m_chk[0]->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    poner("DEU", m_chk[1]->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    // Box 3 feeds COM and box 2 feeds SUS. Their marks differ as well, "C" and "S", with a blank
    // when unmarked.
    poner("COM", m_chk[3]->isChecked() ? QStringLiteral("C") : QStringLiteral(" "));
    poner("SUS", m_chk[2]->isChecked() ? QStringLiteral("S") : QStringLiteral(" "));
    poner("PREV", m_chkPreVi->isChecked() ? QStringLiteral("X") : QStringLiteral(" "));
    poner("HJS", m_chk[4]->isChecked() ? QStringLiteral("X") : QStringLiteral(" "));
}

// Numbers start at 1; one out of range gives an empty text.
QString F_IMPRESORA::strMensajeVentana(int p_intNumero) const
{
    return p_intNumero >= 1 && p_intNumero <= colMensajes.size() ? colMensajes.at(p_intNumero - 1) : QString();
}

// Gives the date as dd/MM/yyyy, or an empty text when the validator refuses it or finds no
// positive year. Day 5, month 3, year 2024 comes out as "05/03/2024".
QString F_IMPRESORA::strFechaNormalizada(const QString &p_strFecha)
{
    clsValFecha validador;
    validador.setPivoteSinAnoSiguiente(true);
    validador.strValor(helpers::trimBlanks(p_strFecha));
    if (!validador.booVal_Correcto() || validador.intAno_con_siglo() <= 0)
        return QString();
    return QStringLiteral("%1/%2/%3")
        .arg(validador.intDia(), 2, 10, QLatin1Char('0'))
        .arg(validador.intMes(), 2, 10, QLatin1Char('0'))
        .arg(validador.intAno_con_siglo(), 4, 10, QLatin1Char('0'));
}

// Looks at the stored value, not at the control, so RecogerValores must have run before. The
// control serves to receive the focus when the value is missing.
bool F_IMPRESORA::booDatoObligatorio(const QString &p_strClave, QWidget *p_Control)
{
    bool resultado = false;
    // A failure during the check counts as a missing value, so validation does not pass by
    // accident.
    if (!helpers::atrapar(QStringLiteral("Dato Obligatorio"), [&] {
            if (m_colParametros.item(p_strClave).toString().isEmpty()) {
                platform::messageBox().show(windowTitle(),
                                            texto("Falta dato obligatorio", "Nahitezko datuak falta dira"),
                                            platform::MsgIcon::Information, platform::MsgButtons::Ok);
                p_Control->setFocus();
                return;
            }
            resultado = true;
        }))
        return false;
    return resultado;
}

// Stops at the first problem, with one message and the focus on the field concerned. Printing
// checks town, date and copies; the online file checks that there is a path and that an existing
// file may be replaced.
bool F_IMPRESORA::booValidarDatos()
{
    auto aviso = [&](int numero) {
        platform::messageBox().show(windowTitle(), strMensajeVentana(numero), platform::MsgIcon::Information,
                                    platform::MsgButtons::Ok);
    };
    if (booImpresion) {
        if (!booDatoObligatorio(QStringLiteral("LOC"), m_txt[0]))
            return false;
        if (!booDatoObligatorio(QStringLiteral("FEC"), m_txt[3]))
            return false;
        const QString fecha = strFechaNormalizada(m_txt[3]->text());
        if (fecha.isEmpty()) {
            aviso(1);
            m_txt[3]->setFocus();
            return false;
        }
        // The normalised date is stored now, so the caller reads dd/MM/yyyy whatever form was
        // typed.
        m_colParametros.replace(QStringLiteral("FEC"), fecha);
        // Each count is a number of copies of 0 to 99; a negative one never offsets the other.
        const int interesado = m_colParametros.item(QStringLiteral("INT")).toString().toInt();
        const int administracion = m_colParametros.item(QStringLiteral("ADM")).toString().toInt();
        // 0 and 1 pass, 0 and 0 do not. Without the sign test, -1 and 2 would add up to 1 and
        // pass.
        if (interesado < 0 || administracion < 0 || interesado > 99 || administracion > 99 ||
            interesado + administracion == 0) {
            aviso(3);
            m_txt[1]->setFocus();
            return false;
        }
        return true;
    }
    if (!booDatoObligatorio(QStringLiteral("FIN"), m_txtFichero))
        return false;
    if (KVG_FIC::booExisteFichero(helpers::trimBlanks(m_txtFichero->toPlainText()))) {
        const platform::MsgAnswer respuesta = platform::messageBox().show(
            windowTitle(), strMensajeVentana(2), platform::MsgIcon::Question, platform::MsgButtons::YesNo);
        // Any answer other than Yes keeps the window open and the existing file untouched.
        if (respuesta != platform::MsgAnswer::Yes)
            return false;
    }
    return true;
}

void F_IMPRESORA::Aceptar()
{
    booAceptarPulsado = false;
    const QString titulo = QStringLiteral("Cmd_click");
    // Needed although the text boxes are collected on leaving them: check marks and the printer
    // choice do not go through that path.
    helpers::atrapar(titulo, [&] { RecogerValores(); });
    bool valido = false;
    helpers::atrapar(titulo, [&] { valido = booValidarDatos(); });
    if (!valido) {
        // Shows the cleaned values that were judged, so a refused "x" in a count box appears as 0.
        MostrarValores();
        return;
    }
    // Comes after validation, so refused values are not remembered for next time.
    helpers::atrapar(titulo, [&] { GuardarOpcionesINI(); });
    booAceptarPulsado = true;
    accept();
}

// Does not restore the parameters: leaving a text box may already have changed them, so the caller
// must look at `booAceptarPulsado` before using them.
void F_IMPRESORA::Cancelar()
{
    booAceptarPulsado = false;
    reject();
}

// Clears the other four boxes, across their panels, so at most one of the five stays marked. The
// flag stops a nested call while the marks change.
void F_IMPRESORA::MarcarExclusivo(int p_intIndice)
{
    if (m_booMarcando)
        return;
    m_booMarcando = true;
    for (int i = 0; i < 5; ++i)
        if (i != p_intIndice)
            m_chk[i]->setChecked(false);
    m_booMarcando = false;
}

void F_IMPRESORA::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter moves on, as Tab does; the default button takes it only when focused.
        if (QWidget *foco = focusWidget(); foco == m_cmd[0] || foco == m_cmd[1]) {
            // click() runs the button's slot at once, the same path as the mouse.
            static_cast<QPushButton *>(foco)->click();
            return;
        }
        focusNextChild();
        // Returns without the base class, where QDialog would press the default button and accept
        // the window from any field.
        return;
    }
    // Other keys keep the usual dialog behaviour, such as Escape closing through reject().
    QDialog::keyPressEvent(event);
}

// Watches the text boxes and the file box. Apart from the typed letters it replaces, it lets
// events go on to the widget.
bool F_IMPRESORA::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_txtFichero && event->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(m_txtFichero, &QPlainTextEdit::selectAll, Qt::QueuedConnection);
    auto *caja = qobject_cast<QLineEdit *>(watched);
    if (caja && event->type() == QEvent::FocusIn) {
        // Queued so that it runs after the current event: a mouse click that brings the focus then
        // places the cursor and would undo a selection made right here.
        QMetaObject::invokeMethod(caja, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (caja && event->type() == QEvent::FocusOut) {
        // Collect first, then show: the box the user leaves displays the value as stored, the town
        // in capitals and a count as a plain number.
        RecogerValores();
        MostrarValores();
    } else if (caja && event->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(event);
        const QString t = tecla->text();
        // Catches one typed lower-case letter at a time. Pasted text does not come this way; the
        // town is put in capitals when it is collected.
        if (t.size() == 1 && t.at(0).isLower()) {
            caja->insert(t.toUpper());
            // Consumes the key; otherwise the small letter would be typed after the capital.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
