/*
 * Builds the SQL statements of one table from instances in memory, and carries a row read from it
 * back into them. Loading the table comes first and empties whatever was remembered. For INSERT,
 * UPDATE, SELECT and DELETE the fixed text of each kind is built once, the values are read through
 * the fields, and the two are joined with marks and bound values, or with literals where a value
 * cannot be bound. Definitions and instances are compared with those seen last, so unchanged
 * values are not converted again. The free consultation takes a path of its own and writes
 * literals only.
 */
#include "clsConexionTabla.h"

#include "Avisos.h"
#include "FCC.h"
#include "HelperSupport.h"
#include "MessageBox.h"
#include "SqlTexto.h"
#include "StorageSupport.h"
#include "clsDefinicionObjeto.h"
#include "clsgestorObjetos.h"

#include <QVarLengthArray>
#include <algorithm>

using helpers::reportFailure;
using helpers::trimBlanks;
using helpers::upperTrim;

namespace {

const QString kTituloCONSULTA = QStringLiteral("Generar CONSULTA");
const QString kTituloBAS_MEM = QStringLiteral("BAS->MEM");

bool mismoNombre(const QString &p_strA, const QString &p_strB)
{
    return p_strA.compare(p_strB, Qt::CaseInsensitive) == 0;
}

// The comparison operators a consultation may write between a field and its value.
bool booOperadorAdmitido(const QString &p_strOperador)
{
    // An admitted operator goes into the statement as it stands. The search minds the case, so
    // "like" passes only because booGenerarCONSULTA puts it in capitals first.
    static const QStringList admitidos = {QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("<"),
                                          QStringLiteral(">"),  QStringLiteral("<="), QStringLiteral(">="),
                                          QStringLiteral("LIKE")};
    return admitidos.contains(p_strOperador);
}

}  // namespace

// The comparison is exact and the fields hold capitals, so the caller must pass object and
// property in capitals. When two fields hold the same property the first one loaded wins; with no
// match the name is empty.
QString clsConexionTabla::strNombreCampoBas(const QString &p_strObjeto, const QString &p_strPropiedad) const
{
    for (const auto &campoTabla : m_colCamposTabla) {
        if (campoTabla->strObjeto() == p_strObjeto && campoTabla->strPropiedad() == p_strPropiedad)
            return campoTabla->strNombre();
    }
    return {};
}

QString clsConexionTabla::strCampoAusente(const QString &p_strCampo) const
{
    return storage::textoIdioma("La tabla '%2' de la conexión '%3' no tiene el campo '%1'.",
                                "'%3' konexioko '%2' taulak ez du '%1' eremurik.")
        .arg(p_strCampo, m_strNombre, m_strConexion);
}

// Ignores case, unlike strNombreCampoBas. The pointer still belongs to the table and dies at the
// next booCargarTabla; null means the table has no such field.
const clsConexionCampo *clsConexionTabla::campo(const QString &p_strNombre) const
{
    for (const auto &campoTabla : m_colCamposTabla) {
        if (mismoNombre(campoTabla->strNombre(), p_strNombre))
            return campoTabla.get();
    }
    return nullptr;
}

// Consumes p_Filas: each row is removed from the front once its field is in, so after a failure
// the collection still holds the row that failed and those behind it, and the table keeps the
// fields loaded up to then.
bool clsConexionTabla::booCargarTabla(const QString &p_strConexion, const QString &p_strTabla, Collection &p_Filas)
{
    try {
        m_colCamposTabla.clear();
        m_objetos.clear();
        m_objetoDeCampo.clear();
        m_formas = {};
        m_textosEnlazados.clear();
        // The seal must go together with the two vectors cleared below. If it stayed,
        // comprobarAtributos could find it still valid and leave them empty, while
        // booGenerarSentencia indexes them by object and by field. The forms go too, as they hold
        // indexes into the old fields.
        m_sello.reset();
        m_instanciasLeidas.clear();
        m_valoresLeidos.clear();
        m_strConexion = p_strConexion;
        m_strNombre = p_strTabla;
        if (!sqltexto::booNombreValido(m_strNombre)) {
            reportFailure(QStringLiteral("Cargar Tabla"), sqltexto::strNombreNoValido(p_strConexion, p_strTabla, p_strTabla));
            return false;
        }
        while (!p_Filas.isEmpty()) {
            auto nuevo = std::make_unique<clsConexionCampo>();
            if (!nuevo->booCargarPropiedades(p_strConexion, p_strTabla, storage::comoColeccion(p_Filas.item(1))))
                return false;
            // The lookup ignores case, so two rows naming one field are a duplicate. The throw
            // lands in the catch below, which shows it and returns false.
            if (campo(nuevo->strNombre()))
                throw RunError::fromNumber(kErrDuplicateKey);
            const auto objeto = std::find(m_objetos.cbegin(), m_objetos.cend(), nuevo->strObjeto());
            // For an object not seen before, the search ends at cend() and the difference is the
            // current size, which is just the index the object gets when it is added next. Fields
            // of objects X, Y and X give m_objetos {X, Y} and m_objetoDeCampo {0, 1, 0}.
            m_objetoDeCampo.push_back(size_t(objeto - m_objetos.cbegin()));
            if (objeto == m_objetos.cend())
                m_objetos.push_back(nuevo->strObjeto());
            m_colCamposTabla.push_back(std::move(nuevo));
            p_Filas.removeAt(1);
        }
        return true;
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Cargar Tabla"), storage::descripcionDe(error));
        return false;
    }
}

// Puts the separator only between two parts that are not blank, so a loop can start from an empty
// list: "" and "[A]" give "[A]", then "[B]" gives "[A], [B]". A blank element leaves the list as
// it was, trimmed.
QString clsConexionTabla::strAgregarALista(const QString &p_strLista, const QString &p_strElemento,
                                           const QString &p_strSeparador)
{
    const QString lista = trimBlanks(p_strLista);
    const QString elemento = trimBlanks(p_strElemento);
    if (elemento.isEmpty())
        return lista;
    if (lista.isEmpty())
        return elemento;
    return lista + p_strSeparador + elemento;
}

QString clsConexionTabla::strTitulo(Sentencia p_sentencia)
{
    switch (p_sentencia) {
    case Sentencia::Insert: return QStringLiteral("Generar Insert");
    case Sentencia::Update: return QStringLiteral("Generar Update");
    case Sentencia::Select: return QStringLiteral("Generar Select");
    case Sentencia::Delete: break;
    }
    return QStringLiteral("Generar Delete");
}

// Builds the fixed text of a statement once per kind and keeps it. The text is cut where each
// value goes, so there is one more piece than values. For key A and plain fields B and C, an
// UPDATE has the pieces "UPDATE ... SET [B]=", ", [C]=", " WHERE [A]=" and "", with campos {1, 2,
// 0}. The reference returned lasts until booCargarTabla empties m_formas.
const clsConexionTabla::Forma &clsConexionTabla::forma(Sentencia p_sentencia) const
{
    std::optional<Forma> &hecha = m_formas[size_t(p_sentencia)];
    if (hecha)
        return *hecha;
    Forma nueva;
    // The first piece must exist before anything is written, since escribir extends the last one.
    nueva.piezas.append(QString());
    const auto escribir = [&](const QString &p_strTexto) { nueva.piezas.last() += p_strTexto; };
    // "[A]=value" for each field that `p_incluir` takes, separated by `p_strSeparador`.
    const auto igualdades = [&](const QString &p_strSeparador, const auto &p_incluir) {
        bool primera = true;
        for (size_t indice = 0; indice < m_colCamposTabla.size(); ++indice) {
            const clsConexionCampo &campoTabla = *m_colCamposTabla[indice];
            if (!p_incluir(campoTabla))
                continue;
            if (!primera)
                escribir(p_strSeparador);
            primera = false;
            escribir(campoTabla.strNombreSQL() + u'=');
            nueva.campos.push_back(indice);
            // Closes the piece at the place of the value; whatever is written next, a separator or
            // " WHERE ", starts the following one.
            nueva.piezas.append(QString());
        }
    };
    const auto clave = [](const clsConexionCampo &p_Campo) { return p_Campo.booClave(); };
    const auto noClave = [](const clsConexionCampo &p_Campo) { return !p_Campo.booClave(); };
    const QString coma = QStringLiteral(", ");
    const QString y = QStringLiteral(" AND ");
    const QString nombres = CamposSQL().join(coma);
    const QString tabla = strNombreSQL();
    switch (p_sentencia) {
    case Sentencia::Insert:
        // The names come from CamposSQL and the values from the loop over the same fields, so both
        // lists have one order and the n-th value belongs to the n-th name.
        escribir(QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") + nombres + QStringLiteral(") VALUES ("));
        for (size_t indice = 0; indice < m_colCamposTabla.size(); ++indice) {
            if (indice > 0)
                escribir(coma);
            nueva.campos.push_back(indice);
            nueva.piezas.append(QString());
        }
        escribir(QStringLiteral(")"));
        break;
    case Sentencia::Update:
        escribir(QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET "));
        igualdades(coma, noClave);
        escribir(QStringLiteral(" WHERE "));
        igualdades(y, clave);
        break;
    case Sentencia::Select:
        escribir(QStringLiteral("SELECT ") + nombres + QStringLiteral(" FROM ") + tabla + QStringLiteral(" WHERE "));
        igualdades(y, clave);
        break;
    case Sentencia::Delete:
        escribir(QStringLiteral("DELETE FROM ") + tabla + QStringLiteral(" WHERE "));
        igualdades(y, clave);
        break;
    }
    // The inverse of campos: from a field's index to its place in the statement, kFuera when it
    // has none. In the UPDATE of A, B and C above, campos {1, 2, 0} turns into posiciones {2, 0,
    // 1}.
    nueva.posiciones.assign(m_colCamposTabla.size(), kFuera);
    for (size_t posicion = 0; posicion < nueva.campos.size(); ++posicion)
        nueva.posiciones[nueva.campos[posicion]] = posicion;
    hecha = std::move(nueva);
    return *hecha;
}

// Joins the pieces with one mark per value and remembers the result. The key tells apart the kind
// and which values are decimals, nothing else, so it holds only while all other links that reach
// here share one mark; a link with a mark of its own would need a place in the key.
QString clsConexionTabla::strTextoEnlazado(Sentencia p_sentencia, const Forma &p_Forma,
                                           std::span<const sqltexto::Enlace> p_Enlaces) const
{
    // The kind in the two low bits, one bit per value standing as a decimal above them.
    constexpr size_t kBitsForma = 62;
    quint64 clave = quint64(p_sentencia);
    for (size_t posicion = 0; posicion < p_Enlaces.size() && posicion < kBitsForma; ++posicion) {
        // The shift by 2 steps over the kind: decimals at positions 0 and 3 set bits 2 and 5,
        // adding 4 + 32 = 36 to it. The last position that fits, 61, uses bit 63.
        if (p_Enlaces[posicion] == sqltexto::Enlace::Decimal)
            clave |= quint64(1) << (posicion + 2);
    }
    // Beyond 62 values the key could not tell two statements apart, so the text is built anew each
    // time and not stored.
    const bool guardar = p_Enlaces.size() <= kBitsForma;
    if (guardar) {
        if (const auto hecho = m_textosEnlazados.constFind(clave); hecho != m_textosEnlazados.constEnd())
            return *hecho;
    }
    QString texto = p_Forma.piezas.first();
    // Value n is followed by piece n + 1, so p_Enlaces must have exactly one entry fewer than the
    // pieces.
    for (size_t posicion = 0; posicion < p_Enlaces.size(); ++posicion)
        texto += sqltexto::strMarca(p_Enlaces[posicion]) + p_Forma.piezas[qsizetype(posicion) + 1];
    if (guardar)
        m_textosEnlazados.insert(clave, texto);
    return texto;
}

// Decides whether what was remembered still holds, and must run before anything reads it. The seal
// is valid for the same manager, the same collection of definitions with equal change counts, and
// for each sealed object the same properties with equal counts. Any difference drops all of it:
// lengths, memory types, instances and values, since a converted value depends on the property's
// length. Though const, it writes to the table and its fields, so calls from two threads on one
// table need a lock outside.
void clsConexionTabla::comprobarAtributos(clsgestorObjetos &p_GestorObjetos) const
{
    const Collection definiciones = p_GestorObjetos.Objetos();
    bool vigente = m_sello && m_sello->gestor == &p_GestorObjetos && m_sello->definiciones.sameAs(definiciones) &&
                   m_sello->cambios == definiciones.changeCounts();
    for (size_t indice = 0; vigente && m_sello && indice < m_sello->objetos.size(); ++indice) {
        const Definicion &leida = m_sello->objetos[indice];
        const Collection propiedades = leida.definicion->Propiedades();
        vigente = propiedades.sameAs(leida.propiedades) && propiedades.changeCounts() == leida.cambios;
    }
    if (vigente)
        return;
    for (const auto &campoTabla : m_colCamposTabla)
        campoTabla->olvidarAtributos();
    // Besides forgetting, this gives both vectors their size, one place per object and one per
    // field, which booGenerarSentencia relies on when it indexes them.
    m_instanciasLeidas.assign(m_objetos.size(), std::nullopt);
    m_valoresLeidos.assign(m_colCamposTabla.size(), std::nullopt);
    Sello sello{&p_GestorObjetos, definiciones, definiciones.changeCounts(), {}};
    QStringList vistos;
    for (const auto &campoTabla : m_colCamposTabla) {
        const QString objeto = campoTabla->strObjeto();
        // Several fields often share an object; its definition is sealed once.
        if (vistos.contains(objeto))
            continue;
        vistos << objeto;
        const Variant *definicion = definiciones.find(objeto);
        std::shared_ptr<clsDefinicionObjeto> encontrada;
        if (definicion && definicion->isObject())
            encontrada = definicion->objectAs<clsDefinicionObjeto>();
        // An object without definition answers with a box every time: nothing of it is kept.
        if (encontrada) {
            const Collection propiedades = encontrada->Propiedades();
            sello.objetos.push_back({encontrada, propiedades, propiedades.changeCounts()});
        }
    }
    m_sello = std::move(sello);
}

// Reads the values, checks the keys and fills a statement of its own, which is moved to
// p_Sentencia only at the end: after false the caller's statement is as it was.
bool clsConexionTabla::booGenerarSentencia(Sentencia p_sentencia, const Collection &p_Datos,
                                           clsgestorObjetos &p_GestorObjetos, SentenciaSQL &p_Sentencia) const
{
    try {
        // Every value is read, in the order of the fields, before any is written: the first
        // that fails is the one shown.
        comprobarAtributos(p_GestorObjetos);
        const Forma &laForma = forma(p_sentencia);
        SentenciaSQL sentencia;
        // Each value is read straight into its place in the text.
        sentencia.m_literales.resize(laForma.campos.size());
        // Each object's instance is found in the set once, by the first field that reads it.
        QVarLengthArray<std::optional<Collection>, 8> instancias(qsizetype(m_objetos.size()));
        for (size_t indice = 0; indice < m_colCamposTabla.size(); ++indice) {
            // A SELECT or DELETE finds its row by the key alone: the other values are not read.
            const size_t posicion = laForma.posiciones[indice];
            // posiciones has kFuera for a field the statement does not use, so a plain field that
            // cannot be converted does not stop a SELECT or DELETE.
            if (posicion == kFuera)
                continue;
            const clsConexionCampo &campoTabla = *m_colCamposTabla[indice];
            const size_t objeto = m_objetoDeCampo[indice];
            std::optional<Collection> &instancia = instancias[qsizetype(objeto)];
            if (!instancia) {
                instancia = campoTabla.instancia(p_Datos);
                if (!instancia)
                    return false;
                // Another instance, or the same one changed since: its fields' values are read again.
                std::optional<InstanciaLeida> &leida = m_instanciasLeidas[objeto];
                // The same collection is not enough, because it can be changed in place; the
                // change counts must match too. Only the fields of this object lose their values,
                // those of other objects stay remembered.
                if (!leida || !leida->instancia.sameAs(*instancia) || leida->cambios != instancia->changeCounts()) {
                    // Noted before the fields are read. If one of them fails later, its value
                    // stays unset and is read again next time, while those already read remain
                    // right for this instance.
                    leida = InstanciaLeida{*instancia, instancia->changeCounts()};
                    for (size_t otro = 0; otro < m_colCamposTabla.size(); ++otro) {
                        if (m_objetoDeCampo[otro] == objeto)
                            m_valoresLeidos[otro].reset();
                    }
                }
            }
            sqltexto::ValorSQL &valor = sentencia.m_literales[posicion];
            std::optional<sqltexto::ValorSQL> &leido = m_valoresLeidos[indice];
            if (leido) {
                valor = *leido;
            } else {
                const quint64 avisos = gobj::numeroAvisos();
                // Asking for the remembered length is allowed here because comprobarAtributos ran
                // at the start of this call.
                std::optional<sqltexto::ValorSQL> nuevo = campoTabla.valorDe(*instancia, p_GestorObjetos, true);
                if (!nuevo)
                    return false;
                // An answer that came with a box is asked again, box and all.
                if (gobj::numeroAvisos() == avisos)
                    leido = nuevo;
                valor = std::move(*nuevo);
            }
            // In standard SQL a comparison "[A]=NULL" is true for no row, so an UPDATE, SELECT or
            // DELETE with an empty key would quietly find nothing. The test also covers remembered
            // values, so a NULL key is refused with its box on each call. INSERT is held to the
            // same rule.
            if (campoTabla.booClave() && valor.clase == sqltexto::ValorSQL::Clase::Nulo) {
                reportFailure(strTitulo(p_sentencia),
                              storage::textoIdioma("El campo clave '%1' de la tabla '%2' de la conexión '%3' no "
                                                   "tiene valor (propiedad '%5' del objeto '%4').",
                                                   "'%3' konexioko '%2' taulako '%1' gako-eremuak ez du baliorik "
                                                   "('%4' objektuko '%5' propietatea).")
                                  .arg(campoTabla.strNombre(), m_strNombre, m_strConexion, campoTabla.strObjeto(),
                                       campoTabla.strPropiedad()));
                return false;
            }
        }
        sentencia.m_piezas = laForma.piezas;
        sentencia.m_valores.reserve(laForma.campos.size());
        QVarLengthArray<sqltexto::Enlace, 32> enlaces;
        enlaces.reserve(qsizetype(laForma.campos.size()));
        bool enlazable = true;
        for (const sqltexto::ValorSQL &valor : sentencia.m_literales) {
            // Run over the values in the order of the statement, not of the fields, so that links
            // and bound values line up with the marks in the text.
            const sqltexto::Enlace enlace = sqltexto::enlazar(valor, sentencia.m_valores);
            enlazable = enlazable && enlace != sqltexto::Enlace::Imposible;
            enlaces.push_back(enlace);
        }
        // All or nothing: one value that cannot be bound turns the whole statement into literals.
        // The values bound so far are then thrown away, since the text no longer has marks for
        // them.
        if (enlazable) {
            sentencia.m_strTexto = strTextoEnlazado(p_sentencia, laForma, enlaces);
        } else {
            sentencia.m_strTexto = sentencia.strLiteral();
            sentencia.m_valores = platform::Bindings();
        }
        p_Sentencia = std::move(sentencia);
        return true;
    } catch (const std::exception &error) {
        reportFailure(strTitulo(p_sentencia), storage::descripcionDe(error));
        return false;
    }
}

// Goes through the same generation as the bound form, so both share checks and remembered values,
// and then takes the literal text. p_strSQL is left alone on failure.
bool clsConexionTabla::booGenerarLiteral(Sentencia p_sentencia, const Collection &p_Datos,
                                         clsgestorObjetos &p_GestorObjetos, QString &p_strSQL) const
{
    SentenciaSQL sentencia;
    if (!booGenerarSentencia(p_sentencia, p_Datos, p_GestorObjetos, sentencia))
        return false;
    p_strSQL = sentencia.strLiteral();
    return true;
}

bool clsConexionTabla::booGenerarINSERT(const Collection &p_Datos, clsgestorObjetos &p_GestorObjetos,
                                        QString &p_strSQL) const
{
    return booGenerarLiteral(Sentencia::Insert, p_Datos, p_GestorObjetos, p_strSQL);
}

bool clsConexionTabla::booGenerarUPDATE(const Collection &p_Datos, clsgestorObjetos &p_GestorObjetos,
                                        QString &p_strSQL) const
{
    return booGenerarLiteral(Sentencia::Update, p_Datos, p_GestorObjetos, p_strSQL);
}

bool clsConexionTabla::booGenerarSELECT(const Collection &p_Datos, clsgestorObjetos &p_GestorObjetos,
                                        QString &p_strSQL) const
{
    return booGenerarLiteral(Sentencia::Select, p_Datos, p_GestorObjetos, p_strSQL);
}

bool clsConexionTabla::booGenerarDELETE(const Collection &p_Datos, clsgestorObjetos &p_GestorObjetos,
                                        QString &p_strSQL) const
{
    return booGenerarLiteral(Sentencia::Delete, p_Datos, p_GestorObjetos, p_strSQL);
}

// Takes the row by position, so p_BAS must hold its values in the order of the fields, which is
// the order of the names in the generated SELECT. Fields are assigned one at a time: when one
// fails, AsignarValor has already been called for those before it, and p_MEM cannot be taken as
// unchanged after false.
bool clsConexionTabla::booBAS_MEM(const Collection &p_BAS, Collection &p_MEM, clsgestorObjetos &p_GestorObjetos) const
{
    int posicion = 0;
    try {
        comprobarAtributos(p_GestorObjetos);
        for (const auto &campoTabla : m_colCamposTabla) {
            // Raised before use because item counts from 1: the first field reads item 1.
            ++posicion;
            const QString texto = p_BAS.item(posicion).toString();
            const QString objeto = campoTabla->strObjeto();
            const QString propiedad = campoTabla->strPropiedad();
            const QString tipo = campoTabla->strTipoMemoria(p_GestorObjetos);
            const int32_t numero = campoTabla->lngNumero(p_GestorObjetos);
            bool correcto = true;
            Variant valor;
            // The property's type in memory picks the conversion, not the field's base type, which
            // only the text conversion is given. CUR and LNG can report through correcto that the
            // value does not fit.
            if (tipo == QLatin1String("CUR")) {
                valor = Variant(curCurrencyBAS_MEM(texto, numero, &correcto));
            } else if (tipo == QLatin1String("LNG")) {
                valor = Variant(lngLongBAS_MEM(texto, numero, &correcto));
            } else if (tipo == QLatin1String("BOO")) {
                valor = Variant(booBooleanBAS_MEM(texto));
            } else if (tipo == QLatin1String("STR")) {
                valor = Variant(strStringBAS_MEM(texto, numero, campoTabla->strTipo()));
            } else {
                reportFailure(QStringLiteral("Gestor de Conexiones SQL"),
                              QStringLiteral("Error en el tipo de la propiedad '") + propiedad +
                                  QStringLiteral("' del objeto '") + objeto + QStringLiteral("', el tipo '") + tipo +
                                  QStringLiteral("' no es tratable."));
                // correcto is still true here, so after the box the property is assigned an empty
                // text and the row goes on.
                valor = Variant(QString());
            }
            // A stored value that does not fit its property must not reach the instance as 0.
            if (!correcto)
                return false;
            const Variant *instancia = p_MEM.find(objeto);
            std::optional<Collection> valores = instancia ? instancia->toCollection() : std::nullopt;
            if (!valores) {
                reportFailure(kTituloBAS_MEM,
                              sqltexto::strObjetoAusente(objeto, campoTabla->strNombre(), m_strNombre, m_strConexion));
                return false;
            }
            p_GestorObjetos.AsignarValor(objeto, propiedad, valor, *valores);
        }
        return true;
    } catch (const std::exception &error) {
        reportFailure(kTituloBAS_MEM, storage::descripcionDe(error));
        return false;
    }
}

// Writes a SELECT DISTINCT of all the fields with the caller's conditions, joined by AND, and
// ordering. The values are read through strValorBAS, which asks the manager for the length each
// time, so comprobarAtributos is not needed. Unlike booGenerarLiteral, it empties p_strSQL at the
// start, and the text stays empty after false.
bool clsConexionTabla::booGenerarCONSULTA(const Collection &p_Valores, const Collection &p_CamposOrden,
                                          const Collection &p_CamposWhere, clsgestorObjetos &p_GestorObjetos,
                                          QString &p_strSQL) const
{
    const QString coma = QStringLiteral(", ");
    try {
        p_strSQL.clear();
        QString nombres;
        for (const auto &campoTabla : m_colCamposTabla)
            nombres = strAgregarALista(nombres, campoTabla->strNombreSQL(), coma);

        QString condiciones;
        for (const auto &entrada : p_CamposWhere) {
            const Collection condicion = storage::comoColeccion(entrada.value);
            const QString nombre = condicion.item(QStringLiteral("CAMPO")).toString();
            const QString operador = upperTrim(condicion.item(QStringLiteral("OPERADOR")).toString());
            // A name is written into the text only after it has matched a field of this table, in
            // the conditions and in the ordering alike.
            const clsConexionCampo *campoTabla = campo(nombre);
            if (!campoTabla) {
                reportFailure(kTituloCONSULTA,
                              strCampoAusente(nombre));
                return false;
            }
            if (!booOperadorAdmitido(operador)) {
                reportFailure(kTituloCONSULTA,
                              storage::textoIdioma("El operador '%1' de la condición sobre el campo '%2' no es "
                                                   "válido.",
                                                   "'%2' eremuaren baldintzako '%1' eragilea ez da baliozkoa.")
                                  .arg(operador, nombre));
                return false;
            }
            const std::optional<QString> valor = campoTabla->strValorBAS(p_Valores, p_GestorObjetos);
            if (!valor)
                return false;
            QString texto;
            // A text value that reads NULL arrives between quotes as 'NULL', so the bare word can
            // only be an empty value.
            if (*valor != QLatin1String("NULL")) {
                texto = nombre + u' ' + operador + u' ' + *valor;
            } else if (operador == QLatin1String("=")) {
                // An empty value is stored as NULL: the condition keeps its meaning as IS NULL
                // instead of being dropped, which would read the whole table.
                texto = nombre + QStringLiteral(" IS NULL");
            } else if (operador == QLatin1String("<>")) {
                texto = nombre + QStringLiteral(" IS NOT NULL");
            } else {
                // In SQL an order comparison or LIKE against NULL is true for no row, and there is
                // no form such as IS NULL to put in its place, so the consultation is refused.
                reportFailure(kTituloCONSULTA,
                              storage::textoIdioma("El campo '%1' no tiene valor y no puede compararse con '%2'.",
                                                   "'%1' eremuak ez du baliorik eta ezin da '%2' eragilearekin "
                                                   "alderatu.")
                                  .arg(nombre, operador));
                return false;
            }
            condiciones = strAgregarALista(condiciones, texto, QStringLiteral(" AND "));
        }

        // Either every ordering entry is a plain field name (ascending) or every one is a
        // {"CAMPO", "TIPO_ORDEN"} pair; the first entry tells which.
        const bool textosSimples = !p_CamposOrden.isEmpty() && !p_CamposOrden.item(1).toCollection();
        QString ordenacion;
        for (const auto &entrada : p_CamposOrden) {
            QString nombre;
            QString direccion;
            if (textosSimples) {
                nombre = entrada.value.toString();
                direccion = QStringLiteral("ASC");
            } else {
                const Collection orden = storage::comoColeccion(entrada.value);
                nombre = orden.item(QStringLiteral("CAMPO")).toString();
                direccion = upperTrim(orden.item(QStringLiteral("TIPO_ORDEN")).toString());
            }
            if (!campo(nombre)) {
                reportFailure(kTituloCONSULTA,
                              strCampoAusente(nombre));
                return false;
            }
            if (direccion != QLatin1String("ASC") && direccion != QLatin1String("DESC")) {
                reportFailure(kTituloCONSULTA,
                              storage::textoIdioma("El orden '%1' del campo '%2' no es válido; se espera ASC o DESC.",
                                                   "'%2' eremuaren '%1' ordena ez da baliozkoa; ASC edo DESC "
                                                   "behar da.")
                                  .arg(direccion, nombre));
                return false;
            }
            // The direction is added after the joining, so each entry carries its own: A ascending
            // and then B descending give "A ASC", then "A ASC, B DESC".
            ordenacion = strAgregarALista(ordenacion, nombre, coma) + u' ' + direccion;
        }

        const QString where = condiciones.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condiciones;
        const QString orderBy = ordenacion.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + ordenacion;
        p_strSQL =
            trimBlanks(QStringLiteral("SELECT DISTINCT ") + nombres + QStringLiteral(" FROM ") + strNombreSQL() +
                       where + orderBy);
        return true;
    } catch (const std::exception &error) {
        reportFailure(kTituloCONSULTA, storage::descripcionDe(error));
        p_strSQL.clear();
        return false;
    }
}

// Adds one element to p_Lista, with the table's name under TABLA and the list of its field names
// under CAMPOS, all between brackets as SQL takes them. The element is complete before it is
// added, so a failure while building it leaves the list untouched.
void clsConexionTabla::DiseñoBaseDatos(Collection &p_Lista) const
{
    try {
        Collection campos;
        for (const auto &campoTabla : m_colCamposTabla)
            campos.add(Variant(campoTabla->strNombreSQL()));
        Collection elemento;
        elemento.add(Variant(strNombreSQL()), QStringLiteral("TABLA"));
        elemento.add(Variant(campos), QStringLiteral("CAMPOS"));
        p_Lista.add(Variant(elemento));
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Diseño Base Datos"), storage::descripcionDe(error));
    }
}

// Weaves pieces and literals together: "DELETE ... WHERE [A]=" with the number 5 and a last piece
// "" ends in "[A]=5". value() gives an empty text for an index out of range, so a statement that
// was never filled yields an empty text.
QString SentenciaSQL::strLiteral() const
{
    QString texto = m_piezas.value(0);
    for (size_t posicion = 0; posicion < m_literales.size(); ++posicion)
        texto += sqltexto::strLiteral(m_literales[posicion]) + m_piezas.value(qsizetype(posicion) + 1);
    return texto;
}

// The order is that of loading. The INSERT and the reading by position in booBAS_MEM depend on it,
// so the names must not be sorted or filtered here.
QStringList clsConexionTabla::CamposSQL() const
{
    QStringList nombres;
    for (const auto &campo : m_colCamposTabla)
        nombres << campo->strNombreSQL();
    return nombres;
}

// The same names in the same order, without brackets.
QStringList clsConexionTabla::CamposBas() const
{
    QStringList nombres;
    for (const auto &campo : m_colCamposTabla)
        nombres << campo->strNombre();
    return nombres;
}
