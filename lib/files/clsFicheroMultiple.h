#pragma once
// clsFicheroMultiple: a container file that packs several files, each with its name and a
// description, one after another. Each entry is a head (nine digits: the descriptor's length
// plus 2; a blank; the brace record {size},{name},{description}; CR LF), in Windows-1252, then
// the file's bytes. An empty file is a container without entries.
//
// Every operation opens and closes the files it needs and traps its failures (a box titled
// with its label, then false). An add that fails cuts the container back to its former length;
// an extraction writes a temporary file beside the destination and renames it only when the
// entry was copied whole. Names stored in a container are outside input: an entry is extracted
// only under the last part of its name, never into another folder.

#include "Collection.h"

#include <QString>
#include <cstdint>

class clsFicheroMultiple {
public:
    QString strNombre() const { return m_nombre; }  // the open container, empty when none

    bool booCrear(const QString &p_strFichero);  // creates it empty (an existing file is emptied) and opens it
    bool booAbrir(const QString &p_strFichero);  // opens an existing container and reads its index
    void Cerrar();
    // Appends a file as a new entry. A name holding "}" could not be read back: refused.
    bool booAgregarFichero(const QString &p_strFichero, const QString &p_strDescripcion);
    // Extracts entry p_lngFichero (every entry when 0) into p_strNuevaRuta (the container's own
    // folder when empty; the variable receives it), under p_strNuevoNombre for a single entry
    // when given, else under the stored name.
    bool booExtraerFichero(int32_t p_lngFichero, QString &p_strNuevaRuta, QString &p_strNuevoNombre);

    // Entries count from 1; a number out of range gives "" or 0.
    QString strItemNombre(int32_t p_lngFichero) const;
    int32_t lngItemPosicion(int32_t p_lngFichero) const;  // 1-based position of the first data byte
    int32_t lngItemTamaño(int32_t p_lngFichero) const;
    QString strItemDescripcion(int32_t p_lngFichero) const;
    int32_t lngItemNumero() const { return m_indice.count(); }

private:
    bool booCargarIndice();
    QString itemText(int32_t entry, const QString &key) const;

    QString m_nombre;
    Collection m_indice;
};
