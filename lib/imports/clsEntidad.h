#pragma once
// clsEntidad: one importable entity, one row of IMPORTACION_ENTIDADES, with the texts of one
// language (columns ending "_EUS" when strIdioma is "E", "_CAS" otherwise). Private to the
// import manager.

#include "Collection.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class clsEntidad : public ObjectBase {
public:
    QString strIdioma = QStringLiteral("C");
    QString strNombre;
    QString strDescricion;
    QString strDescripcionPlural;
    QString strPadre;
    QString strListaMensaje;
    QString strListaCodigo;
    QString strListaCampo;
    QString strTipoRegistro;
    QString strMensajeRechazo;
    Collection colFrases;
    Collection colEntidadesAsociadas;
    Collection colEntidadesDependientes;

    // Unless the first sentence is exactly "-".
    bool booComprobarExistencia() const;
    // Reads the row (keyed by upper-case column name); a missing column (ENTIDAD_ASOCIADA may
    // be missing) is shown under "Cargar Entidad", the rest is still read, and the answer is false.
    bool booCargar(const Collection &p_Dato);
    bool booEsEntidadAsociada(const QString &p_strEntidad) const { return colEntidadesAsociadas.contains(p_strEntidad); }
    // Both names are kept upper-cased, so mostly equal exactly; ignoring case never makes texts
    // of different lengths equal.
    bool booEsRaiz() const
    {
        return strPadre == strNombre ||
               (strPadre.size() == strNombre.size() && strPadre.compare(strNombre, Qt::CaseInsensitive) == 0);
    }
};

// clsFtoImportacion: one registered import format, with its own file processor.
class clsProcesadorFicheros;
class clsFtoImportacion : public ObjectBase {
public:
    clsFtoImportacion();
    ~clsFtoImportacion() override;
    QString strNombre;
    QString strFichero;
    QString strDescripcion;
    std::unique_ptr<clsProcesadorFicheros> objGesFicheros;
    bool booEditable = false;
    QString strNotaAviso;
};

// BloquesDatos: memory for the records one processing keeps, taken from the system in large
// blocks (asked to be backed by huge pages) and given back all at once when the last record
// that lives in it goes. Tens of thousands of small allocations of fresh memory cost more than
// the records' own work. Nothing in a block is freed alone.
class BloquesDatos {
public:
    BloquesDatos() = default;
    BloquesDatos(const BloquesDatos &) = delete;
    BloquesDatos &operator=(const BloquesDatos &) = delete;
    ~BloquesDatos();
    // Room for p_bytes aligned to p_alineacion (a power of two); std::bad_alloc when the system
    // gives none.
    void *reservar(size_t p_bytes, size_t p_alineacion);

private:
    std::vector<std::pair<void *, size_t>> m_bloques;
    char *m_libre = nullptr;
    size_t m_queda = 0;
};

// Places objects (and their shared_ptr control blocks) in a BloquesDatos, which every copy keeps.
template <class T>
class AsignadorBloques {
public:
    using value_type = T;
    explicit AsignadorBloques(std::shared_ptr<BloquesDatos> p_bloques) : m_bloques(std::move(p_bloques)) {}
    template <class U>
    AsignadorBloques(const AsignadorBloques<U> &p_otro) : m_bloques(p_otro.bloques()) {}
    T *allocate(size_t p_n) { return static_cast<T *>(m_bloques->reservar(p_n * sizeof(T), alignof(T))); }
    void deallocate(T *, size_t) noexcept {}  // given back with the blocks
    const std::shared_ptr<BloquesDatos> &bloques() const { return m_bloques; }
    template <class U>
    bool operator==(const AsignadorBloques<U> &p_otro) const { return m_bloques == p_otro.bloques(); }

private:
    std::shared_ptr<BloquesDatos> m_bloques;
};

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
