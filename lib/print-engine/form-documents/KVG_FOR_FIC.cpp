/*
 * Describes fixed-width text records through nested collections and uses those descriptions to
 * write, recognise and split lines. A format holds records, a record holds its fields in line
 * order plus a second list of the fields whose fixed value identifies it. The order of use
 * matters: build the records and fields, run ObtenerValoresCalculados to give each field its
 * positions, and only then identify or read lines; generating a line needs just lengths and types.
 * The code relies on Collection copies sharing their contents, since fields and records are
 * changed through copies. Errors are caught inside and come back as false, empty or nullopt. A
 * separate helper extracts a byte range from a file.
 */
#include "KVG_FOR_FIC.h"

#include "Atrapar.h"
#include "CodePage.h"
#include "HelperSupport.h"
#include "KVG_FIC.h"
#include "MessageBox.h"
#include "RunError.h"

#include <QFile>

using helpers::atrapar;
using helpers::coleccionDe;

namespace KVG_FOR_FIC {

namespace {

// Keys of the nested collections. The builders write them and the readers look them up by the same
// constants, so a description made elsewhere must use these names as well.
const QString kFtoNom = QStringLiteral("FTO_NOM");
const QString kFtoRegs = QStringLiteral("FTO_REGS");
const QString kRegNom = QStringLiteral("REG_NOM");
const QString kRegCpos = QStringLiteral("REG_CPOS");
const QString kRegCposTipo = QStringLiteral("REG_CPOS_TIPO");
const QString kCpoNom = QStringLiteral("CPO_NOM");
const QString kCpoTip = QStringLiteral("CPO_TIP");
const QString kCpoLon = QStringLiteral("CPO_LON");
const QString kCpoVal = QStringLiteral("CPO_VAL");
const QString kCpoDefineTipo = QStringLiteral("CPO_DEFINE_TIPO");
const QString kPosIni = QStringLiteral("POS_INI");
const QString kPosFin = QStringLiteral("POS_FIN");

// Bytes read per step by booExtraerCadenadeFichero, which bounds the memory used when copying to a
// file.
constexpr int64_t kBloque = 5000;

void aviso(const QString &p_strTexto, const QString &p_strTitulo = {})
{
    platform::msgBox(p_strTexto, platform::MsgIcon::Information, platform::MsgButtons::Ok, p_strTitulo);
}

// Applied to names when stored and again in colRecuperarRegistro when looked up, so that " cab "
// finds the record "CAB".
QString normalizado(const QString &p_strTexto) { return p_strTexto.trimmed().toUpper(); }

// An absent key and a value that is not a collection are treated alike: one message and nullopt.
std::optional<Collection> subcoleccion(const Collection &p_col, const QString &p_strClave, const QString &p_strAviso)
{
    const Variant *valor = p_col.find(p_strClave);
    std::optional<Collection> col = valor ? valor->toCollection() : std::nullopt;
    if (!col)
        aviso(p_strAviso);
    return col;
}

// Keeps ASCII digits only, so signs and separators disappear: "-12,50" becomes "1250".
QString soloDigitos(const QString &p_strValor)
{
    QString out;
    out.reserve(p_strValor.size());
    for (QChar c : p_strValor)
        if (c >= u'0' && c <= u'9')
            out.append(c);
    return out;
}

}  // namespace

// The empty record list is added from the start because booAgregarRegistro expects to find it. A
// throw inside atrapar yields nullopt rather than a half-built format.
std::optional<Collection> colNuevoFormato(const QString &p_strNombre)
{
    Collection formato;
    if (!atrapar(QStringLiteral("colNuevoFormato"), [&] {
            formato.add(normalizado(p_strNombre), kFtoNom);
            formato.add(Collection(), kFtoRegs);
        }))
        return std::nullopt;
    return formato;
}

// REG_CPOS keeps every field in line order; REG_CPOS_TIPO repeats those that identify the record.
// Both must exist before booAgregarCampo runs.
std::optional<Collection> colNuevoRegistro(const QString &p_strNombre)
{
    Collection registro;
    if (!atrapar(QStringLiteral("colNuevoRegistro"), [&] {
            registro.add(normalizado(p_strNombre), kRegNom);
            registro.add(Collection(), kRegCpos);
            registro.add(Collection(), kRegCposTipo);
        }))
        return std::nullopt;
    return registro;
}

// Type and value are stored trimmed and in upper case: "num" becomes the "NUM" that strValorCampo
// tests for, and a defining value "a" is later compared as "A". With p_colRegistro the field is
// also appended there, and a refusal, such as a repeated name, gives nullopt although the field
// itself was built.
std::optional<Collection> colNuevoCampo(const QString &p_strNombre, const QString &p_strTipo, int32_t p_lngLongitud,
                                        const QString &p_strValor, bool p_booDefineTipo, Collection *p_colRegistro)
{
    Collection campo;
    if (!atrapar(QStringLiteral("colNuevoCampo"), [&] {
            campo.add(normalizado(p_strNombre), kCpoNom);
            campo.add(normalizado(p_strTipo), kCpoTip);
            campo.add(p_lngLongitud, kCpoLon);
            campo.add(normalizado(p_strValor), kCpoVal);
            campo.add(p_booDefineTipo, kCpoDefineTipo);
        }))
        return std::nullopt;
    if (p_colRegistro && !booAgregarCampo(*p_colRegistro, campo))
        return std::nullopt;
    return campo;
}

std::optional<Collection> colRegistrosFormato(const Collection &p_colFormato)
{
    return subcoleccion(p_colFormato, kFtoRegs, helpers::localized(QStringLiteral("No se encontró la colección de registros del formato."),
                                                                        QStringLiteral("Ez da formatuaren erregistro-bilduma aurkitu.")));
}

std::optional<Collection> colCamposRegistro(const Collection &p_colRegistro)
{
    return subcoleccion(p_colRegistro, kRegCpos, helpers::localized(QStringLiteral("No se encontró la colección de campos del registro."),
                                                                       QStringLiteral("Ez da erregistroaren eremu-bilduma aurkitu.")));
}

std::optional<Collection> colCamposTipoRegistro(const Collection &p_colRegistro)
{
    return subcoleccion(p_colRegistro, kRegCposTipo,
                        helpers::localized(QStringLiteral("No se encontró la colección de campos tipo del registro."),
                                           QStringLiteral("Ez da erregistroaren eremu-moten bilduma aurkitu.")));
}

// An unknown name makes item throw, which is turned into a message and nullopt; the message shows
// the name as the caller wrote it.
std::optional<Collection> colRecuperarRegistro(const Collection &p_colFormato, const QString &p_strNombre)
{
    const std::optional<Collection> registros = colRegistrosFormato(p_colFormato);
    if (!registros)
        return std::nullopt;
    try {
        return coleccionDe(registros->item(normalizado(p_strNombre)));
    } catch (const std::exception &error) {
        aviso(helpers::localized(QStringLiteral("Error al recuperar el registro '%1' del formato. Error: %2"),
                                 QStringLiteral("Errorea formatuaren '%1' erregistroa berreskuratzean. Errorea: %2"))
                  .arg(p_strNombre, RunError::describe(error)));
    }
    return std::nullopt;
}

// The record is keyed by its stored REG_NOM, so a repeated name is refused and gives false. The
// add goes through the collection returned by coleccionDe and reaches the format because the
// contents are shared.
bool booAgregarRegistro(Collection &p_colFormato, const Collection &p_colRegistro)
{
    return atrapar(QStringLiteral("booAgregarRegistro"), [&] {
        coleccionDe(p_colFormato.item(kFtoRegs)).add(p_colRegistro, p_colRegistro.item(kRegNom).asText());
    });
}

bool booAgregarCampo(Collection &p_colRegistro, const Collection &p_colCampo)
{
    return atrapar(QStringLiteral("booAgregarCampo"), [&] {
        const QString nombre = p_colCampo.item(kCpoNom).asText();
        Collection campos = coleccionDe(p_colRegistro.item(kRegCpos));
        Collection tipo = coleccionDe(p_colRegistro.item(kRegCposTipo));
        const bool defineTipo = p_colCampo.item(kCpoDefineTipo).asBool();
        // Both or neither: a field refused by one collection is not left in the other.
        if (campos.contains(nombre) || (defineTipo && tipo.contains(nombre)))
            throw RunError::fromNumber(kErrDuplicateKey);
        // The same field goes into both lists on purpose: positions are later written through
        // REG_CPOS, while booIdentificarRegistro reads them through REG_CPOS_TIPO.
        campos.add(p_colCampo, nombre);
        if (defineTipo)
            tipo.add(p_colCampo, nombre);
    });
}

// Fits a value to the exact width of its field. With length 5, a NUM value "12-3" becomes "00123"
// and "1234567" keeps its last digits, "34567". With length 4, text "ab" is padded on the right
// with two spaces and "abcdef" is cut to "abcd". A length below 1 leaves the cleaned value at its
// own size.
QString strValorCampo(const Collection &p_colCampo, const QString &p_strValor)
{
    QString resultado;
    if (!atrapar(QStringLiteral("strValorCampo"), [&] {
            const int32_t longitud = p_colCampo.item(kCpoLon).asLong();
            if (p_colCampo.item(kCpoTip).asText() == QStringLiteral("NUM")) {
                resultado = soloDigitos(p_strValor);
                if (longitud >= 1)
                    resultado = resultado.size() > longitud ? resultado.right(longitud)
                                                            : resultado.rightJustified(longitud, u'0');
            } else {
                resultado = p_strValor.trimmed();
                if (longitud >= 1)
                    resultado = resultado.leftJustified(longitud, u' ', true);
            }
        }))
        return {};
    return resultado;
}

// Tells beforehand whether strValorCampo would cut the value, so it must clean it in the same way:
// "1-234" in a NUM field of length 4 fits, as only the digits count. A field lacking its length or
// type gives false without a message, and a length below 1 accepts everything.
bool booValorCabeEnCampo(const Collection &p_colCampo, const QString &p_strValor)
{
    const Variant *longitud = p_colCampo.find(kCpoLon);
    const Variant *tipo = p_colCampo.find(kCpoTip);
    if (!longitud || !tipo)
        return false;
    const int32_t lon = longitud->toLong().value_or(0);
    if (lon < 1)
        return true;
    const QString valor = tipo->toString() == QStringLiteral("NUM") ? soloDigitos(p_strValor) : p_strValor.trimmed();
    return valor.size() <= lon;
}

// Joins the fields in the order they were added, without separators, so that order and the lengths
// alone define the line. Identifying fields take their own CPO_VAL and ignore p_colValores.
QString strGenerarRegistro(const Collection &p_colRegistro, const Collection &p_colValores)
{
    QString linea;
    const std::optional<Collection> campos = colCamposRegistro(p_colRegistro);
    if (!campos)
        return {};
    if (!atrapar(QStringLiteral("strGenerarRegistro"), [&] {
            for (const auto &entrada : *campos) {
                const Collection campo = coleccionDe(entrada.value);
                QString valor;
                if (campo.item(kCpoDefineTipo).asBool()) {
                    valor = campo.item(kCpoVal).asText();
                } else {
                    const QString nombre = campo.item(kCpoNom).asText();
                    try {
                        valor = p_colValores.item(nombre).toString();
                    } catch (const std::exception &error) {
                        aviso(RunError::describe(error), QStringLiteral("strGenerarRegistro"));
                        aviso(helpers::localized(QStringLiteral("No se pudo recuperar el valor del campo '%1'."),
                                                 QStringLiteral("Ezin izan da '%1' eremuaren balioa berreskuratu."))
                                  .arg(nombre));
                        // The field is still written, as zeros or spaces to its full length, so
                        // the fields after it keep their positions.
                        valor.clear();
                    }
                }
                linea += strValorCampo(campo, valor);
            }
        }))
        return {};
    return linea;
}

// Positions count from 1 and include both ends. With POS_INI 3 and POS_FIN 6, the line "01ANA" has
// 5 characters, so the end drops to 5 and mid(2, 3) gives "ANA". A line that stops before the
// field gives an empty text, not an error. The positions must already exist, otherwise the lookup
// throws and the result is empty.
QString strExtraerCampoRegistro(const QString &p_strLinea, const Collection &p_colCampo)
{
    QString resultado;
    if (!atrapar(QStringLiteral("strExtraerCampoRegistro"), [&] {
            const qsizetype n = p_strLinea.size();
            const int64_t inicio = p_colCampo.item(kPosIni).asLong();
            int64_t fin = p_colCampo.item(kPosFin).asLong();
            // Length 0 marks a field that runs to the end of the line.
            if (p_colCampo.item(kCpoLon).asLong() == 0)
                fin = n;
            if (n < inicio)
                return;
            if (n < fin)
                fin = n;
            if (fin >= inicio)
                resultado = p_strLinea.mid(inicio - 1, fin - inicio + 1).trimmed();
        }))
        return {};
    return resultado;
}

// The result is keyed by field name, the form in which strGenerarRegistro expects its values. The
// texts come trimmed, and padding is put back when a line is generated.
std::optional<Collection> colValoresRegistro(const QString &p_strLinea, const Collection &p_colRegistro)
{
    const std::optional<Collection> campos = colCamposRegistro(p_colRegistro);
    if (!campos)
        return std::nullopt;
    Collection valores;
    if (!atrapar(QStringLiteral("colValoresRegistro"), [&] {
            for (const auto &entrada : *campos) {
                const Collection campo = coleccionDe(entrada.value);
                valores.add(strExtraerCampoRegistro(p_strLinea, campo), campo.item(kCpoNom).asText());
            }
        }))
        return std::nullopt;
    return valores;
}

// The first record in the format's order whose identifying fields all match wins. A record without
// such fields matches every line, so those added after it are not reached. p_strRegistro changes
// only on a match.
bool booIdentificarRegistro(const Collection &p_colFormato, const QString &p_strLinea, QString &p_strRegistro)
{
    const std::optional<Collection> registros = colRegistrosFormato(p_colFormato);
    if (!registros)
        return false;
    bool encontrado = false;
    atrapar(QStringLiteral("booIdentificarRegistro"), [&] {
        for (const auto &entrada : *registros) {
            const Collection registro = coleccionDe(entrada.value);
            const std::optional<Collection> tipo = colCamposTipoRegistro(registro);
            // Leaves the lambda, so the whole search ends unidentified instead of moving on to the
            // next record.
            if (!tipo)
                return;
            bool coincide = true;
            for (const auto &campoTipo : *tipo) {
                const Collection campo = coleccionDe(campoTipo.value);
                // The comparison is case-sensitive and colNuevoCampo stores values in upper case,
                // so the line must carry them in upper case too.
                if (strExtraerCampoRegistro(p_strLinea, campo) != campo.item(kCpoVal).asText()) {
                    coincide = false;
                    break;
                }
            }
            if (coincide) {
                p_strRegistro = registro.item(kRegNom).asText();
                encontrado = true;
                return;
            }
        }
    });
    return encontrado;
}

// Turns lengths into positions, starting again at 1 for each record. Lengths 2, 5 and 3 give 1-2,
// 3-7 and 8-10. A field of length 0 placed at 8 gets POS_FIN 7, which strExtraerCampoRegistro
// replaces by the end of the line.
void ObtenerValoresCalculados(Collection &p_colFormato)
{
    const std::optional<Collection> registros = colRegistrosFormato(p_colFormato);
    if (!registros)
        return;
    for (const auto &entrada : *registros) {
        std::optional<Collection> campos;
        // A record whose field list cannot be read is skipped, and the others still get their
        // positions.
        atrapar(QStringLiteral("ObtenerValoresCalculados"), [&] { campos = coleccionDe(entrada.value).item(kRegCpos).toCollection(); });
        if (!campos)
            continue;
        int32_t posicion = 1;
        for (const auto &campoEntrada : *campos) {
            atrapar(QStringLiteral("ObtenerValoresCalculados"), [&] {
                Collection campo = coleccionDe(campoEntrada.value);
                const int32_t fin = posicion + campo.item(kCpoLon).asLong() - 1;
                // A second run is refused entry by entry and keeps the first values.
                atrapar(QStringLiteral("ObtenerValoresCalculados"), [&] { campo.add(posicion, kPosIni); });
                // Guarded apart from POS_INI, so that one refusal neither prevents the other entry
                // nor stops the position from advancing.
                atrapar(QStringLiteral("ObtenerValoresCalculados"), [&] { campo.add(fin, kPosFin); });
                posicion = fin + 1;
            });
        }
    }
}

// Copies p_lngLongitud bytes from the 1-based byte p_lngInicio. p_strDestino is the output path
// when p_booAFichero is set, and an empty one receives the name of a new temporary file; otherwise
// it receives the decoded text. Start 11 with length 12000 seeks to offset 10 and reads blocks of
// 5000, 5000 and 2000. Length 0 succeeds with an empty result.
bool booExtraerCadenadeFichero(const QString &p_strOrigen, int64_t p_lngInicio, int64_t p_lngLongitud,
                               QString &p_strDestino, bool p_booAFichero)
{
    const QString titulo = QStringLiteral("booExtraerCadenadeFichero");
    if (p_booAFichero && p_strDestino.isEmpty()) {
        p_strDestino = KVG_FIC::strFicheroTemporal(QStringLiteral("KVO"));
        if (p_strDestino.isEmpty())
            return false;
    }
    // Cleared before anything can fail, so a caller does not mistake its earlier content for a
    // result.
    if (!p_booAFichero)
        p_strDestino.clear();
    QFile origen(p_strOrigen);
    // Opened before the destination is deleted, so an unreadable source leaves an existing
    // destination file untouched.
    if (!origen.open(QIODevice::ReadOnly)) {
        aviso(helpers::fileErrorDescription(origen) + QStringLiteral(" (") + p_strOrigen + QStringLiteral(")"), titulo);
        return false;
    }
    QFile destino(p_strDestino);
    if (p_booAFichero) {
        KVG_FIC::booBorrarFichero(p_strDestino);
        if (!destino.open(QIODevice::WriteOnly)) {
            aviso(helpers::fileErrorDescription(destino) + QStringLiteral(" (") + p_strDestino + QStringLiteral(")"), titulo);
            return false;
        }
    }
    if (p_lngInicio < 1 || p_lngLongitud < 0 || !origen.seek(p_lngInicio - 1)) {
        aviso(helpers::localized(QStringLiteral("Posición no válida en el fichero: %1."), QStringLiteral("Fitxategiko posizio baliogabea: %1.")).arg(p_lngInicio), titulo);
        return false;
    }
    int64_t pendiente = p_lngLongitud;
    QString texto;
    while (pendiente > 0) {
        const QByteArray bloque = origen.read(std::min(kBloque, pendiente));
        // An empty read while bytes are still due means a read error or an early end of the file;
        // origen.error() tells which message fits. When writing to a file, the part already copied
        // stays there.
        if (bloque.isEmpty()) {
            aviso(origen.error() != QFileDevice::NoError ? helpers::fileErrorDescription(origen)
                                                          : helpers::localized(QStringLiteral("El fichero termina antes de lo esperado."),
                                                                               QStringLiteral("Fitxategia espero baino lehenago amaitzen da.")),
                  titulo);
            return false;
        }
        pendiente -= bloque.size();
        if (p_booAFichero) {
            if (destino.write(bloque) != bloque.size()) {
                aviso(helpers::fileErrorDescription(destino), titulo);
                return false;
            }
        } else {
            texto += platform::fromAnsi(bloque);
        }
    }
    // Writes are buffered, so a full disk may show only at this point, after every write call has
    // succeeded.
    if (p_booAFichero && !destino.flush()) {
        aviso(helpers::fileErrorDescription(destino), titulo);
        return false;
    }
    // Handed over only once complete: a failure midway returns with the text still empty.
    if (!p_booAFichero)
        p_strDestino = texto;
    return true;
}

}  // namespace KVG_FOR_FIC
