#include "clsRegistros.h"

#include "FuncionesEspecialesObjetos.h"
#include "clsPresentacion.h"
#include "clsProcesadorFicheros.h"
#include "clsgestorObjetos.h"

namespace zhm {

namespace {

// The record's values by object and property, copied into the instance of `objeto`.
bool copiarValores(clsPresentacion &presentacion, const QString &registro, const QString &tipo, Collection &datos,
                   const QString &objeto)
{
    if (!presentacion.objProcesadorFicheros || !presentacion.objGestorObjetos)
        return false;
    Collection mao;
    QString formato = tipo;
    if (!presentacion.objProcesadorFicheros->booFTO_MAO(registro, mao, formato))
        return false;
    return FuncionesEspecialesObjetos::booMAO_MEM(*presentacion.objGestorObjetos, mao, datos, objeto);
}

}  // namespace

bool clsPresentador::booCargarRegistro(const QString &p_strRegistro, const QString &p_strTipo, bool &)
{
    colRegistros.append(p_strRegistro);
    if (p_strTipo == QLatin1String("0"))
        objPresentacion->lngIncrNumRegDeclaracion(1);
    return copiarValores(*objPresentacion, p_strRegistro, p_strTipo, colValores, QStringLiteral("PRESENTADOR"));
}

bool clsDeclarante::booCargarRegistro(const QString &p_strRegistro, const QString &p_strTipo, bool &)
{
    if (!colValores.contains(QStringLiteral("DECLARANTE"))
        && !FuncionesEspecialesObjetos::booAgregarObjeto(*objPresentacion->objGestorObjetos, QStringLiteral("DECLARANTE"),
                                                         colValores))
        return false;
    colRegistros.append(p_strRegistro);
    if (p_strTipo == QLatin1String("1"))
        objPresentacion->lngIncrNumRegDeclaracion(1);
    if (p_strTipo == QLatin1String("8"))
        m_booAdicionalCargado = true;
    return copiarValores(*objPresentacion, p_strRegistro, p_strTipo, colValores, QStringLiteral("DECLARANTE"));
}

clsDeclaracion::clsDeclaracion() : objOperador(std::make_unique<clsGrupoOperadores>()) {}

void clsDeclaracion::Terminar()
{
    if (objDeclarante)
        objDeclarante->objPresentacion = nullptr;
    if (objOperador)
        objOperador->objDeclaracion = nullptr;
    objPresentacion = nullptr;
}

}  // namespace zhm
