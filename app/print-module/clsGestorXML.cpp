/*
 * Gathers the documents of one presentation, each with its values and its numbered records, and
 * turns them into an XML text packed in an archive at a given path. Formats are loaded first and
 * documents added next; preparing then builds the archive, and placing it is a separate last step.
 * Records are escaped as they arrive and stay in memory up to a limit, after which they go to one
 * shared work file that EscribirXML later copies from. AgregarDocumento returns nothing, so the
 * first refusal it meets is kept and makes the next preparation fail. The archive is copied into
 * the destination's folder under a temporary name, so that the final step is only a rename.
 */
#include "clsGestorXML.h"

#include "ClaveInternet.h"
#include "Folders.h"
#include "HelperSupport.h"
#include "MessageBox.h"
#include "RunLeftovers.h"
#include "StorageEngine.h"
#include "ZipArchive.h"
#include "Idioma.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QStringEncoder>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zhm {

namespace {

// E1 goes with refused content: too many documents, characters XML cannot carry, wrong lengths,
// empty mandatory values. E2 goes with files and folders. E9 covers a document count that does not
// match the one announced, placing with nothing prepared, and exceptions other than Rechazo.
const QString kLimite = QStringLiteral("E1");
const QString kFichero = QStringLiteral("E2");
const QString kOtro = QStringLiteral("E9");
const QString kFormato = QStringLiteral("101");
// The deflate level of the entry.
constexpr int kNivel = 1;
// How many bytes of text gather in memory before they go to a work file.
constexpr qsizetype kBloque = 1 << 20;
// A CABECERA row of the format table may name only these keys. EscribirXML also writes them as
// attributes of the root, in this order, and refuses the document when one is empty or longer than
// 10 characters.
const QStringList kClavesCabecera = {QStringLiteral("K_24"), QStringLiteral("K_25"), QStringLiteral("K_26")};

// XML 1.0 characters, less the line breaks: every value and record is one line.
bool booTextoValido(QStringView p_strTexto)
{
    const char16_t *c = p_strTexto.utf16();
    const qsizetype n = p_strTexto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = c[i];
        if (u >= 0x20 && u < 0xD800)
            continue;
        if (u < 0x20) {
            if (u != u'\t')
                return false;
            continue;
        }
        // A high surrogate counts only together with the low one after it: D83D DE00 passes and
        // both units are skipped, while D83D at the end of the text or before a letter is refused.
        if (u <= 0xDBFF) {
            if (i + 1 >= n || c[i + 1] < 0xDC00 || c[i + 1] > 0xDFFF)
                return false;
            ++i;
            continue;
        }
        // A low surrogate reached here had no high one before it, because a proper pair was
        // stepped over above.
        if (u <= 0xDFFF || u == 0xFFFE || u == 0xFFFF)
            return false;
    }
    return true;
}

// The bytes that element content escapes, and what stands for each.
bool booEspecial(char p_c) { return p_c == '<' || p_c == '>' || p_c == '&' || p_c == '"'; }

// The null view for other bytes is what EscritorXML::texto tests to know that a character stays as
// it is.
QByteArrayView strSustituto(char p_c)
{
    switch (p_c) {
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '&': return "&amp;";
    case '"': return "&quot;";
    default: return QByteArrayView();
    }
}

// The first byte of [p_c, p_fin) that needs escaping, or p_fin.
const char *primerEspecial(const char *p_c, const char *p_fin) { return std::find_if(p_c, p_fin, booEspecial); }

// A record's line as the entry holds it, <SUBREG ORDEN="n">text</SUBREG> and a line feed, made in
// a scratch buffer that serves every record (and so stays in the cache) with the text in UTF-8
// not yet escaped: [inicio, fin), bytes to escape only in [resto, finTexto), `largo` once escaped.
struct LineaSubregistro {
    // The pointers lead into the scratch buffer, so a line must be appended before the next one is
    // prepared in the same buffer.
    const char *inicio = nullptr;
    const char *resto = nullptr;
    const char *finTexto = nullptr;
    const char *fin = nullptr;
    qsizetype largo = 0;
};

// Makes the line of record p_lngOrden in p_auxiliar; false, with nothing made, when the record
// holds a character that XML 1.0 cannot carry or a line break.
bool booPrepararSubregistro(LineaSubregistro &p_linea, qint64 p_lngOrden, QStringView p_strRegistro, QStringEncoder &p_utf8,
                            QByteArray &p_auxiliar)
{
    constexpr QByteArrayView kInicio("<SUBREG ORDEN=\"");
    constexpr QByteArrayView kFin("</SUBREG>\n");
    // The 22 covers up to 20 characters of a 64-bit number plus the quote and the bracket that
    // close the opening tag. requiredSpace gives the most bytes the text can take in UTF-8, so
    // none of the copies below needs a check of its own.
    const qsizetype maximo = kInicio.size() + 22 + p_utf8.requiredSpace(p_strRegistro.size()) + kFin.size();
    if (p_auxiliar.size() < maximo)
        p_auxiliar.resize(maximo);
    // Taken after the resize, which may move the buffer.
    char *const linea = p_auxiliar.data();
    char *c = linea;
    std::memcpy(c, kInicio.data(), size_t(kInicio.size()));
    c = std::to_chars(c + kInicio.size(), c + kInicio.size() + 20, p_lngOrden).ptr;
    *c++ = '"';
    *c++ = '>';
    // Checked before encoding because the encoder keeps state between calls: half a surrogate pair
    // at the end of one record would otherwise affect the next.
    if (!booTextoValido(p_strRegistro))
        return false;
    char *const finTexto = p_utf8.appendToBuffer(c, p_strRegistro);
    std::memcpy(finTexto, kFin.data(), size_t(kFin.size()));
    p_linea.inicio = linea;
    p_linea.resto = c;
    p_linea.finTexto = finTexto;
    p_linea.fin = finTexto + kFin.size();
    p_linea.largo = p_linea.fin - linea;
    // Adds what escaping will add, without writing it. Record 1 with the text A&B takes 18 + 3 +
    // 10 = 31 bytes unescaped; the & becomes five bytes instead of one, so largo is 35.
    // AgregarSubregistro sizes its destination by this figure, so both loops must find the same
    // bytes to escape.
    for (const char *especial = primerEspecial(p_linea.resto, finTexto); especial != finTexto;
         especial = primerEspecial(especial + 1, finTexto))
        p_linea.largo += strSustituto(*especial).size() - 1;
    return true;
}

// Appends the line escaped as element content; p_destino grows by doubling. Records are kept
// (and spilled) in this form so that writing the entry copies no record again; p_destino is
// written only where the line goes.
void AgregarSubregistro(QByteArray &p_destino, const LineaSubregistro &p_linea)
{
    const qsizetype antes = p_destino.size();
    if (antes + p_linea.largo > p_destino.capacity())
        p_destino.reserve(std::max(antes + p_linea.largo, 2 * p_destino.capacity()));
    // The room was reserved above, so this only moves the end. The pointer into p_destino is taken
    // afterwards because the reserve may have moved the data.
    p_destino.resize(antes + p_linea.largo);
    char *destino = p_destino.data() + antes;
    const char *tramo = p_linea.inicio;
    for (const char *especial = primerEspecial(p_linea.resto, p_linea.finTexto); especial != p_linea.finTexto;
         especial = primerEspecial(especial + 1, p_linea.finTexto)) {
        // Copies the untouched stretch up to the special byte, then its substitute, and goes on
        // just after it. The first stretch also carries the opening tag, whose own brackets and
        // quotes are not searched because the search starts at resto.
        std::memcpy(destino, tramo, size_t(especial - tramo));
        destino += especial - tramo;
        const QByteArrayView sustituto = strSustituto(*especial);
        std::memcpy(destino, sustituto.data(), size_t(sustituto.size()));
        destino += sustituto.size();
        tramo = especial + 1;
    }
    // The last stretch runs to fin, not finTexto, so it brings the closing tag and the line feed
    // along.
    std::memcpy(destino, tramo, size_t(p_linea.fin - tramo));
}

// Accepts ASCII names only, and none that starts with "xml" in any case, a prefix that XML
// reserves.
bool booNombreXML(const QString &p_strNombre)
{
    static const QRegularExpression nombre(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.-]*$"));
    return nombre.match(p_strNombre).hasMatch() && !p_strNombre.startsWith(QLatin1String("xml"), Qt::CaseInsensitive);
}

// "($0001$NAME$)": the placeholder of an XML variable for document 1.
bool booVariableXML(const QString &p_strValor, QString &p_strDocumento, QString &p_strNombre)
{
    // The whole value has to match, with exactly four digits: ($0001$NAME$) gives the document
    // 0001 and the name NAME, while ($1$NAME$) is ordinary text.
    static const QRegularExpression variable(QStringLiteral("^\\(\\$(\\d{4})\\$([A-Z0-9_]+)\\$\\)$"));
    const QRegularExpressionMatch encontrada = variable.match(p_strValor);
    if (!encontrada.hasMatch())
        return false;
    p_strDocumento = encontrada.captured(1);
    p_strNombre = encontrada.captured(2);
    return true;
}

// A key that the collection lacks reads as an empty text, so absent and empty values get the same
// treatment.
QString strTexto(const Variant *p_valor) { return p_valor ? p_valor->toString() : QString(); }

bool booEsEnlace(const QString &p_strRuta)
{
    // lstat looks at the link itself, where stat would look at its target. A path that does not
    // exist answers false, so a new destination is not taken for a link.
    struct stat datos {};
    return ::lstat(QFile::encodeName(p_strRuta).constData(), &datos) == 0 && S_ISLNK(datos.st_mode);
}

// A refusal met while writing: the code and why.
struct Rechazo {
    // Not derived from std::exception, so booPrepararFicheroXML needs a catch of its own for it,
    // which carries the three texts over to the error members.
    QString codigo;
    QString motivo;
    QString fichero;  // the file or folder that failed, when one did
};

// Copies p_lngLongitud bytes of p_origen from p_lngInicio to the end of p_destino.
bool booCopiarTramo(QFile &p_origen, qint64 p_lngInicio, qint64 p_lngLongitud, QFile &p_destino)
{
    if (p_lngLongitud == 0)
        return true;
    if (!p_origen.seek(p_lngInicio))
        return false;
    QByteArray bloque(qsizetype(std::min<qint64>(p_lngLongitud, kBloque)), Qt::Uninitialized);
    for (qint64 resto = p_lngLongitud; resto > 0;) {
        // A short read is fine and the loop goes on with the rest. Reading nothing while bytes are
        // still due means that the source ends before the stretch does, which is a failure. A
        // stretch of 2.5 MiB takes three rounds when each read fills its block.
        const qint64 leidos = p_origen.read(bloque.data(), std::min<qint64>(resto, bloque.size()));
        if (leidos <= 0 || p_destino.write(bloque.constData(), leidos) != leidos)
            return false;
        resto -= leidos;
    }
    return true;
}

// The entry's text, escaped as an XML writer escapes it (&lt; &gt; &amp; &quot; always; a tab,
// line feed or carriage return as a character reference inside an attribute), gathered in a
// block that goes to the entry's work file whenever it is full.
class EscritorXML {
public:
    // Keeps a reference to the file, which must be open and outlive the writer. No destructor
    // writes the last block, so the user has to call Vaciar at the end.
    explicit EscritorXML(QFile &p_destino) : m_destino(p_destino), m_bloque(kBloque, Qt::Uninitialized) {}

    void literal(QByteArrayView p_texto)
    {
        char *destino = reservar(p_texto.size());
        std::memcpy(destino, p_texto.data(), size_t(p_texto.size()));
        m_usado += p_texto.size();
    }
    void numero(qint64 p_numero)
    {
        // A 64-bit number takes at most 20 characters, so 24 bytes are enough.
        char *destino = reservar(24);
        m_usado = std::to_chars(destino, destino + 24, p_numero).ptr - m_bloque.data();
    }
    // UTF-16 text, as element content or as an attribute's value.
    void texto(QStringView p_texto, bool p_booAtributo)
    {
        // tramo marks the start of the stretch not yet written. For a<b the loop encodes a, puts
        // &lt; in and moves tramo to b, which the call after the loop encodes.
        const char16_t *tramo = p_texto.utf16();
        const char16_t *fin = tramo + p_texto.size();
        for (const char16_t *c = tramo; c < fin; ++c) {
            // Needed before the cast to char, which keeps only the low byte: U+013C would turn
            // into 3C and be escaped as if it were a less-than sign.
            if (*c >= 0x80)
                continue;
            const QByteArrayView sustituto = sustitucion(char(*c), p_booAtributo);
            if (sustituto.isNull())
                continue;
            codificar(QStringView(tramo, c));
            literal(sustituto);
            tramo = c + 1;
        }
        codificar(QStringView(tramo, fin));
    }
    // Record lines as AgregarSubregistro made them: a long run goes to the file as it is.
    void registros(const QByteArray &p_lineas)
    {
        // Below 256 KiB the lines join the block. Longer runs skip that copy, but the block has to
        // be emptied first or the records would land in the file ahead of text that precedes them.
        if (p_lineas.size() < kBloque / 4) {
            literal(p_lineas);
            return;
        }
        Vaciar();
        escribir(p_lineas.constData(), p_lineas.size());
    }
    // Record lines that the records' work file holds.
    void registros(QFile &p_trabajo, qint64 p_lngInicio, qint64 p_lngLongitud)
    {
        // The copy below writes straight to the destination file, so whatever is still in the
        // block must go out first to keep the order.
        Vaciar();
        if (!booCopiarTramo(p_trabajo, p_lngInicio, p_lngLongitud, m_destino))
            throw Rechazo{kFichero, QStringLiteral("no se puede leer el fichero de trabajo"), p_trabajo.fileName()};
    }
    // An attribute ` name="value"`.
    void atributo(QByteArrayView p_nombre, QStringView p_valor)
    {
        literal(" ");
        literal(p_nombre);
        literal("=\"");
        texto(p_valor, true);
        literal("\"");
    }
    // Writes the block gathered to the file.
    void Vaciar()
    {
        escribir(m_bloque.constData(), m_usado);
        m_usado = 0;
    }

private:
    static QByteArrayView sustitucion(char p_c, bool p_booAtributo)
    {
        if (!p_booAtributo)
            return strSustituto(p_c);
        // An XML reader turns a raw tab or line break inside an attribute into a space; the
        // character references keep the value as it was.
        switch (p_c) {
        case '\t': return "&#9;";
        case '\n': return "&#10;";
        case '\r': return "&#13;";
        default: return strSustituto(p_c);
        }
    }
    void escribir(const char *p_datos, qint64 p_n)
    {
        if (p_n > 0 && m_destino.write(p_datos, p_n) != p_n)
            throw Rechazo{kFichero, QStringLiteral("no se puede escribir el XML"), m_destino.fileName()};
    }
    void codificar(QStringView p_tramo)
    {
        if (p_tramo.isEmpty())
            return;
        // Reserves for the worst case, then sets m_usado from the pointer the encoder returns, so
        // only the bytes really written count.
        char *destino = reservar(m_utf8.requiredSpace(p_tramo.size()));
        m_usado = m_utf8.appendToBuffer(destino, p_tramo) - m_bloque.data();
    }
    // Room for p_n more bytes; the block grows only for a text longer than itself.
    char *reservar(qsizetype p_n)
    {
        // With 1048570 bytes used of 1048576, a request for 10 empties the block and answers its
        // start. The pointer holds only until the next call, which may empty or enlarge the block,
        // so callers write at once and then move m_usado.
        if (m_usado + p_n > m_bloque.size()) {
            Vaciar();
            if (p_n > m_bloque.size())
                m_bloque.resize(p_n);
        }
        return m_bloque.data() + m_usado;
    }

    QFile &m_destino;
    QByteArray m_bloque;
    qsizetype m_usado = 0;
    QStringEncoder m_utf8{QStringEncoder::Utf8};
};

// Makes a new file of ours beside p_strRuta, "349XXXXXX.TMP", remembered as this run's leftover
// before it exists; answers its descriptor (-1: none could be made) and its path.
int intCrearJunto(const QString &p_strCarpeta, QString &p_strRuta)
{
    // 62 characters can be drawn; sizeof also counts the closing null, hence the - 1 in the bound
    // below.
    static const char kLetras[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // Tries up to a hundred names. p_strRuta is written only on success, so a caller must look at
    // the descriptor first.
    for (int intento = 0; intento < 100; ++intento) {
        QString nombre = QStringLiteral("349");
        for (int i = 0; i < 6; ++i)
            nombre += QLatin1Char(kLetras[QRandomGenerator::system()->bounded(int(sizeof kLetras - 1))]);
        const QString ruta = p_strCarpeta + QLatin1Char('/') + nombre + QStringLiteral(".TMP");
        platform::leftovers::remember(ruta);
        // O_EXCL makes the call fail when the name is taken, so an existing file is not opened or
        // cut short. The mode 0600 leaves the new file to its owner alone.
        const int descriptor =
            ::open(QFile::encodeName(ruta).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (descriptor >= 0) {
            platform::leftovers::rememberMade(ruta);
            p_strRuta = ruta;
            return descriptor;
        }
        platform::leftovers::forget(ruta);
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

// Copies p_strOrigen whole into a new file beside p_strRuta (see intCrearJunto), flushed to the
// disk; answers its path, empty when it cannot be made whole (then nothing is left).
QString strCopiarJunto(const QString &p_strOrigen, const QString &p_strCarpeta)
{
    QString ruta;
    const int descriptor = intCrearJunto(p_strCarpeta, ruta);
    if (descriptor < 0)
        return {};
    QFile origen(p_strOrigen);
    QFile destino;
    // The order matters: flush hands Qt's buffer to the system and fsync then puts it on the disk,
    // so an error that shows up late still counts as a failed copy. Once open succeeds, destino
    // owns the descriptor.
    bool ok = origen.open(QIODevice::ReadOnly) && destino.open(descriptor, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)
              && booCopiarTramo(origen, 0, origen.size(), destino) && destino.flush() && ::fsync(descriptor) == 0;
    // When the source could not be opened, destino never took the descriptor over, and it has to
    // be closed by hand.
    if (!destino.isOpen())
        ::close(descriptor);
    destino.close();
    // On success the copy stays remembered as a leftover; booColocarFicheroXML or
    // DescartarFicheroXML forgets it later.
    if (ok)
        return ruta;
    QFile::remove(ruta);
    platform::leftovers::forget(ruta);
    return {};
}

}  // namespace

clsGestorXML::clsGestorXML() = default;

// An archive that was prepared but not placed is deleted here, together with the work file.
clsGestorXML::~clsGestorXML()
{
    DescartarFicheroXML();
    CerrarTrabajo();
}

bool clsGestorXML::booCargarFormatosXML(platform::Database &p_Dtb, const QString &p_strTabla)
{
    const QString titulo = helpers::localized(QStringLiteral("Cargar Formatos XML"), QStringLiteral("XML formatuak kargatu"));
    auto rechazar = [&](const QString &motivo) {
        platform::messageBox().show(titulo, motivo, platform::MsgIcon::Information, platform::MsgButtons::Ok);
        return false;
    };
    const bool euskera = idiomaEjecucion().booEuskera();
    // The name goes between square brackets in the query below, and a closing bracket inside it
    // would end the name early.
    if (p_strTabla.contains(u']') || !p_Dtb.hasTable(p_strTabla))
        return rechazar(euskera ? QStringLiteral("XML formatuen taula ez dago: %1").arg(p_strTabla)
                                : QStringLiteral("No existe la tabla de formatos XML: %1").arg(p_strTabla));
    // Index 0 holds the P rows and index 1 the D rows. They are gathered here and reach m_formatos
    // only after every row has passed, so a failed load leaves the earlier formats in place.
    std::vector<Formato> formatos[2];
    try {
        // The counters that some object gives, ordinary or alternative.
        QSet<QString> contadores;
        // Without this table the set stays empty, and any CONTADOR row is then refused.
        if (p_Dtb.hasTable(QStringLiteral("MI_OBJETOS"))) {
            platform::RowReader objetos = p_Dtb.read(QStringLiteral(
                "SELECT CONTADOR FROM MI_OBJETOS WHERE CONTADOR <> 0 UNION "
                "SELECT CONTADOR_ALTERNATIVO FROM MI_OBJETOS WHERE CONTADOR_ALTERNATIVO <> 0"));
            while (objetos.next())
                contadores.insert(objetos.text(0));
        }
        // ORDEN decides more than the reading order: EscribirXML writes the elements of a document
        // in the order in which the rows are stored here.
        platform::RowReader filas = p_Dtb.read(
            QStringLiteral("SELECT TIPO_DOC, ORDEN, ELEMENTO, ORIGEN, VALOR, OBLIGATORIO, LONGITUD FROM [%1] "
                           "ORDER BY TIPO_DOC, ORDEN")
                .arg(p_strTabla));
        // One set per type, so the same element may appear once in P and once in D, but not twice
        // in either.
        QSet<QString> vistos[2];
        while (filas.next()) {
            const QString tipo = filas.text(0).trimmed().toUpper();
            const QString fila = QStringLiteral("%1 %2 %3").arg(tipo, filas.text(1), filas.text(2));
            auto malo = [&](const QString &cas, const QString &eus) {
                return rechazar((euskera ? eus : cas) + QStringLiteral(": ") + fila);
            };
            if (tipo != QLatin1String("P") && tipo != QLatin1String("D"))
                return malo(QStringLiteral("Tipo de documento desconocido"), QStringLiteral("Dokumentu mota ezezaguna"));
            const int indice = tipo == QLatin1String("P") ? 0 : 1;
            Formato formato;
            formato.elemento = filas.text(2).trimmed();
            // VARIABLE is refused because EscribirXML uses that name for the element that stands
            // for a placeholder.
            if (!booNombreXML(formato.elemento) || formato.elemento == QLatin1String("VARIABLE"))
                return malo(QStringLiteral("Nombre de elemento no válido"), QStringLiteral("Elementu izen baliogabea"));
            if (vistos[indice].contains(formato.elemento))
                return malo(QStringLiteral("Elemento repetido"), QStringLiteral("Elementua errepikatuta"));
            vistos[indice].insert(formato.elemento);
            const QString origen = filas.text(3).trimmed().toUpper();
            const QString valor = filas.text(4).trimmed().toUpper();
            if (origen == QLatin1String("CONTADOR")) {
                bool numero = false;
                const int contador = valor.toInt(&numero);
                // The number is turned back into text before the lookup, which drops leading
                // zeros: 007 is looked up as 7 and gives the key K_7.
                if (!numero || contador <= 0 || !contadores.contains(QString::number(contador)))
                    return malo(QStringLiteral("Ningún objeto da el contador %1").arg(valor),
                                QStringLiteral("Ez dago %1 kontagailua duen objekturik").arg(valor));
                formato.clave = QStringLiteral("K_") + QString::number(contador);
            } else if (origen == QLatin1String("CABECERA")) {
                if (!kClavesCabecera.contains(valor))
                    return malo(QStringLiteral("Clave de cabecera desconocida %1").arg(valor),
                                QStringLiteral("Goiburuko gako ezezaguna %1").arg(valor));
                formato.cabecera = true;
                formato.clave = valor;
            } else {
                return malo(QStringLiteral("Origen desconocido %1").arg(origen),
                            QStringLiteral("Jatorri ezezaguna %1").arg(origen));
            }
            // Anything other than S, an empty cell included, makes the element optional.
            formato.obligatorio = filas.text(5).trimmed().toUpper() == QLatin1String("S");
            bool numero = false;
            formato.longitud = filas.text(6).toInt(&numero);
            // The length is an upper limit that EscribirXML applies to the value, so zero would
            // allow nothing but empty values.
            if (!numero || formato.longitud < 1)
                return malo(QStringLiteral("Longitud no válida"), QStringLiteral("Luzera baliogabea"));
            formatos[indice].push_back(formato);
        }
    } catch (const std::exception &error) {
        return rechazar(QString::fromUtf8(error.what()));
    }
    m_formatos[0] = std::move(formatos[0]);
    m_formatos[1] = std::move(formatos[1]);
    return true;
}

void clsGestorXML::Rechazar(const QString &p_strCodigo, const QString &p_strMotivo, const QString &p_strFichero)
{
    // Only the first refusal is kept, since later ones may merely follow from it.
    if (!m_strRechazo.isEmpty())
        return;
    m_strRechazo = p_strCodigo;
    m_strMotivoRechazo = p_strMotivo;
    m_strFicheroRechazo = p_strFichero;
}

void clsGestorXML::AgregarDocumento(const Collection &p_colValores, const Collection &p_colExtra,
                                    const QStringList &p_colRegistros, bool p_booPresentador,
                                    const QString &p_strFichero, int32_t p_lngNumero)
{
    Q_UNUSED(p_colExtra);
    Q_UNUSED(p_lngNumero);
    // A limit of zero or less means no limit. With a limit of 2, the third document is refused and
    // not added.
    if (lngValorConfiguracion1 > 0 && int64_t(m_documentos.size()) >= lngValorConfiguracion1) {
        Rechazar(kLimite, QStringLiteral("más de %1 documentos").arg(lngValorConfiguracion1));
        return;
    }
    m_documentos.emplace_back();
    Documento &documento = m_documentos.back();
    // Works on a clone, so that what the caller does to its collection afterwards does not change
    // the document.
    documento.valores = p_colValores.clone();
    documento.presentador = p_booPresentador;
    documento.fichero = p_strFichero.trimmed();
    // Records beyond the limit are gathered in blocks and written to the work file, one run
    // of lines per document.
    bool derrama = false;
    QStringEncoder utf8(QStringEncoder::Utf8);
    for (qsizetype i = 0; i < p_colRegistros.size(); ++i) {
        const QString &registro = p_colRegistros.at(i);
        LineaSubregistro linea;
        if (!booPrepararSubregistro(linea, i + 1, registro, utf8, m_auxiliar)) {
            // The document stays in the list with the records it has so far, but the refusal keeps
            // it from being written.
            Rechazar(kLimite, QStringLiteral("carácter no admitido en el registro %1 del documento %2")
                                  .arg(i + 1)
                                  .arg(m_documentos.size()));
            break;
        }
        // Once the work file holds records, every later record goes there too, so that each
        // document's records are its memory part and then one run of the work file.
        if (!m_trabajo && m_caracteresEnMemoria + registro.size() <= qint64(lngValorConfiguracion2)) {
            // Counts UTF-16 units of the record before escaping and without the tags, over all
            // documents together. With a limit of 100 and 90 already held, a record of 20 goes to
            // the work file, and so does a later one of 5 that would still have fitted.
            m_caracteresEnMemoria += registro.size();
            AgregarSubregistro(documento.registros, linea);
            continue;
        }
        if (!derrama) {
            // Done once per document, at its first record beyond the limit; a work file opened by
            // an earlier document is used again.
            if (!booAbrirTrabajo()) {
                Rechazar(kFichero, QStringLiteral("no se puede escribir el fichero de trabajo"), platform::tempFolder());
                break;
            }
            derrama = true;
            // The offset also counts lines gathered but not yet written: with 1000 bytes in the
            // file and 200 waiting, the run starts at 1200.
            documento.trozo.inicio = m_finTrabajo + m_aTrabajo.size();
        }
        // A block is written before a line would make it grow (and copy it).
        if (!m_aTrabajo.isEmpty() && m_aTrabajo.size() + linea.largo > kBloque && !booGuardarTrabajo()) {
            Rechazar(kFichero, QStringLiteral("no se puede escribir el fichero de trabajo"), strFicheroTrabajo());
            break;
        }
        AgregarSubregistro(m_aTrabajo, linea);
    }
    // Computed on leaving the loop by the same sum as the start. This works because only this
    // document adds to the work file between the two points.
    if (derrama)
        documento.trozo.longitud = m_finTrabajo + m_aTrabajo.size() - documento.trozo.inicio;
}

bool clsGestorXML::booAbrirTrabajo()
{
    if (m_trabajo)
        return true;
    // Takes the first three characters of the auxiliary file's name, so datos.tmp gives dat; a
    // name shorter than three falls back to KVO.
    const QString prefijo = QFileInfo(strFicheroAuxiliar).fileName().left(3);
    const QString ruta = platform::createTempFile(prefijo.size() == 3 ? prefijo : QStringLiteral("KVO"));
    if (ruta.isEmpty())
        return false;
    auto fichero = std::make_unique<QFile>(ruta);
    // Opened for reading too, because EscribirXML copies the runs back from it. Qt's buffer is
    // left out since m_aTrabajo already gathers the writes.
    if (!fichero->open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered)) {
        QFile::remove(ruta);
        return false;
    }
    m_trabajo = std::move(fichero);
    m_finTrabajo = 0;
    m_aTrabajo.reserve(kBloque);
    return true;
}

// Writes the lines gathered to the end of the work file.
bool clsGestorXML::booGuardarTrabajo()
{
    // Having nothing to write counts as success, so booPrepararFicheroXML can call this even when
    // no record went to a work file.
    if (!m_trabajo || m_aTrabajo.isEmpty())
        return true;
    // Writes at m_finTrabajo whatever the file's current position is. On failure neither the
    // offset nor the gathered lines change, so the runs noted in the documents keep their meaning.
    if (!m_trabajo->seek(m_finTrabajo) || m_trabajo->write(m_aTrabajo) != m_aTrabajo.size())
        return false;
    m_finTrabajo += m_aTrabajo.size();
    // truncate keeps the reserved memory for the next block.
    m_aTrabajo.truncate(0);
    return true;
}

void clsGestorXML::CerrarTrabajo()
{
    // Assigning an empty array gives the block's memory back, which truncating would not.
    m_aTrabajo = QByteArray();
    if (!m_trabajo)
        return;
    m_trabajo->close();
    // The runs that documents noted in this file can no longer be read once it is gone. As every
    // preparation ends by calling this, documents with such runs can be written only once.
    m_trabajo->remove();
    m_trabajo.reset();
    m_finTrabajo = 0;
}

Collection clsGestorXML::colValoresDocumento(bool p_booPresentador, int32_t p_lngPosicion) const
{
    int32_t posicion = 0;
    for (const Documento &documento : m_documentos) {
        if (documento.presentador != p_booPresentador)
            continue;
        // For the presenter the position is ignored and its first document is given. Otherwise
        // positions start at 1 and count only the other documents: with presenter, A and B in the
        // list, position 2 gives B. When nothing matches, the answer is an empty collection.
        if (p_booPresentador || ++posicion == p_lngPosicion)
            return documento.valores.clone();
    }
    return Collection();
}

void clsGestorXML::EscribirXML(QFile &p_texto, const Collection &p_colClaves, const QString &p_strMajor,
                               const QString &p_strMinor, const QString &p_strRevision)
{
    // Always throws, so the checks below need no return after it.
    auto fallar = [&](const QString &codigo, const QString &motivo, const QString &fichero = QString()) {
        throw Rechazo{codigo, motivo, fichero};
    };
    QStringList claves;
    // Keys and versions are checked before the first byte is written. The trimmed values go to
    // claves in the order of kClavesCabecera, and the attribute loop below relies on both lists
    // having the same positions.
    for (const QString &clave : kClavesCabecera) {
        const QString valor = strTexto(p_colClaves.find(clave)).trimmed();
        if (valor.isEmpty())
            fallar(kLimite, QStringLiteral("clave %1 vacía").arg(clave));
        if (!booTextoValido(valor) || valor.size() > 10)
            fallar(kLimite, QStringLiteral("clave %1 no válida").arg(clave));
        claves.append(valor);
    }
    for (const QString &version : {p_strMajor, p_strMinor, p_strRevision})
        if (!booTextoValido(version) || version.size() > 10)
            fallar(kLimite, QStringLiteral("versión no válida"));

    EscritorXML xml(p_texto);
    xml.literal("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PRESENTACION");
    xml.atributo("FORMATO", kFormato);
    for (int i = 0; i < kClavesCabecera.size(); ++i)
        xml.atributo(kClavesCabecera.at(i).toLatin1(), claves.at(i));
    xml.atributo("VERSION_MAYOR", p_strMajor);
    xml.atributo("VERSION_MENOR", p_strMinor);
    xml.atributo("VERSION_REVISION", p_strRevision);
    xml.literal(" DOCUMENTOS=\"");
    xml.numero(qint64(m_documentos.size()));
    xml.literal("\">\n");

    bool impreso = false;
    qint64 numero = 0;
    for (const Documento &documento : m_documentos) {
        ++numero;
        xml.literal("<DOCUMENTO NUMERO=\"");
        xml.numero(numero);
        xml.literal(documento.presentador ? "\" PRESENTADOR=\"S\">\n<VALORES>\n" : "\" PRESENTADOR=\"N\">\n<VALORES>\n");
        for (const Formato &formato : m_formatos[documento.presentador ? 0 : 1]) {
            // A header format takes its value from the keys of the whole presentation, the others
            // from the document's own values.
            const QString valor =
                formato.cabecera ? strTexto(p_colClaves.find(formato.clave)) : strTexto(documento.valores.find(formato.clave));
            auto donde = [&] { return QStringLiteral(" (%1, documento %2)").arg(formato.elemento).arg(numero); };
            const QByteArray elemento = formato.elemento.toUtf8();
            xml.literal("<");
            xml.literal(elemento);
            QString variableDocumento, variable;
            // A placeholder skips the length and mandatory checks, since its value is not known
            // here. ($0001$NAME$) gives a VARIABLE element with NOMBRE="NAME" and
            // DOCUMENTO="0001". A value that starts alike but does not match is written as plain
            // text.
            if (valor.startsWith(QLatin1String("($")) && booVariableXML(valor, variableDocumento, variable)) {
                xml.literal("><VARIABLE");
                xml.atributo("NOMBRE", variable);
                xml.atributo("DOCUMENTO", variableDocumento);
                xml.literal("/>");
            } else {
                if (!booTextoValido(valor))
                    fallar(kLimite, QStringLiteral("carácter no admitido") + donde());
                // Measured in UTF-16 units before escaping: A&B fits a length of 3 although it
                // takes 7 bytes in the file.
                if (valor.size() > formato.longitud)
                    fallar(kLimite, QStringLiteral("valor demasiado largo") + donde());
                // A mandatory value made only of blanks counts as empty.
                if (formato.obligatorio && valor.trimmed().isEmpty())
                    fallar(kLimite, QStringLiteral("valor obligatorio vacío") + donde());
                xml.literal(">");
                xml.texto(valor, false);
            }
            xml.literal("</");
            xml.literal(elemento);
            xml.literal(">\n");
        }
        xml.literal("</VALORES>\n<REGISTROS>\n");

        // The part kept in memory goes first, then the run from the work file. Records stop going
        // to memory once that file exists, so this gives them back in order.
        xml.registros(documento.registros);
        if (documento.trozo.longitud > 0) {
            // Reached when an earlier preparation has already closed the work file that held these
            // records.
            if (!m_trabajo)
                fallar(kFichero, QStringLiteral("no se puede leer el fichero de trabajo"), platform::tempFolder());
            xml.registros(*m_trabajo, documento.trozo.inicio, documento.trozo.longitud);
        }
        xml.literal("</REGISTROS>\n");

        if (!documento.fichero.isEmpty()) {
            QFile caratulas(documento.fichero);
            if (booEsEnlace(documento.fichero) || !caratulas.open(QIODevice::ReadOnly))
                fallar(kFichero, QStringLiteral("no se pueden leer las carátulas: ") + documento.fichero,
                       QFileInfo(documento.fichero).fileName());
            // The whole file is held in memory, and its Base64 form as well, which takes about a
            // third more.
            const QByteArray contenido = caratulas.readAll();
            if (contenido.isEmpty())
                fallar(kFichero, QStringLiteral("el fichero de carátulas está vacío: ") + documento.fichero,
                       QFileInfo(documento.fichero).fileName());
            xml.literal("<IMPRESO>");
            // Base64 uses only letters, digits, +, / and =, so it can go in without escaping.
            xml.literal(contenido.toBase64());
            xml.literal("</IMPRESO>\n");
            impreso = true;
        }
        xml.literal("</DOCUMENTO>\n");
    }
    // The document ends with a line feed of its own after the root.
    xml.literal("</PRESENTACION>\n\n");
    // One document with printed sheets is enough, whichever it is, so this can be judged only
    // after the last one.
    if (!impreso)
        fallar(kFichero, QStringLiteral("ningún documento lleva las carátulas impresas"));
    // Writes the last, partly filled block. The flush that follows brings out write errors that
    // would otherwise appear only on closing, when nobody looks at them.
    xml.Vaciar();
    if (!p_texto.flush())
        fallar(kFichero, QStringLiteral("no se puede escribir el XML"), p_texto.fileName());
}

bool clsGestorXML::booGenerarFicheroXML(const QString &p_strRuta, const Collection &p_colClaves, bool p_booComprimir,
                                        int32_t p_lngDocumentos, const QString &p_strMajor, const QString &p_strMinor,
                                        const QString &p_strRevision, bool p_booBorrarAuxiliar)
{
    // These two parameters have no effect: the archive is made whatever p_booComprimir says.
    Q_UNUSED(p_booComprimir);
    Q_UNUSED(p_booBorrarAuxiliar);
    return booPrepararFicheroXML(p_strRuta, p_colClaves, p_lngDocumentos, p_strMajor, p_strMinor, p_strRevision)
           && booColocarFicheroXML();
}

bool clsGestorXML::booPrepararFicheroXML(const QString &p_strRuta, const Collection &p_colClaves, int32_t p_lngDocumentos,
                                         const QString &p_strMajor, const QString &p_strMinor, const QString &p_strRevision)
{
    // Drops an archive left from an earlier preparation, so at most one is waiting at a time, and
    // clears the errors so that they tell of this call alone.
    DescartarFicheroXML();
    m_strCodigoError.clear();
    m_strMotivoError.clear();
    m_strFicheroError.clear();
    // The entry's text and the archive are made in the temporary folder; only the whole
    // archive goes beside the path.
    QString texto, comprimido;
    try {
        if (!m_strRechazo.isEmpty())
            throw Rechazo{m_strRechazo, m_strMotivoRechazo, m_strFicheroRechazo};
        // An empty list is refused even when zero documents were announced.
        if (m_documentos.empty() || p_lngDocumentos != int32_t(m_documentos.size()))
            throw Rechazo{kOtro, QStringLiteral("%1 documentos anunciados, %2 añadidos")
                                     .arg(p_lngDocumentos)
                                     .arg(m_documentos.size()),
                                 QString()};
        const QString ruta = p_strRuta.trimmed();
        const QFileInfo destino(ruta);
        // The path must be absolute and its folder must already exist; nothing here creates it.
        if (ruta.isEmpty() || !destino.isAbsolute() || !QFileInfo(destino.absolutePath()).isDir())
            throw Rechazo{kFichero, QStringLiteral("ruta no válida: ") + ruta, ruta};
        // An existing ordinary file is accepted: it stays untouched until booColocarFicheroXML
        // renames the new one over it.
        if (booEsEnlace(ruta) || destino.isDir())
            throw Rechazo{kFichero, QStringLiteral("no se escribe a través de un enlace ni sobre una carpeta: ") + ruta,
                          ruta};
        // Has to come before EscribirXML, which reads the runs from the file and would miss lines
        // still waiting in memory.
        if (!booGuardarTrabajo())
            throw Rechazo{kFichero, QStringLiteral("no se puede escribir el fichero de trabajo"), strFicheroTrabajo()};

        texto = platform::createTempFile(QStringLiteral("KVO"));
        QFile entrada(texto);
        if (texto.isEmpty() || !entrada.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw Rechazo{kFichero, QStringLiteral("no se puede escribir el fichero de trabajo"),
                          texto.isEmpty() ? platform::tempFolder() : texto};
        EscribirXML(entrada, p_colClaves, p_strMajor, p_strMinor, p_strRevision);
        // Closed before the archive is made, because writeArchive gets the path of this text and
        // not the open file.
        entrada.close();

        comprimido = platform::createTempFile(QStringLiteral("349"));
        if (comprimido.isEmpty())
            throw Rechazo{kFichero, QStringLiteral("no se puede escribir el fichero de trabajo"), platform::tempFolder()};
        const platform::zip::ZipFailure zip = platform::zip::writeArchive(
            comprimido, strNombreEntrada(), texto, gdll::strClaveInternet(strFicheroClave), kNivel);
        if (zip)
            throw Rechazo{kFichero, QStringLiteral("no se puede escribir el archivo: ") + zip.subject, comprimido};
        // Removed as soon as the archive holds it, so that the copy below does not need disk space
        // on top of the text. The loop at the end covers the paths that never get here.
        QFile::remove(texto);
        // The copy is made in the destination's own folder because a rename cannot cross from one
        // file system to another, and the temporary folder may be on a different one.
        m_preparado = strCopiarJunto(comprimido, destino.absolutePath());
        if (m_preparado.isEmpty())
            throw Rechazo{kFichero, QStringLiteral("no se puede escribir en la carpeta de ") + ruta,
                          destino.absolutePath()};
        m_destino = ruta;
    } catch (const Rechazo &rechazo) {
        m_strCodigoError = rechazo.codigo;
        m_strMotivoError = rechazo.motivo;
        m_strFicheroError = rechazo.fichero;
    } catch (const std::exception &error) {
        m_strCodigoError = kOtro;
        m_strMotivoError = QString::fromUtf8(error.what());
    }
    // Runs after success and failure alike; a name still empty means that its file was never made.
    for (const QString &trabajo : {texto, comprimido})
        if (!trabajo.isEmpty())
            QFile::remove(trabajo);
    CerrarTrabajo();
    return m_strCodigoError.isEmpty();
}

bool clsGestorXML::booColocarFicheroXML()
{
    if (m_preparado.isEmpty()) {
        // An error left by the preparation is kept, since it tells more than the lack of a file
        // does.
        if (m_strCodigoError.isEmpty()) {
            m_strCodigoError = kOtro;
            m_strMotivoError = QStringLiteral("ningún fichero preparado");
        }
        return false;
    }
    // The link check is repeated because the path may have changed since the preparation. The
    // rename swaps the file in one step, so a reader finds either the old file or the whole new
    // one.
    if (booEsEnlace(m_destino)
        || std::rename(QFile::encodeName(m_preparado).constData(), QFile::encodeName(m_destino).constData()) != 0) {
        m_strCodigoError = kFichero;
        // The texts are set before DescartarFicheroXML, which clears m_destino.
        m_strMotivoError = QStringLiteral("no se puede poner en su sitio: ") + m_destino;
        m_strFicheroError = m_destino;
        DescartarFicheroXML();
        return false;
    }
    // The temporary name no longer exists after the rename. Clearing both members keeps the
    // destructor from discarding anything and makes a second call answer false.
    platform::leftovers::forget(m_preparado);
    m_preparado.clear();
    m_destino.clear();
    return true;
}

void clsGestorXML::DescartarFicheroXML()
{
    // With nothing prepared there is nothing to undo, so this can be called at any time, as the
    // destructor and each new preparation do.
    if (m_preparado.isEmpty())
        return;
    QFile::remove(m_preparado);
    platform::leftovers::forget(m_preparado);
    m_preparado.clear();
    m_destino.clear();
}

}  // namespace zhm
