/*
 * Builds a SELECT from a table or query name and has KVG_BAS::booConsultaDAO fill the caller's
 * collection; names are joined unquoted, so they must be valid SQL as given.
 */
#include "clsDatosInforme.h"

#include "KVG_BAS.h"
#include "StorageEngine.h"

bool clsDatosInforme::booLeerCampos(platform::Database &p_Bd, const QString &p_strTabla, Collection &p_Filas)
{
    return KVG_BAS::booConsultaDAO(p_Bd, p_Filas, QStringLiteral("SELECT * FROM ") + p_strTabla + QStringLiteral(" ORDER BY ORDEN"));
}

bool clsDatosInforme::booLeerConsulta(platform::Database &p_Bd, const QString &p_strConsulta, Collection &p_Filas)
{
    return KVG_BAS::booConsultaDAO(p_Bd, p_Filas, QStringLiteral("SELECT * FROM ") + p_strConsulta);
}
