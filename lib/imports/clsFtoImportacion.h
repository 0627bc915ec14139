#pragma once

#include "Collection.h"

#include <QString>
#include <memory>

class clsProcesadorFicheros;

// clsFtoImportacion: one registered import format, with its own file processor.
class clsFtoImportacion : public ObjectBase {
public:
    clsFtoImportacion();
    ~clsFtoImportacion() override;
    QString strNombre;
    QString strFichero;
    QString strDescripcion;
    std::unique_ptr<clsProcesadorFicheros> objGesFicheros;
    bool booEditable = false;
    QString strNotaAviso;
};
