#include "FirstErrorIndex.h"

#include "HelperSupport.h"
#include "clsGestorErrores.h"
#include "clsRegError.h"

#include <algorithm>
#include <functional>

using helpers::upperTrim;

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
    m_live = 0;
    m_asked = -1;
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
            push(m_objectsByType[entry.tipo], entry.objectOrder, rank);
            push(m_fieldsByObject[fieldKey(entry)], entry.fieldOrder, rank);
            push(m_errorsByField[errorKey(entry)], entry.errorOrder, rank);
        } else {
            ++m_unorderedByType[entry.tipo];
        }
    }
    m_rankOf.insert(error.get(), rank);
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
    m_rankOf.remove(entry.error.get());
    entry.error.reset();
    // Dead now: dropped from the top of its heaps, with any other dead pairs it uncovers.
    auto dropFrom = [this](auto &heaps, auto key) {
        const auto heap = heaps.find(key);
        if (heap == heaps.end())
            return;
        pruneTop(heap->second);
        if (heap->second.empty())
            heaps.erase(heap);
    };
    if (!entry.hasDefinition) {
        --m_missingDefinitions;
    } else {
        if (--m_countByType[entry.tipo] == 0)
            m_countByType.erase(entry.tipo);
        if (entry.ordered) {
            dropFrom(m_objectsByType, entry.tipo);
            dropFrom(m_fieldsByObject, fieldKey(entry));
            dropFrom(m_errorsByField, errorKey(entry));
        } else if (--m_unorderedByType[entry.tipo] == 0) {
            m_unorderedByType.erase(entry.tipo);
        }
    }
    countLive(rank, -1);
    --m_live;
}

void FirstErrorIndex::push(OrderHeap &heap, int64_t order, int64_t rank)
{
    heap.emplace_back(order, rank);
    std::push_heap(heap.begin(), heap.end(), std::greater<>());
}

void FirstErrorIndex::pruneTop(OrderHeap &heap) const
{
    while (!heap.empty() && !m_entries[size_t(heap.front().second)].error) {
        std::pop_heap(heap.begin(), heap.end(), std::greater<>());
        heap.pop_back();
    }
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

int64_t FirstErrorIndex::rankAtLivePosition(int position) const
{
    // Descend the Fenwick tree to the node whose prefix first reaches `position`.
    size_t node = 0;
    size_t step = 1;
    while (step * 2 < m_liveTree.size())
        step *= 2;
    int remaining = position;
    for (; step > 0; step /= 2) {
        const size_t next = node + step;
        if (next < m_liveTree.size() && m_liveTree[next] < remaining) {
            node = next;
            remaining -= m_liveTree[next];
        }
    }
    return int64_t(node);  // the node after `node` holds it: rank = node (0-based)
}

int64_t FirstErrorIndex::rankAt(const Collection &errores, int position) const
{
    const Variant *item = errores.at(position);
    const auto *object = item ? item->peek<std::shared_ptr<ObjectBase>>() : nullptr;
    return object ? m_rankOf.value(object->get(), -1) : -1;
}

bool FirstErrorIndex::holdsAt(const Collection &errores, int position, int64_t rank) const
{
    const Variant *item = errores.at(position);
    const auto *object = item ? item->peek<std::shared_ptr<ObjectBase>>() : nullptr;
    return object && object->get() == m_entries[size_t(rank)].error.get();
}

bool FirstErrorIndex::followRemovals(const Collection &errores, int remaining)
{
    const int removed = m_live - remaining;
    if (removed <= 0)
        return removed == 0;
    if (removed == 1 && m_asked >= 0 && size_t(m_asked) < m_entries.size() && m_entries[size_t(m_asked)].error) {
        // Only one item went and the order is kept: it was the one last asked for, at P, exactly
        // when P - 1 still holds the live error before it and P the one after it.
        const int asked = livePosition(m_asked);
        const bool before = asked == 1 || holdsAt(errores, asked - 1, rankAtLivePosition(asked - 1));
        const bool after = asked > remaining || holdsAt(errores, asked, rankAtLivePosition(asked + 1));
        if (before && after) {
            erase(m_asked);
            return true;
        }
    }
    // What remains keeps its order, so for the item at position p the live errors taken out
    // before it number livePosition(its rank) - p, which never falls as p rises: the runs of
    // removed errors are found by halving, each at the cost of a few lookups.
    std::vector<int64_t> gone;
    bool consistent = true;
    auto offsetAt = [&](int position) -> int {
        const int64_t rank = rankAt(errores, position);
        if (rank < 0) {
            consistent = false;
            return 0;
        }
        return livePosition(rank) - position;
    };
    auto explore = [&](auto &self, int low, int lowOffset, int high, int highOffset) -> void {
        if (!consistent || lowOffset == highOffset)
            return;
        if (lowOffset > highOffset) {
            consistent = false;
            return;
        }
        if (high == low + 1) {
            for (int k = 1; k <= highOffset - lowOffset; ++k)
                gone.push_back(rankAtLivePosition(low + lowOffset + k));
            return;
        }
        const int middle = low + (high - low) / 2;
        const int middleOffset = offsetAt(middle);
        self(self, low, lowOffset, middle, middleOffset);
        self(self, middle, middleOffset, high, highOffset);
    };
    explore(explore, 0, 0, remaining + 1, removed);
    if (!consistent || int(gone.size()) != removed)
        return false;
    for (const int64_t rank : gone)
        erase(rank);
    return true;
}

bool FirstErrorIndex::follow(const Collection &errores, int appended, const clsGestorErrores &manager)
{
    // What is left of the items appended since is at the end, within the last `appended`
    // positions; before them is what is left of the live errors, in their order. Every item of
    // that tail is taken as appended: one that was live already is taken out and put back at
    // the end, which is where the collection has it.
    const int count = errores.count();
    const int tail = std::min(appended, count);
    std::vector<std::shared_ptr<clsRegError>> added;
    added.reserve(size_t(tail));
    for (int position = count - tail + 1; position <= count; ++position) {
        const Variant *item = errores.at(position);
        auto error = item ? item->objectAs<clsRegError>() : nullptr;
        if (!error)
            return false;
        added.push_back(std::move(error));
    }
    const int kept = count - tail;
    for (const auto &error : added) {
        const auto rank = m_rankOf.constFind(error.get());
        if (rank == m_rankOf.cend())
            continue;
        // Still among the kept ones as well: the same error twice, which the index cannot follow.
        int low = 1;
        int high = kept;
        while (low <= high) {
            const int middle = low + (high - low) / 2;
            const int64_t found = rankAt(errores, middle);
            if (found < 0 || found == *rank)
                return false;
            if (found < *rank)
                low = middle + 1;
            else
                high = middle - 1;
        }
        erase(*rank);
    }
    if (!followRemovals(errores, kept))
        return false;
    for (const auto &error : added) {
        if (m_rankOf.contains(error.get()))
            return false;  // the same error twice
        insert(error, FirstErrorOrder::keysOf(*error, manager));
    }
    return m_live == count;
}

void FirstErrorIndex::rebuild(const Collection &errores, const std::shared_ptr<clsGestorErrores> &manager)
{
    clear();
    m_collection = errores;
    m_manager = manager;
    m_generation = manager ? manager->generation() : 0;
    m_seen = errores.changeCounts();
    m_valid = false;
    if (!manager)
        return;
    for (const auto &item : errores) {
        auto error = item.value.objectAs<clsRegError>();
        if (!error || m_rankOf.contains(error.get())) {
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
        || (manager && manager->generation() != m_generation)) {
        rebuild(errores, manager);
        return m_valid;
    }
    const Collection::ChangeCounts now = errores.changeCounts();
    if (now == m_seen)
        return true;
    const quint64 changes = now.changes - m_seen.changes;
    const quint64 appends = now.appends - m_seen.appends;
    const quint64 removals = now.removals - m_seen.removals;
    const bool followed = changes == removals + appends && follow(errores, int(appends), *manager);
    if (!followed) {
        rebuild(errores, manager);
        return m_valid;
    }
    m_seen = now;
    return true;
}

void FirstErrorIndex::noteAppended(const std::shared_ptr<clsRegError> &error, const FirstErrorOrder::Keys &keys,
                                   const Collection &errores, const std::shared_ptr<clsGestorErrores> &manager)
{
    const Collection::ChangeCounts now = errores.changeCounts();
    if (!m_valid || !errores.sameAs(m_collection) || manager != m_manager || errores.count() != m_live + 1
        || now.changes != m_seen.changes + 1 || now.appends != m_seen.appends + 1 || m_rankOf.contains(error.get())) {
        m_valid = false;
        return;
    }
    insert(error, keys);
    m_seen = now;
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
    // Every live ordered entry is in all three heaps and every top is live, so the two lookups
    // below always find one.
    const Entry &byObject = m_entries[size_t(objects->second.front().second)];
    const Entry &byField = m_entries[size_t(m_fieldsByObject.at(fieldKey(byObject)).front().second)];
    return m_entries[size_t(m_errorsByField.at(errorKey(byField)).front().second)].error;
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

int FirstErrorIndex::position(const ObjectBase *error) const
{
    const auto target = m_rankOf.constFind(error);
    if (target == m_rankOf.cend())
        return 0;
    m_asked = *target;
    return livePosition(*target);
}
