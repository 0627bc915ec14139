#pragma once
// Escritura: the write scope of the entity classes. A member that writes holds one for all
// its statements and follow-ups. It takes a transaction on the write database (a savepoint
// inside another one, so that the importer and the benchmarks may wrap many saves in one
// transaction; none inside a `Lote`, Lote.h), and holds back every box shown meanwhile (the
// storage interface's, the generators', the member's own): a box left open while the write lock
// is held would stall every other user of a shared database. `terminar` commits when the member
// succeeded and rolls back otherwise, and only then shows the boxes, in order. A question box
// (more than one button) is never held back.

#include "CajasRetenidas.h"
#include "StorageEngine.h"

#include <QString>
#include <optional>

namespace modelo {

class Escritura {
public:
    Escritura();
    ~Escritura();
    Escritura(const Escritura &) = delete;
    Escritura &operator=(const Escritura &) = delete;

    // Takes the transaction; a failure (another user holds the write lock beyond the busy
    // timeout) is held back like any box, titled `p_strTitulo`, and answers false.
    bool iniciar(const QString &p_strTitulo);
    // Commits when `p_booCorrecto` (a failed commit turns it false, with a box titled
    // `p_strTitulo`), else rolls back; then shows the held boxes. Answers the outcome.
    bool terminar(bool p_booCorrecto, const QString &p_strTitulo);

private:
    void soltar();

    std::optional<CajasRetenidas> m_retenedor;  // in place: a write scope per save allocates nothing for it
    std::optional<platform::Transaction> m_transaccion;
};

}  // namespace modelo
