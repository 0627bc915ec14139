#pragma once
// CaminoPapel: the output roads of the print module: on paper the support file and its copy,
// then the printed forms; online (F_INTERNET given) the online file and its information sheet.
#include "iCaminoSalida.h"

namespace zhm {

class CaminoPapel : public iCaminoSalida {
public:
    bool booSeleccionarUnidad(clsPresentacion &p_objPresentacion, bool &p_booCancelado, QString &p_strNFSoporte) override;
    bool booObtenerSalidas(clsPresentacion &p_objPresentacion) override;
    bool booObtenerInternet(clsPresentacion &p_objPresentacion, bool p_booExistePresentador) override;
};

}  // namespace zhm
