#pragma once
// clsModNifPublica: changes one key value (a tax id) in one table of an open database. It
// knows the (table, column) pairs where a tax id may stand, in the order they were
// registered, and the persons table, and keeps the persons table consistent: a new value
// that nothing uses loses its stray person row first; a new value without a person row gets a
// copy of the old value's row.
//
// Only registered tables and columns, and the persons settings, are ever put into a
// statement (anything else is refused); every value is bound. The whole change runs in one
// transaction on the connection it is handed: a failure leaves the database as it was.

#include "Variant.h"

#include <QString>
#include <utility>
#include <vector>

namespace platform {
class Database;
}

class clsModNifPublica {
public:
    QString strTablaPersonas;
    QString strCampoNifPersonas;
    QString strCampoNombrePersonas;
    QString strMSG_NifCoincidente;
    QString strMSG_DeseaContinuar;

    // Registers a (table, column) pair. True unless it failed ("Agregar Tabla").
    bool booAgregarTabla(const QString &p_strTabla, const QString &p_strCampoNif);

    // Changes p_strCampoNif of the rows of p_strTabla holding p_strNifAnterior to
    // p_strNifNuevo (with the optional extra condition p_strCampo = p_varValor, and clearing the
    // optional error-mark column). True when changed. On failure p_strMensaje holds the text to
    // show, or is empty when nothing is to be shown (the user declined, or the old person row
    // is missing). p_booExistente: the user accepted a new value already in use.
    bool booModificacionNif(const QString &p_strTabla, const QString &p_strCampoNif, const QString &p_strMensajeDup,
                            const QString &p_strNifAnterior, const QString &p_strNifNuevo, platform::Database &p_Dtb,
                            QString &p_strMensaje, const QString &p_strCampo, const Variant &p_varValor,
                            const QString &p_strCampoMarcaError, const Variant &p_varValorErrorNif,
                            bool &p_booExistente);
    // Inserts into the persons table a copy of the row of p_strNif under p_strNifNuevo (empty
    // texts and Nulls as Null). False when there is no such row or the insert failed.
    bool booDuplicarRegistro(platform::Database &p_Dtb, const QString &p_strNif, const QString &p_strNifNuevo);

private:
    bool booRegistrada(const QString &p_strTabla, const QString &p_strCampo) const;
    std::vector<std::pair<QString, QString>> colTablas;
};
