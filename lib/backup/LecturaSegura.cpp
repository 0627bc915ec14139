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
#include <condition_variable>
#include <deque>
#include <cmath>
#include <cstring>
#include <functional>
#include <mutex>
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

std::unique_ptr<platform::Database> abrir(const QString &p_strRuta, QString &p_strError)
{
    platform::EngineError error;
    std::unique_ptr<platform::Database> bd = platform::Database::open(p_strRuta, false, true, error);
    if (!bd) {
        p_strError = error.description;
        return nullptr;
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

// The check reads the database's bytes where they already are in memory, on connections of its
// own, each used by one thread only (so without the engine's locking). The pages are read in
// place, neither copied nor mapped again from the file.
using Conexion = std::unique_ptr<sqlite3, int (*)(sqlite3 *)>;

// A failure of the check's own statements.
struct Fallo : std::runtime_error {
    using std::runtime_error::runtime_error;
};

QString errorDe(sqlite3 *p_BD)
{
    return QString::fromUtf8(sqlite3_errmsg(p_BD));
}

// Null with `p_strError` set when the image cannot be opened. The authorizer is set by the
// caller, once it has read the design.
Conexion abrirImagen(const QByteArray &p_Imagen, QString &p_strError)
{
    sqlite3 *bd = nullptr;
    const int resultado = sqlite3_open_v2(":memory:", &bd, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    Conexion conexion(bd, sqlite3_close_v2);
    // Read-only: the engine never writes to the bytes it is given.
    auto *datos = reinterpret_cast<unsigned char *>(const_cast<char *>(p_Imagen.constData()));
    if (resultado != SQLITE_OK || !platform::registerStorageFunctions(bd) ||
        sqlite3_deserialize(bd, "main", datos, p_Imagen.size(), p_Imagen.size(), SQLITE_DESERIALIZE_READONLY) != SQLITE_OK ||
        sqlite3_exec(bd, "PRAGMA mmap_size = 2147418112", nullptr, nullptr, nullptr) != SQLITE_OK) {
        p_strError = bd ? errorDe(bd) : QStringLiteral("out of memory");
        return Conexion(nullptr, sqlite3_close_v2);
    }
    return conexion;
}

// The rows of a statement that reads the design, each as its columns' texts (NULL: a null
// string).
std::vector<QStringList> filasDe(sqlite3 *p_BD, const QString &p_strSql, const QString &p_strArgumento = {})
{
    sqlite3_stmt *sentencia = nullptr;
    const QByteArray sql = p_strSql.toUtf8();
    if (sqlite3_prepare_v2(p_BD, sql.constData(), int(sql.size()), &sentencia, nullptr) != SQLITE_OK)
        throw Fallo(sqlite3_errmsg(p_BD));
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> liberar(sentencia, sqlite3_finalize);
    const QByteArray argumento = p_strArgumento.toUtf8();
    if (sqlite3_bind_parameter_count(sentencia) > 0)
        sqlite3_bind_text(sentencia, 1, argumento.constData(), int(argumento.size()), SQLITE_STATIC);
    std::vector<QStringList> filas;
    int paso;
    while ((paso = sqlite3_step(sentencia)) == SQLITE_ROW) {
        QStringList fila;
        for (int c = 0; c < sqlite3_column_count(sentencia); ++c) {
            const auto *texto = reinterpret_cast<const char *>(sqlite3_column_text(sentencia, c));
            fila << (texto ? QString::fromUtf8(texto, sqlite3_column_bytes(sentencia, c)) : QString());
        }
        filas.push_back(fila);
    }
    if (paso != SQLITE_DONE)
        throw Fallo(sqlite3_errmsg(p_BD));
    return filas;
}

struct Huella {
    std::atomic<quint64> suma{0};
    std::atomic<qint64> filas{0};
    bool operator==(const Huella &p_Otra) const { return suma == p_Otra.suma && filas == p_Otra.filas; }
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
    Huella deTabla;  // the sum of the table's passes
    Huella propia;
    std::atomic<bool> booRepetido{false};  // a unique index holds a key twice
};

using Clave = std::array<unsigned char, crypto_shorthash_KEYBYTES>;

// What every pass of one check shares.
struct Lectura {
    Clave clave;
    // Text is read as the bytes stored when they are UTF-8 already: converting would copy
    // every value.
    bool booUtf8 = true;
};

// A value of a row as the engine compares it: a whole real as its integer.
struct Valor {
    char tipo = 'n';  // i(nteger), r(eal), t(ext), b(lob), n(ull)
    qint64 numero = 0;  // the integer, or the real's bits
    const char *datos = nullptr;
    int longitud = 0;
};

Valor leer(sqlite3_value *dato, bool p_booUtf8)
{
    Valor valor;
    switch (sqlite3_value_type(dato)) {
    case SQLITE_INTEGER:
        valor.tipo = 'i';
        valor.numero = sqlite3_value_int64(dato);
        break;
    case SQLITE_FLOAT: {
        const double real = sqlite3_value_double(dato);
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
        valor.datos = p_booUtf8 ? static_cast<const char *>(sqlite3_value_blob(dato))
                                : reinterpret_cast<const char *>(sqlite3_value_text(dato));
        valor.longitud = sqlite3_value_bytes(dato);
        break;
    case SQLITE_BLOB:
        valor.tipo = 'b';
        valor.datos = static_cast<const char *>(sqlite3_value_blob(dato));
        valor.longitud = sqlite3_value_bytes(dato);
        break;
    default:
        break;
    }
    return valor;
}

// Bytes written one after another into room kept from row to row.
class Bytes {
public:
    void vaciar() { m_lngLongitud = 0; }
    size_t longitud() const { return m_lngLongitud; }
    const char *datos() const { return m_Datos.data(); }
    char *reservar(size_t p_lngBytes)
    {
        if (m_lngLongitud + p_lngBytes > m_Datos.size())
            m_Datos.resize(std::max(m_Datos.size() * 2, m_lngLongitud + p_lngBytes));
        char *sitio = m_Datos.data() + m_lngLongitud;
        m_lngLongitud += p_lngBytes;
        return sitio;
    }
    void anadir(const char *p_Datos, size_t p_lngBytes)
    {
        if (p_lngBytes > 0)
            std::memcpy(reservar(p_lngBytes), p_Datos, p_lngBytes);
    }

private:
    std::vector<char> m_Datos;
    size_t m_lngLongitud = 0;
};

// A value as an entry's bytes: its type, then its length and bytes or its number.
// (valorEn reads it back.)
void anadir(Bytes &p_Bufer, const Valor &p_Valor)
{
    if (p_Valor.tipo == 't' || p_Valor.tipo == 'b') {
        const qint32 longitud = p_Valor.longitud;
        char *sitio = p_Bufer.reservar(1 + sizeof longitud + size_t(std::max(longitud, 0)));
        sitio[0] = p_Valor.tipo;
        std::memcpy(sitio + 1, &longitud, sizeof longitud);
        if (longitud > 0)
            std::memcpy(sitio + 1 + sizeof longitud, p_Valor.datos, size_t(longitud));
    } else if (p_Valor.tipo != 'n') {
        char *sitio = p_Bufer.reservar(1 + sizeof p_Valor.numero);
        sitio[0] = p_Valor.tipo;
        std::memcpy(sitio + 1, &p_Valor.numero, sizeof p_Valor.numero);
    } else {
        *p_Bufer.reservar(1) = p_Valor.tipo;
    }
}

// The value encoded at `p_lngDesde`; its text or blob stays in `p_Bufer`.
Valor valorEn(const Bytes &p_Bufer, size_t p_lngDesde)
{
    Valor valor;
    const char *sitio = p_Bufer.datos() + p_lngDesde;
    valor.tipo = sitio[0];
    if (valor.tipo == 't' || valor.tipo == 'b') {
        qint32 longitud = 0;
        std::memcpy(&longitud, sitio + 1, sizeof longitud);
        valor.longitud = longitud;
        valor.datos = sitio + 1 + sizeof longitud;
    } else if (valor.tipo != 'n') {
        std::memcpy(&valor.numero, sitio + 1, sizeof valor.numero);
    }
    return valor;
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

QString citar(const QString &p_strNombre)
{
    return u'"' + QString(p_strNombre).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// One fingerprint taken by a pass: the positions of the values that make an entry.
struct Toma {
    Huella *huella;
    std::vector<int> columnas;
};

// The aggregate the passes read through, so that the engine hands over each row's values
// without a step per row: huella_filas(plan, claves, values..., row id). The plan names each
// entry's values by position ("0,1;2,0": two entries); for every row each entry is hashed
// with the check's key (the function's data) and the hashes summed per entry. `claves`, one
// letter per key value (B, N, R, J: the collation), asks also whether two neighbouring rows
// share their key. The result: the count of rows, each entry's sum, and 1 when a key came
// twice, as 8-byte words; NULL when no row came.
struct Acumulador {
    std::vector<std::vector<int>> entradas;
    std::vector<Intercalacion> claves;
    std::vector<quint64> sumas;
    qint64 filas = 0;
    bool repetido = false;
    std::vector<Valor> fila;
    // The row's values encoded once, where each begins (and the end); an entry of other
    // values than the row's own in order is put together in `entrada`. The row before
    // stays encoded for the neighbours' comparison.
    Bytes codificada;
    std::vector<size_t> desde;
    Bytes anterior;
    std::vector<size_t> desdeAnterior;
    Bytes entrada;
    bool booFilaEntera = false;
};

constexpr char kHuellaFilas[] = "huella_filas";

// Null when the plan does not fit the values given.
std::unique_ptr<Acumulador> acumulador(int p_intArgumentos, sqlite3_value **p_Argumentos)
{
    auto acumulado = std::make_unique<Acumulador>();
    const int valores = p_intArgumentos - 2;
    const QByteArray plan(reinterpret_cast<const char *>(sqlite3_value_text(p_Argumentos[0])),
                          sqlite3_value_bytes(p_Argumentos[0]));
    for (const QByteArray &entrada : plan.split(';')) {
        std::vector<int> posiciones;
        for (const QByteArray &posicion : entrada.split(',')) {
            bool numero = false;
            const int columna = posicion.toInt(&numero);
            if (!numero || columna < 0 || columna >= valores - 1)
                return nullptr;
            posiciones.push_back(columna);
        }
        acumulado->entradas.push_back(std::move(posiciones));
    }
    const QByteArray claves(reinterpret_cast<const char *>(sqlite3_value_text(p_Argumentos[1])),
                            sqlite3_value_bytes(p_Argumentos[1]));
    if (claves.size() >= valores)
        return nullptr;
    for (char letra : claves)
        acumulado->claves.push_back(letra == 'N'   ? Intercalacion::SinMayusculas
                                    : letra == 'R' ? Intercalacion::SinBlancosFinales
                                    : letra == 'J' ? Intercalacion::Jet
                                                   : Intercalacion::Binaria);
    acumulado->sumas.assign(acumulado->entradas.size(), 0);
    acumulado->fila.resize(size_t(valores));
    acumulado->desde.resize(size_t(valores) + 1);
    acumulado->desdeAnterior.resize(size_t(valores) + 1);
    std::vector<int> enOrden(size_t(valores - 1));
    std::iota(enOrden.begin(), enOrden.end(), 0);
    acumulado->booFilaEntera = acumulado->entradas.size() == 1 && acumulado->entradas.front() == enOrden;
    return acumulado;
}

void pasoHuella(sqlite3_context *p_Contexto, int p_intArgumentos, sqlite3_value **p_Argumentos)
{
    auto **ranura = static_cast<Acumulador **>(sqlite3_aggregate_context(p_Contexto, sizeof(Acumulador *)));
    if (!ranura) {
        sqlite3_result_error_nomem(p_Contexto);
        return;
    }
    try {
        if (!*ranura) {
            if (p_intArgumentos < 4) {
                sqlite3_result_error(p_Contexto, "huella_filas: too few values", -1);
                return;
            }
            std::unique_ptr<Acumulador> nuevo = acumulador(p_intArgumentos, p_Argumentos);
            if (!nuevo) {
                sqlite3_result_error(p_Contexto, "huella_filas: a plan that does not fit its values", -1);
                return;
            }
            *ranura = nuevo.release();
        }
        Acumulador &acumulado = **ranura;
        const auto *lectura = static_cast<const Lectura *>(sqlite3_user_data(p_Contexto));
        Bytes &codificada = acumulado.codificada;
        codificada.vaciar();
        for (size_t c = 0; c < acumulado.fila.size(); ++c) {
            acumulado.fila[c] = leer(p_Argumentos[c + 2], lectura->booUtf8);
            acumulado.desde[c] = codificada.longitud();
            anadir(codificada, acumulado.fila[c]);
        }
        acumulado.desde.back() = codificada.longitud();
        const size_t rowid = acumulado.fila.size() - 1;
        for (size_t e = 0; e < acumulado.entradas.size(); ++e) {
            const Bytes *bytes = &codificada;
            if (!acumulado.booFilaEntera) {
                Bytes &entrada = acumulado.entrada;
                entrada.vaciar();
                auto copiar = [&](size_t p_lngValor) {
                    entrada.anadir(codificada.datos() + acumulado.desde[p_lngValor],
                                   acumulado.desde[p_lngValor + 1] - acumulado.desde[p_lngValor]);
                };
                for (int columna : acumulado.entradas[e])
                    copiar(size_t(columna));
                copiar(rowid);
                bytes = &entrada;
            }
            quint64 parte = 0;
            crypto_shorthash(reinterpret_cast<unsigned char *>(&parte), reinterpret_cast<const unsigned char *>(bytes->datos()),
                             bytes->longitud(), lectura->clave.data());
            acumulado.sumas[e] += parte;
        }
        if (!acumulado.claves.empty() && !acumulado.repetido) {
            bool repetido = acumulado.filas > 0;
            for (size_t c = 0; repetido && c < acumulado.claves.size(); ++c)
                repetido = iguales(acumulado.fila[c], valorEn(acumulado.anterior, acumulado.desdeAnterior[c]),
                                   acumulado.claves[c]);
            acumulado.repetido = repetido;
            std::swap(acumulado.codificada, acumulado.anterior);
            std::swap(acumulado.desde, acumulado.desdeAnterior);
        }
        ++acumulado.filas;
    } catch (const std::bad_alloc &) {
        sqlite3_result_error_nomem(p_Contexto);
    }
}

// Also called when a statement ends early, so that nothing is left behind.
void finHuella(sqlite3_context *p_Contexto)
{
    auto **ranura = static_cast<Acumulador **>(sqlite3_aggregate_context(p_Contexto, 0));
    if (!ranura || !*ranura) {
        sqlite3_result_null(p_Contexto);
        return;
    }
    const std::unique_ptr<Acumulador> acumulado(std::exchange(*ranura, nullptr));
    std::vector<quint64> palabras;
    palabras.push_back(quint64(acumulado->filas));
    palabras.insert(palabras.end(), acumulado->sumas.begin(), acumulado->sumas.end());
    palabras.push_back(acumulado->repetido ? 1 : 0);
    sqlite3_result_blob(p_Contexto, palabras.data(), int(palabras.size() * sizeof(quint64)), SQLITE_TRANSIENT);
}

bool registrarHuella(sqlite3 *p_BD, const Lectura &p_Lectura)
{
    return sqlite3_create_function_v2(p_BD, kHuellaFilas, -1, SQLITE_UTF8, const_cast<Lectura *>(&p_Lectura), nullptr,
                                      pasoHuella, finHuella, nullptr) == SQLITE_OK;
}

char letra(Intercalacion p_Intercalacion)
{
    switch (p_Intercalacion) {
    case Intercalacion::SinMayusculas:
        return 'N';
    case Intercalacion::SinBlancosFinales:
        return 'R';
    case Intercalacion::Jet:
        return 'J';
    default:
        return 'B';
    }
}

// Reads `p_strColumnas` (the last one the row id) `p_strDesde`, adding every row to the
// fingerprints of `p_colTomas`. With `p_Unico`, the rows come in that index's order and no
// two neighbours may share their key. Empty when the statement ran through.
QString recorrer(sqlite3 *p_BD, const QString &p_strColumnas, const QString &p_strDesde, const std::vector<Toma> &p_colTomas,
                 Indice *p_Unico = nullptr)
{
    QStringList entradas;
    for (const Toma &toma : p_colTomas) {
        QStringList posiciones;
        for (int columna : toma.columnas)
            posiciones << QString::number(columna);
        entradas << posiciones.join(u',');
    }
    QByteArray claves;
    if (p_Unico)
        for (Intercalacion intercalada : p_Unico->colComparaciones)
            claves += letra(intercalada);
    const QByteArray plan = entradas.join(u';').toLatin1();
    const QByteArray sql =
        (QStringLiteral("SELECT %1(?, ?, %2) ").arg(QLatin1String(kHuellaFilas), p_strColumnas) + p_strDesde).toUtf8();
    sqlite3_stmt *sentencia = nullptr;
    if (sqlite3_prepare_v2(p_BD, sql.constData(), int(sql.size()), &sentencia, nullptr) != SQLITE_OK)
        return errorDe(p_BD);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> liberar(sentencia, sqlite3_finalize);
    sqlite3_bind_text(sentencia, 1, plan.constData(), int(plan.size()), SQLITE_STATIC);
    sqlite3_bind_text(sentencia, 2, claves.constData(), int(claves.size()), SQLITE_STATIC);
    if (sqlite3_step(sentencia) != SQLITE_ROW)
        return errorDe(p_BD);
    // No row: nothing to add. A table read in parts adds each part to the same fingerprints.
    const auto *palabras = static_cast<const quint64 *>(sqlite3_column_blob(sentencia, 0));
    const size_t cuenta = size_t(sqlite3_column_bytes(sentencia, 0)) / sizeof(quint64);
    if (palabras && cuenta == p_colTomas.size() + 2) {
        for (size_t t = 0; t < p_colTomas.size(); ++t) {
            p_colTomas[t].huella->suma += palabras[t + 1];
            p_colTomas[t].huella->filas += qint64(palabras[0]);
        }
        if (p_Unico && palabras[cuenta - 1] != 0)
            p_Unico->booRepetido = true;
    } else if (palabras) {
        return QStringLiteral("%1: unexpected result").arg(QLatin1String(kHuellaFilas));
    }
    return {};
}

// The text of a check's rows, empty when it answered "ok".
QString comprobacion(sqlite3 *p_BD, const char *p_strComprobacion)
{
    sqlite3_stmt *sentencia = nullptr;
    if (sqlite3_prepare_v2(p_BD, p_strComprobacion, -1, &sentencia, nullptr) != SQLITE_OK)
        return errorDe(p_BD);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> liberar(sentencia, sqlite3_finalize);
    QString texto;
    int paso;
    while ((paso = sqlite3_step(sentencia)) == SQLITE_ROW)
        texto += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(sentencia, 0)));
    if (paso != SQLITE_DONE)
        return errorDe(p_BD);
    return texto.compare(QLatin1String("ok"), Qt::CaseInsensitive) == 0 ? QString() : texto;
}

// A part of the check; its cost (about the values it reads) puts the longest ones first.
struct Tarea {
    Tarea(double p_Coste, std::function<QString(sqlite3 *)> p_Hacer) : coste(p_Coste), hacer(std::move(p_Hacer)) {}
    double coste;
    std::function<QString(sqlite3 *)> hacer;
    QString hallazgo;
};

// The parts, handed out to the threads as the plan adds them, the longest first.
class Cola {
public:
    void agregar(std::vector<Tarea> p_colTareas)
    {
        std::stable_sort(p_colTareas.begin(), p_colTareas.end(),
                         [](const Tarea &p_A, const Tarea &p_B) { return p_A.coste > p_B.coste; });
        {
            std::lock_guard guardia(m_mutex);
            for (Tarea &tarea : p_colTareas)
                m_colTareas.push_back(std::move(tarea));
        }
        m_aviso.notify_all();
    }
    void cerrar()
    {
        {
            std::lock_guard guardia(m_mutex);
            m_booCerrada = true;
        }
        m_aviso.notify_all();
    }
    // Runs parts until none is left and the plan is complete.
    void trabajar(sqlite3 *p_BD)
    {
        for (;;) {
            Tarea *tarea = nullptr;
            {
                std::unique_lock guardia(m_mutex);
                m_aviso.wait(guardia, [&] { return m_lngSiguiente < m_colTareas.size() || m_booCerrada; });
                if (m_lngSiguiente == m_colTareas.size())
                    return;
                tarea = &m_colTareas[m_lngSiguiente++];
            }
            try {
                tarea->hallazgo = tarea->hacer(p_BD);
            } catch (const std::exception &fallo) {
                tarea->hallazgo = RunError::describe(fallo);
            }
        }
    }
    // The first finding, once every thread is done.
    QString hallazgo() const
    {
        for (const Tarea &tarea : m_colTareas)
            if (!tarea.hallazgo.isEmpty())
                return tarea.hallazgo;
        return {};
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_aviso;
    std::deque<Tarea> m_colTareas;  // stays in place as parts are added
    size_t m_lngSiguiente = 0;
    bool m_booCerrada = false;
};

// Tables of more rows than this are read in parts by row id.
constexpr qint64 kFilasPorParte = 12000;

// Splits the row ids from `p_lngMenor` to `p_lngMayor` into `p_intPartes` conditions that
// together take every row id there is, whatever lies beyond either end.
QStringList rangos(const QString &p_strRowid, qint64 p_lngMenor, qint64 p_lngMayor, int p_intPartes)
{
    const __int128 amplitud = __int128(p_lngMayor) - p_lngMenor + 1;
    std::vector<qint64> limites;
    for (int k = 1; k < p_intPartes; ++k)
        limites.push_back(qint64(__int128(p_lngMenor) - 1 + amplitud * k / p_intPartes));
    QStringList condiciones;
    for (int k = 0; k < p_intPartes; ++k) {
        QStringList partes;
        if (k > 0)
            partes << QStringLiteral("%1 > %2").arg(p_strRowid).arg(limites[size_t(k - 1)]);
        if (k + 1 < p_intPartes)
            partes << QStringLiteral("%1 <= %2").arg(p_strRowid).arg(limites[size_t(k)]);
        condiciones << (partes.isEmpty() ? QString() : QStringLiteral(" WHERE ") + partes.join(QStringLiteral(" AND ")));
    }
    return condiciones;
}

// Reads the design through the pragma table functions (never the file's stored SQL) and
// plans the passes.
std::vector<Tarea> planificar(sqlite3 *p_BD, int p_intHilos,
                              std::vector<std::unique_ptr<Indice>> &p_colIndices)
{
    std::vector<Tarea> tareas;
    for (const QStringList &fila :
         filasDe(p_BD, QStringLiteral("SELECT DISTINCT tbl_name FROM sqlite_schema WHERE type = 'index' ORDER BY tbl_name"))) {
        const QString &tabla = fila.at(0);
        // The row id under a name no column takes.
        QStringList columnasTabla;
        for (const QStringList &columna : filasDe(p_BD, QStringLiteral("SELECT name FROM pragma_table_xinfo(?)"), tabla))
            columnasTabla << columna.at(0).toLower();
        QString rowid;
        for (const char *alias : {"_rowid_", "rowid", "oid"})
            if (rowid.isEmpty() && !columnasTabla.contains(QLatin1String(alias)))
                rowid = QLatin1String(alias);
        // A table without row id has none under any name. Its row ids' span tells how much
        // there is to read; only the planning uses it.
        bool cubierta = false;
        qint64 menor = 0;
        qint64 mayor = -1;
        if (!rowid.isEmpty()) {
            sqlite3_stmt *prueba = nullptr;
            const QByteArray sql = QStringLiteral("SELECT (SELECT min(%1) FROM %2), (SELECT max(%1) FROM %2)")
                                       .arg(rowid, citar(tabla))
                                       .toUtf8();
            cubierta = sqlite3_prepare_v2(p_BD, sql.constData(), int(sql.size()), &prueba, nullptr) == SQLITE_OK;
            if (cubierta && sqlite3_step(prueba) == SQLITE_ROW && sqlite3_column_type(prueba, 0) == SQLITE_INTEGER) {
                menor = sqlite3_column_int64(prueba, 0);
                mayor = sqlite3_column_int64(prueba, 1);
            }
            sqlite3_finalize(prueba);
        }
        const double filas = double(mayor) - double(menor) + 1;
        std::vector<std::unique_ptr<Indice>> propios;
        const std::vector<QStringList> lista =
            cubierta ? filasDe(p_BD, QStringLiteral("SELECT name, \"unique\", partial FROM pragma_index_list(?)"), tabla)
                     : std::vector<QStringList>();
        for (const QStringList &entrada : lista) {
            auto indice = std::make_unique<Indice>();
            indice->strNombre = entrada.at(0);
            cubierta = cubierta && entrada.at(2) == u"0";
            for (const QStringList &clave :
                 filasDe(p_BD, QStringLiteral("SELECT cid, name, coll FROM pragma_index_xinfo(?) WHERE key ORDER BY seqno"),
                         indice->strNombre)) {
                bool numero = false;
                cubierta = cubierta && clave.at(0).toLongLong(&numero) >= 0 && numero && !clave.at(1).isNull();
                indice->colColumnas << citar(clave.at(1));
                indice->colIntercaladas << citar(clave.at(2));
                indice->colComparaciones.push_back(intercalacion(clave.at(2)));
            }
            cubierta = cubierta && !indice->colColumnas.isEmpty();
            indice->booUnico = entrada.at(1) == u"1";
            propios.push_back(std::move(indice));
        }
        if (!cubierta || propios.empty()) {
            // Of a size the plan does not know: started early.
            tareas.push_back({1e18, [sql = QStringLiteral("PRAGMA integrity_check('%1')")
                                               .arg(QString(tabla).replace(u'\'', QStringLiteral("''")))
                                               .toUtf8()](sqlite3 *p_Con) { return comprobacion(p_Con, sql.constData()); }});
            continue;
        }
        // The table's side: one pass over its own rows for all its indexes, in parts when long.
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
        const int partes = int(std::clamp<double>(std::ceil(filas / double(kFilasPorParte)), 1, p_intHilos));
        const QString columnas = todas.join(u',') + u',' + rowid;
        const QString desde = QStringLiteral("FROM %1 NOT INDEXED").arg(citar(tabla));
        for (const QString &condicion : rangos(rowid, menor, mayor, partes))
            tareas.push_back({filas / partes * double(todas.size() + propios.size()),
                              [columnas, desde = desde + condicion, deTabla](sqlite3 *p_Con) {
                                  return recorrer(p_Con, columnas, desde, deTabla);
                              }});
        // Each index's side, read from the index alone, in its order.
        for (const std::unique_ptr<Indice> &propio : propios) {
            Indice *indice = propio.get();
            std::vector<int> posiciones(size_t(indice->colColumnas.size()));
            std::iota(posiciones.begin(), posiciones.end(), 0);
            const bool comparable = std::find(indice->colComparaciones.begin(), indice->colComparaciones.end(),
                                              Intercalacion::Otra) == indice->colComparaciones.end();
            tareas.push_back({filas * double(indice->colColumnas.size() + 1),
                              [columnas = indice->colColumnas.join(u',') + u',' + rowid,
                               desde = QStringLiteral("FROM %1 INDEXED BY %2").arg(citar(tabla), citar(indice->strNombre)),
                               indice, posiciones, unico = indice->booUnico && comparable](sqlite3 *p_Con) {
                                  return recorrer(p_Con, columnas, desde, {{&indice->propia, posiciones}},
                                                  unico ? indice : nullptr);
                              }});
            if (!indice->booUnico || comparable)
                continue;
            // Keys under a collation of the file's own: the engine groups them.
            QStringList noNulas;
            QStringList grupo;
            for (qsizetype c = 0; c < indice->colColumnas.size(); ++c) {
                noNulas << indice->colColumnas[c] + QStringLiteral(" IS NOT NULL");
                grupo << indice->colColumnas[c] + QStringLiteral(" COLLATE ") + indice->colIntercaladas[c];
            }
            tareas.push_back({filas * double(indice->colColumnas.size() + 1),
                              [sql = QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 INDEXED BY %2 WHERE %3 "
                                                    "GROUP BY %4 HAVING count(*) > 1)")
                                         .arg(citar(tabla), citar(indice->strNombre), noNulas.join(QStringLiteral(" AND ")),
                                              grupo.join(u','))
                                         .toUtf8(),
                               indice](sqlite3 *p_Con) {
                                  sqlite3_stmt *sentencia = nullptr;
                                  if (sqlite3_prepare_v2(p_Con, sql.constData(), -1, &sentencia, nullptr) != SQLITE_OK)
                                      return errorDe(p_Con);
                                  const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> liberar(sentencia,
                                                                                                      sqlite3_finalize);
                                  if (sqlite3_step(sentencia) != SQLITE_ROW)
                                      return errorDe(p_Con);
                                  if (sqlite3_column_int64(sentencia, 0) != 0)
                                      indice->booRepetido = true;
                                  return QString();
                              }});
        }
        for (std::unique_ptr<Indice> &indice : propios)
            p_colIndices.push_back(std::move(indice));
    }
    return tareas;
}

}  // namespace

std::unique_ptr<platform::Database> abrirSoloLectura(const QString &p_strRuta, QString &p_strError)
{
    return abrir(p_strRuta, p_strError);
}

bool booEsFicheroJet(const QString &p_strRuta)
{
    return booEsCabeceraJet(inicio(p_strRuta, 20));
}

bool booEsCabeceraJet(const QByteArray &p_Inicio)
{
    return p_Inicio.size() >= 20 && (p_Inicio.mid(4, 15) == "Standard Jet DB" || p_Inicio.mid(4, 15) == "Standard ACE DB");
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
    QFile fichero(p_strRuta);
    const QByteArray imagen = fichero.open(QIODevice::ReadOnly) ? fichero.readAll() : QByteArray();
    if (fichero.error() != QFileDevice::NoError) {
        p_strError = p_strRuta + QStringLiteral(": ") + fichero.errorString();
        return false;
    }
    return booImagenIntegra(imagen, p_strError);
}

bool booImagenIntegra(const QByteArray &p_Imagen, QString &p_strError)
{
    if (!p_Imagen.startsWith(QByteArray("SQLite format 3", 16))) {
        p_strError = QStringLiteral("not a database");
        return false;
    }
    // A file left in WAL mode reads as it is without its log; the engine reads memory only
    // in the other mode, so a copy says so.
    QByteArray copia;
    const QByteArray &imagen = p_Imagen.size() > 19 && (p_Imagen[18] == 2 || p_Imagen[19] == 2) ? copia : p_Imagen;
    if (&imagen == &copia) {
        copia = p_Imagen;
        copia[18] = copia[19] = 1;
    }
    if (sodium_init() < 0) {
        p_strError = QStringLiteral("no random source");
        return false;
    }
    Lectura lectura;
    randombytes_buf(lectura.clave.data(), lectura.clave.size());
    const int hilos = std::clamp(int(std::thread::hardware_concurrency()), 1, 4);

    auto abrirLectora = [&](QString &p_strFallo) {
        Conexion conexion = abrirImagen(imagen, p_strFallo);
        if (conexion && !registrarHuella(conexion.get(), lectura)) {
            p_strFallo = errorDe(conexion.get());
            conexion.reset();
        }
        return conexion;
    };

    // The whole file's check starts at once on a thread of its own while the rest is planned.
    std::vector<std::unique_ptr<Indice>> indices;
    Cola cola;
    cola.agregar({{0, [](sqlite3 *p_Con) { return comprobacion(p_Con, "PRAGMA quick_check"); }}});
    std::vector<QString> fallosApertura(static_cast<size_t>(hilos));
    std::vector<std::jthread> otros;
    struct Cerrar {
        Cola &cola;
        ~Cerrar() { cola.cerrar(); }
    } cerrar{cola};
    for (int h = 1; h < hilos; ++h)
        otros.emplace_back([&, h] {
            const Conexion conexion = abrirLectora(fallosApertura[size_t(h)]);
            if (!conexion)
                return;
            sqlite3_set_authorizer(conexion.get(), autorizarLectura, nullptr);
            cola.trabajar(conexion.get());
        });

    const Conexion conexion = abrirLectora(p_strError);
    if (conexion) {
        try {
            const std::vector<QStringList> codificacion = filasDe(conexion.get(), QStringLiteral("PRAGMA encoding"));
            lectura.booUtf8 = !codificacion.empty() && codificacion.front().at(0) == u"UTF-8";
            cola.agregar(planificar(conexion.get(), hilos, indices));
        } catch (const std::exception &fallo) {
            p_strError = QString::fromUtf8(fallo.what());
        }
        sqlite3_set_authorizer(conexion.get(), autorizarLectura, nullptr);
    }
    cola.cerrar();
    if (conexion)
        cola.trabajar(conexion.get());
    for (std::jthread &otro : otros)
        otro.join();
    if (!p_strError.isEmpty())
        return false;
    for (const QString &fallo : fallosApertura) {
        if (!fallo.isEmpty()) {
            p_strError = fallo;
            return false;
        }
    }
    p_strError = cola.hallazgo();
    if (!p_strError.isEmpty())
        return false;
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
