#pragma once
// The checks of one record read the same properties of the same instances again and again
// (the kind of line, the key, the declarant's exercise and period for every line). A value read
// once without a box is given again while its instance is unchanged; a read that showed a box
// is made again every time, so every box is shown as often as it would be without this.
// The definitions are not reloaded while a data file is read.
#include "Avisos.h"
#include "ValoresObjeto.h"

#include <algorithm>
#include <vector>

namespace zhm::valores {

class Memoria {
public:
    // What valores::leer gives, remembered.
    template <class T>
    T leer(clsgestorObjetos &p_objGestorObjetos, const Collection &p_colDatos, const QString &p_strObjeto,
           const QString &p_strPropiedad)
    {
        const Collection objeto = instancia(p_colDatos, p_strObjeto);
        std::vector<Leido> &leidos = leidosDe(objeto, p_strObjeto);
        const VarType tipo = Variant(T{}).type();
        for (const Leido &leido : leidos)
            if (leido.valor.type() == tipo && leido.propiedad == p_strPropiedad)
                return *leido.valor.template peek<T>();
        T valor{};
        const quint64 avisos = gobj::numeroAvisos();
        p_objGestorObjetos.RecuperarValor(p_strObjeto, p_strPropiedad, valor, objeto);
        if (gobj::numeroAvisos() == avisos)
            leidos.push_back({p_strPropiedad, Variant(valor)});
        return valor;
    }

    void olvidar() { m_instancias.clear(); }

private:
    struct Leido {
        QString propiedad;
        Variant valor;
    };
    struct Instancia {
        Collection objeto;  // held, so that no other instance can take its place in memory
        QString nombre;
        Collection::ChangeCounts cambios;
        std::vector<Leido> leidos;
    };

    std::vector<Leido> &leidosDe(const Collection &p_objeto, const QString &p_strObjeto)
    {
        // The last used at the back: a record's line and its declaration's people fit.
        for (auto it = m_instancias.begin(); it != m_instancias.end(); ++it) {
            if (!it->objeto.sameAs(p_objeto) || it->nombre != p_strObjeto)
                continue;
            std::rotate(it, it + 1, m_instancias.end());
            Instancia &conocida = m_instancias.back();
            if (conocida.cambios != p_objeto.changeCounts()) {
                conocida.leidos.clear();
                conocida.cambios = p_objeto.changeCounts();
            }
            return conocida.leidos;
        }
        if (m_instancias.size() >= kInstancias)
            m_instancias.erase(m_instancias.begin());
        m_instancias.push_back({p_objeto, p_strObjeto, p_objeto.changeCounts(), {}});
        return m_instancias.back().leidos;
    }

    static constexpr size_t kInstancias = 4;
    std::vector<Instancia> m_instancias;
};

}  // namespace zhm::valores
