// lector_jet_fijo <file> [table]: answers as the Jet reader does, whatever the file, with a Jet
// file of the program's data tables whose values are those a real reader gives for amounts,
// whole numbers, yes/no and dates: the restore's typed columns must receive them exactly.
// A file holding the bytes "TABLA_DE_MAS" gives one table more than the program's design
// ("NOTAS"), one holding "COLUMNA_DE_MAS" one column more in PERSONAS ("APODO"): designs the
// restore must refuse.
#include "JetFrames.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace platform::jetframes;

// texto ends up as the flag byte that opens the column's frame: 1 for a text column, 0 for one of
// another type.
struct Columna {
    const char *nombre;
    bool texto;
};
struct Tabla {
    const char *nombre;
    std::vector<Columna> columnas;
    // Cells follow the order of columnas, one per column. std::nullopt is a NULL, which the row
    // frame keeps apart from an empty string.
    std::vector<std::vector<std::optional<std::string>>> filas;
};

std::vector<Tabla> tablas(const std::string &p_Fichero)
{
    // Every value is held as text, so no digit is lost here. 922337203684.0003 lies where
    // neighbouring doubles are about 0.00012 apart, so an amount passed through a double cannot be
    // relied on to keep its fourth decimal.
    std::vector<Tabla> todas = {
        {"PERSONAS", {{"NIF", true}, {"NOMBRE", true}, {"COD_MUN", false}}, {{"00000001R", "ARANTZAGA S.L.", "7"}}},
        {"PRESENTADORES", {{"TIPO", true}}, {}},
        {"DECLARANTES", {{"NIF", true}, {"TIPO_CON", true}}, {{"00000001R", "T"}}},
        {"DECLARACIONES",
         {{"NIF", true}, {"EJERCICIO", false}, {"PERIODO", true}, {"SECUENCIA", false}, {"SUSTITUTIVA", false},
          {"CAMBIO_PERIODO", false}, {"FECHA", true}},
         {{"00000001R", "2011", "1T", "1", "1", "0", "20/04/2011"}}},
        {"OPERACIONES",
         {{"NIF_DECL", true}, {"EJER_DECL", false}, {"PERIODO_DECL", true}, {"SECUENCIA", false}, {"COD_PAIS", true},
          {"NIF_COM", true}, {"CLAVE", true}, {"BASE_IMP", false}},
         {{"00000001R", "2011", "1T", "1", "DE", "A1", "E", "18.0000"},
          {"00000001R", "2011", "1T", "1", "DE", "A2", "E", "-1234.5600"},
          {"00000001R", "2011", "1T", "1", "DE", "A3", "E", "0.0001"},
          {"00000001R", "2011", "1T", "1", "DE", "A4", "E", "922337203685.4774"},
          {"00000001R", "2011", "1T", "1", "DE", "A5", "E", "922337203684.0003"},
          {"00000001R", "2011", "1T", "1", "DE", "A6", "E", std::nullopt}}},
        {"RECTIFICACIONES",
         {{"NIF_DECL", true}, {"EJER_DECL", false}, {"PERIODO_DECL", true}, {"SECUENCIA", false}, {"COD_PAIS_D", true},
          {"NIF_COM_D", true}, {"CLAVE_D", true}, {"EJERCICIO", false}, {"PERIODO", true}, {"BASE_RECT", false}},
         {{"00000001R", "2011", "1T", "1", "IT", "B1", "A", "2010", "4T", "-98765432109.8765"}}},
        {"MARCAS_IMPORTACION", {{"IDENTIFICADOR", true}}, {}},
        {"OPERADORES", {{"NIF_DECL", true}}, {}},
    };
    std::ifstream fichero(p_Fichero, std::ios::binary);
    // A file that cannot be opened reads as empty: neither mark is found and the plain design is
    // answered.
    const std::string contenido{std::istreambuf_iterator<char>(fichero), std::istreambuf_iterator<char>()};
    if (contenido.find("TABLA_DE_MAS") != std::string::npos)
        todas.push_back({"NOTAS", {{"TEXTO", true}}, {}});
    if (contenido.find("COLUMNA_DE_MAS") != std::string::npos) {
        // PERSONAS must stay first in the list above, since front() picks it by position.
        todas.front().columnas.push_back({"APODO", true});
        // The rows grow with the columns, from three cells to four, or their frames would no
        // longer match the design.
        for (auto &fila : todas.front().filas)
            fila.push_back("ARANTZA");
    }
    return todas;
}

// The payload is the flag byte followed directly by the name, so NIF takes four bytes.
void columnas(std::string &p_Salida, const Tabla &p_Tabla)
{
    for (const Columna &columna : p_Tabla.columnas)
        p_Salida += frame(kColumn, std::string(1, columna.texto ? '\1' : '\0') + columna.nombre);
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    std::string salida(kMagic);
    const std::vector<Tabla> todas = tablas(argv[1]);
    // Without a table name the answer is the design alone: each table followed by its columns,
    // then the number of tables, 8 in the plain design.
    if (argc == 2) {
        for (const Tabla &tabla : todas) {
            salida += frame(kTable, tabla.nombre);
            columnas(salida, tabla);
        }
        std::string cuenta;
        put32(cuenta, uint32_t(todas.size()));
        salida += frame(kEnd, cuenta);
    } else {
        const Tabla *elegida = nullptr;
        for (const Tabla &tabla : todas)
            if (std::string(argv[2]) == tabla.nombre)
                elegida = &tabla;
        // Output is gathered in salida and written only at the end, so an unknown table leaves
        // stdout empty.
        if (!elegida)
            return 1;
        columnas(salida, *elegida);
        for (const auto &fila : elegida->filas) {
            std::string carga;
            for (const auto &valor : fila) {
                // A NULL is this 0 byte alone; a value is 1, its length and its bytes, so "7"
                // gives 1, length 1 and "7".
                carga.push_back(valor ? '\1' : '\0');
                if (valor) {
                    put32(carga, uint32_t(valor->size()));
                    carga += *valor;
                }
            }
            salida += frame(kRow, carga);
        }
        std::string cuenta;
        // Here the closing count is of rows, 0 for an empty table such as PRESENTADORES.
        put32(cuenta, uint32_t(elegida->filas.size()));
        salida += frame(kEnd, cuenta);
    }
    // The frames contain zero bytes, so the size is passed explicitly; a short write ends with 1.
    return std::fwrite(salida.data(), 1, salida.size(), stdout) == salida.size() ? 0 : 1;
}
