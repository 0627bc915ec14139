/*
 * Checks last year's database and copies it into this year's, both driven by the same table list.
 * The check looks at columns first and then reads every row. The copy works in two phases: it
 * loads all rows into memory and closes the source, then inserts them in list order inside one
 * transaction. Only a duplicate key is tolerated while writing.
 */
#include "clsCopiaEjercicioAnterior.h"

#include "Atrapar.h"
#include "ReadOnlyDatabase.h"
#include "RunError.h"
#include "StorageEngine.h"

#include <memory>
#include <vector>

namespace {

// The tables carried over, each after those it refers to, and the columns taken (empty: all
// that both databases have).
struct TablaRecuperada {
    const char *tabla;
    QStringList columnas;
};

const std::vector<TablaRecuperada> &tablasRecuperadas()
{
    // The order here is the order of insertion. A column named here is demanded by booEsAnterior,
    // while booCopiar just leaves out one that either database lacks.
    static const std::vector<TablaRecuperada> tablas = {
        {"PERSONAS", {}},
        {"PRESENTADORES",
         {QStringLiteral("TIPO"), QStringLiteral("NIF"), QStringLiteral("NIF_REPR"), QStringLiteral("TIPO_CON"),
          QStringLiteral("NOM_CONTACTO"), QStringLiteral("TEL_CONTACTO")}},
        {"DECLARANTES",
         {QStringLiteral("NIF"), QStringLiteral("NIF_REPR"), QStringLiteral("TIPO_CON"), QStringLiteral("NOM_CONTACTO"),
          QStringLiteral("TEL_CONTACTO")}},
        {"OPERADORES", {}},
    };
    return tablas;
}

}  // namespace

bool clsCopiaEjercicioAnterior::booEsAnterior(const QString &p_strRuta)
{
    bool resultado = false;
    helpers::sinAviso([&] {
        platform::EngineError error;
        const auto bd = platform::ReadOnlyDatabase::open(p_strRuta, error);
        if (!bd)
            return;
        // For a table with no column list it is enough that it exists with some column; booCopiar
        // later works out what both sides share.
        for (const TablaRecuperada &tabla : tablasRecuperadas()) {
            const QStringList columnas = bd->columnNames(QString::fromLatin1(tabla.tabla));
            if (columnas.isEmpty())
                return;
            for (const QString &columna : tabla.columnas)
                if (!columnas.contains(columna, Qt::CaseInsensitive))
                    return;
        }
        // Intact column names do not prove that the rows can be read, so each row is fetched and
        // discarded. A throw ends the step and leaves the result false.
        for (const TablaRecuperada &tabla : tablasRecuperadas()) {
            const QString nombre = QString::fromLatin1(tabla.tabla);
            bd->readRows(nombre, bd->columnNames(nombre), [](const std::vector<Variant> &) {});
        }
        resultado = true;
    });
    return resultado;
}

bool clsCopiaEjercicioAnterior::booCopiar(const QString &p_strAnterior, platform::Database &p_Destino,
                                          const Reintentar &p_reintentar, QStringList &p_Conservadas)
{
    std::unique_ptr<platform::ReadOnlyDatabase> origen;
    // Only a database in use leads to another attempt; any other opening error is thrown at once.
    for (;;) {
        platform::EngineError error;
        origen = platform::ReadOnlyDatabase::open(p_strAnterior, error);
        if (origen)
            break;
        if (error.number != platform::kEngineDatabaseInUse)
            throw platform::EngineException(error);
        // An empty callback counts as giving up; it is tested first because calling an empty
        // std::function throws.
        if (!p_reintentar || !p_reintentar(error.description))
            return false;
    }
    // One table held in memory: the INSERT is built from the same column list that reads the rows,
    // so values and markers agree in number and order.
    struct Lectura {
        QString nombre;
        QString insercion;
        std::vector<std::vector<Variant>> filas;
    };
    std::vector<Lectura> lecturas;
    for (const TablaRecuperada &tabla : tablasRecuperadas()) {
        const QString nombre = QString::fromLatin1(tabla.tabla);
        const QStringList deOrigen = origen->columnNames(nombre);
        // Column names come from this year's design, never from last year's file.
        QStringList columnas;
        for (const platform::FieldInfo &campo : p_Destino.fields(nombre)) {
            // With columns NIF, NOM and TEL in this year's table and only NIF and NOM in last
            // year's, NIF and NOM are copied and TEL is left out of the INSERT. Names match
            // without regard to case.
            const bool pedida = tabla.columnas.isEmpty() || tabla.columnas.contains(campo.name, Qt::CaseInsensitive);
            if (pedida && deOrigen.contains(campo.name, Qt::CaseInsensitive))
                columnas << campo.name;
        }
        // Thrown before the transaction opens, so nothing has been written when a table shares no
        // column.
        if (columnas.isEmpty())
            throw RunError(platform::kEngineTableNotFound,
                           QStringLiteral("No se encuentra la tabla '%1' en la base de datos '%2'.").arg(nombre, p_strAnterior));
        QStringList marcas;
        // One marker per column, as in "INSERT INTO PRESENTADORES (TIPO, NIF) VALUES (?, ?)".
        for (int i = 0; i < columnas.size(); ++i)
            marcas << QStringLiteral("?");
        Lectura lectura{nombre,
                        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(nombre, columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                        {}};
        origen->readRows(nombre, columnas, [&](const std::vector<Variant> &p_Valores) { lectura.filas.push_back(p_Valores); });
        lecturas.push_back(std::move(lectura));
    }
    // All rows are in memory, so last year's file is released before writing begins.
    origen.reset();
    QStringList conservadas;
    platform::Transaction transaccion(p_Destino);
    for (const Lectura &lectura : lecturas) {
        int existentes = 0;
        for (const std::vector<Variant> &fila : lectura.filas) {
            platform::Bindings valores;
            for (const Variant &valor : fila)
                valores.add(valor);
            try {
                p_Destino.execute(lectura.insercion, valores);
            } catch (const platform::EngineException &fallo) {
                // This year's row stays; anything else stops the whole copy.
                if (fallo.error().number != platform::kEngineDuplicateKey)
                    throw;
                ++existentes;
            }
        }
        // Tables without a kept row are not listed; three duplicates in PERSONAS give "PERSONAS:
        // 3".
        if (existentes > 0)
            conservadas << QStringLiteral("%1: %2").arg(lectura.nombre).arg(existentes);
    }
    transaccion.commit();
    // Assigned only after the commit, so a copy that throws leaves the caller's list unchanged.
    p_Conservadas = conservadas;
    return true;
}
