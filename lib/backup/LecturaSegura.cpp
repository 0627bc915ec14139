// Read-only opening of outside databases.

#include "LecturaSegura.h"

#include "RunError.h"
#include "StorageEngine.h"
#include "StorageFunctions.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <numeric>
#include <string>
#include <sodium.h>
#include <sqlite3.h>
#include <thread>
#include <vector>

namespace backup {

namespace {

// Reading only. Pragmas are let through only in their reading form (no value given): the
// connection is read-only, so none of them can change the file.
int autorizarLectura(void *, int p_intAccion, const char *p_Arg1, const char *p_Arg2, const char *, const char *)
{
    switch (p_intAccion) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_RECURSIVE:
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
        return SQLITE_OK;
    case SQLITE_PRAGMA:
        // The integrity check's argument names the table it is limited to: it still only reads.
        return p_Arg2 == nullptr || QByteArray(p_Arg1 ? p_Arg1 : "").toLower() == "integrity_check" ? SQLITE_OK
                                                                                                  : SQLITE_DENY;
    case SQLITE_FUNCTION: {
        const QByteArray nombre = QByteArray(p_Arg2 ? p_Arg2 : "").toLower();
        return nombre == "load_extension" || nombre == "readfile" || nombre == "writefile" ||
                       nombre == "fts3_tokenizer" || nombre == "edit"
                   ? SQLITE_DENY
                   : SQLITE_OK;
    }
    default:
        (void)p_Arg1;
        return SQLITE_DENY;
    }
}

QByteArray inicio(const QString &p_strRuta, qint64 p_lngBytes)
{
    QFile fichero(p_strRuta);
    if (!fichero.open(QIODevice::ReadOnly))
        return {};
    return fichero.read(p_lngBytes);
}

// Opens read-only; `p_strAntes` and then `p_Antes` run before the authorizer closes the
// connection to anything but reading (they read the file's design, never its stored SQL).
std::unique_ptr<platform::Database> abrir(const QString &p_strRuta, const char *p_strAntes, QString &p_strError,
                                          const std::function<void(platform::Database &)> &p_Antes = {})
{
    platform::EngineError error;
    std::unique_ptr<platform::Database> bd = platform::Database::open(p_strRuta, false, true, error);
    if (!bd) {
        p_strError = error.description;
        return nullptr;
    }
    if (p_strAntes)
        sqlite3_exec(bd->handle(), p_strAntes, nullptr, nullptr, nullptr);
    if (p_Antes) {
        try {
            p_Antes(*bd);
        } catch (const std::exception &fallo) {
            p_strError = RunError::describe(fallo);
            return nullptr;
        }
    }
    sqlite3_set_authorizer(bd->handle(), autorizarLectura, nullptr);
    return bd;
}

// The engine's whole check, in parts that run side by side on connections of their own: the
// check of the whole file (quick_check: every page, the free list, every record's format, NOT
// NULL and CHECK constraints) plus what it leaves out, that every index holds exactly the rows
// of its table and that a unique index holds no key twice. An index is compared with its table
// through a fingerprint of each side (count and keyed sum of every entry's values and row id),
// each read in one pass, instead of looking every row up in every index; the key is new on
// every check, so a file cannot be made to match a fingerprint it cannot know. Tables the
// fingerprints do not cover (without row id, indexes on expressions or partial) get the
// engine's own check limited to them.
using Tarea = std::function<QString(platform::Database &)>;

struct Huella {
    quint64 suma = 0;
    qint64 filas = 0;
    bool operator==(const Huella &) const = default;
};

// How an index compares the text of a key column; Otra: one this check does not know.
enum class Intercalacion { Binaria, SinMayusculas, SinBlancosFinales, Jet, Otra };

Intercalacion intercalacion(const QString &p_strNombre)
{
    const QString nombre = p_strNombre.toUpper();
    if (nombre == u"BINARY")
        return Intercalacion::Binaria;
    if (nombre == u"NOCASE")
        return Intercalacion::SinMayusculas;
    if (nombre == u"RTRIM")
        return Intercalacion::SinBlancosFinales;
    if (nombre == u"JET")
        return Intercalacion::Jet;
    return Intercalacion::Otra;
}

struct Indice {
    QString strNombre;
    QStringList colColumnas;  // quoted, in key order
    QStringList colIntercaladas;  // each key column's collation, quoted
    std::vector<Intercalacion> colComparaciones;  // the same, known or not
    bool booUnico = false;
    Huella deTabla;
    Huella propia;
    bool booRepetido = false;  // a unique index holds a key twice
};

using Clave = std::array<unsigned char, crypto_shorthash_KEYBYTES>;

// A value of a row as the engine compares it: a whole real as its integer.
struct Valor {
    char tipo = 'n';  // i(nteger), r(eal), t(ext), b(lob), n(ull)
    qint64 numero = 0;  // the integer, or the real's bits
    const char *datos = nullptr;
    int longitud = 0;
};

Valor leer(sqlite3_stmt *p_Sentencia, int p_intColumna)
{
    Valor valor;
    switch (sqlite3_column_type(p_Sentencia, p_intColumna)) {
    case SQLITE_INTEGER:
        valor.tipo = 'i';
        valor.numero = sqlite3_column_int64(p_Sentencia, p_intColumna);
        break;
    case SQLITE_FLOAT: {
        const double real = sqlite3_column_double(p_Sentencia, p_intColumna);
        if (real >= -9.2233720368547e18 && real <= 9.2233720368547e18 && real == std::trunc(real)) {
            valor.tipo = 'i';
            valor.numero = qint64(real);
        } else {
            valor.tipo = 'r';
            std::memcpy(&valor.numero, &real, sizeof valor.numero);
        }
        break;
    }
    case SQLITE_TEXT:
        valor.tipo = 't';
        valor.datos = reinterpret_cast<const char *>(sqlite3_column_text(p_Sentencia, p_intColumna));
        valor.longitud = sqlite3_column_bytes(p_Sentencia, p_intColumna);
        break;
    case SQLITE_BLOB:
        valor.tipo = 'b';
        valor.datos = static_cast<const char *>(sqlite3_column_blob(p_Sentencia, p_intColumna));
        valor.longitud = sqlite3_column_bytes(p_Sentencia, p_intColumna);
        break;
    default:
        break;
    }
    return valor;
}

void anadir(std::string &p_Bufer, const Valor &p_Valor)
{
    p_Bufer.push_back(p_Valor.tipo);
    if (p_Valor.tipo == 't' || p_Valor.tipo == 'b') {
        const qint32 longitud = p_Valor.longitud;
        p_Bufer.append(reinterpret_cast<const char *>(&longitud), sizeof longitud);
        if (longitud > 0)
            p_Bufer.append(p_Valor.datos, size_t(longitud));
    } else if (p_Valor.tipo != 'n') {
        p_Bufer.append(reinterpret_cast<const char *>(&p_Valor.numero), sizeof p_Valor.numero);
    }
}

// Whether two key values are one key for the index: NULL never is, numbers by value, text
// under the column's collation.
bool iguales(const Valor &p_A, const Valor &p_B, Intercalacion p_Intercalacion)
{
    if (p_A.tipo == 'n' || p_A.tipo != p_B.tipo)
        return false;
    if (p_A.tipo != 't' && p_A.tipo != 'b')
        return p_A.numero == p_B.numero;
    const auto *a = p_A.datos;
    const auto *b = p_B.datos;
    int la = p_A.longitud;
    int lb = p_B.longitud;
    if (p_A.tipo == 't') {
        switch (p_Intercalacion) {
        case Intercalacion::SinMayusculas:
            return la == lb && (la == 0 || sqlite3_strnicmp(a, b, la) == 0);
        case Intercalacion::SinBlancosFinales:
            while (la > 0 && a[la - 1] == ' ')
                --la;
            while (lb > 0 && b[lb - 1] == ' ')
                --lb;
            break;
        case Intercalacion::Jet:
            return platform::compareJetUtf8(a, la, b, lb) == 0;
        default:
            break;
        }
    }
    return la == lb && (la == 0 || std::memcmp(a, b, size_t(la)) == 0);
}

// A row's values kept past the next step.
struct Guardada {
    std::vector<Valor> valores;
    std::vector<std::string> bytes;
    void guardar(const std::vector<Valor> &p_Valores)
    {
        valores = p_Valores;
        bytes.resize(valores.size());
        for (size_t i = 0; i < valores.size(); ++i) {
            bytes[i].assign(valores[i].datos ? valores[i].datos : "", size_t(valores[i].longitud));
            valores[i].datos = bytes[i].data();
        }
    }
};

QString citar(const QString &p_strNombre)
{
    return u'"' + QString(p_strNombre).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// One fingerprint taken by a pass: the statement's columns that make an entry.
struct Toma {
    Huella *huella;
    std::vector<int> columnas;
};

// Steps `p_strSql`, whose last column is the row id, adding every row to the fingerprints
// of `p_colTomas`. With `p_Unico`, the rows come in that index's order and no two neighbours
// may share their key. Empty when the statement ran through.
QString recorrer(platform::Database &p_BD, const QString &p_strSql, const Clave &p_Clave, const std::vector<Toma> &p_colTomas,
                 Indice *p_Unico = nullptr)
{
    sqlite3_stmt *sentencia = nullptr;
    const QByteArray sql = p_strSql.toUtf8();
    if (sqlite3_prepare_v2(p_BD.handle(), sql.constData(), int(sql.size()), &sentencia, nullptr) != SQLITE_OK)
        return QString::fromUtf8(sqlite3_errmsg(p_BD.handle()));
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> liberar(sentencia, sqlite3_finalize);
    const int columnas = sqlite3_column_count(sentencia);
    std::vector<Valor> fila(static_cast<size_t>(columnas));
    Guardada anterior;
    const size_t claves = p_Unico ? p_Unico->colComparaciones.size() : 0;
    std::string bufer;
    bufer.reserve(256);
    int paso;
    while ((paso = sqlite3_step(sentencia)) == SQLITE_ROW) {
        for (int c = 0; c < columnas; ++c)
            fila[size_t(c)] = leer(sentencia, c);
        for (const Toma &toma : p_colTomas) {
            bufer.clear();
            for (int columna : toma.columnas)
                anadir(bufer, fila[size_t(columna)]);
            anadir(bufer, fila.back());
            quint64 parte = 0;
            crypto_shorthash(reinterpret_cast<unsigned char *>(&parte), reinterpret_cast<const unsigned char *>(bufer.data()),
                             bufer.size(), p_Clave.data());
            toma.huella->suma += parte;
            ++toma.huella->filas;
        }
        if (p_Unico) {
            bool repetido = !anterior.valores.empty();
            for (size_t c = 0; repetido && c < claves; ++c)
                repetido = iguales(fila[c], anterior.valores[c], p_Unico->colComparaciones[c]);
            p_Unico->booRepetido = p_Unico->booRepetido || repetido;
            anterior.guardar(fila);
        }
    }
    return paso == SQLITE_DONE ? QString() : QString::fromUtf8(sqlite3_errmsg(p_BD.handle()));
}

// The text of a check's rows, empty when it answered "ok".
QString comprobacion(platform::Database &p_BD, const QString &p_strComprobacion)
{
    platform::RowReader filas = p_BD.read(p_strComprobacion);
    QString texto;
    while (filas.next())
        texto += filas.text(0);
    return texto.compare(QLatin1String("ok"), Qt::CaseInsensitive) == 0 ? QString() : texto;
}

void planificar(platform::Database &p_BD, std::vector<Tarea> &p_colTareas, std::vector<std::unique_ptr<Indice>> &p_colIndices)
{
    Clave clave;
    if (sodium_init() < 0)
        throw RunError(5, QStringLiteral("no random source"));
    randombytes_buf(clave.data(), clave.size());

    p_colTareas.push_back([](platform::Database &p_Con) { return comprobacion(p_Con, QStringLiteral("PRAGMA quick_check")); });
    platform::RowReader tablas = p_BD.read(QStringLiteral(
        "SELECT DISTINCT tbl_name FROM sqlite_schema WHERE type = 'index' ORDER BY tbl_name"));
    QStringList nombres;
    while (tablas.next())
        nombres << tablas.text(0);
    for (const QString &tabla : nombres) {
        // The row id under a name no column takes.
        QStringList columnasTabla;
        platform::RowReader info = p_BD.read(QStringLiteral("SELECT name FROM pragma_table_xinfo(?)"), {tabla});
        while (info.next())
            columnasTabla << info.text(0).toLower();
        QString rowid;
        for (const char *alias : {"_rowid_", "rowid", "oid"})
            if (rowid.isEmpty() && !columnasTabla.contains(QLatin1String(alias)))
                rowid = QLatin1String(alias);
        // A table without row id has none under any name.
        bool cubierta = false;
        if (!rowid.isEmpty()) {
            sqlite3_stmt *prueba = nullptr;
            const QByteArray sql = QStringLiteral("SELECT %1 FROM %2").arg(rowid, citar(tabla)).toUtf8();
            cubierta = sqlite3_prepare_v2(p_BD.handle(), sql.constData(), int(sql.size()), &prueba, nullptr) == SQLITE_OK;
            sqlite3_finalize(prueba);
        }
        std::vector<std::unique_ptr<Indice>> propios;
        platform::RowReader lista =
            p_BD.read(QStringLiteral("SELECT name, \"unique\", partial FROM pragma_index_list(?)"), {tabla});
        while (cubierta && lista.next()) {
            auto indice = std::make_unique<Indice>();
            indice->strNombre = lista.text(0);
            cubierta = lista.text(2) == u"0";
            platform::RowReader claves = p_BD.read(
                QStringLiteral("SELECT cid, name, coll FROM pragma_index_xinfo(?) WHERE key ORDER BY seqno"),
                {indice->strNombre});
            while (cubierta && claves.next()) {
                cubierta = claves.value(0).toLong().value_or(-1) >= 0 && !claves.isNull(1);
                indice->colColumnas << citar(claves.text(1));
                indice->colIntercaladas << citar(claves.text(2));
                indice->colComparaciones.push_back(intercalacion(claves.text(2)));
            }
            cubierta = cubierta && !indice->colColumnas.isEmpty();
            indice->booUnico = lista.text(1) == u"1";
            propios.push_back(std::move(indice));
        }
        if (!cubierta || propios.empty()) {
            p_colTareas.push_back([sql = QStringLiteral("PRAGMA integrity_check('%1')").arg(QString(tabla).replace(u'\'', QStringLiteral("''")))](
                                      platform::Database &p_Con) { return comprobacion(p_Con, sql); });
            continue;
        }
        // The table's side: one pass over its own rows for all its indexes.
        QStringList todas;
        std::vector<Toma> deTabla;
        for (const std::unique_ptr<Indice> &indice : propios) {
            std::vector<int> posiciones;
            for (const QString &columna : indice->colColumnas) {
                if (!todas.contains(columna))
                    todas << columna;
                posiciones.push_back(int(todas.indexOf(columna)));
            }
            deTabla.push_back({&indice->deTabla, posiciones});
        }
        p_colTareas.push_back([sql = QStringLiteral("SELECT %1, %2 FROM %3 NOT INDEXED").arg(todas.join(u','), rowid, citar(tabla)),
                               clave, deTabla](platform::Database &p_Con) { return recorrer(p_Con, sql, clave, deTabla); });
        // Each index's side, read from the index alone, in its order.
        for (const std::unique_ptr<Indice> &propio : propios) {
            Indice *indice = propio.get();
            std::vector<int> posiciones(size_t(indice->colColumnas.size()));
            std::iota(posiciones.begin(), posiciones.end(), 0);
            const bool comparable = std::find(indice->colComparaciones.begin(), indice->colComparaciones.end(),
                                              Intercalacion::Otra) == indice->colComparaciones.end();
            p_colTareas.push_back(
                [sql = QStringLiteral("SELECT %1, %2 FROM %3 INDEXED BY %4")
                           .arg(indice->colColumnas.join(u','), rowid, citar(tabla), citar(indice->strNombre)),
                 clave, indice, posiciones, unico = indice->booUnico && comparable](platform::Database &p_Con) {
                    return recorrer(p_Con, sql, clave, {{&indice->propia, posiciones}}, unico ? indice : nullptr);
                });
            if (!indice->booUnico || comparable)
                continue;
            // Keys under a collation of the file's own: the engine groups them.
            QStringList noNulas;
            QStringList grupo;
            for (qsizetype c = 0; c < indice->colColumnas.size(); ++c) {
                noNulas << indice->colColumnas[c] + QStringLiteral(" IS NOT NULL");
                grupo << indice->colColumnas[c] + QStringLiteral(" COLLATE ") + indice->colIntercaladas[c];
            }
            p_colTareas.push_back([sql = QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 INDEXED BY %2 WHERE %3 "
                                                        "GROUP BY %4 HAVING count(*) > 1)")
                                             .arg(citar(tabla), citar(indice->strNombre), noNulas.join(QStringLiteral(" AND ")),
                                                  grupo.join(u',')),
                                   indice](platform::Database &p_Con) {
                indice->booRepetido = p_Con.scalar(sql).toLong().value_or(1) != 0;
                return QString();
            });
        }
        for (std::unique_ptr<Indice> &indice : propios)
            p_colIndices.push_back(std::move(indice));
    }
}

}  // namespace

std::unique_ptr<platform::Database> abrirSoloLectura(const QString &p_strRuta, QString &p_strError)
{
    return abrir(p_strRuta, nullptr, p_strError);
}

bool booEsFicheroJet(const QString &p_strRuta)
{
    const QByteArray cabecera = inicio(p_strRuta, 20);
    return cabecera.size() == 20 && (cabecera.mid(4, 15) == "Standard Jet DB" || cabecera.mid(4, 15) == "Standard ACE DB");
}

bool booEsBaseDatosPropia(const QString &p_strRuta)
{
    return inicio(p_strRuta, 16) == QByteArray("SQLite format 3", 16);
}

bool booBaseDatosIntegra(const QString &p_strRuta, QString &p_strError)
{
    if (!booEsBaseDatosPropia(p_strRuta)) {
        p_strError = QStringLiteral("not a database");
        return false;
    }
    // The file is a private copy, so it is read through memory mapping.
    const char *antes = "PRAGMA mmap_size = 1073741824";
    std::vector<Tarea> tareas;
    std::vector<std::unique_ptr<Indice>> indices;
    std::unique_ptr<platform::Database> bd =
        abrir(p_strRuta, antes, p_strError, [&](platform::Database &p_BD) { planificar(p_BD, tareas, indices); });
    if (!bd)
        return false;

    std::vector<std::unique_ptr<platform::Database>> conexiones;
    conexiones.push_back(std::move(bd));
    const size_t hilos =
        std::min<size_t>(tareas.size(), std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4));
    while (conexiones.size() < hilos) {
        conexiones.push_back(abrir(p_strRuta, antes, p_strError));
        if (!conexiones.back())
            return false;
    }
    std::vector<QString> hallazgos(tareas.size());
    std::atomic<size_t> siguiente{0};
    auto trabajar = [&](platform::Database &p_BD) {
        for (size_t i = siguiente++; i < tareas.size(); i = siguiente++) {
            try {
                hallazgos[i] = tareas[i](p_BD);
            } catch (const std::exception &fallo) {
                hallazgos[i] = RunError::describe(fallo);
            }
        }
    };
    {
        std::vector<std::jthread> otros;
        for (size_t h = 1; h < conexiones.size(); ++h)
            otros.emplace_back([&, h] { trabajar(*conexiones[h]); });
        trabajar(*conexiones.front());
    }
    for (const QString &hallazgo : hallazgos) {
        if (!hallazgo.isEmpty()) {
            p_strError = hallazgo;
            return false;
        }
    }
    for (const std::unique_ptr<Indice> &indice : indices) {
        if (!(indice->deTabla == indice->propia)) {
            p_strError = QStringLiteral("index %1 does not hold the rows of its table").arg(indice->strNombre);
            return false;
        }
        if (indice->booRepetido) {
            p_strError = QStringLiteral("non-unique entry in index %1").arg(indice->strNombre);
            return false;
        }
    }
    return true;
}

}  // namespace backup
