#pragma once
// clsColeccion: a keyed collection that also answers the key at a position (strClave) and the
// position of a key (lngIndice). Items are variants, kept in the order of adding, each under
// a text key or without one; keys are unique and compare without regard to letter case.
//
// Positions always describe the collection as it is: removing an item moves the later items
// up one place, and their positions and keys follow (lngIndice and strClave of the later
// items change with them). An item added without a key can be removed by its position.
//
// No operation shows anything or reports a failure: Add and Remove of what cannot be added or
// is not there change nothing, Item answers the empty variant, strClave the empty text,
// lngIndice 0.

#include "Collection.h"
#include "Variant.h"

#include <QString>
#include <cstdint>

class clsColeccion {
public:
    // Adds the item at the end, under the key as given (blanks included); a key that is empty
    // or of blanks only adds the item without a key. A key already present adds nothing.
    void Add(const Variant &p_varItem, const QString &p_strClave = QString());

    // Removes the item under a key (a variant holding text) or at a position (a number).
    void Remove(const Variant &p_varClave);

    // The item under a key or at a position; the empty variant when there is none.
    Variant Item(const Variant &p_varClave) const;

    // The key of the item at a position; the empty text for none or an item without a key.
    QString strClave(int32_t p_lngIndice) const;

    // The position of the item under the key; 0 when no item is under it.
    int32_t lngIndice(const QString &p_strClave) const;

    int32_t lngCount() const;

    void Clear();

    // The items in order, for range-based for loops (what NewEnum gives).
    class const_iterator {
    public:
        explicit const_iterator(Collection::const_iterator position) : m_position(position) {}
        const Variant &operator*() const { return m_position->value; }
        const_iterator &operator++()
        {
            ++m_position;
            return *this;
        }
        bool operator==(const const_iterator &other) const { return m_position == other.m_position; }
        bool operator!=(const const_iterator &other) const { return m_position != other.m_position; }

    private:
        Collection::const_iterator m_position;
    };
    const_iterator begin() const { return const_iterator(colElementos.begin()); }
    const_iterator end() const { return const_iterator(colElementos.end()); }

private:
    Collection colElementos;
};
