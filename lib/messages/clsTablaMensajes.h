#pragma once
// One loaded group of the message table: for each message number its Castilian and its
// Basque text, kept as read (not trimmed) under "K_" + the number in at least six digits +
// "_C" or "_E" (number 42: K_000042_C and K_000042_E). The message manager creates two of
// them for itself (the global and the local group) and fills them.

#include "Collection.h"
#include "Variant.h"

#include <QString>
#include <cstdint>

// A message number as the keys write it: at least six digits, zero-padded after the sign
// (7 -> "000007", -7 -> "-000007"); longer numbers in full.
QString messageNumberText(int32_t number);

class clsTablaMensajes : public ObjectBase {
public:
    const QString &strNombre() const { return m_strNombre; }
    void strNombre(const QString &value) { m_strNombre = value; }

    // Empties the name and removes every text. Always gives Empty.
    Variant Inicializar();
    // Adds the Castilian text, then the Basque one; a number already present shows a box
    // titled "Agregar Mensaje" for each text refused. True only when both were added.
    bool booAgregarMensaje(int32_t p_lngIndice, const QString &p_strMensaje_CAS, const QString &p_strMensaje_EUS);
    // The text of a number: "E" (trimmed, any case) is Basque, anything else Castilian. A
    // missing number shows the warning "No se encuentra el mensaje número ..." titled "Mensaje"
    // and gives the empty text.
    QString strMensaje(int32_t p_lngIndice, const QString &p_strIdioma) const;

    int count() const { return m_colTextos.count(); }

private:
    static QString strClaveMensaje(int32_t p_lngIndice, const QString &p_strIdioma);

    QString m_strNombre;
    Collection m_colTextos;
};
