#pragma once
// clsArbolErrores: the error tree. Groups (clsGrupoErrores) in a flat keyed list in the order
// they were added, each after its parent and listed among the parent's children; error items
// under groups, counted against a maximum (500 at creation). MostrarVentana shows the tree in
// the error list window (F_ARBOL_ERRORES), which can print it.
//
// Keys are stored trimmed and upper-cased and match without regard to case. An error item past
// the maximum is refused without a message (booDemasiadosErrores, lngErroresDescartados), and
// the window ends the tree with a node that says how many were left out.
//
// Failures: a repeated group key shows "Ya existe un grupo de errores con la clave '<key>'"
// (OK only, no icon) and keeps the first group; a missing parent shows "No se encuentra el
// grupo padre '<key>'." and keeps the group unlinked; an error for a missing group shows "No
// existe el grupo de errores '<key>'" and answers false. Window thread only.

#include "Collection.h"

#include <QString>
#include <cstdint>

class clsGesMSG;

class clsArbolErrores : public ObjectBase {
public:
    clsArbolErrores();

    int32_t lngNumErrores = 0;
    int32_t lngNumeroMaximoErrores = 500;
    Collection colErrores;
    bool booDemasiadosErrores = false;
    // Error items refused because the maximum was reached, since the last Inicializar.
    int32_t lngErroresDescartados = 0;

    void setStrModelo(const QString &p_strModelo) { m_strModelo = p_strModelo; }
    QString strModelo() const { return m_strModelo; }

    // Drops every group and error; the maximum and the model stay.
    void Inicializar();
    void AgregarGrupo(const QString &p_strTexto, const QString &p_strClave, const QString &p_strClavePadre,
                      bool p_booDesplegado, const QString &p_strTipoGrupo);
    // Each item (padded to three texts, in the caller's collection too) through booAgregarError;
    // stops at the first item refused for a reason other than the maximum.
    void AgregarColeccionErrores(const QString &p_strClaveGrupo, Collection &p_colErrores);
    // True when added or refused for the maximum; false for a missing group.
    bool booAgregarError(const QString &p_strClaveGrupo, const QString &p_strDescripcion, const QString &p_strCampo,
                         const QString &p_strValor);
    // Nothing when the tree has no group; otherwise (after removing empty groups when asked) the
    // error list window, modal, until it is closed.
    void MostrarVentana(clsGesMSG &p_objGesMensajes, bool p_booEliminarNodosVacios);
    // Removes, pass after pass, the groups without errors and without child groups.
    void EliminarNodosVacios(clsGesMSG &p_objGesMensajes);

private:
    QString m_strModelo;
};
