#include "FormularioLista.h"

#include "Atrapar.h"
#include "Emblema.h"
#include "KVG_FOR.h"
#include "Pantallas.h"
#include "QORVA_MAIN.h"
#include "RunError.h"
#include "clsInterfazAlmacDAO36.h"
#include "clsgestorObjetos.h"
#include "ctrlLista.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QShortcut>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kTwips = ctrlLista::kTwipsPerPixel;
// The height of cmd(0) in the designs: the frame stands that much above the centre.
constexpr int kAltoBoton = 405;

}  // namespace

FormularioLista::FormularioLista(const QString &p_strNombre, QWidget *parent)
    : QWidget(parent), m_strNombre(p_strNombre)
{
    setObjectName(p_strNombre);
}

FormularioLista::~FormularioLista() = default;

void FormularioLista::PrepararControles(ctrlLista *p_grd, int p_intBotonEscape, int p_lngWidthLista,
                                        int p_lngHeightLista)
{
    // Control arrays: uic names their elements name_index; the screen tables know name(index).
    static const QRegularExpression elemento(QStringLiteral("^(cmd|Cbo|cbo|lblDat|Lbl|Fra|lblTitulo)_(\\d+)$"));
    for (QWidget *control : findChildren<QWidget *>()) {
        const QRegularExpressionMatch encontrado = elemento.match(control->objectName());
        if (encontrado.hasMatch())
            control->setObjectName(encontrado.captured(1) + u'(' + encontrado.captured(2) + u')');
    }
    for (QAbstractButton *boton : findChildren<QAbstractButton *>()) {
        static const QRegularExpression boton_cmd(QStringLiteral("^cmd\\((\\d+)\\)$"));
        const QRegularExpressionMatch encontrado = boton_cmd.match(boton->objectName());
        if (encontrado.hasMatch()) {
            const int indice = encontrado.captured(1).toInt();
            connect(boton, &QAbstractButton::clicked, this, [this, indice] { cmd_Click(indice); });
        }
    }
    if (p_intBotonEscape >= 0) {
        auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        connect(escape, &QShortcut::activated, this, [this, p_intBotonEscape] {
            if (QAbstractButton *boton = cmd(p_intBotonEscape); boton && boton->isEnabled())
                boton->click();
        });
    }

    // The window has no layout to give it a size hint: the design's own size is kept instead.
    m_tamanoDiseno = size();

    if (QLabel *escudo = findChild<QLabel *>(QStringLiteral("imgEscudo"))) {
        // The emblem in a square inside the label, drawn sharp for high-density screens too.
        escudo->setAlignment(Qt::AlignCenter);
        escudo->setPixmap(helpers::pixmapEmblema(qMin(escudo->width(), escudo->height()) - 4, 2));
        escudo->raise();
    }

    m_grd = p_grd;
    // The design's saved properties of the list control: 18 rows a page on the light grey.
    m_grd->setWidthLista(p_lngWidthLista);
    m_grd->setHeightLista(p_lngHeightLista);
    m_grd->setFilasPagina(18);
    m_grd->setBackColor(0x00E0E0E0);
    m_grd->UserControl_ReadProperties();
    connect(m_grd, &ctrlLista::DblClick, this, [this] { helpers::sinAviso([&] { cmd_Click(1); }); });
    connect(m_grd, &ctrlLista::BeforePrint, this, [this] { grd_BeforePrint(); });
}

QSize FormularioLista::sizeHint() const { return m_tamanoDiseno.isValid() ? m_tamanoDiseno : QWidget::sizeHint(); }

QAbstractButton *FormularioLista::cmd(int p_intIndice) const
{
    return findChild<QAbstractButton *>(QStringLiteral("cmd(%1)").arg(p_intIndice));
}

QLabel *FormularioLista::lblDat(int p_intIndice) const
{
    return findChild<QLabel *>(QStringLiteral("lblDat(%1)").arg(p_intIndice));
}

QLabel *FormularioLista::lblTitulo() const { return findChild<QLabel *>(QStringLiteral("lblTitulo(0)")); }

QFrame *FormularioLista::Fra(int p_intIndice) const
{
    return findChild<QFrame *>(QStringLiteral("Fra(%1)").arg(p_intIndice));
}

void FormularioLista::cmd_Click(int p_intIndice)
{
    // A command that waits for another window keeps the screen to itself.
    if (booOcupado())
        return;
    Comando(p_intIndice);
}

FormularioLista::Ocupado::Ocupado(FormularioLista &p_Form) : m_Form(&p_Form)
{
    if (++p_Form.m_intOcupado == 1)
        if (QFrame *marco = p_Form.Fra(0))
            marco->setEnabled(false);
}

FormularioLista::Ocupado::~Ocupado()
{
    if (m_Form && --m_Form->m_intOcupado == 0)
        if (QFrame *marco = m_Form->Fra(0))
            marco->setEnabled(true);
}

void FormularioLista::InicializarPantalla(const QString &p_strTitulo)
{
    helpers::atrapar(p_strTitulo, [&] { shell::InicializarPantalla(m_strNombre, this, strIdioma, false); });
    setWindowTitle(lblTitulo() ? lblTitulo()->text() : m_strNombre);
}

void FormularioLista::ConfigurarLista(const QString &p_strLista, const QString &p_strTitulo)
{
    using namespace QORVA_MAIN;
    helpers::atrapar(p_strTitulo, [&] { m_grd->setFicheroINI(strFicheroINI()); });
    helpers::atrapar(p_strTitulo, [&] { m_grd->setObjFormulario(this); });
    helpers::atrapar(p_strTitulo, [&] {
        if (!objBDLectura || !objBDEscritura)
            throw RunError::fromNumber(kErrObjectRequired);
        m_grd->setBDRead(objBDLectura->Dtb());
        m_grd->setBDWrite(objBDEscritura->Dtb());
    });
    helpers::atrapar(p_strTitulo, [&] { m_grd->setIdioma(strIdioma); });
    helpers::atrapar(p_strTitulo, [&] { m_grd->ConfigurarLista(p_strLista); });
    // A row picked after another user deleted it is told, and the list reloads.
    helpers::atrapar(p_strTitulo, [&] {
        m_grd->setAvisoFilaAusente(lblTitulo() ? lblTitulo()->text() : windowTitle(), mensaje(QStringLiteral("CLS"), 150));
    });
}

void FormularioLista::PosicionarEn(const QList<std::pair<QString, QString>> &p_colClaves)
{
    Collection seleccion;
    m_grd->InicializarColeccionSeleccion(seleccion);
    for (const auto &[campo, valor] : p_colClaves)
        ctrlLista::ModificarCampoElementoSel(seleccion, campo, valor);
    m_grd->Posicionar(seleccion);
}

Collection FormularioLista::instancia(const QString &p_strNombre) const
{
    if (const Variant *valor = Datos.find(p_strNombre))
        if (const auto coleccion = valor->toCollection())
            return *coleccion;
    return Collection();
}

QString FormularioLista::mensaje(const QString &p_strGrupo, int p_lngNumero) const
{
    return QORVA_MAIN::strObtenerMensaje(p_strGrupo, p_lngNumero, strIdioma);
}

void FormularioLista::ClaveDeclaracion(QString &p_strNif, int32_t &p_lngEjercicio, QString &p_strPeriodo,
                                       int32_t &p_lngSecuencia) const
{
    const Collection declarante = instancia(QStringLiteral("DECLARANTE"));
    const Collection declaracion = instancia(QStringLiteral("DECLARACION"));
    clsgestorObjetos &objetos = *QORVA_MAIN::objGestorObjetos;
    // The object manager converts each value to the type of the variable it is given.
    Variant texto = QString();
    objetos.RecuperarValor(QStringLiteral("DECLARANTE"), QStringLiteral("NIF"), texto, declarante);
    p_strNif = texto.toString();
    texto = QString();
    objetos.RecuperarValor(QStringLiteral("DECLARACION"), QStringLiteral("COD_PERIODO"), texto, declaracion);
    p_strPeriodo = texto.toString();
    Variant numero = int32_t(0);
    objetos.RecuperarValor(QStringLiteral("DECLARACION"), QStringLiteral("EJERCICIO"), numero, declaracion);
    p_lngEjercicio = numero.asLong();
    numero = int32_t(0);
    objetos.RecuperarValor(QStringLiteral("DECLARACION"), QStringLiteral("SECUENCIA"), numero, declaracion);
    p_lngSecuencia = numero.asLong();
}

void FormularioLista::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_booCargada) {
        m_booCargada = true;
        Centrar();
        Form_Load();
        // The first activation follows the load even where the platform sends none.
        QTimer::singleShot(0, this, [this] { Form_Activate(); });
    }
}

bool FormularioLista::event(QEvent *event)
{
    const bool resultado = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate && m_booCargada && !booFinPantalla)
        helpers::sinAviso([&] { Form_Activate(); });
    return resultado;
}

void FormularioLista::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    helpers::atrapar(QStringLiteral("Carga..."), [&] { Centrar(); });
}

void FormularioLista::Centrar()
{
    // Centred across, raised by one button height but never above the window's top, which would
    // hide the title band; never scaled (a small window clips it).
    QFrame *marco = Fra(0);
    if (!marco)
        return;
    const int izquierda = (width() - marco->width()) / 2;
    const int arriba = std::max(0, (height() - marco->height()) / 2 - kAltoBoton / kTwips);
    marco->move(izquierda, arriba);
}

void FormularioLista::closeEvent(QCloseEvent *event)
{
    // A command still waiting for a window of its own keeps this one open.
    if (booOcupado()) {
        event->ignore();
        return;
    }
    if (!booFinPantalla) {
        helpers::sinAviso([&] { Form_Unload(); });
        booFinPantalla = true;
        emit Descargado();
    }
    QWidget::closeEvent(event);
    // A window that closes itself takes its frame in the main window's area with it.
    if (auto *hija = qobject_cast<QMdiSubWindow *>(parentWidget()))
        QTimer::singleShot(0, hija, &QWidget::close);
}

void FormularioLista::grd_BeforePrint()
{
    int32_t tipo = 0;
    QString subtitulo;
    bool conSubtitulo = false;
    int16_t fuente = 9;
    DatosImpresion(tipo, subtitulo, conSubtitulo, fuente);
    helpers::sinAviso([&] { m_grd->setTipoImpresion(tipo); });
    helpers::sinAviso([&] { m_grd->setStrTituloImpresion(lblTitulo() ? lblTitulo()->text() : QString()); });
    if (conSubtitulo)
        helpers::sinAviso([&] { m_grd->setStrSubTituloImpresion(subtitulo); });
    helpers::sinAviso([&] { m_grd->setStrTituloModelo(QStringLiteral("349")); });
    helpers::sinAviso([&] { m_grd->setIntTamañoFuenteImpresion(fuente); });
}
