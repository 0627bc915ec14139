#include "F_PANTALLA_VISOR.h"
#include "ui_F_PANTALLA_VISOR.h"

#include "Atrapar.h"
#include "BibliotecaZip.h"
#include "F_AVANCE.h"
#include "F_DatoFormat.h"
#include "Folders.h"
#include "FormatoRegistro.h"
#include "HelperSupport.h"
#include "KVG_BAS_Ventanas.h"
#include "KVG_FIC.h"
#include "KVG_FINI.h"
#include "LineasPresentacion.h"
#include "ListadoVisor.h"
#include "MessageBox.h"
#include "NumberFormat.h"
#include "RegularFile.h"
#include "RunError.h"
#include "clsCompresorZip.h"
#include "clsVisor.h"
#include "TextosCompletos.h"
#include "QtTranslations.h"
#include "DialogoFicheros.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

// The icons live in this static library: their registration must be asked for.
static void iniciarRecursosVisor()
{
    Q_INIT_RESOURCE(visor);
}

namespace {

const QString kSeccion = QStringLiteral("Visor");
constexpr int kRolClave = Qt::UserRole;
constexpr int kRolPosicion = Qt::UserRole + 1;

QString bytes(qint64 p_lngValor)
{
    return helpers::formatGrouped(Currency::fromRaw(p_lngValor * Currency::kScale), 0);
}

// What an online archive declares, read before anything is extracted.
struct Declaracion {
    bool abierto = false;
    qint64 entradas = 0;
    qint64 bytes = 0;
};

Declaracion declaracionZip(const QString &p_strArchivo)
{
    Declaracion declaracion;
    const platform::zip::Libzip *lz = platform::zip::libzip();
    if (!lz)
        return declaracion;
    int error = 0;
    zip_t *archivo = lz->zip_open(QFile::encodeName(p_strArchivo).constData(), ZIP_RDONLY, &error);
    if (!archivo)
        return declaracion;
    declaracion.abierto = true;
    declaracion.entradas = lz->zip_get_num_entries(archivo, 0);
    for (zip_int64_t i = 0; i < declaracion.entradas && i <= F_PANTALLA_VISOR::kMaximoEntradas; ++i) {
        zip_stat_t estado;
        lz->zip_stat_init(&estado);
        if (lz->zip_stat_index(archivo, zip_uint64_t(i), 0, &estado) == 0 && (estado.valid & ZIP_STAT_SIZE))
            declaracion.bytes += qint64(std::min<zip_uint64_t>(estado.size, zip_uint64_t(1) << 40));
    }
    lz->zip_discard(archivo);
    return declaracion;
}

}  // namespace

F_PANTALLA_VISOR::F_PANTALLA_VISOR(clsVisor *p_objVisor, QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::F_PANTALLA_VISOR>()), m_objVisor(p_objVisor)
{
    // A list cell or a box too narrow for its text shows it whole as a tooltip, in whatever program.
    helpers::MostrarTextosCompletos();
    iniciarRecursosVisor();
    ui->setupUi(this);
    m_arbol = ui->Arbol;
    m_lblFichero = ui->lblFichero;
    // Control-array names as the messages and the screen rows know them.
    const std::pair<QWidget *, const char *> nombres[] = {
        {ui->cmd_0_, "cmd(0)"}, {ui->cmd_1_, "cmd(1)"}, {ui->cmd_2_, "cmd(2)"}, {ui->cmd_3_, "cmd(3)"},
        {ui->Lbl_0_, "Lbl(0)"}, {ui->Lbl_1_, "Lbl(1)"}, {ui->Lbl_2_, "Lbl(2)"}, {ui->Lbl_3_, "Lbl(3)"}};
    for (const auto &[control, nombre] : nombres)
        control->setObjectName(QString::fromLatin1(nombre));
    const std::pair<QToolButton *, const char *> iconos[] = {{ui->cmd_0_, ":/visor/buscar.svg"},
                                                             {ui->cmd_1_, ":/visor/mostrar.svg"},
                                                             {ui->cmd_2_, ":/visor/imprimir.svg"},
                                                             {ui->cmd_3_, ":/visor/salir.svg"}};
    for (const auto &[boton, icono] : iconos)
        boton->setIcon(QIcon(QString::fromLatin1(icono)));
    // The access-key twins of the picture buttons: they carry the commands' captions, take no
    // room and no focus; their access keys work through shortcuts of the window.
    const std::pair<int, const char *> gemelos[] = {
        {4, "M_LBLBUSCAR"}, {5, "M_LBLMOSTRAR"}, {6, "M_LBLSALIR"}, {7, "M_LBLIMPRIMIR"}};
    for (const auto &[indice, tag] : gemelos) {
        auto *gemelo = new QPushButton(ui->fraBotones);
        gemelo->setObjectName(QStringLiteral("cmd(%1)").arg(indice));
        gemelo->setProperty("Tag", QString::fromLatin1(tag));
        gemelo->setFocusPolicy(Qt::NoFocus);
        gemelo->setVisible(false);
        connect(gemelo, &QPushButton::clicked, this, [this, i = indice] { cmd_Click(i); });
        auto *atajo = new QShortcut(this);
        m_atajos.append({gemelo, atajo});
        connect(atajo, &QShortcut::activated, this, [this, i = indice] { cmd_Click(i); });
    }
    connect(ui->cmd_0_, &QToolButton::clicked, this, [this] { cmd_Click(0); });
    connect(ui->cmd_1_, &QToolButton::clicked, this, [this] { cmd_Click(1); });
    connect(ui->cmd_2_, &QToolButton::clicked, this, [this] { cmd_Click(2); });
    connect(ui->cmd_3_, &QToolButton::clicked, this, [this] { cmd_Click(3); });
    // Escape leaves the viewer as its Salir does (refused, as that is, while a file loads).
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, [this] { cmd_Click(3); });
    ui->Lbl_0_->setBuddy(ui->cmd_0_);
    ui->Lbl_1_->setBuddy(ui->cmd_1_);
    ui->Lbl_2_->setBuddy(ui->cmd_3_);
    ui->Lbl_3_->setBuddy(ui->cmd_2_);
    // A caption beside a picture button is part of it: a click on the caption presses the button.
    for (QLabel *etiqueta : {ui->Lbl_0_, ui->Lbl_1_, ui->Lbl_2_, ui->Lbl_3_}) {
        etiqueta->setCursor(Qt::PointingHandCursor);
        etiqueta->installEventFilter(this);
    }
    setWindowIcon(QIcon(QStringLiteral(":/visor/nodo.svg")));
}

bool F_PANTALLA_VISOR::eventFilter(QObject *p_objeto, QEvent *p_evento)
{
    if (p_evento->type() == QEvent::MouseButtonRelease) {
        auto *etiqueta = qobject_cast<QLabel *>(p_objeto);
        const auto *raton = static_cast<QMouseEvent *>(p_evento);
        if (etiqueta && raton->button() == Qt::LeftButton && etiqueta->rect().contains(raton->position().toPoint()))
            if (auto *boton = qobject_cast<QAbstractButton *>(etiqueta->buddy()); boton && boton->isEnabled()) {
                boton->click();
                return true;
            }
    }
    return QWidget::eventFilter(p_objeto, p_evento);
}

F_PANTALLA_VISOR::~F_PANTALLA_VISOR()
{
    BorrarFicheroExtraido();
}

int32_t F_PANTALLA_VISOR::lngLongitudCampo(const QString &p_strTipo, int32_t p_lngLongitud) const
{
    return visor::lngLongitudCampo(p_strTipo, p_lngLongitud);
}

QString F_PANTALLA_VISOR::mensaje(const QString &p_strCodigo) const
{
    return m_objVisor->objGesMsg().strMensaje(p_strCodigo);
}

void F_PANTALLA_VISOR::Mostrar()
{
    if (!m_booCargada) {
        m_booCargada = true;
        Form_Load();
    }
    show();
    raise();
    activateWindow();
}

void F_PANTALLA_VISOR::Form_Load()
{
    helpers::atrapar(QStringLiteral("Form load"), [&] {
        m_objVisor->objGesMsg().CargarMensajes(this, QStringLiteral("M_FRM_ARCHIVOS"));
        for (const auto &[gemelo, atajo] : m_atajos)
            atajo->setKey(QKeySequence::mnemonic(gemelo->text()));
    });
    helpers::atrapar(QStringLiteral("Form load"), [&] {
        const QString ultimo = KVG_FINI::strLeerINI(m_objVisor->strFicheroConfiguracion, kSeccion,
                                                    QStringLiteral("Fichero"), QString());
        if (KVG_FIC::booExisteFichero(ultimo))
            m_lblFichero->setText(ultimo);
    });
}

void F_PANTALLA_VISOR::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_booActivado) {
        m_booActivado = true;
        // After the window has appeared, as its first activation.
        QTimer::singleShot(0, this, [this] { Form_Activate(); });
    }
}

void F_PANTALLA_VISOR::Form_Activate()
{
    helpers::atrapar(QString(), [&] {
        const QString fichero = helpers::trimBlanks(m_lblFichero->text());
        if (fichero.isEmpty())
            return;
        CargarFichero(fichero);
    });
}

void F_PANTALLA_VISOR::CargarFichero(const QString &p_strRuta)
{
    if (m_booOcupado)
        return;
    m_lblFichero->setText(p_strRuta);
    m_booOcupado = true;
    Collection estados;
    KVG_BAS::GuardarEstadoControles(this, estados, true);
    CargarArbol(p_strRuta);
    KVG_BAS::RecuperarEstadoControles(this, estados);
    m_booOcupado = false;
}

void F_PANTALLA_VISOR::closeEvent(QCloseEvent *event)
{
    if (m_booOcupado) {
        event->ignore();
        return;
    }
    BorrarFicheroExtraido();
    m_booActivo = false;
    event->accept();
    QWidget::closeEvent(event);
    emit cerrada();
}

void F_PANTALLA_VISOR::BorrarFicheroExtraido()
{
    // The whole folder of our own: every entry extracted, not only the first.
    if (!m_strCarpetaZip.isEmpty())
        QDir(m_strCarpetaZip).removeRecursively();
    m_strCarpetaZip.clear();
    m_strFicheroExtraido.clear();
}

void F_PANTALLA_VISOR::LimpiarArbol()
{
    helpers::atrapar(QStringLiteral("Clear Arbol"), [&] {
        if (m_arbol->topLevelItemCount() == 0)
            return;
        F_AVANCE avance(this);
        avance.setStrTitulo(mensaje(QStringLiteral("M_VACIADO_PANTALLA")));
        avance.setStrCancelar(mensaje(QStringLiteral("M_CANCELAR")));
        avance.lngMinimo = 1;
        avance.lngMaximo = 100;
        avance.lngIncremento = 50;
        avance.booAutoIncremento = true;
        avance.booAutoReverse = true;
        avance.show();
        avance.Avanzar(mensaje(QStringLiteral("M_ESPERE")));
        m_arbol->clear();
        avance.Descargar(true);
    });
}

bool F_PANTALLA_VISOR::booExtraerInternet(const QString &p_strArchivo)
{
    const Declaracion declaracion = declaracionZip(p_strArchivo);
    if (declaracion.abierto &&
        (declaracion.entradas > kMaximoEntradas || declaracion.bytes > kMaximoBytes)) {
        platform::messageBox().show(windowTitle(), mensaje(QStringLiteral("M_ZIP_DANADO")),
                                    platform::MsgIcon::Exclamation, platform::MsgButtons::Ok);
        return false;
    }
    const QString carpeta = platform::createTempFolder(QStringLiteral("visor"));
    if (carpeta.isEmpty())
        throw RunError::fromNumber(kErrPathFileAccess);
    m_strCarpetaZip = carpeta;
    clsCompresorZip zip;
    zip.strPassword = gdll::strClaveInternet(m_objVisor->strFicheroConfiguracion);
    const Idioma idiomaRun = idiomaEjecucion();
    platform::setIdiomaEjecucion(Idioma(m_objVisor->strIdioma));
    const bool extraido = zip.booDescomprimir(p_strArchivo, carpeta);
    platform::setIdiomaEjecucion(idiomaRun);
    if (!extraido) {
        BorrarFicheroExtraido();  // the zip class has said why
        return false;
    }
    // The first entry that is a file: folders are made for the files in them.
    for (int32_t i = 1; i <= zip.colFiles.count(); ++i) {
        const QString entrada = zip.strArchivo(i);
        if (QFileInfo(entrada).isFile()) {
            m_strFicheroExtraido = entrada;
            return true;
        }
    }
    BorrarFicheroExtraido();
    AvisarIlegible(p_strArchivo);
    return false;
}

void F_PANTALLA_VISOR::CargarArbol(const QString &p_strFichero)
{
    const QString titulo = QStringLiteral("Cargar Arbol");
    BorrarFicheroExtraido();
    const QString ruta = helpers::trimBlanks(p_strFichero);
    LimpiarArbol();
    if (!KVG_FIC::booExisteFichero(ruta))
        return;
    // A FIFO or a device under the name would hold the window for good: it is
    // neither read nor remembered.
    {
        QFile elegido;
        if (platform::openRegularFile(elegido, ruta) == platform::RegularFileOpen::NotRegular) {
            AvisarIlegible(ruta);
            return;
        }
    }
    // The settings hold a tax number in the path and may hold the online files' password.
    platform::makePrivateFile(m_objVisor->strFicheroConfiguracion);
    KVG_FINI::EscribirINI(m_objVisor->strFicheroConfiguracion, kSeccion, QStringLiteral("Fichero"), ruta);

    m_booFicheroInternet = false;
    QString leer = ruta;
    const QString extension = KVG_FIC::strExtraerExtension(helpers::trimBlanks(m_objVisor->strMascaraFicInternet));
    if (!extension.isEmpty() && extension != u"*" &&
        KVG_FIC::strExtraerExtension(ruta).compare(extension, Qt::CaseInsensitive) == 0) {
        bool extraido = false;
        helpers::atrapar(titulo, [&] { extraido = booExtraerInternet(ruta); });
        if (!extraido)
            return;
        leer = m_strFicheroExtraido;
        m_booFicheroInternet = true;
    }

    ClsGestorTipos &tipos = m_objVisor->objGesTipos();
    tipos.booFicheroColectivo = false;
    // A previous file's nodes are gone: no record may hang under them.
    for (const auto &entrada : tipos.colTipos)
        if (auto tipo = entrada.value.objectAs<ClsTipo>())
            tipo->strUltimoValorIns.clear();

    visor::LineasPresentacion lector;
    if (!lector.abrir(leer, m_booFicheroInternet) || !lector.legible()) {
        BorrarFicheroExtraido();
        AvisarIlegible(ruta);
        return;
    }
    const qint64 tamano = lector.tamano();
    F_AVANCE avance(this);
    avance.setStrTitulo(mensaje(QStringLiteral("M_CONFIGURACION")));
    avance.setStrCancelar(mensaje(QStringLiteral("M_CANCELAR")));
    avance.lngMinimo = 1;
    avance.lngMaximo = int32_t(std::clamp<qint64>(tamano, 2, INT32_MAX));
    avance.booHabilitarCancelar = true;
    avance.show();

    // Nodes are built apart from the tree and put in at the end, so the tree is not redrawn
    // for each of them.
    QHash<QString, QTreeWidgetItem *> nodos;
    QList<QTreeWidgetItem *> raices;
    const QIcon imagen(QStringLiteral(":/visor/nodo.svg"));
    int32_t contador = 0;
    qint64 hechos = 0;
    qint64 sinMostrar = 0;
    qint64 hechosMostrados = 0;
    qint64 primeraSinMostrar = 0;
    qint64 lineasRegistro = 0;  // of an online entry: its SUBREG lines
    bool fallo = false;
    bool cancelado = false;
    QElapsedTimer reloj;
    reloj.start();
    const QString total = bytes(tamano);
    visor::LineasPresentacion::Linea linea;
    auto noMostrada = [&] {
        if (sinMostrar++ == 0)
            primeraSinMostrar = linea.numero;
    };
    while (!fallo && lector.leer(linea)) {
        if (avance.booCancelarPulsado) {
            cancelado = true;
            break;
        }
        hechos = std::min(hechos + linea.bytes, tamano);
        if (reloj.elapsed() >= 100 || hechos == tamano) {
            reloj.restart();
            avance.Incrementar(int32_t(hechos - hechosMostrados), bytes(hechos) + QStringLiteral(" / ") + total +
                                                                    QStringLiteral(" Bytes."));
            hechosMostrados = hechos;
            if (avance.booCancelarPulsado) {
                cancelado = true;
                break;
            }
        }
        QString registro = linea.texto;
        if (m_booFicheroInternet) {
            if (!visor::esLineaSubreg(registro))
                continue;
            ++lineasRegistro;
            // A SUBREG line that carries no record is a damaged one.
            if (linea.demasiadoLarga || !visor::booRegistroXML(linea.texto, registro) || registro.isEmpty()) {
                noMostrada();
                continue;
            }
        } else if (linea.demasiadoLarga) {
            noMostrada();
            continue;
        } else if (registro.isEmpty()) {
            continue;
        }
        const QString tipo = m_objVisor->strObtenerFormato(registro);
        if (tipo.isEmpty() || !m_objVisor->booRegistroEntero(registro, tipo)) {
            noMostrada();
            continue;
        }
        bool huerfano = false;
        fallo = !helpers::atrapar(titulo, [&] {
            if (contador == 0 && m_objVisor->booExclusivoColectivas(tipo))
                tipos.booFicheroColectivo = true;
            const QString clave = QStringLiteral("K_") + QString::number(contador + 1);
            const QString texto = m_objVisor->strObtenerDescripcion(tipo) + QStringLiteral(": ") +
                                  helpers::trimBlanks(m_objVisor->strObtenerValorCampo(
                                      registro, m_objVisor->strObtenerCampoContenido(tipo)));
            const QString padre = m_objVisor->strObtenerTipoPadre(tipo);
            QTreeWidgetItem *nodoPadre = nullptr;
            if (padre != u"RAIZ") {
                const QString clavePadre = padre.isEmpty() || !tipos.tipo(padre)
                                               ? QString()
                                               : tipos.strValorUltimaInsercion(padre);
                nodoPadre = nodos.value(clavePadre);
                if (!nodoPadre) {
                    platform::messageBox().show(
                        titulo, mensaje(QStringLiteral("M_SIN_PADRE")).arg(linea.numero).arg(tipo),
                        platform::MsgIcon::Information, platform::MsgButtons::Ok);
                    huerfano = true;
                    return;
                }
            }
            ++contador;
            auto *nodo = new QTreeWidgetItem(QStringList{texto});
            nodo->setIcon(0, imagen);
            nodo->setData(0, kRolClave, clave);
            nodo->setData(0, kRolPosicion, linea.posicion);
            if (nodoPadre)
                nodoPadre->addChild(nodo);
            else
                raices.append(nodo);
            nodos.insert(clave, nodo);
            tipos.setStrValorUltimaInsercion(tipo, clave);
        });
        fallo = fallo || huerfano;
    }
    avance.Descargar(false);
    m_arbol->setUpdatesEnabled(false);
    m_arbol->addTopLevelItems(raices);
    m_arbol->expandAll();
    m_arbol->setUpdatesEnabled(true);
    if (m_booFicheroInternet && lineasRegistro == 0 && !cancelado && !fallo) {
        // Nothing in the entry is a record line: it cannot be read as an online file.
        AvisarIlegible(ruta);
        return;
    }
    if (sinMostrar > 0)
        platform::messageBox().show(windowTitle(),
                                    mensaje(QStringLiteral("M_LINEAS_OMITIDAS")).arg(sinMostrar).arg(primeraSinMostrar),
                                    platform::MsgIcon::Exclamation, platform::MsgButtons::Ok);
}

void F_PANTALLA_VISOR::AvisarIlegible(const QString &p_strFichero)
{
    platform::messageBox().show(windowTitle(), mensaje(QStringLiteral("M_FICHERO_ILEGIBLE")).arg(p_strFichero),
                                platform::MsgIcon::Exclamation, platform::MsgButtons::Ok);
}

QString F_PANTALLA_VISOR::strBuscarArchivo(const QString &p_strRuta)
{
    QString elegido;
    helpers::atrapar(QStringLiteral("Buscar Archivo"), [&] {
        QString carpeta = KVG_FIC::strExtraerRuta(helpers::trimBlanks(p_strRuta), true);
        if (carpeta.isEmpty())
            carpeta = platform::programFolder();
        auto filtro = [](const QString &p_strNombre, const QString &p_strMascara) {
            // "*.*" means every file here.
            const QString patron = p_strMascara == u"*.*" ? QStringLiteral("*") : p_strMascara;
            return p_strNombre + QStringLiteral(" (") + patron + QStringLiteral(")");
        };
        const QString internet = filtro(mensaje(QStringLiteral("M_TIPO_INT")), m_objVisor->strMascaraFicInternet);
        const QString disquete = filtro(mensaje(QStringLiteral("M_TIPO_DIS")), m_objVisor->strMascaraFicDisquete);
        QFileDialog dialogo(this, windowTitle(), carpeta);
        platform::prepararDialogoFicheros(dialogo);
        dialogo.setFileMode(QFileDialog::ExistingFile);
        dialogo.setNameFilters({internet, disquete});
        dialogo.selectNameFilter(disquete);
        if (dialogo.exec() == QDialog::Accepted && !dialogo.selectedFiles().isEmpty())
            elegido = dialogo.selectedFiles().constFirst();
    });
    return elegido;
}

void F_PANTALLA_VISOR::cmd_Click(int p_intIndice)
{
    if (m_booOcupado)
        return;
    helpers::atrapar(QStringLiteral("Click Boton"), [&] {
        const QString fichero = m_booFicheroInternet ? m_strFicheroExtraido : helpers::trimBlanks(m_lblFichero->text());
        switch (p_intIndice) {
        case 0:
        case 4: {
            const QString ruta = strBuscarArchivo(m_lblFichero->text());
            if (!ruta.isEmpty())
                CargarFichero(ruta);
            break;
        }
        case 1:
        case 5:
            MostrarRegistro();
            break;
        case 2:
        case 7:
            if (m_arbol->topLevelItemCount() > 0)
                Imprimir(fichero);
            break;
        case 3:
        case 6:
            close();
            break;
        default:
            break;
        }
    });
}

void F_PANTALLA_VISOR::MostrarRegistro()
{
    const QList<QTreeWidgetItem *> seleccion = m_arbol->selectedItems();
    QTreeWidgetItem *nodo = seleccion.isEmpty() ? nullptr : seleccion.first();
    if (!nodo) {
        platform::messageBox().show(windowTitle(), mensaje(QStringLiteral("M_ERR_TREE")), platform::MsgIcon::Information,
                                    platform::MsgButtons::Ok);
        return;
    }
    const QString fichero = m_booFicheroInternet ? m_strFicheroExtraido : helpers::trimBlanks(m_lblFichero->text());
    visor::LineasPresentacion lector;
    if (!lector.abrir(fichero, m_booFicheroInternet) || !lector.situar(nodo->data(0, kRolPosicion).toLongLong()))
        throw RunError::fromNumber(kErrFileNotFound);
    visor::LineasPresentacion::Linea linea;
    if (!lector.leer(linea))
        throw RunError::fromNumber(kErrInputPastEnd);
    const QString registro = m_booFicheroInternet ? visor::strRegistroXML(linea.texto) : linea.texto;
    F_DatoFormat detalle(m_objVisor, this);
    detalle.strNombre = nodo->text(0);
    detalle.strRegistro = registro;
    detalle.Cargar();
    detalle.exec();
    m_arbol->setFocus();
}

void F_PANTALLA_VISOR::Imprimir(const QString &p_strFichero)
{
    visor::ImprimirListado(*m_objVisor, p_strFichero, m_booFicheroInternet);
}

void MostrarVentanaVisor(clsVisor &p_objVisor)
{
    QPointer<F_PANTALLA_VISOR> ventana = new F_PANTALLA_VISOR(&p_objVisor);
    ventana->setAttribute(Qt::WA_DeleteOnClose, false);
    QEventLoop espera;
    QObject::connect(ventana, &F_PANTALLA_VISOR::cerrada, &espera, &QEventLoop::quit);
    ventana->Mostrar();
    if (ventana->booActivo())
        espera.exec();
    delete ventana.data();
}
