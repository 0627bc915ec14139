// ClsConversionBD: registration, version reading and the transfer of rows between designs.

#include "ClsConversionBD.h"

#include "Collection.h"
#include "HelperSupport.h"
#include "KVG_FIC.h"
#include "LecturaSegura.h"
#include "MessageBox.h"
#include "ReemplazoBD.h"
#include "RunError.h"
#include "StorageEngine.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

namespace {

// Moves a user's data from one SQLite database file into another, by one of two routes chosen from
// the version in T_VERSION. Equal versions lead to a copy or rename of the whole file; otherwise
// an optional custom converter runs first and the generic route copies rows by column name. The
// registered tables are the shared state: they decide what the check accepts and what is emptied
// and filled, in which order, so registration has to come before a generic transfer. Both routes
// swap the finished file in as their last step. A failed transfer ends in a message box and false.
const QString kTituloVersion = QStringLiteral("Nueva Versión");
const QString kTituloTranspasar = QStringLiteral("Transpasar Datos");
const QString kTituloComprobar = QStringLiteral("booComprobarTablas");
const QString kTituloCopia = QStringLiteral("Copia Registro de Tablas");
constexpr int kErrClaveRepetida = 457;
constexpr int kErrUsoNull = 94;

void aviso(const QString &p_strTexto, const QString &p_strTitulo = {})
{
    platform::messageBox().show(p_strTitulo, p_strTexto, platform::MsgIcon::Information, platform::MsgButtons::Ok);
}

// Makes an SQL identifier of a name by doubling the quotes inside it: a"b becomes "a""b". Table
// and column names cannot be bound as parameters, so the statements that have to paste them in
// pass them through here first.
QString citar(const QString &p_strNombre)
{
    QString nombre = p_strNombre;
    nombre.replace(u'"', QStringLiteral("\"\""));
    return u'"' + nombre + u'"';
}

// The columns of a table of the given schema of the connection, as declared.
QStringList columnas(platform::Database &p_BD, const QString &p_strEsquema, const QString &p_strTabla)
{
    QStringList resultado;
    platform::RowReader lector =
        p_BD.read(QStringLiteral("SELECT name FROM pragma_table_info(?, ?)"), {p_strTabla, p_strEsquema});
    while (lector.next())
        resultado << lector.text(0);
    return resultado;
}

// A database from outside: read-only, reading alone, for a limited time.
std::unique_ptr<platform::Database> abrirOrigen(const QString &p_strBD)
{
    // A refused opening becomes an exception, so callers need no null test and their own catch
    // reports the reason. The time limit is in milliseconds and counts whole mebibytes: a file of
    // 5,500,000 bytes shifts down to 5 and gets 65000, one under 1 MiB gets the bare 60000.
    QString fallo;
    std::unique_ptr<platform::Database> bd = backup::abrirSoloLectura(p_strBD, fallo);
    if (!bd)
        throw RunError(platform::kEngineCorruptDatabase, fallo);
    // A transfer reads every row while it writes them elsewhere: a minute, and a second more
    // per megabyte.
    bd->limitTime(60000 + (QFileInfo(p_strBD).size() >> 20) * 1000);
    return bd;
}

}  // namespace

bool ClsConversionBD::booAgregarTabla(const QString &p_strTabla, bool p_booTraspasarDatos)
{
    const QString nombre = helpers::upperTrim(p_strTabla);
    // Cleared before the test for repeats, so even a refused name brings the table check back. A
    // caller that wants the flag has to set it after its last registration.
    booTransferirTodas = false;
    // Compares normalised names, so " clientes " after "CLIENTES" is a repeat. Other methods count
    // on unique names: booComprobarTablas compares totals, and booCopiarRegistros would insert the
    // rows of a repeated entry twice.
    for (const Tabla &tabla : m_colTablasRegistradas) {
        if (tabla.strTabla == nombre) {
            aviso(RunError::standardDescription(kErrClaveRepetida), QStringLiteral("booAgregarTabla"));
            platform::messageBox().show({}, QStringLiteral("Nombre de Tabla repetido '") + nombre + QStringLiteral("'."),
                                        platform::MsgIcon::None, platform::MsgButtons::Ok);
            return false;
        }
    }
    m_colTablasRegistradas.push_back({nombre, p_booTraspasarDatos});
    return true;
}

int32_t ClsConversionBD::lngVersionBD(const QString &p_strBD)
{
    if (!KVG_FIC::booExisteFichero(p_strBD)) {
        aviso(QStringLiteral("No se encuentra la base de datos cuya versión desea consultar.\r\n\r\nBase de datos: ") +
                  p_strBD,
              kTituloVersion);
        return 0;
    }
    try {
        std::unique_ptr<platform::Database> bd = abrirOrigen(p_strBD);
        // Read only from a table: a view of that name in a file from outside could run for
        // as long as its time limit.
        const Variant definicion = bd->scalar(
            QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'T_VERSION' COLLATE NOCASE"));
        // A null definition covers both a missing T_VERSION and a view of that name, as the query
        // asks for tables alone. A virtual table also has the type 'table', so it is told apart by
        // its SQL; simplified() collapses runs of white space first, so that extra blanks between
        // the two words do not hide it.
        if (definicion.isNull() ||
            definicion.toString().simplified().startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive))
            throw RunError(platform::kEngineTableNotFound, QStringLiteral("No se encuentra la tabla 'T_VERSION' en la base de datos '%1'.").arg(p_strBD));
        const Variant valor = bd->scalar(QStringLiteral("SELECT MAX(NUMERO) FROM T_VERSION"));
        // MAX over a table without rows still gives one row, holding NULL, so an empty T_VERSION
        // is reported here as a failure. With the rows 3, 7 and 5 the value is 7.
        if (valor.isNull() || valor.isEmpty())
            throw RunError::fromNumber(kErrUsoNull);
        const std::optional<int32_t> numero = valor.toLong();
        if (!numero)
            throw RunError::fromNumber(kErrTypeMismatch);
        return *numero;
    } catch (const std::exception &fallo) {
        aviso(RunError::describe(fallo), kTituloVersion);
        return 0;
    }
}

bool ClsConversionBD::booTranspasarDatos(const QString &p_strBD_Origen, const QString &p_strBD_Destino)
{
    bool error = false;
    if (p_strBD_Origen.isEmpty()) {
        aviso(QStringLiteral("Debe establecer el parametro 'strBD_Origen'."));
        error = true;
    }
    // Tested even when the source was missing too, so two empty paths show two boxes.
    if (p_strBD_Destino.isEmpty()) {
        aviso(QStringLiteral("Debe establecer el parametro 'strBD_Destino'."));
        error = true;
    }
    // Versions are read only when both paths are given. On this route the file is taken over
    // whole: neither the converter nor the registered tables are consulted.
    if (!error && lngVersionBD(p_strBD_Origen) == lngVersionBD(p_strBD_Destino))
        return booCopiarEntero(p_strBD_Origen, p_strBD_Destino);

    QString origen = p_strBD_Origen;
    QString destino = p_strBD_Destino;
    QString nuevoOrigen;
    bool terminado = false;
    if (objConversorPersonalizado) {
        try {
            // True with an empty nuevoOrigen ends the work, true with a path makes that file the
            // source of the generic transfer, and false leaves the generic transfer to run as
            // usual. The paths go in by reference, so a change the converter makes to them carries
            // on into that transfer. Once it sets error, the generic transfer is skipped and the
            // result is false, whatever it answered.
            if (objConversorPersonalizado->booTraspasarDatos(*this, origen, destino, nuevoOrigen, error)) {
                if (nuevoOrigen.isEmpty())
                    terminado = true;
                else
                    origen = nuevoOrigen;
            }
        } catch (const std::exception &fallo) {
            aviso(RunError::describe(fallo), kTituloTranspasar);
            error = true;
            terminado = true;
        }
    }
    if (!terminado && !error && !booTransferenciaGenerica(origen, destino))
        error = true;
    // Has to follow the generic transfer, which may be reading from this file. It is reached on
    // failure as well, also when the converter threw after setting the path.
    if (!nuevoOrigen.isEmpty())
        KVG_FIC::booBorrarFichero(nuevoOrigen);
    return !error;
}

bool ClsConversionBD::booCopiarEntero(const QString &p_strOrigen, const QString &p_strDestino)
{
    QString fallo;
    // Declared outside the if so that the hold lasts until the method returns, past the rename. It
    // stays null when there is no destination file to hold.
    std::unique_ptr<platform::Database> retenida;
    if (KVG_FIC::booExisteFichero(p_strDestino)) {
        retenida = backup::retenerExclusiva(p_strDestino, fallo);
        if (!retenida) {
            aviso(fallo, kTituloTranspasar);
            return false;
        }
    }
    // A rename works within one file system, so a source elsewhere is copied even with
    // booMoverOrigen set. The && chain asks antesDeSustituir first, and a false from it keeps
    // booSustituir from running.
    if (booMoverOrigen && backup::booMismoSistemaArchivos(p_strOrigen, p_strDestino)) {
        const bool movido = (!antesDeSustituir || antesDeSustituir(p_strDestino, fallo)) &&
                            backup::booSustituir(p_strOrigen, p_strDestino, fallo);
        if (!movido)
            aviso(fallo, kTituloTranspasar);
        return movido;
    }
    const QString temporal = backup::strTemporalJunto(p_strDestino, fallo);
    // The bytes go to a new file beside the destination, so the destination itself is never half
    // written. antesDeSustituir comes after the copy, so a failed copy does not call it. The chain
    // stops at its first failure, and fallo carries that reason to the box.
    bool hecho = !temporal.isEmpty() && backup::booCopiarBytes(p_strOrigen, temporal, fallo) &&
                 (!antesDeSustituir || antesDeSustituir(p_strDestino, fallo)) &&
                 backup::booSustituir(temporal, p_strDestino, fallo);
    if (!hecho) {
        aviso(fallo, kTituloTranspasar);
        // Without a name from strTemporalJunto there is no file to remove.
        if (!temporal.isEmpty())
            backup::borrarTemporal(temporal);
    }
    return hecho;
}

bool ClsConversionBD::booTransferenciaGenerica(const QString &p_strOrigen, const QString &p_strDestino)
{
    bool error = false;
    // Runs before the exclusive hold, and its own connection is closed by the time it returns. It
    // has shown its own box on failure, so none is added here.
    if (!booComprobarTablas(p_strDestino, error) || error)
        return false;
    QString fallo;
    std::unique_ptr<platform::Database> retenida = backup::retenerExclusiva(p_strDestino, fallo);
    if (!retenida) {
        aviso(fallo, kTituloTranspasar);
        return false;
    }
    const QString temporal = backup::strTemporalJunto(p_strDestino, fallo);
    if (temporal.isEmpty()) {
        aviso(fallo, kTituloTranspasar);
        return false;
    }
    // Starting from a copy of the destination keeps its design and the contents of the tables
    // registered without user data; the data tables are the ones replaced.
    bool hecho = backup::booCopiarBytes(p_strDestino, temporal, fallo);
    if (!hecho)
        aviso(fallo, kTituloTranspasar);
    // The temporary file is passed as the destination, so the real one is not touched until
    // booSustituir. booCopiarRegistros reports its own failure, hence no box here.
    hecho = hecho && booCopiarRegistros(p_strOrigen, temporal);
    if (hecho && ((antesDeSustituir && !antesDeSustituir(p_strDestino, fallo)) ||
                  !backup::booSustituir(temporal, p_strDestino, fallo))) {
        aviso(fallo, kTituloTranspasar);
        hecho = false;
    }
    if (!hecho)
        backup::borrarTemporal(temporal);
    return hecho;
}

bool ClsConversionBD::booComprobarTablas(const QString &p_strBD, bool &p_booError)
{
    if (!KVG_FIC::booExisteFichero(p_strBD)) {
        aviso(QStringLiteral("No se encuentra el archivo '") + p_strBD + QStringLiteral("'."));
        p_booError = true;
        return false;
    }
    try {
        platform::EngineError errorApertura;
        std::unique_ptr<platform::Database> bd = platform::Database::open(p_strBD, false, true, errorApertura);
        if (!bd)
            throw platform::EngineException(errorApertura);
        // With the flag set, a file that exists and opens is enough.
        if (booTransferirTodas)
            return true;
        int cuenta = 0;
        for (const QString &nombre : bd->tableNames()) {
            const QString tabla = helpers::upperTrim(nombre);
            // Tables with this prefix are neither counted nor looked up, so they need no
            // registration.
            if (tabla.startsWith(QLatin1String("MSYS")))
                continue;
            ++cuenta;
            bool registrada = false;
            for (const Tabla &entrada : m_colTablasRegistradas)
                registrada = registrada || entrada.strTabla == tabla;
            if (!registrada) {
                aviso(QStringLiteral("No se encuentra la tabla '") + tabla + QStringLiteral("'."));
                p_booError = true;
                return false;
            }
        }
        // The loop shows that each table found is registered, the totals that no registered one is
        // missing: with A, B and C registered and A and B in the file, the loop passes and 2
        // against 3 fails here. This works because booAgregarTabla refuses repeats.
        if (cuenta != lngTablasRegistradas()) {
            aviso(QStringLiteral("El número de tablas de la BD %1 es diferente al de tablas consignadas %2.")
                      .arg(cuenta)
                      .arg(lngTablasRegistradas()));
            p_booError = true;
            return false;
        }
        return true;
    } catch (const std::exception &fallo) {
        aviso(RunError::describe(fallo), kTituloComprobar);
        p_booError = true;
        return false;
    }
}

QStringList ClsConversionBD::colTablasDatos() const
{
    QStringList tablas;
    for (const Tabla &tabla : m_colTablasRegistradas)
        if (tabla.booDatos)
            tablas << tabla.strTabla;
    return tablas;
}

bool ClsConversionBD::booDisenoAnterior(const QString &p_strBD, QString &p_strError) const
{
    // Unlike the transfer methods it shows no box: the reason goes back in p_strError, also for an
    // exception.
    try {
        std::unique_ptr<platform::Database> bd = abrirOrigen(p_strBD);
        QStringList diseno;
        if (!backup::booLeerDiseno(*bd, diseno, p_strError))
            return false;
        // A count that cannot be read becomes 1 through value_or, so the design is refused in
        // doubt.
        if (bd->scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_schema WHERE type = 'trigger'")).toLong().value_or(1) != 0) {
            p_strError = QStringLiteral("a trigger in the design");
            return false;
        }
        // The tables an upgrade knows are the registered ones (beside the engine's own).
        for (const QString &nombre : bd->tableNames()) {
            const QString tabla = helpers::upperTrim(nombre);
            bool registrada = false;
            for (const Tabla &entrada : m_colTablasRegistradas)
                registrada = registrada || entrada.strTabla == tabla;
            if (!registrada) {
                p_strError = QStringLiteral("table %1 of no design of the program").arg(tabla);
                return false;
            }
        }
        // Tables registered without user data may be absent, as a transfer never reads them from
        // the source. Registered names are upper-cased, hence upper(name) in the query.
        for (const QString &tabla : colTablasDatos()) {
            const Variant sql = bd->scalar(
                QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'table' AND upper(name) = ?"), {tabla});
            if (sql.isNull() || sql.toString().simplified().startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive)) {
                p_strError = QStringLiteral("no table %1").arg(tabla);
                return false;
            }
        }
        return true;
    } catch (const std::exception &fallo) {
        p_strError = RunError::describe(fallo);
        return false;
    }
}

bool ClsConversionBD::booCopiarRegistros(const QString &p_strOrigen, const QString &p_strDestino)
{
    try {
        // The source is held open read-only meanwhile, so no one can hold it exclusively.
        std::unique_ptr<platform::Database> origen = abrirOrigen(p_strOrigen);
        platform::EngineError error;
        std::unique_ptr<platform::Database> destino = platform::Database::open(p_strDestino, true, false, error);
        if (!destino)
            throw platform::EngineException(error);
        // A work copy, thrown away on any failure and put in place only once whole: its journal
        // stays in memory, so that nothing is made beside it that the run did not record (the
        // folder may be one others can write).
        destino->execute(QStringLiteral("PRAGMA journal_mode = MEMORY"));
        // By its URI in read-only mode, so that the engine itself never writes to it.
        destino->execute(QStringLiteral("ATTACH DATABASE ? AS origen"),
                         {QUrl::fromLocalFile(QFileInfo(p_strOrigen).absoluteFilePath()).toString(QUrl::FullyEncoded) +
                          QStringLiteral("?mode=ro")});
        // Confirms that mode=ro took effect before any row is read, and stops the run if it did
        // not.
        if (!destino->holdsReadOnly(QStringLiteral("origen")))
            throw RunError(platform::kEngineCannotOpenFile, p_strOrigen);
        // Attached for reading alone, for a limited time.
        destino->allowReadingOnlyOf(QStringLiteral("origen"));
        // The copying statements run on this connection, so it needs its own limit; the one set by
        // abrirOrigen belongs to the other handle.
        destino->limitTime(60000 + (QFileInfo(p_strOrigen).size() >> 20) * 1000);
        // Used on both ways out. The guards come off before the DETACH, and a failing DETACH is
        // swallowed so that it cannot replace the exception already on its way to the caller.
        auto soltar = [&] {
            destino->clearGuards();
            try {
                destino->execute(QStringLiteral("DETACH DATABASE origen"));
            } catch (...) {
            }
        };
        try {
            platform::Transaction transaccion(*destino);
            // Children first, so that no row is left referring to a parent already gone.
            for (auto tabla = m_colTablasRegistradas.rbegin(); tabla != m_colTablasRegistradas.rend(); ++tabla)
                if (tabla->booDatos)
                    destino->execute(QStringLiteral("DELETE FROM main.") + citar(tabla->strTabla));
            // Registration order, the reverse of the deletion: parents go in before the rows that
            // refer to them.
            for (const Tabla &tabla : m_colTablasRegistradas) {
                if (!tabla.booDatos)
                    continue;
                const QStringList deOrigen = columnas(*destino, QStringLiteral("origen"), tabla.strTabla);
                if (deOrigen.isEmpty())
                    throw RunError(platform::kEngineTableNotFound, QStringLiteral("No se encuentra la tabla '%1' en la base de datos '%2'.")
                                             .arg(tabla.strTabla, p_strOrigen));
                // Matched by name: the destination's columns that the source also has.
                QStringList comunes;
                // With ID, NOMBRE and NUEVA here and id, NOMBRE and VIEJA in the source, the list
                // is "ID", "NOMBRE": NUEVA takes its default and VIEJA is not carried over.
                for (const QString &columna : columnas(*destino, QStringLiteral("main"), tabla.strTabla))
                    if (deOrigen.contains(columna, Qt::CaseInsensitive))
                        comunes << citar(columna);
                const QString lista = comunes.join(QStringLiteral(", "));
                // The same list names the target and the selected columns, so values pair up by
                // name whatever the order in each table. Both arguments go in one arg() call,
                // which keeps a "%2" inside a table name from being replaced in turn.
                destino->execute(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM origen.%1").arg(citar(tabla.strTabla), lista));
            }
            transaccion.commit();
        } catch (...) {
            // The transaction object belongs to the try block and is already destroyed here, which
            // matters because SQLite refuses a DETACH inside an open transaction.
            soltar();
            throw;
        }
        soltar();
        return true;
    } catch (const std::exception &fallo) {
        aviso(RunError::describe(fallo), kTituloCopia);
        return false;
    }
}
