#pragma once
// The tables of the user's write database, as the empty database of the program folder
// (QORVAW10VB.MDB) holds them, in the order in which the database converter registers them.
// The converter refuses a database holding a table it does not know, so this list and the
// design in data/write-db must hold the same tables; a test compares them.
//
// `traspasarDatos`: the user's rows are carried into the new design on an upgrade. The other
// tables are reference tables whose rows come from the empty database.
// The order keeps every table after the tables its relations point at, so that the rows
// carried in table by table always find their parent.

#include <array>

struct TablaEscritura {
    const char *nombre;
    bool traspasarDatos;
};

inline constexpr std::array<TablaEscritura, 17> kTablasEscritura{{
    {"PERSONAS", true},
    {"PRESENTADORES", true},
    {"DECLARANTES", true},
    {"DECLARACIONES", true},
    {"OPERACIONES", true},
    {"RECTIFICACIONES", true},
    {"MARCAS_IMPORTACION", true},
    {"OPERADORES", true},
    {"T_DESTINOS", false},
    {"T_VERSION", false},
    {"EJERCICIOS", false},
    {"MUNICIPIOS", false},
    {"PAISES", false},
    {"PERIODOS", false},
    {"PRESENTACIONES", false},
    {"TIPOS_DECLARACION", false},
    {"ABECEDARIO", false},
}};
