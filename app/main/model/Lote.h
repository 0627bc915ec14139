#pragma once

#include "ModeloComun.h"

#include <QSet>
#include <QString>
#include <cstddef>
#include <optional>
#include <utility>

namespace modelo {

// A run of many saves in one transaction that its owner commits or rolls back as a whole (the
// import run). While one is open, the write scopes take no savepoint of their own (the run's
// owner undoes a failed record alone, or everything). It also keeps what the run knows of
// the counterparties, so that each is looked up once: the declarants the run created, whose
// every counterparty is one the run stored (the table's key tells which), and of the others
// those stored or found. Names compare as the write database compares them. Removing any
// counterparty forgets all of it. Opened after the run's transaction, closed before it ends;
// main thread.
class Lote {
public:
    Lote();
    ~Lote();
    Lote(const Lote &) = delete;
    Lote &operator=(const Lote &) = delete;

    // The run open now, or null.
    static Lote *actual();

    // A counterparty's key: the declarant's tax id, the tax number, the country and the name
    // (claveComparable of the four), with its hash worked out once for the look-up, the
    // insertion and every growth of the set. The declarant's part is kept from the last call:
    // the records of a declarant come together.
    struct ClaveOperador {
        QString texto;
        size_t hash = 0;
        friend bool operator==(const ClaveOperador &p_A, const ClaveOperador &p_B) { return p_A.texto == p_B.texto; }
        friend size_t qHash(const ClaveOperador &p_Clave, size_t p_semilla) { return p_Clave.hash ^ p_semilla; }
    };
    ClaveOperador claveOperador(const QString &p_strNifDecl, const QString &p_strNif, const QString &p_strCodPais,
                                const QString &p_strNombre) const;
    bool operadorConocido(const ClaveOperador &p_Clave) const { return m_operadores.contains(p_Clave); }
    // Records a counterparty stored or found; false when the run knew it already.
    bool recordarOperador(const ClaveOperador &p_Clave) { return anadirNuevo(m_operadores, p_Clave); }
    // Takes back one recorded ahead of a save that failed.
    void olvidarOperador(const ClaveOperador &p_Clave) { m_operadores.remove(p_Clave); }
    // A declarant the run has just created: no counterparty of it is stored yet.
    void declaranteNuevo(const QString &p_strNif) { m_declarantesNuevos.insert(claveComparable({p_strNif})); }
    // Whether the run knows every stored counterparty of the declarant.
    bool operadoresCompletos(const QString &p_strNifDecl) const
    {
        return m_declarantesNuevos.contains(parteDeclarante(p_strNifDecl));
    }
    void olvidarOperadores()
    {
        m_operadores.clear();
        m_declarantesNuevos.clear();
    }

private:
    // claveComparable({p_strNifDecl}), kept for the last declarant asked.
    const QString &parteDeclarante(const QString &p_strNifDecl) const;

    Lote *m_anterior;
    QSet<ClaveOperador> m_operadores;
    QSet<QString> m_declarantesNuevos;
    mutable std::optional<std::pair<QString, QString>> m_declarante;  // tax id, its part of a key
};

}  // namespace modelo
