#pragma once
// CaminoPapel: the paper road of the print module: the support file and its copy, then the
// printed forms. The online members are not this road's: they answer false.
#include "iCaminoSalida.h"

namespace zhm {

class CaminoPapel : public iCaminoSalida {
public:
    bool booSeleccionarUnidad(clsPresentacion &p_objPresentacion, bool &p_booCancelado, QString &p_strNFSoporte) override;
    bool booObtenerSalidas(clsPresentacion &p_objPresentacion) override;
    bool booObtenerInternet(clsPresentacion &p_objPresentacion, bool p_booExistePresentador) override;
};

}  // namespace zhm
