/*
 * Keeps the set of import marks in table MARCAS_IMPORTACION and writes it out as a text file for
 * the print module. Members that take an identifier pass it through helpers::upperTrim first, so a
 * mark made by booMarcar is found again whatever case or outer blanks the caller uses. Each body
 * runs as a lambda under helpers::atrapar and sets a captured resultado that starts as false, so a
 * step that throws leaves the answer false. The other members expect the table that booComprobarBD
 * checks for or creates.
 */
#include "clsGestorMarImpPA.h"

#include "Atrapar.h"
#include "CodePage.h"
#include "HelperSupport.h"
#include "MessageBox.h"
#include "ProfileFile.h"
#include "StorageEngine.h"

#include <QSaveFile>

using platform::Bindings;

namespace {

const QString kTabla = QStringLiteral("MARCAS_IMPORTACION");
const QString kColumna = QStringLiteral("IDENTIFICADOR");
// Compared with the trimmed, upper-cased text: 50 characters pass, 51 are refused.
constexpr qsizetype kLongitudMaxima = 50;

// A statement whose failure shows nothing: its answer is the step's result.
bool sinCaja(const std::function<void()> &p_paso)
{
    // Used where a failure is answered by false alone, or is told in a box with the caller's own
    // wording in place of the general one.
    return helpers::sinAviso(p_paso);
}

}  // namespace

bool clsGestorMarImpPA::booMarcar(const QString &p_strIdentificador, platform::Database &p_Dtb)
{
    bool resultado = false;
    helpers::atrapar(QStringLiteral("booMarcar"), [&] {
        const QString identificador = helpers::upperTrim(p_strIdentificador);
        if (identificador.isEmpty()) {
            // Nothing to mark counts as done, although booMarcado answers false for the same empty
            // identifier.
            resultado = true;
            return;
        }
        // The column is TEXT(50), which the engine does not enforce: refused here as the
        // original engine would refuse it.
        if (identificador.size() > kLongitudMaxima)
            return;
        // Delete and insert in one savepoint: a failed insert keeps the mark there was.
        resultado = sinCaja([&] {
            // An exception before commit undoes the delete as well. The delete is needed because
            // the table made by booComprobarBD has no unique key: marking "A1" twice would
            // otherwise leave two rows.
            platform::Transaction punto(p_Dtb);
            p_Dtb.execute(QStringLiteral("DELETE FROM MARCAS_IMPORTACION WHERE IDENTIFICADOR = ?"),
                          Bindings{identificador});
            p_Dtb.execute(QStringLiteral("INSERT INTO MARCAS_IMPORTACION (IDENTIFICADOR) VALUES (?)"),
                          Bindings{identificador});
            punto.commit();
        });
    });
    return resultado;
}

bool clsGestorMarImpPA::booDesMarcar(const QString &p_strIdentificador, platform::Database &p_Dtb,
                                     bool p_booTodosLosQueComiencenPor)
{
    bool resultado = false;
    helpers::atrapar(QStringLiteral("booDesMarcar"), [&] {
        const QString identificador = helpers::upperTrim(p_strIdentificador);
        // Must come before the statement: with the flag, an empty prefix has length 0 and would
        // match every row that holds a text, clearing the table.
        if (identificador.isEmpty()) {
            resultado = true;
            return;
        }
        // For a prefix the identifier is bound twice, once for its length and once for the
        // comparison. "AB1" has 3 characters, so "AB12023" is removed, as its first 3 are equal,
        // while "AB22023" stays.
        resultado = sinCaja([&] {
            if (p_booTodosLosQueComiencenPor)
                // Compared character by character: no pattern, so "_" or "%" match only themselves.
                p_Dtb.execute(QStringLiteral("DELETE FROM MARCAS_IMPORTACION "
                                             "WHERE substr(IDENTIFICADOR, 1, length(?)) = ?"),
                              Bindings{identificador, identificador});
            else
                p_Dtb.execute(QStringLiteral("DELETE FROM MARCAS_IMPORTACION WHERE IDENTIFICADOR = ?"),
                              Bindings{identificador});
        });
    });
    return resultado;
}

bool clsGestorMarImpPA::booMarcado(const QString &p_strIdentificador, platform::Database &p_Dtb)
{
    bool resultado = false;
    helpers::atrapar(QStringLiteral("booMarcado"), [&] {
        const QString identificador = helpers::upperTrim(p_strIdentificador);
        if (identificador.isEmpty())
            return;
        platform::RowReader filas =
            p_Dtb.read(QStringLiteral("SELECT IDENTIFICADOR FROM MARCAS_IMPORTACION WHERE IDENTIFICADOR = ?"),
                       Bindings{identificador});
        // One row settles the answer. A read that throws leaves false too, so false can also mean
        // that the table could not be read.
        resultado = filas.next();
    });
    return resultado;
}

bool clsGestorMarImpPA::booComprobarBD(platform::Database &p_Dtb)
{
    bool resultado = false;
    helpers::atrapar(QStringLiteral("booComprobarBD"), [&] {
        QString tabla;
        // The match ignores case and outer blanks, so tabla keeps the name as the database spells
        // it for the steps that need the exact name. Still empty after the loop, it means there is
        // no such table.
        for (const QString &nombre : p_Dtb.tableNames())
            if (helpers::upperTrim(nombre) == kTabla)
                tabla = nombre;
        if (!tabla.isEmpty()) {
            for (const platform::FieldInfo &campo : p_Dtb.fields(tabla))
                if (helpers::upperTrim(campo.name) == kColumna) {
                    // A table that has the column is accepted as it stands; the column's type and
                    // any other columns are not looked at.
                    resultado = true;
                    return;
                }
            const auto respuesta = platform::messageBox().show(
                QString(), QStringLiteral("Ya existe la tabla '") + tabla + QStringLiteral("' ¿Desea eliminarla?"),
                platform::MsgIcon::Question, platform::MsgButtons::YesNo);
            if (respuesta != platform::MsgAnswer::Yes)
                return;
            // A table name cannot be bound like a value, so it is put in double quotes with inner
            // ones doubled. A failed drop gets its own box and stops before the CREATE.
            if (!sinCaja([&] { p_Dtb.execute(QStringLiteral("DROP TABLE \"") + QString(tabla).replace(u'"', QStringLiteral("\"\"")) + u'"'); })) {
                platform::messageBox().show(QString(),
                                            QStringLiteral("No se pudo eliminar la tabla existente '") + tabla +
                                                QStringLiteral("'."),
                                            platform::MsgIcon::Information, platform::MsgButtons::Ok);
                return;
            }
        }
        // Reached either when no table was found or when the old one has just been dropped.
        if (!sinCaja([&] { p_Dtb.execute(QStringLiteral("CREATE TABLE MARCAS_IMPORTACION (IDENTIFICADOR TEXT(50))")); })) {
            platform::messageBox().show(QString(), QStringLiteral("No se pudo crear la tabla de marcas de importación."),
                                        platform::MsgIcon::Information, platform::MsgButtons::Ok);
            return;
        }
        resultado = true;
    });
    return resultado;
}

bool clsGestorMarImpPA::booGenerarFicheroMarcas(platform::Database &p_Dtb, const QString &p_strFicheroMarcas,
                                                const QString &p_strFicheroParametros)
{
    const QString titulo = QStringLiteral("booGenerarFicheroMarcas");
    bool resultado = false;
    helpers::atrapar(titulo, [&] {
        // Read before the file is opened, so a query that throws here leaves the target untouched.
        // With no marks the loop writes nothing, yet the empty file is still committed and named
        // in the parameter file.
        platform::RowReader filas = p_Dtb.read(
            QStringLiteral("SELECT IDENTIFICADOR FROM MARCAS_IMPORTACION ORDER BY IDENTIFICADOR"));
        // Written beside the target and renamed over it: a reader never sees half a file,
        // and a failed run leaves the previous file as it was.
        QSaveFile fichero(p_strFicheroMarcas);
        if (!fichero.open(QIODevice::WriteOnly))
            throw RunError(kErrPathFileAccess, fichero.errorString());
        bool correcto = true;
        while (filas.next()) {
            if (filas.isNull(0))
                continue;
            const QString identificador = helpers::upperTrim(filas.text(0));
            if (identificador.isEmpty())
                continue;
            const QByteArray linea = platform::toAnsi(identificador) + "\r\n";
            // A short count or -1 both mean that the line was not fully written. The failure is
            // shown here, and correcto carries it past the loop.
            if (fichero.write(linea) != linea.size()) {
                helpers::reportFailure(titulo, fichero.errorString());
                correcto = false;
            }
        }
        if (!correcto) {
            // The failure has already been shown, so this returns with false; a throw would bring
            // up a second box.
            fichero.cancelWriting();
            return;
        }
        // Committed before the parameter file is touched, so the key is only set once the marks
        // file is complete. If setting the key fails, the new marks file stays in place but the
        // answer is false.
        if (!fichero.commit())
            throw RunError(kErrPathFileAccess, fichero.errorString());
        // Without this key the print module would take imported declarations as keyed.
        if (!platform::writeProfileString(p_strFicheroParametros, QStringLiteral("KVO"),
                                          QStringLiteral("FicheroMarcasImportacion"), p_strFicheroMarcas))
            throw RunError(kErrPathFileAccess, helpers::settingsWriteFailure(QStringLiteral("FicheroMarcasImportacion"),
                                                             QStringLiteral("KVO"), p_strFicheroParametros,
                                                             p_strFicheroMarcas));
        resultado = true;
    });
    return resultado;
}
