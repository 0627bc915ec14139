#pragma once
// ClsAlmacenarMarcas: one mark text per key (a list row, for example). Keys compare without
// regard to case and occur once. A list window owns one and empties it whenever it refills
// its grid.

#include "Collection.h"

#include <QString>

class ClsAlmacenarMarcas {
public:
    // Removes every mark; a failure is shown titled "Vaciar" and the emptying goes on.
    void Vaciar();
    // Stores the mark under the key; a key already present keeps its mark (box "Asignar Marca").
    void AsignarMarca(const QString &p_strKey, const QString &p_strMarca);
    // True with the stored mark (even an empty one); false with one blank when the key is absent.
    bool booRecuperarMarca(const QString &p_strKey, QString &p_strMarca) const;

private:
    Collection m_colMarcas;
};
