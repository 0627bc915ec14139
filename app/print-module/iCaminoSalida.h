#pragma once
// iCaminoSalida: the output roads of a presentation (the support file and printed forms, or the
// online file), registered by the program that links the print module. Without a registered
// road each member answers false, and the run takes its failed-output path.
#include <QString>

#include <memory>

namespace zhm {

class clsPresentacion;

class iCaminoSalida {
public:
    virtual ~iCaminoSalida() = default;
    // Builds the support file and copies it where the user chooses; p_booCancelado when the
    // user cancelled the choice.
    virtual bool booSeleccionarUnidad(clsPresentacion &p_objPresentacion, bool &p_booCancelado,
                                      QString &p_strNFSoporte) = 0;
    virtual bool booObtenerSalidas(clsPresentacion &p_objPresentacion) = 0;
    virtual bool booObtenerInternet(clsPresentacion &p_objPresentacion, bool p_booExistePresentador) = 0;

    static void Registrar(std::unique_ptr<iCaminoSalida> p_camino);
    static iCaminoSalida *Registrado();
};

}  // namespace zhm
