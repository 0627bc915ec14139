#pragma once

#include "Collection.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

class BloquesDatos;

// clsDatoImp: one kept record of an import: its MAC values, entity, key and parent key, and
// what the importer kept of it when validating. A record that no one else holds can keep its
// values packed in one text under its type's keys (a file of 50,000 records would otherwise
// keep 50,000 collections of small texts); its MAC view is then rebuilt when asked for, and
// kept until Soltar lets it go. A record that no one else holds and of which the importer kept
// an instance keeps that instance alone, no values.
class clsDatoImp : public ObjectBase {
public:
    clsDatoImp() = default;
    // Keeps what the importer kept of the record alone.
    explicit clsDatoImp(const Collection &p_colConservado) : colConservado(p_colConservado) {}
    // Keeps the record's own MAC collection (the one the importer saw), and what the importer
    // kept of the record.
    clsDatoImp(const Collection &p_colMac, const QString &p_strEntidad, const QString &p_strClave,
               const QString &p_strClavePadre, const Collection &p_colConservado = Collection());
    // Packs the values of p_colMac when its keys are p_lstClaves (empty: they become its keys)
    // and every value is a text; otherwise keeps the collection.
    // With p_bloques the record and its packed values live in those blocks. The record keeps
    // p_colConservado as what the importer kept of it.
    static std::shared_ptr<clsDatoImp> empaquetado(const Collection &p_colMac, QStringList &p_lstClaves,
                                                   const QString &p_strEntidad, const QString &p_strClave,
                                                   const QString &p_strClavePadre,
                                                   const std::shared_ptr<BloquesDatos> &p_bloques = nullptr,
                                                   const Collection &p_colConservado = Collection());

    // A record that keeps no values, only p_colConservado. With p_bloques it lives in those blocks.
    static std::shared_ptr<clsDatoImp> sinValores(const QString &p_strEntidad, const QString &p_strClave,
                                                  const QString &p_strClavePadre,
                                                  const std::shared_ptr<BloquesDatos> &p_bloques = nullptr,
                                                  const Collection &p_colConservado = Collection());

    // The record's MAC view: the same collection on every call until Soltar (an empty one for a
    // record without values).
    Collection colMac() const;
    bool booConValores() const { return m_colMac || booEmpaquetado(); }
    bool booEmpaquetado() const { return !m_lstClaves.isEmpty(); }
    // A packed record lets its rebuilt view go (a kept collection stays).
    void Soltar() const;

    QString strEntidad;
    QString strClave;
    QString strClavePadre;
    int64_t lngLinea = 0;  // the file's line it was read from, from 1
    Collection colConservado;  // what the importer kept of it (empty: nothing)

private:
    mutable std::optional<Collection> m_colMac;

    QStringList m_lstClaves;
    // The packed values, each preceded by its length: one byte for each character and each
    // length when every value fits, else one character for each. Held in blocks or on the heap.
    std::shared_ptr<const void> m_valores;
    bool m_booLatin1 = false;
};
