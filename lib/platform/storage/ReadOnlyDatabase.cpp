// Read-only access to Jet files (through the reader program) and to our own databases.

#include "ReadOnlyDatabase.h"

#include "StorageErrors.h"

#include "Folders.h"
#include "JetAnswer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {

namespace {

// Never returns, so the guards below need no return or else after calling it, even where a value
// is still owed.
[[noreturn]] void fallar(int p_intNumero, const QString &p_strDetalle)
{
    throw EngineException(engineError(p_intNumero, p_strDetalle));
}

// Answers with the list's own spelling of the name, not the caller's, so an exact search for the
// result succeeds. With no match the string is empty, which readRows() below takes as "no such
// column".
QString encontrar(const QStringList &p_Nombres, const QString &p_strNombre)
{
    for (const QString &nombre : p_Nombres)
        if (nombre.compare(p_strNombre, Qt::CaseInsensitive) == 0)
            return nombre;
    return {};
}

// Puts one of our databases behind the common interface. It owns the Database, and every call goes
// to it directly; no list of tables or columns is kept here.
class OurDatabase : public ReadOnlyDatabase {
public:
    explicit OurDatabase(std::unique_ptr<Database> p_BD) : m_bd(std::move(p_BD)) {}
    Kind kind() const override { return Kind::Ours; }
    QStringList tableNames() const override { return m_bd->tableNames(); }
    QStringList columnNames(const QString &p_strTabla) const override
    {
        // An unknown table gives an empty list, not an exception, as the base class promises.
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
        // Quotes a name as an SQL identifier, doubling the quotes within it: a"b becomes "a""b".
        // The parameter is taken by value because replace() changes it in place.
        auto citar = [](QString p_strNombre) {
            return u'"' + p_strNombre.replace(u'"', QStringLiteral("\"\"")) + u'"';
        };
        QStringList lista;
        for (const QString &columna : p_Columnas)
            lista << citar(columna);
        // Both texts go into one arg() call, which fills the two places in a single pass. With two
        // chained calls, a column whose name contains %2 would have the table's name put inside
        // it.
        RowReader lector = m_bd->read(QStringLiteral("SELECT %1 FROM %2").arg(lista.join(QStringLiteral(", ")), citar(p_strTabla)));
        // One vector serves all the rows: p_Fila receives a reference whose values the next row
        // overwrites, so a callback must copy what it keeps.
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

// A genuine Jet file is read by the reader program in a child process, never here: a damaged
// file can make mdbtools crash, loop or eat memory, and that must end the child alone. The
// child runs under limits (time, memory, error output, answer size); anything but a whole,
// well-formed answer and a clean exit makes the file "not a readable database".
class JetReader {
public:
    explicit JetReader(QString p_strFichero) : m_fichero(std::move(p_strFichero))
    {
        // The limits grow with the file. For 40 MB: 10 + 10 = 20 seconds, 768 + 320 = 1088 MB of
        // address space and 64 + 640 = 704 MB of answer. A missing file counts as size 0 and gets
        // the base limits.
        const qint64 tamano = std::max<qint64>(QFileInfo(m_fichero).size(), 0);
        m_segundos = 10 + int(tamano >> 22);  // 10 s, and 1 s more per 4 MB
        m_memoria = (rlim_t(768) << 20) + rlim_t(tamano) * 8;
        m_salidaMaxima = (qint64(64) << 20) + tamano * 16;
    }

    // Runs the reader with `p_Argumentos` after the file's path and hands each frame to `p_Frame`.
    // Throws EngineException: kEngineCannotOpenFile when the reader cannot be started,
    // kEngineCorruptDatabase for any other failure. Whatever `p_Frame` throws ends the child.
    void run(const QStringList &p_Argumentos, const std::function<void(char, const QByteArray &)> &p_Frame) const
    {
        const QString programa = QDir(programFolder()).filePath(QStringLiteral("LECTORJET"));
        // Tested before the fork because afterwards a program that cannot be started shows only as
        // a child ending without an answer, which leer() reports as a corrupt database.
        if (!QFileInfo(programa).isExecutable())
            fallar(kEngineCannotOpenFile, programa);
        // Everything the child needs is made before fork: after it, only async-signal-safe calls.
        std::vector<QByteArray> textos = {QFile::encodeName(programa), QFile::encodeName(m_fichero)};
        // Table names travel as UTF-8, like the names in the stream, while the two paths above use
        // the file system's encoding.
        for (const QString &argumento : p_Argumentos)
            textos.push_back(argumento.toUtf8());
        // These pointers lead into the buffers of textos, so textos must be complete by now and
        // stay untouched until the child has called execv.
        std::vector<char *> argv;
        for (QByteArray &texto : textos)
            argv.push_back(texto.data());
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        int salida[2];
        int errores[2];
        // O_CLOEXEC keeps the pipe ends out of any other program started meanwhile. The copies
        // dup2 makes in the child do not carry the flag, so descriptors 0 to 2 survive execv.
        if (::pipe2(salida, O_CLOEXEC) != 0)
            fallar(kEngineCannotOpenFile, programa);
        if (::pipe2(errores, O_CLOEXEC) != 0) {
            ::close(salida[0]);
            ::close(salida[1]);
            fallar(kEngineCannotOpenFile, programa);
        }
        // This one counts processor time and stops a child that loops. A child that merely sleeps
        // uses none and is caught by the clock in leer(), which allows the same number of seconds.
        const struct rlimit tiempo = {rlim_t(m_segundos), rlim_t(m_segundos)};
        const struct rlimit memoria = {m_memoria, m_memoria};
        const struct rlimit nada = {0, 0};
        const pid_t hijo = ::fork();
        // The child leaves only through execv or _exit. _exit skips the exit handlers and buffered
        // output inherited from the parent, which would otherwise run or be written twice. Codes
        // 126 and 127 are not zero, so leer() cannot take them for success.
        if (hijo == 0) {
            const int vacio = ::open("/dev/null", O_RDONLY);
            if (vacio < 0 || ::dup2(vacio, 0) < 0 || ::dup2(salida[1], 1) < 0 || ::dup2(errores[1], 2) < 0)
                ::_exit(126);
            ::close_range(3, ~0U, 0);  // none of our files, databases above all, goes with it
            ::setrlimit(RLIMIT_CPU, &tiempo);
            ::setrlimit(RLIMIT_AS, &memoria);
            ::setrlimit(RLIMIT_CORE, &nada);   // no dump of taxpayers' data
            ::setrlimit(RLIMIT_FSIZE, &nada);  // it writes no file
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(salida[1]);
        ::close(errores[1]);
        // The write ends are closed first, whether or not the fork worked: while the parent held
        // them, reading would never reach the end of the stream. The read ends still have no owner
        // here, so this branch closes them itself.
        if (hijo < 0) {
            ::close(salida[0]);
            ::close(errores[0]);
            fallar(kEngineCannotOpenFile, programa);
        }
        // From here the guard owns the process and both read ends, so an exception from leer() or
        // from p_Frame still ends the child.
        Hijo guardia{hijo, salida[0], errores[0]};
        leer(guardia, p_Frame);
    }

private:
    // Ends and reaps the child and closes the pipes, however the reading ended.
    struct Hijo {
        pid_t pid;
        int salida;
        int errores;
        // True once waitpid has taken the status. The system may then give the pid to another
        // process, so the destructor must no longer send it a signal.
        bool recogido = false;
        int estado = 0;
        ~Hijo()
        {
            if (!recogido) {
                ::kill(pid, SIGKILL);
                // A killed child stays as a zombie until it is waited for; a signal arriving
                // during the wait only repeats it.
                while (::waitpid(pid, &estado, 0) < 0 && errno == EINTR) {
                }
            }
            ::close(salida);
            ::close(errores);
        }
    };

    // Reads both pipes together until each is closed, then collects the child and judges it.
    // Reading only the answer could block both sides: a child with a full error pipe stops
    // writing, and its answer would never end.
    void leer(Hijo &p_Hijo, const std::function<void(char, const QByteArray &)> &p_Frame) const
    {
        // The steady clock does not move when the system's time is changed.
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(m_segundos);
        jetframes::Splitter troceador(m_fichero);
        qint64 totalSalida = 0;
        qint64 totalErrores = 0;
        bool salidaAbierta = true;
        bool erroresAbiertos = true;
        char bloque[1 << 16];
        while (salidaAbierta || erroresAbiertos) {
            const auto queda = std::chrono::duration_cast<std::chrono::milliseconds>(limite - std::chrono::steady_clock::now());
            if (queda.count() <= 0)
                fallar(kEngineCorruptDatabase, m_fichero);
            // poll skips a descriptor of -1 and leaves its revents at 0, so a closed pipe is not
            // read again.
            struct pollfd vigilados[2] = {{salidaAbierta ? p_Hijo.salida : -1, POLLIN, 0},
                                          {erroresAbiertos ? p_Hijo.errores : -1, POLLIN, 0}};
            // With 2500 ms left and a silent child, the waits are 1000, 1000 and 500 ms. The cap
            // also keeps the value within an int.
            const int listos = ::poll(vigilados, 2, int(std::min<qint64>(queda.count(), 1000)));
            if (listos < 0 && errno != EINTR)
                fallar(kEngineCorruptDatabase, m_fichero);
            // After a time-out or an interruption revents says nothing useful; the loop goes back
            // to check the deadline.
            if (listos <= 0)
                continue;
            // Any event leads to a read, a hang-up included, since the read of 0 bytes is what
            // marks the pipe as closed. The error text itself is dropped; only its length counts.
            if (vigilados[1].revents) {
                const ssize_t leidos = ::read(p_Hijo.errores, bloque, sizeof bloque);
                if (leidos <= 0)
                    erroresAbiertos = leidos < 0 && errno == EINTR;
                else if ((totalErrores += leidos) > kErroresMaximos)
                    fallar(kEngineCorruptDatabase, m_fichero);
            }
            if (!vigilados[0].revents)
                continue;
            const ssize_t leidos = ::read(p_Hijo.salida, bloque, sizeof bloque);
            if (leidos <= 0) {
                // An interrupted read leaves the pipe open for another turn; the end of the stream
                // or any other error closes it.
                salidaAbierta = leidos < 0 && errno == EINTR;
                continue;
            }
            // Checked before feed(), so no frame from the block that passes the limit reaches
            // p_Frame.
            if ((totalSalida += leidos) > m_salidaMaxima)
                fallar(kEngineCorruptDatabase, m_fichero);
            troceador.feed(QByteArrayView(bloque, leidos), p_Frame);
        }
        while (::waitpid(p_Hijo.pid, &p_Hijo.estado, 0) < 0) {
            if (errno != EINTR)
                fallar(kEngineCorruptDatabase, m_fichero);
        }
        p_Hijo.recogido = true;
        // By now p_Frame has had every frame, so a failure here comes after rows were delivered.
        // Even a complete stream is refused if the child was ended by a signal or left with a code
        // other than 0.
        troceador.finish();
        if (!WIFEXITED(p_Hijo.estado) || WEXITSTATUS(p_Hijo.estado) != 0)
            fallar(kEngineCorruptDatabase, m_fichero);
    }

    static constexpr qint64 kErroresMaximos = 256 << 10;
    QString m_fichero;
    int m_segundos;
    rlim_t m_memoria;
    qint64 m_salidaMaxima;
};

// The constructor runs the reader once and keeps the catalogue; names are then answered from
// memory, while each readRows() starts a new child.
class JetDatabase : public ReadOnlyDatabase {
public:
    // Reads the catalogue; throws EngineException when the file cannot be read.
    explicit JetDatabase(const QString &p_strFichero) : m_fichero(p_strFichero), m_lector(p_strFichero)
    {
        jetframes::CatalogueReader catalogo(m_fichero);
        // No arguments after the path means a catalogue run; readRows() passes a table's name
        // instead.
        m_lector.run({}, [&](char p_Etiqueta, const QByteArray &p_Datos) { catalogo.frame(p_Etiqueta, p_Datos); });
        m_tablas = catalogo.tables();
    }
    Kind kind() const override { return Kind::Jet; }
    QStringList tableNames() const override
    {
        QStringList nombres;
        for (const Tabla &tabla : m_tablas)
            nombres << tabla.name;
        return nombres;
    }
    QStringList columnNames(const QString &p_strTabla) const override
    {
        const Tabla *tabla = buscar(p_strTabla);
        return tabla ? tabla->columns : QStringList();
    }
    void readRows(const QString &p_strTabla, const QStringList &p_Columnas,
                  const std::function<void(const std::vector<Variant> &)> &p_Fila) const override
    {
        const Tabla *tabla = buscar(p_strTabla);
        if (!tabla)
            fallar(kEngineTableNotFound, p_strTabla);
        // Turns the requested columns into catalogue positions. With columns Id, Name, Day, a
        // request for DAY, id gives 2, 0, the order in which p_Fila gets the values.
        std::vector<int> posicion;
        for (const QString &columna : p_Columnas) {
            const QString nombre = encontrar(tabla->columns, columna);
            if (nombre.isEmpty())
                fallar(kEngineItemNotFound, columna);
            posicion.push_back(int(tabla->columns.indexOf(nombre)));
        }
        jetframes::RowsReader filas(m_fichero, *tabla, std::move(posicion), p_Fila);
        // Sends the catalogue's spelling of the table, not the caller's. filas holds a reference
        // to *tabla, which stays valid because m_tablas does not change.
        m_lector.run({tabla->name}, [&](char p_Etiqueta, const QByteArray &p_Datos) { filas.frame(p_Etiqueta, p_Datos); });
        filas.finish();
    }

private:
    using Tabla = jetframes::Table;
    // The pointer leads into m_tablas and is null when no name matches.
    const Tabla *buscar(const QString &p_strTabla) const
    {
        for (const Tabla &tabla : m_tablas)
            if (tabla.name.compare(p_strTabla, Qt::CaseInsensitive) == 0)
                return &tabla;
        return nullptr;
    }

    QString m_fichero;
    JetReader m_lector;
    std::vector<Tabla> m_tablas;
};

}  // namespace

ReadOnlyDatabase::~ReadOnlyDatabase() = default;

// Chooses the reader by the file's first bytes, never by its extension. A null result comes with
// `error` set.
std::unique_ptr<ReadOnlyDatabase> ReadOnlyDatabase::open(const QString &path, EngineError &error)
{
    error.clear();
    QFile fichero(path);
    // A folder is not a file either, so it gets the same answer as a missing path.
    if (!QFileInfo(path).isFile()) {
        error = engineError(kEngineFileNotFound, path);
        return nullptr;
    }
    if (!fichero.open(QIODevice::ReadOnly)) {
        error = engineError(kEngineCannotOpenFile, path, fichero.errorString());
        return nullptr;
    }
    // Enough for both signatures: 16 bytes from the start, or 15 from byte 4. A shorter file
    // simply matches neither and ends as an unrecognized format.
    const QByteArray cabecera = fichero.read(32);
    fichero.close();
    // The zero byte belongs to the signature, so 16 bytes are compared.
    if (cabecera.startsWith(QByteArrayLiteral("SQLite format 3\0"))) {
        std::unique_ptr<Database> bd = Database::open(path, true, true, error);
        if (!bd)
            return nullptr;
        return std::make_unique<OurDatabase>(std::move(bd));
    }
    if (cabecera.mid(4, 15) == QByteArrayLiteral("Standard Jet DB") ||
        cabecera.mid(4, 15) == QByteArrayLiteral("Standard ACE DB")) {
        // The constructor can report failure only by throwing; here that becomes the error and
        // null pointer that open() promises.
        try {
            return std::make_unique<JetDatabase>(path);
        } catch (const EngineException &fallo) {
            error = fallo.error();
            return nullptr;
        }
    }
    error = engineError(kEngineUnrecognizedFormat, path);
    return nullptr;
}

}  // namespace platform
