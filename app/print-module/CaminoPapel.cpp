/*
 * Forwards each step to the presentation object and returns its answer unchanged: the unit choice
 * and the outputs go to its paper routines, the internet step to its online one.
 */
#include "CaminoPapel.h"

#include "clsPresentacion.h"

namespace zhm {

bool CaminoPapel::booSeleccionarUnidad(clsPresentacion &p_objPresentacion, bool &p_booCancelado, QString &p_strNFSoporte)
{
    return p_objPresentacion.booSeleccionarUnidad_Papel(p_booCancelado, p_strNFSoporte);
}

bool CaminoPapel::booObtenerSalidas(clsPresentacion &p_objPresentacion)
{
    return p_objPresentacion.booObtenerSalidas_Papel();
}

bool CaminoPapel::booObtenerInternet(clsPresentacion &p_objPresentacion, bool p_booExistePresentador)
{
    return p_objPresentacion.booObtenerInternet_EnLinea(p_booExistePresentador);
}

}  // namespace zhm
