#pragma once

#include "BloquesDatos.h"

#include <cstddef>
#include <memory>
#include <utility>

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
