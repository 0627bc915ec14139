#include "F_IMPORTAR.h"

#include "CodePage.h"
#include "F_AVANCE.h"
#include "F_MOSTRAR.h"
#include "FlexGrid.h"
#include "Folders.h"
#include "FormControls.h"
#include "FuncionesBasicas.h"
#include "HelperSupport.h"
#include "KVG_BAS.h"
#include "KVG_FIC.h"
#include "LectorLineas.h"
#include "MessageBox.h"
#include "RunError.h"
#include "ClsFormato.h"
#include "clsEntidad.h"
#include "clsGesImportacion.h"
#include "clsProcesadorFicheros.h"
#include "iImportador.h"
#include "ui_F_IMPORTAR.h"
#include "Idioma.h"
#include "DialogoFicheros.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>

namespace {

constexpr int kTwips = 15;
constexpr int kHueco = 30;             // twips between bands
constexpr int kMaximoLog = 500;        // rejected records listed in the log
constexpr int kMaximoFilasGrid = 500;  // records shown in a band's grid
constexpr int kMaximoTextos = 500;     // importer texts listed in a run
constexpr int kMaximoLineaLog = 1000;  // characters of a rejected line kept in the log
constexpr int kRefrescoMs = 50;        // screen work during a processing or a run
constexpr int kRefrescoGridsMs = 500;  // new rows of the grids painted during a processing

const QString kRechazarTodo = QStringLiteral("No se tratan más registros debido un error graves en el fichero.");

int top(const QWidget *w) { return w->y() * kTwips; }
int alto(const QWidget *w) { return w->height() * kTwips; }
void ponerTop(QWidget *w, double twips) { w->move(w->x(), int(std::lround(twips / kTwips))); }
void ponerAlto(QWidget *w, double twips) { w->resize(w->width(), int(std::lround(twips / kTwips))); }

// Runs one statement of a routine that traps statement by statement: a failure is shown in an
// information box titled with the routine's label, and the routine goes on. A template, not a
// std::function: the processing runs several per record and each would allocate its closure.
template <typename Sentencia>
bool paso(const QString &titulo, Sentencia &&sentencia)
{
    try {
        sentencia();
        return true;
    } catch (const std::exception &error) {
        helpers::reportFailure(titulo, RunError::describe(error));
        return false;
    }
}

// A statement whose failure is ignored.
template <typename Sentencia>
void silencioso(Sentencia &&sentencia)
{
    try {
        sentencia();
    } catch (const std::exception &) {
    }
}

QString conMiles(int64_t numero) { return QLocale(QLocale::Spanish, QLocale::Spain).toString(qlonglong(numero)); }

// Each byte of a line is one character: 256 entries decode a line into an existing buffer.
using TablaBytes = std::array<char16_t, 256>;

// What decoding gives for each byte with the chosen character set ("ASCII" read from the OEM code
// page) and then the reduction to the host repertoire, which takes each character on its own;
// none when some byte does not come out as exactly one character.
std::optional<TablaBytes> tablaDecodificacion(bool p_booAscii)
{
    QString decodificados(256, u' ');
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        QString texto = platform::fromAnsi(QByteArrayView(&byte, 1));
        if (p_booAscii)
            texto = FuncionesBasicas::strConvertirOEM_ANSI(texto);
        if (texto.size() != 1)
            return std::nullopt;
        decodificados[b] = texto.at(0);
    }
    FuncionesBasicas::booConvertirHOST(decodificados);
    if (decodificados.size() != 256)
        return std::nullopt;
    TablaBytes tabla{};
    std::copy_n(reinterpret_cast<const char16_t *>(decodificados.constData()), 256, tabla.begin());
    return tabla;
}

// "K_" and the record's number, in one allocation: every kept record keeps its key.
QString claveRegistro(int64_t p_lngNumero)
{
    char texto[24];
    const int largo = std::snprintf(texto, sizeof texto, "K_%lld", static_cast<long long>(p_lngNumero));
    return QString::fromLatin1(texto, largo);
}

bool esByteIndefinido(uchar byte) { return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D; }

// Where the first byte that Windows-1252 leaves undefined is, -1 when none.
qsizetype primerByteIndefinido(QByteArrayView p_linea)
{
    for (qsizetype i = 0; i < p_linea.size(); ++i)
        if (esByteIndefinido(uchar(p_linea[i])))
            return i;
    return -1;
}

// What a click on a sentence label does.
class ClicEtiqueta : public QObject {
public:
    ClicEtiqueta(QObject *parent, std::function<void()> accion) : QObject(parent), m_accion(std::move(accion)) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            m_accion();
        return false;
    }

private:
    std::function<void()> m_accion;
};

}  // namespace

F_IMPORTAR::F_IMPORTAR(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::F_IMPORTAR>())
{
    ui->setupUi(this);
    // uic names an element "cmd_1"; the screens know it as "cmd(1)".
    static const QRegularExpression elemento(QStringLiteral("^([A-Za-z]+)_(\\d+)$"));
    for (QWidget *hijo : findChildren<QWidget *>()) {
        const QRegularExpressionMatch m = elemento.match(hijo->objectName());
        if (m.hasMatch())
            hijo->setObjectName(QStringLiteral("%1(%2)").arg(m.captured(1), m.captured(2)));
    }
    setFixedSize(size());
    ui->GrdEntidad_0->setCols(100);
    ui->GrdEntidad_0->setRows(2);
    ui->GrdEntidad_0->setFixedRows(1);
    for (int i = 0; i <= 4; ++i)
        connect(boton(i), &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    connect(ui->cmdBuscar, &QPushButton::clicked, this, &F_IMPORTAR::cmdBuscar_Click);
    connect(ui->cboJuego, &QComboBox::activated, this, [this](int indice) {
        if (!m_booCargando && objGesImportacion)
            silencioso([&] { objGesImportacion->setStrParametroIni(QStringLiteral("Juego Caracteres"), QString::number(indice)); });
    });
    connect(ui->txt_0, &QLineEdit::selectionChanged, this, [] {});
    ui->lblFrase_2->installEventFilter(new ClicEtiqueta(this, [this] {
        if (ui->opt_0->isEnabled())
            ui->opt_0->setChecked(true);
    }));
    ui->lblFrase_3->installEventFilter(new ClicEtiqueta(this, [this] {
        if (ui->opt_1->isEnabled())
            ui->opt_1->setChecked(true);
    }));
    ui->txt_0->installEventFilter(new ClicEtiqueta(this, [this] { ui->txt_0->selectAll(); }));
    m_strFicheroLog = KVG_FIC::strComponerRuta(platform::windowsFolder(), QStringLiteral("Importacion.Log"));
}

F_IMPORTAR::~F_IMPORTAR()
{
    if (objGesImportacion)
        gimp::LiberarConAvance(objGesImportacion->objGestorMensajes, [this] { m_colDatos.clear(); });
}

QWidget *F_IMPORTAR::control(const QString &p_strNombre, int p_intIndice) const
{
    return qobject_cast<QWidget *>(helpers::tryFindControl(const_cast<F_IMPORTAR *>(this), p_strNombre, p_intIndice));
}

QLabel *F_IMPORTAR::etiqueta(const QString &p_strNombre, int p_intIndice) const
{
    return qobject_cast<QLabel *>(control(p_strNombre, p_intIndice));
}

QPushButton *F_IMPORTAR::boton(int p_intIndice) const { return qobject_cast<QPushButton *>(control(QStringLiteral("cmd"), p_intIndice)); }

FlexGrid *F_IMPORTAR::grid(int p_intIndice) const { return qobject_cast<FlexGrid *>(control(QStringLiteral("GrdEntidad"), p_intIndice)); }

QString F_IMPORTAR::strMensajeImportacion(const QString &p_strCodigo) const
{
    if (!objGesImportacion)
        return QString();
    return objGesImportacion->objGestorMensajes.strMensaje(p_strCodigo);
}

// ---------------------------------------------------------------- load, steps, buttons

void F_IMPORTAR::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_booCargado)
        return;
    m_booCargado = true;
    Cargar();
    if (m_booPrimeraActivacion) {
        m_booPrimeraActivacion = false;
        move(x(), y() - 110 / kTwips);
    }
}

void F_IMPORTAR::Cargar()
{
    const QString titulo = QStringLiteral("Form Load");
    paso(titulo, [&] {
        m_lngAlturaGrid = alto(ui->GrdEntidad_0);
        m_lngAlturaRectangulo = alto(ui->shaRectangulo_0);
    });
    if (!objGesImportacion) {
        helpers::reportFailure(titulo, RunError::standardDescription(91));
        return;
    }
    clsGesImportacion &gestor = *objGesImportacion;
    paso(titulo, [&] { gestor.objGestorMensajes.CargarMensajes(this, QStringLiteral("M_CAPTION")); });
    paso(titulo, [&] {
        for (const Collection::Entry &item : gestor.colEntidades) {
            const auto entidad = item.value.objectAs<clsEntidad>();
            if (entidad && entidad->booComprobarExistencia()) {
                for (int k = 0; k <= 3; ++k)
                    etiqueta(QStringLiteral("lblFrase"), k)->setText(entidad->colFrases.item(k + 1).toString());
            }
        }
    });
    paso(titulo, [&] {
        ui->lblNotaPaso2->setVisible(!gestor.strNotaPaso2.isEmpty());
        ui->lblNotaPaso2->setText(gestor.strNotaPaso2);
    });
    paso(titulo, [&] { MostrarPaso(); });
    m_booCargando = true;
    paso(titulo, [&] { CargarCombos(); });
    paso(titulo, [&] { ui->txt_0->setText(gestor.strParametroIni(QStringLiteral("Fichero"))); });
    m_booCargando = false;
    paso(titulo, [&] {
        if (ui->cboFormato->currentIndex() < 0 && ui->cboFormato->count() > 0)
            ui->cboFormato->setCurrentIndex(0);
    });
    m_booPrimeraActivacion = true;
}

void F_IMPORTAR::CargarCombos()
{
    ui->cboJuego->clear();
    ui->cboJuego->addItems({QStringLiteral("ANSI"), QStringLiteral("ASCII")});
    ui->cboJuego->setCurrentIndex(0);
    auto posicion = [&](const QString &clave, int cuantos) {
        bool numero = false;
        const int valor = objGesImportacion->strParametroIni(clave).toInt(&numero);
        return numero && valor >= 0 && valor < cuantos ? valor : -1;
    };
    if (const int juego = posicion(QStringLiteral("Juego Caracteres"), 2); juego >= 0)
        ui->cboJuego->setCurrentIndex(juego);
    ui->cboFormato->clear();
    for (const Collection::Entry &item : objGesImportacion->colFormatosImportacion)
        ui->cboFormato->addItem(item.value.objectAs<clsFtoImportacion>()->strDescripcion);
    ui->cboFormato->setCurrentIndex(posicion(QStringLiteral("Formato Importacion"), ui->cboFormato->count()));
}

void F_IMPORTAR::MostrarPaso()
{
    silencioso([&] {
        ui->lblMensajePasoTitulo->setText(strMensajeImportacion(QStringLiteral("M_MSG_PASO_%1_TITULO").arg(m_lngPaso)));
        ui->lblMensajePasoExplicacion->setText(strMensajeImportacion(QStringLiteral("M_MSG_PASO_%1_EXPLICACION").arg(m_lngPaso)));
    });
    for (int i = 0; i <= 3; ++i)
        silencioso([&] { control(QStringLiteral("Fra"), i)->setVisible(i == m_lngPaso); });
    boton(0)->setEnabled(m_lngPaso == 2);
    boton(1)->setEnabled(m_lngPaso < 3);
    boton(4)->setVisible(m_lngPaso == 1 && objGesImportacion && objGesImportacion->BooHabilitarButonLErrores);
    silencioso([&] {
        ui->lblFichero->setText(ui->txt_0->text());
        ui->lblTama->clear();
        const QFileInfo fichero(helpers::trimBlanks(ui->txt_0->text()));
        if (fichero.isFile())
            ui->lblTama->setText(conMiles(fichero.size()) + u' ' + strMensajeImportacion(QStringLiteral("M_BYTES")));
    });
    const bool existen = m_booExistenRegistros;
    for (int k = 0; k <= 3; ++k)
        etiqueta(QStringLiteral("lblFrase"), k)->setEnabled(existen);
    ui->opt_0->setEnabled(existen);
    ui->opt_1->setEnabled(existen);
    if (existen && objGesImportacion) {
        ui->opt_0->setEnabled(objGesImportacion->BooHabilitarOpt0);
        ui->lblFrase_2->setEnabled(objGesImportacion->BooHabilitarOpt0);
    }
    silencioso([&] {
        boton(1)->setText(m_lngPaso == 2 ? strMensajeImportacion(QStringLiteral("M_IMPORTAR"))
                                         : strMensajeImportacion(boton(1)->property("Tag").toString()));
    });
    if (m_lngPaso == 0) {
        boton(3)->hide();
        const QString guiones = QStringLiteral(" .").repeated(100);
        ui->lbl_1->setText(ui->lbl_1->text() + guiones);
        ui->lbl_2->setText(ui->lbl_2->text() + guiones);
    } else if (m_lngPaso == 1) {
        silencioso([&] { boton(3)->setText(strMensajeImportacion(QStringLiteral("M_REGISTROS_RECHAZADOS"))); });
        // The Basque caption is longer than the design's button: widen it and keep the error
        // list's button beside it.
        const int ancho = std::max(boton(3)->width(), boton(3)->sizeHint().width());
        const int hueco = boton(4)->x() - boton(3)->geometry().right();
        boton(3)->resize(ancho, boton(3)->height());
        boton(4)->move(std::max(boton(4)->x(), boton(3)->geometry().right() + hueco), boton(4)->y());
        boton(3)->show();
    } else {
        boton(3)->hide();
    }
    QCoreApplication::processEvents();
}

void F_IMPORTAR::cmd_Click(int p_intIndice)
{
    paso(QStringLiteral("cmd Click"), [&] {
        switch (p_intIndice) {
        case 0:
            --m_lngPaso;
            CambioDePaso(false);
            break;
        case 1:
            if (!booValidarPaso())
                return;
            ++m_lngPaso;
            CambioDePaso(true);
            break;
        case 2:
            close();
            break;
        case 3:
            if (m_lngPaso > 0)
                MostrarRechazados();
            break;
        case 4:
            if (objGesImportacion && objGesImportacion->objArbolErrores)
                objGesImportacion->objArbolErrores->MostrarVentana(objGesImportacion->objGestorMensajes, true);
            break;
        default:
            break;
        }
    });
}

void F_IMPORTAR::CambioDePaso(bool p_booSiguiente)
{
    m_lngPaso = std::clamp(m_lngPaso, 0, 3);
    MostrarPaso();
    m_booProcesando = true;
    if (m_lngPaso == 1 && p_booSiguiente) {
        CargarDatosImportar();
        ProcesarFichero();
    } else if (m_lngPaso == 2) {
        for (QRadioButton *opcion : {ui->opt_0, ui->opt_1}) {
            opcion->setAutoExclusive(false);
            opcion->setChecked(false);
            opcion->setAutoExclusive(true);
        }
    } else if (m_lngPaso == 3) {
        Collection estados;
        KVG_BAS::GuardarEstadoControles(this, estados, true);
        RealizarImportacion();
        KVG_BAS::RecuperarEstadoControles(this, estados);
    }
    m_booProcesando = false;
}

bool F_IMPORTAR::booValidarPaso()
{
    const QString titulo = windowTitle();
    auto aviso = [&](const QString &codigo) {
        platform::messageBox().show(titulo, strMensajeImportacion(codigo), platform::MsgIcon::Information,
                                    platform::MsgButtons::Ok);
    };
    bool correcto = true;
    if (m_lngPaso == 0) {
        const QString fichero = helpers::trimBlanks(ui->txt_0->text());
        if (fichero.isEmpty()) {
            aviso(QStringLiteral("M_ERROR_FALTA_FICHERO"));
            ui->txt_0->setFocus();
            return false;
        }
        if (!KVG_FIC::booExisteFichero(fichero)) {
            aviso(QStringLiteral("M_ERROR_FICHERO_NO_ENCONTRADO"));
            ui->txt_0->setFocus();
            return false;
        }
        if (!paso(QStringLiteral("Validar"), [&] { objGesImportacion->setStrParametroIni(QStringLiteral("Fichero"), ui->txt_0->text()); }))
            correcto = false;
        if (ui->cboFormato->currentIndex() < 0) {
            aviso(QStringLiteral("M_SELECCIONAR_FORMATO"));
            ui->cboFormato->setFocus();
            return false;
        }
        return correcto;
    }
    if (m_lngPaso == 1)  // a cancelled or failed processing leaves nothing to import
        return m_booProcesoCompleto && m_booHayImportables;
    if (m_lngPaso == 2) {
        for (QRadioButton *opcion : {ui->opt_0, ui->opt_1}) {
            if ((!opcion->isEnabled() && !m_booExistenRegistros) || opcion->isChecked())
                return true;
        }
        aviso(QStringLiteral("M_ERROR_SELECCION"));
        return false;
    }
    return true;
}

void F_IMPORTAR::cmdBuscar_Click()
{
    silencioso([&] {
        const QString filtro = strMensajeImportacion(QStringLiteral("M_TODOS")) + QStringLiteral(" (*);;") +
                               strMensajeImportacion(QStringLiteral("M_TEXTO")) + QStringLiteral(" (*.txt)");
        const QString carpeta = QFileInfo(helpers::trimBlanks(ui->txt_0->text())).path();
        QFileDialog dialogo(this, QString(), ui->txt_0->text().isEmpty() ? QString() : carpeta, filtro);
        platform::prepararDialogoFicheros(dialogo);
        dialogo.setFileMode(QFileDialog::ExistingFile);
        const QString elegido =
            dialogo.exec() == QDialog::Accepted && !dialogo.selectedFiles().isEmpty() ? dialogo.selectedFiles().constFirst() : QString();
        if (elegido.isEmpty())
            return;  // cancelled: the box and the setting stay
        ui->txt_0->setText(elegido);
        objGesImportacion->setStrParametroIni(QStringLiteral("Fichero"), elegido);
    });
}

void F_IMPORTAR::closeEvent(QCloseEvent *event)
{
    if (!booDescargar()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void F_IMPORTAR::reject() { close(); }

bool F_IMPORTAR::booDescargar()
{
    if (!booActivo)
        return true;
    if (m_booProcesando)
        return false;
    if (m_lngPaso == 1 || m_lngPaso == 2) {
        const platform::MsgAnswer respuesta =
            platform::messageBox().show(windowTitle(), strMensajeImportacion(QStringLiteral("M_CONFIRMAR")),
                                        platform::MsgIcon::Question, platform::MsgButtons::YesNo);
        if (respuesta != platform::MsgAnswer::Yes)
            return false;
    }
    booActivo = false;
    emit descargada();
    return true;
}

int32_t F_IMPORTAR::MensajeSiNo(const QString &p_strMensaje)
{
    try {
        return int32_t(platform::messageBox().show(windowTitle(), p_strMensaje, platform::MsgIcon::Question,
                                                   platform::MsgButtons::YesNo));
    } catch (...) {
        return 0;
    }
}

int32_t F_IMPORTAR::lngMsgBox(const QString &p_strCaption, int32_t p_lngParametros, const QString &p_strTitulo)
{
    try {
        static const platform::MsgButtons botones[] = {platform::MsgButtons::Ok, platform::MsgButtons::OkCancel,
                                                       platform::MsgButtons::AbortRetryIgnore, platform::MsgButtons::YesNoCancel,
                                                       platform::MsgButtons::YesNo, platform::MsgButtons::RetryCancel};
        const int codigoBotones = p_lngParametros & 7;
        platform::MsgIcon icono = platform::MsgIcon::None;
        switch (p_lngParametros & 0x70) {
        case 16: icono = platform::MsgIcon::Critical; break;
        case 32: icono = platform::MsgIcon::Question; break;
        case 48: icono = platform::MsgIcon::Exclamation; break;
        case 64: icono = platform::MsgIcon::Information; break;
        default: break;
        }
        return int32_t(platform::messageBox().show(p_strTitulo, p_strCaption, icono, botones[codigoBotones <= 5 ? codigoBotones : 0],
                                                   ((p_lngParametros >> 8) & 3) + 1));
    } catch (...) {
        return 0;
    }
}

bool F_IMPORTAR::booVisibleCancelar() const
{
    try {
        return objGesImportacion && objGesImportacion->objAppImportacion && objGesImportacion->objAppImportacion->booVisibleCancelar();
    } catch (...) {
        return false;
    }
}

bool F_IMPORTAR::booCampoMostrable(const Collection &p_colCampo) const
{
    try {
        // The viewer attributes: words each ended by a comma ("FILLER,").
        const QStringList palabras = p_colCampo.item(13).toString().split(u',');
        for (const QString &palabra : palabras) {
            const QString p = helpers::upperTrim(palabra);
            if (p == u"IMPORTACION_OCULTO" || p == u"FILLER")
                return false;
        }
        return true;
    } catch (...) {
        return false;
    }
}

void F_IMPORTAR::MostrarRechazados()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
        F_MOSTRAR visor(this);
        visor.strFichero = m_strFicheroLog;
        visor.exec();
    }
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

// ---------------------------------------------------------------- bands of the processing page

QWidget *F_IMPORTAR::CargarControl(const QString &p_strNombre, int p_intIndice, int p_lngTopTwips, const QString &p_strCaption)
{
    QWidget *modelo = control(p_strNombre, 0);
    if (!modelo)
        return nullptr;
    QWidget *nuevo = control(p_strNombre, p_intIndice);
    if (!nuevo) {
        if (auto *grid0 = qobject_cast<FlexGrid *>(modelo)) {
            auto *g = new FlexGrid(modelo->parentWidget());
            g->setCols(grid0->Cols());
            g->setRows(2);
            g->setFixedRows(1);
            nuevo = g;
        } else if (auto *etiqueta0 = qobject_cast<QLabel *>(modelo)) {
            auto *l = new QLabel(modelo->parentWidget());
            l->setAlignment(etiqueta0->alignment());
            l->setFrameShape(etiqueta0->frameShape());
            nuevo = l;
        } else if (auto *marco0 = qobject_cast<QFrame *>(modelo)) {
            auto *f = new QFrame(modelo->parentWidget());
            f->setFrameShape(marco0->frameShape());
            nuevo = f;
        } else {
            return nullptr;
        }
        nuevo->setObjectName(helpers::controlObjectName(p_strNombre, p_intIndice));
        nuevo->setGeometry(modelo->geometry());
        nuevo->setFont(modelo->font());
        nuevo->setPalette(modelo->palette());
    }
    silencioso([&] { nuevo->setVisible(true); });
    silencioso([&] { ponerTop(nuevo, p_lngTopTwips); });
    helpers::setControlCaption(nuevo, p_strCaption);
    return nuevo;
}

void F_IMPORTAR::InicializarContadores()
{
    for (const QString &nombre : {QStringLiteral("lblRechazados"), QStringLiteral("lblProcesados"), QStringLiteral("lblCorrectos"),
                                  QStringLiteral("lblErroneos")}) {
        for (QObject *c : helpers::formControls(this)) {
            if (helpers::controlName(c) == nombre)
                helpers::setControlCaption(c, QStringLiteral("0"));
        }
    }
    m_contadores.clear();
    m_etiquetasContador.clear();
}

void F_IMPORTAR::CargarDatosImportar()
{
    const QString titulo = QStringLiteral("Cargar Datos Importar");
    QWidget *rect0 = ui->shaRectangulo_0;
    QWidget *rect99 = ui->shaRectangulo_99;
    QWidget *ent99 = ui->lblEntidad_99;
    QWidget *rech99 = ui->lblRechazados_99;
    const int n = objGesImportacion ? objGesImportacion->colEntidades.count() : 0;
    paso(titulo, [&] {
        ponerAlto(ui->GrdEntidad_0, m_lngAlturaGrid);
        ponerAlto(rect0, m_lngAlturaRectangulo);
    });
    paso(titulo, [&] {
        ponerTop(rect99, top(rect0) + alto(rect0) + kHueco);
        ponerTop(ent99, top(rect99) + 50);
        ponerTop(rech99, top(ent99));
    });
    paso(titulo, [&] {
        const double libre = alto(rect0->parentWidget()) - top(rect0) - (alto(rect99) + kHueco) - 60;
        if (libre > 0 && n >= 1) {
            const double banda = roundHalfEven(libre / n - kHueco);
            const double crecimiento = banda - alto(rect0);
            if (crecimiento >= 1) {
                ponerAlto(rect0, alto(rect0) + crecimiento);
                ponerAlto(ui->GrdEntidad_0, alto(ui->GrdEntidad_0) + crecimiento);
                ponerTop(rect99, top(rect99) + crecimiento);
                ponerTop(ent99, top(ent99) + crecimiento);
                ponerTop(rech99, top(ent99));
            }
        }
    });
    paso(titulo, [&] {
        QList<QObject *> sobrantes;
        for (QObject *c : helpers::formControls(this)) {
            const int i = helpers::controlIndex(c);
            static const QStringList arrays = {QStringLiteral("lblEntidad"), QStringLiteral("lblProcesados"),
                                               QStringLiteral("lblCorrectos"), QStringLiteral("lblErroneos"),
                                               QStringLiteral("lblRechazados"), QStringLiteral("shaRectangulo"),
                                               QStringLiteral("GrdEntidad")};
            if (i != 0 && i != 99 && i > 0 && arrays.contains(helpers::controlName(c)))
                sobrantes << c;
        }
        qDeleteAll(sobrantes);
        rech99->setProperty("text", QStringLiteral("0"));
    });
    const int paso30 = alto(rect0) + kHueco;
    for (int i = 0; i < n; ++i) {
        const auto entidad = objGesImportacion->entidad(i + 1);
        paso(titulo, [&] {
            if (i == 0) {
                ui->lblEntidad_0->setText(entidad->strDescripcionPlural);
                for (const char *nombre : {"lblProcesados", "lblCorrectos", "lblErroneos", "lblRechazados"})
                    etiqueta(QString::fromLatin1(nombre), 0)->setText(QStringLiteral("0"));
            } else {
                QWidget *anterior = control(QStringLiteral("lblEntidad"), i - 1);
                QWidget *ent = CargarControl(QStringLiteral("lblEntidad"), i, top(anterior) + paso30, entidad->strDescripcionPlural);
                for (const char *nombre : {"lblProcesados", "lblCorrectos", "lblErroneos", "lblRechazados"})
                    CargarControl(QString::fromLatin1(nombre), i, top(ent), QStringLiteral("0"));
                QWidget *rect = CargarControl(QStringLiteral("shaRectangulo"), i,
                                              top(control(QStringLiteral("shaRectangulo"), i - 1)) + paso30, QString());
                rect->hide();
                CargarControl(QStringLiteral("GrdEntidad"), i, top(grid(i - 1)) + paso30, QString());
                ponerTop(rect99, top(rect99) + paso30);
                ponerTop(ent99, top(ent99) + paso30);
                ponerTop(rech99, top(ent99));
            }
        });
        paso(titulo, [&] { ConfigurarGrid(grid(i), *entidad); });
    }
}

// ---------------------------------------------------------------- record processing

Collection F_IMPORTAR::descripcionesCampos(const QString &p_strTipo) const
{
    // The chosen format: the bands are set up before the processing takes it.
    Collection campos;
    const Variant *item = objGesImportacion->colFormatosImportacion.at(ui->cboFormato->currentIndex() + 1);
    if (const auto formato = item ? item->objectAs<clsFtoImportacion>() : nullptr)
        formato->objGesFicheros->ObtenerDatosFormato(p_strTipo, campos);
    return campos;
}

QString F_IMPORTAR::strCabeceraCampo(const QString &p_strTipo, const Collection &p_colCampo) const
{
    const QString descripcion = p_colCampo.item(9).toString();
    if (!objGesImportacion)
        return descripcion;
    // The format table holds one description, in Castilian; Basque headings live in the
    // wizard's message table. A field without one there keeps its description, silently.
    const clsGesMSG &mensajes = objGesImportacion->objGestorMensajes;
    if (!Idioma::leer(mensajes.strIdioma).booEuskera())
        return descripcion;
    const QString codigo = QStringLiteral("M_CAMPO_%1_%2")
                               .arg(helpers::upperTrim(p_strTipo), helpers::upperTrim(p_colCampo.item(8).toString()));
    if (!mensajes.colMensajes.contains(codigo))
        return descripcion;
    const QString texto = mensajes.strMensaje(codigo);
    return texto.isEmpty() ? descripcion : texto;
}

void F_IMPORTAR::ConfigurarGrid(FlexGrid *p_Grid, const clsEntidad &p_Entidad)
{
    const QString titulo = QStringLiteral("Configurar Grid");
    if (!p_Grid)
        return;
    paso(titulo, [&] {
        while (p_Grid->Rows() > 2)
            p_Grid->RemoveItem(1);
        for (int c = 0; c < p_Grid->Cols(); ++c)
            p_Grid->setTextMatrix(1, c, QString());
    });
    Collection campos;
    paso(titulo, [&] { campos = descripcionesCampos(p_Entidad.strTipoRegistro); });
    const int anchoX = fontMetrics().horizontalAdvance(u'X') * kTwips;
    for (int c = 0; c < p_Grid->Cols(); ++c) {
        paso(titulo, [&] {
            const int f = c + 1;
            const std::optional<Collection> campo = f <= campos.count() ? campos.item(f).toCollection() : std::nullopt;
            if (campo && booCampoMostrable(*campo)) {
                const QString descripcion = strCabeceraCampo(p_Entidad.strTipoRegistro, *campo);
                p_Grid->setTextMatrix(0, c, descripcion);
                // A column as wide as its field, but never narrower than its heading: a cut
                // heading leaves the user guessing which field a short value belongs to.
                const int cabecera =
                    (p_Grid->horizontalHeader()->fontMetrics().horizontalAdvance(descripcion) + 12) * kTwips;
                p_Grid->setColWidth(c, descripcion.isEmpty()
                                           ? 0
                                           : std::max({500, campo->item(5).asLong() * anchoX, cabecera}));
                p_Grid->setColAlignment(c, helpers::upperTrim(campo->item(6).toString()) == u"NUM" ? 7 : 1);
            } else {
                p_Grid->setColWidth(c, 0);
            }
        });
    }
}

void F_IMPORTAR::AgregarFilaGrid(const QString &p_strRegistro, const QString &p_strTipo, FlexGrid *p_Grid)
{
    paso(QStringLiteral("Configurar Grid"), [&] {
        if (!p_Grid || p_Grid->Rows() > kMaximoFilasGrid)
            return;
        auto nombres = m_camposGrid.constFind(p_strTipo);
        if (nombres == m_camposGrid.constEnd()) {
            QStringList lista;
            for (const Collection::Entry &campo : descripcionesCampos(p_strTipo))
                lista << campo.value.toCollection()->item(8).toString();
            nombres = m_camposGrid.insert(p_strTipo, lista);
        }
        // Only the record's own columns get cells: the rest of the designed 100 stay hidden and
        // empty, and a row of 100 items each cost more than the record's processing.
        const int fila = p_Grid->Rows();
        const int filaTabla = p_Grid->rowCount();
        p_Grid->insertRow(filaTabla);
        const int columnas = std::min(int(nombres->size()), p_Grid->Cols());
        QAbstractItemModel *modelo = p_Grid->model();
        const bool ordenado = p_Grid->isSortingEnabled();
        {
            // The view hears of the row's cells once, as one block, rather than three times a
            // cell (placed, text, alignment). Unsorted, those changes announce nothing else.
            const QSignalBlocker quieto(ordenado ? nullptr : modelo);
            for (int c = 0; c < columnas; ++c)
                p_Grid->fillCell(fila, c,
                                 m_formato->objGesFicheros->strFTO_ExtraerCampo(p_strRegistro, nombres->at(c), QString(), 0,
                                                                                p_strTipo));
        }
        if (!ordenado && columnas > 0)
            emit modelo->dataChanged(modelo->index(filaTabla, 0), modelo->index(filaTabla, columnas - 1));
        if (helpers::upperTrim(p_Grid->TextMatrix(1, 0)).isEmpty() && p_Grid->Rows() >= 3)
            p_Grid->RemoveItem(1);
    });
}

void F_IMPORTAR::AlmacenarDato(const Collection &p_colMac, const QString &p_strEntidad, const QString &p_strClave,
                               const QString &p_strClavePadre, QStringList *p_lstClavesMac, int64_t p_lngLinea)
{
    paso(QStringLiteral("Almacenar Dato"), [&] {
        auto dato = p_lstClavesMac
                        ? clsDatoImp::empaquetado(p_colMac, *p_lstClavesMac, p_strEntidad, p_strClave, p_strClavePadre, m_bloques)
                        : std::make_shared<clsDatoImp>(p_colMac, p_strEntidad, p_strClave, p_strClavePadre);
        dato->lngLinea = p_lngLinea;
        m_colDatos.add(Variant(std::shared_ptr<ObjectBase>(std::move(dato))), p_strClave);
    });
}

std::shared_ptr<clsDatoImp> F_IMPORTAR::booObtenerDato(const QString &p_strClave) const
{
    const Variant *item = m_colDatos.find(p_strClave);
    return item ? item->objectAs<clsDatoImp>() : nullptr;
}

bool F_IMPORTAR::booAsociarAscendientes(Collection &p_colValores, const clsEntidad &p_Entidad, const Collection &p_colMac,
                                        const Collection &p_colUltimasClaves)
{
    try {
        p_colValores.add(Variant(p_colMac), p_Entidad.strNombre);
        if (p_Entidad.booEsRaiz())
            return true;
        QString clave = p_colUltimasClaves.item(p_Entidad.strPadre).toString();
        if (clave.isEmpty())
            return false;
        for (int pasos = 0; !clave.isEmpty() && pasos <= m_colDatos.count(); ++pasos) {
            const auto dato = booObtenerDato(clave);
            if (!dato)
                return false;
            p_colValores.add(Variant(dato->colMac()), dato->strEntidad);
            const auto entidad = objGesImportacion->entidad(dato->strEntidad);
            if (!entidad)
                return false;
            if (entidad->booEsRaiz())
                return true;
            clave = p_colUltimasClaves.item(entidad->strPadre).toString();
        }
        return false;
    } catch (const std::exception &error) {
        helpers::reportFailure(QString(), RunError::describe(error));
        return false;
    }
}

void F_IMPORTAR::RegistrarRechazo(int64_t p_lngRechazado, const QString &p_strRegistro, Collection &p_colNotas,
                                  int64_t p_lngLargo)
{
    try {
        if (p_lngRechazado > kMaximoLog)
            return;
        // Open from the first entry to the end of the processing (CerrarRegistro); each entry is
        // flushed, so the log on disk is whole at every moment.
        if (!m_log) {
            auto log = std::make_unique<QFile>(m_strFicheroLog);
            const bool nuevo = !log->exists();
            if (!log->open(QIODevice::Append))
                return;
            if (nuevo)
                log->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            m_log = std::move(log);
        }
        QString registro = p_strRegistro;
        const int64_t largo = p_lngLargo >= 0 ? p_lngLargo : p_strRegistro.size();
        if (largo > kMaximoLineaLog)
            registro = registro.left(kMaximoLineaLog) + u' ' +
                       strMensajeImportacion(QStringLiteral("M_LINEA_RECORTADA")).arg(largo).arg(kMaximoLineaLog);
        QString entrada = QString::number(p_lngRechazado).rightJustified(7, u' ') + QStringLiteral("  ") + registro +
                          QStringLiteral("\r\n \r\n");
        while (p_colNotas.count() > 0) {
            entrada += QString(10, u' ') + QStringLiteral("* ") + p_colNotas.item(1).toString() + QStringLiteral("\r\n");
            p_colNotas.removeAt(1);
        }
        entrada += QStringLiteral(" \r\n");
        m_log->write(platform::toAnsi(entrada));
        m_log->flush();
    } catch (...) {
    }
}

void F_IMPORTAR::CerrarRegistro(int64_t p_lngRechazados)
{
    m_log.reset();
    if (p_lngRechazados <= kMaximoLog)
        return;
    QFile log(m_strFicheroLog);
    if (log.open(QIODevice::Append))
        log.write(platform::toAnsi(strMensajeImportacion(QStringLiteral("M_LOG_NO_LISTADOS")).arg(p_lngRechazados - kMaximoLog) +
                                   QStringLiteral("\r\n")));
}

void F_IMPORTAR::incrementar(const QString &p_strArray, int p_intIndice)
{
    static const QStringList arrays = {QStringLiteral("lblProcesados"), QStringLiteral("lblCorrectos"),
                                       QStringLiteral("lblErroneos"), QStringLiteral("lblRechazados")};
    const int a = int(arrays.indexOf(p_strArray));
    if (m_contadores.size() < 4)
        m_contadores.assign(4, {});
    std::vector<int64_t> &fila = m_contadores[a];
    if (int(fila.size()) <= p_intIndice)
        fila.resize(p_intIndice + 1, 0);
    ++fila[p_intIndice];
}

void F_IMPORTAR::refrescarContadores(bool p_booForzar)
{
    if (!p_booForzar && m_ultimoRefresco.isValid() && m_ultimoRefresco.elapsed() < kRefrescoMs)
        return;
    m_ultimoRefresco.restart();
    static const QStringList arrays = {QStringLiteral("lblProcesados"), QStringLiteral("lblCorrectos"),
                                       QStringLiteral("lblErroneos"), QStringLiteral("lblRechazados")};
    m_etiquetasContador.resize(m_contadores.size());
    for (int a = 0; a < int(m_contadores.size()); ++a) {
        std::vector<std::optional<QPointer<QLabel>>> &etiquetas = m_etiquetasContador[size_t(a)];
        if (etiquetas.size() < m_contadores[a].size())
            etiquetas.resize(m_contadores[a].size());
        for (int i = 0; i < int(m_contadores[a].size()); ++i) {
            if (m_contadores[a][i] <= 0)
                continue;
            std::optional<QPointer<QLabel>> &l = etiquetas[size_t(i)];
            if (!l)  // looked up once per processing
                l = QPointer<QLabel>(etiqueta(arrays[a], i));
            if (*l)
                (*l)->setText(QString::number(m_contadores[a][i]));
        }
    }
}

void F_IMPORTAR::ProcesarFichero()
{
    const QString titulo = QStringLiteral("Procesar Fichero");
    clsGesImportacion &gestor = *objGesImportacion;
    iImportador *importador = gestor.objAppImportacion.get();
    m_booExistenRegistros = false;
    m_booHayImportables = false;
    m_booProcesoCompleto = false;
    m_colDatos = Collection();
    // The blocks of an earlier processing go with the last of its records.
    m_bloques = std::make_shared<BloquesDatos>();
    m_camposGrid.clear();
    int64_t tamano = 0;
    QString ficheroFormato;
    clsProcesadorFicheros *procesador = nullptr;
    Collection ultimasClaves;
    // Preparation: a failure here ends the processing without reading.
    const bool preparado = paso(titulo, [&] {
        m_formato.reset();
        const Variant *item = gestor.colFormatosImportacion.at(ui->cboFormato->currentIndex() + 1);
        if (!item)
            throw RunError::fromNumber(9);
        m_formato = item->objectAs<clsFtoImportacion>();
        ficheroFormato = m_formato->strFichero;
        procesador = m_formato->objGesFicheros.get();
        gestor.objArbolErrores->Inicializar();
        if (importador)
            importador->CargarFormato(ficheroFormato);
        m_log.reset();
        QFile::remove(m_strFicheroLog);
        tamano = QFileInfo(ui->lblFichero->text()).size();
        InicializarContadores();
        for (const Collection::Entry &e : gestor.colEntidades)
            ultimasClaves.add(Variant(QString()), e.value.objectAs<clsEntidad>()->strNombre);
    });
    if (!preparado)
        return;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (int i = 0; i <= 4; ++i)
        boton(i)->setEnabled(false);
    ui->lblProgreso->setText(QStringLiteral("0,00%"));
    ui->lblProgreso->show();
    bool fallo = !paso(titulo, [&] {
        if (importador)
            importador->setBooRechazarTodo(false);
    });

    QFile fichero(ui->lblFichero->text());
    std::optional<LectorLineas> lector;
    F_AVANCE avance(this);
    if (!fallo) {
        fallo = !paso(titulo, [&] {
            if (!fichero.open(QIODevice::ReadOnly))
                throw RunError(53, fichero.errorString());
            lector.emplace(fichero);
            avance.setStrTitulo(windowTitle());
            avance.lngMinimo = 1;
            avance.lngMaximo = int32_t(std::min<int64_t>(tamano, INT32_MAX));
            avance.booHabilitarCancelar = true;
            avance.setStrCancelar(strMensajeImportacion(QStringLiteral("M_CANCELAR")));
            avance.show();
        });
    }

    const bool ascii = helpers::upperTrim(ui->cboJuego->currentText()) == u"ASCII";
    std::vector<FlexGrid *> grids;  // found once, not per record
    for (int i = 0; i < gestor.colEntidades.count(); ++i)
        grids.push_back(grid(i));
    const QString totalTexto = conMiles(tamano);
    int64_t leidos = 0;
    int64_t pendiente = 0;
    int64_t rechazados = 0;
    int64_t contadorRegistros = 0;
    bool errores = false;
    bool cancelado = false;
    QString tipoEspecial;
    // A grid taking rows repaints itself and its scroll bars, the dearest part of the screen
    // work: its new rows are shown at a slower pace than the counters.
    std::vector<FlexGrid *> gridsEnPausa;
    QElapsedTimer refrescoGrids;
    auto mostrarGrids = [&] {
        for (FlexGrid *g : gridsEnPausa)
            g->setUpdatesEnabled(true);
        gridsEnPausa.clear();
        refrescoGrids.restart();
    };
    struct AlSalir {
        std::function<void()> hacer;
        ~AlSalir() { hacer(); }
    } reanudarGrids{mostrarGrids};
    m_ultimoRefresco.invalidate();
    auto refrescar = [&](bool forzar) {
        if (!forzar && m_ultimoRefresco.isValid() && m_ultimoRefresco.elapsed() < kRefrescoMs)
            return;
        if (forzar || !refrescoGrids.isValid() || refrescoGrids.elapsed() >= kRefrescoGridsMs)
            mostrarGrids();
        refrescarContadores(true);
        avance.Incrementar(int32_t(std::min<int64_t>(pendiente, INT32_MAX)),
                           conMiles(leidos) + QStringLiteral(" / ") + totalTexto + QStringLiteral(" Bytes."));
        pendiente = 0;
        const double porcentaje = tamano > 0 ? roundHalfEven(double(leidos) / double(tamano), 4) * 100.0 : 100.0;
        ui->lblProgreso->setText(QLocale(QLocale::Spanish, QLocale::Spain).toString(porcentaje, 'f', 2) + u'%');
        QCoreApplication::processEvents();
    };

    // Entities no other entity hangs from, and the MAC keys of each (read from its first record).
    std::vector<bool> hojas(size_t(gestor.colEntidades.count()), true);
    std::vector<QStringList> clavesMac(hojas.size());
    for (size_t i = 0; i < hojas.size(); ++i) {
        for (const Collection::Entry &e : gestor.colEntidades) {
            const auto hija = e.value.objectAs<clsEntidad>();
            if (!hija->booEsRaiz() && hija->strPadre.compare(gestor.entidad(int(i) + 1)->strNombre, Qt::CaseInsensitive) == 0)
                hojas[i] = false;
        }
    }
    const std::optional<TablaBytes> tabla = tablaDecodificacion(ascii);
    // One buffer for every line: a line is rewritten in place unless something still holds it.
    QString registro;
    // The size of the MAC view and the record length of each record type, taken once.
    QHash<QString, int> tamanosMac;
    QHash<QString, int32_t> largos;
    bool primeraLinea = true;
    int64_t numeroLinea = 0;
    QByteArrayView linea;
    while (!fallo && lector) {
        if (avance.booCancelarPulsado) {
            cancelado = true;
            break;
        }
        if (!lector->siguiente(linea)) {
            if (lector->booError())
                fallo = !paso(titulo, [&] { throw RunError(kErrPathFileAccess, fichero.errorString()); });
            break;
        }
        ++numeroLinea;
        if (primeraLinea) {
            primeraLinea = false;
            // Room for a record per line, guessed from the first line (bounded: untouched room
            // costs address space only), so that the kept records are not copied over and over
            // as the collection grows.
            silencioso([&] {
                m_colDatos.reserve(int(std::min<int64_t>(tamano / (linea.size() + 2) + 1, 1 << 20)));
            });
        }

        leidos = std::min<int64_t>(leidos + lector->lngLargoLinea() + 2, tamano);
        pendiente += lector->lngLargoLinea() + 2;
        refrescar(false);

        Collection notas;
        Collection modificaciones;
        QString tipo;
        bool tratado = false;
        // A line beyond the reader's bound is no record: only its start was kept.
        const bool larga = lector->booLineaLarga();
        const bool correcto = paso(titulo, [&] {
            const qsizetype indefinido = ascii ? -1 : primerByteIndefinido(linea);
            if (tabla) {
                // Decoded and reduced to the host repertoire in one pass.
                registro.resize(linea.size());
                char16_t *destino = reinterpret_cast<char16_t *>(registro.data());
                for (qsizetype i = 0; i < linea.size(); ++i)
                    destino[i] = (*tabla)[uchar(linea[i])];
            } else {
                registro = platform::fromAnsi(linea);
                if (ascii)
                    registro = FuncionesBasicas::strConvertirOEM_ANSI(registro);
                FuncionesBasicas::booConvertirHOST(registro);
            }
            if (importador && importador->booRechazarTodo()) {
                notas.add(Variant(kRechazarTodo));
            } else {
                QString especial;
                if (importador)
                    tipo = importador->booIdentificarRegistrosEspeciales(registro, especial, false, ficheroFormato) ? especial
                                                                                                              : QString();
                tipoEspecial = tipo;
                if (tipo.isEmpty())
                    tipo = procesador->strFormato(registro);
                bool verificado = false;
                if (larga) {
                    notas.add(Variant(strMensajeImportacion(QStringLiteral("M_LINEA_EXCESIVA"))
                                          .arg(lector->lngLargoLinea())
                                          .arg(lector->lngMaximo())));
                } else if (indefinido >= 0) {
                    notas.add(Variant(strMensajeImportacion(QStringLiteral("M_CARACTER_NO_VALIDO")).arg(indefinido + 1)));
                } else if (!tipo.isEmpty()) {
                    auto largo = largos.constFind(tipo);
                    if (largo == largos.constEnd()) {
                        const Variant *f = procesador->colFormatos().find(tipo);
                        const auto formato = f ? f->objectAs<ClsFormato>() : nullptr;
                        largo = largos.insert(tipo, formato ? formato->lnglongitud() : -1);
                    }
                    if (*largo >= 0 && registro.size() > *largo) {
                        notas.add(Variant(strMensajeImportacion(QStringLiteral("M_LINEA_LARGA")).arg(registro.size()).arg(*largo)));
                    } else {
                        verificado = procesador->booCorregirYVerificar(registro, tipo, modificaciones, notas);
                    }
                }
                if (verificado) {
                    const QString buscado = helpers::upperTrim(tipo);
                    for (int i = 0; i < gestor.colEntidades.count() && !tratado; ++i) {
                        const auto entidad = gestor.entidad(i + 1);
                        if (entidad->strTipoRegistro != buscado)
                            continue;
                        tratado = true;
                        incrementar(QStringLiteral("lblProcesados"), i);
                        if (!importador)
                            continue;
                        ++contadorRegistros;
                        QString clave = claveRegistro(contadorRegistros);
                        QString clavePadre = entidad->booEsRaiz() ? QString() : ultimasClaves.item(entidad->strPadre).toString();
                        ultimasClaves.replace(entidad->strNombre, Variant(clave));
                        Collection mac;
                        QString tipoMac = tipo;
                        const auto conocido = tamanosMac.constFind(tipo);
                        const bool primero = conocido == tamanosMac.constEnd();
                        if (!primero)
                            mac.reserve(*conocido);
                        procesador->booFTO_MAC(registro, mac, tipoMac);
                        if (primero)
                            tamanosMac.insert(tipo, mac.count());
                        const Collection::ChangeCounts cargada = mac.changeCounts();
                        std::optional<Collection> valores(std::in_place);
                        if (!booAsociarAscendientes(*valores, *entidad, mac, ultimasClaves)) {
                            incrementar(QStringLiteral("lblRechazados"), i);
                            notas.add(Variant(strMensajeImportacion(QStringLiteral("M_ERROR_ASOCIAR"))));
                            continue;
                        }
                        bool rechazar = false;
                        bool existe = false;
                        const bool valido = importador->booValidar(*valores, entidad->strNombre, gestor, clave, clavePadre,
                                                                   rechazar, existe, modificaciones);
                        valores.reset();
                        // A key the importer changed is the one its children find.
                        ultimasClaves.replace(entidad->strNombre, Variant(clave));
                        if (rechazar) {
                            incrementar(QStringLiteral("lblRechazados"), i);
                            notas.add(Variant(entidad->strMensajeRechazo));
                            continue;
                        }
                        if (existe)
                            m_booExistenRegistros = true;
                        // Packed when nothing else can reach the view: no record hangs from this
                        // entity and the importer kept no hold on it. A view the importer changed
                        // stays whole too, so that the entity's keys are the format's.
                        const bool empaquetar = hojas[size_t(i)] && mac.changeCounts() == cargada &&
                                                mac.data().use_count() == 1;
                        AlmacenarDato(mac, entidad->strNombre, clave, clavePadre,
                                      empaquetar ? &clavesMac[size_t(i)] : nullptr, numeroLinea);
                        FlexGrid *grid = grids[size_t(i)];
                        if (grid && grid->updatesEnabled() && grid->Rows() <= kMaximoFilasGrid) {
                            grid->setUpdatesEnabled(false);
                            gridsEnPausa.push_back(grid);
                        }
                        AgregarFilaGrid(registro, tipo, grid);
                        if (valido) {
                            incrementar(QStringLiteral("lblCorrectos"), i);
                        } else {
                            incrementar(QStringLiteral("lblErroneos"), i);
                            errores = true;
                        }
                        m_booHayImportables = true;
                        if (modificaciones.count() > 0)
                            errores = true;
                    }
                }
            }
            if (!tratado) {
                // A record of an entity that was not handled is that entity's latest record
                // all the same: its children must not attach to the record before it.
                const QString buscado = helpers::upperTrim(tipo);
                for (const Collection::Entry &e : gestor.colEntidades) {
                    const auto entidad = e.value.objectAs<clsEntidad>();
                    if (!buscado.isEmpty() && entidad->strTipoRegistro == buscado)
                        ultimasClaves.replace(entidad->strNombre, Variant(QString()));
                }
                QString nota = QStringLiteral("M_FORMATO_NO_TRATABLE_BIS");
                if (!helpers::trimBlanks(tipoEspecial).isEmpty())
                    nota = QStringLiteral("M_FORMATO_NO_TRATABLE_ESPECIAL");
                else if (!helpers::trimBlanks(tipo).isEmpty())
                    nota = QStringLiteral("M_FORMATO_NO_TRATABLE");
                notas.add(Variant(strMensajeImportacion(nota)));
            }
        });
        if (!correcto)
            fallo = true;
        if (notas.count() > 0) {
            ++rechazados;
            incrementar(QStringLiteral("lblRechazados"), 99);
            RegistrarRechazo(rechazados, registro, notas, larga ? lector->lngLargoLinea() : -1);
        }
    }

    if (!cancelado && !fallo && importador) {
        fallo = !paso(titulo, [&] {
            if (!importador->FinalizarValidacion(gestor))
                errores = true;
        });
    }
    CerrarRegistro(rechazados);
    refrescar(true);
    fichero.close();
    avance.Descargar(false);

    for (int i = 0; i <= 4; ++i)
        boton(i)->setEnabled(true);
    m_booProcesoCompleto = !cancelado && !fallo;
    boton(0)->setEnabled(false);
    boton(3)->setEnabled(rechazados > 0);
    boton(4)->setEnabled(errores);
    boton(1)->setEnabled(m_booHayImportables && m_booProcesoCompleto);
    if (!m_booProcesoCompleto)
        ui->lblMensajePasoExplicacion->setText(strMensajeImportacion(QStringLiteral("M_PROCESO_INCOMPLETO")));
    ui->lblProgreso->hide();
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

// ---------------------------------------------------------------- import run

void F_IMPORTAR::ObtenerDatosImportacion(Collection &p_colValores, const clsDatoImp &p_objDato)
{
    paso(QStringLiteral("Obtener Datos Importación"), [&] {
        p_colValores.add(Variant(p_objDato.colMac()), p_objDato.strEntidad);
        QString clave = p_objDato.strClavePadre;
        for (int pasos = 0; !clave.isEmpty() && pasos <= m_colDatos.count(); ++pasos) {
            const auto padre = booObtenerDato(clave);
            if (!padre)
                throw RunError::fromNumber(5);
            p_colValores.add(Variant(padre->colMac()), padre->strEntidad);
            clave = padre->strClavePadre;
        }
    });
}

void F_IMPORTAR::RealizarImportacion()
{
    const QString titulo = QStringLiteral("Realizar Importación");
    iImportador *importador = objGesImportacion->objAppImportacion.get();
    ui->lstErrores->clear();
    bool saltar = false;
    silencioso([&] {
        if (importador)
            importador->AntesDeImportar(this);
    });
    ui->lbl_9->setText(strMensajeImportacion(QStringLiteral("M_IMPORTANDO")));

    const int n = m_colDatos.count();
    F_AVANCE avance(this);
    avance.booVisibleCancelar = booVisibleCancelar();
    avance.lngMaximo = n;
    avance.lngMinimo = 1;
    avance.lngIncremento = 1;
    avance.booAutoReverse = true;
    avance.setStrCancelar(strMensajeImportacion(QStringLiteral("M_CANCELAR")));
    avance.setStrTitulo(strMensajeImportacion(QStringLiteral("M_IMPORTANDO")));
    avance.show();

    bool fallo = false;
    int64_t omitidos = 0;
    int64_t noGuardados = 0;
    int64_t pendiente = 0;
    QElapsedTimer refresco;
    for (int i = 1; i <= n; ++i) {
        ++pendiente;
        if (!refresco.isValid() || refresco.elapsed() >= kRefrescoMs || i == n) {
            avance.Incrementar(int32_t(pendiente), QStringLiteral("%1/%2").arg(i).arg(n));
            pendiente = 0;
            refresco.restart();
        }
        const bool correcto = paso(titulo, [&] {
            const auto dato = m_colDatos.item(i).objectAs<clsDatoImp>();
            Collection valores;
            ObtenerDatosImportacion(valores, *dato);
            Collection siguientes;
            QString entidadSiguiente;
            if (i < n) {
                const auto siguiente = m_colDatos.item(i + 1).objectAs<clsDatoImp>();
                ObtenerDatosImportacion(siguientes, *siguiente);
                entidadSiguiente = siguiente->strEntidad;
            }
            bool reemplazar = m_booExistenRegistros ? ui->opt_1->isChecked() : false;
            if (saltar) {
                saltar = false;
                return;
            }
            if (!importador)
                throw RunError(91, RunError::standardDescription(91));
            Collection errores;
            // False: the importer could not store this record and undid it alone; the run goes on.
            const bool guardado =
                importador->booImportar(valores, dato->strEntidad, siguientes, entidadSiguiente, saltar, reemplazar, true, errores);
            // From the first failure on the run ends as failed (booDespuesDeImportar is told so):
            // later texts would speak of records that are not kept.
            if (fallo)
                return;
            auto listar = [&](const QString &texto) {
                if (ui->lstErrores->count() < kMaximoTextos) {
                    ui->lstErrores->addItem(texto);
                    ui->lstErrores->setCurrentRow(ui->lstErrores->count() - 1);
                } else {
                    ++omitidos;
                }
            };
            if (!guardado) {
                ++noGuardados;
                listar(strMensajeImportacion(QStringLiteral("M_REGISTRO_NO_GUARDADO")).arg(dato->lngLinea));
            }
            for (const Collection::Entry &texto : errores)
                listar(texto.value.toString());
        });
        if (!correcto)
            fallo = true;
        // A packed record's view was handed over for the last time (as "next", then as its own).
        silencioso([&] { m_colDatos.item(i).objectAs<clsDatoImp>()->Soltar(); });
    }
    avance.Descargar(true);
    if (omitidos > 0) {
        ui->lstErrores->addItem(strMensajeImportacion(QStringLiteral("M_TEXTOS_OMITIDOS")).arg(omitidos));
        ui->lstErrores->setCurrentRow(ui->lstErrores->count() - 1);
    }
    bool guardado = false;
    paso(titulo, [&] {
        if (!importador)
            throw RunError(91, RunError::standardDescription(91));
        guardado = importador->booDespuesDeImportar(!fallo);
    });
    if (guardado && !fallo) {
        ui->lbl_9->setText(strMensajeImportacion(QStringLiteral("M_FINAL_IMPORTACION")));
        // Said once for the run; the list names each record and why.
        if (noGuardados > 0)
            platform::messageBox().show(windowTitle(),
                                        strMensajeImportacion(QStringLiteral("M_REGISTROS_NO_GUARDADOS")).arg(noGuardados),
                                        platform::MsgIcon::Information, platform::MsgButtons::Ok);
    } else {
        const QString texto = strMensajeImportacion(QStringLiteral("M_IMPORTACION_NO_GUARDADA"));
        ui->lbl_9->setText(texto);
        platform::messageBox().show(windowTitle(), texto, platform::MsgIcon::Information, platform::MsgButtons::Ok);
    }
    boton(0)->setEnabled(false);
    boton(1)->setEnabled(false);
}
