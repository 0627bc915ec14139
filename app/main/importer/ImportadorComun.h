#pragma once
// What the importer's two halves (validation and storing) share: the entity names, the shared
// object manager, typed property reads and the texts of group "CLS".

#include "Collection.h"
#include "Currency.h"
#include "QORVA_MAIN.h"
#include "RunError.h"
#include "clsgestorObjetos.h"

#include <QString>

namespace importador {

inline const QString kDeclarante = QStringLiteral("DECLARANTE");
inline const QString kDeclaracion = QStringLiteral("DECLARACION");
inline const QString kRepresentante = QStringLiteral("REPRESENTANTE");
inline const QString kOperacion = QStringLiteral("OPERACION");
inline const QString kRectificacion = QStringLiteral("RECTIFICACION");

// The program's object manager; 424 when the start-up has not made it.
inline clsgestorObjetos &objetos()
{
    if (!QORVA_MAIN::objGestorObjetos)
        throw RunError::fromNumber(kErrObjectRequired);
    return *QORVA_MAIN::objGestorObjetos;
}

// A property of an instance through the object manager (its box on a missing one).
template <class T>
T leer(const QString &p_strObjeto, const QString &p_strPropiedad, const Collection &p_Instancia)
{
    T valor{};
    objetos().RecuperarValor(p_strObjeto, p_strPropiedad, valor, p_Instancia);
    return valor;
}
inline QString texto(const QString &p_strObjeto, const QString &p_strPropiedad, const Collection &p_Instancia)
{
    return leer<QString>(p_strObjeto, p_strPropiedad, p_Instancia);
}
inline int32_t entero(const QString &p_strObjeto, const QString &p_strPropiedad, const Collection &p_Instancia)
{
    return leer<int32_t>(p_strObjeto, p_strPropiedad, p_Instancia);
}
inline Currency importe(const QString &p_strObjeto, const QString &p_strPropiedad, const Collection &p_Instancia)
{
    return leer<Currency>(p_strObjeto, p_strPropiedad, p_Instancia);
}

inline QString mensaje(int32_t p_lngNumero, const QString &p_strIdioma)
{
    return QORVA_MAIN::strObtenerMensaje(QStringLiteral("CLS"), p_lngNumero, p_strIdioma);
}

}  // namespace importador
