/*
 * Writes and reads back a line-based print file in which each page is a PAG record followed by its
 * CAM records. In memory a page is a Collection holding a property catalogue and a list of field
 * catalogues. For writing, booIniciarFicheroDOC opens the file with its DOC record, AgregarCampo
 * fills a page, and booAgregarPagina sends it out record by record through booGenerarRegistro. For
 * reading, colCargarIndicePaginas scans the file once and notes where each page starts, so that
 * colCargarPagina_PorIndice can later load one page alone. Both directions rely on Collection
 * copies sharing their items: a catalogue taken out of a page and changed changes the page.
 */
#include "B_FUN_IMAGEN.h"

#include "Atrapar.h"
#include "CodePage.h"
#include "ClsProcesadorImpresion.h"
#include "HelperSupport.h"
#include "KVG_FIC.h"
#include "MessageBox.h"
#include "PartidaXML.h"
#include "RunError.h"
#include "clsFicFC_XML.h"

#include <QFileInfo>
#include <cmath>

namespace B_FUN_IMAGEN {

namespace {

// The first three are the keys inside one property item, the last two the keys inside a page. They
// exist in memory alone; a written record carries the property's name and value, not these words.
const QString kPropiedad = QStringLiteral("PROPIEDAD");
const QString kDescripcion = QStringLiteral("DESCRIPCION_PROPIEDAD");
const QString kValor = QStringLiteral("VALOR");
const QString kCampos = QStringLiteral("CAMPOS");
const QString kPropiedades = QStringLiteral("PROPIEDADES");

// Every property starts with an empty value, to be filled later by strPropiedadObjeto. The order
// of the list is the order in which booGenerarRegistro writes the properties.
Collection catalogue(std::initializer_list<std::pair<const char *, const char *>> items)
{
    Collection result;
    for (const auto &[name, description] : items)
        AgregarPropiedad(result, QString::fromUtf8(name), QString::fromUtf8(description), QString());
    return result;
}

// The line without its CR LF (or LF) ending, from Windows-1252.
QString lineText(const QByteArray &bytes)
{
    // Strips every trailing CR and LF, so "PAG: A='1'\r\n" and the same text ended by "\n", or by
    // nothing at the end of the file, give the same line.
    qsizetype size = bytes.size();
    while (size > 0 && (bytes[size - 1] == '\n' || bytes[size - 1] == '\r'))
        --size;
    return platform::fromAnsi(QByteArrayView(bytes.constData(), size));
}

// Opened without QIODevice::Text, so CR LF reaches lineText untouched and QFile::pos() counts the
// real bytes of the file, which the SEEK positions depend on. The failure is thrown, so callers
// must run inside atrapar.
void openForReading(QFile &file, const QString &path)
{
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        throw RunError(kErrFileNotFound, QStringLiteral("No se puede abrir '%1': %2").arg(path, helpers::fileErrorDescription(file)));
}

}  // namespace

// The key is normalised while PROPIEDAD keeps the name as given, and the written record shows
// PROPIEDAD. Lookups normalise in the same way, so " px " finds the item of "PX".
void AgregarPropiedad(Collection &p_col, const QString &p_strPropiedad, const QString &p_strDescripcion,
                      const QString &p_strValor)
{
    helpers::atrapar(QStringLiteral("AgregarPropiedad"), [&] {
        Collection item;
        item.add(p_strPropiedad, kPropiedad);
        item.add(p_strDescripcion, kDescripcion);
        item.add(p_strValor, kValor);
        p_col.add(Variant(item), helpers::upperTrim(p_strPropiedad));
    });
}

Collection colPropiedadesDOC()
{
    return catalogue({{"CODIGO_APLICACION", "Código de la aplicación"},
                      {"VERSION_APLICACION", "Versión de la aplicación"},
                      {"VERSION_LIBRERIA", "Versión de la librería de impresión"},
                      {"TIPO_EJEMPLAR", "Tipo ejemplar: (I)nt,(A)dmón,(B)orr"},
                      {"REFERENCIA", "Referencia de la declaración"},
                      {"FECHA", "Fecha de generación"},
                      {"HORA", "Hora de generación"}});
}

// Besides what the caller fills in, two properties matter to this code: NUM_CAMPOS, overwritten by
// booAgregarPagina, and ESPECIAL, without which colCargarIndicePaginas fails for the whole file.
// Renaming either breaks reading.
Collection colPropiedadesPAG()
{
    return catalogue({{"COD_PAGINA", "Código de la página"},
                      {"PREIMPRESO_WMF", "Archivo WMF"},
                      {"NUM_CAMPOS", "Número de campos impresos"},
                      {"NUM_HOJA", "Número de Hoja"},
                      {"DESCRIPCION", "Descripción"},
                      {"GRUPO", "Grupo"},
                      {"ID_CONTENIDO", "ID Contenido"},
                      {"ORIENTACION", "Orientacion"},
                      {"ESPECIAL", "Especial"},
                      {"IDENTIFICATIVO", "Identificativo"},
                      {"ID_PAG_FTO_COMUN", "Id.Pág formato común"}});
}

// Each call builds a new catalogue, which the sharing of Collection copies makes necessary: one
// catalogue reused for two fields would give both the last values set. The names must match those
// AgregarCampo sets, or a message box appears for each name not found.
Collection colPropiedadesCAM()
{
    return catalogue({{"PX", "Posición X"},
                      {"PY", "Posición Y"},
                      {"VALOR", "Valor"},
                      {"TIPO", "Tipo (TXT,BMP)"},
                      {"PARTIDA_CONTADOR", "Partida_Contador"},
                      {"PARTIDA_NUMERO", "Partida_Numero"},
                      {"PARTIDA_SECUENCIA", "Partida_Secuencia"},
                      {"PARTIDA_TIPO", "Partida_Tipo"},
                      {"LISTA_MARCA", "Lista_Marca"},
                      {"LISTA_ID", "Lista_ID"},
                      {"LISTA_TIPO", "Lista_Tipo"},
                      {"LISTA_FTO_COMUN", "Lista_fto_comun"}});
}

// The catalogue has all PAG properties with empty values, so they can be set at once with
// strPropiedadPagina. CAMPOS starts empty and takes its fields without keys, in drawing order.
Collection colNuevaPagina()
{
    Collection page;
    page.add(Variant(Collection()), kCampos);
    page.add(Variant(colPropiedadesPAG()), kPropiedades);
    return page;
}

void AgregarCampo(Collection &p_colPagina, int32_t p_lngX, int32_t p_lngY, const QString &p_strValor,
                  const QString &p_strTipo, const QString &p_strPartidaContador, const QString &p_strPartidaNumero,
                  int32_t p_lngPartidaSecuencia, const QString &p_strPartidaTipo, const QString &p_strListaMarca,
                  const QString &p_strListaID, const QString &p_strListaTipo, const QString &p_strListaFtoComun)
{
    // The numbers are stored as decimal text, as every value is text in the file. The four LISTA
    // values are trimmed and upper-cased, while the others are kept exactly as passed.
    helpers::atrapar(QStringLiteral("AgregarCampo"), [&] {
        Collection field = colPropiedadesCAM();
        strPropiedadObjeto(field, QStringLiteral("PX"), QString::number(p_lngX));
        strPropiedadObjeto(field, QStringLiteral("PY"), QString::number(p_lngY));
        strPropiedadObjeto(field, QStringLiteral("TIPO"), p_strTipo);
        strPropiedadObjeto(field, QStringLiteral("VALOR"), p_strValor);
        strPropiedadObjeto(field, QStringLiteral("PARTIDA_CONTADOR"), p_strPartidaContador);
        strPropiedadObjeto(field, QStringLiteral("PARTIDA_NUMERO"), p_strPartidaNumero);
        strPropiedadObjeto(field, QStringLiteral("PARTIDA_SECUENCIA"), QString::number(p_lngPartidaSecuencia));
        strPropiedadObjeto(field, QStringLiteral("PARTIDA_TIPO"), p_strPartidaTipo);
        strPropiedadObjeto(field, QStringLiteral("LISTA_MARCA"), helpers::upperTrim(p_strListaMarca));
        strPropiedadObjeto(field, QStringLiteral("LISTA_ID"), helpers::upperTrim(p_strListaID));
        strPropiedadObjeto(field, QStringLiteral("LISTA_TIPO"), helpers::upperTrim(p_strListaTipo));
        strPropiedadObjeto(field, QStringLiteral("LISTA_FTO_COMUN"), helpers::upperTrim(p_strListaFtoComun));
        // coleccionDe returns a handle on the page's own list, so adding to this temporary adds to
        // the page. A page without CAMPOS is left unchanged, with no message.
        if (const Variant *fields = p_colPagina.find(kCampos))
            helpers::coleccionDe(*fields).add(Variant(field));
    });
}

QString strPropiedadObjeto(const Collection &p_col, const QString &p_strPropiedad)
{
    // A missing item, an item that is not a collection and an item without VALOR all fall through
    // to the same message. Nothing is thrown, so the caller goes on with an empty string.
    if (const Variant *item = p_col.find(helpers::upperTrim(p_strPropiedad))) {
        if (const std::optional<Collection> property = item->toCollection())
            if (const Variant *value = property->find(kValor))
                return value->toString();
    }
    platform::msgBox(QStringLiteral("No se encontró la propiedad '%1'.").arg(p_strPropiedad),
                     platform::MsgIcon::Information);
    return QString();
}

void strPropiedadObjeto(Collection &p_col, const QString &p_strPropiedad, const QString &p_strValor)
{
    if (const Variant *item = p_col.find(helpers::upperTrim(p_strPropiedad))) {
        // `property` is a copy of the handle, not of the item, so the replace below reaches the
        // catalogue itself. If Collection ever copied its contents, this setter would silently do
        // nothing.
        if (std::optional<Collection> property = item->toCollection(); property && property->contains(kValor)) {
            property->replace(kValor, p_strValor);
            return;
        }
    }
    platform::msgBox(QStringLiteral("No se encontró la propiedad '%1'.").arg(p_strPropiedad),
                     platform::MsgIcon::Information);
}

namespace {

// Returns a handle on the page's catalogue, through which the strPropiedadPagina setter changes
// the page. It reports the missing catalogue itself, so its callers add no second message.
std::optional<Collection> pageProperties(const Collection &page)
{
    if (const Variant *properties = page.find(kPropiedades))
        if (std::optional<Collection> catalogue = properties->toCollection())
            return catalogue;
    platform::msgBox(QStringLiteral("No se encontró la lista de propiedades de la página."),
                     platform::MsgIcon::Information);
    return std::nullopt;
}

}  // namespace

QString strPropiedadPagina(const Collection &p_colPagina, const QString &p_strPropiedad)
{
    const std::optional<Collection> properties = pageProperties(p_colPagina);
    return properties ? strPropiedadObjeto(*properties, p_strPropiedad) : QString();
}

void strPropiedadPagina(Collection &p_colPagina, const QString &p_strPropiedad, const QString &p_strValor)
{
    if (std::optional<Collection> properties = pageProperties(p_colPagina))
        strPropiedadObjeto(*properties, p_strPropiedad, p_strValor);
}

// On failure the FicheroImpresion is destroyed, which closes the file, but a file already created
// or emptied stays on disk. The caller owns the returned object and keeps it for the later
// booAgregarPagina calls.
std::unique_ptr<FicheroImpresion> booIniciarFicheroDOC(const QString &p_strRuta, const Collection &p_colDOC)
{
    auto result = std::make_unique<FicheroImpresion>();
    const bool done = helpers::atrapar(QStringLiteral("booIniciarFicheroDOC"), [&] {
        result->file.setFileName(p_strRuta);
        // Unbuffered: a line that cannot be written fails where it is written, not at the end.
        if (!result->file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            throw RunError(kErrPathFileAccess,
                           QStringLiteral("No se puede crear '%1': %2").arg(p_strRuta, helpers::fileErrorDescription(result->file)));
        // The pages of a taxpayer: readable by the user alone.
        result->file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // The DOC record goes out after the permissions are narrowed, so the file is still empty
        // when they change. The null last argument sends the line to the file.
        if (!booGenerarRegistro(result.get(), QStringLiteral("DOC"), p_colDOC, nullptr))
            throw RunError(kErrPathFileAccess, QStringLiteral("No se pudo escribir en '%1'.").arg(p_strRuta));
    });
    if (!done)
        return nullptr;
    return result;
}

// Builds the line "TYPE: NAME='value' NAME='value'" from the catalogue in its own order. With
// `p_colLineas` the line is collected without CR LF and without the code page check, and `p_fic`
// may be null; otherwise an open file is required.
bool booGenerarRegistro(FicheroImpresion *p_fic, const QString &p_strTipo, const Collection &p_col,
                        Collection *p_colLineas)
{
    bool result = false;
    helpers::atrapar(QStringLiteral("booGenerarRegistro"), [&] {
        QString line = p_strTipo + u':';
        for (const Collection::Entry &entry : p_col) {
            const Collection item = helpers::coleccionDe(entry.value);
            QString value = item.item(kValor).toString();
            // Works on a copy of the value, one character for one, so the length stays the same:
            // A'B is written as A B. A CR or LF left in place would split the record over two
            // lines.
            for (QChar &c : value)
                if (c == u'\'' || c == u'\r' || c == u'\n' || c == u'"')
                    c = u' ';
            line += u' ' + item.item(kPropiedad).toString() + QStringLiteral("='") + value + u'\'';
        }
        if (p_colLineas) {
            p_colLineas->add(line);
        } else {
            if (!p_fic)
                throw RunError(kErrObjectRequired, QStringLiteral("No hay fichero de impresión abierto."));
            // A character without a byte in the file's code page would be read back as another.
            if (!platform::fitsAnsi(line))
                throw RunError(kErrInvalidProcedureCall,
                               QStringLiteral("El registro '%1' tiene caracteres que no caben en Windows-1252.").arg(p_strTipo));
            const QByteArray bytes = platform::toAnsi(line) + "\r\n";
            // The file is unbuffered, so a short count here means this very line did not go out
            // whole. Throwing leaves `result` false, and booAgregarPagina stops at that line.
            if (p_fic->file.write(bytes) != bytes.size())
                throw RunError(kErrDiskFull, helpers::fileErrorDescription(p_fic->file));
        }
        result = true;
    });
    return result;
}

// A false result does not undo anything: records already written stay in the file. `p_objPi` is
// used for nothing but the XML step.
bool booAgregarPagina(FicheroImpresion &p_fic, Collection &p_colPagina, clsFicFC_XML *p_objXML,
                      ClsProcesadorImpresion *p_objPi)
{
    bool result = false;
    helpers::atrapar(QStringLiteral("booAgregarPagina"), [&] {
        const Variant *fieldsItem = p_colPagina.find(kCampos);
        const Variant *propertiesItem = p_colPagina.find(kPropiedades);
        if (!fieldsItem || !propertiesItem)
            return;
        const Collection fields = helpers::coleccionDe(*fieldsItem);
        Collection properties = helpers::coleccionDe(*propertiesItem);
        // Must come before the PAG record is written, because colCargarPagina compares this number
        // with the fields it loads. `properties` shares its items with the page, so the page
        // passed to the XML writer has the count too.
        strPropiedadObjeto(properties, QStringLiteral("NUM_CAMPOS"), QString::number(fields.count()));
        if (!booGenerarRegistro(&p_fic, QStringLiteral("PAG"), properties, nullptr))
            return;
        for (const Collection::Entry &entry : fields)
            if (!booGenerarRegistro(&p_fic, QStringLiteral("CAM"), helpers::coleccionDe(entry.value), nullptr))
                return;
        // Reached once all the page's records are in the print file, so a failure here answers
        // false although the page is already stored there.
        if (p_objXML && !booEscribirPaginaXML(p_colPagina, p_objXML, p_objPi))
            return;
        result = true;
    });
    return result;
}

bool booDescomponerRegistroImpresion(const QString &p_strLinea, QString &p_strTipo, QString &p_strResto)
{
    p_strTipo.clear();
    p_strResto.clear();
    // Splitting at the first colon leaves any colon inside a value in the rest: "PAG: A='x:y'"
    // gives the type "PAG" and the rest " A='x:y'".
    const qsizetype colon = p_strLinea.indexOf(u':');
    if (colon < 1)
        return false;
    p_strTipo = helpers::upperTrim(p_strLinea.left(colon));
    p_strResto = p_strLinea.mid(colon + 1);
    return true;
}

// Reads character by character in two states, outside and inside a value. For " PX='120' PY='40'"
// the name collects " PX", the equals sign trims it to "PX", the first quote opens the value and
// the next one closes it and files PX = 120; then PY follows in the same way. Within a value,
// blanks, colons and equals signs are plain text. Descriptions are not in the file, so the name is
// stored in their place.
std::optional<Collection> colObtenerValoresRegistro(const QString &p_strResto)
{
    std::optional<Collection> result;
    helpers::atrapar(QStringLiteral("colObtenerValoresRegistro"), [&] {
        Collection catalogue;
        QString name;
        QString value;
        bool inValue = false;
        for (const QChar c : p_strResto) {
            if (inValue) {
                if (c == u'\'' || c == u'"') {
                    // A name given twice keeps its first value (the second is refused with its box).
                    AgregarPropiedad(catalogue, name, name, value);
                    name.clear();
                    value.clear();
                    inValue = false;
                } else {
                    value += c;
                }
            } else if (c == u'=') {
                name = helpers::upperTrim(name);
            } else if (c == u'\'' || c == u'"') {
                inValue = true;
            } else {
                name += c;
            }
        }
        result = catalogue;
    });
    return result;
}

std::optional<Collection> colCargarIndicePaginas(const QString &p_strRuta, std::optional<Collection> &p_colDOC)
{
    p_colDOC.reset();
    std::optional<Collection> result;
    helpers::atrapar(QStringLiteral("colCargarIndicePaginas"), [&] {
        QFile file;
        openForReading(file, p_strRuta);
        Collection index;
        while (!file.atEnd()) {
            // Taken before the line is read, so it points at the start of the record. The first
            // line of a file has position 1, and colCargarPagina_PorIndice subtracts the 1 again.
            const qint64 position = file.pos() + 1;
            const QString line = lineText(file.readLine());
            QString type;
            QString rest;
            if (!booDescomponerRegistroImpresion(line, type, rest))
                continue;
            if (type == u"PAG") {
                std::optional<Collection> page = colObtenerValoresRegistro(rest);
                if (!page) {
                    platform::msgBox(QStringLiteral("Error al cargar '%1'.").arg(line), platform::MsgIcon::Information);
                    continue;
                }
                const Variant *special = page->find(QStringLiteral("ESPECIAL"));
                // Thrown out of the whole scan: a single page without ESPECIAL means no index at
                // all, whereas a page whose values could not be read is reported and skipped. A
                // DOC record read earlier remains in `p_colDOC`.
                if (!special)
                    throw RunError(kErrInvalidProcedureCall,
                                   QStringLiteral("La página no tiene la propiedad 'ESPECIAL': '%1'.").arg(line));
                // SEEK belongs to the index entry and is not a property of the file's record.
                // Entries are added without a key, so they keep the order of the pages in the
                // file.
                AgregarPropiedad(*page, QStringLiteral("SEEK"), QString(), QString::number(position));
                if (helpers::coleccionDe(*special).item(kValor).toString() != u"NOIMPRIMIBLE")
                    index.add(Variant(*page));
            } else if (type == u"DOC") {
                p_colDOC = colObtenerValoresRegistro(rest);
            }
        }
        result = index;
    });
    return result;
}

std::optional<Collection> colCargarPagina_PorIndice(const QString &p_strRuta, const Collection &p_colEntrada)
{
    std::optional<Collection> result;
    helpers::atrapar(QStringLiteral("colCargarPagina_PorIndice"), [&] {
        QFile file;
        openForReading(file, p_strRuta);
        const qint64 seek = qint64(roundHalfEven(Val(strPropiedadObjeto(p_colEntrada, QStringLiteral("SEEK")))));
        // Refuses positions below 1. QFile can accept a position past the end; colCargarPagina
        // then finds no PAG record and the result is still nothing.
        if (seek < 1 || !file.seek(seek - 1))
            throw RunError(kErrInputPastEnd, QStringLiteral("Posición fuera del fichero: %1").arg(seek));
        result = colCargarPagina(file, QString(), std::nullopt);
    });
    return result;
}

std::optional<Collection> colCargarPagina(QFile &p_fic, const QString &p_strIdentificador,
                                          const std::optional<Collection> &p_colCampoExtra)
{
    std::optional<Collection> result;
    helpers::atrapar(QStringLiteral("colCargarPagina"), [&] {
        Collection page = colNuevaPagina();
        // Frees the key, since the PAG record read below is added under PROPIEDADES and a key in
        // use would be refused. `fields` remains a handle on the page's own CAMPOS, so what is
        // added to it belongs to the page.
        page.remove(kPropiedades);
        Collection fields = helpers::coleccionDe(page.item(kCampos));
        bool haveHeader = false;
        bool marked = false;
        bool extraInserted = false;
        while (!p_fic.atEnd()) {
            // Remembered so that the PAG line of the next page, which has to be read to be
            // recognised, can be given back. A second call on the same file then starts with that
            // page.
            const qint64 position = p_fic.pos();
            const QString line = lineText(p_fic.readLine());
            QString type;
            QString rest;
            if (!booDescomponerRegistroImpresion(line, type, rest) || (type != u"PAG" && type != u"CAM"))
                continue;
            const std::optional<Collection> values = colObtenerValoresRegistro(rest);
            if (!values)
                continue;
            if (type == u"PAG") {
                if (haveHeader) {
                    p_fic.seek(position);
                    break;
                }
                page.add(Variant(*values), kPropiedades);
                haveHeader = true;
                marked = !p_strIdentificador.isEmpty()
                         && strPropiedadObjeto(*values, QStringLiteral("IDENTIFICATIVO")) == p_strIdentificador;
            } else {
                fields.add(Variant(*values));
                // Clearing `marked` limits the extra field to one insertion, after the page's
                // first CAM record. A marked page without CAM records gets no extra field, and
                // `extraInserted` stays false.
                if (marked && p_colCampoExtra) {
                    fields.add(Variant(*p_colCampoExtra));
                    marked = false;
                    extraInserted = true;
                }
            }
        }
        if (!haveHeader)
            throw RunError(kErrInputPastEnd, QStringLiteral("No se encontró el registro de página."));
        const Collection header = helpers::coleccionDe(page.item(kPropiedades));
        // NUM_CAMPOS counts the fields in the file, so the inserted one is added to it: with
        // NUM_CAMPOS='3' and an extra field, 4 are expected. A page cut short by the end of the
        // file fails this test and is not returned.
        const int expected = int(Val(strPropiedadObjeto(header, QStringLiteral("NUM_CAMPOS")))) + (extraInserted ? 1 : 0);
        if (fields.count() != expected) {
            platform::msgBox(QStringLiteral("Error al cargar la página, se esperaba cargar %1, pero se cargaron %2.")
                                 .arg(expected)
                                 .arg(fields.count()),
                             platform::MsgIcon::Information);
            return;
        }
        result = page;
    });
    return result;
}

bool booObtenerDimensionesImagen(const QString &p_strFichero, int32_t &p_lngAncho, int32_t &p_lngAlto)
{
    p_lngAncho = 0;
    p_lngAlto = 0;
    const QString name = helpers::upperTrim(KVG_FIC::strExtraerNombreSinExtension(p_strFichero));
    if (!name.startsWith(QStringLiteral("KVOBMPRBC")))
        return false;
    // "KVOBMPRBC_A1_200_50.BMP" splits into KVOBMPRBC, A1, 200 and 50, giving width 200 and height
    // 50. Parts are counted from the left, so the code must hold no underscore; parts after the
    // fourth are ignored.
    const QStringList parts = name.split(u'_');
    if (parts.size() < 4)
        return false;
    const double width = roundHalfEven(Val(parts.at(2)));
    const double height = roundHalfEven(Val(parts.at(3)));
    // Checked while still double, because converting a value outside the int32_t range is
    // undefined behaviour in C++. The outputs are assigned after this test, so they stay 0 when it
    // fails.
    if (std::fabs(width) > 2147483647.0 || std::fabs(height) > 2147483647.0)
        return false;
    p_lngAncho = int32_t(width);
    p_lngAlto = int32_t(height);
    return true;
}

}  // namespace B_FUN_IMAGEN
