#pragma once
// The ordering that an error list's first-error search, presence tests and counts would
// otherwise rebuild by walking every registered error on each call, kept up to date as
// errors are registered and as callers take them out of colErrores. With it a validation's
// list of tens of thousands of errors can be emptied one first error at a time in
// O(n log² n) instead of O(n²).
//
// The index derives, for every registered error, its definition's stored type word and the
// three orders of the first-error rule (object, field, error definition), using the
// manager's lookups without boxes. It answers only what the walk would answer in the same
// state; whenever it cannot be sure it says so and the list walks as before:
//  - a registered error whose code has no definition (the walk would show boxes) makes
//    every answer go to the walk; one whose object or field has no definition does so for
//    its own type word;
//  - it follows colErrores by the collection's change counts, so it knows of every change:
//    items taken out (found by halving over what remains, which keeps its order) and items
//    appended at the end are followed in place; any other change (a replacement, an
//    insertion, a clear) rebuilds it from colErrores as it stands;
//  - colErrores replaced, or a manager replaced or loaded again (its generation changes),
//    rebuilds it too.
//
// The three orders are kept as heaps of plain pairs: registering tens of thousands of errors
// then costs a few moves within a vector each, not a tree node apiece.
//
// Positions come from a Fenwick tree over the registration order, so that handing out a
// position and following a removal cost O(log² n) at most.
//
// Contract with the list: registered errors are not changed after registration.

#include "Collection.h"
#include "FirstErrorOrder.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class clsGestorErrores;
class clsRegError;
class ObjectBase;

class FirstErrorIndex {
public:
    // Brings the index in line with the list's collection and manager. False when the
    // collection holds something the index cannot follow (an item that is not a registered
    // error, the same error twice): then the caller walks.
    bool sync(const Collection &errores, const std::shared_ptr<clsGestorErrores> &manager);
    // Records an error the list has just appended to `errores` (after a sync()), with the
    // orders the list found while checking it.
    void noteAppended(const std::shared_ptr<clsRegError> &error, const FirstErrorOrder::Keys &keys,
                      const Collection &errores, const std::shared_ptr<clsGestorErrores> &manager);

    // The questions below hold after sync() answered true.
    // Whether the walk over this type word would meet no missing definition.
    bool canAnswerType(const QString &tipo) const;
    // Whether every registered error has its definition.
    bool canCount() const { return m_missingDefinitions == 0; }
    // The first registered error of a type word (exact) by the three-step rule; nullptr if none.
    std::shared_ptr<clsRegError> first(const QString &tipo) const;
    // Registered errors whose stored type word equals `tipo` exactly.
    int count(const QString &tipo) const;
    // Registered errors whose stored type word, trimmed and upper-cased, equals `normalisedTipo`.
    int countNormalised(const QString &normalisedTipo) const;
    // 1-based position of `error` in `errores`, 0 when it is not there.
    int position(const ObjectBase *error) const;

private:
    // Names are interned: the sets are keyed by small numbers, not by built texts.
    using NameId = uint32_t;
    struct Entry {
        std::shared_ptr<clsRegError> error;  // null once taken out
        NameId tipo = 0;
        NameId objeto = 0;
        NameId campo = 0;
        int64_t objectOrder = 0;
        int64_t fieldOrder = 0;
        int64_t errorOrder = 0;
        bool hasDefinition = false;
        bool ordered = false;  // object and field orders found
    };
    // (order, rank) of the errors of one group, as a binary heap whose top is the least pair.
    // An error taken out stays in its heaps until it reaches the top, where it is dropped at
    // once: every top is a live error. Ranks are never reused, so a dead pair is never taken
    // for a live one.
    using OrderHeap = std::vector<std::pair<int64_t, int64_t>>;

    void rebuild(const Collection &errores, const std::shared_ptr<clsGestorErrores> &manager);
    // Live errors registered before `rank`, plus one: its position while colErrores holds
    // exactly the live errors.
    int livePosition(int64_t rank) const;
    void countLive(int64_t rank, int delta);
    // The rank of the live error at a 1-based live position.
    int64_t rankAtLivePosition(int position) const;
    // Follows the first `remaining` items of a collection from which live errors were only
    // taken out since the last sync; false when what it holds does not fit that.
    bool followRemovals(const Collection &errores, int remaining);
    // Follows a collection that was only changed by taking items out and by appending
    // `appended` items at the end since the last sync; false when it cannot (the caller
    // rebuilds).
    bool follow(const Collection &errores, int appended, const clsGestorErrores &manager);
    // The rank of the error at a position of the collection, -1 when it is none known here.
    int64_t rankAt(const Collection &errores, int position) const;
    // Whether the collection holds the live error of `rank` at a position.
    bool holdsAt(const Collection &errores, int position, int64_t rank) const;
    void clear();
    void insert(const std::shared_ptr<clsRegError> &error, const FirstErrorOrder::Keys &keys);
    void erase(int64_t rank);
    static void push(OrderHeap &heap, int64_t order, int64_t rank);
    // Drops the dead pairs at the top of a heap.
    void pruneTop(OrderHeap &heap) const;
    NameId intern(const QString &name);
    static uint64_t fieldKey(const Entry &entry) { return (uint64_t(entry.tipo) << 32) | entry.objeto; }
    static uint64_t errorKey(const Entry &entry)
    {
        return (uint64_t(entry.tipo) << 42) | (uint64_t(entry.objeto) << 21) | entry.campo;
    }

    bool m_valid = false;
    Collection m_collection;
    std::shared_ptr<clsGestorErrores> m_manager;
    quint64 m_generation = 0;
    Collection::ChangeCounts m_seen;  // the collection's counts when the index last matched it
    int m_live = 0;
    // The rank whose position was last handed out: the error a caller is likely to take out
    // next, checked first when one item has gone.
    mutable int64_t m_asked = -1;

    QHash<QString, NameId> m_names;
    QStringList m_typeNames;                                   // by id, for type words only
    std::vector<Entry> m_entries;                              // by rank (registration order)
    std::vector<int> m_liveTree = std::vector<int>(1, 0);     // Fenwick tree of live ranks, 1-based
    QHash<const ObjectBase *, int64_t> m_rankOf;               // live errors by identity
    std::unordered_map<NameId, OrderHeap> m_objectsByType;      // (object order, rank)
    std::unordered_map<uint64_t, OrderHeap> m_fieldsByObject;   // (field order, rank)
    std::unordered_map<uint64_t, OrderHeap> m_errorsByField;    // (error order, rank)
    std::unordered_map<NameId, int> m_countByType;
    std::unordered_map<NameId, int> m_unorderedByType;
    int m_missingDefinitions = 0;
};
