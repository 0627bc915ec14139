/*
 * Keeps the ordered items of one record format, loose fields and repeating tables, and uses them
 * to recognise, split, read, write, build, check and describe the text records laid out that way.
 * Items are added first, in record order; booAgregar_LngIni_Campos then sets their start
 * positions, on which reading and writing a record depend. m_campos owns the items, while the
 * lists, plans and name index taken from it hold plain pointers that alDia drops once the
 * collection's change count moves. The work on a single item is left to ClsCampo and clsTabla, and
 * failures caught here are shown through reportFailure.
 */
#include "ClsFormato.h"

#include "FileSupport.h"
#include "HelperSupport.h"
#include "IgualSinCaso.h"
#include "RunError.h"
#include "clsTabla.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

using files::itemAs;
using files::reportFailure;
using helpers::trimBlanks;
using helpers::upperTrim;

namespace {

// Whether every item is a field outside tables: only such a format's records are split by a plan.
template <class Elementos>
bool soloCamposSueltos(const Elementos &p_elementos)
{
    // An item that is not a ClsCampo has a null campo and fails the test. A format without items
    // passes, so its plan exists and is empty, which differs from having no plan.
    return std::all_of(p_elementos.begin(), p_elementos.end(),
                       [](const auto &elemento) { return elemento.campo && !elemento.campo->enTabla(); });
}

}  // namespace

void ClsFormato::setStrNombre(const QString &name) { m_nombre = upperTrim(name); }

// Sums real widths, so the prefix and suffix of a type code count: a NUM-like field of length 5
// with a one-character suffix adds 6. Items that are neither fields nor tables add nothing.
int32_t ClsFormato::lnglongitud() const
{
    qint64 length = 0;
    for (const auto &entry : m_campos) {
        if (const ClsCampo *field = itemAs<ClsCampo>(entry.value))
            length += field->lngLongRealCampo();
        else if (const clsTabla *table = itemAs<clsTabla>(entry.value))
            length += table->lngLongRealTabla();
    }
    // The sum is kept in 64 bits so that an excess can be seen here: 2147483648 gives 0 instead of
    // wrapping to a negative length.
    return length > std::numeric_limits<int32_t>::max() ? 0 : int32_t(length);
}

// Loads a new field from its definition row and stores it under its own name, at the end or before
// p_strCampoPosterior. The start positions are not touched, so booAgregar_LngIni_Campos has to run
// after the last insertion.
bool ClsFormato::booAgregarCampo(const Collection &p_Datos, const QString &p_strFormato, const QString &p_strTabla,
                                 const QString &p_strCampoPosterior)
{
    try {
        auto field = std::make_shared<ClsCampo>();
        // The field joins the format only after its properties were stored; on false its own
        // message has been shown, and the shared pointer releases the half-loaded field.
        if (!field->booAsignarPropiedades(p_Datos, p_strFormato, p_strTabla))
            return false;
        const Variant item{std::shared_ptr<ObjectBase>(field)};
        if (p_strCampoPosterior.isEmpty())
            m_campos.add(item, field->strNombreCampo());
        else
            m_campos.addBefore(item, field->strNombreCampo(), p_strCampoPosterior);
        return true;
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Agregar Campo"), error);
        return false;
    }
}

void ClsFormato::AgregarTabla(const std::shared_ptr<clsTabla> &p_Tabla)
{
    // A null or nameless table is ignored without a message, since the name is the key under which
    // it is later found.
    if (!p_Tabla || p_Tabla->strNombre().isEmpty())
        return;
    try {
        // Ownership is shared: the caller's pointer and the format refer to the same table, so
        // fields added later through AgregarCampoTabla are seen by both.
        m_campos.add(Variant(std::shared_ptr<ObjectBase>(p_Tabla)), p_Tabla->strNombre());
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Agregar Tabla"), error);
    }
}

// Adds a field to a table that is already in the format. p_intRestantes receives the number of
// fields the table still expects, and keeps its previous value when something fails.
void ClsFormato::AgregarCampoTabla(const QString &p_strTabla, const Collection &p_Datos, const QString &p_strNomFto,
                                   const QString &p_strNomTablaBD, int16_t &p_intRestantes)
{
    try {
        clsTabla *table = itemAs<clsTabla>(m_campos.item(p_strTabla));
        if (!table)
            throw RunError::fromNumber(kErrTypeMismatch);
        // This changes the table and not m_campos, yet what elementos() has taken stays right: it
        // holds a pointer to the table, and a format with a table has neither plans nor silent
        // verification, whatever fields the table contains.
        table->AgregarCampo(p_Datos, p_strNomFto, p_strNomTablaBD);
        p_intRestantes = int16_t(table->intCamposEsperados());
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Agregar Tabla_Campo "), error);
    }
}

// Walks the items in order and lets each one take its start and move the running position past
// itself. When an item refuses, the ones before it keep the positions they were just given.
bool ClsFormato::booAgregar_LngIni_Campos()
{
    try {
        // Positions count from 1. Two loose fields of real widths 5 and 3 start at 1 and 6, and
        // running ends at 9. The row length of 0 passed below is accepted because these fields lie
        // outside tables.
        int32_t running = 1;
        for (const auto &entry : m_campos) {
            if (ClsCampo *field = itemAs<ClsCampo>(entry.value)) {
                if (!field->booAgregar_LngIni_Campos(false, running, 0))
                    return false;
            } else if (clsTabla *table = itemAs<clsTabla>(entry.value)) {
                if (!table->booAgregar_LngIni_Campos(running))
                    return false;
            }
        }
        return true;
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Longitud Inicial Campo"), error);
        return false;
    }
}

bool ClsFormato::booTieneTabla() const
{
    for (const auto &entry : m_campos) {
        const ElementoFormato *item = itemAs<ElementoFormato>(entry.value);
        // Whatever does not answer "CAMPO" counts as a table, including an item that is no
        // ElementoFormato at all.
        if (!item || item->strTipoObjeto() != QStringLiteral("CAMPO"))
            return true;
    }
    return false;
}

// Adds to p_Datos, under the format's name, a small collection of two values: the name, and under
// the key "TAB" either "TAB" or the empty text. A format without items adds nothing and answers
// false without a message.
bool ClsFormato::booExiste_Si_No_Tabla(Collection &p_Datos) const
{
    if (m_campos.count() == 0)
        return false;
    try {
        Collection entry;
        entry.add(Variant(m_nombre), m_nombre);
        entry.add(Variant(booTieneTabla() ? QStringLiteral("TAB") : QString()), QStringLiteral("TAB"));
        p_Datos.add(Variant(entry), m_nombre);
        return true;
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Formato-Tabla"), error);
        return false;
    }
}

// Has to run before a cached pointer is read: removing an item from m_campos can destroy the field
// that the lists, plans and name index point to. It clears them all together and rebuilds none, as
// each is filled when first asked for. These const methods write to the object, so two threads
// must not share a format without a lock.
void ClsFormato::alDia() const
{
    const quint64 cambios = m_campos.data()->changeCounts().changes;
    if (m_tomados == cambios)
        return;
    m_elementos.clear();
    m_definidores.clear();
    m_silenciosa = false;
    m_planMao.reset();
    m_planMac.reset();
    m_camposPorNombre.clear();
    m_tomados = cambios;
}

// Gives the items with their type already resolved, so that loops over records do not repeat the
// casts. The reference holds until the next change of m_campos followed by another call that goes
// through alDia.
const std::vector<ClsFormato::Elemento> &ClsFormato::elementos() const
{
    alDia();
    // An empty list beside a non-empty collection means that it has not been built since the last
    // change.
    if (m_elementos.empty() && m_campos.count() > 0) {
        // Built in locals and moved at the end, so an exception halfway leaves the members empty
        // and the next call starts again, instead of leaving a shortened list that looks complete.
        std::vector<Elemento> tomados;
        std::vector<const ClsCampo *> definidores;
        bool silenciosa = true;
        tomados.reserve(size_t(m_campos.count()));
        for (const auto &entry : m_campos) {
            Elemento elemento;
            elemento.campo = itemAs<ClsCampo>(entry.value);
            if (!elemento.campo)
                elemento.tabla = itemAs<clsTabla>(entry.value);
            else if (elemento.campo->booDefineTipo())
                definidores.push_back(elemento.campo);
            // Verification counts as silent only with loose fields of catalogued types: kind()
            // shows a box for an unknown code, and row 0 of a table field does the same when its
            // position is asked.
            if (!elemento.campo || elemento.campo->enTabla() || !elemento.campo->booTipoConocido())
                silenciosa = false;
            tomados.push_back(elemento);
        }
        m_elementos = std::move(tomados);
        m_definidores = std::move(definidores);
        m_silenciosa = silenciosa;
    }
    return m_elementos;
}

// Works out once how a record splits into the MAO view: objects in order of first appearance, each
// with its fields. Fields A.x, B.x, A.y give A with x and y, then B with x. The outer optional
// tells whether the plan was computed, the inner one whether the format allows a plan.
const std::optional<std::vector<ClsFormato::ObjetoMao>> &ClsFormato::planMao() const
{
    // Comes before the look at m_planMao because it runs alDia, which discards a plan made for an
    // earlier state of the items.
    const std::vector<Elemento> &todos = elementos();
    if (m_planMao)
        return *m_planMao;
    // Objects and properties are told apart as the record's own collections tell their keys.
    std::vector<ObjetoMao> objetos;
    Collection nombres;
    std::vector<Collection> propiedades;
    bool valido = soloCamposSueltos(todos);
    for (size_t posicion = 0; valido && posicion < todos.size(); ++posicion) {
        const ClsCampo *campo = todos[posicion].campo;
        // A field without object or property has no place in this view; the general loop of
        // booCargar_Maestro skips it too.
        if (campo->strObjeto().isEmpty() || campo->strPropiedad().isEmpty())
            continue;
        // The index a new object would get, replaced when the object is already known.
        size_t indice = objetos.size();
        if (const Variant *hallado = nombres.find(campo->strObjeto())) {
            indice = size_t(hallado->asLong());
        } else {
            nombres.add(Variant(int32_t(indice)), campo->strObjeto());
            objetos.push_back(ObjetoMao{campo->strObjeto(), {}});
            propiedades.emplace_back();
        }
        // A property repeated within an object, such as A.x twice, ends the loop and leaves the
        // format without a plan. Its records then go through the general loop, where keys are
        // checked as they are added.
        valido = propiedades[indice].tryAdd(Variant(), campo->strPropiedad());
        objetos[indice].campos.push_back(campo);
    }
    // Marks the plan as computed even when it stays empty inside; without this, a format that
    // allows no plan would be examined again for every record.
    m_planMao.emplace();
    if (valido)
        *m_planMao = std::move(objetos);
    return *m_planMao;
}

// The same scheme for the MAC view, which is flat: one entry per field, keyed by "K_" and its
// counter. Counters 1, 0, 2 give a plan of the first and third fields, as 0 means no entry; a
// repeated counter leaves the format without a plan.
const std::optional<std::vector<const ClsCampo *>> &ClsFormato::planMac() const
{
    const std::vector<Elemento> &todos = elementos();
    if (m_planMac)
        return *m_planMac;
    // The counters' keys are told apart as the record's own view tells them.
    std::vector<const ClsCampo *> campos;
    Collection claves;
    bool valido = soloCamposSueltos(todos);
    for (size_t posicion = 0; valido && posicion < todos.size(); ++posicion) {
        const ClsCampo *campo = todos[posicion].campo;
        if (campo->lngContador() == 0)
            continue;
        valido = claves.tryAdd(Variant(), campo->strClaveMac());
        campos.push_back(campo);
    }
    m_planMac.emplace();
    if (valido)
        *m_planMac = std::move(campos);
    return *m_planMac;
}

// Tells whether a record belongs to this format: the fields that define the type must hold their
// default values. With no such field nothing is compared and the answer is true, so a caller
// trying several formats gets a match from such a format for any record.
bool ClsFormato::booIdentificarRegistro(const QString &p_strRegistro) const
{
    // Called for its effect: it refreshes m_definidores, which the loop reads directly.
    elementos();
    for (const ClsCampo *field : m_definidores) {
        // The start is 1-based and the view 0-based: start 3 and width 2 look at offsets 2 and 3.
        // A start outside the record gives an empty view, which matches only an empty default; a
        // record ending inside the field gives the characters it has.
        const int32_t start = field->lngPosicionInicial(0);
        const QStringView value = start >= 1 && start <= p_strRegistro.size()
                                      ? QStringView(p_strRegistro).mid(start - 1, field->lngLongRealCampo())
                                      : QStringView();
        // Compare trimmed of blanks and without case, as the stored default is.
        QStringView trimmed = value;
        while (!trimmed.isEmpty() && trimmed.front() == u' ')
            trimmed = trimmed.mid(1);
        while (!trimmed.isEmpty() && trimmed.back() == u' ')
            trimmed.chop(1);
        if (!igualSinCaso(trimmed, QStringView(field->strCampoCiego())))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Field access

const ClsCampo *ClsFormato::fieldOf(const QString &p_strNombre, const QString &p_strTabla) const
{
    if (p_strTabla.isEmpty() || trimBlanks(p_strTabla).isEmpty()) {
        // Callers read the same few fields of every record by name: each is looked up once.
        alDia();
        // The index stores plain pointers, so it may be read only after alDia has run.
        if (const auto hallado = m_camposPorNombre.constFind(p_strNombre); hallado != m_camposPorNombre.cend())
            return *hallado;
        const Variant *item = m_campos.find(p_strNombre);
        const ClsCampo *field = item ? itemAs<ClsCampo>(*item) : nullptr;
        // Names that are not found are not remembered, so they are looked up again on each call.
        if (field)
            m_camposPorNombre.insert(p_strNombre, field);
        return field;
    }
    // Fields of a table are searched through the table itself and are not indexed. A missing table
    // and a missing field both give null, and no message is shown here; that is left to the
    // caller.
    const Variant *item = m_campos.find(p_strTabla);
    const clsTabla *table = item ? itemAs<clsTabla>(*item) : nullptr;
    if (!table)
        return nullptr;
    const Variant *field = table->colCampos().find(p_strNombre);
    return field ? itemAs<ClsCampo>(*field) : nullptr;
}

void ClsFormato::reportMissingField(const QString &p_strNombre) const
{
    reportFailure(QStringLiteral("Identificar Campo"), QStringLiteral("El Nombre del Campo ") + p_strNombre
                                                           + QStringLiteral(" no existe en el Formato ") + m_nombre);
}

bool ClsFormato::booIdentificarCampo(const QString &p_strNombre, const QString &p_strTabla) const
{
    if (fieldOf(p_strNombre, p_strTabla))
        return true;
    reportMissingField(p_strNombre);
    return false;
}

// Reads a field by name. The empty text can mean an empty name, an unknown field, a record that is
// too short or a failure; of these, the short record is the one that shows no message.
QString ClsFormato::strExtraerCampo(const QString &p_strRegistro, const QString &p_strNombre, const QString &p_strTabla,
                                    int16_t p_intNumFila) const
{
    try {
        if (p_strNombre.isEmpty()) {
            reportFailure(QStringLiteral("Extraer Campo"), QStringLiteral("Nombre de Campo vacío"));
            return QString();
        }
        // Found once: a record's fields are read one by one, several per record of an import.
        const ClsCampo *field = fieldOf(p_strNombre, p_strTabla);
        if (!field) {
            reportMissingField(p_strNombre);
            return QString();
        }
        if (p_strTabla.isEmpty() || trimBlanks(p_strTabla).isEmpty()) {
            // A loose field must lie wholly within the record: one starting at 11 with real width
            // 5 has its final position at 16, so the record needs at least 15 characters. A table
            // field has no such test and may come back shortened.
            if (p_strRegistro.size() < field->lngPosicionFinal(0) - 1)
                return QString();
            return field->strExtraerValor(p_strRegistro, 0);
        }
        return field->strExtraerValor(p_strRegistro, p_intNumFila);
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Extraer Campo"), error);
        return QString();
    }
}

// Writes a value into a field of the record. True does not mean that the value was accepted: a
// rejected value also gives true, with the filler written and p_strMensajeError set, so callers
// have to look at both.
bool ClsFormato::BooAsignarValor(QString &p_strRegistro, const QString &p_strValor, const QString &p_strNombreCampo,
                                 const QString &p_strTabla, int16_t p_intNumFila, bool p_booMostrarMensajeError,
                                 QString &p_strMensajeError) const
{
    // Cleared before anything can fail, so that a message left by an earlier call is not taken for
    // a rejection of this value.
    p_strMensajeError.clear();
    try {
        if (p_strNombreCampo.isEmpty()) {
            reportFailure(QStringLiteral("Asignar Valor"), QStringLiteral("Nombre de Campo vacío"));
            return false;
        }
        // Shows the message for an unknown field; once it passes, the lookup below cannot give
        // null.
        if (!booIdentificarCampo(p_strNombreCampo, p_strTabla))
            return false;
        const ClsCampo *field = fieldOf(p_strNombreCampo, p_strTabla);
        // Outside tables the row is forced to 0, whatever row the caller gave.
        const int16_t row = trimBlanks(p_strTabla).isEmpty() ? int16_t(0) : p_intNumFila;
        return field->BooAsignarValor(p_strRegistro, p_strValor, row, p_booMostrarMensajeError, p_strMensajeError);
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Asignar Valor"), error);
        return false;
    }
}

// Gives the declared length, without the prefix and suffix of the type code, so it can be smaller
// than the width the field takes in the record. A failure shows a message and gives 0.
int32_t ClsFormato::lngLongitudCampo(const QString &p_strTabla, const QString &p_strCampo) const
{
    try {
        if (p_strTabla.isEmpty()) {
            // Asked for every record of an import: found as the field readings find it; a
            // missing field goes on to the lookup that tells why.
            if (const ClsCampo *known = fieldOf(p_strCampo, p_strTabla))
                return known->intLongCampo();
            const ClsCampo *field = itemAs<ClsCampo>(m_campos.item(p_strCampo));
            if (!field)
                throw RunError::fromNumber(kErrTypeMismatch);
            return field->intLongCampo();
        }
        const clsTabla *table = itemAs<clsTabla>(m_campos.item(p_strTabla));
        if (!table)
            throw RunError::fromNumber(kErrTypeMismatch);
        return table->lngLongitudCampo(p_strCampo);
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Longitud Campo"), error);
        return 0;
    }
}

// Looks only at the format's own items, not inside tables. The 0 returned after a failure is also
// the value of a field without a counter; the message shown is what tells them apart.
int32_t ClsFormato::lngContadorCampo(const QString &p_strCampo) const
{
    try {
        const ClsCampo *field = itemAs<ClsCampo>(m_campos.item(p_strCampo));
        if (!field)
            throw RunError::fromNumber(kErrTypeMismatch);
        return field->lngContador();
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Contador Campo"), error);
        return 0;
    }
}

int32_t ClsFormato::lngNumFilasTabla(const QString &p_strTabla) const
{
    if (p_strTabla.isEmpty()) {
        reportFailure(QStringLiteral("Número de Filas Tabla"), QStringLiteral("Nombre de Tabla vácio"));
        return 0;
    }
    try {
        const clsTabla *table = itemAs<clsTabla>(m_campos.item(p_strTabla));
        if (!table)
            throw RunError::fromNumber(kErrTypeMismatch);
        return table->lngFilas();
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Número filas Tabla"), error);
        return 0;
    }
}

// ---------------------------------------------------------------------------------------
// Record views

bool ClsFormato::booCargar_Maestro(const QString &p_strRegistro, Collection &p_Maestro, const QString &p_strMa) const
{
    // The text code is translated once here; a code other than MAO, MAP or MAC becomes a view that
    // adds nothing and still answers true. Callers with many records can translate it themselves
    // and use the overload below.
    return booCargar_Maestro(p_strRegistro, p_Maestro, ClsCampo::vistaDe(p_strMa));
}

// Splits a record into a view. An empty view and a format with a plan take a short path that
// appends without checking keys; the other cases go item by item. A failure stops at once and
// leaves in p_Maestro what was already added.
bool ClsFormato::booCargar_Maestro(const QString &p_strRegistro, Collection &p_Maestro, ClsCampo::Vista vista) const
{
    try {
        // The view must be empty because append does not look for an existing key: entries from an
        // earlier load could otherwise end up repeated.
        if (vista == ClsCampo::Vista::MAO && p_Maestro.count() == 0) {
            // Every operation line is split this way: the view and each object's collection are
            // made at their size and filled without looking for their keys, which the plan found
            // unique.
            if (const auto &plan = planMao()) {
                p_Maestro.reserve(int(plan->size()));
                CollectionData &objetos = *p_Maestro.data();
                for (const ObjetoMao &objeto : *plan) {
                    Collection propiedades;
                    propiedades.reserve(int(objeto.campos.size()));
                    CollectionData &datos = *propiedades.data();
                    // A record that ends early still gets its full set of keys, with shortened or
                    // empty values for the fields beyond its end.
                    for (const ClsCampo *field : objeto.campos)
                        datos.append(Variant(field->strExtraerValor(p_strRegistro, 0)), field->strPropiedad());
                    objetos.append(Variant(propiedades), objeto.nombre);
                }
                return true;
            }
        }
        if (vista == ClsCampo::Vista::MAC && p_Maestro.count() == 0) {
            // Every record of a file is split this way when it is checked: the view is made at its
            // size and filled without looking for its keys, which the plan found unique.
            if (const auto &plan = planMac()) {
                p_Maestro.reserve(int(plan->size()));
                CollectionData &datos = *p_Maestro.data();
                for (const ClsCampo *field : *plan)
                    datos.append(Variant(field->strExtraerValor(p_strRegistro, 0)), field->strClaveMac());
                return true;
            }
        }
        // Every record of a file is split this way: the fields of one object follow each
        // other, so its collection is found once for them.
        const QString *objetoActual = nullptr;
        // The collection of the object being filled, kept while consecutive fields name the same
        // object. Nothing writes it back, so the loop relies on it sharing its contents with the
        // entry held by the view.
        std::optional<Collection> propiedades;
        for (const Elemento &elemento : elementos()) {
            if (const ClsCampo *field = elemento.campo) {
                if (vista == ClsCampo::Vista::MAO && !field->enTabla()) {
                    if (field->strObjeto().isEmpty() || field->strPropiedad().isEmpty())
                        continue;
                    try {
                        if (!propiedades || field->strObjeto() != *objetoActual) {
                            // The object may already be there, from an earlier field that was not
                            // adjacent or from a view the caller had partly filled; its properties
                            // then go into the existing collection.
                            const Variant *object = p_Maestro.find(field->strObjeto());
                            if (!object) {
                                Collection nueva;
                                nueva.reserve(int(elementos().size()));
                                p_Maestro.add(Variant(nueva), field->strObjeto());
                                object = p_Maestro.find(field->strObjeto());
                            }
                            propiedades = object->toCollection();
                            // An entry under the object's name that is not a collection cannot
                            // take properties, so the load ends with a type error.
                            if (!propiedades)
                                throw RunError::fromNumber(kErrTypeMismatch);
                            objetoActual = &field->strObjeto();
                        }
                        propiedades->add(Variant(field->strExtraerValor(p_strRegistro, 0)), field->strPropiedad());
                    } catch (const std::exception &error) {
                        reportFailure(QStringLiteral("Carga Maestro"), error);
                        return false;
                    }
                    continue;
                }
                // Reached by the MAP and MAC views, and in MAO by a field marked as lying in a
                // table; the field makes its own entry.
                if (!field->booCargar_Maestro(p_strRegistro, 0, p_Maestro, vista))
                    return false;
            } else if (const clsTabla *table = elemento.tabla) {
                // Tables take part in the MAO view alone; in the other views they are passed over
                // without failing.
                if (vista == ClsCampo::Vista::MAO &&
                    !table->booCargar_Maestro(p_strRegistro, p_Maestro, QStringLiteral("MAO")))
                    return false;
            } else {
                throw RunError::fromNumber(kErrTypeMismatch);
            }
        }
        return true;
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Cargar Maestro"), error);
        return false;
    }
}

// Refills p_Datos from scratch with the values of fields and tables. An item that fails makes the
// answer false but does not stop the others, whereas an exception ends the loop and leaves what
// was collected so far.
bool ClsFormato::booObtenerValorCampoTabla(const QString &p_strRegistro, Collection &p_Datos) const
{
    bool passed = true;
    try {
        p_Datos.clear();
        for (const auto &entry : m_campos) {
            if (const ClsCampo *field = itemAs<ClsCampo>(entry.value)) {
                if (!field->booLlenarColeccion(p_strRegistro, 0, p_Datos))
                    passed = false;
            } else if (const clsTabla *table = itemAs<clsTabla>(entry.value)) {
                if (!table->booObtenerValorCampo(p_strRegistro, p_Datos))
                    passed = false;
            }
        }
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Llenar_Campo_Tabla "), error);
        passed = false;
    }
    return passed;
}

// Adds to what p_Datos already holds, unlike booObtenerValorCampoTabla, so the caller decides
// whether to clear it between records.
bool ClsFormato::booFTO_CamposValoresCOL(const QString &p_strRegistro, Collection &p_Datos) const
{
    bool passed = true;
    try {
        for (const auto &entry : m_campos) {
            if (const ClsCampo *field = itemAs<ClsCampo>(entry.value)) {
                if (!field->booFTO_CamposValoresCOL(p_strRegistro, 0, p_Datos))
                    passed = false;
            } else if (const clsTabla *table = itemAs<clsTabla>(entry.value)) {
                if (!table->booFTO_CamposValoresCOL(p_strRegistro, p_Datos))
                    passed = false;
            }
        }
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("FTO_Campos ValoresCOL "), error);
        passed = false;
    }
    return passed;
}

// ---------------------------------------------------------------------------------------
// Composition

QString ClsFormato::strConstruirRegistro(const Collection &p_Datos, const QString &p_strModo, FieldFault *fault) const
{
    // Joins the contents of the items in format order; nothing is placed by start position, so
    // each item must return its full width for the following ones to fall where they belong. A
    // value refused by its type does not stop the work: its filler goes in and the fault, when
    // given, records it.
    QString record;
    bool failed = false;
    int position = 0;
    const bool byCounter = p_strModo == QStringLiteral("MAC");
    const bool byPosition = p_strModo == QStringLiteral("COL");
    // Any mode other than these three takes the values by object and property.
    const bool byDefault = p_strModo == QStringLiteral("VAC");
    // Built at its full length at once: growing it field by field costs more than the fields.
    qsizetype length = 0;
    for (const Elemento &elemento : elementos())
        length += elemento.campo ? elemento.campo->lngLongRealCampo()
                                 : elemento.tabla ? elemento.tabla->lngLongRealTabla() : 0;
    record.reserve(length);
    for (const Elemento &elemento : elementos()) {
        // Counts items from 1 and a table as one: in field, table, field, the last field asks for
        // position 3.
        ++position;
        try {
            if (const ClsCampo *field = elemento.campo) {
                if (byCounter)
                    record += field->strValorFichero_PorContador(p_Datos, fault);
                else if (byPosition)
                    record += field->strValorFichero_Col(p_Datos, int16_t(position), fault);
                else if (byDefault)
                    record += field->strValorFichero_ValDefect(fault);
                else
                    record += field->strValorFichero_PorObjetoyPropiedad(p_Datos, fault);
            } else if (const clsTabla *table = elemento.tabla) {
                record += table->strValorFichero(p_Datos, p_strModo, fault);
            } else {
                throw RunError::fromNumber(kErrTypeMismatch);
            }
        } catch (const std::exception &error) {
            reportFailure(QStringLiteral("Construir Registro"), error);
            // The loop goes on after an exception so that the failures of later items are shown
            // too, but the incomplete record is discarded, since its contents would be shifted.
            failed = true;
        }
    }
    return failed ? QString() : record;
}

// ---------------------------------------------------------------------------------------
// Verification

bool ClsFormato::booVerificarRegistro(const QString &p_strRegistro, Collection &p_Errores,
                                      clsInformeErrores *p_objInforme, bool p_booValidarNum) const
{
    bool passed = true;
    try {
        // Verification does not stop at the first failed item, so p_Errores gathers the faults of
        // the whole record. p_booValidarNum reaches the loose fields but is not passed to the
        // tables.
        for (const Elemento &elemento : elementos()) {
            if (const ClsCampo *field = elemento.campo) {
                if (!field->booVerificarRegistro(p_strRegistro, 0, p_Errores, p_objInforme, p_booValidarNum))
                    passed = false;
            } else if (const clsTabla *table = elemento.tabla) {
                if (!table->booVerificarRegistro(p_strRegistro, 0, p_Errores, p_objInforme))
                    passed = false;
            }
        }
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Verificar Registro"), error);
        passed = false;
    }
    return passed;
}

bool ClsFormato::booVerificacionSilenciosa() const
{
    // The call to elementos() must come first, as it brings m_silenciosa up to date. For a format
    // without items the flag is left false, hence the separate test: there is nothing to check and
    // so nothing to show.
    return elementos().empty() || m_silenciosa;
}

void ClsFormato::EliminarErroresTipo(const QString &p_strRegistro, Collection &p_colModificaciones) const
{
    Q_UNUSED(p_strRegistro);
    Q_UNUSED(p_colModificaciones);
}

// ---------------------------------------------------------------------------------------
// Editing in memory

void ClsFormato::AgregarCampoVacio(const QString &p_strCampoPosterior)
{
    try {
        // The placeholder has a fixed key, so one can exist at a time, and it needs an existing
        // field to stand before. The exception serves to reach the message below.
        if (p_strCampoPosterior.isEmpty() || !m_campos.contains(p_strCampoPosterior)
            || m_campos.contains(QStringLiteral("CPO_KKK")))
            throw RunError::fromNumber(kErrInvalidProcedureCall);
        // A default field has length 0 and no catalogued type: it adds nothing to the record
        // length, but the format does not count as silent in verification while it is there.
        m_campos.addBefore(Variant(std::shared_ptr<ObjectBase>(std::make_shared<ClsCampo>())), QStringLiteral("CPO_KKK"),
                           p_strCampoPosterior);
    } catch (const std::exception &) {
        reportFailure(QStringLiteral("Agregar Vacío"), QStringLiteral("No puede insertar dos Campos vacíos a la vez"));
    }
    ++m_marcadores;
}

// Removes an item by name; an empty name stands for the placeholder once m_marcadores is above 0.
// The start positions of the remaining items stay as they were until booAgregar_LngIni_Campos runs
// again, and a pointer to the removed field must no longer be used.
bool ClsFormato::booBorrarCampo(const QString &p_strNombre)
{
    const QString key = p_strNombre.isEmpty() && m_marcadores > 0 ? QStringLiteral("CPO_KKK") : p_strNombre;
    if (m_campos.remove(key))
        return true;
    reportFailure(QStringLiteral("Error del Campo"),
                  QStringLiteral("No existe ' ") + key + QStringLiteral("' en la Colección de Formato"));
    return false;
}

// ---------------------------------------------------------------------------------------
// Descriptions

void ClsFormato::appendHeader(Collection &lines) const
{
    const QString rule(100, u'-');
    lines.add(Variant(rule));
    lines.add(Variant(QStringLiteral("    Formato: ") + m_nombre));
    lines.add(Variant(rule));
}

// Fields are numbered from 1 and the same counter is handed to the tables. The closing lines with
// the record length are added even when an item failed, so the report keeps its ending.
void ClsFormato::ObtenerInforme(Collection &p_Datos) const
{
    appendHeader(p_Datos);
    try {
        int16_t number = 0;
        for (const auto &entry : m_campos) {
            if (const ClsCampo *field = itemAs<ClsCampo>(entry.value))
                field->ObtenerInforme(0, p_Datos, ++number);
            else if (const clsTabla *table = itemAs<clsTabla>(entry.value))
                table->ObtenerInforme(p_Datos, number);
        }
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Obtener Informe"), error);
    }
    p_Datos.add(Variant(QString()));
    p_Datos.add(Variant(QStringLiteral("    Formato: ") + m_nombre + QStringLiteral("  tiene longitud de Registro ")
                        + QString::number(lnglongitud())));
}

void ClsFormato::ObtenerDatosFormato(Collection &p_Datos, const Idioma &p_Idioma) const
{
    try {
        int16_t number = 0;
        for (const auto &entry : m_campos) {
            if (const ClsCampo *field = itemAs<ClsCampo>(entry.value)) {
                Collection description;
                // The format's name has to go in first: the field appends its values 2 to 13 after
                // it, which makes 13 values per field, with the heading as value 9.
                description.add(Variant(m_nombre));
                field->ObtenerDatosCampo(++number, 0, description, p_Idioma);
                p_Datos.add(Variant(description));
            } else if (const clsTabla *table = itemAs<clsTabla>(entry.value)) {
                table->ObtenerDatosTabla(p_Datos, number, m_nombre, p_Idioma);
            }
        }
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Obtener Informe"), error);
    }
}

// Meant for formats made of loose fields: a table shows a message and makes the answer false,
// while the lines of the other items are still added.
bool ClsFormato::booGridCampos(Collection &p_Lista) const
{
    bool passed = true;
    try {
        for (const auto &entry : m_campos) {
            if (const ClsCampo *field = itemAs<ClsCampo>(entry.value)) {
                field->PropiedadesGrid(p_Lista);
            } else {
                reportFailure(QStringLiteral("Carga de Campos"),
                              QStringLiteral("Esta intentando cargar una Tabla en un Grid Campos"));
                passed = false;
            }
        }
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Grid Campos"), error);
        passed = false;
    }
    return passed;
}

// Rebuilds the listing in p_colLst from a MAO view. The fields consume the values of p_Datos as
// they list them, so the view has to be loaded again before another listing.
bool ClsFormato::booLstbox_Maestro_For(Collection &p_Datos, Collection &p_colLst) const
{
    bool passed = true;
    try {
        p_colLst.clear();
        appendHeader(p_colLst);
        // Passed by reference from one item to the next, so that the listing knows across items
        // which object it is in.
        QString current;
        for (const auto &entry : m_campos) {
            if (const ClsCampo *field = itemAs<ClsCampo>(entry.value)) {
                if (!field->booLstbox_Maestro(p_Datos, p_colLst, current))
                    passed = false;
            } else if (const clsTabla *table = itemAs<clsTabla>(entry.value)) {
                if (!table->booLstbox_Maestro(p_Datos, p_colLst, current))
                    passed = false;
            }
        }
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Listbox Maestro"), error);
        passed = false;
    }
    return passed;
}

// Appends to p_Datos without clearing it. A field's line is four blanks and its 99-character
// summary, 103 in all.
void ClsFormato::ObtenerResumen(Collection &p_Datos) const
{
    appendHeader(p_Datos);
    for (const auto &entry : m_campos) {
        if (const ClsCampo *field = itemAs<ClsCampo>(entry.value))
            p_Datos.add(Variant(QStringLiteral("    ") + field->strResumenPropiedades()));
        else if (const clsTabla *table = itemAs<clsTabla>(entry.value))
            p_Datos.add(Variant(QStringLiteral("    ") + table->strResumenTabla(QString(), QStringLiteral("|"))));
    }
}
