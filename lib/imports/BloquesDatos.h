#pragma once

#include <cstddef>
#include <utility>
#include <vector>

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
