#include "ClsGestorErrores.h"

#include "Atrapar.h"
#include "CodePage.h"
#include "HelperSupport.h"
#include "MessageBox.h"
#include "RunError.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gmi {

namespace {

const QString kFormato = QStringLiteral("ERROR");
const QString kCampoDescripcion = QStringLiteral("DESCRIPCION_ERROR");
constexpr qsizetype kTamanoBuffer = 64 * 1024;

void informar(const QString &title, const QString &text)
{
    platform::messageBox().show(title, text, platform::MsgIcon::Information, platform::MsgButtons::Ok);
}

}  // namespace

ClsGestorErrores::ClsGestorErrores() = default;

ClsGestorErrores::~ClsGestorErrores() { Cerrar(m_fichero); }

Collection ClsGestorErrores::entrada(int32_t p_lngNumero, const QString &p_strCodigo, const QString &p_strTipo,
                                     const QString &p_strDescripcion, const QString &p_strReferencia)
{
    Collection item;
    item.add(p_lngNumero, QStringLiteral("CORRELATIVO"));
    item.add(p_strCodigo, QStringLiteral("CODIGO"));
    item.add(p_strTipo, QStringLiteral("TIPO"));
    item.add(p_strDescripcion, QStringLiteral("DESCRIPCION"));
    item.add(p_strReferencia, QStringLiteral("REFERENCIA"));
    return item;
}

bool ClsGestorErrores::booInicializar(platform::Database &p_Dtb, const QString &p_strTablaFtoFicErrores)
{
    bool loaded = false;
    const bool ran = helpers::atrapar(QStringLiteral("Formato De Errores"), [&] {
        m_lngErroresGraves = 0;
        loaded = m_procesador.booFormatos_Cargar(p_Dtb, p_strTablaFtoFicErrores);
    });
    return ran && loaded;
}

// ---------------------------------------------------------------------------------------
// The file

bool ClsGestorErrores::booAbrir(Fichero &p_fichero, bool p_booVaciar, const QString &p_strTitulo)
{
    Cerrar(p_fichero);
    const QByteArray path = QFile::encodeName(strFicheroErrores);
    // No link is followed and nothing but a regular file is written: the path comes from a
    // parameter file, and a link could point the run's lines at any file of the user.
    const int descriptor = ::open(path.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC
                                                        | (p_booVaciar ? 0 : O_APPEND),
                                  S_IRUSR | S_IWUSR);
    if (descriptor < 0) {
        informar(p_strTitulo, QStringLiteral("No se puede abrir el fichero de errores '") + strFicheroErrores
                                  + QStringLiteral("': ") + helpers::systemErrorDescription(errno));
        return false;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)
        || (p_booVaciar && ::ftruncate(descriptor, 0) != 0)) {
        ::close(descriptor);
        informar(p_strTitulo, QStringLiteral("El fichero de errores '") + strFicheroErrores
                                  + QStringLiteral("' no es un fichero normal."));
        return false;
    }
    p_fichero.descriptor = descriptor;
    return true;
}

bool ClsGestorErrores::booVaciarPendiente(Fichero &p_fichero)
{
    const char *data = p_fichero.pendiente.constData();
    qsizetype left = p_fichero.pendiente.size();
    while (left > 0) {
        const ssize_t written = ::write(p_fichero.descriptor, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            const int error = errno;
            m_lngLineasPerdidas += p_fichero.lineasPendientes;
            p_fichero.pendiente.clear();
            p_fichero.lineasPendientes = 0;
            informar(QStringLiteral("Escritura De Fichero Errores"),
                     QStringLiteral("No se puede escribir en el fichero de errores '") + strFicheroErrores
                         + QStringLiteral("': ") + helpers::systemErrorDescription(error));
            return false;
        }
        data += written;
        left -= written;
    }
    p_fichero.pendiente.clear();
    p_fichero.lineasPendientes = 0;
    return true;
}

void ClsGestorErrores::Cerrar(Fichero &p_fichero)
{
    if (p_fichero.descriptor < 0)
        return;
    booVaciarPendiente(p_fichero);
    if (::close(p_fichero.descriptor) != 0 && p_fichero.lineasPendientes == 0 && errno != EINTR) {
        // A close that fails may have lost what was written last.
        informar(QStringLiteral("Escritura De Fichero Errores"),
                 QStringLiteral("No se puede cerrar el fichero de errores '") + strFicheroErrores + u'\'');
        ++m_lngLineasPerdidas;
    }
    p_fichero.descriptor = -1;
}

bool ClsGestorErrores::booEscribirLinea(Fichero &p_fichero, const QString &p_strTexto)
{
    if (p_fichero.descriptor < 0) {
        ++m_lngLineasPerdidas;
        informar(QStringLiteral("Escritura De Fichero Errores"),
                 QStringLiteral("El fichero de errores no está abierto: ") + strFicheroErrores);
        return false;
    }
    p_fichero.pendiente += platform::toAnsi(p_strTexto);
    p_fichero.pendiente += "\r\n";
    ++p_fichero.lineasPendientes;
    if (p_fichero.pendiente.size() >= kTamanoBuffer)
        return booVaciarPendiente(p_fichero);
    return true;
}

bool ClsGestorErrores::booAbrirFicErrores()
{
    bool opened = false;
    const bool ran = helpers::atrapar(QStringLiteral("booAbrirFicErrores"),
                                      [&] { opened = booAbrir(m_fichero, true, QStringLiteral("booAbrir")); });
    return ran && opened;
}

bool ClsGestorErrores::booCerrarFicErrores()
{
    Cerrar(m_fichero);
    return true;
}

// ---------------------------------------------------------------------------------------
// Entries

QStringList ClsGestorErrores::DescomponerDescripcion(const QString &p_strDescripcion, int32_t width)
{
    QStringList pieces;
    QString rest = p_strDescripcion;
    while (!rest.isEmpty()) {
        QString piece;
        if (width < 1 || rest.size() <= width) {
            piece = rest;
        } else {
            QString pending;
            for (const QChar c : QStringView(rest).left(width + 1)) {
                if (c == u' ') {
                    piece += pending;
                    pending.clear();
                }
                pending += c;
            }
            if (piece.isEmpty())
                piece = rest.startsWith(u' ') ? pending : rest.left(width);
        }
        rest.remove(0, piece.size());
        pieces.append(piece);
    }
    return pieces;
}

bool ClsGestorErrores::booEscribirFicheroErrores(Fichero &p_fichero, const Collection &p_Entrada)
{
    bool ok = true;
    const bool ran = helpers::atrapar(QStringLiteral("Escribir Fichero Errores"), [&] {
        const QString correlativo = QString::number(p_Entrada.item(QStringLiteral("CORRELATIVO")).asLong());
        QString codigo = p_Entrada.item(QStringLiteral("CODIGO")).toString();
        QString tipo = p_Entrada.item(QStringLiteral("TIPO")).toString();
        const QString referencia = p_Entrada.item(QStringLiteral("REFERENCIA")).toString();
        const int32_t width = m_procesador.lngLongitudCampo(kFormato, QString(), kCampoDescripcion);
        const QStringList pieces = DescomponerDescripcion(p_Entrada.item(QStringLiteral("DESCRIPCION")).toString(), width);
        for (const QString &piece : pieces) {
            Collection values;
            for (const QString &value : {correlativo, QString(), referencia, QString(), codigo, QString(), tipo,
                                         QString(), piece})
                values.add(value);
            const QString record = m_procesador.strCOL_FTO(kFormato, values);
            if (record.isEmpty())
                ++m_lngLineasPerdidas;
            if (!booEscribirLinea(p_fichero, record)) {
                ok = false;
                return;
            }
            codigo = QStringLiteral("000");
            tipo = QStringLiteral("-----");
        }
    });
    return ran && ok;
}

bool ClsGestorErrores::booGrabarListaFicheroAbierto(const Collection &p_Errores)
{
    bool ok = true;
    const bool ran = helpers::atrapar(QStringLiteral("Grabar Error"), [&] {
        for (const auto &entry : p_Errores) {
            if (!booEscribirFicheroErrores(m_fichero, helpers::coleccionDe(entry.value))) {
                ok = false;
                return;
            }
        }
    });
    return ran && ok;
}

bool ClsGestorErrores::booGrabarEnFicheroNuevo(const Collection &p_Errores)
{
    bool ok = true;
    const bool ran = helpers::atrapar(QStringLiteral("Grabar Error"), [&] {
        Fichero fichero;
        if (!booAbrir(fichero, false, QStringLiteral("Grabar Error"))) {
            ok = false;
            return;
        }
        for (const auto &entry : p_Errores) {
            if (!booEscribirFicheroErrores(fichero, helpers::coleccionDe(entry.value))) {
                ok = false;
                break;
            }
        }
        const int32_t lostBefore = m_lngLineasPerdidas;
        Cerrar(fichero);
        if (m_lngLineasPerdidas != lostBefore)
            ok = false;
    });
    return ran && ok;
}

bool ClsGestorErrores::booGrabarListaErrores(const Collection &p_Errores) { return booGrabarEnFicheroNuevo(p_Errores); }

bool ClsGestorErrores::booGrabarError(const Collection &p_Errores)
{
    Collection list;
    list.add(p_Errores);
    return booGrabarEnFicheroNuevo(list);
}

bool ClsGestorErrores::booGrabarErrorEjGrave(const QString &p_strDescripcion, const QString &p_strRef)
{
    // "GRV", the kind the reader takes for a grave error ("GRAVE" would pass unseen).
    Collection list;
    list.add(entrada(0, strCodigoErroresEjecucion, QStringLiteral("GRV"), p_strDescripcion, p_strRef));
    return booGrabarEnFicheroNuevo(list);
}

bool ClsGestorErrores::booContar(const QString &p_strTipo)
{
    const QString kind = helpers::upperTrim(p_strTipo);
    if (kind == QLatin1String("GRV") || kind == QLatin1String("GRAVE")) {
        if (booDemasiadosErroresGraves())
            return false;
        ++m_lngErroresGraves;
    } else if (kind == QLatin1String("AVI") || kind == QLatin1String("AVISO")) {
        if (booDemasiadosAvisos())
            return false;
        ++m_lngAvisos;
    } else if (kind == QLatin1String("MEN") || kind == QLatin1String("MENSAJE")) {
        if (booDemasiadosMensajes())
            return false;
        ++m_lngMensajes;
    }
    return true;
}

bool ClsGestorErrores::booActualizarColeccionErrores(int32_t p_lngNumeroDeclaracion, const QString &p_strCodigo,
                                                     const QString &p_strTipo, const QString &p_strDescripcion,
                                                     const QString &p_strReferencia, Collection &p_colErrores)
{
    return helpers::atrapar(QStringLiteral("Actualizar Coleccion de Errores"), [&] {
        if (booContar(p_strTipo))
            p_colErrores.add(entrada(p_lngNumeroDeclaracion, p_strCodigo, p_strTipo, p_strDescripcion, p_strReferencia));
    });
}

bool ClsGestorErrores::booActualizarFicheroErrores(int32_t p_lngNumeroDeclaracion, const QString &p_strCodigo,
                                                   const QString &p_strTipo, const QString &p_strDescripcion,
                                                   const QString &p_strReferencia)
{
    return helpers::atrapar(QStringLiteral("Actualizar Fichero de Errores"), [&] {
        if (!booContar(p_strTipo))
            return;
        Collection list;
        list.add(entrada(p_lngNumeroDeclaracion, p_strCodigo, p_strTipo, p_strDescripcion, p_strReferencia));
        booGrabarListaFicheroAbierto(list);
    });
}

}  // namespace gmi
