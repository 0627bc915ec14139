#pragma once
// A system library loaded at its first use instead of at the program's start, for libraries
// whose loading and binding every start would pay for work that most runs never do. Its
// functions are looked up by name into the caller's table; the library stays loaded for the
// rest of the process.

namespace platform {

class BibliotecaDiferida {
public:
    // Loads the library of that file name ("libzip.so.4"), all its symbols bound at once.
    explicit BibliotecaDiferida(const char *p_strNombre);

    // Points `p_Funcion` at the library's function of that name (nullptr when it has none).
    template <typename Funcion>
    void enlazar(Funcion &p_Funcion, const char *p_strNombre)
    {
        p_Funcion = reinterpret_cast<Funcion>(simbolo(p_strNombre));
        m_booCompleta = m_booCompleta && p_Funcion;
    }

    // Loaded, and every function asked for was found.
    bool booCompleta() const { return m_biblioteca && m_booCompleta; }

    // The table of functions of a library, made at the first call and kept for the process (one
    // library per table type): `p_enlazar` points each of its functions (enlazar), then
    // `p_iniciar`, when given, must accept the loaded library. nullptr, at that call and every
    // later one, when the library cannot be loaded, lacks a function or refuses to start; the
    // table is whole or there is none.
    template <typename Tabla>
    static const Tabla *tabla(const char *p_strNombre, void (*p_enlazar)(BibliotecaDiferida &, Tabla &),
                              bool (*p_iniciar)(const Tabla &) = nullptr)
    {
        static Tabla api;
        static const Tabla *const cargada = [&]() -> const Tabla * {
            BibliotecaDiferida biblioteca(p_strNombre);
            p_enlazar(biblioteca, api);
            return biblioteca.booCompleta() && (!p_iniciar || p_iniciar(api)) ? &api : nullptr;
        }();
        return cargada;
    }

private:
    void *simbolo(const char *p_strNombre) const;

    void *m_biblioteca = nullptr;
    bool m_booCompleta = true;
};

}  // namespace platform
