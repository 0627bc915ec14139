/*
 * Keeps the formats of one settings file in colFormatos, keyed by name, and uses them to read,
 * check and build records. Loading fills the collection, numbers the formats and remembers the
 * path, which later single-field saves write to. For a record read, a format is found by name or
 * by identification and then extracts and validates the values; for a record built, each field's
 * output is laid over a blank line. Formats can also be imported from the file processor's own
 * definitions. Failures are caught in each public operation and reported in a box rather than
 * thrown on.
 */
#include "clsFPFichero.h"

#include "CargaNumerada.h"
#include "ClsFormato.h"
#include "FileSupport.h"
#include "HelperSupport.h"
#include "KVG_FINI.h"
#include "RunError.h"
#include "clsProcesadorFicheros.h"

#include <limits>
#include <memory>

using files::itemAs;
using files::reportFailure;

// The reference points at the object held by colFormatos, so it must not outlive that entry. An
// item of another type raises a type mismatch, which is why callers look formats up inside a try.
clsFPFormato &clsFPFichero::formatNamed(const QString &name) const
{
    clsFPFormato *format = itemAs<clsFPFormato>(colFormatos.item(name));
    if (!format)
        throw RunError::fromNumber(kErrTypeMismatch);
    return *format;
}

bool clsFPFichero::booCargar(const QString &p_strFichero)
{
    const QString title = QStringLiteral("Cargar Formato");
    // Emptied before anything is read: after a failed load the previous formats are gone, and
    // whatever was loaded before the failure may remain.
    colFormatos = Collection();
    bool passed = true;
    try {
        strDescripcionCAS = KVG_FINI::strLeerINI(p_strFichero, QStringLiteral("General"), QStringLiteral("DES_CAS"), {}).left(255);
        strDescripcionEUS = KVG_FINI::strLeerINI(p_strFichero, QStringLiteral("General"), QStringLiteral("DES_EUS"), {}).left(255);
        const int32_t formats = files::wholeNumber(
            KVG_FINI::strLeerINI(p_strFichero, QStringLiteral("General"), QStringLiteral("NUM_FORMATOS"), {}));
        passed = files::booCargarNumerados<clsFPFormato>(colFormatos, formats, title, [&](clsFPFormato &formato, int32_t numero) {
            return formato.booCargar(p_strFichero, numero);
        });
    } catch (const std::exception &error) {
        reportFailure(title, error);
        passed = false;
    }
    if (!passed)
        return false;
    GenerarDatosCalculados();
    // Stored only after every format loaded, so a failed load leaves the earlier path, or none, in
    // place.
    m_fichero = p_strFichero;
    return true;
}

bool clsFPFichero::booGuardarCampo(const QString &p_strFormato, const QString &p_strCampo)
{
    const QString title = QStringLiteral("Guadar Campo: '") + p_strCampo + QStringLiteral("' del Formato '") + p_strFormato
                          + QStringLiteral("'.");
    if (m_fichero.isEmpty()) {
        reportFailure(title, QStringLiteral("No se puede guardar un campo sin haber cargado antes el fichero."));
        return false;
    }
    try {
        // Numbers are refreshed before use because the field's lngNumero selects the section
        // written; a stale one would overwrite another field's section.
        GenerarDatosCalculados();
        const clsFPFormato &format = formatNamed(p_strFormato);
        const auto field = format.colCampos.item(p_strCampo).objectAs<clsFPCampo>();
        if (!field)
            throw RunError::fromNumber(kErrTypeMismatch);
        return field->booGuardar(m_fichero, format.strClaveFormatoINI(), field->lngNumero);
    } catch (const std::exception &error) {
        reportFailure(title, error);
        return false;
    }
}

bool clsFPFichero::booModificarCampo(const QString &p_strFormato, const std::shared_ptr<clsFPCampo> &p_objCampo)
{
    const QString title = QStringLiteral("Modificar Campo");
    clsFPFormato *format = nullptr;
    try {
        format = &formatNamed(p_strFormato);
    } catch (const std::exception &error) {
        reportFailure(title, error);
        files::reportPlain(QStringLiteral("No se pudo hallar el formato '") + p_strFormato + QStringLiteral("'."));
        return false;
    }
    // The new field is matched to the old by its own name, so a field cannot be renamed this way;
    // a null pointer ends in the same message with an empty name.
    const QString name = p_objCampo ? p_objCampo->strNombre : QString();
    if (!p_objCampo || !format->colCampos.contains(name)) {
        reportFailure(title, RunError::standardDescription(kErrInvalidProcedureCall));
        files::reportPlain(QStringLiteral("No se pudo encontrar el campo '") + name + QStringLiteral("' del formato '")
                           + p_strFormato + QStringLiteral("'."));
        return false;
    }
    try {
        const Variant item{std::shared_ptr<ObjectBase>(p_objCampo)};
        const QString parked = name + QStringLiteral("_BORRAR");
        // Replaces the field without losing its place, going through a temporary key because the
        // old entry still holds the name. With A, B, C and a new B: A, B_BORRAR, B, C; the old B
        // is removed; the new one is added again as B before B_BORRAR; the temporary entry is
        // removed, leaving A, B, C.
        format->colCampos.addBefore(item, parked, name);
        format->colCampos.remove(name);
        format->colCampos.addBefore(item, name, parked);
        format->colCampos.remove(parked);
        format->GenerarDatosCalculados();
        // With no file loaded the change lives in memory only and counts as done. If the save
        // below fails, the change in memory stays.
        if (m_fichero.isEmpty())
            return true;
        return format->booGuardarCampo(m_fichero, *p_objCampo);
    } catch (const std::exception &error) {
        reportFailure(title, error);
        return false;
    }
}

bool clsFPFichero::booGuardar(const QString &p_strFichero)
{
    const QString title = QStringLiteral("Guardar Formato");
    bool passed = true;
    try {
        KVG_FINI::EscribirINI(p_strFichero, QStringLiteral("General"), QStringLiteral("DES_CAS"), strDescripcionCAS);
        KVG_FINI::EscribirINI(p_strFichero, QStringLiteral("General"), QStringLiteral("DES_EUS"), strDescripcionEUS);
        KVG_FINI::EscribirINI(p_strFichero, QStringLiteral("General"), QStringLiteral("NUM_FORMATOS"),
                              QString::number(colFormatos.count()));
        int32_t number = 0;
        for (const auto &entry : colFormatos) {
            // Counted before the entry is checked, so section numbers follow positions in the
            // collection. One format that fails makes the answer false, but the rest are still
            // written.
            ++number;
            const auto format = entry.value.objectAs<clsFPFormato>();
            if (!format || !format->booGuardar(p_strFichero, number))
                passed = false;
        }
    } catch (const std::exception &error) {
        reportFailure(title, error);
        passed = false;
    }
    return passed;
}

bool clsFPFichero::booFTO_MAC(const QString &p_strRegistro, Collection &p_colValores, QString &p_strFormato,
                              bool p_booValidar, bool p_booRecuperarValoresNoImportables, Collection *p_colErrores)
{
    return booRecuperarValoresRegistro(p_strRegistro, p_colValores, p_strFormato, p_booValidar,
                                       p_booRecuperarValoresNoImportables, p_colErrores, true);
}

bool clsFPFichero::booRecuperarValoresRegistro(const QString &p_strRegistro, Collection &p_colValores,
                                               QString &p_strFormato, bool p_booValidar,
                                               bool p_booRecuperarValoresNoImportables, Collection *p_colErrores,
                                               bool p_booPorContador)
{
    Collection ownMessages;
    Collection &messages = p_colErrores ? *p_colErrores : ownMessages;
    try {
        // An empty name asks for identification, where the first format that accepts the record
        // wins, so collection order matters. The name found is written back to the caller: reusing
        // that variable for the next record skips identification unless it is cleared first.
        if (p_strFormato.isEmpty()) {
            for (const auto &entry : colFormatos) {
                const auto format = entry.value.objectAs<clsFPFormato>();
                if (format && format->booIdentificarRegistro(p_strRegistro)) {
                    p_strFormato = format->strNombre;
                    break;
                }
            }
            if (p_strFormato.isEmpty()) {
                messages.add(Variant(QStringLiteral("El registro no pertenece a ninguno de los formatos posibles")));
                return false;
            }
        }
        const clsFPFormato &format = formatNamed(p_strFormato);
        format.ObtenerValores(p_strRegistro, p_colValores, p_booRecuperarValoresNoImportables, !p_booPorContador);
        // Values already extracted stay in p_colValores when validation fails; the reasons go to
        // the message collection, not to a box.
        if (p_booValidar && !format.booValidar(p_colValores, messages, false, true))
            return false;
        return true;
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Validar Registro"), error);
        return false;
    }
}

bool clsFPFichero::booImportarFormato(const clsProcesadorFicheros &p_ProcesadorFicheros, const Collection *p_colFormatos)
{
    const QString title = QStringLiteral("Importar Formato");
    const Collection source = p_ProcesadorFicheros.colFormatos();
    QList<Variant> work;
    if (!p_colFormatos) {
        // Without a selection all positions are taken from last to first: three source formats are
        // added as 3, 2, 1.
        for (int position = source.count(); position >= 1; --position)
            work << Variant(int32_t(position));
    } else {
        for (const auto &entry : *p_colFormatos)
            work << entry.value;
    }
    bool passed = true;
    for (const Variant &wanted : work) {
        try {
            // Text in the selection is a format name, anything else a position counted from 1.
            const Variant *item = wanted.isString() ? source.find(wanted.toString()) : source.at(wanted.asLong());
            const ClsFormato *database = item ? itemAs<ClsFormato>(*item) : nullptr;
            if (!database)
                throw RunError::fromNumber(kErrSubscriptOutOfRange);
            if (database->booTieneTabla()) {
                files::reportPlain(QStringLiteral("No se puede importar el formato '") + database->strNombre()
                                   + QStringLiteral("' ya que contiene tablas."));
                // A format with tables is skipped with a notice but does not turn the answer
                // false.
                continue;
            }
            auto format = std::make_shared<clsFPFormato>();
            format->strNombre = database->strNombre();
            for (const auto &entry : database->colCampos()) {
                const ClsCampo *origin = itemAs<ClsCampo>(entry.value);
                if (!origin)
                    continue;
                auto field = std::make_shared<clsFPCampo>();
                field->strNombre = origin->strNombreCampo();
                field->booClave = origin->booDefineTipo();
                field->booObligatorio = origin->booObligatorio();
                field->lnglongitud = origin->lngLongRealCampo();
                field->lngPosicionInicial = origin->lngPosicionInicial(0);
                field->strDescripcionCAS = origin->strCampoDescripcion();
                field->strDescripcionEUS = QStringLiteral("@");
                // The fields that define the record type become key fields, and those same fields
                // are marked as not modifiable.
                field->booModificable = !origin->booDefineTipo();
                field->booImportable = origin->booImportable();
                field->strValorDefecto = origin->strCampoCiego();
                const QString type = origin->strTipoCampo();
                if (type == QStringLiteral("NUM") || type == QStringLiteral("FTO_CENT")) {
                    field->strTipo = QStringLiteral("NUM");
                } else {
                    // An unknown type is only announced: the field is still imported as TXT and
                    // the answer is unaffected.
                    if (type != QStringLiteral("TXT"))
                        files::reportPlain(QStringLiteral("Campo de tipo no convertible '") + type
                                           + QStringLiteral("' , se asume TEXTO.\r\n Formato: ") + format->strNombre
                                           + QStringLiteral("\r\n Campo: ") + field->strNombre);
                    field->strTipo = QStringLiteral("TXT");
                }
                field->lngContador = origin->lngContador();
                format->colCampos.add(Variant(std::shared_ptr<ObjectBase>(field)), field->strNombre);
            }
            format->GenerarDatosCalculados();
            // Added after the formats already held. The format's lngNumero is not set here but by
            // the next GenerarDatosCalculados of this class.
            colFormatos.add(Variant(std::shared_ptr<ObjectBase>(format)), format->strNombre);
        } catch (const std::exception &error) {
            reportFailure(title, error);
            passed = false;
        }
    }
    return passed;
}

QString clsFPFichero::strGenerarRegistro(const QString &p_strFormato, const Collection &p_colValores)
{
    try {
        const clsFPFormato &format = formatNamed(helpers::trimBlanks(p_strFormato));
        QString record(format.lnglongitud(), u' ');
        bool refused = false;
        bool failed = false;
        format.forEachField([&](const clsFPCampo &field) {
            // A field without a valid start is noted and the walk goes on; the error is raised
            // after it, so no partial record is returned.
            if (field.lngPosicionInicial <= 0) {
                failed = true;
                return;
            }
            const QString output = field.strObtenerValorSalida(p_colValores, &refused);
            const int start = field.lngPosicionInicial - 1;
            // The piece is bounded by its text, the field width and the room left, so the record
            // never grows: in a record of 10, a field at 9 with width 5 writes min(5, 2) = 2
            // characters. A start past the end gives 0 and writes nothing.
            const int count = int(qMin<qsizetype>(qMin<qsizetype>(output.size(), qMax(0, field.lnglongitud)),
                                                  qMax<qsizetype>(0, record.size() - start)));
            if (count > 0)
                record.replace(start, count, output.left(count));
        });
        if (failed)
            throw RunError::fromNumber(kErrInvalidProcedureCall);
        // One refused value discards the whole record, since its field would otherwise be left
        // blank.
        return refused ? QString() : record;
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Generar Registro"), error);
        return QString();
    }
}

void clsFPFichero::GenerarDatosCalculados()
{
    int32_t number = 0;
    for (const auto &entry : colFormatos) {
        if (const auto format = entry.value.objectAs<clsFPFormato>()) {
            // Numbers run from 1 in collection order, and only formats take one.
            format->lngNumero = ++number;
            format->GenerarDatosCalculados();
        }
    }
}

void clsFPFichero::ObtenerDatosFormato(const QString &p_strFormato, Collection &p_colDatos) const
{
    try {
        formatNamed(p_strFormato).ObtenerDatosFormato(p_colDatos);
    } catch (const std::exception &error) {
        // There is no result to test: after a failure the caller has only the box and whatever
        // entries were already added.
        reportFailure(QStringLiteral("Obtener datos Formato"), error);
    }
}
