#pragma once
// clsPresentacion: one presentation of a print-module run. The run controller hands it the
// managers and lists it loaded, the read loop fills its presenter and declarations, and one of
// the output roads (iCaminoSalida) turns it into outputs. It owns the presenter, the
// declarations, the validation rules, its collections and its support work file ("KVD" in the
// per-user temporary folder, deleted by Terminar); the managers belong to the run controller.
//
// Failures are trapped: an information box titled with the member's label ("Inicializar
// Presentacion", "EJERCICIO", "Número Reg Declaración", "Referencia", empty for
// booAsignarValoresPorDefecto), then the member goes on; a Boolean one answers false.
#include "Collection.h"
#include "clsRegistros.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class clsProcesadorFicheros;
class clsgestorObjetos;

namespace gmi {
class clsGestorParametros;
class ClsGestorErrores;
class clsGestorMensajes;
}  // namespace gmi
namespace gpro {
class clsGestorProgreso;
}

namespace zhm {

class clsLstDescrip;
class clsGestorXML;

class clsPresentacion {
public:
    clsPresentacion();
    ~clsPresentacion();
    clsPresentacion(const clsPresentacion &) = delete;
    clsPresentacion &operator=(const clsPresentacion &) = delete;

    QString strFicheroDisco;
    QString strSelloElectronico;
    bool booSoporteH = false;
    clsProcesadorFicheros *objProcesadorFicheros = nullptr;
    gmi::clsGestorParametros *objGestorParametros = nullptr;
    gmi::ClsGestorErrores *objGestorErrores = nullptr;
    clsgestorObjetos *objGestorObjetos = nullptr;
    gmi::clsGestorMensajes *objGestorMensajes = nullptr;
    clsProcesadorFicheros *objProcesadorPDF = nullptr;
    clsLstDescrip *objListaProvincias = nullptr;
    clsLstDescrip *objListaPeriodos = nullptr;
    clsLstDescrip *objListaPeriodosNoMensual = nullptr;
    clsLstDescrip *objListaClavesOp = nullptr;
    clsLstDescrip *objListaIntraComunitario = nullptr;
    clsGestorXML *objGestorXML = nullptr;
    gpro::clsGestorProgreso *objGestorProgreso = nullptr;
    std::unique_ptr<clsValidaciones349> objValidador;
    std::unique_ptr<clsPresentador> objPresentador;
    std::vector<std::unique_ptr<clsDeclaracion>> colDeclaraciones;
    Collection colOtros;
    Collection colInternet;
    Collection colPDF;

    // Hands the validation rules this presentation; empties colInternet.
    bool booInicializar();
    // Ends every declaration, deletes the support work file, closes the error file and drops
    // every reference. Reports nothing.
    void Terminar();
    // EJERCICIO of the presenter; 0 without presenter records.
    int32_t lngEjercicio();

    bool booSeleccionarUnidad(bool &p_booCancelado, QString &p_strNFSoporte);
    bool booObtenerSalidas();
    bool booValidarEjercicioPeriodoXML();
    bool booObtenerInternet(bool p_booExistePresentador);

    // A new "PDF349" instance in colPDF with the presentation-wide values.
    bool booAsignarValoresPorDefecto();
    // REFERENCIA_IMP of the presenter; empty without one.
    QString strReferencia();

    // Online road (clsPresentacion_Internet.cpp); each traps its failures under its own label.
    // The online file through the XML builder: a refusal is one grave line, "105" ("E1"), "106"
    // ("E2") or "107" (any other code), under the number of declarations and "----------".
    bool booGenerarFicheroInternet();
    // The presenter document's values in the "INTERNET" and "DEC349" instances of colInternet.
    bool booCalcularPresentadorXML();

    int32_t lngNumRegDeclaracion() const { return m_lngNumRegDeclaracion; }
    // Adds to the record counter; a sum beyond 32 bits leaves it unchanged (box).
    void lngIncrNumRegDeclaracion(int32_t p_lngIncremento);

private:
    void CrearFicherosTemporales();
    // A postcode as the online data carry it: empty for 0, else at least five digits.
    static QString strCodigoPostalXML(int32_t p_lngCodigo);

    int32_t m_lngNumRegDeclaracion = 0;
    int m_intNumSoportes = 0;
};

}  // namespace zhm
