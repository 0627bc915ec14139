/*
 * Keeps a set of object definitions read from a database table and uses them to create, read,
 * change, copy, check and format instances, which are collections holding one item per property
 * name. Loading comes first: booCargarGestorObjetos hands the rows of one object at a time to
 * booCrearDefinicionObjeto, which stores the definition in m_Objetos and enters its box numbers in
 * m_colIndicePartidas. Later calls name an object, find its definition through definicion and pass
 * the question on to it. Lookups share a small cache that is dropped when m_Objetos changes.
 * Failures are mostly shown as boxes and answered with a fallback value, so a result often has to
 * be read together with what was left in the output arguments.
 */
#include "clsgestorObjetos.h"

#include "Avisos.h"
#include "CodePage.h"
#include "FCC.h"
#include "Folders.h"
#include "KVG_BAS.h"
#include "TextoPropio.h"
#include "Idioma.h"

#include <QDir>
#include <QFile>

namespace {

using TipoMemoria = clsDefinicionObjeto::TipoMemoria;

const QString kTituloRecuperar = QStringLiteral("Recuperar Valor");
const QString kTituloAsignar = QStringLiteral("Asignar Valor");
const QString kTituloCrearObjeto = QStringLiteral("Crear Objeto");
const QString kTituloCampoVacio = QStringLiteral("Comprobar campo vacío");
const QString kTituloCopiar = QStringLiteral("Copiar Objeto");
const QString kTituloAgregarObjeto = QStringLiteral("Agregar Objeto");
const QString kTituloAgregarObjetos = QStringLiteral("Agregar Objetos");
const QString kTituloCargar = QStringLiteral("Cargar Gestor Objetos");
const QString kTituloCrearDefinicion = QStringLiteral("Crear Definicion Objeto");
const QString kTituloAgregarIndice = QStringLiteral("Agregar Indice");
const QString kTituloCamposXML = QStringLiteral("colObtenerCamposVariableXML");
const QString kTituloAgregarItem = QStringLiteral("booAgregarItemTablaPartidas");

// The match is exact and nothing is converted here: a Long offered for a CUR property is refused
// even though it would fit. Otro accepts every kind, because a property of an unknown TIPO has no
// kind to compare with.
bool tipoAceptado(TipoMemoria p_tipo, VarType p_clase)
{
    switch (p_tipo) {
    case TipoMemoria::CUR: return p_clase == VarType::Currency;
    case TipoMemoria::LNG: return p_clase == VarType::Long;
    case TipoMemoria::BOO: return p_clase == VarType::Boolean;
    case TipoMemoria::STR: return p_clase == VarType::String;
    case TipoMemoria::Otro: return true;
    }
    // Reached just for a value outside the enumerators, since every named case returns above.
    return true;
}

// The item converted to the kind of the holder it is read into.
std::optional<Variant> convertir(const Variant &p_item, VarType p_clase, int &p_lngError)
{
    // The target kind comes from the caller's holder, not from the item. When the conversion fails
    // the answer is nullopt and p_lngError carries the number that recuperar shows in its box, so
    // a new case must fill it too.
    switch (p_clase) {
    case VarType::Currency:
        if (auto valor = p_item.toCurrency(&p_lngError))
            return Variant(*valor);
        return std::nullopt;
    case VarType::Long:
        if (auto valor = p_item.toLong(&p_lngError))
            return Variant(*valor);
        return std::nullopt;
    case VarType::Boolean:
        if (auto valor = p_item.toBool(&p_lngError))
            return Variant(*valor);
        return std::nullopt;
    case VarType::String:
        if (auto valor = p_item.toText(&p_lngError))
            return Variant(*valor);
        return std::nullopt;
    // A holder of another kind, such as an empty Variant, sets no target, so the item goes through
    // unchanged.
    default: return p_item;
    }
}

// An empty holder of the memory type's kind.
Variant contenedor(TipoMemoria p_tipo)
{
    // The kind of the holder matters more than its value: recuperar tests it against the
    // property's type and converts the item to it. The zero, false or empty text is what remains
    // in the holder if the read fails.
    switch (p_tipo) {
    case TipoMemoria::CUR: return Variant(Currency());
    case TipoMemoria::LNG: return Variant(int32_t(0));
    case TipoMemoria::BOO: return Variant(false);
    case TipoMemoria::STR: return Variant(QString());
    case TipoMemoria::Otro: break;
    }
    return Variant();
}

// The text of a value in the value list shown to the user.
QString textoParaLista(const Variant &p_valor, const QString &p_strIdioma)
{
    // The language affects just the two Boolean words; amounts and other values read the same in
    // both languages.
    const bool euskera = Idioma::leer(p_strIdioma).booEuskera();
    switch (p_valor.type()) {
    case VarType::Currency:
        // The amount's text comes with a point, which is exchanged for the configured separator.
        // With a comma configured, "12.5" is listed as "12,5".
        return p_valor.peek<Currency>()->toString().replace(u'.', strSeparadorDecimal()).trimmed();
    case VarType::Boolean:
        if (*p_valor.peek<bool>())
            return euskera ? QStringLiteral("Egia") : QStringLiteral("Verdadero");
        return euskera ? QStringLiteral("Gezurra") : QStringLiteral("Falso");
    default: return p_valor.toString().trimmed();
    }
}

// Builds the key form used both to write and to search the box-number index, and by booContador
// for counters. Number 27 gives "K_27". Changing it in one place alone would make entries
// impossible to find.
QString claveNumero(int32_t p_lngNumero) { return QStringLiteral("K_%1").arg(p_lngNumero); }

}  // namespace

// --- Lookup of definitions ---------------------------------------------------------------

clsDefinicionObjeto *clsgestorObjetos::definicion(const QString &p_strObjeto) const
{
    // Two tests are needed: sameAs notices that m_Objetos was replaced by another collection, as a
    // new load does, and the change counts notice additions or removals in the same one. The
    // cached pointers do not own their definitions, so using them after either change could reach
    // a destroyed object.
    if (!m_porNombreDe.sameAs(m_Objetos) || m_porNombreCambios != m_Objetos.data()->changeCounts()) {
        m_porNombre.clear();
        m_ultima = nullptr;
        m_porNombreDe = m_Objetos;
        m_porNombreCambios = m_Objetos.data()->changeCounts();
    } else if (m_ultima && p_strObjeto == m_ultimoNombre) {
        // A record's properties are asked one after another under one object name.
        return m_ultima;
    } else if (const auto hallada = m_porNombre.constFind(p_strObjeto); hallada != m_porNombre.constEnd()) {
        // The second request for a name arrives here and makes it the last one used; from the
        // third in a row the plain text comparison above answers. The first request goes through
        // m_Objetos and fills m_porNombre.
        m_ultimoNombre = hallada.key();
        m_ultima = *hallada;
        return *hallada;
    }
    const Variant *item = m_Objetos.find(p_strObjeto);
    // An unknown name is not remembered, so it is searched again on the next call and is found as
    // soon as it has been added.
    if (!item)
        return nullptr;
    const auto *objeto = item->peek<std::shared_ptr<ObjectBase>>();
    // An item that holds no object, or an object of another class, gives a null pointer and is
    // treated like a name that is not there.
    clsDefinicionObjeto *encontrada = objeto ? dynamic_cast<clsDefinicionObjeto *>(objeto->get()) : nullptr;
    if (encontrada) {
        m_porNombre.insert(textoPropio(p_strObjeto), encontrada);
    }
    return encontrada;
}

// The definition, or the failed lookup's box (and, for a getter of two steps, the box of the
// read from the definition that is not there).
clsDefinicionObjeto *clsgestorObjetos::definicionAvisando(const QString &p_strObjeto, const QString &p_strTitulo,
                                                          bool p_booDosPasos) const
{
    clsDefinicionObjeto *encontrada = definicion(p_strObjeto);
    if (!encontrada) {
        gobj::avisarError(p_strTitulo, kErrInvalidProcedureCall);
        if (p_booDosPasos)
            gobj::avisarError(p_strTitulo, kErrObjectRequired);
    }
    return encontrada;
}

// --- Attribute getters -------------------------------------------------------------------

#define GOBJ_GETTER(tipo, nombre, titulo, dosPasos, fallback)                                                    \
    tipo clsgestorObjetos::nombre(const QString &p_strObjeto, const QString &p_strPropiedad)                       \
    {                                                                                                            \
        clsDefinicionObjeto *encontrada = definicionAvisando(p_strObjeto, QStringLiteral(titulo), dosPasos);      \
        return encontrada ? encontrada->nombre(p_strPropiedad) : fallback;                                       \
    }

// Each line expands to a method that finds the definition and forwards to the definition's method
// of the same name. The arguments are result type, method, box title, whether an unknown object
// shows a second box, and the fallback. For varValorDefecto the fallback is an empty text rather
// than an empty Variant, the same answer the definition gives after a failure.
GOBJ_GETTER(Variant, varValorDefecto, "Valor Por defecto de una Propiedad", false, Variant(QString()))
GOBJ_GETTER(bool, booAdmiteNegativo, "Comprobar Admite Negativos", false, false)
GOBJ_GETTER(int32_t, lngContadorAlternativo, "Comprobar Admite Negativos", false, 0)
GOBJ_GETTER(QString, strTipoMemoria, "Tipo", true, QString())
GOBJ_GETTER(QString, strTipoExterno, "Tipo externo", true, QString())
GOBJ_GETTER(QString, strTipoSalida, "Tipo salida", true, QString())
GOBJ_GETTER(QString, strModalidad, "Modalidad", true, QString())
GOBJ_GETTER(QString, strTag, "TAG", false, QString())
GOBJ_GETTER(bool, booSubPartida, "SubPartida", false, false)
GOBJ_GETTER(int32_t, lngContador, "Contador", false, 0)
GOBJ_GETTER(int32_t, lngPartida, "Partida", false, 0)
GOBJ_GETTER(int32_t, intDecimales, "Partida", false, 0)
GOBJ_GETTER(QString, strTipoDato, "Partida", false, QString())
GOBJ_GETTER(int32_t, lngNumero, "Numero", false, 0)
GOBJ_GETTER(int32_t, lngLongitudExterna, "Longitud externa", false, 0)
GOBJ_GETTER(int32_t, lngLongitudSalida, "Longitud salida", false, 0)

#undef GOBJ_GETTER

QString clsgestorObjetos::strDescripcion(const QString &p_strObjeto, const QString &p_strPropiedad,
                                         const QString &p_strIdioma)
{
    clsDefinicionObjeto *encontrada = definicionAvisando(p_strObjeto, QStringLiteral("Obtener Descripción"));
    return encontrada ? encontrada->strDescripcion(p_strPropiedad, p_strIdioma) : QString();
}

QString clsgestorObjetos::VersionPath() const { return platform::programFolder(); }

// --- Loading -----------------------------------------------------------------------------

bool clsgestorObjetos::booCargarGestorObjetos(platform::Database &p_Dtb, const QString &p_strTabla)
{
    bool fallo = false;
    // Both collections are replaced before the table name is checked, so a refused name or a
    // failed first query leaves the manager empty instead of keeping the previous definitions.
    // They must be reset together, because the index refers to objects by name.
    m_colIndicePartidas = Collection();
    m_Objetos = Collection();

    // The name goes between brackets, where a "]" would end it and let the rest into the statement.
    if (p_strTabla.contains(u']') || p_strTabla.trimmed().isEmpty()) {
        gobj::avisar(kTituloCargar, QStringLiteral("El nombre de tabla '%1' no es válido.").arg(p_strTabla));
        return false;
    }
    const QString tabla = u'[' + p_strTabla + u']';
    // One query lists the object names, then one query per name reads its rows. A table without
    // rows gives an empty list, which counts as a successful load with no objects.
    const std::optional<Collection> nombres = KVG_BAS::colConsultaDAO(
        p_Dtb, QStringLiteral("SELECT DISTINCT [OBJETO] FROM %1 ORDER BY [OBJETO]").arg(tabla), 0, QString(), true,
        false, false);
    if (!nombres)
        return false;

    for (const Collection::Entry &entrada : *nombres) {
        const std::optional<Collection> fila = entrada.value.toCollection();
        const Variant *valor = fila ? fila->find(QStringLiteral("OBJETO")) : nullptr;
        if (!valor) {
            gobj::avisarError(kTituloCargar, kErrInvalidProcedureCall);
            // A failing object is recorded and the loop goes on, so one load reports every object
            // with problems and still loads the rest. The final result is true only if none
            // failed.
            fallo = true;
            continue;
        }
        const QString objeto = valor->toString();
        QString literal = objeto;
        // The name stands between single quotes in the statement, so a quote inside it is doubled:
        // D'A is sent as 'D''A'. The messages below use the untouched name in `objeto`.
        literal.replace(u'\'', QStringLiteral("''"));
        // The order of the rows matters beyond display: it becomes the order of the definition's
        // properties, and so that of new instances, of property lists and of the 1-based positions
        // used by ListaValores.
        const std::optional<Collection> filas = KVG_BAS::colConsultaDAO(
            p_Dtb, QStringLiteral("SELECT * FROM %1 WHERE [OBJETO] = '%2' ORDER BY [ORDEN]").arg(tabla, literal), 0,
            QString(), true, false, false);
        if (!filas) {
            gobj::avisar(QString(),
                         QStringLiteral("Error al recuperar las propiedades del objeto '%1'.").arg(objeto));
            fallo = true;
            continue;
        }
        if (!booCrearDefinicionObjeto(objeto, *filas)) {
            gobj::avisar(QString(), QStringLiteral("Error al cargar el objeto '%1'.").arg(objeto),
                         platform::MsgIcon::None);
            fallo = true;
        }
    }
    return !fallo;
}

// Builds one definition from its rows and stores it under the object's name. A row that cannot be
// loaded ends the loop, while a repeated box number only marks the failure and lets the remaining
// rows load.
bool clsgestorObjetos::booCrearDefinicionObjeto(const QString &p_strObjeto, const Collection &p_Filas)
{
    bool fallido = false;
    auto nueva = std::make_shared<clsDefinicionObjeto>();
    nueva->setStrNombre(p_strObjeto);
    for (const Collection::Entry &entrada : p_Filas) {
        const std::optional<Collection> fila = entrada.value.toCollection();
        if (!fila || !nueva->booCargarPropiedad(*fila)) {
            fallido = true;
            break;
        }
        // The pointer needs no test here: booCargarPropiedad has just accepted the row, and it
        // refuses a row without CAMPO.
        const QString campo = fila->find(QStringLiteral("CAMPO"))->toString();
        // The number is asked of the definition, not read from the row, so the index holds the
        // same converted value that lngPartida gives later. This is why the row must be loaded
        // into the definition first.
        if (!booAgregarIndicePartida(nueva->lngPartida(campo), p_strObjeto, campo))
            fallido = true;
    }
    // A definition that failed half-way stays usable with the rows loaded before.
    if (p_strObjeto.isEmpty() || !m_Objetos.tryAdd(Variant(std::shared_ptr<ObjectBase>(nueva)), p_strObjeto))
        gobj::avisarError(kTituloCrearDefinicion,
                          p_strObjeto.isEmpty() ? kErrInvalidProcedureCall : kErrDuplicateKey);
    return !fallido;
}

bool clsgestorObjetos::booAgregarIndicePartida(int32_t p_lngPartida, const QString &p_strObjeto,
                                               const QString &p_strPropiedad)
{
    // Zero stands for a property without a box number. It is also the getter's fallback, so a
    // number that could not be read is left out of the index and is not taken as a failure here.
    if (p_lngPartida == 0)
        return true;
    Collection entrada;
    entrada.add(Variant(p_strObjeto), QStringLiteral("OBJETO"));
    entrada.add(Variant(p_strPropiedad), QStringLiteral("PROPIEDAD"));
    entrada.add(Variant(p_lngPartida), QStringLiteral("PARTIDA"));
    // The index covers all objects together, so a number may appear once in the whole table, not
    // once per object. If two properties carry 27, the first keeps "K_27" and the second gets the
    // box and false.
    if (!m_colIndicePartidas.tryAdd(Variant(entrada), claveNumero(p_lngPartida))) {
        gobj::avisar(kTituloAgregarIndice,
                     QStringLiteral("Hay dos propiedades con el mismo número de partida '%1'").arg(p_lngPartida));
        return false;
    }
    return true;
}

void clsgestorObjetos::ObtenerListaPropiedades(const QString &p_strObjeto, Collection &p_Lista)
{
    if (clsDefinicionObjeto *encontrada =
            definicionAvisando(p_strObjeto, QStringLiteral("Obtener Lista Propiedades"), true))
        encontrada->ObtenerListaPropiedades(p_Lista);
}

void clsgestorObjetos::MostrarValoresObjeto(const QString &p_strRuta, const Collection &p_Valores,
                                            const QString &p_strObjeto)
{
    // The object name becomes part of a file name: it must not lead out of the folder.
    if (p_strObjeto.contains(u'/') || p_strObjeto.contains(QChar(0)))
        return;
    // For an object CAB the file is KVO_CAB.TXT in the given folder.
    QFile fichero(QDir(p_strRuta).filePath(QStringLiteral("KVO_") + p_strObjeto + QStringLiteral(".TXT")));
    // Opening empties an existing file, and it happens before the definition is looked up. An
    // unknown object therefore leaves an empty file behind, without a box.
    if (!fichero.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    clsDefinicionObjeto *encontrada = definicion(p_strObjeto);
    if (!encontrada)
        return;
    Collection propiedades;
    encontrada->ObtenerListaPropiedades(propiedades);
    QString lineas;
    for (const Collection::Entry &entrada : propiedades) {
        const QString nombre = entrada.value.toString();
        const Variant *valor = p_Valores.find(nombre);
        // The first property without a value ends the listing; the lines gathered before it are
        // still written below.
        if (!valor)
            break;
        lineas += nombre + u'=' + valor->toString() + QStringLiteral("\r\n");
    }
    // The whole text is converted and written at once, after the loop.
    fichero.write(platform::toAnsi(lineas));
}

bool clsgestorObjetos::booObtenerObjetoyPropiedadPorPartida(int32_t p_lngPartida, QString &p_strObjeto,
                                                            QString &p_strPropiedad)
{
    // Both outputs are emptied first, so after a false answer the caller finds empty texts and not
    // the names of an earlier search.
    p_strObjeto.clear();
    p_strPropiedad.clear();
    const Variant *item = m_colIndicePartidas.find(claveNumero(p_lngPartida));
    const std::optional<Collection> entrada = item ? item->toCollection() : std::nullopt;
    if (!entrada)
        return false;
    const Variant *objeto = entrada->find(QStringLiteral("OBJETO"));
    const Variant *propiedad = entrada->find(QStringLiteral("PROPIEDAD"));
    if (!objeto || !propiedad)
        return false;
    p_strObjeto = objeto->toString();
    p_strPropiedad = propiedad->toString();
    return true;
}

bool clsgestorObjetos::booExisteNumeroPartida(int32_t p_lngPartida)
{
    return m_colIndicePartidas.contains(claveNumero(p_lngPartida));
}

// --- Instances ---------------------------------------------------------------------------

Variant clsgestorObjetos::ListaValores(const QString &p_strObjeto, const Collection &p_Valores, Collection &p_Lista,
                                      const QString &p_strIdioma)
{
    const QString titulo = QStringLiteral("Lista Valores");
    // The list is emptied before the lookup, so an unknown object gives an empty list. The
    // method's result is an empty Variant in every case; the answer is in p_Lista.
    p_Lista.clear();
    clsDefinicionObjeto *encontrada = definicionAvisando(p_strObjeto, titulo);
    if (!encontrada)
        return Variant();
    const int numero = encontrada->numeroPropiedades();
    // Positions in the definition start at 1. The name that comes back is trimmed and upper-cased,
    // and that form is used to search the values and is shown as PROPIEDAD.
    for (int i = 1; i <= numero; ++i) {
        const QString nombre = encontrada->strPropiedad(int16_t(i));
        QString valor;
        if (const Variant *item = p_Valores.find(nombre))
            valor = textoParaLista(*item, p_strIdioma);
        else
            gobj::avisarError(titulo, kErrInvalidProcedureCall);
        // A row is added even when the value is missing: after the box, VALOR stays empty. The
        // list thus has one row per property, in the definition's order.
        Collection entrada;
        entrada.add(Variant(nombre), QStringLiteral("PROPIEDAD"));
        entrada.add(Variant(encontrada->strDescripcion(nombre, p_strIdioma)), QStringLiteral("DESCRIPCION"));
        entrada.add(Variant(valor), QStringLiteral("VALOR"));
        p_Lista.add(Variant(entrada));
    }
    return Variant();
}

// Reads one item into a holder whose kind on entry says what the caller expects. The kind must fit
// the property's memory type, or the read is refused with a box. p_valor is written just on the
// two successful paths; booVacio and booCopiarObjeto depend on it keeping its content otherwise.
bool clsgestorObjetos::recuperar(const QString &p_strObjeto, const QString &p_strPropiedad, Variant &p_valor,
                                 const Collection &p_Objeto)
{
    clsDefinicionObjeto *encontrada = definicionAvisando(p_strObjeto, kTituloRecuperar);
    if (!encontrada)
        return false;
    const TipoMemoria tipo = encontrada->tipoMemoria(p_strPropiedad);
    if (!tipoAceptado(tipo, p_valor.type())) {
        gobj::avisar(kTituloRecuperar, QStringLiteral("Intenta recuperar la propiedad '%1' del objeto '%2' una "
                                                      "variable que no es del tipo '%3'")
                                           .arg(p_strPropiedad, p_strObjeto, encontrada->strTipoMemoria(p_strPropiedad)));
        return false;
    }
    const Variant *item = p_Objeto.find(p_strPropiedad);
    if (!item) {
        gobj::avisarError(kTituloRecuperar, kErrInvalidProcedureCall);
        return false;
    }
    // An item of the expected kind is copied as it is, and for Otro whatever the item holds is
    // handed over.
    if (tipo == TipoMemoria::Otro || item->type() == p_valor.type()) {
        p_valor = *item;
        return true;
    }
    int error = 0;
    // Here the holder has the right kind but the stored item does not, for example a text "12" in
    // a LNG property, which toLong is asked to turn into a Long.
    std::optional<Variant> convertido = convertir(*item, p_valor.type(), error);
    if (!convertido) {
        gobj::avisarError(kTituloRecuperar, error);
        return false;
    }
    p_valor = std::move(*convertido);
    return true;
}

bool clsgestorObjetos::RecuperarValor(const QString &p_strObjeto, const QString &p_strPropiedad, Variant &p_valor,
                                      const Collection &p_Objeto)
{
    // The outcome of the read is not passed on: the result is false after success too. A caller
    // has to look at p_valor, which keeps its previous content when the read failed.
    recuperar(p_strObjeto, p_strPropiedad, p_valor, p_Objeto);
    return false;
}

bool clsgestorObjetos::AsignarValor(const QString &p_strObjeto, const QString &p_strPropiedad, const Variant &p_valor,
                                    Collection &p_Objeto)
{
    // A property whose type was read before, with a value of that type: no box can be due, and
    // the item is found once, by the move itself. Anything else goes step by step with its box.
    if (clsDefinicionObjeto *conocida = definicion(p_strObjeto)) {
        // This lookup shows no box. In the condition below the move stands last, so the instance
        // is not touched unless the type is known and accepts the value; if the item is missing,
        // control falls to the steps that show the box.
        const std::optional<TipoMemoria> tipo = conocida->tipoMemoriaConocido(p_strPropiedad);
        if (tipo && tipoAceptado(*tipo, p_valor.type()) && p_Objeto.moveToEnd(p_strPropiedad, p_valor))
            return false;
    }
    // The item is tested before the object, so when both are unknown a single box, the one for the
    // item, is shown. An assignment replaces an existing item and does not create one, which is
    // why an instance must come from booCrearObjeto first.
    if (!p_Objeto.contains(p_strPropiedad)) {
        gobj::avisarError(kTituloAsignar, kErrInvalidProcedureCall);
        return false;
    }
    clsDefinicionObjeto *encontrada = definicionAvisando(p_strObjeto, kTituloAsignar);
    if (!encontrada)
        return false;
    // Reading the type here also makes the definition keep it, so later assignments to the same
    // property can take the short path above.
    const TipoMemoria tipo = encontrada->tipoMemoria(p_strPropiedad);
    if (!tipoAceptado(tipo, p_valor.type())) {
        gobj::avisar(kTituloAsignar, QStringLiteral("Intenta asignar a la propiedad '%1' del objeto '%2' una "
                                                    "variable que no es del tipo '%3'")
                                         .arg(p_strPropiedad, p_strObjeto, encontrada->strTipoMemoria(p_strPropiedad)));
        return false;
    }
    // The new value goes to the end under the same key; every access is by key.
    p_Objeto.moveToEnd(p_strPropiedad, p_valor);
    return false;
}

bool clsgestorObjetos::booCrearObjeto(const QString &p_strObjeto, Collection &p_Objeto)
{
    clsDefinicionObjeto *encontrada = definicionAvisando(p_strObjeto, kTituloCrearObjeto);
    return encontrada && encontrada->booCrearObjeto(p_Objeto);
}

// Tells whether a property holds nothing: zero for CUR and LNG, blank text for STR, so "  " is
// empty. Each holder starts at its empty value and recuperar leaves it alone on failure, so a
// missing item counts as empty after its box.
bool clsgestorObjetos::booVacio(const QString &p_strObjeto, const QString &p_strPropiedad, const Collection &p_Objeto)
{
    const QString tipo = strTipoMemoria(p_strObjeto, p_strPropiedad);
    if (tipo == u"CUR") {
        Variant valor{Currency()};
        recuperar(p_strObjeto, p_strPropiedad, valor, p_Objeto);
        return valor.peek<Currency>()->raw() == 0;
    }
    if (tipo == u"LNG") {
        Variant valor{int32_t(0)};
        recuperar(p_strObjeto, p_strPropiedad, valor, p_Objeto);
        return *valor.peek<int32_t>() == 0;
    }
    // A Boolean is never empty, because false is a value like true. A mandatory BOO property
    // therefore cannot fail the mandatory test through this method.
    if (tipo == u"BOO")
        return false;
    if (tipo == u"STR") {
        Variant valor{QString()};
        recuperar(p_strObjeto, p_strPropiedad, valor, p_Objeto);
        return valor.peek<QString>()->trimmed().isEmpty();
    }
    // An unknown object ends here as well: strTipoMemoria shows its two boxes and returns an empty
    // text, which matches none of the types, so this box follows with an empty type.
    gobj::avisar(QStringLiteral("Gestor de Objetos"),
                 QStringLiteral("La propiedad '%1' del objeto '%2' tiene un tipo desconocido '%3'")
                     .arg(p_strPropiedad, p_strObjeto, tipo));
    return false;
}

bool clsgestorObjetos::booContador(const QString &p_strObjeto, const QString &p_strPropiedad,
                                   const Collection & /*p_Objeto*/, QString &p_strKey)
{
    // p_strKey is changed just when there is a counter: counter 15 gives "K_15", the key form
    // under which the definition stores the texts of a MAC collection. With counter 0 the caller's
    // text stays as it was.
    const int32_t contador = lngContador(p_strObjeto, p_strPropiedad);
    if (contador == 0)
        return false;
    p_strKey = claveNumero(contador);
    return true;
}

bool clsgestorObjetos::booErrorDatoObligatorio(const QString &p_strObjeto, const QString &p_strPropiedad,
                                               const Collection &p_Objeto)
{
    clsDefinicionObjeto *encontrada = definicionAvisando(p_strObjeto, kTituloCampoVacio);
    // True means mandatory and empty. An unknown object answers false after its box, so false
    // alone does not prove that the data is complete.
    return encontrada && errorDatoObligatorio(*encontrada, p_strObjeto, p_strPropiedad, p_Objeto);
}

bool clsgestorObjetos::errorDatoObligatorio(clsDefinicionObjeto &p_Definicion, const QString &p_strObjeto,
                                            const QString &p_strPropiedad, const Collection &p_Objeto,
                                            qsizetype p_posicion)
{
    // Asked for every property of every validated record: one lookup when no box can be due.
    if (const std::optional<bool> conocido =
            p_Definicion.errorObligatorioSinAviso(p_strPropiedad, p_Objeto, p_posicion))
        return *conocido;
    // The order keeps optional properties quiet: booVacio, with its possible boxes, runs just for
    // mandatory ones. These two calls also make the definition keep the mark and the type, which
    // is what lets later records be answered by the short path above.
    return p_Definicion.booObligatorio(p_strPropiedad) && booVacio(p_strObjeto, p_strPropiedad, p_Objeto);
}

bool clsgestorObjetos::siguienteErrorDatoObligatorio(const QString &p_strObjeto, const QStringList &p_strPropiedades,
                                                     qsizetype &p_posicion, const Collection &p_Objeto)
{
    // Nothing in the walk changes the definitions, so the one found serves every property.
    // The names are mostly the definition's own list, each at its row's position.
    clsDefinicionObjeto *encontrada = nullptr;
    while (p_posicion >= 0 && p_posicion < p_strPropiedades.size()) {
        // The position moves on before the test, so on a true answer the failing property is at
        // p_posicion - 1 and the next call resumes after it. With A, B, C and only B failing, a
        // start at 0 returns true with p_posicion 2; the next call tests C and returns false with
        // 3.
        const qsizetype posicion = p_posicion++;
        const QString &propiedad = p_strPropiedades[posicion];
        // While the object is not found the search is repeated for every name, so an unknown
        // object shows one box per property in the list.
        if (!encontrada)
            encontrada = definicionAvisando(p_strObjeto, kTituloCampoVacio);
        if (encontrada && errorDatoObligatorio(*encontrada, p_strObjeto, propiedad, p_Objeto, posicion))
            return true;
    }
    return false;
}

std::optional<bool> clsgestorObjetos::obligatorioConocido(const QString &p_strObjeto, const QString &p_strPropiedad)
{
    // Uses the silent lookup. No value can mean an unknown object or a mark that has not been read
    // yet, so the caller cannot take it for "not mandatory".
    clsDefinicionObjeto *encontrada = definicion(p_strObjeto);
    return encontrada ? encontrada->obligatorioConocido(p_strPropiedad) : std::nullopt;
}

bool clsgestorObjetos::booCopiarObjeto(const QString &p_strObjeto, const Collection &p_ObjOrigen,
                                       Collection &p_objDestino)
{
    // Shared by both ways of not finding the definition. It returns false so that each can end
    // with the boxes and the result in one statement.
    const auto noEncontrado = [&] {
        gobj::avisarError(kTituloCopiar, kErrInvalidProcedureCall);
        gobj::avisar(QString(), QStringLiteral("No se encuentra el objeto '%1' en la lista de objetos.").arg(p_strObjeto),
                     platform::MsgIcon::None);
        return false;
    };
    // An instance copied onto itself already holds every value: emptying it first would lose them.
    if (p_ObjOrigen.sameAs(p_objDestino))
        return definicion(p_strObjeto) ? true : noEncontrado();

    // The destination is emptied before the lookup, so when the object is unknown the caller gets
    // an empty collection and not the previous values.
    p_objDestino.clear();
    clsDefinicionObjeto *encontrada = definicion(p_strObjeto);
    if (!encontrada)
        return noEncontrado();
    // The defaults must be in place before the loop, because AsignarValor refuses a property that
    // has no item in the destination.
    encontrada->booCrearObjeto(p_objDestino);
    Collection nombres;
    encontrada->ObtenerListaPropiedades(nombres);
    for (const Collection::Entry &entrada : nombres) {
        const QString nombre = entrada.value.toString();
        QString tipoTexto;
        const TipoMemoria tipo = encontrada->tipoMemoria(nombre, &tipoTexto);
        // A new instance has no item for such a property, so there is nothing to assign. It is
        // reported and skipped, and the copy still ends with true, which says that the definition
        // was found, not that every value was copied.
        if (tipo == TipoMemoria::Otro) {
            gobj::avisar(kTituloCopiar, QStringLiteral("La propiedad '%1' del objeto '%2' tiene un tipo no tratable '%3'.")
                                            .arg(nombre, p_strObjeto, tipoTexto));
            continue;
        }
        // A property the origin lacks keeps its default: nothing is invented for it.
        Variant valor = contenedor(tipo);
        // Passing through recuperar gives the copy values of the declared kind even where the
        // origin holds another one: a LNG property stored as text arrives as a Long if it can be
        // converted, and otherwise keeps its default after a box.
        if (recuperar(p_strObjeto, nombre, valor, p_ObjOrigen))
            AsignarValor(p_strObjeto, nombre, valor, p_objDestino);
    }
    return true;
}

bool clsgestorObjetos::booAgregarObjeto_Col(const QString &p_strObjeto, const Collection &p_colObjetosOrigen,
                                            Collection &p_colObjetosDestino)
{
    // The object's name is the key in both collections, so the origin must have been filled under
    // the name of its definition.
    const Variant *item = p_colObjetosOrigen.find(p_strObjeto);
    const std::optional<Collection> origen = item ? item->toCollection() : std::nullopt;
    if (!origen) {
        gobj::avisar(kTituloAgregarObjeto,
                     QStringLiteral("No se encuentra el objeto '%1' en la colección origen de objetos.\n"
                                    "Compruebe que lo ha insertado con la clave correspondiente: '%1'")
                         .arg(p_strObjeto));
        return false;
    }
    Collection copia;
    // The instance is built anew from the definition instead of adding the origin's collection
    // itself, so later changes to one do not show in the other.
    if (!booCopiarObjeto(p_strObjeto, *origen, copia))
        return false;
    // If the name is already taken, the instance in the destination stays and the new copy is
    // dropped.
    if (!p_colObjetosDestino.tryAdd(Variant(copia), p_strObjeto)) {
        gobj::avisarError(kTituloAgregarObjeto, kErrDuplicateKey);
        gobj::avisar(kTituloAgregarObjeto,
                     QStringLiteral("No se puedo agregar el objeto '%1' a la colección destino de objetos.\n"
                                    "Compruebe que no le ha agregado antes.")
                         .arg(p_strObjeto));
        return false;
    }
    return true;
}

bool clsgestorObjetos::booAgregarObjetos(Collection &p_colDestino)
{
    // The destination is not emptied, so its earlier items remain, and one of the same name causes
    // a duplicate-key box. A definition that fails is left out and the others are still added;
    // false means that at least one is missing.
    bool correcto = true;
    for (const Collection::Entry &entrada : m_Objetos) {
        const auto *objeto = entrada.value.peek<std::shared_ptr<ObjectBase>>();
        auto *encontrada = objeto ? dynamic_cast<clsDefinicionObjeto *>(objeto->get()) : nullptr;
        if (!encontrada) {
            gobj::avisarError(kTituloAgregarObjetos, kErrTypeMismatch);
            correcto = false;
            continue;
        }
        Collection instancia;
        if (!encontrada->booCrearObjeto(instancia)) {
            gobj::avisar(QString(), QStringLiteral("No se pudo crear la definición del objeto '%1'.")
                                        .arg(encontrada->strNombre()));
            correcto = false;
            continue;
        }
        if (!p_colDestino.tryAdd(Variant(instancia), encontrada->strNombre())) {
            gobj::avisarError(kTituloAgregarObjetos, kErrDuplicateKey);
            correcto = false;
        }
    }
    return correcto;
}

int32_t clsgestorObjetos::lngNumObjetos() const { return m_Objetos.count(); }

QString clsgestorObjetos::strNombreObjeto(int32_t p_lngNum) const
{
    // The number starts at 1: with three objects, 1 to 3 are valid, and 0 or 4 give an empty text
    // without a box. The test must come before at(), whose result is used without a check.
    if (p_lngNum < 1 || p_lngNum > m_Objetos.count())
        return QString();
    const auto *objeto = m_Objetos.at(p_lngNum)->peek<std::shared_ptr<ObjectBase>>();
    const auto *encontrada = objeto ? dynamic_cast<const clsDefinicionObjeto *>(objeto->get()) : nullptr;
    return encontrada ? encontrada->strNombre() : QString();
}

// --- Views -------------------------------------------------------------------------------

bool clsgestorObjetos::booObtenerMAC_IMP(const Collection &p_ValoresObjeto, const QString &p_strNombreObjeto,
                                         Collection &p_MAC_IMP, bool p_booUtilizarContadorAlternativo,
                                         const QString &p_strIdioma)
{
    clsDefinicionObjeto *encontrada = definicionAvisando(p_strNombreObjeto, QStringLiteral("Obtener MAC_IMP"));
    return encontrada
           && encontrada->booObtenerMAC_IMP(p_ValoresObjeto, p_MAC_IMP, p_booUtilizarContadorAlternativo, p_strIdioma);
}

bool clsgestorObjetos::booObtenerMAC_FIC(const Collection &p_ValoresObjeto, const QString &p_strNombreObjeto,
                                         Collection &p_MAC_FIC, const Variant &p_booUtilizarContadorAlternativo)
{
    const QString titulo = QStringLiteral("Obtener MAC_FIC");
    bool correcto = true;
    int error = 0;
    // The choice arrives as a Variant and may not be readable as a Boolean. In that case the
    // normal counter is used and the texts are still gathered, but the result will be false.
    std::optional<bool> alternativo = p_booUtilizarContadorAlternativo.toBool(&error);
    if (!alternativo) {
        gobj::avisarError(titulo, error);
        correcto = false;
        alternativo = false;
    }
    clsDefinicionObjeto *encontrada = definicionAvisando(p_strNombreObjeto, titulo);
    // `correcto` stands last so that the collection is filled even after an unreadable choice.
    return encontrada && encontrada->booObtenerMAC_FIC(p_ValoresObjeto, p_MAC_FIC, *alternativo) && correcto;
}

bool clsgestorObjetos::booObtenerTablaPartidas(const Collection &p_ValoresObjeto, const QString &p_strNombreObjeto,
                                               Collection &p_TablaPartidas, bool p_booTexto)
{
    clsDefinicionObjeto *encontrada =
        definicionAvisando(p_strNombreObjeto, QStringLiteral("Obtener Tabla de Partidas"));
    return encontrada && encontrada->booObtenerTablaPartidas(p_ValoresObjeto, p_TablaPartidas, p_booTexto);
}

bool clsgestorObjetos::booAgregarItemTablaPartidas(int16_t p_lngPartida, const QString &p_strObjeto,
                                                   const QString &p_strPropiedad,
                                                   const Collection &p_colValoresObjeto, Collection &p_colPartidas)
{
    clsDefinicionObjeto *encontrada = definicionAvisando(p_strObjeto, kTituloAgregarItem);
    if (!encontrada) {
        gobj::avisar(QString(), QStringLiteral("No se encuentra el objeto '%1'.").arg(p_strObjeto));
        return false;
    }
    // Text properties do not go into the box table by this way. Leaving one out is the normal
    // case, so the answer is true and p_colPartidas stays unchanged.
    if (encontrada->tipoMemoria(p_strPropiedad) == TipoMemoria::STR)
        return true;
    const QString texto = encontrada->strValorTablaPartidas(p_strPropiedad, p_colValoresObjeto, false);
    // An empty text or a number below 1 adds nothing; a number already in the table gives false.
    return encontrada->booAgregarItemTablaPartidas(p_lngPartida, texto, p_colPartidas);
}

// --- XML variables -----------------------------------------------------------------------

std::optional<Collection> clsgestorObjetos::colObtenerCamposVariableXML(const QString &p_strObjeto)
{
    clsDefinicionObjeto *encontrada = definicionAvisando(p_strObjeto.trimmed().toUpper(), kTituloCamposXML);
    if (!encontrada) {
        gobj::avisar(QString(),
                     QStringLiteral("No se pudo recuperar la definición del objeto '%1'.").arg(p_strObjeto));
        return std::nullopt;
    }
    bool correcto = true;
    Collection lista;
    for (const Collection::Entry &entrada : encontrada->Propiedades()) {
        const std::optional<Collection> fila = entrada.value.toCollection();
        const Variant *campo = fila ? fila->find(QStringLiteral("CAMPO")) : nullptr;
        const Variant *variable = fila ? fila->find(QStringLiteral("VAR_XML")) : nullptr;
        // A row lacking either column makes the whole answer nullopt, but the loop goes on so that
        // each such row shows its box.
        if (!campo || !variable) {
            gobj::avisarError(kTituloCamposXML, kErrInvalidProcedureCall);
            correcto = false;
            continue;
        }
        // A blank VAR_XML means that the property takes no variable. If all are blank the answer
        // is an empty list, which callers must tell apart from the nullopt of a failure.
        if (variable->toString().trimmed().isEmpty())
            continue;
        Collection item;
        item.add(Variant(campo->toString()), QStringLiteral("CAMPO"));
        item.add(Variant(variable->toString()), QStringLiteral("VAR_XML"));
        lista.add(Variant(item));
    }
    if (!correcto)
        return std::nullopt;
    return lista;
}

bool clsgestorObjetos::booAsignarVariablesXML(const QString &p_strObjeto, int32_t p_lngDeclaracion,
                                              Collection &p_colObjeto)
{
    const std::optional<Collection> campos = colObtenerCamposVariableXML(p_strObjeto);
    if (!campos) {
        gobj::avisar(QString(), QStringLiteral("No se pudo recuperar la lista de campos variable XML"));
        return false;
    }
    // The wider type is needed for the sign change below: the lowest 32-bit number has no positive
    // counterpart in 32 bits.
    const int64_t declaracion = p_lngDeclaracion;
    // The sign is put in front separately so that the zeros fall between it and the digits: 7
    // gives "0007", -7 gives "-0007", and 12345 stays "12345".
    const QString numero = (declaracion < 0 ? QStringLiteral("-") : QString())
                           + QString::number(declaracion < 0 ? -declaracion : declaracion).rightJustified(4, u'0');
    for (const Collection::Entry &entrada : *campos) {
        // Every entry was built as a collection with both keys by colObtenerCamposVariableXML, so
        // the conversion and the two reads need no test.
        const Collection item = *entrada.value.toCollection();
        const QString campo = item.item(QStringLiteral("CAMPO")).toString();
        const QString variable = item.item(QStringLiteral("VAR_XML")).toString().trimmed().toUpper();
        // Declaration 7 and variable total give the text "($0007$TOTAL$)". Because the value is a
        // text, AsignarValor takes it for STR properties; for CUR, LNG or BOO it shows its box and
        // the property keeps its value, while this method still returns true.
        AsignarValor(p_strObjeto, campo, Variant(QStringLiteral("($%1$%2$)").arg(numero, variable)), p_colObjeto);
    }
    return true;
}
