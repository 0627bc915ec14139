#pragma once
// clsGestorMensajes: the print module's message table. It loads a table of the read database
// (MI_MENSAJES: CODIGO, TIPO, DES_CAS, DES_EUS) once and answers the text of a message by
// code, kind ("GRV", "MEN", "AVI") and language ("E" Basque, any other Castilian).
//
// A message is keyed by its kind and code, each trimmed and upper-cased: "094" and "94" are
// different codes. Failures are shown in information boxes titled "Cargar Tabla", "Agregar
// Mensaje" and "Obtener Mensaje"; a missing message in one warning box titled "Mensaje".
// Lives in namespace gmi: the main program has a message manager of the same name.
#include "Collection.h"

#include <QString>

namespace platform {
class Database;
}

namespace gmi {

class clsGestorMensajes {
public:
    // Replaces the messages by the rows of `p_strTabla`. False when the query failed or a row's
    // kind and code were already taken (the first one stays; the other rows are loaded).
    bool booCargarMensajes(platform::Database &p_Dtb, const QString &p_strTabla);
    // The text, trimmed; the empty text (after one warning box) when there is no such message.
    QString strMensaje(const QString &p_strCodigo, const QString &p_strTipo, const QString &p_strIdioma) const;

private:
    // The message table: rows under "K_" + kind + "_" + code.
    class clsTablaMensajes {
    public:
        QString strCampoCas = QStringLiteral("DES_CAS");
        QString strCampoEus = QStringLiteral("DES_EUS");
        void Clear() { m_filas = Collection(); }
        bool booAgregarMensaje(const QString &p_strTipo, const QString &p_strCodigo, const Collection &p_Fila);
        // The row's text in the language's column; nullopt when the row or the column is missing.
        std::optional<QString> texto(const QString &p_strTipo, const QString &p_strCodigo,
                                     const QString &p_strIdioma) const;

    private:
        Collection m_filas;
    };
    clsTablaMensajes m_tabla;
};

// The key of a message: "K_" + kind + "_" + code, both trimmed and upper-cased.
QString claveMensaje(const QString &p_strTipo, const QString &p_strCodigo);

}  // namespace gmi
