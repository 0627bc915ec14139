#include "FirstErrorIndex.h"

#include "HelperSupport.h"
#include "clsGestorErrores.h"
#include "clsRegError.h"

using helpers::upperTrim;

namespace {

// Handed-out errors remembered between two syncs; a caller emptying a list takes one at a time.
constexpr size_t kHandedOutKept = 8;

}  // namespace

FirstErrorIndex::NameId FirstErrorIndex::intern(const QString &name)
{
    const auto found = m_names.constFind(name);
    if (found != m_names.cend())
        return *found;
    const NameId id = NameId(m_names.size());
    m_names.insert(name, id);
    return id;
}

void FirstErrorIndex::clear()
{
    m_names.clear();
    m_typeNames.clear();
    m_entries.clear();
    m_liveTree.assign(1, 0);
    m_rankOf.clear();
    m_objectsByType.clear();
    m_fieldsByObject.clear();
    m_errorsByField.clear();
    m_countByType.clear();
    m_unorderedByType.clear();
    m_missingDefinitions = 0;
    m_handedOut.clear();
    m_live = 0;
}

void FirstErrorIndex::insert(const std::shared_ptr<clsRegError> &error, const FirstErrorOrder::Keys &keys)
{
    const int64_t rank = int64_t(m_entries.size());
    Entry entry;
    entry.error = error;
    entry.hasDefinition = keys.hasDefinition;
    entry.objectOrder = keys.objectOrder;
    entry.fieldOrder = keys.fieldOrder;
    entry.errorOrder = keys.errorOrder;
    entry.ordered = keys.hasObjectOrder && keys.hasFieldOrder;
    if (!entry.hasDefinition) {
        ++m_missingDefinitions;
    } else {
        entry.tipo = intern(keys.tipo);
        if (m_typeNames.size() <= qsizetype(entry.tipo))
            m_typeNames.resize(entry.tipo + 1);
        m_typeNames[entry.tipo] = keys.tipo;
        entry.objeto = intern(error->strObjeto());
        entry.campo = intern(keys.campo);
        ++m_countByType[entry.tipo];
        if (entry.ordered) {
            m_objectsByType[entry.tipo].emplace(entry.objectOrder, rank);
            m_fieldsByObject[fieldKey(entry)].emplace(entry.fieldOrder, rank);
            m_errorsByField[errorKey(entry)].emplace(entry.errorOrder, rank);
        } else {
            ++m_unorderedByType[entry.tipo];
        }
    }
    m_rankOf.emplace(error.get(), rank);
    m_entries.push_back(std::move(entry));
    // Grow the tree by one node: it covers (i - lowbit(i), i], the new rank counted once.
    const int node = int(m_entries.size());
    m_liveTree.push_back(1 + livePosition(rank) - 1 - (livePosition(rank - (node & -node) + 1) - 1));
    ++m_live;
}

void FirstErrorIndex::erase(int64_t rank)
{
    Entry &entry = m_entries[size_t(rank)];
    if (!entry.error)
        return;
    auto dropFrom = [rank](auto &sets, auto key, int64_t order) {
        const auto set = sets.find(key);
        if (set == sets.end())
            return;
        set->second.erase({order, rank});
        if (set->second.empty())
            sets.erase(set);
    };
    if (!entry.hasDefinition) {
        --m_missingDefinitions;
    } else {
        if (--m_countByType[entry.tipo] == 0)
            m_countByType.erase(entry.tipo);
        if (entry.ordered) {
            dropFrom(m_objectsByType, entry.tipo, entry.objectOrder);
            dropFrom(m_fieldsByObject, fieldKey(entry), entry.fieldOrder);
            dropFrom(m_errorsByField, errorKey(entry), entry.errorOrder);
        } else if (--m_unorderedByType[entry.tipo] == 0) {
            m_unorderedByType.erase(entry.tipo);
        }
    }
    m_rankOf.erase(entry.error.get());
    entry.error.reset();
    countLive(rank, -1);
    --m_live;
}

int FirstErrorIndex::livePosition(int64_t rank) const
{
    int sum = 1;
    for (int64_t node = rank; node > 0; node -= node & -node)
        sum += m_liveTree[size_t(node)];
    return sum;
}

void FirstErrorIndex::countLive(int64_t rank, int delta)
{
    for (size_t node = size_t(rank) + 1; node < m_liveTree.size(); node += node & -node)
        m_liveTree[node] += delta;
}

bool FirstErrorIndex::isAt(const Collection &errores, int position, const ObjectBase *error)
{
    const Variant *item = position >= 1 ? errores.at(position) : nullptr;
    const auto *object = item ? item->peek<std::shared_ptr<ObjectBase>>() : nullptr;
    return object && object->get() == error;
}

void FirstErrorIndex::rebuild(const Collection &errores, const std::shared_ptr<clsGestorErrores> &manager)
{
    clear();
    m_collection = errores;
    m_manager = manager;
    m_generation = manager ? manager->generation() : 0;
    m_valid = false;
    if (!manager)
        return;
    for (const auto &item : errores) {
        auto error = item.value.objectAs<clsRegError>();
        if (!error || m_rankOf.count(error.get()) != 0) {
            clear();
            return;
        }
        insert(error, FirstErrorOrder::keysOf(*error, *manager));
    }
    m_valid = true;
}

bool FirstErrorIndex::sync(const Collection &errores, const std::shared_ptr<clsGestorErrores> &manager)
{
    if (!m_valid || !errores.sameAs(m_collection) || manager != m_manager
        || (manager && manager->generation() != m_generation) || errores.count() > m_live) {
        rebuild(errores, manager);
        return m_valid;
    }
    if (errores.count() == m_live - 1 && !m_handedOut.empty()) {
        // One error taken out: most likely the one handed out last. Had another gone, that one
        // would sit at its position or one before.
        const auto error = m_handedOut.back().lock();
        const auto rank = error ? m_rankOf.find(error.get()) : m_rankOf.end();
        if (rank != m_rankOf.end()) {
            const int at = livePosition(rank->second);
            if (!isAt(errores, at, error.get()) && !isAt(errores, at - 1, error.get()))
                erase(rank->second);
        }
        if (errores.count() == m_live)
            m_handedOut.clear();
    }
    if (errores.count() < m_live) {
        for (const auto &weak : m_handedOut) {
            const auto error = weak.lock();
            const auto rank = error ? m_rankOf.find(error.get()) : m_rankOf.end();
            if (rank == m_rankOf.end())
                continue;
            const int at = position(error.get(), errores);
            if (at < 0)
                break;
            if (at == 0)
                erase(rank->second);
        }
        m_handedOut.clear();
        if (errores.count() != m_live)
            rebuild(errores, manager);
    }
    // A caller that took items out and appended others may leave the count as it was: the
    // collection's last item must still be the last live error registered here.
    if (m_valid && !lastIsLastLive(errores))
        rebuild(errores, manager);
    return m_valid;
}

bool FirstErrorIndex::lastIsLastLive(const Collection &errores) const
{
    if (errores.count() != m_live)
        return false;
    if (m_live == 0)
        return true;
    const Variant *item = errores.at(m_live);
    const auto *object = item ? item->peek<std::shared_ptr<ObjectBase>>() : nullptr;
    const auto rank = object ? m_rankOf.find(object->get()) : m_rankOf.end();
    return rank != m_rankOf.end() && livePosition(rank->second) == m_live;
}

void FirstErrorIndex::noteAppended(const std::shared_ptr<clsRegError> &error, const FirstErrorOrder::Keys &keys,
                                   const Collection &errores, const std::shared_ptr<clsGestorErrores> &manager)
{
    if (!m_valid || !errores.sameAs(m_collection) || manager != m_manager || errores.count() != m_live + 1
        || m_rankOf.count(error.get()) != 0) {
        m_valid = false;
        return;
    }
    insert(error, keys);
}

void FirstErrorIndex::noteHandedOut(const std::shared_ptr<clsRegError> &error)
{
    if (!error)
        return;
    if (m_handedOut.size() >= kHandedOutKept)
        m_handedOut.erase(m_handedOut.begin());
    m_handedOut.push_back(error);
}

bool FirstErrorIndex::canAnswerType(const QString &tipo) const
{
    if (!m_valid || m_missingDefinitions != 0)
        return false;
    const auto id = m_names.constFind(tipo);
    return id == m_names.cend() || m_unorderedByType.count(*id) == 0;
}

std::shared_ptr<clsRegError> FirstErrorIndex::first(const QString &tipo) const
{
    const auto id = m_names.constFind(tipo);
    if (id == m_names.cend())
        return nullptr;
    const auto objects = m_objectsByType.find(*id);
    if (objects == m_objectsByType.end() || objects->second.empty())
        return nullptr;
    // Every ordered entry is in all three sets, so the two lookups below always find one.
    const Entry &byObject = m_entries[size_t(objects->second.begin()->second)];
    const Entry &byField = m_entries[size_t(m_fieldsByObject.at(fieldKey(byObject)).begin()->second)];
    return m_entries[size_t(m_errorsByField.at(errorKey(byField)).begin()->second)].error;
}

int FirstErrorIndex::count(const QString &tipo) const
{
    const auto id = m_names.constFind(tipo);
    if (id == m_names.cend())
        return 0;
    const auto found = m_countByType.find(*id);
    return found == m_countByType.end() ? 0 : found->second;
}

int FirstErrorIndex::countNormalised(const QString &normalisedTipo) const
{
    int total = 0;
    for (const auto &[id, count] : m_countByType) {
        if (upperTrim(m_typeNames.value(qsizetype(id))) == normalisedTipo)
            total += count;
    }
    return total;
}

int FirstErrorIndex::position(const ObjectBase *error, const Collection &errores) const
{
    const auto target = m_rankOf.find(error);
    if (target == m_rankOf.end())
        return 0;
    if (errores.count() == m_live) {
        const int at = livePosition(target->second);
        if (isAt(errores, at, error))
            return at;
    }
    // What remains of the collection is in registration order, so ranks rise with positions.
    int low = 1;
    int high = errores.count();
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        const Variant *item = errores.at(middle);
        const auto *object = item ? item->peek<std::shared_ptr<ObjectBase>>() : nullptr;
        const auto rank = object ? m_rankOf.find(object->get()) : m_rankOf.end();
        if (rank == m_rankOf.end())
            return -1;
        if (rank->second == target->second)
            return middle;
        if (rank->second < target->second)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return 0;
}
