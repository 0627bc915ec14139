#pragma once
// ClsGestorTipos: the record types the file viewer can show, loaded once from the read
// database's table strNombre + "_REGISTROS_TRATABLES". For each type: its parent in the tree
// in a collective and in an individual file ("RAIZ" for a top node; a type is never its own
// parent), whether a first record of the type makes the file collective, the field whose value
// labels its nodes, its description in the language, and the key of the last node inserted for
// it while a tree is built.
//
// Types are keyed by their code (the record format's name); lookups match without regard to
// case. An unknown type in a lookup shows one information box titled with the operation's
// label and gives the empty result (empty text or false). booCargar reports a failed query
// through the query helper and a row it cannot take (a repeated code) in a box titled
// "Cargar"; it goes on with the next row and answers false. Window thread only.

#include "Collection.h"

#include <QString>
#include <memory>

namespace platform {
class Database;
}

// One row of the table; public fields only.
class ClsTipo : public ObjectBase {
public:
    QString strTipo;
    QString strTipoPadreColectivo;
    QString strTipoPadreIndividual;
    bool booExclusivoColectivas = false;
    QString strCampoContenido;
    QString strDescripcion;
    QString strUltimoValorIns;
};

class ClsGestorTipos {
public:
    // Chooses the parent column: true PADRE_COLECTIVA, false PADRE_INDIVIDUAL.
    bool booFicheroColectivo = true;
    QString strNombre = QStringLiteral("VISOR");
    // "C" gives the Castilian descriptions, any other code the Basque ones.
    QString strIdioma = QStringLiteral("C");
    // ClsTipo items keyed by their code, in table order.
    Collection colTipos;

    // Adds every row of the table to colTipos (rows already there stay: a second load fails
    // on the repeated keys). False when the query failed or any row was refused.
    bool booCargar(platform::Database &p_Dtb);
    QString strObtenerTipoPadre(const QString &p_strTipo) const;
    QString strObtenerCampoContenido(const QString &p_strTipo) const;
    QString strObtenerDescripcion(const QString &p_strTipo) const;
    bool booExclusivoColectivas(const QString &p_strTipo) const;
    // The key of the last node inserted for the type (empty before the first).
    QString strValorUltimaInsercion(const QString &p_strTipo) const;
    void setStrValorUltimaInsercion(const QString &p_strTipo, const QString &p_strValor);

    // The entry of the type, nullptr when there is none; shows nothing.
    ClsTipo *tipo(const QString &p_strTipo) const;

private:
    // The entry, or a RunError (5) for an unknown type.
    ClsTipo &entrada(const QString &p_strTipo) const;
};
