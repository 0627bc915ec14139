// The validator's frame and its lookups and completions over the code lists and OPERADORES.
#include "clsGestorValidar349.h"

#include "Atrapar.h"
#include "HelperSupport.h"
#include "StorageEngine.h"
#include "clsInterfazAlmacDAO36.h"
#include "clsListaErrores.h"
#include "clsgestorObjetos.h"
#include "Idioma.h"

#include <algorithm>
#include <cmath>
#include <limits>

using helpers::Pasos;

namespace {

const QString kCodigo = QStringLiteral("CODIGO");
const QString kDesCas = QStringLiteral("DES_CAS");

Collection elemento(const Collection &p_colLista, int p_lngPosicion)
{
    // Positions count from 1, as in the loops that call this.
    return helpers::coleccionDe(p_colLista.item(p_lngPosicion));
}

QString campo(const Collection &p_colElemento, const QString &p_strCampo)
{
    return p_colElemento.item(p_strCampo).asText();
}

// The code lists' description column of a language code, exactly "C" or "E"; none for any
// other code.
std::optional<QString> columnaDeIdioma(const QString &p_strIdioma)
{
    // Asked for every imported operation: the two names are made once.
    static const QString castellano = QStringLiteral("DES_") + Idioma::castellano().strSufijoColumnas();
    static const QString euskera = QStringLiteral("DES_") + Idioma::euskera().strSufijoColumnas();
    if (const std::optional<Idioma> idioma = Idioma::exacto(p_strIdioma))
        return idioma->booEuskera() ? euskera : castellano;
    return std::nullopt;
}

// The description column of a language; throws for any other code.
QString columnaDescripcion(const QString &p_strIdioma)
{
    // Here an unknown language is an error, whereas recuperarCodigo gives it a meaning. The
    // callers run this inside sinAviso, so they answer false without a message.
    if (std::optional<QString> columna = columnaDeIdioma(p_strIdioma))
        return *std::move(columna);
    throw RunError(kErrInvalidProcedureCall, QStringLiteral("Idioma no válido: ") + p_strIdioma);
}

// A whole text as a Long, as the main program's text-to-number reads it: trimmed, an empty or
// non-numeric text gives 0.
int32_t textoALong(const QString &p_strTexto)
{
    const std::optional<double> numero = textToNumber(helpers::trimBlanks(p_strTexto));
    if (!numero)
        return 0;
    // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The range is tested after
    // rounding and before the cast, since casting a double that does not fit into int32_t is
    // undefined.
    const double redondeado = roundHalfEven(*numero);
    if (redondeado < std::numeric_limits<int32_t>::min() || redondeado > std::numeric_limits<int32_t>::max())
        throw RunError::fromNumber(kErrOverflow);
    return int32_t(redondeado);
}

// Translation in both directions, shared by the three code members.
bool recuperarCodigo(const Collection &p_colLista, QString &p_strDescripcion, bool &p_booEncontrado,
                     const QString &p_strIdioma, QString &p_strCodigo, bool p_booDireccion)
{
    // True means that the list could be read, not that there was a match; p_booEncontrado tells
    // that. Without a match the translated side is emptied.
    return helpers::sinAviso([&] {
        p_booEncontrado = false;
        // Any other code translates a code into itself.
        const QString descripcion = columnaDeIdioma(p_strIdioma).value_or(kCodigo);
        // With p_booDireccion true the code is looked up and the description returned, and with
        // false the reverse. For an unknown language both columns are CODIGO, so a listed code
        // comes back as the list spells it.
        const QString busqueda = p_booDireccion ? kCodigo : descripcion;
        const QString resultado = p_booDireccion ? descripcion : kCodigo;
        const QString buscado = p_booDireccion ? p_strCodigo : p_strDescripcion;
        QString encontrado;
        for (int i = 1; i <= p_colLista.count(); ++i) {
            const Collection item = elemento(p_colLista, i);
            // Case is ignored and the first match wins, so among repeated descriptions the
            // earliest item gives the code.
            if (campo(item, busqueda).compare(buscado, Qt::CaseInsensitive) == 0) {
                p_booEncontrado = true;
                encontrado = campo(item, resultado);
                break;
            }
        }
        (p_booDireccion ? p_strDescripcion : p_strCodigo) = encontrado;
    });
}

// Membership by search: an item whose CODIGO is exactly the code. A list that cannot be read
// answers "not found".
bool buscarCodigo(const Collection &p_colLista, const QString &p_strCodigo)
{
    bool encontrado = false;
    if (!helpers::sinAviso([&] {
            // A list keyed by code holds the item under "K_" + code: look there first; the walk
            // decides for every other list and for a code that is not there.
            if (const Variant *porClave = p_colLista.find(QStringLiteral("K_") + p_strCodigo)) {
                // Finding the key is not enough: the item's own CODIGO must equal the code
                // exactly, or the walk below decides.
                if (campo(helpers::coleccionDe(*porClave), kCodigo) == p_strCodigo) {
                    encontrado = true;
                    return;
                }
            }
            for (const Collection::Entry &entrada : p_colLista) {
                if (campo(helpers::coleccionDe(entrada.value), kCodigo) == p_strCodigo) {
                    encontrado = true;
                    break;
                }
            }
        }))
        encontrado = false;
    return encontrado;
}

// Membership by key: "K_" + code, unchanged.
bool existeClave(const Collection &p_colLista, const QString &p_strCodigo)
{
    // The text read is thrown away; what counts is whether the reading ran through. The item must
    // therefore have a DES_CAS field as well as the key.
    return helpers::sinAviso(
        [&] { (void)campo(helpers::coleccionDe(p_colLista.item(QStringLiteral("K_") + p_strCodigo)), kDesCas); });
}

// Replaces the typed text by the CODIGO of the first item that begins with it (ignoring
// case), or by "".
bool completarCodigo(const Collection &p_colLista, QString &p_strTexto)
{
    return helpers::sinAviso([&] {
        QString completado;
        for (int i = 1; i <= p_colLista.count(); ++i) {
            const QString codigo = campo(elemento(p_colLista, i), kCodigo);
            // A code shorter than the typed text is compared whole and so does not match. An empty
            // text matches the first item and is completed to its code.
            if (codigo.left(p_strTexto.size()).compare(p_strTexto, Qt::CaseInsensitive) == 0) {
                completado = codigo;
                break;
            }
        }
        // Assigned after the loop, because the loop compares each code with the typed text. If the
        // list cannot be read, the text stays as typed.
        p_strTexto = completado;
    });
}

}  // namespace

clsGestorValidar349::clsGestorValidar349(Collection &p_colListas, clsgestorObjetos &p_objGestorObjetos,
                                         clsInterfazAlmacDAO36 &p_objBDEscritura)
    : m_colListas(p_colListas), m_objGestorObjetos(p_objGestorObjetos), m_objBDEscritura(p_objBDEscritura)
{
}

Collection clsGestorValidar349::lista(const QString &p_strNombre) const
{
    // The lists read so far hold good for one state of m_colListas. If it is another collection,
    // or its change counts differ, all of them are dropped together and read again as they are
    // asked for.
    if (!m_listasDe.sameAs(m_colListas) || m_cambiosListas != m_colListas.changeCounts()) {
        m_listasLeidas.clear();
        m_listasDe = m_colListas;
        m_cambiosListas = m_colListas.changeCounts();
    }
    for (const auto &[nombre, leida] : m_listasLeidas)
        if (nombre == p_strNombre)
            return leida;
    Collection leida = helpers::coleccionDe(m_colListas.item(p_strNombre));
    // Kept only after the reading went through, so a list that fails to be read is tried again at
    // the next call.
    m_listasLeidas.emplace_back(p_strNombre, leida);
    return leida;
}

QString clsGestorValidar349::texto(const QString &p_strObjeto, const QString &p_strPropiedad,
                                   const Collection &p_colObjeto)
{
    // Starts empty, which is what the caller gets if RecuperarValor writes nothing. entero does
    // the same with 0; in the three readers the type of this variable selects the kind of value
    // recovered.
    QString valor;
    m_objGestorObjetos.RecuperarValor(p_strObjeto, p_strPropiedad, valor, p_colObjeto);
    return valor;
}

int32_t clsGestorValidar349::entero(const QString &p_strObjeto, const QString &p_strPropiedad,
                                    const Collection &p_colObjeto)
{
    int32_t valor = 0;
    m_objGestorObjetos.RecuperarValor(p_strObjeto, p_strPropiedad, valor, p_colObjeto);
    return valor;
}

Currency clsGestorValidar349::importe(const QString &p_strObjeto, const QString &p_strPropiedad,
                                      const Collection &p_colObjeto)
{
    Currency valor;
    m_objGestorObjetos.RecuperarValor(p_strObjeto, p_strPropiedad, valor, p_colObjeto);
    return valor;
}

void clsGestorValidar349::agregarError(clsListaErrores &p_objListaErrores, int32_t p_lngCodigo,
                                       const QString &p_strObjeto, const QString &p_strCampo,
                                       const QString &p_strValor)
{
    // The callers give just the code, the object, the field and the value; the remaining arguments
    // are fixed here at 0 or empty.
    p_objListaErrores.booAgregarError(p_lngCodigo, p_strObjeto, 0, p_strCampo, QString(), 0, 0, p_strValor);
}

// Looks the code up by its key, so the list must be keyed "K_" + code. booValidarCodPais,
// booValidarCodPeriodo and booValidarClaveOp accept lists with other keys, since they also compare
// the CODIGO of each item.
bool clsGestorValidar349::booValidarSiglas(const Collection &p_colLista, const QString &p_strCodigo)
{
    return existeClave(p_colLista, p_strCodigo);
}

bool clsGestorValidar349::BooValidarPeriodo(const Collection &p_colLista, const QString &p_strCodigo)
{
    return existeClave(p_colLista, p_strCodigo);
}

bool clsGestorValidar349::booValidarCodigoPostal(const Collection &p_colLista, const QString &p_strCodigoPostal,
                                                 bool &p_booEncontrado, int32_t &p_lngCodProvincia)
{
    Pasos paso(QStringLiteral("Validar Codigo Postal"));
    p_booEncontrado = false;
    paso([&] {
        // The province is the first two characters, compared as a number so that leading zeros do
        // not matter: "01005" gives 1 and matches a CODIGO of "01" as well as "1".
        const double provincia = Val(p_strCodigoPostal.left(2));
        // The items are fetched by key and not by position, so the list must be keyed K_1 to
        // K_count without gaps. booValidarProvincia needs the same.
        for (int i = 1; i <= p_colLista.count(); ++i) {
            const QString codigo =
                campo(helpers::coleccionDe(p_colLista.item(QStringLiteral("K_") + QString::number(i))), kCodigo);
            if (Val(codigo) == provincia) {
                p_booEncontrado = true;
                p_lngCodProvincia = textoALong(codigo);
                break;
            }
        }
    });
    // A province of 0 is refused even if the list has it; p_booEncontrado is then true while the
    // result is false. Without a match p_lngCodProvincia is not written, and the order of the
    // tests keeps its old value from mattering.
    return !paso.booFallo() && p_booEncontrado && p_lngCodProvincia != 0;
}

bool clsGestorValidar349::booValidarProvincia(const Collection &p_colLista, const QString &p_strDescripcion,
                                              bool &p_booEncontrado, const QString &p_strIdioma,
                                              int32_t &p_lngCodProvincia)
{
    // Returns true when the search ran through, match or not, so the caller must also look at
    // p_booEncontrado. Without a match p_lngCodProvincia keeps the value it came with.
    return helpers::sinAviso([&] {
        p_booEncontrado = false;
        const QString columna = columnaDescripcion(p_strIdioma);
        for (int i = 1; i <= p_colLista.count(); ++i) {
            const Collection item = helpers::coleccionDe(p_colLista.item(QStringLiteral("K_") + QString::number(i)));
            // The description must be equal to the letter, case included, in the column of the
            // language given.
            if (campo(item, columna) == p_strDescripcion) {
                p_booEncontrado = true;
                p_lngCodProvincia = textoALong(campo(item, kCodigo));
                break;
            }
        }
    });
}

bool clsGestorValidar349::booValidarMunicipio(const Collection &p_colLista, const QString &p_strDescripcion,
                                              int32_t p_lngCodProvincia, bool &p_booEncontrado,
                                              const QString &p_strIdioma, int32_t &p_lngCodMunicipio)
{
    return helpers::sinAviso([&] {
        p_booEncontrado = false;
        p_lngCodMunicipio = 0;
        // Municipalities are known only for the administration's own province.
        if (p_lngCodProvincia != 48) {
            p_booEncontrado = true;
            return;
        }
        const QString columna = columnaDescripcion(p_strIdioma);
        for (int i = 1; i <= p_colLista.count(); ++i) {
            const Collection item = elemento(p_colLista, i);
            if (campo(item, columna) == p_strDescripcion) {
                p_booEncontrado = true;
                p_lngCodMunicipio = textoALong(campo(item, kCodigo));
                break;
            }
        }
    });
}

// This and the next two members differ in name alone: all go through traducirCodigo, which
// remembers the answers per list. As there, p_booDireccion true goes from code to description.
bool clsGestorValidar349::booRecuperarCodPeriodo(const Collection &p_colLista, QString &p_strDescripcion,
                                                 bool &p_booEncontrado, const QString &p_strIdioma,
                                                 QString &p_strCodigo, bool p_booDireccion)
{
    return traducirCodigo(p_colLista, p_strDescripcion, p_booEncontrado, p_strIdioma, p_strCodigo, p_booDireccion);
}

bool clsGestorValidar349::booRecuperarCodClaveOperacion(const Collection &p_colLista, QString &p_strDescripcion,
                                                        bool &p_booEncontrado, const QString &p_strIdioma,
                                                        QString &p_strCodigo, bool p_booDireccion)
{
    return traducirCodigo(p_colLista, p_strDescripcion, p_booEncontrado, p_strIdioma, p_strCodigo, p_booDireccion);
}

bool clsGestorValidar349::booRecuperarCodPais(const Collection &p_colLista, QString &p_strDescripcion,
                                              bool &p_booEncontrado, const QString &p_strIdioma, QString &p_strCodigo,
                                              bool p_booDireccion)
{
    return traducirCodigo(p_colLista, p_strDescripcion, p_booEncontrado, p_strIdioma, p_strCodigo, p_booDireccion);
}

bool clsGestorValidar349::booRecuperarDescTDeclaracion(const Collection &p_colLista, QString &p_strDescripcion,
                                                       const QString &p_strCodigo, const QString &p_strIdioma)
{
    // With no match p_strDescripcion keeps its earlier text and the result is still true.
    // booRecuperarDescPais, by contrast, empties it first.
    return helpers::sinAviso([&] {
        const QString columna = columnaDescripcion(p_strIdioma);
        for (int i = 1; i <= p_colLista.count(); ++i) {
            const Collection item = elemento(p_colLista, i);
            if (campo(item, kCodigo) == p_strCodigo) {
                p_strDescripcion = campo(item, columna);
                break;
            }
        }
    });
}

// Gives an index from code to description for one list and one column, built at the first request.
// The pointer leads into m_indicesListas, so it must be used before the next call, which may
// remove or add entries. A null pointer means that the list could not be indexed; that outcome is
// remembered too, until the list changes.
const QHash<QString, QString> *clsGestorValidar349::descripcionesPorCodigo(const Collection &p_colLista,
                                                                           const QString &p_strColumna)
{
    for (auto indice = m_indicesListas.begin(); indice != m_indicesListas.end(); ++indice) {
        // Lists are told apart by identity and not by content, and each column has its own entry,
        // so the two languages of one list take up two places.
        if (!indice->lista.sameAs(p_colLista) || indice->columna != p_strColumna)
            continue;
        if (indice->cambios == p_colLista.changeCounts())
            return indice->porCodigo ? &*indice->porCodigo : nullptr;
        // Erasing makes the loop's iterator invalid, hence the break straight after it.
        m_indicesListas.erase(indice);  // the list changed: read it again
        break;
    }
    // Few lists are asked this way (countries, periods, in two languages).
    if (m_indicesListas.size() >= 8)
        m_indicesListas.erase(m_indicesListas.begin());
    IndiceLista nuevo{p_colLista, p_colLista.changeCounts(), p_strColumna, std::nullopt};
    helpers::sinAviso([&] {
        // Filled aside and moved in at the end: if an item cannot be read, porCodigo stays without
        // a value and no half-made index is used.
        QHash<QString, QString> porCodigo;
        porCodigo.reserve(p_colLista.count());
        for (const Collection::Entry &entrada : p_colLista) {
            const Collection item = helpers::coleccionDe(entrada.value);
            const QString codigo = campo(item, kCodigo);
            const QString descripcion = campo(item, p_strColumna);
            // The first item with a code wins, as in the item by item search of
            // booRecuperarDescPais, so both ways give the same description for repeated codes.
            if (!porCodigo.contains(codigo))
                porCodigo.insert(codigo, descripcion);
        }
        nuevo.porCodigo = std::move(porCodigo);
    });
    m_indicesListas.push_back(std::move(nuevo));
    return m_indicesListas.back().porCodigo ? &*m_indicesListas.back().porCodigo : nullptr;
}

bool clsGestorValidar349::booRecuperarDescPais(const Collection &p_colLista, QString &p_strDescripcion,
                                               const QString &p_strCodigo, const QString &p_strIdioma)
{
    return helpers::sinAviso([&] {
        const QString columna = columnaDescripcion(p_strIdioma);
        // Comes after the language has been checked: an unknown language answers false and leaves
        // the text as it was, while an unknown code answers true with an empty text.
        p_strDescripcion.clear();
        // Asked for every imported operation and rectification.
        if (const QHash<QString, QString> *indice = descripcionesPorCodigo(p_colLista, columna)) {
            p_strDescripcion = indice->value(p_strCodigo);
            return;
        }
        // Reached when the list could not be indexed. Going item by item can still succeed,
        // because it stops at the match: a code held by item 2 is found even if item 5 cannot be
        // read.
        for (int i = 1; i <= p_colLista.count(); ++i) {
            const Collection item = elemento(p_colLista, i);
            if (campo(item, kCodigo) == p_strCodigo) {
                p_strDescripcion = campo(item, columna);
                break;
            }
        }
    });
}

bool clsGestorValidar349::booRecuperarRestoProvincia(const Collection &p_colLista, QString &p_strTexto,
                                                     const QString &p_strIdioma)
{
    return helpers::sinAviso([&] {
        const QString columna = columnaDescripcion(p_strIdioma);
        QString completado;
        for (int i = 1; i <= p_colLista.count(); ++i) {
            const QString descripcion = campo(elemento(p_colLista, i), columna);
            // Case counts here, unlike in completarCodigo. The first description with this
            // beginning is taken, and with no match the text is emptied.
            if (descripcion.left(p_strTexto.size()) == p_strTexto) {
                completado = descripcion;
                break;
            }
        }
        p_strTexto = completado;
    });
}

bool clsGestorValidar349::booListaOperRect(const QString &p_strNifDeclarante, const QString &,
                                           bool &p_booHayOperadores)
{
    Pasos paso(QStringLiteral("(Rorade349) Recuperar operación"));
    p_booHayOperadores = false;
    paso([&] {
        Collection filas;
        // The tax number is trimmed and put in capitals before it is compared, and goes in as a
        // bound value, so its characters cannot alter the statement.
        if (!m_objBDEscritura.booRecuperarDatosSQL(QStringLiteral("SELECT * FROM OPERADORES WHERE NIF_DECL = ?"),
                                                   platform::Bindings{Variant(helpers::upperTrim(p_strNifDeclarante))},
                                                   filas, false)) {
            // A query that answers false has not thrown, so the step would pass as correct; the
            // run has to be marked as failed by hand.
            paso.marcarFallo();
            return;
        }
        p_booHayOperadores = filas.count() > 0;
    });
    // Tells whether the query worked. Having no operators is a valid answer, given by
    // p_booHayOperadores = false with a true result.
    return !paso.booFallo();
}

bool clsGestorValidar349::booRecuperarOperador(const QString &p_strCodPais, const QString &p_strNif,
                                               QString &p_strNombre)
{
    Pasos paso(QStringLiteral("Obtener operador"));
    paso([&] {
        Collection filas;
        // A query that cannot be run has been reported by the storage interface: no name.
        m_objBDEscritura.booRecuperarDatosSQL(
            QStringLiteral("SELECT NOMBRE FROM OPERADORES WHERE COD_PAIS = ? AND NIF = ?"),
            platform::Bindings{Variant(p_strCodPais), Variant(p_strNif)}, filas, false);
        // Takes the first column of the first row, both counted from 1. With no row the name is
        // emptied, which also happens after a query that could not be run: unlike in
        // booListaOperRect, that does not make the result false.
        p_strNombre = filas.count() > 0 ? helpers::coleccionDe(filas.item(1)).item(1).asText() : QString();
    });
    return !paso.booFallo();
}

bool clsGestorValidar349::booRecuperarRestoCodPais(const Collection &p_colLista, QString &p_strTexto,
                                                   const QString &)
{
    // The language is not needed because codes are completed, not descriptions: a typed "e"
    // becomes the first CODIGO that begins with E.
    return completarCodigo(p_colLista, p_strTexto);
}

bool clsGestorValidar349::booRecuperarClave(const Collection &p_colLista, QString &p_strTexto, const QString &)
{
    return helpers::sinAviso([&] {
        p_strTexto = p_strTexto.toUpper();
        bool encontrada = false;
        // The whole code must match; nothing is completed here. A typed "e" becomes "E" if the
        // list has that code, and otherwise the text is emptied.
        for (int i = 1; i <= p_colLista.count() && !encontrada; ++i)
            encontrada = campo(elemento(p_colLista, i), kCodigo).toUpper() == p_strTexto;
        if (!encontrada)
            p_strTexto.clear();
    });
}

bool clsGestorValidar349::booRecuperarRestoCodPerido(const Collection &p_colLista, QString &p_strTexto,
                                                     const QString &)
{
    // Short forms are widened before the list is searched: "0" and "A" become "0A", and "3"
    // becomes "03". Left as typed, "0" would be completed to whichever code beginning with 0 comes
    // first in the list. Other texts, a small "a" among them, go on unchanged.
    if (p_strTexto == QStringLiteral("0") || p_strTexto == QStringLiteral("A"))
        p_strTexto = QStringLiteral("0A");
    else if (p_strTexto.size() == 1 && p_strTexto[0] >= u'1' && p_strTexto[0] <= u'4')
        p_strTexto = u'0' + p_strTexto;
    return completarCodigo(p_colLista, p_strTexto);
}

// Finds or starts the memory of answers for one list. The reference leads into m_respuestasListas,
// and a later call for another list can add or remove entries, so it must not be kept beyond the
// question at hand.
clsGestorValidar349::RespuestasLista &clsGestorValidar349::respuestas(const Collection &p_colLista)
{
    auto memoria = std::find_if(m_respuestasListas.begin(), m_respuestasListas.end(),
                                [&](const RespuestasLista &p_memoria) { return p_memoria.lista.sameAs(p_colLista); });
    if (memoria == m_respuestasListas.end()) {
        // Few lists are asked this way (countries, keys, periods and their kinds).
        if (m_respuestasListas.size() >= 8)
            m_respuestasListas.erase(m_respuestasListas.begin());
        RespuestasLista nueva;
        nueva.lista = p_colLista;
        nueva.cambios = p_colLista.changeCounts();
        return *m_respuestasListas.insert(m_respuestasListas.end(), std::move(nueva));
    }
    // Both kinds of answer are cleared together, and the new counts are noted so that the next
    // question does not clear them again.
    if (memoria->cambios != p_colLista.changeCounts()) {
        // The list changed: ask it again.
        memoria->listados.clear();
        memoria->traducciones.clear();
        memoria->cambios = p_colLista.changeCounts();
    }
    return *memoria;
}

bool clsGestorValidar349::codigoListado(const Collection &p_colLista, const QString &p_strCodigo)
{
    QHash<QString, bool> &listados = respuestas(p_colLista).listados;
    // Refusals are remembered as well as matches, so a wrong code repeated over many records is
    // searched for once while the list stays the same.
    if (const auto sabida = listados.constFind(p_strCodigo); sabida != listados.constEnd())
        return *sabida;
    // buscarCodigo does not call respuestas, so the reference taken above still holds when the
    // answer is stored.
    const bool listado = buscarCodigo(p_colLista, p_strCodigo);
    listados.insert(p_strCodigo, listado);
    return listado;
}

// Remembers the answers of recuperarCodigo, under a key made of direction, language and text
// sought. The text goes in as typed, so spellings that differ in case are kept as separate
// questions with equal answers.
bool clsGestorValidar349::traducirCodigo(const Collection &p_colLista, QString &p_strDescripcion,
                                         bool &p_booEncontrado, const QString &p_strIdioma, QString &p_strCodigo,
                                         bool p_booDireccion)
{
    const QString &buscado = p_booDireccion ? p_strCodigo : p_strDescripcion;
    // The language's length first, so that no two questions share a key.
    const QString clave = QString::number(p_strIdioma.size()) + (p_booDireccion ? u'>' : u'<') + p_strIdioma + buscado;
    QHash<QString, Traduccion> &traducciones = respuestas(p_colLista).traducciones;
    auto sabida = traducciones.constFind(clave);
    if (sabida == traducciones.constEnd()) {
        // Asked on copies: the translated side is not read, only written on success.
        QString descripcion = p_strDescripcion;
        QString codigo = p_strCodigo;
        Traduccion nueva;
        // A failed translation is stored as well, so it is not tried again until the list changes.
        nueva.correcto =
            recuperarCodigo(p_colLista, descripcion, nueva.encontrado, p_strIdioma, codigo, p_booDireccion);
        // Just the translated side is kept; the other is the caller's own text and already part of
        // the key.
        nueva.texto = p_booDireccion ? descripcion : codigo;
        sabida = traducciones.insert(clave, nueva);
    }
    // Set on failure too, while the translated text is handed over on success alone, so after a
    // failure the caller still has its earlier text. A success without a match hands over an empty
    // one.
    p_booEncontrado = sabida->encontrado;
    if (sabida->correcto)
        (p_booDireccion ? p_strDescripcion : p_strCodigo) = sabida->texto;
    return sabida->correcto;
}

// The code must match exactly, case and blanks included; nothing is trimmed on the way to
// codigoListado. The two members below behave the same and differ in the list their callers pass.
bool clsGestorValidar349::booValidarCodPais(const Collection &p_colLista, const QString &p_strCodigo)
{
    return codigoListado(p_colLista, p_strCodigo);
}

bool clsGestorValidar349::booValidarCodPeriodo(const Collection &p_colLista, const QString &p_strCodigo)
{
    return codigoListado(p_colLista, p_strCodigo);
}

bool clsGestorValidar349::booValidarClaveOp(const Collection &p_colLista, const QString &p_strCodigo)
{
    return codigoListado(p_colLista, p_strCodigo);
}
