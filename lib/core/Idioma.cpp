#include "Idioma.h"

namespace {

Idioma &unico()
{
    static Idioma valor;
    return valor;
}

}  // namespace

Idioma Idioma::leer(QStringView p_strTexto)
{
    const QStringView codigo = p_strTexto.trimmed();
    return Idioma(codigo.compare(u"E", Qt::CaseInsensitive) == 0 ? u"E" : u"C");
}

Idioma Idioma::leerPorCastellano(QStringView p_strTexto)
{
    return porCastellano(p_strTexto.trimmed().compare(u"C", Qt::CaseInsensitive) == 0 ? u"C" : u"E");
}

QString Idioma::strCodigo() const { return m_booEuskera ? QStringLiteral("E") : QStringLiteral("C"); }

const Idioma &idiomaEjecucion() { return unico(); }

void core::fijarIdiomaEjecucion(const Idioma &p_Idioma) { unico() = p_Idioma; }
