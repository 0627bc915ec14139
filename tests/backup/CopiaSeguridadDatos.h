#pragma once
// What the backup tests and the backup benchmark both build: a write database of the shipped
// design filled with rows, and windows that answer without being shown.

#include "BDEscrituraDatos.h"
#include "ClsLLamarInforme.h"
#include "StorageEngine.h"
#include "clsGestorCopiaSeguridad.h"

#include <QFile>

namespace copiadatos {

// The windows, answered with the paths set here; the content report is accepted.
class VentanasFijas : public VentanasCopiaSeguridad {
public:
    bool booAceptarNombre = true;
    QString strRutaNombre;
    bool booAceptarEleccion = true;
    QString strRutaEleccion;

    bool booPedirNombre(const QString &, const QString &, const QString &, QString &p_strRuta) override
    {
        p_strRuta = strRutaNombre;
        return booAceptarNombre;
    }
    bool booElegirCopia(const QString &, const QString &, QString &p_strRuta) override
    {
        p_strRuta = strRutaEleccion;
        return booAceptarEleccion;
    }
    bool booMostrarInforme(ClsLLamarInforme &) override { return true; }
};

// A copy of the template at `p_strBD` (owner read and write only) holding `p_intDeclaraciones`
// declarations and `p_intLineas` operations; the failure's text, empty when it was made.
inline QString strCrearBD(const QString &p_strPlantilla, const QString &p_strBD, int p_intDeclaraciones,
                          int p_intLineas)
{
    if (!QFile::copy(p_strPlantilla, p_strBD))
        return QStringLiteral("cannot copy ") + p_strPlantilla;
    QFile::setPermissions(p_strBD, QFile::ReadOwner | QFile::WriteOwner);
    platform::EngineError error;
    auto base = platform::Database::open(p_strBD, true, false, error);
    if (!base)
        return error.description;
    datosescritura::rellenar(*base, p_intDeclaraciones, p_intLineas);
    return {};
}

}  // namespace copiadatos
