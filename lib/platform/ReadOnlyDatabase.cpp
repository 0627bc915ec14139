// Read-only access to Jet files (mdbtools) and to our own databases.

#include "ReadOnlyDatabase.h"

#include "StorageErrors.h"

#include <QFile>
#include <QFileInfo>

#include <mdbtools.h>

namespace platform {

namespace {

// Reports a failure by exception, as the reading methods have no error parameter. Being noreturn,
// it lets the code after a check count on the check having passed.
[[noreturn]] void fallar(int p_intNumero, const QString &p_strDetalle)
{
    throw EngineException(engineError(p_intNumero, p_strDetalle));
}

// Finds a name whatever its case and answers it as spelled in the list, not as asked; an empty
// text means there is none.
QString encontrar(const QStringList &p_Nombres, const QString &p_strNombre)
{
    for (const QString &nombre : p_Nombres)
        if (nombre.compare(p_strNombre, Qt::CaseInsensitive) == 0)
            return nombre;
    return {};
}

// Reads a database of our own through the Database it owns, building one SELECT per readRows call.
class OurDatabase : public ReadOnlyDatabase {
public:
    explicit OurDatabase(std::unique_ptr<Database> p_BD) : m_bd(std::move(p_BD)) {}
    Kind kind() const override { return Kind::Ours; }
    QStringList tableNames() const override { return m_bd->tableNames(); }
    QStringList columnNames(const QString &p_strTabla) const override
    {
        if (!m_bd->hasTable(p_strTabla))
            return {};
        QStringList nombres;
        for (const FieldInfo &campo : m_bd->fields(p_strTabla))
            nombres << campo.name;
        return nombres;
    }
    void readRows(const QString &p_strTabla, const QStringList &p_Columnas,
                  const std::function<void(const std::vector<Variant> &)> &p_Fila) const override
    {
        // Quotes an identifier for SQL, doubling the quotes inside it: a"b becomes "a""b". Blanks
        // and reserved words in names then work too.
        auto citar = [](QString p_strNombre) {
            return u'"' + p_strNombre.replace(u'"', QStringLiteral("\"\"")) + u'"';
        };
        QStringList lista;
        for (const QString &columna : p_Columnas)
            lista << citar(columna);
        // Both texts go in with a single arg() call, so a "%2" inside a column name is not taken
        // for a placeholder.
        RowReader lector = m_bd->read(QStringLiteral("SELECT %1 FROM %2").arg(lista.join(QStringLiteral(", ")), citar(p_strTabla)));
        // One vector serves all rows and is overwritten by the next, so p_Fila must copy what it
        // wants to keep.
        std::vector<Variant> valores(size_t(p_Columnas.size()));
        while (lector.next()) {
            for (int i = 0; i < p_Columnas.size(); ++i)
                valores[size_t(i)] = lector.value(i);
            p_Fila(valores);
        }
    }

private:
    std::unique_ptr<Database> m_bd;
};

// Reads a Jet file through an mdbtools handle. The table names are gathered once, on construction;
// the definition of a table is read anew for each call that needs it and freed when that call
// ends.
class JetDatabase : public ReadOnlyDatabase {
public:
    // The handle becomes this object's only when the constructor completes; if it throws, the
    // caller still has to close it.
    explicit JetDatabase(MdbHandle *p_mdb) : m_mdb(p_mdb)
    {
        // Values arrive as text, so this pattern decides how dates look to the caller: year first
        // and padded with zeros, which also sorts by time.
        mdb_set_date_fmt(m_mdb, "%Y-%m-%d %H:%M:%S");
        // Must agree with the buffers readRows binds, which hold this many bytes and one more.
        mdb_set_bind_size(m_mdb, MDB_BIND_SIZE);
        if (!mdb_read_catalog(m_mdb, MDB_TABLE))
            fallar(kEngineCorruptDatabase, QStringLiteral("catalog"));
        for (unsigned int i = 0; i < m_mdb->num_catalog; ++i) {
            auto *entrada = static_cast<MdbCatalogEntry *>(g_ptr_array_index(m_mdb->catalog, i));
            if (entrada->object_type == MDB_TABLE && !mdb_is_system_table(entrada))
                m_tablas << QString::fromUtf8(entrada->object_name);
        }
    }
    ~JetDatabase() override { mdb_close(m_mdb); }
    Kind kind() const override { return Kind::Jet; }
    QStringList tableNames() const override { return m_tablas; }
    QStringList columnNames(const QString &p_strTabla) const override
    {
        const QString nombre = encontrar(m_tablas, p_strTabla);
        if (nombre.isEmpty())
            return {};
        Tabla tabla(m_mdb, nombre);
        QStringList columnas;
        for (unsigned int i = 0; i < tabla.definicion->num_cols; ++i)
            columnas << QString::fromUtf8(static_cast<MdbColumn *>(g_ptr_array_index(tabla.definicion->columns, i))->name);
        return columnas;
    }
    void readRows(const QString &p_strTabla, const QStringList &p_Columnas,
                  const std::function<void(const std::vector<Variant> &)> &p_Fila) const override
    {
        const QString nombre = encontrar(m_tablas, p_strTabla);
        if (nombre.isEmpty())
            fallar(kEngineTableNotFound, p_strTabla);
        Tabla tabla(m_mdb, nombre);
        const int total = int(tabla.definicion->num_cols);
        // One buffer and one length for each column of the table. mdbtools writes to these
        // addresses on every fetch, so neither vector may be resized once the columns are bound.
        std::vector<std::vector<char>> buffers(size_t(total), std::vector<char>(MDB_BIND_SIZE + 1, '\0'));
        std::vector<int> longitudes(size_t(total), 0);
        // For each column asked, its place in the table. With columns A, B, C and a request for C,
        // A it holds 2, 0, so the first value of a row comes from buffer 2.
        std::vector<int> posicion;
        std::vector<bool> texto;
        for (const QString &columna : p_Columnas) {
            int encontrada = -1;
            for (int i = 0; i < total; ++i) {
                auto *definicion = static_cast<MdbColumn *>(g_ptr_array_index(tabla.definicion->columns, i));
                if (QString::fromUtf8(definicion->name).compare(columna, Qt::CaseInsensitive) == 0) {
                    encontrada = i;
                    texto.push_back(definicion->col_type == MDB_TEXT || definicion->col_type == MDB_MEMO);
                }
            }
            // Checked before any row is fetched, so p_Fila is never called for a request that
            // names an unknown column.
            if (encontrada < 0)
                fallar(kEngineItemNotFound, columna);
            posicion.push_back(encontrada);
        }
        // All the columns are bound, not just those asked; mdbtools counts them from 1, the
        // buffers from 0.
        for (int i = 0; i < total; ++i)
            mdb_bind_column(tabla.definicion, i + 1, buffers[size_t(i)].data(), &longitudes[size_t(i)]);
        mdb_rewind_table(tabla.definicion);
        std::vector<Variant> valores(size_t(p_Columnas.size()));
        while (mdb_fetch_row(tabla.definicion)) {
            for (size_t i = 0; i < posicion.size(); ++i) {
                const size_t columna = size_t(posicion[i]);
                const int longitud = longitudes[columna];
                // mdbtools gives no length for a Null; an empty text stays empty text.
                if (longitud <= 0)
                    valores[i] = texto[i] ? Variant(QString()) : Variant::null();
                else
                    valores[i] = Variant(QString::fromUtf8(buffers[columna].data(), longitud));
            }
            p_Fila(valores);
        }
    }

private:
    // Holds a table definition for one call and frees it however the call ends, also when p_Fila
    // or a missing column throws. Copying is barred because two owners would free it twice.
    struct Tabla {
        Tabla(MdbHandle *p_mdb, const QString &p_strNombre)
        {
            QByteArray nombre = p_strNombre.toUtf8();
            definicion = mdb_read_table_by_name(p_mdb, nombre.data(), MDB_TABLE);
            if (!definicion || !mdb_read_columns(definicion)) {
                // The destructor does not run for a constructor that throws, so a definition whose
                // columns could not be read is freed here.
                if (definicion)
                    mdb_free_tabledef(definicion);
                fallar(kEngineCorruptDatabase, p_strNombre);
            }
        }
        ~Tabla() { mdb_free_tabledef(definicion); }
        Tabla(const Tabla &) = delete;
        Tabla &operator=(const Tabla &) = delete;
        MdbTableDef *definicion = nullptr;
    };

    MdbHandle *m_mdb;
    QStringList m_tablas;
};

}  // namespace

ReadOnlyDatabase::~ReadOnlyDatabase() = default;

// Chooses the reader by the file's first bytes, not by its extension. Failures come back as a null
// pointer with `error` filled, including those the JetDatabase constructor throws.
std::unique_ptr<ReadOnlyDatabase> ReadOnlyDatabase::open(const QString &path, EngineError &error)
{
    error.clear();
    QFile fichero(path);
    // A folder fails here too, and is reported as a file not found.
    if (!QFileInfo(path).isFile()) {
        error = engineError(kEngineFileNotFound, path);
        return nullptr;
    }
    if (!fichero.open(QIODevice::ReadOnly)) {
        error = engineError(kEngineCannotOpenFile, path, fichero.errorString());
        return nullptr;
    }
    // Enough for both signatures: 16 bytes from the start for SQLite, bytes 4 to 18 for Jet. A
    // shorter file just matches neither.
    const QByteArray cabecera = fichero.read(32);
    fichero.close();
    // The closing zero belongs to the signature and is compared with the rest.
    if (cabecera.startsWith(QByteArrayLiteral("SQLite format 3\0"))) {
        std::unique_ptr<Database> bd = Database::open(path, true, true, error);
        if (!bd)
            return nullptr;
        return std::make_unique<OurDatabase>(std::move(bd));
    }
    if (cabecera.mid(4, 15) == QByteArrayLiteral("Standard Jet DB") ||
        cabecera.mid(4, 15) == QByteArrayLiteral("Standard ACE DB")) {
        MdbHandle *mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
        if (mdb) {
            try {
                return std::make_unique<JetDatabase>(mdb);
            } catch (const EngineException &fallo) {
                mdb_close(mdb);  // a constructor that threw runs no destructor
                error = fallo.error();
                return nullptr;
            }
        }
    }
    // Reached with an unknown signature, and also when the signature is Jet's but mdb_open gives
    // no handle.
    error = engineError(kEngineUnrecognizedFormat, path);
    return nullptr;
}

}  // namespace platform
