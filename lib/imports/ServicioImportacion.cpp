/*
 * Reads a file line by line, turns each line into a record that is either kept or logged as
 * rejected, and later hands the kept records to an importer in reading order. Procesar clears the
 * state through preparar, then takes each line through decodificar, type identification, verificar
 * and tratarRegistro; a line that never gets to tratarRegistro ends in registroNoTratado. A Linea
 * carries the line's notes, and one note is enough to reject it. m_colUltimasClaves lasts from
 * line to line and holds the key of each entity's latest record, which is how children find their
 * parents. Importar walks the m_colDatos that Procesar filled, so it has to run after it.
 */
#include "ServicioImportacion.h"

#include "Atrapar.h"
#include "ClsFormato.h"
#include "CodePage.h"
#include "FuncionesBasicas.h"
#include "HelperSupport.h"
#include "LectorLineas.h"
#include "RegularFile.h"
#include "RunError.h"
#include "BloquesDatos.h"
#include "clsDatoImp.h"
#include "clsEntidad.h"
#include "clsFtoImportacion.h"
#include "clsGesImportacion.h"
#include "clsProcesadorFicheros.h"
#include "iImportador.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

constexpr int kMaximoLog = 500;        // rejected records listed in the log
constexpr int kMaximoTextos = 500;     // importer texts listed in a run
constexpr int kMaximoLineaLog = 1000;  // characters of a rejected line kept in the log
// Progress told during a processing or a run, ten times a second: each telling repaints the
// windows, and more often costs the work time without showing the user more.
constexpr int kRefrescoMs = 100;

const QString kRechazarTodo = QStringLiteral("No se tratan más registros debido un error graves en el fichero.");

using helpers::atrapar;

// "K_" and the record's number, in one allocation: every kept record keeps its key.
QString claveRegistro(int64_t p_lngNumero)
{
    // The prefix takes 2 characters and the longest int64_t takes 20 with its sign, so to_chars
    // cannot run out of room. No terminating zero is written, hence the explicit length: 37 gives
    // "K_37" with length 4.
    char texto[24] = {'K', '_'};
    const char *fin = std::to_chars(texto + 2, texto + sizeof texto, p_lngNumero).ptr;
    return QString::fromLatin1(texto, fin - texto);
}

// Where the first byte that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) is, -1
// when none. Each is looked for with memchr, which scans many bytes at a time: a look at every
// byte of every line cost as much as decoding the line.
qsizetype primerByteIndefinido(QByteArrayView p_linea)
{
    // memchr needs a valid pointer even for a length of zero, and an empty view may hold a null
    // one.
    if (p_linea.isEmpty())
        return -1;
    qsizetype primero = -1;
    size_t hasta = size_t(p_linea.size());  // the bytes before the first one found so far
    for (const uchar byte : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        // Each search covers just the bytes before the earliest hit so far, so a new hit is
        // earlier by construction. With 0x81 at 10 and 0x90 at 3, the first search sets hasta to
        // 10, the one for 0x90 finds 3 inside those ten bytes, and 0x9D is then sought in the
        // first three only.
        if (const void *hallado = std::memchr(p_linea.data(), byte, hasta)) {
            hasta = size_t(static_cast<const char *>(hallado) - p_linea.data());
            primero = qsizetype(hasta);
        }
    }
    return primero;
}

// What decoding gives for each byte with the chosen character set ("ASCII" read from the OEM code
// page) and then the reduction to the host repertoire, which takes each character on its own;
// none when some byte does not come out as exactly one character.
std::optional<std::array<char16_t, 256>> tablaDecodificacion(bool p_booAscii)
{
    QString decodificados(256, u' ');
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        QString texto = platform::fromAnsi(QByteArrayView(&byte, 1));
        if (p_booAscii)
            texto = FuncionesBasicas::strConvertirOEM_ANSI(texto);
        // A byte that gives no character or several cannot have one table entry. Without a table,
        // decodificar converts each line whole instead.
        if (texto.size() != 1)
            return std::nullopt;
        decodificados[b] = texto.at(0);
    }
    // The reduction runs over all 256 characters at once, so position b must still belong to byte
    // b afterwards. A changed length would mean shifted entries, and the table is given up.
    FuncionesBasicas::booConvertirHOST(decodificados);
    if (decodificados.size() != 256)
        return std::nullopt;
    std::array<char16_t, 256> tabla{};
    std::copy_n(reinterpret_cast<const char16_t *>(decodificados.constData()), 256, tabla.begin());
    return tabla;
}

const QString &tituloProceso()
{
    static const QString titulo = QStringLiteral("Procesar Fichero");
    return titulo;
}

}  // namespace

// Procesar uses a single instance for the whole file and resets it before each line, except for
// numero, which keeps counting. The bytes member is a view that owns nothing, so a step that needs
// the text later must use the decoded m_registro. An entry in notas rejects the line; one in
// modificaciones only marks the processing as having errors.
struct ServicioImportacion::Linea {
    QByteArrayView bytes;
    int64_t numero = 0;
    bool larga = false;  // beyond the reader's bound: only its start was kept
    int64_t largo = 0;
    qsizetype maximo = 0;
    Collection notas;
    Collection modificaciones;
    QString tipo;
    // Set once the line is passed to tratarRegistro, even if it is rejected there, so that
    // registroNoTratado does not add a second note.
    bool tratado = false;
};

ServicioImportacion::ServicioImportacion(clsGesImportacion &p_gestor, QString p_strFicheroLog)
    : m_gestor(p_gestor), m_strFicheroLog(std::move(p_strFicheroLog))
{
}

// Defined here because destroying m_log needs the complete QFile type, which the header only
// forward-declares.
ServicioImportacion::~ServicioImportacion() = default;

// Only the records go: the counts and flags of the last processing keep their values.
void ServicioImportacion::Liberar() { m_colDatos.clear(); }

QString ServicioImportacion::strMensaje(const QString &p_strCodigo) const
{
    return m_gestor.objGestorMensajes.strMensaje(p_strCodigo);
}

QString ServicioImportacion::strMensajeCuenta(const QString &p_strCodigo, int64_t p_lngCuenta) const
{
    const QString singular = p_strCodigo + QStringLiteral("_1");
    if (p_lngCuenta == 1 && m_gestor.objGestorMensajes.colMensajes.contains(singular))
        return strMensaje(singular).arg(p_lngCuenta);
    return strMensaje(p_strCodigo).arg(p_lngCuenta);
}

int64_t ServicioImportacion::lngCuenta(Cuenta p_cuenta, int p_intEntidad) const
{
    const std::vector<int64_t> &fila = m_cuentas[size_t(p_cuenta)];
    // A row grows when something is counted, so an entity with nothing counted yet may lie beyond
    // its end and reads as 0.
    return p_intEntidad >= 0 && size_t(p_intEntidad) < fila.size() ? fila[size_t(p_intEntidad)] : 0;
}

void ServicioImportacion::contar(Cuenta p_cuenta, int p_intEntidad)
{
    std::vector<int64_t> &fila = m_cuentas[size_t(p_cuenta)];
    // Counting entity 3 in an empty row makes the row four long, with zeros for entities 0 to 2.
    // The index must not be negative, since the cast would turn it into a huge size; tratarLinea
    // checks that before calling tratarRegistro.
    if (fila.size() <= size_t(p_intEntidad))
        fila.resize(size_t(p_intEntidad) + 1, 0);
    ++fila[size_t(p_intEntidad)];
}

// ---------------------------------------------------------------- processing

bool ServicioImportacion::preparar(int p_intFormato, bool p_booAscii)
{
    // The results are cleared outside the trapped part below, so a preparation that fails leaves
    // no counts or records from the processing before.
    m_booExistenRegistros = false;
    m_booHayImportables = false;
    m_booProcesoCompleto = false;
    m_booErrores = false;
    m_lngRechazados = 0;
    m_lngContadorRegistros = 0;
    m_colDatos = Collection();
    // The blocks of an earlier processing go with the last of its records.
    m_bloques = std::make_shared<BloquesDatos>();
    for (std::vector<int64_t> &fila : m_cuentas)
        fila.clear();
    // May be null. Lines are then still identified, verified and counted as processed, but
    // tratarRegistro keeps no record.
    m_importador = m_gestor.objAppImportacion.get();
    m_booAscii = p_booAscii;
    m_strTipoEspecial.clear();
    m_colUltimasClaves = Collection();
    // Both caches are keyed by record type alone, and another format may give the same type a
    // different length or view, so they cannot outlive a processing.
    m_tamanosMac.clear();
    m_largos.clear();
    // Preparation: a failure here ends the processing without reading.
    return atrapar(tituloProceso(), [&] {
        m_formato.reset();
        const Variant *item = m_gestor.colFormatosImportacion.at(p_intFormato);
        if (!item)
            throw RunError::fromNumber(kErrSubscriptOutOfRange);
        m_formato = item->objectAs<clsFtoImportacion>();
        m_strFicheroFormato = m_formato->strFichero;
        // A plain pointer into the format object: it stays valid because m_formato holds that
        // object for as long as the pointer is used.
        m_procesador = m_formato->objGesFicheros.get();
        m_gestor.objArbolErrores->Inicializar();
        m_textoCorreccion = {strMensaje(QStringLiteral("M_CONTENIDO_NO_NUMERICO")),
                             Idioma::leer(m_gestor.objGestorMensajes.strIdioma)};
        if (m_importador)
            m_importador->CargarFormato(m_strFicheroFormato);
        // An open log is closed before its file is removed, since some platforms refuse to delete
        // an open file. With the old file gone, the first rejection creates a new one and sets its
        // permissions.
        m_log.reset();
        QFile::remove(m_strFicheroLog);
        // Every entity gets an entry from the start, because later steps replace or read it by
        // name. An empty key means that there is no record a child could attach to.
        for (const Collection::Entry &e : m_gestor.colEntidades)
            m_colUltimasClaves.add(Variant(QString()), e.value.objectAs<clsEntidad>()->strNombre);
        const int n = m_gestor.colEntidades.count();
        // Every entity starts as a leaf and loses the mark when a non-root entity names it as
        // parent, whatever the case: if B has the parent "a", then A is no leaf. Only records of
        // leaf entities may be packed, as no child will ask for their values.
        m_hojas.assign(size_t(n), true);
        m_clavesMac.assign(size_t(n), {});
        for (int i = 0; i < n; ++i) {
            for (const Collection::Entry &e : m_gestor.colEntidades) {
                const auto hija = e.value.objectAs<clsEntidad>();
                if (!hija->booEsRaiz() && hija->strPadre.compare(m_gestor.entidad(i + 1)->strNombre, Qt::CaseInsensitive) == 0)
                    m_hojas[size_t(i)] = false;
            }
        }
        m_tabla = tablaDecodificacion(p_booAscii);
    });
}

bool ServicioImportacion::Procesar(const QString &p_strFichero, int p_intFormato, bool p_booAscii, iAvisosImportacion &p_avisos)
{
    const QString &titulo = tituloProceso();
    // Kept for tratarRegistro, which tells of each kept record through it; it points to the
    // caller's object and is meant for this call only.
    m_avisos = &p_avisos;
    if (!preparar(p_intFormato, p_booAscii))
        return false;
    const int64_t tamano = QFileInfo(p_strFichero).size();
    // A request to reject everything that was raised during an earlier file must not carry over to
    // this one.
    bool fallo = !atrapar(titulo, [&] {
        if (m_importador)
            m_importador->setBooRechazarTodo(false);
    });
    QFile fichero;
    std::optional<files::LectorLineas> lector;
    if (!fallo) {
        fallo = !atrapar(titulo, [&] {
            // A FIFO or a device under the name is never waited on.
            int numero = 0;
            const platform::RegularFileOpen abierto = platform::openRegularFile(fichero, p_strFichero, &numero);
            if (abierto == platform::RegularFileOpen::NotRegular)
                throw RunError(kErrFileNotFound, strMensaje(QStringLiteral("M_ERROR_FICHERO_NO_ENCONTRADO")));
            if (abierto != platform::RegularFileOpen::Opened)
                throw RunError(kErrFileNotFound, helpers::systemErrorDescription(numero));
            files::LectorLineas::Opciones opciones;
            opciones.ctrlZFinal = true;
            lector.emplace(fichero, opciones);
        });
    }
    if (!fallo)
        p_avisos.InicioProceso(tamano);

    int64_t leidos = 0;
    bool cancelado = false;
    bool primeraLinea = true;
    QElapsedTimer refresco;
    Linea linea;
    while (!fallo && lector) {
        if (p_avisos.booDetener()) {
            cancelado = true;
            break;
        }
        // False means either the end of the file or a read error, and booError tells them apart:
        // only the error makes the processing fail.
        if (!lector->siguiente(linea.bytes)) {
            if (lector->booError())
                fallo = !atrapar(titulo, [&] { throw RunError(kErrPathFileAccess, fichero.errorString()); });
            break;
        }
        ++linea.numero;
        if (primeraLinea) {
            primeraLinea = false;
            // Room for a record per line, guessed from the first line (bounded: untouched room
            // costs address space only), so that the kept records are not copied over and over
            // as the collection grows.
            m_colDatos.reserve(int(std::min<int64_t>(tamano / (linea.bytes.size() + 2) + 1, 1 << 20)));
        }
        // Two bytes are added for every line end, though a line may end in one byte or, at the end
        // of the file, in none. The sum can therefore run ahead, and it is capped at the file's
        // size.
        leidos = std::min<int64_t>(leidos + lector->lngLargoLinea() + 2, tamano);
        // The timer is not valid before its first start, so the first line reports progress at
        // once.
        if (!refresco.isValid() || refresco.elapsed() >= kRefrescoMs) {
            refresco.restart();
            if (p_avisos.booAvanceProceso(leidos, tamano)) {
                cancelado = true;
                break;
            }
        }
        linea.larga = lector->booLineaLarga();
        linea.largo = lector->lngLargoLinea();
        linea.maximo = lector->lngMaximo();
        linea.notas = Collection();
        linea.modificaciones = Collection();
        linea.tipo.clear();
        linea.tratado = false;
        // A failure here ends the loop at its next test, but the notes the line already has are
        // still logged below.
        if (!atrapar(titulo, [&] { tratarLinea(linea); }))
            fallo = true;
        // The total of rejected records grows here and nowhere else. It must be increased before
        // the call, because RegistrarRechazo uses it both as the entry's number and to know when
        // the log is full.
        if (linea.notas.count() > 0) {
            ++m_lngRechazados;
            RegistrarRechazo(m_registro, linea.notas, linea.larga ? linea.largo : -1);
        }
    }

    // The importer's closing validation runs only after a full reading. A false answer marks
    // errors but leaves the processing complete; only an exception makes it fail.
    if (!cancelado && !fallo && m_importador) {
        fallo = !atrapar(titulo, [&] {
            if (!m_importador->FinalizarValidacion(m_gestor))
                m_booErrores = true;
        });
    }
    CerrarRegistro();
    fichero.close();
    // The answer is ignored, as there is nothing left to stop.
    p_avisos.booAvanceProceso(leidos, tamano);
    m_booProcesoCompleto = !cancelado && !fallo;
    return m_booProcesoCompleto;
}

void ServicioImportacion::decodificar(QByteArrayView p_linea)
{
    if (m_tabla) {
        // Decoded and reduced to the host repertoire in one pass.
        m_registro.resize(p_linea.size());
        // data() detaches the string first, so a copy of the previous line's text held elsewhere
        // is not overwritten. QChar has the size and layout of char16_t, which is what makes the
        // cast possible.
        char16_t *destino = reinterpret_cast<char16_t *>(m_registro.data());
        for (qsizetype i = 0; i < p_linea.size(); ++i)
            destino[i] = (*m_tabla)[uchar(p_linea[i])];
        return;
    }
    m_registro = platform::fromAnsi(p_linea);
    if (m_booAscii)
        m_registro = FuncionesBasicas::strConvertirOEM_ANSI(m_registro);
    FuncionesBasicas::booConvertirHOST(m_registro);
}

void ServicioImportacion::tratarLinea(Linea &p_linea)
{
    // The check needs the raw bytes, as the decoded text no longer shows which byte a character
    // came from. Lines read as ASCII skip it, because the five undefined bytes belong to
    // Windows-1252.
    const qsizetype indefinido = m_booAscii ? -1 : primerByteIndefinido(p_linea.bytes);
    // Decoding comes before any reason to reject, since the log prints m_registro for rejected
    // lines too.
    decodificar(p_linea.bytes);
    if (m_importador && m_importador->booRechazarTodo()) {
        p_linea.notas.add(Variant(kRechazarTodo));
    } else {
        QString especial;
        // The importer is asked first, and the format's own identification serves only when it
        // claims no special type. Both happen before the checks below, so that even an overlong or
        // invalid line has a type by which registroNoTratado can find its entity.
        if (m_importador)
            p_linea.tipo = m_importador->booIdentificarRegistrosEspeciales(m_registro, especial, false, m_strFicheroFormato)
                               ? especial
                               : QString();
        m_strTipoEspecial = p_linea.tipo;
        if (p_linea.tipo.isEmpty())
            p_linea.tipo = m_procesador->strFormato(m_registro);
        bool verificado = false;
        if (p_linea.larga)
            p_linea.notas.add(Variant(strMensaje(QStringLiteral("M_LINEA_EXCESIVA")).arg(p_linea.largo).arg(p_linea.maximo)));
        else if (indefinido >= 0)
            p_linea.notas.add(Variant(strMensaje(QStringLiteral("M_CARACTER_NO_VALIDO")).arg(indefinido + 1)));
        else if (!p_linea.tipo.isEmpty())
            verificado = verificar(p_linea);
        if (verificado) {
            // A type can pass verification and still belong to no entity; such a line stays
            // untreated and is rejected below.
            if (const int entidad = entidadDelTipo(p_linea.tipo); entidad >= 0) {
                p_linea.tratado = true;
                tratarRegistro(p_linea, entidad);
            }
        }
    }
    if (!p_linea.tratado)
        registroNoTratado(p_linea);
}

bool ServicioImportacion::verificar(Linea &p_linea)
{
    // The length of each type is looked up once per processing. A type without a format is stored
    // as -1, which turns the length check off.
    auto largo = m_largos.constFind(p_linea.tipo);
    if (largo == m_largos.constEnd()) {
        const Variant *f = m_procesador->colFormatos().find(p_linea.tipo);
        const auto formato = f ? f->objectAs<ClsFormato>() : nullptr;
        largo = m_largos.insert(p_linea.tipo, formato ? formato->lnglongitud() : -1);
    }
    // Checked before any correction. With a length of 80, a record of 81 characters is rejected
    // here, while one of 80 or fewer goes on to be corrected and verified.
    if (*largo >= 0 && m_registro.size() > *largo) {
        p_linea.notas.add(Variant(strMensaje(QStringLiteral("M_LINEA_LARGA")).arg(m_registro.size()).arg(*largo)));
        return false;
    }
    return m_procesador->booCorregirYVerificar(m_registro, p_linea.tipo, p_linea.modificaciones, p_linea.notas,
                                               m_textoCorreccion);
}

// Returns a 0-based index, or -1 when no entity has the type, while m_gestor.entidad counts from
// 1. Only the searched type is trimmed and put in upper case; the entity's own is compared as it
// stands, and the first match wins.
int ServicioImportacion::entidadDelTipo(const QString &p_strTipo) const
{
    const QString buscado = helpers::upperTrim(p_strTipo);
    if (buscado.isEmpty())
        return -1;
    for (int i = 0; i < m_gestor.colEntidades.count(); ++i)
        if (m_gestor.entidad(i + 1)->strTipoRegistro == buscado)
            return i;
    return -1;
}

void ServicioImportacion::tratarRegistro(Linea &p_linea, int p_intEntidad)
{
    const auto entidad = m_gestor.entidad(p_intEntidad + 1);
    contar(Cuenta::Procesados, p_intEntidad);
    if (!m_importador)
        return;
    const QString &tipo = p_linea.tipo;
    // Counts the records that get this far, not the file's lines, and includes those rejected
    // further down, so the kept keys may have gaps.
    ++m_lngContadorRegistros;
    QString clave = claveRegistro(m_lngContadorRegistros);
    QString clavePadre = entidad->booEsRaiz() ? QString() : m_colUltimasClaves.item(entidad->strPadre).toString();
    // The key is entered before the record is known to be good, on purpose for its children. If
    // K_1 is kept and K_2, of the same entity, is rejected, a following child looks for K_2, does
    // not find it in m_colDatos and is rejected too, rather than being attached to K_1.
    m_colUltimasClaves.replace(entidad->strNombre, Variant(clave));
    Collection mac;
    QString tipoMac = tipo;
    const auto conocido = m_tamanosMac.constFind(tipo);
    const bool primero = conocido == m_tamanosMac.constEnd();
    // Records of one type are expected to give views of the same size, so the first one's count
    // lets the later ones reserve their room in one go.
    if (!primero)
        mac.reserve(*conocido);
    m_procesador->booFTO_MAC(m_registro, mac, tipoMac);
    if (primero)
        m_tamanosMac.insert(tipo, mac.count());
    // A snapshot taken right after loading; comparing it after validation shows whether the
    // importer changed the view.
    const Collection::ChangeCounts cargada = mac.changeCounts();
    // Holds its own reference to the view in mac, so it is optional in order to be dropped right
    // after validation. Left alive, it would keep the use count above 1 and no record would ever
    // be packed.
    std::optional<Collection> valores(std::in_place);
    if (!booAsociarAscendientes(*valores, *entidad, mac, m_colUltimasClaves)) {
        contar(Cuenta::Rechazados, p_intEntidad);
        p_linea.notas.add(Variant(strMensaje(QStringLiteral("M_ERROR_ASOCIAR"))));
        return;
    }
    bool rechazar = false;
    bool existe = false;
    Collection conservado;
    const QString claveLeida = clave;
    // The result and rechazar are separate answers: a record that is not valid is still kept and
    // counted as erroneous, and only rechazar drops it.
    const bool valido = m_importador->booValidarConservando(*valores, entidad->strNombre, m_gestor, clave, clavePadre,
                                                            rechazar, existe, p_linea.modificaciones, conservado);
    valores.reset();
    // A key the importer changed is the one its children find.
    if (clave != claveLeida)
        m_colUltimasClaves.replace(entidad->strNombre, Variant(clave));
    if (rechazar) {
        contar(Cuenta::Rechazados, p_intEntidad);
        p_linea.notas.add(Variant(entidad->strMensajeRechazo));
        return;
    }
    if (existe)
        m_booExistenRegistros = true;
    // Packed when nothing else can reach the view: no record hangs from this entity and the
    // importer kept no hold on it. A view the importer changed stays whole too, so that the
    // entity's keys are the format's. Not kept at all when, besides, the importer kept its own
    // instance of the record.
    const bool propia = m_hojas[size_t(p_intEntidad)] && mac.data().use_count() == 1;
    const bool sinValores = propia && conservado.count() > 0;
    const bool empaquetar = propia && mac.changeCounts() == cargada;
    AlmacenarDato(mac, entidad->strNombre, clave, clavePadre, empaquetar ? &m_clavesMac[size_t(p_intEntidad)] : nullptr,
                  p_linea.numero, conservado, sinValores);
    contar(valido ? Cuenta::Correctos : Cuenta::Erroneos, p_intEntidad);
    // A correction alone is enough to mark errors, even when the record is valid.
    if (!valido || p_linea.modificaciones.count() > 0)
        m_booErrores = true;
    m_booHayImportables = true;
    m_avisos->RegistroConservado(p_intEntidad, m_registro, tipo);
}

void ServicioImportacion::registroNoTratado(Linea &p_linea)
{
    // A record of an entity that was not handled is that entity's latest record all the same:
    // its children must not attach to the record before it.
    const QString buscado = helpers::upperTrim(p_linea.tipo);
    // Goes through all the entities, not just the first with this type. With the key emptied,
    // booAsociarAscendientes fails for the next child, which is then rejected.
    for (const Collection::Entry &e : m_gestor.colEntidades) {
        const auto entidad = e.value.objectAs<clsEntidad>();
        if (!buscado.isEmpty() && entidad->strTipoRegistro == buscado)
            m_colUltimasClaves.replace(entidad->strNombre, Variant(QString()));
    }
    QString nota = QStringLiteral("M_FORMATO_NO_TRATABLE_BIS");
    if (!helpers::trimBlanks(m_strTipoEspecial).isEmpty())
        nota = QStringLiteral("M_FORMATO_NO_TRATABLE_ESPECIAL");
    else if (!helpers::trimBlanks(p_linea.tipo).isEmpty())
        nota = QStringLiteral("M_FORMATO_NO_TRATABLE");
    // Added whatever notes the line already has, so a line that was not treated is rejected in
    // every case.
    p_linea.notas.add(Variant(strMensaje(nota)));
}

// Picks one of three forms for the record: without values, packed, or with its whole view. The
// first wins over the others, and a null p_lstClavesMac means that the view must not be packed.
void ServicioImportacion::AlmacenarDato(const Collection &p_colMac, const QString &p_strEntidad, const QString &p_strClave,
                                        const QString &p_strClavePadre, QStringList *p_lstClavesMac, int64_t p_lngLinea,
                                        const Collection &p_colConservado, bool p_booSinValores)
{
    atrapar(QStringLiteral("Almacenar Dato"), [&] {
        std::shared_ptr<clsDatoImp> dato;
        if (p_booSinValores)
            dato = clsDatoImp::sinValores(p_strEntidad, p_strClave, p_strClavePadre, m_bloques, p_colConservado);
        else if (p_lstClavesMac)
            dato = clsDatoImp::empaquetado(p_colMac, *p_lstClavesMac, p_strEntidad, p_strClave, p_strClavePadre, m_bloques,
                                           p_colConservado);
        else
            dato = std::make_shared<clsDatoImp>(p_colMac, p_strEntidad, p_strClave, p_strClavePadre, p_colConservado);
        dato->lngLinea = p_lngLinea;
        m_colDatos.add(Variant(std::shared_ptr<ObjectBase>(std::move(dato))), p_strClave);
    });
}

// Null when no kept record has the key, as with a rejected one; callers take that as a break in
// the chain of parents.
std::shared_ptr<clsDatoImp> ServicioImportacion::booObtenerDato(const QString &p_strClave) const
{
    const Variant *item = m_colDatos.find(p_strClave);
    return item ? item->objectAs<clsDatoImp>() : nullptr;
}

// Gathers the record's view and those of its ancestors, keyed by entity name. It climbs through
// the latest keys, because the record itself is not stored yet. For a grandchild it adds its own
// view, its parent's and then the root's, and only reaching a root gives true.
bool ServicioImportacion::booAsociarAscendientes(Collection &p_colValores, const clsEntidad &p_Entidad, const Collection &p_colMac,
                                                 const Collection &p_colUltimasClaves) const
{
    try {
        p_colValores.add(Variant(p_colMac), p_Entidad.strNombre);
        if (p_Entidad.booEsRaiz())
            return true;
        QString clave = p_colUltimasClaves.item(p_Entidad.strPadre).toString();
        if (clave.isEmpty())
            return false;
        // No chain can be longer than the number of kept records, so the bound ends the climb if
        // entities name each other as parents in a circle.
        for (int pasos = 0; !clave.isEmpty() && pasos <= m_colDatos.count(); ++pasos) {
            const auto dato = booObtenerDato(clave);
            if (!dato)
                return false;
            p_colValores.add(Variant(dato->colMac()), dato->strEntidad);
            const auto entidad = m_gestor.entidad(dato->strEntidad);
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

void ServicioImportacion::RegistrarRechazo(const QString &p_strRegistro, Collection &p_colNotas, int64_t p_lngLargo)
{
    // Nothing thrown in here gets out: trouble with the log does not stop the processing.
    try {
        // The current record is already in the count, so the 500th is still written and the 501st
        // is the first left out.
        if (m_lngRechazados > kMaximoLog)
            return;
        // Open from the first entry to the end of the processing (CerrarRegistro); each entry is
        // flushed, so the log on disk is whole at every moment.
        if (!m_log) {
            auto log = std::make_unique<QFile>(m_strFicheroLog);
            // Asked before opening, because opening for append creates the file.
            const bool nuevo = !log->exists();
            if (!log->open(QIODevice::Append))
                return;
            if (nuevo)
                log->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            m_log = std::move(log);
        }
        QString registro = p_strRegistro;
        // For a line the reader cut, the text at hand is shorter than the line was, so the real
        // length comes from the caller; -1 means that the text is whole.
        const int64_t largo = p_lngLargo >= 0 ? p_lngLargo : p_strRegistro.size();
        // A record of 2,500 characters is logged as its first 1,000, followed by a message that
        // gives both numbers.
        if (largo > kMaximoLineaLog)
            registro = registro.left(kMaximoLineaLog) + u' ' +
                       strMensaje(QStringLiteral("M_LINEA_RECORTADA")).arg(largo).arg(kMaximoLineaLog);
        QString entrada = QString::number(m_lngRechazados).rightJustified(7, u' ') + QStringLiteral("  ") + registro +
                          QStringLiteral("\r\n \r\n");
        // Empties the caller's collection as it goes; positions count from 1, so the first note is
        // taken each time.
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

void ServicioImportacion::CerrarRegistro()
{
    m_log.reset();
    if (m_lngRechazados <= kMaximoLog)
        return;
    // The log is opened again just for the closing line: with 503 rejected records it says that 3
    // were not listed.
    QFile log(m_strFicheroLog);
    if (log.open(QIODevice::Append))
        log.write(platform::toAnsi(strMensajeCuenta(QStringLiteral("M_LOG_NO_LISTADOS"), m_lngRechazados - kMaximoLog) +
                                   QStringLiteral("\r\n")));
}

// ---------------------------------------------------------------- import run

bool ServicioImportacion::ObtenerDatosImportacion(Collection &p_colValores, const clsDatoImp &p_objDato) const
{
    return atrapar(QStringLiteral("Obtener Datos Importación"), [&] {
        // A record stored without values adds nothing of its own, but its ancestors are still
        // gathered.
        if (p_objDato.booConValores())
            p_colValores.add(Variant(p_objDato.colMac()), p_objDato.strEntidad);
        // Climbs by the parent key stored with each record, not by the latest keys, which by now
        // describe the end of the file. A root has an empty parent key, so the loop does not run
        // for it.
        QString clave = p_objDato.strClavePadre;
        for (int pasos = 0; !clave.isEmpty() && pasos <= m_colDatos.count(); ++pasos) {
            const auto padre = booObtenerDato(clave);
            // The exception makes the method return false, and p_colValores may by then hold part
            // of the chain.
            if (!padre)
                throw RunError::fromNumber(kErrInvalidProcedureCall);
            p_colValores.add(Variant(padre->colMac()), padre->strEntidad);
            clave = padre->strClavePadre;
        }
    });
}

void ServicioImportacion::listar(const QString &p_strTexto, iAvisosImportacion &p_avisos)
{
    // The count goes on past the limit so that Importar can tell how many were left out: 507 texts
    // give 500 and a final one for the other 7.
    if (++m_lngTextos <= kMaximoTextos)
        p_avisos.TextoImportacion(p_strTexto);
}

ServicioImportacion::Resultado ServicioImportacion::Importar(bool p_booReemplazar, iAvisosImportacion &p_avisos)
{
    const QString titulo = QStringLiteral("Realizar Importación");
    iImportador *importador = m_gestor.objAppImportacion.get();
    Resultado resultado;
    m_lngTextos = 0;
    // The service has no window to lend the importer.
    atrapar(titulo, [&] {
        if (importador)
            importador->AntesDeImportar(nullptr);
    });
    bool cancelable = false;
    atrapar(titulo, [&] { cancelable = importador && importador->booVisibleCancelar(); });
    const int n = m_colDatos.count();
    p_avisos.InicioImportacion(n, cancelable);
    // The user's answer matters only if the processing found records that already exist.
    const bool reemplazar = m_booExistenRegistros && p_booReemplazar;

    bool fallo = false;
    bool saltar = false;
    std::optional<Siguientes> siguientes;
    QElapsedTimer refresco;
    for (int i = 1; i <= n; ++i) {
        if (!refresco.isValid() || refresco.elapsed() >= kRefrescoMs || i == n) {
            p_avisos.AvanceImportacion(i, n);
            refresco.restart();
        }
        // Starts as true so that a record whose import throws is not also counted as not stored;
        // the exception marks the whole run as failed instead.
        bool guardado = true;
        const bool correcto =
            atrapar(titulo, [&] { guardado = importarUno(i, reemplazar, saltar, fallo, siguientes, p_avisos); });
        // A failure does not break the loop: the remaining records are still handed over, and the
        // importer learns of the failure at the end through booDespuesDeImportar.
        if (!correcto)
            fallo = true;
        else if (!guardado && !fallo)
            ++resultado.lngNoGuardados;
        // A packed record's view was handed over for the last time (as "next", then as its own).
        try {
            m_colDatos.item(i).objectAs<clsDatoImp>()->Soltar();
        } catch (const std::exception &) {
        }
    }
    if (m_lngTextos > kMaximoTextos)
        p_avisos.TextoImportacion(strMensajeCuenta(QStringLiteral("M_TEXTOS_OMITIDOS"), m_lngTextos - kMaximoTextos));
    bool guardado = false;
    atrapar(titulo, [&] {
        if (!importador)
            throw RunError(kErrObjectVariableNotSet, RunError::standardDescription(91));
        guardado = importador->booDespuesDeImportar(!fallo);
    });
    resultado.booGuardado = guardado && !fallo;
    return resultado;
}

// One kept record handed to the importer; false when the importer could not store it.
bool ServicioImportacion::importarUno(int p_intIndice, bool p_booReemplazar, bool &x_booSaltar, bool p_booFallo,
                                      std::optional<Siguientes> &x_siguientes, iAvisosImportacion &p_avisos)
{
    const int n = m_colDatos.count();
    const auto dato = m_colDatos.item(p_intIndice).objectAs<clsDatoImp>();
    // The call before built this record's values as its next ones: the same, unless the
    // importer changed them.
    Collection valores;
    // Equal change counts mean that nobody has altered the collection since it was built, so the
    // climb to the root is done once per record instead of twice.
    if (x_siguientes && x_siguientes->cambios == x_siguientes->valores.changeCounts())
        valores = x_siguientes->valores;
    else
        ObtenerDatosImportacion(valores, *dato);
    x_siguientes.reset();
    Collection siguientes;
    QString entidadSiguiente;
    // The importer receives the following record along with the current one; for the last record
    // both the values and the entity name are empty.
    if (p_intIndice < n) {
        const auto siguiente = m_colDatos.item(p_intIndice + 1).objectAs<clsDatoImp>();
        // If the next record's values cannot all be found, nothing is carried over and the next
        // call gathers them again.
        if (ObtenerDatosImportacion(siguientes, *siguiente))
            x_siguientes = Siguientes{siguientes, siguientes.changeCounts()};
        entidadSiguiente = siguiente->strEntidad;
    }
    bool reemplazar = p_booReemplazar;
    // The importer set this flag while taking the previous record. It skips one record, which
    // counts as stored, and the test comes after the next values are built so that the following
    // call can still reuse them.
    if (x_booSaltar) {
        x_booSaltar = false;
        return true;
    }
    iImportador *importador = m_gestor.objAppImportacion.get();
    if (!importador)
        throw RunError(kErrObjectVariableNotSet, RunError::standardDescription(91));
    Collection errores;
    // False: the importer could not store this record and undid it alone; the run goes on.
    const bool guardado = importador->booImportarConservado(valores, dato->strEntidad, siguientes, entidadSiguiente,
                                                            x_booSaltar, reemplazar, true, errores, dato->colConservado);
    // From the first failure on the run ends as failed (booDespuesDeImportar is told so): later
    // texts would speak of records that are not kept.
    if (p_booFallo)
        return true;
    // Names the record by its line in the file, the number a user can look up, and not by its key.
    if (!guardado)
        listar(strMensaje(QStringLiteral("M_REGISTRO_NO_GUARDADO")).arg(dato->lngLinea), p_avisos);
    for (const Collection::Entry &texto : errores)
        listar(texto.value.toString(), p_avisos);
    return guardado;
}
