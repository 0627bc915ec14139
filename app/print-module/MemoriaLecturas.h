#pragma once
// The checks of one record read the same properties of the same instances again and again
// (the kind of line, the key, the declarant's exercise and period for every line). A value read
// once without a box is given again while its instance is unchanged; a read that showed a box
// is made again every time, so every box is shown as often as it would be without this.
// The definitions are not reloaded while a data file is read.
#include "Avisos.h"
#include "ValoresObjeto.h"

#include <vector>

namespace zhm::valores {

class Memoria {
public:
    // What valores::leer gives, remembered.
    template <class T>
    T leer(clsgestorObjetos &p_objGestorObjetos, const Collection &p_colDatos, const QString &p_strObjeto,
           const QString &p_strPropiedad)
    {
        Instancia &conocida = instanciaDe(p_colDatos, p_strObjeto);
        const VarType tipo = Variant(T{}).type();
        for (const Leido &leido : conocida.leidos)
            if (leido.valor.type() == tipo && leido.propiedad == p_strPropiedad)
                return *leido.valor.template peek<T>();
        T valor{};
        const quint64 avisos = gobj::numeroAvisos();
        p_objGestorObjetos.RecuperarValor(p_strObjeto, p_strPropiedad, valor, conocida.objeto);
        if (gobj::numeroAvisos() == avisos)
            conocida.leidos.push_back({p_strPropiedad, Variant(valor)});
        return valor;
    }

    // What valores::escribir does; what was read of the instance's other properties stays.
    template <class T>
    void escribir(clsgestorObjetos &p_objGestorObjetos, Collection &p_colDatos, const QString &p_strObjeto,
                  const QString &p_strPropiedad, const T &p_valor)
    {
        Instancia &conocida = instanciaDe(p_colDatos, p_strObjeto);
        const quint64 avisos = gobj::numeroAvisos();
        valores::escribir(p_objGestorObjetos, p_colDatos, p_strObjeto, p_strPropiedad, p_valor);
        if (gobj::numeroAvisos() != avisos) {
            conocida.leidos.clear();
        } else {
            // Names match without regard to case, as the instance's keys do. The item now holds
            // the value as given, which is what reading it in its own kind gives.
            std::erase_if(conocida.leidos, [&](const Leido &leido) {
                return leido.propiedad.compare(p_strPropiedad, Qt::CaseInsensitive) == 0;
            });
            conocida.leidos.push_back({p_strPropiedad, Variant(p_valor)});
        }
        conocida.cambios = conocida.objeto.changeCounts();
    }

private:
    struct Leido {
        QString propiedad;
        Variant valor;
    };
    struct Instancia {
        // Both held, so that no other set or instance can take their place in memory.
        Collection datos;
        Collection::ChangeCounts cambiosDatos;
        Collection objeto;
        QString nombre;
        Collection::ChangeCounts cambios;
        std::vector<Leido> leidos;
        quint64 uso = 0;
    };

    // The instance of the set under the name (throws as instancia does when the set lacks it),
    // with what was read of it while it has not changed.
    Instancia &instanciaDe(const Collection &p_colDatos, const QString &p_strObjeto)
    {
        // The checks of a record ask the same sets for the same instances many times over.
        for (Instancia &conocida : m_instancias)
            if (conocida.datos.sameAs(p_colDatos) && conocida.nombre == p_strObjeto
                && conocida.cambiosDatos == p_colDatos.changeCounts())
                return vigente(conocida);
        const Collection objeto = instancia(p_colDatos, p_strObjeto);
        Instancia *elegida = nullptr;
        for (Instancia &conocida : m_instancias)
            if (conocida.objeto.sameAs(objeto) && conocida.nombre == p_strObjeto)
                elegida = &conocida;
        if (!elegida) {
            // A record's line and its declaration's people: a few instances are enough; the
            // one used longest ago leaves.
            if (m_instancias.size() < kInstancias) {
                elegida = &m_instancias.emplace_back();
            } else {
                elegida = &m_instancias.front();
                for (Instancia &conocida : m_instancias)
                    if (conocida.uso < elegida->uso)
                        elegida = &conocida;
            }
            elegida->objeto = objeto;
            elegida->nombre = p_strObjeto;
            elegida->cambios = objeto.changeCounts();
            elegida->leidos.clear();
        }
        elegida->datos = p_colDatos;
        elegida->cambiosDatos = p_colDatos.changeCounts();
        return vigente(*elegida);
    }

    Instancia &vigente(Instancia &p_instancia)
    {
        p_instancia.uso = ++m_reloj;
        if (p_instancia.cambios != p_instancia.objeto.changeCounts()) {
            p_instancia.leidos.clear();
            p_instancia.cambios = p_instancia.objeto.changeCounts();
        }
        return p_instancia;
    }

    static constexpr size_t kInstancias = 4;
    std::vector<Instancia> m_instancias;
    quint64 m_reloj = 0;
};

}  // namespace zhm::valores
