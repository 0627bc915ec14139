// clsGestorRed: user slots held by file locks, record locks as rows of the lock database.

#include "clsGestorRed.h"

#include "Folders.h"
#include "HelperSupport.h"
#include "KVG_FIC.h"
#include "MessageBox.h"
#include "ProfileFile.h"
#include "StorageEngine.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kTitulo = QStringLiteral("Tremorako Lurralde Batzarra");
constexpr int kRanuras = 9999;

// Opens the slot file with `p_intModo` (made, with the shared folder's group and rights, when
// missing) and takes its lock of `p_intCerrojo` without waiting: a holder's write lock, or the
// read lock by which another user tells that the holder has ended. Answers the descriptor
// holding the lock, or -1 when the file cannot be opened or someone holds it. The lock is checked to be on the file that the name
// still names: a file replaced meanwhile is tried again, so two programs never hold one slot.
int tomarRanura(const QString &p_strRuta, int p_intModo, short p_intCerrojo)
{
    const QByteArray ruta = QFile::encodeName(p_strRuta);
    for (int intento = 0; intento < 3; ++intento) {
        const int descriptor = platform::openSharedFile(p_strRuta, p_intModo);
        if (descriptor < 0)
            return -1;
        struct flock cerrojo = {};
        cerrojo.l_type = p_intCerrojo;
        cerrojo.l_whence = SEEK_SET;
        if (fcntl(descriptor, F_OFD_SETLK, &cerrojo) != 0) {
            ::close(descriptor);
            return -1;
        }
        struct stat abierto = {};
        struct stat nombrado = {};
        if (fstat(descriptor, &abierto) == 0 && ::stat(ruta.constData(), &nombrado) == 0 &&
            abierto.st_dev == nombrado.st_dev && abierto.st_ino == nombrado.st_ino)
            return descriptor;
        ::close(descriptor);
    }
    return -1;
}

}  // namespace

clsGestorRed::clsGestorRed(const QString &p_strCarpetaPrograma, const QString &p_strFicheroConfiguracion)
    : m_strCarpetaUsuarios(KVG_FIC::strComponerRuta(p_strCarpetaPrograma, QStringLiteral("_Usuarios")))
{
    LeerConfiguracion(p_strFicheroConfiguracion);
}

clsGestorRed::~clsGestorRed()
{
    if (!m_strFicheroUsuario.isEmpty())
        BorrarBloqueosUsuario(m_strFicheroUsuario);
    Desconectar();
    EliminarUsuario();
}

bool clsGestorRed::booConectado() const { return !m_booRedHabilitada || m_objBDRed != nullptr; }

bool clsGestorRed::booActivo() const { return !m_booRedHabilitada || m_intFicheroUsuario != -1; }

void clsGestorRed::LeerConfiguracion(const QString &p_strFicheroConfiguracion)
{
    // Only the program's own settings file decides: any other file dropped in the program
    // folder must not be able to turn the protection off.
    if (p_strFicheroConfiguracion.isEmpty() || !QFile::exists(p_strFicheroConfiguracion))
        return;
    const QString seccion = QStringLiteral("Configuracion Red");
    const QString habilitado =
        helpers::upperTrim(platform::profileString(p_strFicheroConfiguracion, seccion, QStringLiteral("Habilitado"), {}));
    if (habilitado != QLatin1String("SI") && habilitado != QLatin1String("NO"))
        return;
    m_booRedHabilitada = habilitado == QLatin1String("SI");
    const QString carpeta = helpers::trimBlanks(
        platform::profileString(p_strFicheroConfiguracion, seccion, QStringLiteral("Carpeta Usuarios"), {}));
    if (!carpeta.isEmpty())
        m_strCarpetaUsuarios = carpeta;
    m_strFicheroConfiguracion = p_strFicheroConfiguracion;
}

bool clsGestorRed::booInicializar(QString &p_strCarpetaUsuarios)
{
    p_strCarpetaUsuarios = helpers::trimBlanks(p_strCarpetaUsuarios);
    if (!p_strCarpetaUsuarios.isEmpty())
        m_strCarpetaUsuarios = p_strCarpetaUsuarios;
    // Every account of the shared folder tests and removes the others' slot files.
    platform::makeSharedFolder(m_strCarpetaUsuarios);
    if (!booCrearUsuario())
        return false;
    return booActivo();
}

bool clsGestorRed::booCrearUsuario()
{
    if (!m_booRedHabilitada) {
        platform::messageBox().show(kTitulo,
                                    helpers::localized(QStringLiteral("La Aplicación se ejecutará sin gestión de usuarios en Red.\r\n\r\n"
                                                                      "Comprobar configuración en: '%1'."),
                                                       QStringLiteral("Aplikazioa sareko erabiltzaileen kudeaketarik gabe exekutatuko da.\r\n\r\n"
                                                                      "Egiaztatu konfigurazioa hemen: '%1'."))
                                        .arg(m_strFicheroConfiguracion),
                                    platform::MsgIcon::Exclamation, platform::MsgButtons::Ok);
        return true;
    }
    if (m_intFicheroUsuario != -1)
        return true;
    for (int numero = 1; numero <= kRanuras; ++numero) {
        if (booAbrirFicheroUsuario(QStringLiteral("Usuario_%1.TXT").arg(numero, 4, 10, QLatin1Char('0'))))
            return true;
    }
    return false;
}

bool clsGestorRed::booAbrirFicheroUsuario(const QString &p_strFichero)
{
    const int descriptor = tomarRanura(strRutaUsuario(p_strFichero), O_RDWR, F_WRLCK);
    if (descriptor < 0)
        return false;
    m_intFicheroUsuario = descriptor;
    m_strFicheroUsuario = p_strFichero;
    m_booSlotLimpio = false;
    return true;
}

QString clsGestorRed::strRutaUsuario(const QString &p_strFichero) const
{
    return KVG_FIC::strComponerRuta(m_strCarpetaUsuarios, p_strFichero);
}

bool clsGestorRed::booConectarAccesoCompartido() { return booConectar(false); }

bool clsGestorRed::booConectarAccesoExclusivo()
{
    if (booConectar(true))
        return true;
    if (!booConectar(false) && m_booRedHabilitada)
        helpers::reportFailure(
            kTitulo, helpers::localized(QStringLiteral("No se ha podido volver a abrir la base de datos de bloqueos '%1'. "
                                                       "No se podrán bloquear registros hasta reiniciar el programa."),
                                        QStringLiteral("Ezin izan da blokeoen datu-basea '%1' berriro ireki. Ezingo "
                                                       "da erregistrorik blokeatu programa berrabiarazi arte."))
                         .arg(strBD_RED));
    return false;
}

bool clsGestorRed::booConectar(bool p_booExclusivo)
{
    if (!m_booRedHabilitada)
        return true;
    if (!booActivo()) {
        platform::messageBox().show({}, helpers::localized(QStringLiteral("No se puede conectar si el usuario no está dado de alta."),
                                                        QStringLiteral("Ezin da konektatu erabiltzailea alta emanda ez badago.")),
                                    platform::MsgIcon::Information, platform::MsgButtons::Ok);
        return false;
    }
    Desconectar();
    if (strBD_RED.isEmpty()) {
        platform::messageBox().show(
            {}, QStringLiteral("Debe establecer la propiedad strBD_RED antes de utilizar la función booConectar"),
            platform::MsgIcon::None, platform::MsgButtons::Ok);
        return false;
    }
    platform::EngineError error;
    m_objBDRed = platform::Database::open(strBD_RED, p_booExclusivo, false, error);
    if (!m_objBDRed)
        return false;
    try {
        if (p_booExclusivo) {
            // No one else is connected: every other user's rows are left-overs.
            m_objBDRed->execute(QStringLiteral("DELETE FROM BLOQUEOS WHERE USUARIO <> ?"), {m_strFicheroUsuario});
        } else if (!m_booSlotLimpio) {
            // An earlier holder of this slot ended without releasing its locks.
            m_objBDRed->execute(QStringLiteral("DELETE FROM BLOQUEOS WHERE USUARIO = ?"), {m_strFicheroUsuario});
        }
        m_booSlotLimpio = true;
    } catch (const std::exception &) {
        m_objBDRed.reset();
        return false;
    }
    return true;
}

bool clsGestorRed::booInsertar(const QString &p_strObjeto, const QString &p_strValor)
{
    if (!m_objBDRed)
        return false;
    try {
        m_objBDRed->execute(QStringLiteral("INSERT INTO BLOQUEOS (OBJETO, VALOR, USUARIO) VALUES (?, ?, ?)"),
                            {p_strObjeto, p_strValor, m_strFicheroUsuario});
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool clsGestorRed::booBloquear(const QString &p_strObjeto, const QString &p_strValor)
{
    if (!m_booRedHabilitada)
        return true;
    const QString objeto = helpers::upperTrim(p_strObjeto);
    QString valor = helpers::upperTrim(p_strValor);
    if (objeto.isEmpty()) {
        platform::messageBox().show(QStringLiteral("Red"), QStringLiteral("Debe especificar el Objeto que desea bloquear."),
                                    platform::MsgIcon::Exclamation, platform::MsgButtons::Ok);
        return false;
    }
    if (valor.isEmpty())
        valor = QStringLiteral("-");
    if (booInsertar(objeto, valor))
        return true;
    const QString titular = strUsuarioBloqueo(objeto, valor);
    if (helpers::upperTrim(titular) == helpers::upperTrim(m_strFicheroUsuario) && !titular.isEmpty())
        return true;
    if (titular.isEmpty())
        return false;
    if (booUsuarioEnLinea(titular))
        return false;
    return booInsertar(objeto, valor);
}

QString clsGestorRed::strUsuarioBloqueo(const QString &p_strObjeto, const QString &p_strValor)
{
    if (!m_objBDRed)
        return {};
    try {
        const Variant usuario = m_objBDRed->scalar(
            QStringLiteral("SELECT USUARIO FROM BLOQUEOS WHERE OBJETO = ? AND VALOR = ?"), {p_strObjeto, p_strValor});
        return usuario.isNull() || usuario.isEmpty() ? QString() : usuario.toString();
    } catch (const std::exception &) {
        return {};
    }
}

bool clsGestorRed::booUsuarioEnLinea(const QString &p_strUsuario)
{
    strUsuarioenLinea.clear();
    // A holder's name is a slot file of the users folder and nothing else.
    if (p_strUsuario.contains(u'/') || p_strUsuario.startsWith(u'.')) {
        strUsuarioenLinea = p_strUsuario;
        return true;
    }
    // The holder keeps its slot's write lock while it runs; a read lock taken here is refused
    // until it ends, and then keeps any new holder off the slot while its rows go. A file that
    // cannot even be read is taken for a running holder's.
    const int descriptor = tomarRanura(strRutaUsuario(p_strUsuario), O_RDONLY, F_RDLCK);
    if (descriptor < 0) {
        strUsuarioenLinea = p_strUsuario;
        return true;
    }
    // The holder has ended; its rows go while its slot is ours, so that no new holder of the
    // slot can have taken locks meanwhile.
    BorrarBloqueosUsuario(p_strUsuario);
    ::close(descriptor);
    return false;
}

void clsGestorRed::Desbloquear(const QString &p_strObjeto, const QString &p_strValor)
{
    if (!m_booRedHabilitada || !m_objBDRed)
        return;
    const QString objeto = helpers::upperTrim(p_strObjeto);
    const QString valor = helpers::upperTrim(p_strValor);
    try {
        if (objeto.isEmpty() && valor.isEmpty()) {
            if (!m_strFicheroUsuario.isEmpty())
                BorrarBloqueosUsuario(m_strFicheroUsuario);
        }
        else if (!valor.isEmpty())
            m_objBDRed->execute(QStringLiteral("DELETE FROM BLOQUEOS WHERE OBJETO = ? AND VALOR = ?"), {objeto, valor});
        else
            m_objBDRed->execute(QStringLiteral("DELETE FROM BLOQUEOS WHERE OBJETO = ? AND USUARIO = ?"),
                                {objeto, m_strFicheroUsuario});
    } catch (const std::exception &) {
    }
}

void clsGestorRed::BorrarBloqueosUsuario(const QString &p_strUsuario)
{
    if (!m_objBDRed)
        return;
    try {
        if (p_strUsuario.isEmpty())
            m_objBDRed->execute(QStringLiteral("DELETE FROM BLOQUEOS"));
        else
            m_objBDRed->execute(QStringLiteral("DELETE FROM BLOQUEOS WHERE USUARIO = ?"), {p_strUsuario});
    } catch (const std::exception &) {
    }
}

void clsGestorRed::Desconectar()
{
    // Closing keeps this user's rows: its windows may still be editing those records.
    m_objBDRed.reset();
}

void clsGestorRed::EliminarUsuario()
{
    if (m_intFicheroUsuario != -1) {
        // The slot file stays: removing it while another program waits on its lock could let
        // two programs hold one slot name. Its lock goes with the descriptor.
        ::close(m_intFicheroUsuario);
        m_intFicheroUsuario = -1;
    }
    m_strFicheroUsuario.clear();
}
