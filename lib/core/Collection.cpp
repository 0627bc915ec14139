#include "Collection.h"
#include "IgualSinCaso.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

// ---- slot storage ----

namespace {

// Smaller blocks come and go through malloc's own lists; a thread keeps at most this many
// larger ones, this much in all, the oldest given up first.
constexpr size_t kPooledBytes = 64 * 1024;
constexpr size_t kPoolBlocks = 16;
constexpr size_t kPoolBytes = 16 * 1024 * 1024;

class SlotPool {
public:
    ~SlotPool()
    {
        for (size_t i = 0; i < m_count; ++i)
            ::operator delete(m_blocks[i].data);
        m_count = 0;
        closed() = true;
    }
    // Set once the thread's pool is gone: a collection destroyed later frees its own block.
    static bool &closed()
    {
        thread_local bool gone = false;
        return gone;
    }

    void *take(size_t bytes)
    {
        for (size_t i = m_count; i-- > 0;) {
            if (m_blocks[i].bytes != bytes)
                continue;
            void *data = m_blocks[i].data;
            std::move(m_blocks.begin() + std::ptrdiff_t(i) + 1, m_blocks.begin() + std::ptrdiff_t(m_count),
                      m_blocks.begin() + std::ptrdiff_t(i));
            --m_count;
            m_held -= bytes;
            return data;
        }
        return nullptr;
    }

    void keep(void *data, size_t bytes)
    {
        while (m_count > 0 && (m_count == kPoolBlocks || m_held + bytes > kPoolBytes)) {
            ::operator delete(m_blocks[0].data);
            m_held -= m_blocks[0].bytes;
            std::move(m_blocks.begin() + 1, m_blocks.begin() + std::ptrdiff_t(m_count), m_blocks.begin());
            --m_count;
        }
        m_blocks[m_count++] = Block{data, bytes};
        m_held += bytes;
    }

private:
    struct Block {
        void *data;
        size_t bytes;
    };
    std::array<Block, kPoolBlocks> m_blocks{};
    size_t m_count = 0;
    size_t m_held = 0;
};

SlotPool *slotPool()
{
    if (SlotPool::closed())
        return nullptr;
    thread_local SlotPool pool;
    return &pool;
}

}  // namespace

void *collectiondetail::allocateSlots(size_t bytes)
{
    if (bytes >= kPooledBytes && bytes <= kPoolBytes) {
        if (SlotPool *pool = slotPool()) {
            if (void *data = pool->take(bytes))
                return data;
        }
    }
    return ::operator new(bytes);
}

void collectiondetail::releaseSlots(void *block, size_t bytes) noexcept
{
    if (block && bytes >= kPooledBytes && bytes <= kPoolBytes) {
        if (SlotPool *pool = slotPool()) {
            pool->keep(block, bytes);
            return;
        }
    }
    ::operator delete(block);
}

// ---- CollectionData ----

namespace {

// Most collections are small (the properties of one record, a few notes): up to this many
// slots a key is found by a scan and a position by counting, so a small collection never
// allocates a hash table or a position tree. The key index is built when it grows past it.
constexpr size_t kScanSlots = 32;

// Room for the first items at once: a record's properties do not regrow the slots four times.
constexpr size_t kFirstSlots = 4;

// The room a small collection of this many items grows to when one of them is set again: half
// as many again, so that a record whose values are set over and over compacts now and then,
// not at every change.
size_t roomForChanges(size_t items)
{
    const size_t alive = items + 1;
    return std::min(kScanSlots, alive + alive / 2);
}

// Same length: equal without regard to case, letter by letter.
[[gnu::noinline]] bool sameKeyFolded(const QString &a, const QString &b) { return igualSinCaso(a, b); }

uint64_t eightBytes(const char *at)
{
    uint64_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

inline bool sameKey(const QString &a, const QString &b)
{
    // Case folding keeps the number of code units, so keys of different length never match.
    const qsizetype length = a.size();
    if (length != b.size())
        return false;
    const char *x = reinterpret_cast<const char *>(a.constData());
    const char *y = reinterpret_cast<const char *>(b.constData());
    if (x == y)
        return true;  // one text shared, as a key copied from where it was added
    // Keys are nearly always asked as they were written: compared eight bytes at a time (the
    // last block overlapping the one before), without a call.
    const size_t bytes = size_t(length) * sizeof(QChar);
    if (bytes >= 8) {
        for (size_t at = 0; at + 8 < bytes; at += 8)
            if (eightBytes(x + at) != eightBytes(y + at))
                return sameKeyFolded(a, b);
        return eightBytes(x + bytes - 8) == eightBytes(y + bytes - 8) || sameKeyFolded(a, b);
    }
    return std::memcmp(x, y, bytes) == 0 || sameKeyFolded(a, b);
}

}  // namespace

namespace {

// Case-folded per character, so keys equal without regard to case hash alike. ASCII
// letters fold inline as sameKey folds them; Qt folds the rest (some fold into ASCII).
size_t foldedHash(const QString &text, size_t seed)
{
    size_t hash = seed ^ 0x9e3779b97f4a7c15ull;
    const char16_t *unit = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *const end = unit + text.size();
    for (; unit != end; ++unit) {
        char16_t folded = *unit;
        if (folded >= 128)
            folded = QChar(folded).toCaseFolded().unicode();
        else if (folded >= u'A' && folded <= u'Z')
            folded = char16_t(folded | 0x20);
        hash = (hash ^ folded) * 0x100000001b3ull;
    }
    return hash;
}

// The index takes its bucket from the low bits and its tag from the high ones: mixed so that
// both depend on every character.
size_t indexHash(const QString &key)
{
    size_t hash = foldedHash(key, 0);
    hash ^= hash >> 32;
    hash *= 0xd6e8feb86659fd93ull;
    hash ^= hash >> 32;
    return hash;
}

constexpr uint32_t kFreeBucket = UINT32_MAX;

}  // namespace

size_t qHash(const CollectionData::FoldedKey &key, size_t seed) noexcept { return foldedHash(key.text, seed); }

size_t CollectionData::indexFind(const QString &key, size_t hash) const
{
    if (m_index.empty())
        return npos;
    const size_t mask = m_index.size() - 1;
    const uint32_t tag = uint32_t(hash >> 32);
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const KeyBucket &bucket = m_index[i];
        if (bucket.slot == kFreeBucket)
            return npos;
        if (bucket.tag == tag && sameKey(m_slots[bucket.slot].entry.key, key))
            return bucket.slot;
    }
}

void CollectionData::indexReserve(size_t keys)
{
    // At most half full, so that a probe is short.
    size_t buckets = 64;
    while (buckets < keys * 2)
        buckets *= 2;
    if (buckets <= m_index.size())
        return;
    std::vector<KeyBucket> old = std::move(m_index);
    m_index.assign(buckets, KeyBucket{kFreeBucket, 0});
    const size_t mask = buckets - 1;
    for (const KeyBucket &bucket : old) {
        if (bucket.slot == kFreeBucket)
            continue;
        size_t i = indexHash(m_slots[bucket.slot].entry.key) & mask;
        while (m_index[i].slot != kFreeBucket)
            i = (i + 1) & mask;
        m_index[i] = bucket;
    }
}

void CollectionData::indexInsert(size_t slot, size_t hash)
{
    indexReserve(m_indexed + 1);
    const size_t mask = m_index.size() - 1;
    size_t i = hash & mask;
    while (m_index[i].slot != kFreeBucket)
        i = (i + 1) & mask;
    m_index[i] = KeyBucket{uint32_t(slot), uint32_t(hash >> 32)};
    ++m_indexed;
}

void CollectionData::indexRemove(size_t slot)
{
    const size_t mask = m_index.size() - 1;
    size_t i = indexHash(m_slots[slot].entry.key) & mask;
    while (m_index[i].slot != uint32_t(slot)) {
        if (m_index[i].slot == kFreeBucket)
            return;  // not indexed
        i = (i + 1) & mask;
    }
    // Close the gap: move back every later bucket of the run whose home is not between the
    // gap and itself, so that no probe stops early.
    size_t gap = i;
    for (size_t j = (i + 1) & mask; m_index[j].slot != kFreeBucket; j = (j + 1) & mask) {
        const size_t home = indexHash(m_slots[m_index[j].slot].entry.key) & mask;
        if (((j - home) & mask) >= ((j - gap) & mask)) {
            m_index[gap] = m_index[j];
            gap = j;
        }
    }
    m_index[gap].slot = kFreeBucket;
    --m_indexed;
}

size_t CollectionData::firstAliveFrom(size_t slot) const
{
    while (slot < m_slots.size() && !m_slots[slot].alive)
        ++slot;
    return slot;
}

void CollectionData::buildTree()
{
    // Each node counts the live slots of (i - lowbit(i), i]: its own, then passed on to its parent.
    m_tree.assign(m_slots.size(), 0);
    for (size_t i = 1; i <= m_tree.size(); ++i) {
        m_tree[i - 1] += m_slots[i - 1].alive ? 1 : 0;
        const size_t parent = i + (i & (~i + 1));
        if (parent <= m_tree.size())
            m_tree[parent - 1] += m_tree[i - 1];
    }
}

void CollectionData::fenwickAdd(size_t slot, int delta)
{
    for (size_t i = slot + 1; i <= m_tree.size(); i += i & (~i + 1))
        m_tree[i - 1] += delta;
}

int CollectionData::prefixCount(size_t slotInclusive) const
{
    int sum = 0;
    for (size_t i = slotInclusive + 1; i > 0; i -= i & (~i + 1))
        sum += m_tree[i - 1];
    return sum;
}

size_t CollectionData::slotOfPosition(int position) const
{
    if (position < 1 || position > m_alive)
        return npos;
    if (position == 1)
        return m_front;
    if (m_tree.empty()) {
        if (onlyFrontRemoved())
            return m_front + size_t(position - 1);
        // Small, with removed slots not yet reused: count.
        int live = 0;
        for (size_t slot = 0; slot < m_slots.size(); ++slot)
            if (m_slots[slot].alive && ++live == position)
                return slot;
        return npos;
    }
    // Descend the Fenwick tree to the slot holding the position-th live item.
    size_t index = 0;
    size_t step = 1;
    while (step * 2 <= m_tree.size())
        step *= 2;
    int remaining = position;
    for (; step > 0; step /= 2) {
        const size_t next = index + step;
        if (next <= m_tree.size() && m_tree[next - 1] < remaining) {
            index = next;
            remaining -= m_tree[next - 1];
        }
    }
    return index;  // 0-based slot
}

int CollectionData::positionOfSlot(size_t slot) const
{
    if (!m_tree.empty())
        return prefixCount(slot);
    if (onlyFrontRemoved())
        return int(slot - m_front) + 1;
    return int(std::count_if(m_slots.begin(), m_slots.begin() + std::ptrdiff_t(slot) + 1,
                             [](const Slot &each) { return each.alive; }));
}

namespace {

// The slot of a small collection's live item under the key, by a scan.
size_t scanForKey(const CollectionData &data, const QString &key)
{
    if (key.isEmpty())
        return CollectionData::npos;
    const uint32_t signature = CollectionData::signatureOf(key);
    const size_t total = data.slotCount();
    for (size_t slot = 0; slot < total; ++slot) {
        const CollectionData::Slot &each = data.slot(slot);
        if (CollectionData::mayMatch(each.signature, signature) && each.alive && sameKey(each.entry.key, key))
            return slot;
    }
    return CollectionData::npos;
}

}  // namespace

size_t CollectionData::slotOfKey(const QString &key) const
{
    if (m_slots.size() <= kScanSlots)
        return scanForKey(*this, key);
    return indexFind(key, indexHash(key));
}

void CollectionData::append(const Variant &item, const QString &key)
{
    appendSlot(item, key, m_slots.size() >= kScanSlots && !key.isEmpty() ? indexHash(key) : 0);
}

bool CollectionData::appendIfNew(const Variant &item, const QString &key)
{
    if (key.isEmpty()) {
        append(item, key);
        return true;
    }
    if (m_slots.size() < kScanSlots) {
        if (scanForKey(*this, key) != npos)
            return false;
        append(item, key);
        return true;
    }
    // Hashed once for the look-up and the index.
    const size_t hash = indexHash(key);
    if (m_slots.size() > kScanSlots ? indexFind(key, hash) != npos : scanForKey(*this, key) != npos)
        return false;
    appendSlot(item, key, hash);
    return true;
}

void CollectionData::appendSlot(const Variant &item, const QString &key, size_t hash)
{
    // Small: the slots of removed items are given back here rather than at the removal, so
    // that removing never moves an item another caller is holding.
    const bool compact = m_slots.size() <= kScanSlots && size_t(m_alive) != m_slots.size();
    if (compact || m_slots.size() == m_slots.capacity()) {
        // Copied before anything moves: the item and the key may be held by this very collection.
        Slot fresh(key, item);
        if (compact)
            m_slots.erase(std::remove_if(m_slots.begin(), m_slots.end(), [](const Slot &each) { return !each.alive; }),
                          m_slots.end());
        if (m_slots.size() == m_slots.capacity())
            m_slots.reserve(std::max(kFirstSlots, m_slots.size() * 2));
        m_slots.push_back(std::move(fresh));
        if (compact)
            m_front = 0;
    } else {
        // Room at the end and nothing moves: made in place.
        m_slots.emplace_back(key, item);
    }
    const size_t slot = m_slots.size() - 1;
    const bool keyed = !m_slots.back().entry.key.isEmpty();
    if (!m_tree.empty()) {
        // New Fenwick node covers (i - lowbit(i), i]: this item plus the live ones before it in range.
        const size_t i = slot + 1;
        const size_t low = i & (~i + 1);
        const int before = slot == 0 ? 0 : prefixCount(slot - 1);
        const int outside = (i - low) == 0 ? 0 : prefixCount(i - low - 1);
        m_tree.push_back(1 + before - outside);
    }
    if (m_slots.size() == kScanSlots + 1)
        rebuild();  // past the scan: index every key
    else if (m_slots.size() > kScanSlots && keyed)
        indexInsert(slot, hash);
    ++m_alive;
    ++m_counts.changes;
    ++m_counts.appends;
}

void CollectionData::insertAt(int position, const Variant &item, const QString &key)
{
    if (position > m_alive) {
        append(item, key);
        return;
    }
    // Rare: rebuild the order around the new item.
    std::vector<Slot, collectiondetail::SlotAllocator<Slot>> reordered;
    reordered.reserve(m_alive + 1);
    int live = 0;
    for (auto &slot : m_slots) {
        if (!slot.alive)
            continue;
        if (++live == position)
            reordered.emplace_back(key, item);
        reordered.push_back(std::move(slot));
    }
    m_slots = std::move(reordered);
    ++m_alive;
    ++m_counts.changes;
    rebuild();
}

void CollectionData::removeSlot(size_t slot)
{
    Slot &s = m_slots[slot];
    if (m_slots.size() <= kScanSlots) {
        // Small: no index and no tree to keep; the slot is reused at the next append.
        s.alive = false;
        s.signature = 0;
        s.entry.value = Variant();
        if (slot == m_front)
            m_front = firstAliveFrom(slot + 1);
        --m_alive;
        ++m_counts.changes;
        ++m_counts.removals;
        return;
    }
    if (!s.entry.key.isEmpty())
        indexRemove(slot);
    // The front item taken out while only items before it were: positions still count from
    // the front, without a tree. Any other removal needs the tree from then on.
    const bool fromFront = m_tree.empty() && slot == m_front && onlyFrontRemoved();
    if (m_tree.empty() && !fromFront)
        buildTree();
    s.alive = false;
    s.signature = 0;
    s.entry.value = Variant();
    if (!fromFront)
        fenwickAdd(slot, -1);
    --m_alive;
    ++m_counts.changes;
    ++m_counts.removals;
    if (slot == m_front)
        m_front = firstAliveFrom(slot + 1);
    const size_t dead = m_slots.size() - size_t(m_alive);
    if (dead > 64 && dead > size_t(m_alive)) {
        // In place: a fresh buffer at every halving of a long list costs its pages each time.
        m_slots.erase(std::remove_if(m_slots.begin(), m_slots.end(), [](const Slot &each) { return !each.alive; }),
                      m_slots.end());
        if (m_slots.capacity() / 4 > m_slots.size())
            m_slots.shrink_to_fit();  // a drained list gives its memory back
        rebuild();
    }
}

void CollectionData::moveSlotToEnd(size_t slot, const Variant &item, const QString &key)
{
    // Copied first: the item and the key may be held by this very collection.
    Variant value = item;
    if (m_slots.size() > kScanSlots) {
        QString text = key;
        const size_t hash = text.isEmpty() ? 0 : indexHash(text);
        removeSlot(slot);
        appendSlot(value, text, hash);
        return;
    }
    // Small: the old slot is left dead and the item appended in spare room, so that nothing
    // moves; the dead slots are given back together once the room runs out. A key of the same
    // letters as the old one is the old one's text, taken over rather than copied.
    Slot &old = m_slots[slot];
    const qsizetype length = key.size();
    const bool sameText = old.entry.key.size() == length &&
                          (old.entry.key.constData() == key.constData() ||
                           std::memcmp(old.entry.key.constData(), key.constData(), size_t(length) * sizeof(QChar)) == 0);
    QString text = sameText ? std::move(old.entry.key) : QString(key);
    old.alive = false;
    old.signature = 0;
    // What the old value holds is given back now; a plain number or date holds nothing.
    if (const VarType held = old.entry.value.type(); held == VarType::String || held == VarType::Object)
        old.entry.value = Variant();
    if (m_slots.size() == m_slots.capacity() || m_slots.size() == kScanSlots) {
        m_slots.erase(std::remove_if(m_slots.begin(), m_slots.end(), [](const Slot &each) { return !each.alive; }),
                      m_slots.end());
        m_slots.reserve(roomForChanges(m_slots.size()));
        m_front = 0;
    } else if (slot == m_front) {
        m_front = firstAliveFrom(slot + 1);
    }
    m_slots.emplace_back(std::move(text), std::move(value));
    m_counts.changes += 2;
    ++m_counts.removals;
    ++m_counts.appends;
}

void CollectionData::clear()
{
    m_slots.clear();
    m_tree.clear();
    std::vector<KeyBucket>().swap(m_index);
    m_indexed = 0;
    m_front = 0;
    m_alive = 0;
    ++m_counts.changes;
}

void CollectionData::reserve(size_t count)
{
    m_slots.reserve(count);
    if (count > kScanSlots)
        indexReserve(count);
}

void CollectionData::rebuild()
{
    // The Fenwick tree exists exactly while a live slot follows a dead one; the key index holds
    // every live key exactly when there are more slots than a scan serves.
    const bool anyDead = size_t(std::count_if(m_slots.begin(), m_slots.end(), [](const Slot &each) {
                             return each.alive;
                         })) != m_slots.size();
    std::fill(m_index.begin(), m_index.end(), KeyBucket{kFreeBucket, 0});
    m_indexed = 0;
    m_front = firstAliveFrom(0);
    m_tree.clear();
    if (anyDead && !onlyFrontRemoved())
        buildTree();
    const bool indexed = m_slots.size() > kScanSlots;
    for (size_t slot = 0; slot < m_slots.size(); ++slot) {
        if (!m_slots[slot].alive)
            continue;
        if (indexed && !m_slots[slot].entry.key.isEmpty())
            indexInsert(slot, indexHash(m_slots[slot].entry.key));
    }
}

// ---- Collection ----

Collection::Collection() : m_data(std::make_shared<CollectionData>()) {}

Collection::Collection(std::shared_ptr<CollectionData> data) : m_data(std::move(data))
{
    if (!m_data)
        m_data = std::make_shared<CollectionData>();
}

int Collection::count() const { return m_data->count(); }

void Collection::reserve(int count)
{
    if (count > 0)
        m_data->reserve(size_t(count));
}

void Collection::reserveForChanges(int count)
{
    if (count > 0)
        m_data->reserve(std::max(size_t(count), roomForChanges(size_t(count))));
}

Collection::ChangeCounts Collection::changeCounts() const { return m_data->changeCounts(); }

bool Collection::tryAdd(const Variant &item, const QString &key) { return m_data->appendIfNew(item, key); }

void Collection::add(const Variant &item, const QString &key)
{
    if (!tryAdd(item, key))
        throw RunError::fromNumber(kErrDuplicateKey);
}

namespace {

void insertChecked(CollectionData &data, const Variant &item, const QString &key, int position)
{
    if (!key.isEmpty() && data.slotOfKey(key) != CollectionData::npos)
        throw RunError::fromNumber(kErrDuplicateKey);
    data.insertAt(position, item, key);
}

int positionOfKeyOrThrow(const CollectionData &data, const QString &key)
{
    const size_t slot = data.slotOfKey(key);
    if (slot == CollectionData::npos)
        throw RunError::fromNumber(kErrInvalidProcedureCall);
    return data.positionOfSlot(slot);
}

}  // namespace

void Collection::addBefore(const Variant &item, const QString &key, int beforeIndex)
{
    if (beforeIndex < 1 || beforeIndex > count())
        throw RunError::fromNumber(kErrSubscriptOutOfRange);
    insertChecked(*m_data, item, key, beforeIndex);
}

void Collection::addBefore(const Variant &item, const QString &key, const QString &beforeKey)
{
    insertChecked(*m_data, item, key, positionOfKeyOrThrow(*m_data, beforeKey));
}

void Collection::addAfter(const Variant &item, const QString &key, int afterIndex)
{
    if (afterIndex < 1 || afterIndex > count())
        throw RunError::fromNumber(kErrSubscriptOutOfRange);
    insertChecked(*m_data, item, key, afterIndex + 1);
}

void Collection::addAfter(const Variant &item, const QString &key, const QString &afterKey)
{
    insertChecked(*m_data, item, key, positionOfKeyOrThrow(*m_data, afterKey) + 1);
}

bool Collection::contains(const QString &key) const { return m_data->slotOfKey(key) != CollectionData::npos; }

const Variant *Collection::find(const QString &key) const
{
    const size_t slot = m_data->slotOfKey(key);
    return slot == CollectionData::npos ? nullptr : &m_data->slot(slot).entry.value;
}

const Variant *Collection::at(int index) const
{
    const size_t slot = m_data->slotOfPosition(index);
    return slot == CollectionData::npos ? nullptr : &m_data->slot(slot).entry.value;
}

const Variant &Collection::item(const QString &key) const
{
    if (const Variant *value = find(key))
        return *value;
    throw RunError::fromNumber(kErrInvalidProcedureCall);
}

const Variant &Collection::item(int index) const
{
    if (const Variant *value = at(index))
        return *value;
    throw RunError::fromNumber(kErrSubscriptOutOfRange);
}

QString Collection::key(int index) const
{
    const size_t slot = m_data->slotOfPosition(index);
    return slot == CollectionData::npos ? QString() : m_data->slot(slot).entry.key;
}

int Collection::indexOf(const QString &key) const
{
    const size_t slot = m_data->slotOfKey(key);
    return slot == CollectionData::npos ? 0 : m_data->positionOfSlot(slot);
}

bool Collection::replace(const QString &key, const Variant &item)
{
    const size_t slot = m_data->slotOfKey(key);
    if (slot == CollectionData::npos)
        return false;
    m_data->replaceSlot(slot, item);
    return true;
}

bool Collection::replaceAt(int index, const Variant &item)
{
    const size_t slot = m_data->slotOfPosition(index);
    if (slot == CollectionData::npos)
        return false;
    m_data->replaceSlot(slot, item);
    return true;
}

bool Collection::remove(const QString &key)
{
    const size_t slot = m_data->slotOfKey(key);
    if (slot == CollectionData::npos)
        return false;
    m_data->removeSlot(slot);
    return true;
}

bool Collection::moveToEnd(const QString &key, const Variant &item)
{
    const size_t slot = m_data->slotOfKey(key);
    if (slot == CollectionData::npos)
        return false;
    m_data->moveSlotToEnd(slot, item, key);
    return true;
}

bool Collection::removeAt(int index)
{
    const size_t slot = m_data->slotOfPosition(index);
    if (slot == CollectionData::npos)
        return false;
    m_data->removeSlot(slot);
    return true;
}

void Collection::clear() { m_data->clear(); }

QStringList Collection::keys() const
{
    QStringList result;
    result.reserve(count());
    for (const auto &entry : *this)
        result.append(entry.key);
    return result;
}

Collection Collection::clone() const
{
    Collection copy;
    copy.reserve(count());
    for (const auto &entry : *this)
        copy.m_data->append(entry.value, entry.key);
    return copy;
}

Collection::const_iterator::const_iterator(const CollectionData *data, size_t slot) : m_data(data), m_slot(slot) {}

const Collection::Entry &Collection::const_iterator::operator*() const { return m_data->slot(m_slot).entry; }

Collection::const_iterator &Collection::const_iterator::operator++()
{
    m_slot = m_data->firstAliveFrom(m_slot + 1);
    return *this;
}

Collection::const_iterator Collection::begin() const { return const_iterator(m_data.get(), m_data->firstAlive()); }

Collection::const_iterator Collection::end() const { return const_iterator(m_data.get(), m_data->slotCount()); }
