/*
 * Fetches form files from an FTP server while a small status window stays responsive. Entries are
 * registered first; booTransferirArchivos then works out what is absent from disk, sets the
 * connection data through booEjecutar and runs a CD and a GET for each entry until one fails,
 * closing at the end. The connection data and current server folder live in Transferencia, so GET
 * depends on the CD before it. There is no worker thread: the window reacts because the waits and
 * the progress callback run pending events, and the cancel button merely sets a flag which that
 * callback reads. Failures end up as dated lines in m_errores, which outlive Descargar.
 */
#include "F_FTP.h"

#include "B_DOCKVO.h"
#include "Folders.h"
#include "HelperSupport.h"
#include "KVG_FIC.h"
#include "KVG_FINI.h"
#include "MessageBox.h"
#include "RunLeftovers.h"
#include "Transferencia.h"
#include "clsFTP.h"
#include "Idioma.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QThread>
#include <QPushButton>
#include <algorithm>
#include <cstdio>

namespace {

// One value for the whole process, returned by reference so that setLimiteEspera can change it;
// booEjecutar uses it both for connecting and for silence during a transfer.
int &limiteEspera()
{
    static int segundos = 30;
    return segundos;
}

// Zero means no override, in which case lngBytesMaximos goes to the settings file.
qint64 &bytesMaximosPrueba()
{
    static qint64 bytes = 0;
    return bytes;
}

// A whole number of KVO.INI's section FTP within its bounds, else the default.
qint64 lngAjuste(const char *p_Clave, qint64 p_lngDefecto, qint64 p_lngMinimo, qint64 p_lngMaximo)
{
    // A missing entry reads as the empty default, which fails the conversion and so gives
    // p_lngDefecto. Out-of-range numbers are not clamped: for SegundosVentanaLenta (1 to 3600,
    // default 60) a stored 90 gives 90, but 0 or 4000 gives 60.
    bool numero = false;
    const qint64 valor = KVG_FINI::strLeerINI(KVG_FIC::strFicheroKVOINI(), QStringLiteral("FTP"), QString::fromLatin1(p_Clave), QString())
                             .trimmed()
                             .toLongLong(&numero);
    return numero && valor >= p_lngMinimo && valor <= p_lngMaximo ? valor : p_lngDefecto;
}

// Runs pending events before sleeping, so that paints already queued reach the screen; events
// arriving during the sleep wait for the next processEvents.
void esperar(int p_intMilisegundos)
{
    QCoreApplication::processEvents();
    QThread::msleep(p_intMilisegundos);
}

// Our own two pictures: a lens while files are checked, a down arrow once they are fetched.
QPixmap dibujo(int p_intIndice)
{
    // Starts transparent so that the window's own background shows around the drawing.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (p_intIndice == 0) {
        p.setPen(QPen(QColor(60, 60, 90), 3));
        p.drawEllipse(QRectF(5, 5, 16, 16));
        p.drawLine(QPointF(19, 19), QPointF(28, 28));
    } else {
        QPainterPath flecha;
        flecha.moveTo(12, 3);
        flecha.lineTo(20, 3);
        flecha.lineTo(20, 15);
        flecha.lineTo(27, 15);
        flecha.lineTo(16, 27);
        flecha.lineTo(5, 15);
        flecha.lineTo(12, 15);
        flecha.closeSubpath();
        p.fillPath(flecha, QColor(30, 120, 60));
        p.fillRect(QRectF(5, 28, 22, 2), QColor(30, 120, 60));
    }
    return pixmap;
}

}  // namespace

// State that must survive from one command to the next. An empty base means operation 1 has not
// succeeded yet, and CD and GET are then refused.
struct F_FTP::Transferencia {
    platform::Transferencia cliente;
    QString base;  // "ftp://" + host, port and path, without a closing "/"
    QString usuario;
    QString password;
    QString carpeta = QStringLiteral("/");

    void cerrar() { cliente.cerrar(); }
};

// Builds the row of pictures, status text and button. Both pictures are created at once and the
// arrow hidden, so changing phase later is only a matter of swapping visibility.
F_FTP::F_FTP(QWidget *p_parent) : QWidget(p_parent), m_transferencia(std::make_unique<Transferencia>())
{
    setObjectName(QStringLiteral("F_FTP"));
    setWindowTitle(strTexto("Descarga de ficheros", "Fitxategien deskarga"));
    auto *layout = new QHBoxLayout(this);
    for (int i = 0; i < 2; ++i) {
        m_imagenes[i] = new QLabel(this);
        m_imagenes[i]->setObjectName(QStringLiteral("imgProceso(%1)").arg(i));
        m_imagenes[i]->setPixmap(dibujo(i));
        m_imagenes[i]->setFixedSize(32, 32);
        layout->addWidget(m_imagenes[i]);
    }
    m_imagenes[1]->hide();
    m_mensaje = new QLabel(this);
    m_mensaje->setObjectName(QStringLiteral("lblMensaje"));
    QFont letra = m_mensaje->font();
    letra.setPointSizeF(6.75);
    m_mensaje->setFont(letra);
    m_mensaje->setMinimumWidth(260);
    layout->addWidget(m_mensaje, 1);
    m_cancelar = new QPushButton(strTexto("Cancelar", "Utzi"), this);
    m_cancelar->setObjectName(QStringLiteral("cmdCancelar"));
    // Enabled by booEjecutar just while a transfer runs, since the flag is not looked at outside
    // one.
    m_cancelar->setEnabled(false);
    connect(m_cancelar, &QPushButton::clicked, this, [this] { m_booCancelar = true; });
    layout->addWidget(m_cancelar);
    setFixedHeight(56);
}

// Defined here because unique_ptr needs the complete Transferencia to destroy it, and the header
// only declares that type.
F_FTP::~F_FTP() = default;

// The three connection strings are plain members that booEjecutar copies at operation 1, so they
// must be in place before booTransferirArchivos is called.
std::unique_ptr<iVentanaFTP> CrearVentanaFTP(const QString &p_strURL, const QString &p_strUsuario, const QString &p_strPassword)
{
    auto ventana = std::make_unique<F_FTP>();
    ventana->strURL = p_strURL;
    ventana->strUsuario = p_strUsuario;
    ventana->strPassword = p_strPassword;
    return ventana;
}

// Negative values count as zero and restore the 30 seconds too.
void F_FTP::setLimiteEspera(int p_intSegundos) { limiteEspera() = p_intSegundos > 0 ? p_intSegundos : 30; }

void F_FTP::setBytesMaximos(qint64 p_lngBytes) { bytesMaximosPrueba() = std::max<qint64>(p_lngBytes, 0); }

qint64 F_FTP::lngBytesMaximos()
{
    // The override wins without a bounds check; the stored setting is accepted from 1 byte up to
    // 64 GiB.
    if (bytesMaximosPrueba() > 0)
        return bytesMaximosPrueba();
    return lngAjuste("BytesMaximos", kBytesMaximos, 1, qint64(64) * 1024 * 1024 * 1024);
}

long F_FTP::lngBytesPorSegundoMinimos() { return long(lngAjuste("BytesPorSegundoMinimos", kBytesPorSegundoMinimos, 1, 1024 * 1024)); }

long F_FTP::lngSegundosVentanaLenta() { return long(lngAjuste("SegundosVentanaLenta", kSegundosVentanaLenta, 1, 3600)); }

QString F_FTP::strTexto(const char *p_castellano, const char *p_euskera) const
{
    return QString::fromUtf8(idiomaEjecucion().texto(p_castellano, p_euskera));
}

// m_mostrando is what lets MostrarEstado work: a window that was not shown here transfers files
// silently and without the pause per message.
void F_FTP::Mostrar()
{
    show();
    m_mostrando = true;
    esperar(100);
}

// m_errores is left alone, so the caller can still read colErrores after the window has gone.
void F_FTP::Descargar()
{
    m_transferencia->cerrar();
    m_archivos = Collection();
    m_comprimido.reset();
    m_mostrando = false;
    hide();
}

// The key names given to colEntrada must match those read by strCarpetaFTP and strRutaLocal. There
// is a single slot for the compressed file, so registering a second one replaces the first, while
// ordinary files accumulate.
void F_FTP::AgregarArchivo(const QString &p_strArchivo, const QString &p_strSubRutaFTP, const QString &p_strRutaDestino,
                           bool p_booComprimido)
{
    const Collection entrada = clsFTP::colEntrada(p_strArchivo, p_strSubRutaFTP, p_strRutaDestino, QStringLiteral("SR_FTP"),
                                          QStringLiteral("RUTA_DESTINO"));
    if (p_booComprimido)
        m_comprimido = entrada;
    else
        m_archivos.add(entrada);
}

// Splitting drops empty parts, so doubled, leading and closing separators vanish: "\forms\\a4\"
// becomes "/forms/a4", and a blank folder becomes "/". One refused part empties the whole result,
// which booTransferirArchivos treats as an error.
QString F_FTP::strCarpetaFTP(const Collection &p_colArchivo)
{
    QString carpeta = p_colArchivo.item(QStringLiteral("SR_FTP")).toString().trimmed();
    carpeta.replace(u'\\', u'/');
    QStringList partes;
    for (const QString &parte : carpeta.split(u'/', Qt::SkipEmptyParts)) {
        if (!B_DOCKVO::booNombreSeguro(parte))
            return {};
        partes << parte;
    }
    return u'/' + partes.join(u'/');
}

QString F_FTP::strRutaLocal(const Collection &p_colArchivo)
{
    return KVG_FIC::strComponerRuta(p_colArchivo.item(QStringLiteral("RUTA_DESTINO")).toString(),
                                    p_colArchivo.item(QStringLiteral("ARCHIVO")).toString());
}

void F_FTP::MostrarEstado(const QString &p_strTexto)
{
    if (!m_mostrando)
        return;
    m_mensaje->setText(p_strTexto);
    // Paints at once, because the caller is busy and does not return to the event loop between
    // messages; the pause then leaves each text readable.
    m_mensaje->repaint();
    QThread::msleep(100);
    QCoreApplication::processEvents();
}

void F_FTP::AnotarError(const QString &p_strTexto)
{
    const QDateTime ahora = QDateTime::currentDateTime();
    m_errores.add(ahora.toString(QStringLiteral("yyyy-MM-dd,HH:mm:ss")) + QStringLiteral(" => ") + p_strTexto);
}

// Operation 1 only checks and stores the connection data, so an unreachable server shows up at the
// first CD. For operation 2 the verb picks the address and, for GET, the temporary file; CD and
// GET then share the transfer, the error text and the clean-up below. False means that an error
// line has been added.
bool F_FTP::booEjecutar(int p_intOperacion, const QString &p_strComando)
{
    Transferencia &t = *m_transferencia;
    if (p_intOperacion == 1) {
        if (!clsFTP::booURLValida(strURL)) {
            AnotarError(QStringLiteral("Dirección de servidor no válida: '") + strURL + QStringLiteral("'."));
            return false;
        }
        t.cerrar();
        QString base = strURL.trimmed();
        while (base.endsWith(u'/'))
            base.chop(1);
        t.base = QStringLiteral("ftp://") + base;
        t.usuario = strUsuario;
        t.password = strPassword;
        t.carpeta = QStringLiteral("/");
        return true;
    }
    // Other operation numbers are accepted and do nothing.
    if (p_intOperacion != 2)
        return true;

    const QString comando = p_strComando.trimmed();
    const QString verbo = comando.section(u' ', 0, 0).toUpper();
    // Handled before the connection check, so closing succeeds even when operation 1 failed.
    if (verbo == QStringLiteral("CLOSE")) {
        t.cerrar();
        return true;
    }
    if (t.base.isEmpty()) {
        AnotarError(QStringLiteral("No hay conexión con el servidor."));
        return false;
    }
    QString url;
    QString local;
    QString temporal;
    std::unique_ptr<QFile> fichero;
    if (verbo == QStringLiteral("CD")) {
        const QString carpeta = comando.section(u' ', 1).trimmed();
        if (carpeta.isEmpty() || !carpeta.startsWith(u'/')) {
            AnotarError(QStringLiteral("Carpeta del servidor no válida: '") + carpeta + QStringLiteral("'."));
            return false;
        }
        // Remembered before the transfer runs, since the following GET builds its address from it.
        // No file is opened for a CD, so descargar gets a null pointer.
        t.carpeta = carpeta;
        url = t.base + (carpeta == u"/" ? QString() : carpeta) + u'/';
    } else if (verbo == QStringLiteral("GET")) {
        const QString nombre = comando.section(u' ', 1, 1);
        // Takes everything after the name, so a local path may contain spaces.
        local = comando.section(u' ', 2).trimmed();
        if (!B_DOCKVO::booNombreSeguro(nombre) || local.isEmpty()) {
            AnotarError(QStringLiteral("Nombre de archivo no válido: '") + nombre + QStringLiteral("'."));
            return false;
        }
        url = t.base + (t.carpeta == u"/" ? QString() : t.carpeta) + u'/' + nombre;
        // The download goes beside the target and replaces it only when complete; a killed run
        // leaves the next start to remove it.
        const QString junto = KVG_FIC::strExtraerRuta(local, true);
        // Being in the target's folder keeps both names on one file system, which rename requires.
        temporal = platform::leftovers::makeFile(junto.isEmpty() ? platform::tempFolder() : junto, QStringLiteral("KVO"),
                                                 QStringLiteral(".TMP"));
        if (temporal.isEmpty()) {
            AnotarError(QStringLiteral("No se pudo crear un fichero temporal junto a '") + local + QStringLiteral("'."));
            return false;
        }
        fichero = std::make_unique<QFile>(temporal);
        if (!fichero->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            AnotarError(helpers::fileErrorDescription(*fichero) + QStringLiteral(": ") + temporal);
            KVG_FIC::booBorrarFichero(temporal);
            platform::leftovers::forget(temporal);
            return false;
        }
    } else {
        AnotarError(QStringLiteral("Comando no válido: '") + verbo + QStringLiteral("'."));
        return false;
    }

    platform::AjustesDescarga ajustes;
    ajustes.protocolo = platform::Protocolo::Ftp;
    ajustes.lngSegundosConexion = limiteEspera();
    ajustes.lngSegundosSinDatos = limiteEspera();
    // No deadline: a steady slow server is let finish, a stalled or dripping one stops at the window.
    ajustes.lngBytesPorSegundoMinimos = lngBytesPorSegundoMinimos();
    ajustes.lngSegundosVentanaLenta = lngSegundosVentanaLenta();
    ajustes.lngBytesMaximos = lngBytesMaximos();
    ajustes.strUsuario = t.usuario;
    ajustes.strPassword = t.password;
    // Cleared for each command, so that a click made during an earlier one does not stop this one.
    m_booCancelar = false;
    m_cancelar->setEnabled(true);
    // Returning false makes the client give up; the click itself is delivered by the processEvents
    // call just above the test.
    t.cliente.alProgreso = [this](qint64) {
        QCoreApplication::processEvents();  // the window's cancel button
        return !m_booCancelar;
    };
    const platform::ResultadoDescarga resultado = t.cliente.descargar(url, fichero.get(), ajustes);
    t.cliente.alProgreso = nullptr;
    m_cancelar->setEnabled(false);
    bool correcto = bool(resultado);
    if (!correcto) {
        // The user's words first; curl's own and the server's last reply stay as the detail.
        // A wait, a deadline or a cancel of ours is not the server's answer: no reply is added.
        const bool nuestro = resultado.fallo == platform::FalloDescarga::SinDatos ||
                             resultado.fallo == platform::FalloDescarga::Lenta || resultado.fallo == platform::FalloDescarga::Cancelada;
        QString texto = resultado.fallo == platform::FalloDescarga::SinDatos ? helpers::localized(QStringLiteral("Tiempo de espera agotado."), QStringLiteral("Itxaronaldia agortu da."))
                                                                              : platform::strTextoFallo(resultado.fallo, idiomaEjecucion()) + u'.';
        if (!nuestro && !resultado.strDetalle.isEmpty())
            texto += QStringLiteral(" ") + resultado.strDetalle;
        if (!nuestro && !resultado.strRespuesta.isEmpty())
            texto += QStringLiteral(" (") + resultado.strRespuesta + u')';
        AnotarError(texto);
    }
    if (fichero) {
        // Buffered data may fail to reach the disk only now, for instance when it is full, so a
        // download that ended well can still turn into a failure here.
        const bool escrito = fichero->flush();
        fichero->close();
        if (correcto && !escrito) {
            AnotarError(helpers::fileErrorDescription(*fichero) + QStringLiteral(": ") + temporal);
            correcto = false;
        }
        // std::rename replaces an existing target on POSIX systems, whereas QFile::rename refuses
        // to, and a forced transfer normally finds the old file there.
        if (correcto && std::rename(QFile::encodeName(temporal).constData(), QFile::encodeName(local).constData()) != 0) {
            AnotarError(QStringLiteral("No se pudo escribir '") + local + QStringLiteral("'."));
            correcto = false;
        }
        if (!correcto)
            KVG_FIC::booBorrarFichero(temporal);
        // By now the temporary file has been renamed or its removal attempted, so it leaves the
        // leftovers list on both paths.
        platform::leftovers::forget(temporal);
    }
    return correcto;
}

// p_booFTP_Realizado tells whether a transfer was attempted, not whether it worked: it is already
// true when the connection data is refused. Without ordinary entries the method returns at once,
// even if a compressed file is registered.
bool F_FTP::booTransferirArchivos(bool p_booForzarTransferencia, bool &p_booFTP_Realizado)
{
    p_booFTP_Realizado = false;
    if (m_archivos.count() == 0)
        return true;
    Collection lista;
    for (const auto &entrada : m_archivos) {
        const Collection archivo = *entrada.value.toCollection();
        // When forced, the disk is not consulted and existing files are fetched again.
        if (p_booForzarTransferencia) {
            lista.add(archivo);
            continue;
        }
        const QString local = strRutaLocal(archivo);
        MostrarEstado(strTexto("Comprobando ", "Egiaztatzen: ") + KVG_FIC::strExtraerNombreFichero(local));
        if (!KVG_FIC::booExisteFichero(local))
            lista.add(archivo);
    }
    if (lista.count() == 0)
        return true;

    p_booFTP_Realizado = true;
    m_imagenes[0]->hide();
    m_imagenes[1]->show();
    m_imagenes[1]->repaint();
    esperar(100);

    MostrarEstado(strTexto("Conectando ...", "Konektatzen ..."));
    // A failure does not return here: the loop skips its steps, breaks in its first round, and
    // CLOSE is still sent.
    bool fallo = !booEjecutar(1, QString());
    if (m_comprimido) {
        // One absent file is enough to switch: with five entries, two of them missing, and a
        // package registered, the list shrinks to the package and a single GET runs.
        lista = Collection();
        lista.add(*m_comprimido);
    }
    for (const auto &entrada : lista) {
        const Collection archivo = *entrada.value.toCollection();
        const QString nombre = archivo.item(QStringLiteral("ARCHIVO")).toString().trimmed();
        const QString local = strRutaLocal(archivo);
        const QString carpetaLocal = KVG_FIC::strExtraerRuta(local, true);
        const QString carpetaFTP = strCarpetaFTP(archivo);
        MostrarEstado(strTexto("Recuperando ", "Berreskuratzen ") + carpetaFTP + QStringLiteral(" ..."));
        if (!fallo && (carpetaFTP.isEmpty() || !B_DOCKVO::booNombreSeguro(nombre))) {
            AnotarError(QStringLiteral("Nombre de archivo o carpeta del servidor no válido: '") + archivo.item(QStringLiteral("SR_FTP")).toString() +
                        QStringLiteral("', '") + nombre + QStringLiteral("'."));
            fallo = true;
        }
        if (!fallo && !booEjecutar(2, QStringLiteral("CD ") + carpetaFTP))
            fallo = true;
        // Must come before GET, which creates its temporary file in this folder.
        if (!fallo && !carpetaLocal.isEmpty() && !KVG_FIC::booExisteCarpeta(carpetaLocal) && !KVG_FIC::booCrearRutaCompleta(carpetaLocal)) {
            AnotarError(QStringLiteral("No se pudo crear la carpeta '") + carpetaLocal + QStringLiteral("'."));
            fallo = true;
        }
        if (!fallo && !booEjecutar(2, QStringLiteral("GET ") + nombre + u' ' + local))
            fallo = true;
        if (!fallo && !KVG_FIC::booExisteFichero(local)) {
            AnotarError(QStringLiteral("No se transfirió el archivo '") + local + QStringLiteral("'."));
            fallo = true;
        }
        // Files fetched in earlier rounds stay on disk, so an unforced retry asks only for the
        // rest.
        if (fallo)
            break;
    }
    booEjecutar(2, QStringLiteral("CLOSE"));
    return !fallo;
}
