/*
 * Keeps one group of a tree of errors: its own errors, and its children as keys rather than
 * objects. Counting the errors below a group therefore needs the collection that maps those keys
 * to groups, which the caller passes in.
 */
#include "clsGrupoErrores.h"

#include "HelperSupport.h"
#include "RunError.h"

#include <memory>

int16_t clsGrupoErrores::intImagen() const
{
    const QString tipo = helpers::upperTrim(strTipoGrupo);
    if (tipo == u"INFORMATIVO")
        return 3;
    if (tipo == u"GRUPO")
        return 2;
    if (tipo == u"ERROR")
        return 1;
    return 0;
}

// The three values are stored without keys, so their order (message, field, value) is what readers
// must rely on.
void clsGrupoErrores::AgregarError(const QString &p_strMensaje, const QString &p_strCampo, const QString &p_strValor)
{
    Collection item;
    item.add(Variant(p_strMensaje));
    item.add(Variant(p_strCampo));
    item.add(Variant(p_strValor));
    colErrores.add(Variant(item));
}

namespace {

// Adds a group's own errors to those of all its descendants: 2 of its own and children with 3 and
// 1 give 6.
int32_t contar(const clsGrupoErrores &grupo, const Collection &grupos, int profundidad)
{
    // A cycle of keys cannot be built by AgregarGrupo; the depth guard keeps a hand-made one finite.
    if (profundidad > grupos.count())
        throw RunError(kErrOutOfStackSpace, RunError::standardDescription(28));
    int32_t total = grupo.colErrores.count();
    for (const Collection::Entry &hijo : grupo.colHijos) {
        const auto subgrupo = grupos.item(hijo.value.toString()).objectAs<clsGrupoErrores>();
        if (!subgrupo)
            throw RunError(kErrTypeMismatch, RunError::standardDescription(13));
        total += contar(*subgrupo, grupos, profundidad + 1);
    }
    return total;
}

}  // namespace

int32_t clsGrupoErrores::lngNumeroErrores(const Collection &p_colErrores) const
{
    // A failure anywhere in the tree gives 0, not a partial count.
    try {
        return contar(*this, p_colErrores, 0);
    } catch (const RunError &error) {
        helpers::reportFailure(QStringLiteral("lngNumeroErrores"), error.description());
        return 0;
    }
}

void clsGrupoErrores::EliminarHijo(const QString &p_strClave)
{
    if (!colHijos.remove(helpers::upperTrim(p_strClave)))
        helpers::reportFailure(QStringLiteral("Eliminar Hijo"), RunError::standardDescription(5));
}
