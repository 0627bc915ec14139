#pragma once
// The checks of one record read the same properties of the same instances again and again
// (the kind of line, the key, the declarant's exercise and period for every line). A value read
// once without a box is given again while its instance is unchanged; a read that showed a box
// is made again every time, so every box is shown as often as it would be without this.
// The definitions are not reloaded while a data file is read.
#include "Avisos.h"
#include "ValoresObjeto.h"

#include <array>
#include <optional>
#include <type_traits>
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
        constexpr VarType tipo = tipoDe<T>();
        for (const Leido &leido : conocida.leidos)
            if (leido.valor.type() == tipo && mismoTexto(leido.propiedad, p_strPropiedad))
                return *leido.valor.template peek<T>();
        // Every line is a new instance of the same object. While the definitions are the same,
        // a property the manager gave without a box is given again the way it was: as the item
        // itself when the instance holds one of the kind asked, or, when the property's memory
        // type is the kind asked, as the item's conversion when that succeeds.
        const Variant *item = conocida.objeto.find(p_strPropiedad);
        if (item) {
            if (const Directa *directa = esDirecta(p_objGestorObjetos, p_strObjeto, p_strPropiedad, tipo)) {
                if (item->type() == tipo) {
                    conocida.leidos.push_back({p_strPropiedad, *item});
                    return *item->template peek<T>();
                }
                if (directa->convierte) {
                    if (const std::optional<T> convertido = convertir<T>(*item)) {
                        conocida.leidos.push_back({p_strPropiedad, Variant(*convertido)});
                        return *convertido;
                    }
                }
            }
        }
        T valor{};
        const quint64 avisos = gobj::numeroAvisos();
        p_objGestorObjetos.RecuperarValor(p_strObjeto, p_strPropiedad, valor, conocida.objeto);
        if (gobj::numeroAvisos() == avisos) {
            conocida.leidos.push_back({p_strPropiedad, Variant(valor)});
            if (item)
                recordar<T>(p_objGestorObjetos, p_strObjeto, p_strPropiedad, item->type() == tipo);
        }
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
            // Names match without regard to case, as the instance's keys do (and so have as
            // many letters). The item now holds the value as given, which is what reading it in
            // its own kind gives.
            std::erase_if(conocida.leidos, [&](const Leido &leido) {
                return mismoTexto(leido.propiedad, p_strPropiedad)
                    || (leido.propiedad.size() == p_strPropiedad.size()
                        && leido.propiedad.compare(p_strPropiedad, Qt::CaseInsensitive) == 0);
            });
            conocida.leidos.push_back({p_strPropiedad, Variant(p_valor)});
        }
        conocida.cambios = cambiosDe(conocida.objeto);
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
    struct Directa {
        QString objeto;
        QString propiedad;
        VarType tipo = VarType::Empty;
        // The property's memory type is the kind asked: the manager converts any other item.
        bool convierte = false;
    };

    // The kind of Variant a value of T is held in.
    template <class T>
    static constexpr VarType tipoDe()
    {
        if constexpr (std::is_same_v<T, QString>)
            return VarType::String;
        else if constexpr (std::is_same_v<T, int32_t>)
            return VarType::Long;
        else if constexpr (std::is_same_v<T, Currency>)
            return VarType::Currency;
        else if constexpr (std::is_same_v<T, bool>)
            return VarType::Boolean;
        else if constexpr (std::is_same_v<T, int16_t>)
            return VarType::Integer;
        else if constexpr (std::is_same_v<T, double>)
            return VarType::Double;
        else if constexpr (std::is_same_v<T, DateValue>)
            return VarType::Date;
        else
            static_assert(!sizeof(T), "not a kind the manager reads");
    }

    // The memory type whose values are held in a T, and the manager's conversion of an item of
    // another kind into a T (Variant's own, as the manager converts).
    template <class T>
    static QLatin1StringView tipoMemoriaDe()
    {
        if constexpr (std::is_same_v<T, QString>)
            return QLatin1StringView("STR");
        else if constexpr (std::is_same_v<T, int32_t>)
            return QLatin1StringView("LNG");
        else if constexpr (std::is_same_v<T, Currency>)
            return QLatin1StringView("CUR");
        else if constexpr (std::is_same_v<T, bool>)
            return QLatin1StringView("BOO");
        else
            return QLatin1StringView();
    }
    template <class T>
    static std::optional<T> convertir(const Variant &p_item)
    {
        if constexpr (std::is_same_v<T, QString>)
            return p_item.toText();
        else if constexpr (std::is_same_v<T, int32_t>)
            return p_item.toLong();
        else if constexpr (std::is_same_v<T, Currency>)
            return p_item.toCurrency();
        else if constexpr (std::is_same_v<T, bool>)
            return p_item.toBool();
        else
            return std::nullopt;
    }

    // After a read without a box of an item the instance held. The memory type is known
    // without a box once such a read was made.
    template <class T>
    void recordar(clsgestorObjetos &p_objGestorObjetos, const QString &p_strObjeto, const QString &p_strPropiedad,
                  bool p_booDelTipo)
    {
        if (esDirecta(p_objGestorObjetos, p_strObjeto, p_strPropiedad, tipoDe<T>()))
            return;
        const QLatin1StringView propio = tipoMemoriaDe<T>();
        const bool convierte =
            !propio.isEmpty() && p_objGestorObjetos.strTipoMemoria(p_strObjeto, p_strPropiedad) == propio;
        if (convierte || p_booDelTipo) {
            m_directas.push_back({p_strObjeto, p_strPropiedad, tipoDe<T>(), convierte});
            porDireccion(p_strObjeto, p_strPropiedad, tipoDe<T>()) = int(m_directas.size() - 1);
        }
    }

    // Names are nearly always asked through the same text. The same address is taken for the
    // same letters because a remembered name holds its text (shared, so never changed in place)
    // or is a literal; names of borrowed letters (fromRawData) must not be passed here. Budget:
    // the print module's whole run on 50,000 records under 1 s (bench_print-module); letters
    // compared every time with copies of the names made it about a quarter slower.
    [[gnu::always_inline]] static bool mismoTexto(const QString &p_a, const QString &p_b)
    {
        return p_a.size() == p_b.size() && (p_a.constData() == p_b.constData() || p_a == p_b);
    }
    static const Collection::ChangeCounts &cambiosDe(const Collection &p_col) { return p_col.data()->changeCounts(); }

    [[gnu::always_inline]] bool esLaMisma(const Instancia &p_conocida, const Collection &p_colDatos,
                                          const QString &p_strObjeto) const
    {
        return p_conocida.datos.sameAs(p_colDatos) && mismoTexto(p_conocida.nombre, p_strObjeto)
            && p_conocida.cambiosDatos == cambiosDe(p_colDatos);
    }

    // Where the last read of the names' texts found its entry: names are nearly always asked
    // through the same texts.
    int &porDireccion(const QString &p_strObjeto, const QString &p_strPropiedad, VarType p_tipo)
    {
        const uint64_t direccion = reinterpret_cast<uintptr_t>(p_strPropiedad.constData())
            ^ (reinterpret_cast<uintptr_t>(p_strObjeto.constData()) << 1) ^ uint64_t(p_tipo);
        return m_porDireccion[(direccion * 0x9E3779B97F4A7C15ull) >> 56];
    }

    static bool esLaDirecta(const Directa &p_directa, const QString &p_strObjeto, const QString &p_strPropiedad,
                            VarType p_tipo)
    {
        return p_directa.tipo == p_tipo && mismoTexto(p_directa.propiedad, p_strPropiedad)
            && mismoTexto(p_directa.objeto, p_strObjeto);
    }

    // How the read is known to be given, if it is; forgotten when the manager's definitions
    // are replaced or changed.
    const Directa *esDirecta(clsgestorObjetos &p_objGestorObjetos, const QString &p_strObjeto,
                             const QString &p_strPropiedad, VarType p_tipo)
    {
        const Collection objetos = p_objGestorObjetos.Objetos();
        if (!m_directasDe.sameAs(objetos) || m_directasCambios != cambiosDe(objetos)) {
            m_directas.clear();
            m_porDireccion.fill(-1);
            m_directasDe = objetos;
            m_directasCambios = cambiosDe(objetos);
            return nullptr;
        }
        int &indice = porDireccion(p_strObjeto, p_strPropiedad, p_tipo);
        if (indice >= 0 && size_t(indice) < m_directas.size()
            && esLaDirecta(m_directas[size_t(indice)], p_strObjeto, p_strPropiedad, p_tipo))
            return &m_directas[size_t(indice)];
        // A name made for the read, or another name's texts at that place: the few known reads
        // are looked through.
        for (size_t i = 0; i < m_directas.size(); ++i)
            if (esLaDirecta(m_directas[i], p_strObjeto, p_strPropiedad, p_tipo)) {
                indice = int(i);
                return &m_directas[i];
            }
        return nullptr;
    }

    // The instance of the set under the name (throws as instancia does when the set lacks it),
    // with what was read of it while it has not changed. The checks of a record ask the same
    // sets for the same instances many times over, mostly the one asked last.
    [[gnu::always_inline]] Instancia &instanciaDe(const Collection &p_colDatos, const QString &p_strObjeto)
    {
        if (m_ultima < m_instancias.size() && esLaMisma(m_instancias[m_ultima], p_colDatos, p_strObjeto))
            return vigente(m_instancias[m_ultima]);
        return otraInstancia(p_colDatos, p_strObjeto);
    }

    Instancia &otraInstancia(const Collection &p_colDatos, const QString &p_strObjeto)
    {
        for (size_t i = 0; i < m_instancias.size(); ++i)
            if (esLaMisma(m_instancias[i], p_colDatos, p_strObjeto)) {
                m_ultima = i;
                return vigente(m_instancias[i]);
            }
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
            elegida->cambios = cambiosDe(objeto);
            elegida->leidos.clear();
        }
        elegida->datos = p_colDatos;
        elegida->cambiosDatos = cambiosDe(p_colDatos);
        m_ultima = size_t(elegida - m_instancias.data());
        return vigente(*elegida);
    }

    [[gnu::always_inline]] Instancia &vigente(Instancia &p_instancia)
    {
        p_instancia.uso = ++m_reloj;
        if (p_instancia.cambios != cambiosDe(p_instancia.objeto)) {
            p_instancia.leidos.clear();
            p_instancia.cambios = cambiosDe(p_instancia.objeto);
        }
        return p_instancia;
    }

    static constexpr size_t kInstancias = 4;
    std::vector<Instancia> m_instancias;
    size_t m_ultima = 0;
    quint64 m_reloj = 0;
    std::vector<Directa> m_directas;  // one per object, property and kind at most
    std::array<int, 256> m_porDireccion{};  // indexed by the top 8 bits of a hash
    Collection m_directasDe;  // held, so that no other set can take its place in memory
    Collection::ChangeCounts m_directasCambios;
};

}  // namespace zhm::valores
