/*
 * Keeps an indexed list built from a collection of property rows and uses it to answer what each
 * property is, to create objects filled with defaults and to turn an object's values into text.
 * Look-ups go through buscar, which first rebuilds the list if the rows have changed, and most
 * attributes are read from their row on the first request and then kept in the list entry.
 * Failures show a box through gobj and give back a neutral value, which is not kept, so the next
 * request tries again. The count of boxes shown also tells whether a computed default, or a whole
 * new object, may be remembered. The view methods share valorTexto, which picks the format by data
 * type and view, and the bulk methods collect its texts under keys made of "K_" and a number.
 */
#include "clsDefinicionObjeto.h"

#include "Avisos.h"
#include "DigitosSimples.h"
#include "FCC.h"
#include "TextoPropio.h"
#include "Idioma.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

const QString kTituloCrearObjeto = QStringLiteral("Crear Objeto");
const QString kTituloCargarPropiedad = QStringLiteral("Cargar Propiedad");
const QString kTituloPropiedad = QStringLiteral("Propiedad");
const QString kTituloDescripcion = QStringLiteral("Descripcion");
const QString kTituloValorDefecto = QStringLiteral("Valor por defecto");
const QString kTituloPartida = QStringLiteral("Partida");
const QString kTituloDecimales = QStringLiteral("Decimales");
const QString kTituloContador = QStringLiteral("Contador");
const QString kTituloAgregarItem = QStringLiteral("booAgregarItemTablaPartidas");

// Reads a column of a property row; false when the row has no such column.
bool leerColumna(const Collection &p_Fila, const char *p_strColumna, QString &p_strValor)
{
    // p_strValor is left untouched when the column is missing, so a caller can put a fallback in
    // it beforehand, as indexar does with the entry key for CAMPO.
    const Variant *valor = p_Fila.find(QString::fromLatin1(p_strColumna));
    if (!valor)
        return false;
    p_strValor = valor->toString();
    return true;
}

// The comparison is exact, so the text must arrive trimmed and in capitals. Everything else, the
// empty text included, becomes Otro.
clsDefinicionObjeto::TipoMemoria tipoDeTexto(const QString &p_strTipo)
{
    using T = clsDefinicionObjeto::TipoMemoria;
    if (p_strTipo == u"CUR")
        return T::CUR;
    if (p_strTipo == u"LNG")
        return T::LNG;
    if (p_strTipo == u"BOO")
        return T::BOO;
    if (p_strTipo == u"STR")
        return T::STR;
    return T::Otro;
}

// A definition text as a long: a number with "." as decimal point, halves to even.
std::optional<int32_t> textoALong(const QString &p_strTexto, int &p_lngError)
{
    return Variant(p_strTexto).toLong(&p_lngError);
}

// The number a text begins with, rounded half to even; nullopt beyond [p_min, p_max].
std::optional<int64_t> numeroInicial(const QString &p_strTexto, double p_min, double p_max)
{
    // Val takes the leading number and ignores what follows, and a text with no number counts as
    // 0. With halves to even, "2.5" gives 2 and "3.5" gives 4.
    const double redondeado = roundHalfEven(Val(p_strTexto));
    // Written as a negated range test so that a NaN, which fails every comparison, is refused as
    // well.
    if (!(redondeado >= p_min && redondeado <= p_max))
        return std::nullopt;
    return int64_t(redondeado);
}

// A value that reads as a number zero-filled on the left to p_lngDigitos digits (longer
// values keep every digit); any other text as it is.
QString formatearCodigo(const QString &p_strValor, int32_t p_lngDigitos)
{
    // Without a positive width there is nothing to fill, so the text goes back untrimmed and
    // unchanged.
    if (p_lngDigitos <= 0)
        return p_strValor;
    // A whole number written in digits is filled as digits: a double would change a long code.
    const QString recortado = p_strValor.trimmed();
    const bool conSigno = recortado.startsWith(u'-') || recortado.startsWith(u'+');
    QString cifras = recortado.mid(conSigno ? 1 : 0);
    if (!cifras.isEmpty() && booSoloDigitos(cifras)) {
        // Leading zeros go first, so the width counts from the first significant digit: "000123"
        // with width 4 gives "0123". The last digit stays, so "000" becomes "0" and not an empty
        // text.
        while (cifras.size() > 1 && cifras.startsWith(u'0'))
            cifras.remove(0, 1);
        // The sign is put back outside the width: "-12" with width 4 gives "-0012". A negative
        // zero loses its sign, and a plus sign is dropped.
        const bool negativo = recortado.startsWith(u'-') && cifras != u"0";
        cifras = cifras.rightJustified(p_lngDigitos, u'0');
        return negativo ? u'-' + cifras : cifras;
    }
    // Reached by values that are not plain digits, such as ones with decimals. Above 1e18 the text
    // is returned as it is, which keeps llround within the range of long long.
    const std::optional<double> numero = textToNumber(p_strValor);
    if (!numero || std::fabs(*numero) >= 1e18)
        return p_strValor;
    // llround takes halves away from zero, unlike the half-to-even rounding used for definition
    // numbers: 12.5 with width 4 gives "0013".
    const long long entero = std::llround(*numero);
    const QString digitos = QString::number(std::llabs(entero)).rightJustified(p_lngDigitos, u'0');
    return entero < 0 ? u'-' + digitos : digitos;
}

// Works by fixed positions, so the date must have two digits for the day, two for the month and
// four for the year, with one character between them. "31/12/2024" gives "2024-12-31" with "-" as
// separator and "20241231" with an empty one. An empty date stays empty.
QString fechaAnioPrimero(const QString &p_strFecha, const QString &p_strSeparador)
{
    if (p_strFecha.isEmpty())
        return QString();
    return p_strFecha.mid(6, 4) + p_strSeparador + p_strFecha.mid(3, 2) + p_strSeparador + p_strFecha.left(2);
}

}  // namespace

// --- Rows and lookup -------------------------------------------------------------------

void clsDefinicionObjeto::setPropiedades(const Collection &p_Propiedades)
{
    m_Propiedades = p_Propiedades;
    indexar();
}

// Rebuilds the list, both look-up tables and the record of which rows they came from. Every
// attribute kept so far is dropped with the old entries, and pointers handed out earlier by buscar
// stop being valid.
void clsDefinicionObjeto::indexar()
{
    m_lista.clear();
    m_indice.clear();
    m_exacto.clear();
    // The prototype was made from the previous rows, so it must not outlive them.
    m_prototipo.reset();
    m_lista.reserve(size_t(m_Propiedades.count()));
    for (const Collection::Entry &entrada : m_Propiedades) {
        Propiedad propiedad;
        // An entry that is not a collection still takes its place in the list, with an empty row.
        // Positions therefore keep matching the collection, and reading a column from that entry
        // fails later.
        if (std::optional<Collection> fila = entrada.value.toCollection())
            propiedad.fila = *fila;
        propiedad.clave = entrada.key;
        // The entry key serves as the field name until a CAMPO column replaces it. clave keeps the
        // key itself, which is what buscar compares and the index holds.
        propiedad.campo = entrada.key;
        leerColumna(propiedad.fila, "CAMPO", propiedad.campo);
        propiedad.nombre = propiedad.campo.trimmed().toUpper();
        QString tipo;
        // The memory type is the one attribute read in advance. When TIPO is missing, tipoMemoria
        // stays empty, and that emptiness sends later requests down the path that shows the box.
        if (leerColumna(propiedad.fila, "TIPO", tipo)) {
            propiedad.tipoMemoria = tipo.trimmed().toUpper();
            propiedad.tipo = tipoDeTexto(*propiedad.tipoMemoria);
        }
        // The list size before the push is the position this entry is about to take. An entry
        // without a key can be reached by position but not by name.
        if (!entrada.key.isEmpty())
            m_indice.insert(CollectionData::fold(entrada.key), int(m_lista.size()));
        m_lista.push_back(std::move(propiedad));
    }
    // These two values are what alDia compares, so they must be taken after the list is complete
    // and from the same rows it was built from.
    m_indexadoDe = m_Propiedades;
    m_indexadoCambios = m_Propiedades.changeCounts();
}

// Must run before m_lista is used directly. It may rebuild the list, so a reference or pointer
// into the list should not be carried across a call that reaches it.
void clsDefinicionObjeto::alDia()
{
    // Rows changed behind the definition's back (the collection is shared) are picked up here.
    if (!m_indexadoDe.sameAs(m_Propiedades) || m_indexadoCambios != m_Propiedades.changeCounts())
        indexar();
}

// Finds an entry by name, trying the cheapest way first: the position hint, then the exact
// spelling, then the folded one. A wrong or out-of-range hint is harmless because the key is
// compared too. The result points into m_lista, stays valid until the next rebuild, and is null
// for an unknown name.
clsDefinicionObjeto::Propiedad *clsDefinicionObjeto::buscar(const QString &p_strPropiedad, qsizetype p_posicion)
{
    alDia();
    // The same key letters are the row the index would find: one comparison instead of a hash.
    if (p_posicion >= 0 && size_t(p_posicion) < m_lista.size() && m_lista[size_t(p_posicion)].clave == p_strPropiedad)
        return &m_lista[size_t(p_posicion)];
    // Names are nearly always asked as they are written: an exact hash is cheaper than folding.
    if (const auto exacta = m_exacto.constFind(p_strPropiedad); exacta != m_exacto.constEnd())
        return &m_lista[size_t(*exacta)];
    const auto it = m_indice.constFind(CollectionData::fold(p_strPropiedad));
    if (it == m_indice.constEnd())
        return nullptr;
    // Each spelling that was found gets its own entry, so the next request with the same letters
    // skips the folding. The key outlives this call, hence the owned text. Unknown names are not
    // stored.
    m_exacto.insert(textoPropio(p_strPropiedad), *it);
    return &m_lista[size_t(*it)];
}

// Adds one row under its CAMPO value exactly as written, without trimming. A missing or empty
// CAMPO, or a key already present, shows a box and leaves the definition as it was.
bool clsDefinicionObjeto::booCargarPropiedad(const Collection &p_Fila)
{
    QString campo;
    if (!leerColumna(p_Fila, "CAMPO", campo) || campo.isEmpty()) {
        gobj::avisarError(kTituloCargarPropiedad, kErrInvalidProcedureCall);
        return false;
    }
    alDia();  // before the row joins
    if (!m_Propiedades.tryAdd(Variant(p_Fila), campo)) {
        gobj::avisarError(kTituloCargarPropiedad, kErrDuplicateKey);
        return false;
    }
    // The new row changes the list and what an object contains, so the kept attributes and the
    // prototype go too.
    indexar();
    return true;
}

void clsDefinicionObjeto::ObtenerListaPropiedades(Collection &p_Lista)
{
    alDia();
    p_Lista.clear();
    // The index holds each row's CAMPO as read.
    const QString columna = QStringLiteral("CAMPO");
    for (const Propiedad &propiedad : m_lista)
        if (propiedad.fila.contains(columna))
            p_Lista.add(Variant(propiedad.campo));
}

// --- Attribute getters -------------------------------------------------------------------

QString clsDefinicionObjeto::texto(const QString &p_strPropiedad, std::optional<QString> Propiedad::*p_campo,
                                   const char *p_columna, const QString &p_strTitulo)
{
    // Shared by the text attributes: p_campo selects the slot where the answer is kept and
    // p_columna the column it comes from. An unknown property and a missing column both show one
    // box and return an empty text, and neither fills the slot, so asking again shows the box
    // again.
    Propiedad *propiedad = buscar(p_strPropiedad);
    if (!propiedad) {
        gobj::avisarError(p_strTitulo, kErrInvalidProcedureCall);
        return QString();
    }
    if (propiedad->*p_campo)
        return *(propiedad->*p_campo);
    QString valor;
    if (!leerColumna(propiedad->fila, p_columna, valor)) {
        gobj::avisarError(p_strTitulo, kErrInvalidProcedureCall);
        return QString();
    }
    // Kept trimmed and in capitals, which lets callers compare types against capital literals
    // without further care.
    propiedad->*p_campo = valor.trimmed().toUpper();
    return *(propiedad->*p_campo);
}

QString clsDefinicionObjeto::strTipoMemoria(const QString &p_strPropiedad)
{
    return texto(p_strPropiedad, &Propiedad::tipoMemoria, "TIPO", QStringLiteral("Tipo Memoria"));
}

QString clsDefinicionObjeto::strTipoDato(const QString &p_strPropiedad)
{
    return texto(p_strPropiedad, &Propiedad::tipoDato, "TIPO_DATO", QStringLiteral("Tipo Dato"));
}

QString clsDefinicionObjeto::strTipoExterno(const QString &p_strPropiedad)
{
    return texto(p_strPropiedad, &Propiedad::tipoExterno, "TIPO_EXT", QStringLiteral("Tipo Externo"));
}

QString clsDefinicionObjeto::strTipoSalida(const QString &p_strPropiedad)
{
    return texto(p_strPropiedad, &Propiedad::tipoSalida, "TIPO_SAL", QStringLiteral("Tipo Salida"));
}

QString clsDefinicionObjeto::strModalidad(const QString &p_strPropiedad)
{
    return texto(p_strPropiedad, &Propiedad::modalidad, "MODALIDAD", QStringLiteral("Modalidad"));
}

QString clsDefinicionObjeto::strTag(const QString &p_strPropiedad)
{
    return texto(p_strPropiedad, &Propiedad::tag, "TAG", QStringLiteral("Tag"));
}

// Answers from the type read by indexar when there is one. Otherwise it goes through
// strTipoMemoria, which shows the box and returns an empty text, so the result is Otro. p_strTipo
// may be null; when given, it receives the text behind the answer.
clsDefinicionObjeto::TipoMemoria clsDefinicionObjeto::tipoMemoria(const QString &p_strPropiedad, QString *p_strTipo)
{
    if (Propiedad *propiedad = buscar(p_strPropiedad); propiedad && propiedad->tipoMemoria) {
        if (p_strTipo)
            *p_strTipo = *propiedad->tipoMemoria;
        return propiedad->tipo;
    }
    const QString tipo = strTipoMemoria(p_strPropiedad);
    if (p_strTipo)
        *p_strTipo = tipo;
    return tipoDeTexto(tipo);
}

// Two steps, read then conversion: an unknown property shows both failures.
int32_t clsDefinicionObjeto::numeroLeido(const QString &p_strPropiedad, std::optional<int32_t> Propiedad::*p_campo,
                                         const char *p_columna, const QString &p_strTitulo)
{
    Propiedad *propiedad = buscar(p_strPropiedad);
    if (propiedad && propiedad->*p_campo)
        return *(propiedad->*p_campo);
    QString valor;
    // When nothing is read, valor stays empty and still goes through the conversion below, which
    // is where the second failure comes from.
    const bool leido = propiedad && leerColumna(propiedad->fila, p_columna, valor);
    if (!leido)
        gobj::avisarError(p_strTitulo, kErrInvalidProcedureCall);
    int error = 0;
    const std::optional<int32_t> numero = textoALong(valor, error);
    if (!numero) {
        gobj::avisarError(p_strTitulo, error);
        return 0;
    }
    // leido also guarantees that propiedad is not null here. A number obtained without reading the
    // column is not kept.
    if (leido)
        propiedad->*p_campo = *numero;
    return *numero;
}

int32_t clsDefinicionObjeto::lngNumero(const QString &p_strPropiedad)
{
    return numeroLeido(p_strPropiedad, &Propiedad::numero, "NUM", QStringLiteral("Longitud del campo"));
}

int32_t clsDefinicionObjeto::lngLongitudExterna(const QString &p_strPropiedad)
{
    return numeroLeido(p_strPropiedad, &Propiedad::longitudExterna, "LON_EXT",
                       QStringLiteral("Longitud externa del campo"));
}

int32_t clsDefinicionObjeto::lngLongitudSalida(const QString &p_strPropiedad)
{
    return numeroLeido(p_strPropiedad, &Propiedad::longitudSalida, "LON_SAL",
                       QStringLiteral("Longitud salida del campo"));
}

// One step: reading and conversion fail together with one box.
int32_t clsDefinicionObjeto::numeroContador(const QString &p_strPropiedad,
                                            std::optional<int32_t> Propiedad::*p_campo, const char *p_columna)
{
    Propiedad *propiedad = buscar(p_strPropiedad);
    if (propiedad && propiedad->*p_campo)
        return *(propiedad->*p_campo);
    QString valor;
    // Returning here, before the conversion, is what keeps this to a single box, unlike
    // numeroLeido.
    if (!propiedad || !leerColumna(propiedad->fila, p_columna, valor)) {
        gobj::avisarError(kTituloContador, kErrInvalidProcedureCall);
        return 0;
    }
    int error = 0;
    const std::optional<int32_t> numero = textoALong(valor, error);
    if (!numero) {
        gobj::avisarError(kTituloContador, error);
        return 0;
    }
    propiedad->*p_campo = *numero;
    return *numero;
}

int32_t clsDefinicionObjeto::lngContador(const QString &p_strPropiedad)
{
    return numeroContador(p_strPropiedad, &Propiedad::contador, "CONTADOR");
}

int32_t clsDefinicionObjeto::lngContadorAlternativo(const QString &p_strPropiedad)
{
    return numeroContador(p_strPropiedad, &Propiedad::contadorAlternativo, "CONTADOR_ALTERNATIVO");
}

// A blank PARTIDA column is valid and means 0, which booObtenerTablaPartidas takes as "not in the
// table". The blank case is settled before the conversion, so it shows no box, and the 0 is kept
// like any other answer.
int32_t clsDefinicionObjeto::lngPartida(const QString &p_strPropiedad)
{
    Propiedad *propiedad = buscar(p_strPropiedad);
    if (propiedad && propiedad->partida)
        return *propiedad->partida;
    QString valor;
    if (!propiedad || !leerColumna(propiedad->fila, "PARTIDA", valor)) {
        gobj::avisarError(kTituloPartida, kErrInvalidProcedureCall);
        return 0;
    }
    valor = valor.trimmed();
    int32_t partida = 0;
    if (!valor.isEmpty()) {
        int error = 0;
        const std::optional<int32_t> numero = textoALong(valor, error);
        if (!numero) {
            gobj::avisarError(kTituloPartida, error);
            return 0;
        }
        partida = *numero;
    }
    propiedad->partida = partida;
    return partida;
}

// Blank means 0 decimals. Other text is read by its leading number, so "2 dec" gives 2, and a
// number outside the 16-bit range shows an overflow box and returns 0 without keeping it.
int16_t clsDefinicionObjeto::intDecimales(const QString &p_strPropiedad)
{
    Propiedad *propiedad = buscar(p_strPropiedad);
    if (propiedad && propiedad->decimales)
        return *propiedad->decimales;
    QString valor;
    if (!propiedad || !leerColumna(propiedad->fila, "DECIMALES", valor)) {
        gobj::avisarError(kTituloDecimales, kErrInvalidProcedureCall);
        return 0;
    }
    valor = valor.trimmed();
    int16_t decimales = 0;
    if (!valor.isEmpty()) {
        const std::optional<int64_t> numero = numeroInicial(valor, -32768.0, 32767.0);
        if (!numero) {
            gobj::avisarError(kTituloDecimales, kErrOverflow);
            return 0;
        }
        decimales = int16_t(*numero);
    }
    propiedad->decimales = decimales;
    return decimales;
}

// Positions start at 1, so position 1 is m_lista[0]. The name returned is trimmed and in capitals,
// and so may differ from the key as written; buscar then finds it through the folded index.
QString clsDefinicionObjeto::strPropiedad(int16_t p_intPosicion)
{
    alDia();
    if (p_intPosicion < 1 || size_t(p_intPosicion) > m_lista.size()) {
        gobj::avisarError(kTituloPropiedad, kErrSubscriptOutOfRange);
        return QString();
    }
    return m_lista[size_t(p_intPosicion - 1)].nombre;
}

bool clsDefinicionObjeto::marca(const QString &p_strPropiedad, std::optional<bool> Propiedad::*p_campo,
                                const char *p_columna, const QString &p_strMarca, const QString &p_strTitulo)
{
    // Shared by the yes/no attributes. After trimming and capitals, the column must equal
    // p_strMarca; any other text, blank included, is a valid false and is kept. A missing property
    // or column also returns false, but with a box and without being kept.
    Propiedad *propiedad = buscar(p_strPropiedad);
    if (propiedad && propiedad->*p_campo)
        return *(propiedad->*p_campo);
    QString valor;
    if (!propiedad || !leerColumna(propiedad->fila, p_columna, valor)) {
        gobj::avisarError(p_strTitulo, kErrInvalidProcedureCall);
        return false;
    }
    propiedad->*p_campo = valor.trimmed().toUpper() == p_strMarca;
    return *(propiedad->*p_campo);
}

bool clsDefinicionObjeto::booObligatorio(const QString &p_strPropiedad)
{
    return marca(p_strPropiedad, &Propiedad::obligatorio, "OBLIGATORIO", QStringLiteral("S"),
                 QStringLiteral("Obligatorio"));
}

// Tells whether a mandatory property is empty without showing a box: true means mandatory and
// empty, false means no error. nullopt means it cannot be decided from what is already known, and
// the caller has to use another way. It does not read OBLIGATORIO itself, so it gives an answer
// only after booObligatorio has kept one.
std::optional<bool> clsDefinicionObjeto::errorObligatorioSinAviso(const QString &p_strPropiedad,
                                                                  const Collection &p_Objeto, qsizetype p_posicion)
{
    Propiedad *propiedad = buscar(p_strPropiedad, p_posicion);
    if (!propiedad || !propiedad->obligatorio || !propiedad->tipoMemoria)
        return std::nullopt;
    if (!*propiedad->obligatorio)
        return false;
    if (propiedad->tipo == TipoMemoria::BOO)
        return false;  // a mark is never empty
    const Variant *item = p_Objeto.find(p_strPropiedad);
    if (!item)
        return std::nullopt;
    // A record split into texts: a number of a few plain digits reads without fail, and is
    // zero exactly when every digit is.
    if (propiedad->tipo == TipoMemoria::CUR || propiedad->tipo == TipoMemoria::LNG) {
        // Nine digits at most always fit in 32 bits, so "000000000" gives true and "000000120"
        // gives false with no conversion that could fail.
        if (const QString *texto = item->peek<QString>(); texto && texto->size() <= 9)
            if (const std::optional<int64_t> valor = digitosSimples(*texto))
                return *valor == 0;
    }
    // Past this point the value must be stored in exactly the type the definition names. Any
    // mismatch falls to nullopt and is not converted here, since a conversion may fail.
    switch (propiedad->tipo) {
    case TipoMemoria::CUR:
        if (const Currency *valor = item->peek<Currency>())
            return valor->raw() == 0;
        break;
    case TipoMemoria::LNG:
        if (const int32_t *valor = item->peek<int32_t>())
            return *valor == 0;
        break;
    case TipoMemoria::STR:
        // all_of is true for an empty range, so an empty text counts as missing just like one made
        // of spaces.
        if (const QString *valor = item->peek<QString>())
            // Blank as trimming would find it, stopping at the first letter of a padded field.
            return std::all_of(valor->cbegin(), valor->cend(), [](QChar c) { return c.isSpace(); });
        break;
    case TipoMemoria::BOO:
    case TipoMemoria::Otro:
        break;
    }
    return std::nullopt;
}

// Reports what is already kept, without reading the column or showing a box. nullopt covers both
// an unknown property and one whose OBLIGATORIO has not been read yet.
std::optional<bool> clsDefinicionObjeto::obligatorioConocido(const QString &p_strPropiedad)
{
    const Propiedad *propiedad = buscar(p_strPropiedad);
    return propiedad ? propiedad->obligatorio : std::nullopt;
}

std::optional<clsDefinicionObjeto::TipoMemoria> clsDefinicionObjeto::tipoMemoriaConocido(const QString &p_strPropiedad)
{
    const Propiedad *propiedad = buscar(p_strPropiedad);
    return propiedad && propiedad->tipoMemoria ? std::optional<TipoMemoria>(propiedad->tipo) : std::nullopt;
}

bool clsDefinicionObjeto::booAdmiteNegativo(const QString &p_strPropiedad)
{
    return marca(p_strPropiedad, &Propiedad::admiteNegativo, "ADMITE_NEG", QStringLiteral("S"),
                 QStringLiteral("Admite Negativo"));
}

// The mark here is "X", while the other yes/no columns use "S".
bool clsDefinicionObjeto::booSubPartida(const QString &p_strPropiedad)
{
    return marca(p_strPropiedad, &Propiedad::subPartida, "SUBPARTIDA", QStringLiteral("X"),
                 QStringLiteral("SubPartida"));
}

QString clsDefinicionObjeto::strDescripcion(const QString &p_strPropiedad, const QString &p_strIdioma)
{
    const bool euskera = Idioma::leer(p_strIdioma).booEuskera();
    Propiedad *propiedad = buscar(p_strPropiedad);
    if (!propiedad) {
        gobj::avisarError(kTituloDescripcion, kErrInvalidProcedureCall);
        return QString();
    }
    // Each language has its own slot, so asking in one does not answer for the other. The text is
    // kept as written, with no trimming or change to capitals.
    std::optional<QString> &descripcion = euskera ? propiedad->descripcionEus : propiedad->descripcionCas;
    if (descripcion)
        return *descripcion;
    QString valor;
    if (!leerColumna(propiedad->fila, euskera ? "DES_EUS" : "DES_CAS", valor)) {
        gobj::avisarError(kTituloDescripcion, kErrInvalidProcedureCall);
        return QString();
    }
    descripcion = valor;
    return valor;
}

// Wraps valorDefecto with the memory of the answer. An unchanged box count is the proof that the
// value was formed without failure; a fallback that came with a box is returned but not kept.
Variant clsDefinicionObjeto::varValorDefecto(const QString &p_strPropiedad)
{
    Propiedad *propiedad = buscar(p_strPropiedad);
    if (propiedad && propiedad->valorDefecto)
        return *propiedad->valorDefecto;
    const quint64 avisosAntes = gobj::numeroAvisos();
    Variant valor = valorDefecto(p_strPropiedad);
    if (propiedad && gobj::numeroAvisos() == avisosAntes)
        propiedad->valorDefecto = valor;
    return valor;
}

Variant clsDefinicionObjeto::valorDefecto(const QString &p_strPropiedad)
{
    QString texto;
    Propiedad *propiedad = buscar(p_strPropiedad);
    // A failed read shows its box and goes on with an empty text, so the caller still receives the
    // empty value of the property's type.
    if (!propiedad || !leerColumna(propiedad->fila, "VAL_DEF", texto))
        gobj::avisarError(kTituloValorDefecto, kErrInvalidProcedureCall);
    texto = texto.trimmed();
    switch (tipoMemoria(p_strPropiedad)) {
    case TipoMemoria::CUR:
        // Checked before asking for the decimals, so a blank amount does not need a readable
        // DECIMALES column.
        if (texto.isEmpty())
            return Variant(Currency());
        return Variant(curCurrencyBAS_MEM(texto, intDecimales(p_strPropiedad)));
    case TipoMemoria::LNG: {
        if (texto.isEmpty())
            return Variant(int32_t(0));
        const std::optional<int64_t> numero = numeroInicial(texto, -2147483648.0, 2147483647.0);
        if (!numero) {
            gobj::avisarError(kTituloValorDefecto, kErrOverflow);
            return Variant(int32_t(0));
        }
        return Variant(int32_t(*numero));
    }
    case TipoMemoria::BOO: return Variant(texto == u"S");
    case TipoMemoria::STR: return Variant(texto);
    case TipoMemoria::Otro: break;
    }
    return Variant(QString());
}

// --- Instances ---------------------------------------------------------------------------

bool clsDefinicionObjeto::booCrearObjeto(Collection &p_Objeto)
{
    // Fills p_Objeto with one value per property, in the order of the rows. The first run that
    // shows no box leaves a prototype, and later calls copy its entries without looking anything
    // up. False means that some type, default or key failed; p_Objeto then holds what could be
    // added.
    bool correcto = true;
    p_Objeto.clear();
    alDia();
    if (m_prototipo) {
        // Its keys are the definition's, unique already.
        p_Objeto.reserveForChanges(int(m_prototipo->size()));
        CollectionData &datos = *p_Objeto.data();
        for (const Collection::Entry &entrada : *m_prototipo)
            datos.append(entrada.value, entrada.key);
        return true;
    }
    const quint64 avisosAntes = gobj::numeroAvisos();
    p_Objeto.reserveForChanges(int(m_lista.size()));
    for (size_t i = 0; i < m_lista.size(); ++i) {
        const Propiedad &propiedad = m_lista[i];
        Variant valor;
        // Type and default are both known already, so this path makes no look-up and, for a known
        // type, can show no box.
        if (propiedad.tipoMemoria && propiedad.valorDefecto) {
            if (propiedad.tipo == TipoMemoria::Otro) {
                gobj::avisar(kTituloCrearObjeto,
                             QStringLiteral("Propiedad de tipo desconocido '%1'").arg(*propiedad.tipoMemoria));
                continue;
            }
            valor = *propiedad.valorDefecto;
        } else {
            // A copy, because the calls below go through buscar, which may rebuild m_lista and
            // leave the reference propiedad pointing at freed memory. The tryAdd further down
            // reads m_lista again by position for the same reason.
            const QString campo = propiedad.campo;
            const quint64 avisosCampo = gobj::numeroAvisos();
            QString tipo;
            if (tipoMemoria(campo, &tipo) == TipoMemoria::Otro) {
                // A box at this point means the type could not be read, which is a failure. A type
                // that was read but is not handled only leaves the property out of the object; its
                // own box still prevents a prototype, so the notice returns on the next call.
                if (gobj::numeroAvisos() != avisosCampo)
                    correcto = false;
                gobj::avisar(kTituloCrearObjeto, QStringLiteral("Propiedad de tipo desconocido '%1'").arg(tipo));
                continue;
            }
            valor = varValorDefecto(campo);
            // A default that could not be formed would hand out a made-up value.
            if (gobj::numeroAvisos() != avisosCampo)
                correcto = false;
        }
        if (!p_Objeto.tryAdd(valor, m_lista[i].campo)) {
            gobj::avisarError(kTituloCrearObjeto, kErrDuplicateKey);
            correcto = false;
        }
    }
    // Every answer used above is kept once it met no box, so the next instance is this one.
    if (correcto && gobj::numeroAvisos() == avisosAntes) {
        m_prototipo.emplace();
        m_prototipo->reserve(size_t(p_Objeto.count()));
        for (const Collection::Entry &entrada : p_Objeto)
            m_prototipo->push_back(entrada);
    }
    return correcto;
}

// --- Views -------------------------------------------------------------------------------

QString clsDefinicionObjeto::valorTexto(Vista p_vista, const QString &p_strPropiedad, const Collection &p_Valores,
                                        const QString &p_strIdioma, bool p_booTexto, bool *p_booCorrecto)
{
    const QString titulo = p_vista == Vista::PAN   ? QStringLiteral("Valor PAN")
                           : p_vista == Vista::FIC ? QStringLiteral("Valor FIC")
                                                   : QStringLiteral("Valor Tabla Partidas");
    // Both helpers show the box, lower the flag and return an empty text, so a branch can simply
    // return their result. They write only false, so the caller must start the flag at true, as
    // obtenerMAC does.
    const auto fallar = [&](int p_lngError) {
        gobj::avisarError(titulo, p_lngError);
        if (p_booCorrecto)
            *p_booCorrecto = false;
        return QString();
    };
    const auto tipoNoTratado = [&](const QString &p_strTipo) {
        gobj::avisar(titulo, QStringLiteral("La propiedad '%1' del objeto '%2' tiene un tipo desconocido '%3'")
                                 .arg(p_strPropiedad, m_strNombre, p_strTipo));
        if (p_booCorrecto)
            *p_booCorrecto = false;
        return QString();
    };

    const Variant *item = p_Valores.find(p_strPropiedad);
    if (!item)
        return fallar(kErrInvalidProcedureCall);
    const Variant &valor = *item;
    // If the data type cannot be read, a box has already been shown and tipo is empty. It then
    // matches no branch and normally ends at tipoNoTratado, with a second box.
    const QString tipo = strTipoDato(p_strPropiedad);
    int error = 0;

    if (tipo == u"IMPORTE" || tipo == u"ENTERO_EDIT" || tipo == u"REAL" || tipo == u"PORCENTAJE") {
        const std::optional<Currency> importe = valor.toCurrency(&error);
        if (!importe)
            return fallar(error);
        const bool esImporte = tipo == u"IMPORTE";
        const bool esEntero = tipo == u"ENTERO_EDIT";
        // Amounts have a fixed 2 decimals and editable integers 0, so DECIMALES is read just for
        // REAL and PORCENTAJE. Where the number is used as an index or for the screen, it is
        // clamped to 0 to 4, since a Currency holds four decimals.
        const int decimales = esImporte ? 2 : esEntero ? 0 : intDecimales(p_strPropiedad);
        switch (p_vista) {
        case Vista::PAN:
            return strCurrencyMEM_PAN(*importe, esImporte || esEntero, int16_t(std::clamp(decimales, 0, 4)), false,
                                      p_booCorrecto);
        case Vista::FIC: {
            bool correcto = true;
            // A local flag, since p_booCorrecto may be null and an empty text alone does not mean
            // failure: without a failure it becomes "0".
            const QString texto = strCurrencyMEM_FIC(*importe, decimales, &correcto);
            if (!correcto) {
                if (p_booCorrecto)
                    *p_booCorrecto = false;
                return QString();
            }
            return texto.isEmpty() ? QStringLiteral("0") : texto;
        }
        case Vista::TablaPartidas:
            if (esImporte)
                return strQuitarPuntoDecimal(strCurrencyMEM_FIC(*importe, 2, p_booCorrecto));
            if (esEntero)
                return strCurrencyMEM_FIC(*importe, 0, p_booCorrecto);
            // Real and percentage boxes hold the digits without a point: 12.5 with two decimals is 1250.
            static constexpr int64_t potencias[] = {1, 10, 100, 1000, 10000};
            const std::optional<Currency> escalado = importe->times(potencias[std::clamp(decimales, 0, 4)]);
            if (!escalado)
                return fallar(kErrOverflow);
            return strCurrencyMEM_FIC(*escalado, 0, p_booCorrecto);
        }
    }

    if (tipo == u"LOGICO") {
        const std::optional<bool> marca = valor.toBool(&error);
        if (!marca)
            return fallar(error);
        // An unset mark is an empty text in every view, so booAgregarItemTablaPartidas adds no
        // item for it.
        if (!*marca)
            return QString();
        return p_vista == Vista::TablaPartidas ? QStringLiteral("1") : QStringLiteral("X");
    }

    const std::optional<QString> comoTexto = valor.toText(&error);
    if (!comoTexto)
        return fallar(error);
    const QString texto = comoTexto->trimmed();

    // "Reads as the number 0": a text that holds no number is a failure; an empty one has no value.
    const auto esCero = [&](bool &p_booCero) {
        // Returns false when the text is not a number; fallar has then already shown the box and
        // lowered the flag, so the caller just returns an empty text. The answer itself travels in
        // p_booCero.
        p_booCero = false;
        if (texto.isEmpty())
            return true;
        const std::optional<double> numero = valor.toDouble(&error);
        if (!numero) {
            fallar(error);
            return false;
        }
        p_booCero = *numero == 0.0;
        return true;
    };

    if (tipo == u"FECHA") {
        switch (p_vista) {
        case Vista::PAN: {
            const QString fecha = strNormalizarFecha(*comoTexto);
            return Idioma::leer(p_strIdioma).booEuskera() ? fechaAnioPrimero(fecha, QStringLiteral("-")) : fecha;
        }
        case Vista::FIC: return fechaAnioPrimero(strNormalizarFecha(*comoTexto), QString());
        // Without p_booTexto a date gives an empty text, which keeps it out of the table without
        // counting as a failure.
        case Vista::TablaPartidas: return p_booTexto ? strInvertirFecha(*comoTexto) : QString();
        }
    }
    if (tipo == u"TEXTO")
        return texto;
    if (tipo == u"EPIGRAFE" || tipo == u"MARCA")
        return p_vista == Vista::TablaPartidas ? tipoNoTratado(tipo) : texto;
    if (tipo == u"CODIGO" || tipo == u"ENTERO") {
        if (p_vista == Vista::FIC)
            return texto.isEmpty() ? QStringLiteral("0") : texto;
        // Returns before the zero test below, so a code 0 with a NUM of 3 shows as "000" and does
        // not disappear.
        if (p_vista == Vista::PAN && tipo == u"CODIGO")
            return formatearCodigo(*comoTexto, lngNumero(p_strPropiedad));
        // Reached by ENTERO on the PAN view and by both types in the table. Zero is shown as
        // nothing: "0" and "000" give an empty text, while "7" stays "7".
        bool cero = false;
        if (!esCero(cero))
            return QString();
        return cero ? QString() : texto;
    }
    return tipoNoTratado(tipo);
}

QString clsDefinicionObjeto::strValorPAN(const QString &p_strPropiedad, const Collection &p_Valores,
                                         const QString &p_strIdioma, bool *p_booCorrecto)
{
    return valorTexto(Vista::PAN, p_strPropiedad, p_Valores, p_strIdioma, false, p_booCorrecto);
}

QString clsDefinicionObjeto::strValorFIC(const QString &p_strPropiedad, const Collection &p_Valores,
                                         bool *p_booCorrecto)
{
    // The language is left empty because valorTexto uses it only for dates on the PAN view.
    return valorTexto(Vista::FIC, p_strPropiedad, p_Valores, QString(), false, p_booCorrecto);
}

QString clsDefinicionObjeto::strValorTablaPartidas(const QString &p_strPropiedad, const Collection &p_Valores,
                                                   bool p_booTexto, bool *p_booCorrecto)
{
    return valorTexto(Vista::TablaPartidas, p_strPropiedad, p_Valores, QString(), p_booTexto, p_booCorrecto);
}

// Adds the text of each property with a counter other than 0 under the key "K_" plus that counter,
// so counter 5 gives "K_5". p_MAC is not cleared first: entries already there stay, and one with
// the same key makes the new text a duplicate, which shows a box and returns false while the loop
// goes on.
bool clsDefinicionObjeto::obtenerMAC(Vista p_vista, const Collection &p_Valores, Collection &p_MAC,
                                     bool p_booAlternativo, const QString &p_strIdioma)
{
    const QString titulo = p_vista == Vista::PAN ? QStringLiteral("Obtener MAC") : QStringLiteral("Obtener MAC FIC");
    bool correcto = true;
    alDia();
    const size_t numero = m_lista.size();
    // The calls in the loop may rebuild the list, so its size is tested again on each turn and the
    // name is copied rather than referenced.
    for (size_t i = 0; i < numero && i < m_lista.size(); ++i) {
        const QString nombre = m_lista[i].nombre;
        const int32_t contador = p_booAlternativo ? lngContadorAlternativo(nombre) : lngContador(nombre);
        if (contador == 0)
            continue;
        bool valorCorrecto = true;
        const QString texto = p_vista == Vista::PAN ? strValorPAN(nombre, p_Valores, p_strIdioma, &valorCorrecto)
                                                    : strValorFIC(nombre, p_Valores, &valorCorrecto);
        // The file must not carry a value that stands in for one that could not be read.
        if (p_vista == Vista::FIC && !valorCorrecto)
            correcto = false;
        if (!p_MAC.tryAdd(Variant(texto), QStringLiteral("K_") + QString::number(contador))) {
            gobj::avisarError(titulo, kErrDuplicateKey);
            correcto = false;
        }
    }
    return correcto;
}

bool clsDefinicionObjeto::booObtenerMAC_IMP(const Collection &p_Valores, Collection &p_MAC_IMP,
                                            bool p_booUtilizarContadorAlternativo, const QString &p_strIdioma)
{
    return obtenerMAC(Vista::PAN, p_Valores, p_MAC_IMP, p_booUtilizarContadorAlternativo, p_strIdioma);
}

bool clsDefinicionObjeto::booObtenerMAC_FIC(const Collection &p_Valores, Collection &p_MAC_FIC,
                                            bool p_booUtilizarContadorAlternativo)
{
    return obtenerMAC(Vista::FIC, p_Valores, p_MAC_FIC, p_booUtilizarContadorAlternativo, QString());
}

// Goes through the properties by position and adds an item for each with a PARTIDA above 0 and a
// text that is not empty. p_booTexto decides whether STR properties and dates take part. A
// repeated number makes the result false, but the remaining properties are still tried.
bool clsDefinicionObjeto::booObtenerTablaPartidas(const Collection &p_Valores, Collection &p_TablaPartidas,
                                                  bool p_booTexto)
{
    bool correcto = true;
    const int numero = numeroPropiedades();
    for (int i = 1; i <= numero; ++i) {
        const QString nombre = strPropiedad(int16_t(i));
        const int32_t partida = lngPartida(nombre);
        if (partida <= 0)
            continue;
        if (!p_booTexto && tipoMemoria(nombre) == TipoMemoria::STR)
            continue;
        const QString texto = strValorTablaPartidas(nombre, p_Valores, p_booTexto);
        if (!booAgregarItemTablaPartidas(partida, texto, p_TablaPartidas))
            correcto = false;
    }
    return correcto;
}

// Builds one item of two texts: number 27 with value "1250" is stored under "K_27" with PARTIDA
// "27" and VALOR "1250". A number below 1 or an empty value is nothing to add and returns true. If
// the number is already in the table, the earlier item stays.
bool clsDefinicionObjeto::booAgregarItemTablaPartidas(int32_t p_lngPartida, const QString &p_strValor,
                                                      Collection &p_TablaPartidas)
{
    if (p_lngPartida < 1 || p_strValor.isEmpty())
        return true;
    const QString numero = QString::number(p_lngPartida);
    Collection item;
    item.add(Variant(numero), QStringLiteral("PARTIDA"));
    item.add(Variant(p_strValor), QStringLiteral("VALOR"));
    if (!p_TablaPartidas.tryAdd(Variant(item), QStringLiteral("K_") + numero)) {
        gobj::avisarError(kTituloAgregarItem, kErrDuplicateKey);
        return false;
    }
    return true;
}
