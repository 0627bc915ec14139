#pragma once
// The records of a presentation as the read loop fills them: the presenter (records "0" and
// "6"), each declaration with its declarant (records "1" and "8") and its operation group
// (records "2" and "9"), and the validation rules' state. A record loader keeps the line in
// colRegistros and copies the line's values into its object instance (PRESENTADOR,
// DECLARANTE) through the record formats of the data file.
#include "Collection.h"
#include "Currency.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace zhm {

class clsPresentacion;
class clsDeclaracion;

class clsPresentador {
public:
    explicit clsPresentador(clsPresentacion *p_objPresentacion) : objPresentacion(p_objPresentacion) {}
    clsPresentacion *objPresentacion;
    Collection colValores;  // the "PRESENTADOR" instance
    QStringList colRegistros;
    // Keeps the line, counts a "0" in the presentation's record counter and copies the values.
    bool booCargarRegistro(const QString &p_strRegistro, const QString &p_strTipo, bool &p_booPresentadorCorrecto);
};

class clsDeclarante {
public:
    explicit clsDeclarante(clsPresentacion *p_objPresentacion) : objPresentacion(p_objPresentacion) {}
    clsPresentacion *objPresentacion;
    Collection colValores;  // the "DECLARANTE" instance
    QStringList colRegistros;
    bool booAdicionalCargado() const { return m_booAdicionalCargado; }
    // Keeps the line, counts a "1" in the presentation's record counter and copies the values
    // into the "DECLARANTE" instance (created with the first record).
    bool booCargarRegistro(const QString &p_strRegistro, const QString &p_strTipo, bool &p_booDeclaranteCorrecto);

private:
    bool m_booAdicionalCargado = false;
};

class clsGrupoOperadores {
public:
    clsDeclaracion *objDeclaracion = nullptr;
    QString strTipo;             // "2" operations, "9" rectifications
    bool booDividido = false;    // the group goes on in another declaration's support records
    int32_t lngTotalOperadores = 0;
    int32_t intTotal_Intra = 0;
    Currency curImp_Intra;
    int32_t intTotal_Rect = 0;
    Currency curImp_Rect;
};

class clsDeclaracion {
public:
    clsDeclaracion();
    clsPresentacion *objPresentacion = nullptr;
    int32_t intNumeroDeclaracion = 0;
    QString strReferencia;
    QString strFicheroPDF;
    QString strFicheroDisco;
    std::unique_ptr<clsDeclarante> objDeclarante;
    std::unique_ptr<clsGrupoOperadores> objOperador;
    // Drops the links to the presentation.
    void Terminar();
};

class clsValidaciones349 {
public:
    QString strReferencia;
    int32_t intNumeroDeclaracionProceso = 0;
    clsPresentacion *objPresentacion = nullptr;
};

}  // namespace zhm
