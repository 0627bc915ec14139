/*
 * Turns language codes into Idioma values and holds the one value shared by the whole run. The
 * readers differ in what an unknown code becomes: Castilian, Basque or nothing.
 */
#include "Idioma.h"

namespace {

Idioma &unico()
{
    // Built on the first call, as Castilian. Callers of idiomaEjecucion get a reference to it, so
    // they see later changes.
    static Idioma valor;
    return valor;
}

}  // namespace

Idioma Idioma::leer(QStringView p_strTexto)
{
    const QStringView codigo = p_strTexto.trimmed();
    // The constructor matches only an exact "E", so " e " is normalised first.
    return Idioma(codigo.compare(u"E", Qt::CaseInsensitive) == 0 ? u"E" : u"C");
}

Idioma Idioma::leerPorCastellano(QStringView p_strTexto)
{
    return porCastellano(p_strTexto.trimmed().compare(u"C", Qt::CaseInsensitive) == 0 ? u"C" : u"E");
}

std::optional<Idioma> Idioma::exacto(QStringView p_strCodigo)
{
    // No trimming or case folding here: "e" gives nothing.
    if (p_strCodigo == u"C")
        return castellano();
    if (p_strCodigo == u"E")
        return euskera();
    return std::nullopt;
}

std::optional<Idioma> Idioma::leerCodigoONombre(QStringView p_strTexto)
{
    const QStringView texto = p_strTexto.trimmed();
    const auto es = [texto](QStringView p_strOtro) { return texto.compare(p_strOtro, Qt::CaseInsensitive) == 0; };
    if (es(u"C") || es(u"CAS"))
        return castellano();
    if (es(u"E") || es(u"EUS"))
        return euskera();
    return std::nullopt;
}

QString Idioma::strSufijoColumnas() const { return m_booEuskera ? QStringLiteral("EUS") : QStringLiteral("CAS"); }

QString Idioma::strCodigo() const { return m_booEuskera ? QStringLiteral("E") : QStringLiteral("C"); }

const Idioma &idiomaEjecucion() { return unico(); }

void core::fijarIdiomaEjecucion(const Idioma &p_Idioma) { unico() = p_Idioma; }
