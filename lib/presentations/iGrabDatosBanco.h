#pragma once
// The saver of a declaration's bank data that the payment-form change window hands them to.

#include <QString>

// The object that stores the bank data of a declaration for the change window.
class iGrabDatosBanco {
public:
    virtual ~iGrabDatosBanco() = default;
    QString strNif;
    QString strCuenta;
    QString strDC;
    QString strEntidad;
    QString strSucursal;
    QString strIdioma;
    // True when the bank data were stored.
    virtual bool boomem_bas() = 0;
};
