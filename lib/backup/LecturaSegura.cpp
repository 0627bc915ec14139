// Read-only opening of outside databases, their integrity check and their design.

#include "LecturaSegura.h"

#include "StorageEngine.h"
#include "StorageFiles.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <memory>

namespace backup {

namespace {

// What a connection to an outside database may take: 10 s, and 1 s more per 4 MB of the file.
constexpr qint64 kLimiteBaseMs = 10000;

// The shift divides by 4 MiB and drops the remainder: a 10 MiB file gives 2, so 12000 ms, and
// anything under 4 MiB stays at 10000. A file that does not exist has size 0 and gets the base
// limit.
qint64 limite(const QString &p_strRuta)
{
    return kLimiteBaseMs + (std::max<qint64>(QFileInfo(p_strRuta).size(), 0) >> 22) * 1000;
}

// A file that cannot be opened gives an empty array and a short one fewer bytes than asked.
// Callers compare content or size, so both cases count as "not this format".
QByteArray inicio(const QString &p_strRuta, qint64 p_lngBytes)
{
    QFile fichero(p_strRuta);
    if (!fichero.open(QIODevice::ReadOnly))
        return {};
    return fichero.read(p_lngBytes);
}

// The objects the engine makes itself, as it makes them.
bool booNombreDelMotor(const QString &p_strTipo, const QString &p_strNombre, const QString &p_strTabla,
                       const Variant &p_Sql, bool &p_booComparar)
{
    const QString nombre = p_strNombre.toLower();
    // Says whether the object takes part in the comparison of designs; it has meaning only when
    // the function returns true.
    p_booComparar = true;
    if (p_strTipo == u"index" && p_Sql.isNull() && nombre.startsWith(QLatin1String("sqlite_autoindex_")))
        return true;
    // Past the automatic indexes, only a table registered under its own name can be the engine's;
    // a view or trigger with a reserved name is refused.
    if (p_strTipo != u"table" || p_strTabla.compare(p_strNombre, Qt::CaseInsensitive) != 0)
        return false;
    const QString sql = p_Sql.toString();
    if (nombre == u"sqlite_sequence")
        return sql == u"CREATE TABLE sqlite_sequence(name,seq)";
    // The query planner's statistics: data about the rows, not design.
    p_booComparar = false;
    // The definition must match to the letter. A table called sqlite_stat1 with other columns is
    // not accepted as the engine's.
    return (nombre == u"sqlite_stat1" && sql == u"CREATE TABLE sqlite_stat1(tbl,idx,stat)") ||
           (nombre == u"sqlite_stat4" && sql == u"CREATE TABLE sqlite_stat4(tbl,idx,neq,nlt,ndlt,sample)");
}

}  // namespace

// Returns null and fills p_strError when the file does not open. Otherwise the reading restriction
// and time limit are set before the connection is handed over, so no caller can run a query
// without them.
std::unique_ptr<platform::Database> abrirSoloLectura(const QString &p_strRuta, QString &p_strError)
{
    platform::EngineError error;
    std::unique_ptr<platform::Database> bd = platform::Database::open(p_strRuta, false, true, error);
    if (!bd) {
        p_strError = error.description;
        return nullptr;
    }
    bd->allowReadingOnly();
    bd->limitTime(limite(p_strRuta));
    return bd;
}

bool booEsFicheroJet(const QString &p_strRuta)
{
    // The 15-character signature starts at byte 4, after four bytes that are not looked at. A file
    // shorter than 20 bytes is turned down.
    const QByteArray inicioFichero = inicio(p_strRuta, 20);
    return inicioFichero.size() >= 20 &&
           (inicioFichero.mid(4, 15) == "Standard Jet DB" || inicioFichero.mid(4, 15) == "Standard ACE DB");
}

bool booEsBaseDatosPropia(const QString &p_strRuta)
{
    // The length 16 takes in the zero byte that ends the literal, which is part of the SQLite
    // header. An empty file fails here, although SQLite itself would open it as an empty database.
    return inicio(p_strRuta, 16) == QByteArray("SQLite format 3", 16);
}

bool booBaseDatosIntegra(const QString &p_strRuta, QString &p_strError)
{
    // The header is checked first, so a file of another kind gets a plain answer without the
    // engine having to go through it.
    if (!booEsBaseDatosPropia(p_strRuta)) {
        p_strError = QStringLiteral("not a database");
        return false;
    }
    return platform::checkIntegrity(p_strRuta, limite(p_strRuta), p_strError);
}

// Describes a database as sorted lines of the form "type|NAME|TABLE|sql", for booMismoDiseno to
// compare. Names are put in upper case and runs of blanks in the SQL become one space, so those
// differences do not count; the SQL's own letter case does. On failure the list may be half filled
// and must not be used.
bool booLeerDiseno(platform::Database &p_BD, QStringList &p_colObjetos, QString &p_strError)
{
    p_colObjetos.clear();
    try {
        platform::RowReader filas = p_BD.read(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_schema"));
        while (filas.next()) {
            const QString tipo = filas.text(0);
            const QString nombre = filas.text(1);
            // Taken literally: in a LIKE pattern "_" would stand for any character.
            if (nombre.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive)) {
                bool comparar = true;
                if (!booNombreDelMotor(tipo, nombre, filas.text(2), filas.value(3), comparar)) {
                    p_strError = QStringLiteral("reserved name %1").arg(nombre);
                    return false;
                }
                if (!comparar)
                    continue;
            }
            p_colObjetos << tipo + u'|' + nombre.toUpper() + u'|' + filas.text(2).toUpper() + u'|' +
                                filas.text(3).simplified();
        }
        // Stored queries with parameters are rows of a table of the engine's own prefix.
        if (!p_BD.scalar(QStringLiteral("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'MSysQueryDefs'"))
                 .isNull()) {
            // Each stored query becomes a line with all its column values, so a changed query
            // counts as a changed design. The table is looked up in the schema first because
            // reading it where it does not exist would fail.
            platform::RowReader consultas = p_BD.read(QStringLiteral("SELECT * FROM MSysQueryDefs"));
            while (consultas.next()) {
                QStringList valores;
                for (int i = 0; i < consultas.fieldCount(); ++i)
                    valores << consultas.text(i);
                p_colObjetos << QStringLiteral("query|") + valores.join(u'|');
            }
        }
    } catch (const std::exception &fallo) {
        p_strError = QString::fromUtf8(fallo.what());
        return false;
    }
    // Sorting makes the result independent of the order in which the objects were created.
    p_colObjetos.sort();
    return true;
}

// True only if both files have the same objects, apart from optional tables the first one lacks.
// The names in p_colOpcionales must be in upper case, as booLeerDiseno writes them.
bool booMismoDiseno(const QString &p_strBD, const QString &p_strPlantilla, QString &p_strError,
                    const QStringList &p_colOpcionales)
{
    QStringList propio;
    QStringList enviado;
    for (const auto &[ruta, objetos] : {std::pair{p_strBD, &propio}, std::pair{p_strPlantilla, &enviado}}) {
        std::unique_ptr<platform::Database> bd = abrirSoloLectura(ruta, p_strError);
        if (!bd || !booLeerDiseno(*bd, *objetos, p_strError))
            return false;
    }
    // A table that may be missing is left out of the template's design when the file lacks it.
    auto deTabla = [](const QString &p_strObjeto) { return p_strObjeto.section(u'|', 2, 2); };
    // Lines are matched by their table, the third part, so an absent table's indexes and triggers
    // leave the template's design with it: "index|IX_A|TABLA|..." belongs to "TABLA". An optional
    // table that is present must still match in full.
    for (const QString &tabla : p_colOpcionales) {
        bool tiene = false;
        for (const QString &objeto : propio)
            tiene = tiene || deTabla(objeto) == tabla;
        if (!tiene)
            enviado.removeIf([&](const QString &p_strObjeto) { return deTabla(p_strObjeto) == tabla; });
    }
    // Both lists are sorted, so a plain comparison finds any missing, extra or altered object on
    // either side.
    if (propio != enviado) {
        p_strError = QStringLiteral("the design differs from the template's");
        return false;
    }
    return true;
}

}  // namespace backup
