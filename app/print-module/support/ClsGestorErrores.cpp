/*
 * Turns error entries into fixed-width text records and writes them through a buffered file
 * descriptor. booInicializar loads the layout first, because both the record composer and the
 * width used to split descriptions come from it. Entries then take one of two ways: the
 * booActualizar members count them by kind and keep or drop them, while the booGrabar members
 * append them uncounted through a descriptor of their own. The file that
 * booActualizarFicheroErrores writes to must have been opened by booAbrirFicErrores and stays open
 * between calls. Both ways share booEscribirPiezas, strRegistro and the count of lost lines.
 */
#include "ClsGestorErrores.h"

#include "Atrapar.h"
#include "CodePage.h"
#include "HelperSupport.h"
#include "KVG_BAS.h"
#include "NombreSql.h"
#include "StorageEngine.h"
#include "MessageBox.h"
#include "RunError.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gmi {

namespace {

// Serves both as the layout name given to the processor and as the TIPO_REG value looked up in
// PrepararCampos, so the two read the same layout.
const QString kFormato = QStringLiteral("ERROR");
const QString kCampoDescripcion = QStringLiteral("DESCRIPCION_ERROR");
// A threshold, not a cap: a line is appended first and the size tested afterwards, so the buffer
// can pass 64 KiB by part of a line.
constexpr qsizetype kTamanoBuffer = 64 * 1024;

void informar(const QString &title, const QString &text)
{
    platform::messageBox().show(title, text, platform::MsgIcon::Information, platform::MsgButtons::Ok);
}

}  // namespace

ClsGestorErrores::ClsGestorErrores() = default;

// Fichero has no destructor of its own, so lines still pending in m_fichero would be lost without
// this call.
ClsGestorErrores::~ClsGestorErrores() { Cerrar(m_fichero); }

// booEscribirFicheroErrores looks these fields up by the same keys, so a key renamed here must be
// renamed there.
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
    const bool ran = helpers::atrapar(helpers::localized(QStringLiteral("Formato De Errores"), QStringLiteral("Erroreen formatua")), [&] {
        m_lngErroresGraves = 0;
        // Emptied before the load, so that a failed load, or a layout PrepararCampos turns down,
        // leaves no field widths of an earlier table in use.
        m_campos.clear();
        loaded = m_procesador.booFormatos_Cargar(p_Dtb, p_strTablaFtoFicErrores);
        // Comes after the load because PrepararCampos compares its own records with those the
        // loaded processor composes.
        if (loaded)
            PrepararCampos(p_Dtb, p_strTablaFtoFicErrores);
    });
    return ran && loaded;
}

// ---------------------------------------------------------------------------------------
// The file

bool ClsGestorErrores::booAbrir(Fichero &p_fichero, bool p_booVaciar, const QString &p_strTitulo)
{
    // Reopening first flushes and closes what p_fichero held, so neither its descriptor nor its
    // pending lines are dropped. A fresh Fichero passes through untouched.
    Cerrar(p_fichero);
    const QByteArray path = QFile::encodeName(strFicheroErrores);
    // No link is followed and nothing but a regular file is written: the path comes from a
    // parameter file, and a link could point the run's lines at any file of the user.
    const int descriptor = ::open(path.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC
                                                        | (p_booVaciar ? 0 : O_APPEND),
                                  S_IRUSR | S_IWUSR);
    // A link as the last part of the path fails here through O_NOFOLLOW, and a pipe without a
    // reader fails at once through O_NONBLOCK instead of holding up the run.
    if (descriptor < 0) {
        informar(p_strTitulo, helpers::localized(QStringLiteral("No se puede abrir el fichero de errores '%1': "),
                                     QStringLiteral("Ezin da '%1' errore-fitxategia ireki: "))
                                      .arg(strFicheroErrores) + helpers::systemErrorDescription(errno));
        return false;
    }
    // The check is made on the open descriptor, not on the path, so it concerns the very file that
    // will be written. Emptying comes last in the condition and replaces O_TRUNC at opening:
    // nothing is cut before the file is known to be a regular one.
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)
        || (p_booVaciar && ::ftruncate(descriptor, 0) != 0)) {
        ::close(descriptor);
        informar(p_strTitulo, helpers::localized(QStringLiteral("El fichero de errores '%1' no es un fichero normal."),
                                     QStringLiteral("'%1' errore-fitxategia ez da fitxategi arrunta."))
                                      .arg(strFicheroErrores));
        return false;
    }
    // Stored only once every check has passed. After a failure the descriptor is still -1, which
    // booEscribirLinea and Cerrar take as closed.
    p_fichero.descriptor = descriptor;
    return true;
}

// Writes the whole buffer, going on from where a partial write stopped. Success and failure both
// leave the buffer and its line count empty, so the two always agree.
bool ClsGestorErrores::booVaciarPendiente(Fichero &p_fichero)
{
    const char *data = p_fichero.pendiente.constData();
    qsizetype left = p_fichero.pendiente.size();
    while (left > 0) {
        const ssize_t written = ::write(p_fichero.descriptor, data, size_t(left));
        // Interrupted by a signal before any byte was written: the same bytes are tried again.
        if (written < 0 && errno == EINTR)
            continue;
        // A result of 0 is treated as a failure too, since retrying it could loop without end.
        if (written <= 0) {
            // Copied at once, because the calls below may change errno before the message is
            // built.
            const int error = errno;
            // The batch is counted and dropped as a whole, so a later flush starts with new lines
            // rather than repeating these. The user gets one box for the batch, not one for each
            // line.
            m_lngLineasPerdidas += p_fichero.lineasPendientes;
            p_fichero.pendiente.clear();
            p_fichero.lineasPendientes = 0;
            informar(helpers::localized(QStringLiteral("Escritura De Fichero Errores"), QStringLiteral("Errore-fitxategiaren idazketa")),
                     helpers::localized(QStringLiteral("No se puede escribir en el fichero de errores '%1': "),
                            QStringLiteral("Ezin da '%1' errore-fitxategian idatzi: "))
                             .arg(strFicheroErrores) + helpers::systemErrorDescription(error));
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
    // The result is not needed here: a failed flush has already shown its box and counted its
    // lines.
    booVaciarPendiente(p_fichero);
    // EINTR is neither reported nor retried. On Linux the descriptor is already released by then,
    // and its number may belong to another file.
    if (::close(p_fichero.descriptor) != 0 && errno != EINTR) {
        // A close that fails may have lost what was written last.
        informar(helpers::localized(QStringLiteral("Escritura De Fichero Errores"), QStringLiteral("Errore-fitxategiaren idazketa")),
                 helpers::localized(QStringLiteral("No se puede cerrar el fichero de errores '%1'"),
                                    QStringLiteral("Ezin da '%1' errore-fitxategia itxi"))
                     .arg(strFicheroErrores));
        // Adds one whatever the number of lines concerned, which is enough for
        // booGrabarEnFicheroNuevo to notice the failure.
        ++m_lngLineasPerdidas;
    }
    // Reset even after a failed close, so that the destructor or a later call does not close the
    // same number twice.
    p_fichero.descriptor = -1;
}

bool ClsGestorErrores::booEscribirLinea(Fichero &p_fichero, const QString &p_strTexto)
{
    // Each line sent to a closed file is counted and brings up its own box.
    if (p_fichero.descriptor < 0) {
        ++m_lngLineasPerdidas;
        informar(helpers::localized(QStringLiteral("Escritura De Fichero Errores"), QStringLiteral("Errore-fitxategiaren idazketa")),
                 helpers::localized(QStringLiteral("El fichero de errores no está abierto: "), QStringLiteral("Errore-fitxategia ez dago irekita: "))
                     + strFicheroErrores);
        return false;
    }
    p_fichero.pendiente += platform::toAnsi(p_strTexto);
    p_fichero.pendiente += "\r\n";
    // Kept in step with the buffer, so that a failed flush knows how many lines it lost.
    ++p_fichero.lineasPendientes;
    // Below the threshold the line is only buffered, so true does not mean that it is on disk. A
    // write error can come out at a later line or at the close.
    if (p_fichero.pendiente.size() >= kTamanoBuffer)
        return booVaciarPendiente(p_fichero);
    return true;
}

// Passes true for emptying, so the content of an earlier run goes. The booGrabar members pass
// false and append.
bool ClsGestorErrores::booAbrirFicErrores()
{
    bool opened = false;
    const bool ran = helpers::atrapar(QStringLiteral("booAbrirFicErrores"),
                                      [&] { opened = booAbrir(m_fichero, true, QStringLiteral("booAbrir")); });
    return ran && opened;
}

// A failed last flush does not alter the result; it shows in lngLineasPerdidas, to be read after
// this call.
bool ClsGestorErrores::booCerrarFicErrores()
{
    Cerrar(m_fichero);
    return true;
}

// ---------------------------------------------------------------------------------------
// Entries

QStringList ClsGestorErrores::DescomponerDescripcion(const QString &p_strDescripcion, int32_t width)
{
    // The blank at a cut opens the next piece, so the pieces joined give back the description.
    // With width 10, "Error en la linea" has its last blank among the first 11 characters at index
    // 8, giving "Error en" and " la linea". An empty description gives no pieces.
    QStringList pieces;
    QStringView rest(p_strDescripcion);
    while (!rest.isEmpty()) {
        // With a width below 1 the whole rest becomes a single piece. Each branch takes at least
        // one character, so the loop ends.
        qsizetype length = rest.size();
        if (width >= 1 && rest.size() > width) {
            // The text before the last blank among the first width + 1 characters; a rest that
            // begins with its only blank there gives that blank and the next width characters;
            // a word longer than the width is cut at the width.
            const qsizetype blank = rest.left(width + 1).lastIndexOf(u' ');
            // With width 5, " abcdefgh" has its only early blank at index 0, so 6 characters are
            // taken: " abcde", then "fgh". Once strRegistro trims the leading blank, the first
            // piece fits the field exactly.
            if (blank > 0)
                length = blank;
            else if (blank == 0)
                length = width + 1;
            else
                length = width;
        }
        pieces.append(rest.left(length).toString());
        rest = rest.mid(length);
    }
    return pieces;
}

// Decides whether strRegistro may compose records itself. Each early return leaves m_campos empty,
// as booInicializar set it, and the processor then does the work.
void ClsGestorErrores::PrepararCampos(platform::Database &p_Dtb, const QString &p_strTabla)
{
    // The order matters: fields are matched by position with the nine values of strRegistro, not
    // by name.
    const std::optional<Collection> filas = KVG_BAS::colConsultaDAO(
        p_Dtb, QStringLiteral("SELECT * FROM ") + nombreSql(p_strTabla) + QStringLiteral(" WHERE [TIPO_REG] = ? ORDER BY [ORDEN]"),
        platform::Bindings{kFormato});
    if (!filas || filas->count() != 9)
        return;
    // Collected apart, so that a layout turned down halfway does not leave m_campos partly filled.
    std::vector<Campo> campos;
    for (const auto &entry : *filas) {
        const Collection fila = helpers::coleccionDe(entry.value);
        Campo campo;
        campo.longitud = fila.item(QStringLiteral("LONGITUD")).toString().toInt();
        const QString tipo = fila.item(QStringLiteral("TIPO_DATO")).toString().trimmed().toUpper();
        const QString visor = fila.item(QStringLiteral("TIPO_VISOR")).toString().trimmed().toUpper();
        // toInt gives 0 for a text that is not a number, so an unreadable length is turned down
        // here as well.
        if (campo.longitud <= 0 || (tipo != QLatin1String("TXT") && tipo != QLatin1String("NUM")))
            return;
        campo.ceros = tipo == QLatin1String("NUM");
        // The fast writer fills numbers with zeros on the left and knows no other number style.
        if (campo.ceros && !visor.startsWith(QLatin1String("NUMERO_CERO")))
            return;
        // The fast writer fills an empty value with blanks or zeros and never puts in a default.
        if (!fila.item(QStringLiteral("VAL_DEF")).toString().isEmpty())
            return;
        campos.push_back(campo);
    }
    // The shortcut stands only where it writes what the processor writes.
    m_campos = campos;
    // m_campos has to be set before these run, or strRegistro would use the processor and the
    // comparison would prove nothing. The samples cover a long text, empty values, outer blanks,
    // lower case and a code of one digit.
    const QString probes[][6] = {
        {QStringLiteral("12345"), QStringLiteral("REF0000000001"), QStringLiteral("862"), QStringLiteral("GRV"),
         QString(300, u'x')},
        {QStringLiteral("0"), QString(), QStringLiteral("000"), QStringLiteral("-----"), QStringLiteral(" pieza con blancos ")},
        {QStringLiteral("7"), QStringLiteral(" R "), QStringLiteral("1"), QStringLiteral("grv"), QString()},
    };
    for (const auto &probe : probes) {
        Collection values;
        // The same nine positions as in strRegistro, with the second, fourth, sixth and eighth
        // left empty.
        for (const QString &value : {probe[0], QString(), probe[1], QString(), probe[2], QString(), probe[3], QString(), probe[4]})
            values.add(value);
        const QString esperado = m_procesador.strCOL_FTO(kFormato, values);
        // One difference, or one record the processor refuses, gives up the shortcut for the whole
        // layout.
        if (esperado.isEmpty() || strRegistro(probe[0], probe[0].toInt(), probe[1], probe[2], probe[3], probe[4]) != esperado) {
            m_campos.clear();
            return;
        }
    }
}

QString ClsGestorErrores::strRegistro(const QString &p_strCorrelativo, int32_t p_lngCorrelativo,
                                      const QString &p_strReferencia, const QString &p_strCodigo, const QString &p_strTipo,
                                      const QString &p_strPieza)
{
    // Pointers spare copying the texts for each record; a null one marks a field that gets only
    // filling.
    const QString *values[9] = {&p_strCorrelativo, nullptr, &p_strReferencia, nullptr, &p_strCodigo,
                                nullptr,           &p_strTipo, nullptr,       &p_strPieza};
    // A negative number is left to the processor, as zeros would land before its sign: -5 in 5
    // places would become "000-5". So are texts that do not fit the ANSI code page.
    bool rapido = !m_campos.empty() && p_lngCorrelativo >= 0 && platform::fitsAnsi(p_strPieza)
                  && platform::fitsAnsi(p_strReferencia);
    // The copy below keeps the first characters, so 123456 in a field of 5 would come out as
    // 12345, another number. The processor handles that case.
    if (rapido && m_campos[0].ceros)
        rapido = p_strCorrelativo.size() <= m_campos[0].longitud;
    if (!rapido) {
        Collection list;
        for (const QString *value : values)
            list.add(value ? *value : QString());
        return m_procesador.strCOL_FTO(kFormato, list);
    }
    QString record;
    record.reserve(160);
    for (size_t i = 0; i < m_campos.size(); ++i) {
        const Campo &campo = m_campos[i];
        const QStringView value = values[i] ? QStringView(*values[i]).trimmed() : QStringView();
        // Each field takes exactly its length. In a zero-filled field of 5, "862" keeps 3
        // characters after two zeros, giving "00862"; in a text field of 4, " R " is trimmed to
        // "R" and followed by three blanks. A null value keeps 0 characters, so the field is all
        // filling.
        const qsizetype kept = std::min<qsizetype>(value.size(), campo.longitud);
        if (campo.ceros)
            record.resize(record.size() + campo.longitud - kept, u'0');
        record.append(value.left(kept));
        if (!campo.ceros)
            record.resize(record.size() + campo.longitud - kept, u' ');
    }
    return record;
}

bool ClsGestorErrores::booEscribirFicheroErrores(Fichero &p_fichero, const Collection &p_Entrada)
{
    bool ok = true;
    const bool ran = helpers::atrapar(helpers::localized(QStringLiteral("Escribir Fichero Errores"), QStringLiteral("Errore-fitxategia idatzi")), [&] {
        // Takes the entry apart by the keys that entrada gave it.
        ok = booEscribirPiezas(p_fichero, p_Entrada.item(QStringLiteral("CORRELATIVO")).asLong(),
                               p_Entrada.item(QStringLiteral("CODIGO")).toString(),
                               p_Entrada.item(QStringLiteral("TIPO")).toString(),
                               p_Entrada.item(QStringLiteral("DESCRIPCION")).toString(),
                               p_Entrada.item(QStringLiteral("REFERENCIA")).toString());
    });
    return ran && ok;
}

// Code and kind are taken by value because the loop overwrites them after the first piece. An
// empty description yields no piece, so nothing is written and the result is true.
bool ClsGestorErrores::booEscribirPiezas(Fichero &p_fichero, int32_t p_lngCorrelativo, QString p_strCodigo,
                                         QString p_strTipo, const QString &p_strDescripcion,
                                         const QString &p_strReferencia)
{
    const QString correlativo = QString::number(p_lngCorrelativo);
    // The description is the last of the nine fields, so its length is at the back of m_campos.
    // Without the shortcut the processor is asked.
    const int32_t width = m_campos.empty() ? m_procesador.lngLongitudCampo(kFormato, QString(), kCampoDescripcion)
                                           : m_campos.back().longitud;
    for (const QString &piece : DescomponerDescripcion(p_strDescripcion, width)) {
        const QString record = strRegistro(correlativo, p_lngCorrelativo, p_strReferencia, p_strCodigo, p_strTipo, piece);
        // A record the layout refused reaches the file as an empty line: its text is lost.
        if (!booEscribirLinea(p_fichero, record))
            return false;
        // Counted only after booEscribirLinea has succeeded; a failed call has already counted its
        // loss.
        if (record.isEmpty())
            ++m_lngLineasPerdidas;
        // Only the first record carries the entry's own code and kind, so a grave error spread
        // over three records shows "GRV" once.
        p_strCodigo = QStringLiteral("000");
        p_strTipo = QStringLiteral("-----");
    }
    return true;
}

bool ClsGestorErrores::booGrabarListaFicheroAbierto(const Collection &p_Errores)
{
    bool ok = true;
    const bool ran = helpers::atrapar(helpers::localized(QStringLiteral("Grabar Error"), QStringLiteral("Errorea grabatu")), [&] {
        for (const auto &entry : p_Errores) {
            if (!booEscribirFicheroErrores(m_fichero, helpers::coleccionDe(entry.value))) {
                ok = false;
                return;
            }
        }
    });
    return ran && ok;
}

// Despite the name, an existing file is kept and the entries go at its end. Maximums are not
// looked at here.
bool ClsGestorErrores::booGrabarEnFicheroNuevo(const Collection &p_Errores)
{
    bool ok = true;
    const bool ran = helpers::atrapar(helpers::localized(QStringLiteral("Grabar Error"), QStringLiteral("Errorea grabatu")), [&] {
        Fichero fichero;
        if (!booAbrir(fichero, false, helpers::localized(QStringLiteral("Grabar Error"), QStringLiteral("Errorea grabatu")))) {
            ok = false;
            return;
        }
        for (const auto &entry : p_Errores) {
            if (!booEscribirFicheroErrores(fichero, helpers::coleccionDe(entry.value))) {
                ok = false;
                // Leaves the loop but not the function, so the file is still closed below.
                break;
            }
        }
        // Cerrar returns nothing, so a failure in it is found by comparing the count. This matters
        // most for short lists, which stay under the buffer threshold and are first written to
        // disk by the close.
        const int32_t lostBefore = m_lngLineasPerdidas;
        Cerrar(fichero);
        if (m_lngLineasPerdidas != lostBefore)
            ok = false;
    });
    return ran && ok;
}

bool ClsGestorErrores::booGrabarListaErrores(const Collection &p_Errores) { return booGrabarEnFicheroNuevo(p_Errores); }

// p_Errores is a single entry here, not a list, and is wrapped in a list of one to go through the
// same writer.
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
    // booContar is not called, so the entry is written even when the maximum of grave errors has
    // been passed, and the grave counter stays as it was.
    list.add(entrada(0, strCodigoErroresEjecucion, QStringLiteral("GRV"), p_strDescripcion, p_strRef));
    return booGrabarEnFicheroNuevo(list);
}

bool ClsGestorErrores::booContar(const QString &p_strTipo)
{
    const QStringView trimmed = QStringView(p_strTipo).trimmed();
    // The kinds the run passes are upper case already: only another spelling is folded.
    const QString kind = trimmed.size() == p_strTipo.size() && p_strTipo == p_strTipo.toUpper() ? p_strTipo
                                                                                                 : helpers::upperTrim(p_strTipo);
    // With the maximum at 1000, a count of 1000 is not above it, so one more entry is kept and the
    // count becomes 1001; the next is refused. A maximum below 1 switches the limit off, as the
    // default does for messages.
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
    // A kind that matches none of these is kept without being counted.
    return true;
}

bool ClsGestorErrores::booActualizarColeccionErrores(int32_t p_lngNumeroDeclaracion, const QString &p_strCodigo,
                                                     const QString &p_strTipo, const QString &p_strDescripcion,
                                                     const QString &p_strReferencia, Collection &p_colErrores)
{
    // A dropped entry is no failure, so the result does not tell whether p_colErrores has grown.
    return helpers::atrapar(helpers::localized(QStringLiteral("Actualizar Coleccion de Errores"), QStringLiteral("Errore-bilduma eguneratu")), [&] {
        if (booContar(p_strTipo))
            p_colErrores.add(entrada(p_lngNumeroDeclaracion, p_strCodigo, p_strTipo, p_strDescripcion, p_strReferencia));
    });
}

// Composes straight from the arguments, without building a Collection for each entry. If the file
// is not open, the first piece fails with its box and its count, and the other pieces are not
// tried.
bool ClsGestorErrores::booActualizarFicheroErrores(int32_t p_lngNumeroDeclaracion, const QString &p_strCodigo,
                                                   const QString &p_strTipo, const QString &p_strDescripcion,
                                                   const QString &p_strReferencia)
{
    return helpers::atrapar(helpers::localized(QStringLiteral("Actualizar Fichero de Errores"), QStringLiteral("Errore-fitxategia eguneratu")), [&] {
        if (!booContar(p_strTipo))
            return;
        // One entry written on the open file, as a list of one would be.
        if (!helpers::atrapar(helpers::localized(QStringLiteral("Escribir Fichero Errores"), QStringLiteral("Errore-fitxategia idatzi")), [&] {
                booEscribirPiezas(m_fichero, p_lngNumeroDeclaracion, p_strCodigo, p_strTipo, p_strDescripcion,
                                  p_strReferencia);
            }))
            return;
    });
}

}  // namespace gmi
