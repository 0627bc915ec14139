/*
 * Turns the user's print choices into a list of page numbers, a copy count and a printer name. The
 * first show loads the texts and printers and decides whether accepting is possible, so the
 * caller's members have to be set before it. On accept, cmd_Click maps the chosen option to calls
 * of AgregarPaginas, which drops numbers outside the page bounds. Pages picked from the list take
 * the same path as typed ones: they are written into the range box as text and read back on
 * accept.
 */
#include "F_OPCIMP.h"

#include "Atrapar.h"
#include "F_LISTA_PAGINAS.h"
#include "HelperSupport.h"
#include "Impresoras.h"
#include "KVG_STR.h"
#include "MessageBox.h"
#include "RunError.h"
#include "Variant.h"
#include "clsGesMSG.h"
#include "ui_F_OPCIMP.h"

#include <QIcon>
#include <QRegularExpression>

F_OPCIMP::F_OPCIMP(QWidget *p_parent) : QDialog(p_parent), ui(std::make_unique<Ui::F_OPCIMP>())
{
    ui->setupUi(this);
    setFixedSize(size());
    // A C++ member name cannot hold parentheses, so the indexed names are given here, after
    // setupUi has set its own.
    for (auto [control, nombre] : {std::pair<QWidget *, const char *>{ui->optOpciones_0, "optOpciones(0)"},
                                   {ui->optOpciones_1, "optOpciones(1)"}, {ui->optOpciones_2, "optOpciones(2)"},
                                   {ui->lbl_0, "lbl(0)"}, {ui->lbl_1, "lbl(1)"}, {ui->cmd_0, "cmd(0)"},
                                   {ui->cmd_1, "cmd(1)"}})
        control->setObjectName(QString::fromLatin1(nombre));
    ui->cmdRango->setIcon(QIcon(QStringLiteral(":/print-engine/iconos/seleccion_lista.svg")));
    // Changing the option fires toggled on the button left and on the one entered. The handler
    // reads the buttons instead of the signal's argument, so its last run leaves the right state.
    for (int i = 0; i < 3; ++i)
        connect(optOpciones(i), &QRadioButton::toggled, this, [this] { helpers::sinAviso([&] { OpcionCambiada(); }); });
    for (int i = 0; i < 2; ++i)
        connect(cmd(i), &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    connect(ui->cmdRango, &QToolButton::clicked, this, [this] { cmdRango_Click(); });
    // Entering a box selects its whole text.
    for (QLineEdit *box : {ui->txtRango, ui->txtCopias})
        box->installEventFilter(this);
}

F_OPCIMP::~F_OPCIMP() = default;

QRadioButton *F_OPCIMP::optOpciones(int p_intIndice) const
{
    return p_intIndice == 0 ? ui->optOpciones_0 : p_intIndice == 1 ? ui->optOpciones_1 : ui->optOpciones_2;
}
QPushButton *F_OPCIMP::cmd(int p_intIndice) const { return p_intIndice == 0 ? ui->cmd_0 : ui->cmd_1; }
QLineEdit *F_OPCIMP::txtRango() const { return ui->txtRango; }
QLineEdit *F_OPCIMP::txtCopias() const { return ui->txtCopias; }
QToolButton *F_OPCIMP::cmdRango() const { return ui->cmdRango; }
QComboBox *F_OPCIMP::cboImpresoras() const { return ui->cboImpresoras; }

bool F_OPCIMP::eventFilter(QObject *p_objeto, QEvent *p_event)
{
    // The filter runs before the box handles its own event, so the selection is queued; made at
    // once, the click that gave the focus could undo it.
    if (p_event->type() == QEvent::FocusIn)
        if (auto *box = qobject_cast<QLineEdit *>(p_objeto))
            QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
    return QDialog::eventFilter(p_objeto, p_event);
}

void F_OPCIMP::showEvent(QShowEvent *p_event)
{
    QDialog::showEvent(p_event);
    // Loading is done on the first show only: a second exec() on the same window keeps the user's
    // entries and does not read the bounds again.
    if (!m_cargado) {
        m_cargado = true;
        Form_Load();
    }
}

void F_OPCIMP::Form_Load()
{
    const QString title = QStringLiteral("Form_Load");
    colPaginas = Collection();
    m_booImpresoraSeleccionada = false;
    m_booLimitesValidos = false;
    // Accept starts disabled and is enabled only at the end, so a failure on the way leaves it
    // off.
    cmd(0)->setEnabled(false);
    // A missing message table is reported, and the load still goes on to the printers and the
    // bounds.
    helpers::atrapar(title, [&] {
        if (!objGestorMensajes)
            throw RunError::fromNumber(kErrObjectRequired);
        objGestorMensajes->CargarMensajes(this, QStringLiteral("TITULO_OPCIONES_IMPRESION"), true);
    });
    helpers::sinAviso([&] { CargarImpresoras(); });
    // The default bounds 0 and 0 fail this test, as do 5 and 3; 1 and 12 pass, and so does a
    // single page, 1 and 1.
    m_booLimitesValidos = lngPaginaMin > 0 && lngPaginaMax >= lngPaginaMin;
    cmd(0)->setEnabled(m_booImpresoraSeleccionada && m_booLimitesValidos);
}

void F_OPCIMP::CargarImpresoras()
{
    helpers::CargarComboImpresoras(ui->cboImpresoras, strImpresora);
    // currentIndex() is -1 when no entry is selected. The flag is set last, so a failure while
    // filling the box leaves it false.
    m_booImpresoraSeleccionada = ui->cboImpresoras->currentIndex() >= 0;
}

int F_OPCIMP::lngOpcionSeleccionada() const
{
    // The result is the button's index plus one, which leaves 0 for no option chosen; cmd_Click
    // switches on these values.
    for (int i = 0; i < 3; ++i)
        if (optOpciones(i)->isChecked())
            return i + 1;
    return 0;
}

void F_OPCIMP::OpcionCambiada()
{
    ui->txtRango->setEnabled(optOpciones(2)->isChecked());
    ui->lblRango->setEnabled(ui->txtRango->isEnabled());
    ui->cmdRango->setEnabled(ui->txtRango->isEnabled());
}

void F_OPCIMP::aviso(const char *p_codigo) const
{
    // Without a message table the code itself is shown.
    const QString code = QString::fromLatin1(p_codigo);
    platform::msgBox(objGestorMensajes ? objGestorMensajes->strMensaje(code) : code, platform::MsgIcon::Information);
}

void F_OPCIMP::cmdRango_Click()
{
    helpers::atrapar(QString(), [&] {
        F_LISTA_PAGINAS lista(this);
        lista.objGesMensajes = objGestorMensajes;
        // This fills the list window's own colPaginas; the member of the same name here, the
        // result, stays as it was until accept.
        lista.colPaginas = colPaginasDocumento;
        lista.booModoSeleccion = true;
        lista.exec();
        if (!lista.booAceptar)
            return;
        QStringList numbers;
        // Ticked positions 2, 5 and 7 become "2, 5, 7", which the user can still edit before
        // booAgregarIntervalo reads it.
        for (const auto &entry : lista.colPaginasSeleccionadas)
            numbers << entry.value.toString();
        ui->txtRango->setText(numbers.join(QStringLiteral(", ")));
    });
}

void F_OPCIMP::cmd_Click(int p_intIndice)
{
    // An index other than 0 cancels, and the page list is emptied so that no pages of an earlier
    // attempt remain.
    if (p_intIndice != 0) {
        colPaginas = Collection();
        booAceptar = false;
        reject();
        return;
    }
    // A return inside the lambda leaves only the lambda. cerrar becomes true after the last check,
    // so each early return keeps the window open.
    bool cerrar = false;
    if (!helpers::atrapar(QStringLiteral("cmd_Click"), [&] {
            colPaginas = Collection();
            booAceptar = false;
            switch (lngOpcionSeleccionada()) {
            case 1: AgregarPaginas(lngPaginaActual, lngPaginaActual); break;
            case 2: AgregarPaginas(lngPaginaMin, lngPaginaMax); break;
            case 3:
                if (!booAgregarIntervalo(ui->txtRango->text())) {
                    aviso("ERROR_RANGO_IMPRESION");
                    return;
                }
                break;
            default: break;
            }
            // Copies: a whole number from 1 to 99; anything else would print nothing, silently.
            const QString copias = ui->txtCopias->text().trimmed();
            // Nine digits at most fit in 32 bits, so toInt() cannot overflow. "007" gives 7; "-3",
            // "1.5" and an empty box give 0 and are refused, and "100" is read but exceeds
            // kMaxCopias.
            static const QRegularExpression entero(QStringLiteral("^\\d{1,9}$"));
            const int32_t numero = entero.match(copias).hasMatch() ? copias.toInt() : 0;
            if (numero < 1 || numero > kMaxCopias) {
                aviso("ERROR_NUM_COPIAS");
                return;
            }
            // The printer and the copies are written only once the pages and the copy count have
            // passed.
            strImpresora = helpers::strImpresoraElegida(ui->cboImpresoras);
            lngCopias = numero;
            booAceptar = true;
            cerrar = true;
        }))
        booAceptar = false;
    if (cerrar)
        accept();
}

// Works piece by piece, adding pages as it goes: with bounds 1 to 10, "1,5,4-8" gives 1, 5, 4, 5,
// 6, 7, 8.
bool F_OPCIMP::booAgregarIntervalo(const QString &p_strTexto)
{
    bool ok = true;
    if (!helpers::atrapar(QStringLiteral("booAgregarIntervalo"), [&] {
            colPaginas = Collection();
            Collection piezas;
            KVG_STR::DescomponerCadena(p_strTexto, QStringLiteral(","), piezas, 0, true, false);
            for (const auto &entry : piezas) {
                const QString pieza = entry.value.toString();
                if (pieza.contains(u'-')) {
                    const QStringList partes = pieza.split(u'-');
                    int32_t desde = 0;
                    int32_t hasta = 0;
                    // The count is tested first, so partes[1] is read only when it exists. "1-2-3"
                    // has three parts and is refused, "8-4" runs backwards and is refused, and
                    // "5-5" gives one page.
                    if (partes.size() != 2 || !booValidarPagina(helpers::trimBlanks(partes[0]), desde)
                        || !booValidarPagina(helpers::trimBlanks(partes[1]), hasta) || hasta < desde) {
                        ok = false;
                        return;
                    }
                    AgregarPaginas(desde, hasta);
                } else {
                    int32_t pagina = 0;
                    if (!booValidarPagina(pieza, pagina)) {
                        ok = false;
                        return;
                    }
                    AgregarPaginas(pagina, pagina);
                }
            }
            // A text that yields no page at all is an error too.
            if (colPaginas.count() == 0)
                ok = false;
        }))
        ok = false;
    return ok;
}

bool F_OPCIMP::booValidarPagina(const QString &p_strTexto, int32_t &p_lngPagina) const
{
    p_lngPagina = 0;
    bool ok = false;
    helpers::sinAviso([&] {
        if (!Variant(p_strTexto).isNumeric())
            return;
        // The value is tested as a double and converted only once within the bounds, so a huge
        // number is refused before it could overflow int32_t. On refusal p_lngPagina stays 0.
        const double value = roundHalfEven(Val(p_strTexto));
        if (value < lngPaginaMin || value > lngPaginaMax)
            return;
        p_lngPagina = int32_t(value);
        ok = true;
    });
    return ok;
}

void F_OPCIMP::AgregarPaginas(int32_t p_lngDesde, int32_t p_lngHasta)
{
    // The 64-bit counter lets the loop end even if p_lngHasta is the largest 32-bit value. A start
    // above the end adds nothing.
    for (int64_t n = p_lngDesde; n <= p_lngHasta; ++n)
        if (n >= lngPaginaMin && n <= lngPaginaMax)
            colPaginas.add(Variant(int32_t(n)));
}
