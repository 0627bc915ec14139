#pragma once
// The keyed collection every subsystem passes around: ordered, positions counted from 1,
// each item optionally under a text key. Keys are unique and compare without regard to
// letter case (and otherwise exactly: they are not trimmed).
//
// Reference semantics: copying a Collection copies the reference, as with the original's
// objects; clone() makes an independent shallow copy.
//
// Costs: lookup, replacement and removal by key are O(1) on average; positional access
// and removal by position are O(log n); appending is amortised O(1). Small collections (the
// properties of one record) hold no key index and no position tree: a key is found by a
// scan and a removal closes the gap. A failed lookup
// returns nullptr / false from the try* members and throws RunError (5 or 9) from the
// others; adding under a key already present fails with 457 and leaves the collection
// unchanged.

#include "RunError.h"
#include "Variant.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

class CollectionData;

namespace collectiondetail {

// Room for the slots of a collection. A thread keeps the larger blocks it gives back, up to a
// bound, and hands them out again for the same size while their pages are still mapped: a long
// list filled and emptied over and over then neither faults its pages in again each time nor
// has them cleared.
void *allocateSlots(size_t bytes);
void releaseSlots(void *block, size_t bytes) noexcept;

template <class T>
struct SlotAllocator {
    using value_type = T;
    SlotAllocator() = default;
    template <class U>
    SlotAllocator(const SlotAllocator<U> &) noexcept
    {
    }
    T *allocate(size_t n) { return static_cast<T *>(allocateSlots(n * sizeof(T))); }
    void deallocate(T *block, size_t n) noexcept { releaseSlots(block, n * sizeof(T)); }
    template <class U>
    bool operator==(const SlotAllocator<U> &) const noexcept
    {
        return true;
    }
};

}  // namespace collectiondetail

class Collection {
public:
    Collection();  // a new, empty collection
    explicit Collection(std::shared_ptr<CollectionData> data);

    int count() const;
    bool isEmpty() const { return count() == 0; }
    // Makes room for this many items, so that filling a collection of known size allocates once.
    void reserve(int count);
    // Makes room for a record of this many items whose values are then set one by one: a value
    // set moves to the end, so this is the room those changes grow the record to.
    void reserveForChanges(int count);

    // Appends. Throws RunError(kErrDuplicateKey) when the key is already present.
    void add(const Variant &item, const QString &key = QString());
    // Appends; false (collection unchanged) when the key is already present.
    bool tryAdd(const Variant &item, const QString &key = QString());
    // Inserts before / after the item at a 1-based position or under a key.
    void addBefore(const Variant &item, const QString &key, int beforeIndex);
    void addBefore(const Variant &item, const QString &key, const QString &beforeKey);
    void addAfter(const Variant &item, const QString &key, int afterIndex);
    void addAfter(const Variant &item, const QString &key, const QString &afterKey);

    bool contains(const QString &key) const;
    // nullptr when absent. The pointer stays valid until the collection is next changed.
    const Variant *find(const QString &key) const;
    const Variant *at(int index) const;  // 1-based
    // Throwing lookups: 5 for a missing key, 9 for a position out of range.
    const Variant &item(const QString &key) const;
    const Variant &item(int index) const;
    // The key an item was added under ("" when none), with its original letters.
    QString key(int index) const;
    // 1-based position of the item under the key, 0 when absent.
    int indexOf(const QString &key) const;

    // Replaces the value under an existing key keeping its position; false when absent.
    bool replace(const QString &key, const Variant &item);
    bool replaceAt(int index, const Variant &item);

    bool remove(const QString &key);  // false when absent
    // What remove(key) then add(item, key) do, in one look-up: the item goes to the end under
    // the key as given here; false (nothing changed) when the key is absent.
    bool moveToEnd(const QString &key, const Variant &item);
    bool removeAt(int index);         // false when out of range
    void clear();

    QStringList keys() const;  // in order; items without key give ""

    Collection clone() const;

    // How often the collection was changed: every change raises `changes`; an item added at
    // the end also raises `appends`, an item taken out (by key or position) `removals`. Callers
    // that keep something derived from the collection compare these to know what happened
    // since they last looked: nothing, only removals, only additions at the end, or anything.
    struct ChangeCounts {
        quint64 changes = 0;
        quint64 appends = 0;
        quint64 removals = 0;
        bool operator==(const ChangeCounts &) const = default;
    };
    ChangeCounts changeCounts() const;

    bool sameAs(const Collection &other) const { return m_data == other.m_data; }
    const std::shared_ptr<CollectionData> &data() const { return m_data; }

    // In-order iteration over (key, value) pairs.
    struct Entry {
        QString key;
        Variant value;
    };
    class const_iterator {
    public:
        const_iterator(const CollectionData *data, size_t slot);
        const Entry &operator*() const;
        const Entry *operator->() const { return &**this; }
        const_iterator &operator++();
        bool operator==(const const_iterator &o) const { return m_slot == o.m_slot; }
        bool operator!=(const const_iterator &o) const { return m_slot != o.m_slot; }

    private:
        const CollectionData *m_data;
        size_t m_slot;
    };
    const_iterator begin() const;
    const_iterator end() const;

private:
    std::shared_ptr<CollectionData> m_data;
};

// Storage of a collection: slots in order, and once it outgrows a scan, a key index; in a
// large collection removed slots are tombstones until the next compaction, with a Fenwick
// tree over the live slots for positions. Final: a value is a collection exactly when its
// object is of this type, which Variant tells without a dynamic cast.
class CollectionData final : public ObjectBase {
public:
    struct Slot {
        Slot(const QString &key, const Variant &value) : entry{key, value}, signature(signatureOf(key)) {}
        Slot(QString &&key, Variant &&value) : entry{std::move(key), std::move(value)}, signature(signatureOf(entry.key)) {}
        Collection::Entry entry;
        // What a scan compares before the key's letters; 0 for a removed item or no key.
        uint32_t signature;
        bool alive = true;
    };

    // The key's length (at most 0xFFFF) and its first and last characters folded as ASCII, or
    // 0x80 for any other character (some fold into ASCII); 0 for no key. Keys equal without
    // regard to case always have signatures that mayMatch.
    static uint32_t signatureOf(const QString &key)
    {
        const qsizetype length = key.size();
        if (length == 0)
            return 0;
        const auto fold = [](char16_t c) -> uint32_t {
            if (c >= 0x80)
                return 0x80;
            return c >= u'A' && c <= u'Z' ? uint32_t(c | 0x20) : uint32_t(c);
        };
        const char16_t *units = reinterpret_cast<const char16_t *>(key.constData());
        return uint32_t(std::min<qsizetype>(length, 0xFFFF)) << 16 | fold(units[0]) << 8 | fold(units[length - 1]);
    }
    // False only when the keys of these signatures cannot be equal without regard to case.
    static bool mayMatch(uint32_t stored, uint32_t asked)
    {
        const uint32_t differ = stored ^ asked;
        if (differ == 0)
            return true;
        if (differ >> 16)
            return false;
        const uint32_t other = stored | asked;
        return !((differ & 0xFF00) && !(other & 0x8000)) && !((differ & 0x00FF) && !(other & 0x0080));
    }

    int count() const { return m_alive; }
    const Collection::ChangeCounts &changeCounts() const { return m_counts; }
    size_t slotCount() const { return m_slots.size(); }
    const Slot &slot(size_t index) const { return m_slots[index]; }
    size_t firstAliveFrom(size_t slot) const;
    // The slot of the first live item, or slotCount() when none.
    size_t firstAlive() const { return m_front; }

    // Slot of the 1-based position, or npos.
    size_t slotOfPosition(int position) const;
    int positionOfSlot(size_t slot) const;
    size_t slotOfKey(const QString &key) const;

    // The key is used when not empty.
    void append(const Variant &item, const QString &key);
    // Appends unless the key (not empty) is already present: one look-up for both.
    bool appendIfNew(const Variant &item, const QString &key);
    void insertAt(int position, const Variant &item, const QString &key);
    void replaceSlot(size_t slot, const Variant &item)
    {
        m_slots[slot].entry.value = item;
        ++m_counts.changes;
    }
    void removeSlot(size_t slot);
    void moveSlotToEnd(size_t slot, const Variant &item, const QString &key);
    void clear();
    void reserve(size_t count);

    static constexpr size_t npos = size_t(-1);

    // A key compared and hashed without regard to case, without copying the text.
    struct FoldedKey {
        QString text;
        bool operator==(const FoldedKey &other) const
        {
            return text.compare(other.text, Qt::CaseInsensitive) == 0;
        }
    };
    static FoldedKey fold(const QString &key) { return FoldedKey{key}; }

private:
    // Whether the only removed slots are those before m_front.
    bool onlyFrontRemoved() const { return size_t(m_alive) == m_slots.size() - m_front; }
    void buildTree();
    void fenwickAdd(size_t slot, int delta);
    int prefixCount(size_t slotInclusive) const;
    void rebuild();
    void appendSlot(const Variant &item, const QString &key, size_t hash);

    // The key index of a large collection: open addressing over slot numbers, each bucket
    // with part of its key's hash, so that a probe seldom reads another key's text.
    struct KeyBucket {
        uint32_t slot;
        uint32_t tag;
    };
    size_t indexFind(const QString &key, size_t hash) const;
    void indexInsert(size_t slot, size_t hash);
    void indexRemove(size_t slot);
    void indexReserve(size_t keys);

    std::vector<Slot, collectiondetail::SlotAllocator<Slot>> m_slots;
    // Fenwick tree, 1-based over slots. A large collection has none while every removed slot
    // lies before m_front (a list drained from the front): a position is counted from m_front.
    std::vector<int> m_tree;
    std::vector<KeyBucket> m_index;  // a power of two of buckets, or none
    size_t m_indexed = 0;
    // The first live slot (slotCount() when none): a list drained from the front finds it
    // without descending the tree.
    size_t m_front = 0;
    int m_alive = 0;
    Collection::ChangeCounts m_counts;
};

size_t qHash(const CollectionData::FoldedKey &key, size_t seed = 0) noexcept;
