#include "clsTextoIdioma.h"

#include "HelperSupport.h"

void clsTextoIdioma::Add(const QString &p_strIdioma, const QString &p_strTexto)
{
    if (!colTextos)
        colTextos.emplace();
    // A text without a code could never be read back: like a taken code, it is not added.
    if (!p_strIdioma.isEmpty())
        colTextos->tryAdd(helpers::trimBlanks(p_strTexto), p_strIdioma);
}

int16_t clsTextoIdioma::intCount() const { return colTextos ? int16_t(colTextos->count()) : int16_t(0); }

QString clsTextoIdioma::strTexto(const QString &p_strIdioma) const
{
    if (!colTextos || p_strIdioma.isEmpty())
        return QString();
    const Variant *text = colTextos->find(p_strIdioma);
    return text ? text->toString() : QString();
}
