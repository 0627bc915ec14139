/*
 * Changes a tax id in one column of one table and keeps the persons table in step, all inside one
 * transaction. The pairs added by booAgregarTabla serve twice: they are the list of columns that
 * may be changed, and the places searched to see whether the new value is in use.
 * booModificacionNif then asks the user or removes a leftover person row, updates, checks the
 * foreign keys and, if a person is wanting, has booDuplicarRegistro copy one. The persons settings
 * and the two question texts must be filled in before that call.
 */
#include "clsModNifPublica.h"

#include "HelperSupport.h"
#include "MessageBox.h"
#include "QORVA_MAIN.h"
#include "StorageEngine.h"

#include <QStringList>

namespace {

// The quotes let a name with spaces or a reserved word stand as an identifier. The name goes in
// unchanged, so pass only registered names, the persons settings or columns known to exist in the
// table.
QString nombreSql(const QString &p_strNombre) { return u'"' + p_strNombre + u'"'; }

// The pointer form of dynamic_cast gives null for another type instead of throwing, so the two
// error classes can be tried in turn. Any other exception counts as 0, which booModificacionNif
// answers with the error's own description.
int numeroError(const std::exception &p_error)
{
    if (const auto *motor = dynamic_cast<const platform::EngineException *>(&p_error))
        return motor->error().number;
    if (const auto *ejecucion = dynamic_cast<const RunError *>(&p_error))
        return ejecucion->number();
    return 0;
}

}  // namespace

bool clsModNifPublica::booAgregarTabla(const QString &p_strTabla, const QString &p_strCampoNif)
{
    // Stored trimmed, which is why booRegistrada trims only its arguments. A pair added twice does
    // no more than repeat one search.
    colTablas.emplace_back(p_strTabla.trimmed(), p_strCampoNif.trimmed());
    return true;
}

bool clsModNifPublica::booRegistrada(const QString &p_strTabla, const QString &p_strCampo) const
{
    for (const auto &[tabla, campo] : colTablas) {
        if (tabla.compare(p_strTabla.trimmed(), Qt::CaseInsensitive) == 0
            && campo.compare(p_strCampo.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool clsModNifPublica::booModificacionNif(const QString &p_strTabla, const QString &p_strCampoNif,
                                          const QString &p_strMensajeDup, const QString &p_strNifAnterior,
                                          const QString &p_strNifNuevo, platform::Database &p_Dtb,
                                          QString &p_strMensaje, const QString &p_strCampo, const Variant &p_varValor,
                                          const QString &p_strCampoMarcaError, const Variant &p_varValorErrorNif,
                                          bool &p_booExistente)
{
    // Both results are reset before the first return, so a refused call can't hand back the text
    // or the acceptance of an earlier one.
    p_strMensaje.clear();
    p_booExistente = false;
    // Names come from the registration and the persons settings only; optional columns must be
    // columns of the table.
    if (!booRegistrada(p_strTabla, p_strCampoNif)) {
        p_strMensaje = QStringLiteral("No se puede modificar el campo '%1' de la tabla '%2'.").arg(p_strCampoNif, p_strTabla);
        return false;
    }
    for (const QString &opcional : {p_strCampo, p_strCampoMarcaError}) {
        if (!opcional.trimmed().isEmpty() && !p_Dtb.hasField(p_strTabla, opcional.trimmed())) {
            p_strMensaje = QStringLiteral("La tabla '%1' no tiene el campo '%2'.").arg(p_strTabla, opcional);
            return false;
        }
    }
    const QString tabla = nombreSql(p_strTabla.trimmed());
    const QString campoNif = nombreSql(p_strCampoNif.trimmed());
    const QString personas = nombreSql(strTablaPersonas);
    const QString nifPersonas = nombreSql(strCampoNifPersonas);
    try {
        // Each return before commit() leaves the change undone. The object lives inside the try
        // block, so it is already destroyed when the outer catch runs.
        platform::Transaction transaccion(p_Dtb);
        bool enUso = false;
        for (const auto &[tablaUso, campoUso] : colTablas) {
            // All registered pairs are searched, not just the column being changed, because
            // another role's use of the value also counts. One row is proof enough, so the search
            // stops at the first hit.
            if (p_Dtb.read(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(nombreSql(tablaUso), nombreSql(campoUso)),
                           platform::Bindings{p_strNifNuevo})
                    .next()) {
                enUso = true;
                break;
            }
        }
        // A value in use belongs to somebody, so the user is asked. An unused one loses its
        // leftover person row; otherwise that old row would satisfy the foreign key check below
        // and the current person's data would not be copied.
        if (enUso) {
            const QString nombre =
                p_Dtb.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(nombreSql(strCampoNombrePersonas), personas, nifPersonas),
                             platform::Bindings{p_strNifNuevo})
                    .asText()
                    .trimmed();
            // Without a name there is nobody to show: no question is asked, p_booExistente stays
            // false and the change goes on.
            if (!nombre.isEmpty()) {
                const QString texto = strMSG_NifCoincidente + QStringLiteral("\n\n") + p_strNifNuevo + QStringLiteral(" - ")
                                      + nombre + QStringLiteral("\n\n") + strMSG_DeseaContinuar;
                // No and Cancel both end here with p_strMensaje empty, which tells the caller to
                // show nothing.
                if (platform::messageBox().show(QORVA_MAIN::kTituloAdministracion, texto, platform::MsgIcon::Question,
                                                platform::MsgButtons::YesNoCancel)
                    != platform::MsgAnswer::Yes)
                    return false;
                p_booExistente = true;
            }
        } else {
            // A person row that no role uses any more.
            p_Dtb.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(personas, nifPersonas),
                          platform::Bindings{p_strNifNuevo});
        }
        // With table T, column N and extra column C the statement becomes UPDATE "T" SET "N" = ?
        // WHERE "N" = ? AND "C" = ?.
        QString asignaciones = campoNif + QStringLiteral(" = ?");
        QString condicion = campoNif + QStringLiteral(" = ?");
        platform::Bindings valoresCondicion{p_strNifAnterior};
        if (!p_strCampo.trimmed().isEmpty()) {
            condicion += QStringLiteral(" AND %1 = ?").arg(nombreSql(p_strCampo.trimmed()));
            valoresCondicion.add(p_varValor);
        }
        // The mark is looked up under the old tax id, so this has to come before the UPDATE. NULL
        // is written into the SET part as a literal and therefore needs no binding.
        if (!p_strCampoMarcaError.trimmed().isEmpty()) {
            const QString marca = nombreSql(p_strCampoMarcaError.trimmed());
            platform::Bindings valoresMarca{p_strNifAnterior, p_varValorErrorNif};
            QString condicionMarca = campoNif + QStringLiteral(" = ? AND ") + marca + QStringLiteral(" = ?");
            if (!p_strCampo.trimmed().isEmpty()) {
                condicionMarca += QStringLiteral(" AND %1 = ?").arg(nombreSql(p_strCampo.trimmed()));
                valoresMarca.add(p_varValor);
            }
            if (p_Dtb.read(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(tabla, condicionMarca), valoresMarca).next())
                asignaciones += QStringLiteral(", %1 = NULL").arg(marca);
        }
        // The bindings follow the order of the question marks: the new value for SET first, then
        // the old value and the optional extra value for WHERE.
        platform::Bindings valores{p_strNifNuevo};
        for (const Variant &valor : valoresCondicion.positional())
            valores.add(valor);
        try {
            p_Dtb.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(tabla, asignaciones, condicion), valores);
        } catch (const std::exception &error) {
            // Only a duplicate key is answered here, with the caller's own text; other errors go
            // on to the outer catch.
            if (numeroError(error) == platform::kEngineDuplicateKey) {
                p_strMensaje = p_strMensajeDup;
                return false;
            }
            throw;
        }
        // The persons relation is checked when the change is committed: a new value without a
        // person row takes a copy of the old value's row first.
        if (p_Dtb.read(QStringLiteral("PRAGMA foreign_key_check(%1)").arg(tabla)).next()) {
            // The copy runs on the same connection and so inside this transaction: if the second
            // check still finds a broken reference, the copied person is undone too.
            if (!booDuplicarRegistro(p_Dtb, p_strNifAnterior, p_strNifNuevo))
                return false;
            if (p_Dtb.read(QStringLiteral("PRAGMA foreign_key_check(%1)").arg(tabla)).next())
                return false;
        }
        transaccion.commit();
        return true;
    } catch (const std::exception &error) {
        // A missing related record leaves p_strMensaje empty, so the caller shows nothing for it.
        // An error raised by commit() also arrives here.
        const int numero = numeroError(error);
        if (numero == platform::kEngineDuplicateKey)
            p_strMensaje = p_strMensajeDup;
        else if (numero != platform::kEngineRelatedRecordRequired)
            p_strMensaje = RunError::describe(error);
        // The user may already have accepted the existing value, but nothing was changed, so the
        // acceptance is withdrawn.
        p_booExistente = false;
        return false;
    }
}

bool clsModNifPublica::booDuplicarRegistro(platform::Database &p_Dtb, const QString &p_strNif, const QString &p_strNifNuevo)
{
    try {
        platform::RowReader fila =
            p_Dtb.read(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(nombreSql(strTablaPersonas), nombreSql(strCampoNifPersonas)),
                       platform::Bindings{p_strNif});
        if (!fila.next())
            return false;
        QStringList campos, marcas;
        platform::Bindings valores;
        // Names, question marks and values grow together, one per column, so their positions
        // match. Reading the columns from the row itself means a column added to the persons table
        // is copied without a change here.
        for (int i = 0; i < fila.fieldCount(); ++i) {
            const QString campo = fila.fieldName(i);
            campos << nombreSql(campo);
            marcas << QStringLiteral("?");
            // Compared without regard to case, because the setting may be spelled differently from
            // the column. If the column were missed, the copy would carry the old tax id.
            if (helpers::upperTrim(campo) == helpers::upperTrim(strCampoNifPersonas))
                valores.add(Variant(p_strNifNuevo));
            else if (fila.isNull(i) || fila.text(i).isEmpty())
                valores.add(Variant::null());
            else
                valores.add(fila.value(i));
        }
        p_Dtb.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(nombreSql(strTablaPersonas), campos.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                      valores);
        // The old person's row stays in place; nothing here deletes it.
        return true;
    } catch (const std::exception &error) {
        // The error ends here and does not reach the catch in booModificacionNif, so that method
        // returns false with an empty message.
        helpers::reportFailure(QString(), RunError::describe(error));
        return false;
    }
}
