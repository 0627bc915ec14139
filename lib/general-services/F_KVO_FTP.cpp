// The update wizard.

#include "F_KVO_FTP.h"

#include "AjustesActualizacion.h"
#include "Atrapar.h"
#include "B_API.h"
#include "Emblema.h"
#include "Folders.h"
#include "KVG_FIC.h"
#include "KVG_WIN.h"
#include "MessageBox.h"
#include "NumberFormat.h"
#include "PaqueteActualizacion.h"
#include "RunError.h"
#include "RunLeftovers.h"
#include "Transferencia.h"
#include "clsActualizacion.h"
#include "clsGesActualiz.h"
#include "clsGesMsgDll.h"
#include "clsKVO_FTP.h"
#include "clsListView.h"
#include "ui_F_KVO_FTP.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

namespace {

const QString kTitulo = QStringLiteral("Tremorako Lurralde Batzarra");
constexpr qint64 kIntervaloDibujo = 100;

// A globe with a downward arrow: updates from the network.
QPixmap iconoActualizacion()
{
    QPixmap icono(40, 40);
    icono.fill(Qt::transparent);
    QPainter pintor(&icono);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(QPen(QColor(0, 70, 140), 2));
    pintor.setBrush(QColor(210, 228, 245));
    pintor.drawEllipse(2, 2, 30, 30);
    pintor.drawLine(17, 2, 17, 32);
    pintor.drawLine(2, 17, 32, 17);
    pintor.drawEllipse(10, 2, 14, 30);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(QColor(0, 140, 60));
    pintor.drawPolygon(QPolygon({QPoint(24, 22), QPoint(38, 22), QPoint(31, 38)}));
    return icono;
}

// Two small screens joined by a line: network activity.
QPixmap iconoRed()
{
    QPixmap icono(20, 20);
    icono.fill(Qt::transparent);
    QPainter pintor(&icono);
    pintor.setPen(QPen(QColor(0, 70, 140), 1));
    pintor.setBrush(QColor(120, 200, 120));
    pintor.drawRect(1, 1, 8, 6);
    pintor.drawRect(11, 12, 8, 6);
    pintor.drawLine(5, 7, 5, 15);
    pintor.drawLine(5, 15, 11, 15);
    return icono;
}

}  // namespace

F_KVO_FTP::F_KVO_FTP(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::F_KVO_FTP>())
{
    ui->setupUi(this);
    static const QRegularExpression indice(QStringLiteral("_(\\d+)$"));
    for (QWidget *control : findChildren<QWidget *>())
        if (indice.match(control->objectName()).hasMatch())
            control->setObjectName(control->objectName().replace(indice, QStringLiteral("(\\1)")));
    setModal(true);
    ui->Image1->setPixmap(helpers::pixmapEmblema(39, devicePixelRatioF()));
    ui->Image2->setPixmap(iconoActualizacion());
    ui->imgNet->setPixmap(iconoRed());
    ui->imgNet->hide();
    ui->lblStatus->hide();
    m_timEjecucion = new QTimer(this);
    m_timEjecucion->setInterval(500);
    connect(m_timEjecucion, &QTimer::timeout, this, &F_KVO_FTP::Parpadear);
    connect(ui->cmd_0, &QPushButton::clicked, this, &F_KVO_FTP::cmdAnterior_Click);
    connect(ui->cmd_1, &QPushButton::clicked, this, &F_KVO_FTP::cmdSiguiente_Click);
    connect(ui->cmd_2, &QPushButton::clicked, this, &F_KVO_FTP::cmdCopia_Click);
    connect(ui->cmdSalir, &QPushButton::clicked, this, &F_KVO_FTP::cmdSalir_Click);
    connect(ui->lvDetalles, &QTreeWidget::itemDoubleClicked, this, &F_KVO_FTP::lvDetalles_DblClick);
}

F_KVO_FTP::~F_KVO_FTP()
{
    BorrarTemporales();
}

std::unique_ptr<iAsistenteActualizacion> CrearAsistenteActualizacion(
    clsGesActualiz &p_Gestor, std::shared_ptr<clsGesMsgDll> p_objMensajes, bool p_booPruebas, const QString &p_strArchivoINI,
    const QString &p_strArchivoActualizaciones, int32_t p_lngAppMajor, int32_t p_lngAppMinor, int32_t p_lngAppRevision,
    const QString &p_strCarpetaTrabajo)
{
    auto asistente = std::make_unique<F_KVO_FTP>();
    asistente->strArchivoINI = p_strArchivoINI;
    asistente->lngAppMajor = p_lngAppMajor;
    asistente->lngAppMinor = p_lngAppMinor;
    asistente->lngAppRevision = p_lngAppRevision;
    asistente->strCarpetaTrabajo = p_strCarpetaTrabajo;
    asistente->strArchivoActualizaciones = p_strArchivoActualizaciones;
    asistente->booLogActivado = true;
    asistente->booPruebas = p_booPruebas;
    asistente->objGesMsg = std::move(p_objMensajes);
    asistente->objGesActualiz = &p_Gestor;
    return asistente;
}

QString F_KVO_FTP::strTexto(long p_lngCodigo, const QString &p_strDefecto) const
{
    return objGesMsg ? objGesMsg->strMensaje(p_lngCodigo, p_strDefecto) : QStringLiteral("$") + p_strDefecto;
}

void F_KVO_FTP::Informar(const QString &p_strTexto)
{
    platform::messageBox().show(kTitulo, p_strTexto, platform::MsgIcon::Information, platform::MsgButtons::Ok);
}

void F_KVO_FTP::SincronizarBusqueda()
{
    m_busqueda.strArchivoINI = strArchivoINI;
    m_busqueda.strArchivoActualizaciones = strArchivoActualizaciones;
    m_busqueda.strCarpetaTrabajo = strCarpetaTrabajo;
    m_busqueda.lngAppMajor = lngAppMajor;
    m_busqueda.lngAppMinor = lngAppMinor;
    m_busqueda.lngAppRevision = lngAppRevision;
    m_busqueda.booLogActivado = booLogActivado;
    m_busqueda.booPruebas = booPruebas;
    m_busqueda.objGesMsg = objGesMsg;
    m_busqueda.objGesActualiz = objGesActualiz;
}

QString F_KVO_FTP::strCarpetaDescargas() const
{
    const QString carpeta = KVG_FIC::strComponerRuta(strCarpetaTrabajo, QStringLiteral("Descargas"));
    if (!KVG_FIC::booExisteCarpeta(carpeta))
        KVG_FIC::booCrearRutaCompleta(carpeta);
    return carpeta;
}

QString F_KVO_FTP::strFicheroMemorizado() const
{
    const clsActualizacion *indice = m_busqueda.objActualizacion.get();
    if (!indice)
        return {};
    QString fichero = indice->strFile;
    fichero.replace(u'\\', u'/');
    const QString nombre = fichero.mid(fichero.lastIndexOf(u'/') + 1);
    if (nombre.isEmpty() || nombre == u"." || nombre == u"..")
        return {};
    return KVG_FIC::strComponerRuta(strCarpetaDescargas(), nombre);
}

QString F_KVO_FTP::strIdioma() const
{
    return (objGesMsg ? Idioma(objGesMsg->strIdioma) : Idioma()).strCodigo();
}

QString F_KVO_FTP::strNuevoTemporal()
{
    // A package half downloaded when the program is killed goes at the next start.
    const QString temporal = platform::leftovers::makeFile(platform::tempFolder(), QStringLiteral("FTP"), QStringLiteral(".TMP"));
    if (!temporal.isEmpty())
        m_colTemporales.append(temporal);
    return temporal;
}

void F_KVO_FTP::BorrarTemporales()
{
    while (!m_colTemporales.isEmpty()) {
        const QString temporal = m_colTemporales.takeFirst();
        KVG_FIC::booBorrarFichero(temporal);
        platform::leftovers::forget(temporal);
    }
}

void F_KVO_FTP::showEvent(QShowEvent *event)
{
    if (!m_booCargada) {
        m_booCargada = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void F_KVO_FTP::Form_Load()
{
    auto paso = [](const std::function<void()> &p_Paso) { helpers::atrapar(QStringLiteral("Form_Load"), p_Paso); };
    SincronizarBusqueda();
    paso([&] {
        m_intPaso = 1;
        EstablecerEstado();
    });
    paso([&] {
        const QString separador = QStringLiteral(" ") + QString(80, u'-');
        const QDateTime ahora = QDateTime::currentDateTime();
        for (const QString &linea :
             {separador, QStringLiteral("     Inicio Proceso "), separador,
              QStringLiteral("     Fecha           : ") + ahora.toString(QStringLiteral("yyyy/MM/dd")),
              QStringLiteral("     Hora            : ") + ahora.toString(QStringLiteral("HH:mm:ss")),
              QStringLiteral("     Carpeta Trabajo : ") + strCarpetaTrabajo,
              QStringLiteral("     Archivo acts.   : ") + strArchivoActualizaciones, separador})
            m_busqueda.EscribirLog(linea);
    });
    paso([&] {
        m_objListView = std::make_unique<clsListView>();
        m_objListView->strNombre = QStringLiteral("DetallesFTP");
        m_objListView->Conectar(ui->lvDetalles, true, false, true);
        // Twips: 15 to a pixel.
        const int32_t ancho = ui->lvDetalles->viewport()->width() * 15;
        m_objListView->booAgregarColumna(QStringLiteral("C1"), 500, 0, true, 0, QString());
        m_objListView->booAgregarColumna(QStringLiteral("C2"), 1500, 0, true, 0, QString());
        m_objListView->booAgregarColumna(QStringLiteral("C3"), std::max(ancho - 2300, 1500), 0, true, 0, QString());
        ui->lvDetalles->setHeaderHidden(true);
        // The window is laid out after its load: the values' column takes the list's width.
        ui->lvDetalles->header()->setStretchLastSection(true);
        ui->lvDetalles->setRootIsDecorated(false);
    });
    paso([&] { setWindowTitle(strTexto(56, QStringLiteral("Gestión de actualizaciones"))); });
    paso([&] {
        if (objGesMsg)
            objGesMsg->CargarMensajesFormulario(this);
    });
    paso([&] { ui->cmd_2->setText(strTexto(57, QStringLiteral("Hacer copia de seguridad ..."))); });
}

void F_KVO_FTP::EstablecerEstado()
{
    try {
        ui->lblPaso->setText(QString::number(m_intPaso) + QStringLiteral("/3"));
        ui->paginas->setCurrentIndex(m_intPaso - 1);
        ui->cmdSalir->setEnabled(true);
        ui->cmdSalir->setText(strTexto(53, QStringLiteral("Sali&r")));
        ui->cmd_0->setText(strTexto(31, QStringLiteral("&Anterior")));
        ui->cmd_0->setEnabled(m_intPaso > 1);
        ui->cmd_1->setEnabled(true);
        if (m_intPaso == 1) {
            BorrarTemporales();
            ui->cmd_1->setText(strTexto(32, QStringLiteral("S&iguiente")));
            ui->cmd_2->setEnabled(true);
            m_busqueda.objActualizacion.reset();
        } else if (m_intPaso == 2) {
            ui->cmd_1->setText(strTexto(32, QStringLiteral("S&iguiente")));
        } else {
            const clsActualizacion &indice = *m_busqueda.objActualizacion;
            const QString memorizado = strFicheroMemorizado();
            ui->lvDetalles->clear();
            AgregarDetalle(34, QStringLiteral("Versión"),
                           QString::number(indice.lngAppMajor) + u'.' + QString::number(indice.lngAppMinor), false, {});
            AgregarDetalle(35, QStringLiteral("Fecha"), indice.strDate, false, {});
            AgregarDetalle(36, QStringLiteral("Archivo"), KVG_FIC::strExtraerNombreFichero(memorizado), true, {});
            const QString carpeta = QFileInfo(memorizado).path() + u'/';
            AgregarDetalle(37, QStringLiteral("Carpeta"), carpeta, false, carpeta);
            AgregarDetalle(38, QStringLiteral("Tamaño"),
                           helpers::formatGrouped(Variant(indice.lngSize), 0).value_or(QStringLiteral("0")) +
                               QStringLiteral(" Bytes"),
                           false, {});
            AgregarDetalle(39, QStringLiteral("Control"), indice.strControl, false, {});
            ui->cmd_1->setText(strTexto(33, QStringLiteral("Actuali&zar")));
        }
        MostrarEstado({}, false, true);
    } catch (const std::exception &fallo) {
        platform::messageBox().show(QStringLiteral("EstablecerEstado"), RunError::describe(fallo),
                                    platform::MsgIcon::Information, platform::MsgButtons::Ok);
    }
}

void F_KVO_FTP::AgregarDetalle(long p_lngCodigo, const QString &p_strDefecto, const QString &p_strValor, bool p_booBold,
                               const QString &p_strTag)
{
    if (!m_objListView)
        return;
    Collection fila;
    fila.add(QString());
    fila.add(strTexto(p_lngCodigo, p_strDefecto));
    fila.add(p_strValor);
    m_objListView->booAgregarFila(fila, QString(), QString(), p_booBold, p_strTag, false, -1);
}

void F_KVO_FTP::MostrarEstado(const QString &p_strTexto, bool p_booRed, bool p_booFin)
{
    if (p_booFin) {
        ui->lblStatus->clear();
        ui->lblStatus->hide();
    } else {
        ui->lblStatus->setText(p_strTexto);
        ui->lblStatus->show();
        for (QPushButton *boton : {ui->cmd_0, ui->cmd_1, ui->cmd_2})
            boton->setEnabled(false);
    }
    if (p_booFin || !p_booRed) {
        m_timEjecucion->stop();
        ui->imgNet->hide();
    } else {
        ui->cmdSalir->setText(strTexto(40, QStringLiteral("&Cancelar")));
        if (!m_timEjecucion->isActive()) {
            ui->imgNet->show();
            m_timEjecucion->start();
        }
    }
    // Drawn and the user's clicks taken at most every 100 ms: a fast transfer is not slowed by
    // its own status line.
    if (!m_ultimoDibujo.isValid() || m_ultimoDibujo.elapsed() >= kIntervaloDibujo || p_booFin) {
        m_ultimoDibujo.start();
        if (isVisible()) {
            ui->lblStatus->repaint();
            QCoreApplication::processEvents();
        }
    }
}

void F_KVO_FTP::Parpadear()
{
    ui->imgNet->setVisible(!ui->imgNet->isVisible());
}

void F_KVO_FTP::ControlProceso(Collection &p_colParametros)
{
    if (m_intEstado == 1) {
        const long estado = p_colParametros.item(QStringLiteral("ESTADO")).toLong().value_or(0);
        const qint64 bytes = p_colParametros.item(QStringLiteral("BYTES_LEIDOS")).toLong().value_or(0);
        auto megas = [](qint64 p_lngBytes) {
            return helpers::formatGrouped(Variant(double(p_lngBytes) / 1024.0 / 1024.0), 2).value_or(QStringLiteral("0,00"));
        };
        QString texto;
        switch (estado) {
        case 1: texto = strTexto(41, QStringLiteral("Inicializando")) + QStringLiteral(" ..."); break;
        case 2: texto = strTexto(42, QStringLiteral("Comprobando conexión con Internet")) + QStringLiteral(" ..."); break;
        case 3: texto = strTexto(43, QStringLiteral("Localizando archivo")) + QStringLiteral(" ..."); break;
        case 5: texto = strTexto(46, QStringLiteral("Cerrando conexión")) + QStringLiteral(" ..."); break;
        case 4:
            if (bytes == 0) {
                texto = strTexto(45, QStringLiteral("Iniciando descarga del archivo")) + QStringLiteral(" ...");
            } else {
                texto = strTexto(44, QStringLiteral("Descargando archivo")) + QStringLiteral(" ... ") + megas(bytes);
                if (m_lngTamanoEsperado > 0)
                    texto += QStringLiteral(" / ") + megas(m_lngTamanoEsperado);
                texto += QStringLiteral(" Mb");
            }
            break;
        default: texto = QStringLiteral("Proceso en Estado '") + QString::number(estado) + QStringLiteral("'."); break;
        }
        MostrarEstado(texto, true);
    } else if (m_intEstado == 2) {
        if (++m_lngContadorProgreso < 1200)
            return;
        m_lngContadorProgreso = 0;
        MostrarEstado(strTexto(21, QStringLiteral("Comprobando integridad del archivo descargado")) + QStringLiteral(" ... ") +
                          p_colParametros.item(1).toString(),
                      false);
    }
}

void F_KVO_FTP::ProcesoBusqueda(bool p_booModoSilecioso, bool &p_booHayNuevaVersion, QString &p_strMensaje)
{
    p_booHayNuevaVersion = false;
    p_strMensaje.clear();
    SincronizarBusqueda();
    if (p_booModoSilecioso) {
        m_busqueda.ProcesoBusquedaSilenciosa(p_booHayNuevaVersion, p_strMensaje);
        return;
    }
    try {
        bool error = false;
        ui->cmdSalir->setEnabled(false);
        QString indice = strNuevoTemporal();
        const QString guardado = m_busqueda.strIndiceGuardado();
        MostrarEstado(strTexto(24, QStringLiteral("Iniciando descarga")) + QStringLiteral(" ..."), true);
        m_lngTamanoEsperado = 0;
        m_intEstado = 1;
        ui->cmdSalir->setEnabled(true);
        m_objFTP = m_busqueda.nuevaDescarga();
        m_objFTP->lngSegundosTotal = m_objFTP->objAjustes.lngSegundosIndice;
        QString fallo;
        bool descargado = true;
        if (!m_busqueda.booDescargarIndice(*m_objFTP, indice, this, fallo)) {
            error = true;
            descargado = false;
            if (!guardado.isEmpty() && KVG_FIC::booExisteFichero(guardado)) {
                const QDateTime fecha = QFileInfo(guardado).lastModified();
                const QString pregunta = strTexto(25, QStringLiteral("No se puede recuperar el archivo de actualizaciones")) +
                                         QStringLiteral(".\r\n\r\n") +
                                         strTexto(26, QStringLiteral("¿Desea utilizar el archivo recuperado anteriormente?")) +
                                         u' ' + fecha.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" .. ") +
                                         fecha.toString(QStringLiteral("HH:mm:ss"));
                if (platform::messageBox().show(kTitulo, pregunta, platform::MsgIcon::Question, platform::MsgButtons::YesNo) ==
                    platform::MsgAnswer::Yes) {
                    error = false;
                    indice = guardado;
                }
            } else {
                Informar(fallo);
            }
        }
        m_objFTP.reset();
        ui->cmdSalir->setEnabled(false);
        m_intEstado = 0;
        if (!error) {
            MostrarEstado(strTexto(27, QStringLiteral("Cargando fichero de configuración")) + QStringLiteral(" ..."), false);
            auto leido = std::make_unique<clsActualizacion>();
            if (leido->booCargarArchivoIAV(indice)) {
                m_busqueda.objActualizacion = std::move(leido);
            } else {
                Informar(strTexto(55, QStringLiteral("El archivo de actualizaciones está dañado, pruebe a descargarlo de nuevo")) +
                         QStringLiteral("\r\n\r\nError: ") + leido->strMensajeError);
                m_busqueda.objActualizacion.reset();
                error = true;
            }
        }
        if (!error) {
            m_busqueda.GuardarIndiceYFecha(indice, descargado);
            MostrarEstado(strTexto(28, QStringLiteral("Comprobando versión")) + QStringLiteral(" ..."), false);
            const clsActualizacion &leido = *m_busqueda.objActualizacion;
            const int comparacion = compararVersiones(leido.version(), {lngAppMajor, lngAppMinor, lngAppRevision});
            if (comparacion == 0) {
                Informar(strTexto(29, QStringLiteral("Su aplicación ya está actualizada con la última versión")) +
                         QStringLiteral(". (") + leido.strDescripcionVersion() + QStringLiteral(" )"));
            } else if (comparacion < 0) {
                Informar(strTexto(30, QStringLiteral("Su aplicación tiene una versión superior a la disponible en Internet")) +
                         u'.');
            } else {
                QStringList notas;
                if (const std::optional<Collection> informe = leido.colInforme(Idioma(strIdioma())))
                    for (int i = 1; i <= informe->count(); ++i)
                        notas.append(informe->item(i).toString());
                ui->txtVersion->setPlainText(notas.join(QStringLiteral("\n")));
                m_intPaso = 2;
            }
        }
    } catch (const std::exception &fallo) {
        platform::messageBox().show(QStringLiteral("ProcesoBusqueda"), RunError::describe(fallo),
                                    platform::MsgIcon::Information, platform::MsgButtons::Ok);
    }
    m_objFTP.reset();
    m_intEstado = 0;
    MostrarEstado({}, false, true);
    EstablecerEstado();
}

void F_KVO_FTP::ObtenerActualizacion()
{
    const clsActualizacion &indice = *m_busqueda.objActualizacion;
    bool error = false;
    ui->cmdSalir->setEnabled(false);
    const QString temporal = strNuevoTemporal();
    const QString memorizado = strFicheroMemorizado();
    bool guardado = false;
    QString fichero = temporal;
    MostrarEstado(strTexto(18, QStringLiteral("Comprobando descargas")) + QStringLiteral(" ..."), false);
    if (memorizado.isEmpty()) {
        Informar(strTexto(17, QStringLiteral("Archivo no encontrado")) + QStringLiteral(" '") + indice.strFile +
                 QStringLiteral("'."));
        error = true;
    } else if (KVG_FIC::booExisteFichero(memorizado)) {
        guardado = true;
        fichero = memorizado;
    } else {
        Informar(strTexto(61, QStringLiteral("Dependiendo del tamaño de la actualización y de la velocidad de la conexión, "
                                             "el proceso puede durar varios minutos.")));
        MostrarEstado(strTexto(19, QStringLiteral("Iniciando descarga")) + QStringLiteral(" ..."), true);
        m_lngTamanoEsperado = indice.lngSize;
        m_intEstado = 1;
        ui->cmdSalir->setEnabled(true);
        m_objFTP = m_busqueda.nuevaDescarga();
        // The package is what its index entry announces, and never beyond a sane size.
        m_objFTP->lngBytesMaximos = indice.lngSize;
        m_objFTP->lngSegundosTotal = m_objFTP->objAjustes.lngSegundosPaquete;
        QString fallo;
        long estado = 0;
        if (indice.lngSize <= 0 || indice.lngSize > AjustesActualizacion::kBytesPaqueteMaximo) {
            Informar(platform::strTextoFallo(platform::FalloDescarga::Demasiado, Idioma(strIdioma())) + QStringLiteral(": ") +
                     QString::number(indice.lngSize) + QStringLiteral(" bytes."));
            error = true;
        } else if (temporal.isEmpty() || !m_objFTP->booDescargarFicheroFTP(indice.strFile, temporal, fallo, this, estado)) {
            Informar(fallo);
            error = true;
        }
        m_objFTP.reset();
        ui->cmdSalir->setEnabled(false);
        m_intEstado = 0;
    }
    if (!error) {
        MostrarEstado(strTexto(20, QStringLiteral("Comprobando tamaño del archivo descargado")) + QStringLiteral(" ..."), false);
        if (QFileInfo(fichero).size() != indice.lngSize) {
            Informar(QStringLiteral("Tamaño del archivo Incorrecto."));
            if (guardado)
                KVG_FIC::booBorrarFichero(memorizado);
            error = true;
        }
    }
    if (!error && !guardado && !indice.strControl.isEmpty()) {
        MostrarEstado(strTexto(21, QStringLiteral("Comprobando la integridad del archivo descargado")) + QStringLiteral(" ..."),
                      false);
        m_intEstado = 2;
        m_lngContadorProgreso = 0;
        ui->cmdSalir->setEnabled(true);
        m_objMD5 = std::make_unique<clsMD5>();
        m_objMD5->strMensajeSolicitudCancelacion =
            strTexto(54, QStringLiteral("¿Desea cancelar el proceso de comprobación de la integridad del archivo?"));
        const QString resumen = m_objMD5->DigestFileToHexStr(fichero, 0, std::nullopt, this);
        if (resumen.isEmpty() && m_objMD5->booSolicitudCancelacion)
            error = true;
        m_objMD5.reset();
        ui->cmdSalir->setEnabled(false);
        m_intEstado = 0;
        if (!error && resumen != indice.strControl) {
            Informar(strTexto(22, QStringLiteral("El archivo de actualizaciones no se descargó correctamente")) + u'.');
            error = true;
        }
    }
    if (!error) {
        // Only a package signed under the shipped key is kept; a kept one is checked again.
        const actualizacion::Resultado firma =
            actualizacion::verificarArchivo(fichero, indice, AjustesActualizacion::leer().strClavePublica);
        if (!firma) {
            Informar(actualizacion::strTextoRechazo(firma, objGesMsg.get()));
            if (guardado)
                KVG_FIC::booBorrarFichero(memorizado);
            error = true;
        }
    }
    if (!error) {
        MostrarEstado(strTexto(23, QStringLiteral("Guardando el archivo descargado")) + QStringLiteral(" ..."), false);
        if (!guardado && !KVG_FIC::booCopiarFichero(temporal, memorizado))
            error = true;
    }
    MostrarEstado({}, false, true);
    if (!error)
        m_intPaso = 3;
    EstablecerEstado();
}

void F_KVO_FTP::Actualizar()
{
    bool error = false;
    ui->cmdSalir->setEnabled(false);
    const QString memorizado = strFicheroMemorizado();
    if (memorizado.isEmpty() || !KVG_FIC::booExisteFichero(memorizado)) {
        Informar(strTexto(17, QStringLiteral("Archivo no encontrado")) + QStringLiteral(" '") + memorizado +
                 QStringLiteral("'."));
        error = true;
    }
    if (!error) {
        MostrarEstado(strTexto(21, QStringLiteral("Comprobando la integridad del archivo descargado")) + QStringLiteral(" ..."),
                      false);
        const actualizacion::Resultado preparado = actualizacion::prepararActualizacion(
            memorizado, *m_busqueda.objActualizacion, AjustesActualizacion::leer().strClavePublica,
            {lngAppMajor, lngAppMinor, lngAppRevision}, platform::programFolder());
        MostrarEstado({}, false, true);
        if (!preparado) {
            Informar(actualizacion::strTextoRechazo(preparado, objGesMsg.get()));
            error = true;
        }
    }
    ui->cmdSalir->setEnabled(true);
    EstablecerEstado();
    if (!error) {
        Informar(strTexto(81, QStringLiteral("La actualización se instalará al cerrar la aplicación.")));
        m_booTerminarAplicacion = true;
        close();
    }
}

void F_KVO_FTP::cmdAnterior_Click()
{
    if (m_intPaso > 1) {
        --m_intPaso;
        EstablecerEstado();
    }
}

void F_KVO_FTP::cmdSiguiente_Click()
{
    auto paso = [](const std::function<void()> &p_Paso) { helpers::atrapar(QStringLiteral("cmd_Click"), p_Paso); };
    if (m_intPaso == 1) {
        paso([&] {
            bool nueva = false;
            QString mensaje;
            ProcesoBusqueda(false, nueva, mensaje);
        });
    } else if (m_intPaso == 2) {
        paso([&] { ObtenerActualizacion(); });
    } else {
        paso([&] { Actualizar(); });
    }
}

void F_KVO_FTP::cmdCopia_Click()
{
    m_booLanzarCopiaSeguridad = true;
    Informar(strTexto(60, QStringLiteral("Recuerde que una vez que haya realizado la copia de seguridad, deberá acceder a la "
                                         "opción Ayuda / Buscar actualizaciones")));
    close();
}

void F_KVO_FTP::cmdSalir_Click()
{
    if (m_intEstado == 1) {
        if (m_objFTP)
            m_objFTP->Socilitud_CancelarProceso();
    } else if (m_intEstado == 2) {
        if (m_objMD5)
            m_objMD5->booSolicitudCancelacion = true;
    } else {
        close();
    }
}

void F_KVO_FTP::lvDetalles_DblClick()
{
    const QTreeWidgetItem *fila = ui->lvDetalles->currentItem();
    if (!fila)
        return;
    const QString carpeta = fila->data(0, Qt::UserRole + 1).toString();
    if (!carpeta.isEmpty() && KVG_FIC::booExisteCarpeta(carpeta))
        B_API::ExplorarCarpeta(carpeta);
}

void F_KVO_FTP::reject()
{
    close();
}

void F_KVO_FTP::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    KVG_WIN::RefrescarBordesControles(this);
}

void F_KVO_FTP::closeEvent(QCloseEvent *event)
{
    // Not while a transfer or a check runs, nor while a step is under way.
    if (m_intEstado != 0 || !ui->cmdSalir->isEnabled()) {
        event->ignore();
        return;
    }
    event->accept();
    done(QDialog::Rejected);
}
