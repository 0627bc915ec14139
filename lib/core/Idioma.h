#pragma once
// The language a run speaks: Castilian (the start) or Basque. One object holds the run's
// language: the main program's start-up sets it from its settings and again when the user
// switches, the print module from its parameters (through platform::setIdiomaEjecucion, which
// also turns the toolkit's own texts). Objects that keep a language of their own (their
// strIdioma properties) are given it when they are built and choose their
// texts through an Idioma made from it; no caller compares language codes itself.

#include <QString>
#include <optional>

class Idioma {
public:
    Idioma() = default;
    // The code as the objects hold it: "E" is Basque, anything else Castilian.
    explicit Idioma(QStringView p_strCodigo) : m_booEuskera(p_strCodigo == u"E") {}
    // A code as a user or a file may write it: "E" in any case, with blanks around.
    static Idioma leer(QStringView p_strTexto);
    // A code as the windows that name Castilian read it: Castilian only for "C", every other
    // code Basque, the empty one included; leerPorCastellano takes "C" in any case, with blanks.
    static Idioma porCastellano(QStringView p_strCodigo) { return Idioma(p_strCodigo == u"C" ? u"C" : u"E"); }
    static Idioma leerPorCastellano(QStringView p_strTexto);
    // Exactly "C" or "E", for readers that refuse any other code; nothing otherwise.
    static std::optional<Idioma> exacto(QStringView p_strCodigo);
    // A code or a language's short name as lists and print settings write it: "C" or "CAS",
    // "E" or "EUS", in any case, with blanks around; nothing for any other text.
    static std::optional<Idioma> leerCodigoONombre(QStringView p_strTexto);

    static Idioma castellano() { return Idioma(); }
    static Idioma euskera() { return Idioma(u"E"); }

    bool booEuskera() const { return m_booEuskera; }
    // "C" or "E", the code the settings, the parameters and the read database use.
    QString strCodigo() const;
    // "CAS" or "EUS": how the data names this language's columns and properties (DES_CAS,
    // FIC_EUS, dgTextoCAS ...).
    QString strSufijoColumnas() const;
    // The text of this language among the two.
    const QString &texto(const QString &p_strCastellano, const QString &p_strEuskera) const
    {
        return m_booEuskera ? p_strEuskera : p_strCastellano;
    }
    const char *texto(const char *p_strCastellano, const char *p_strEuskera) const
    {
        return m_booEuskera ? p_strEuskera : p_strCastellano;
    }

    bool operator==(const Idioma &) const = default;

private:
    bool m_booEuskera = false;
};

// The run's language.
const Idioma &idiomaEjecucion();

namespace core {
// Only platform::setIdiomaEjecucion calls this: the toolkit's texts follow the same change.
void fijarIdiomaEjecucion(const Idioma &p_Idioma);
}  // namespace core
