/*
 * Moves one custom format between its INI section and memory, and applies it to records. Loading
 * reads the format's own keys, then its fields, and ends by working out the field numbers, the
 * record length and the index of key fields. Identifying a record relies on that index, so it must
 * be worked out again after colCampos changes. Values taken from a record by field name have the
 * keys that validation looks up. Saving and loading trap exceptions, report them and return false.
 */
#include "clsFPFormato.h"

#include "CargaNumerada.h"
#include "FileSupport.h"
#include "KVG_FINI.h"
#include "RunError.h"

#include <limits>
#include <memory>

using files::reportFailure;

QString clsFPFormato::strClaveFormatoINI() const
{
    return clsFPCampo::sectionName(QStringLiteral("Formato"), lngNumero);
}

bool clsFPFormato::booGuardar(const QString &p_strFichero, int32_t p_lngNumero)
{
    const QString title = QStringLiteral("Guardar Formato Personalizado");
    bool passed = true;
    try {
        // The number has to be stored before the section name is built, because strClaveFormatoINI
        // reads lngNumero: 3 leads to section Formato03.
        lngNumero = p_lngNumero;
        const QString section = strClaveFormatoINI();
        KVG_FINI::EscribirINI(p_strFichero, section, QStringLiteral("NOMBRE"), strNombre);
        KVG_FINI::EscribirINI(p_strFichero, section, QStringLiteral("DES_CAS"), strDescripcionCAS);
        KVG_FINI::EscribirINI(p_strFichero, section, QStringLiteral("DES_EUS"), strDescripcionEUS);
        KVG_FINI::EscribirINI(p_strFichero, section, QStringLiteral("NUM_CAMPOS"), QString::number(colCampos.count()));
        int32_t position = 0;
        for (const auto &entry : colCampos) {
            ++position;
            const auto field = entry.value.objectAs<clsFPCampo>();
            // A field that cannot be saved only turns the result to false; the remaining fields
            // are still written, so after false the section may be partly updated.
            if (!field || !field->booGuardar(p_strFichero, section, position))
                passed = false;
        }
    } catch (const std::exception &error) {
        reportFailure(title, error);
        passed = false;
    }
    return passed;
}

bool clsFPFormato::booGuardarCampo(const QString &p_strFichero, const clsFPCampo &p_objCampo) const
{
    try {
        // The target section comes from two stored numbers, the format's and the field's. Both
        // must match the file's numbering, or another field's section is overwritten.
        return p_objCampo.booGuardar(p_strFichero, strClaveFormatoINI(), p_objCampo.lngNumero);
    } catch (const std::exception &error) {
        reportFailure(QStringLiteral("Guardar Campo"), error);
        return false;
    }
}

bool clsFPFormato::booCargar(const QString &p_strFichero, int32_t p_lngNumero)
{
    const QString title = QStringLiteral("Cargar Formato Personalizado");
    bool passed = true;
    lngNumero = p_lngNumero;
    // The old fields go before anything is read, so a failed load cannot leave them mixed with new
    // ones.
    colCampos = Collection();
    try {
        const QString section = strClaveFormatoINI();
        // Each text is cut to its first 255 characters, whatever the file holds.
        auto read = [&](const char *key, const char *defaultValue) {
            return KVG_FINI::strLeerINI(p_strFichero, section, QString::fromLatin1(key), QString::fromLatin1(defaultValue))
                .left(255);
        };
        strNombre = read("NOMBRE", "");
        strDescripcionCAS = read("DES_CAS", "");
        strDescripcionEUS = read("DES_EUS", "@");
        const int32_t fields = files::wholeNumber(read("NUM_CAMPOS", "0"));
        passed = files::booCargarNumerados<clsFPCampo>(colCampos, fields, title, [&](clsFPCampo &campo, int32_t numero) {
            return campo.booCargar(p_strFichero, section, numero);
        });
    } catch (const std::exception &error) {
        reportFailure(title, error);
        passed = false;
    }
    // This runs after a failed read too, so that length and key index describe the fields now in
    // colCampos and not those of the previous load.
    GenerarDatosCalculados();
    return passed;
}

void clsFPFormato::ObtenerValores(const QString &p_strRegistro, Collection &p_colValores,
                                  bool p_booRecuperarNoImportables, bool p_booRecuperarConNombre) const
{
    p_colValores.clear();
    forEachField([&](const clsFPCampo &field) {
        // The condition groups as (importable or asked for) before the choice. A field left out
        // still gets an entry with empty text, so its key exists for later lookups.
        const QString value =
            field.booImportable || p_booRecuperarNoImportables ? field.strExtraerValor(p_strRegistro) : QString();
        if (p_booRecuperarConNombre) {
            if (!p_colValores.tryAdd(Variant(value), field.strNombre))
                reportFailure(QStringLiteral("Obtener Valores"), RunError::standardDescription(kErrDuplicateKey));
        } else if (field.lngContador > 0) {
            // Two fields sharing a counter, say 5, both ask for K_5: the first value stays and the
            // second is reported. The caller gets no other sign of it, as the method returns
            // nothing.
            if (!p_colValores.tryAdd(Variant(value), QStringLiteral("K_") + QString::number(field.lngContador)))
                reportFailure(QStringLiteral("Obtener Valores"), RunError::standardDescription(kErrDuplicateKey));
        }
    });
}

bool clsFPFormato::booIdentificarRegistro(const QString &p_strRegistro) const
{
    // Without this test a format with no key fields would pass the loop unchecked and claim every
    // record.
    if (m_camposClave.count() == 0)
        return false;
    for (const auto &entry : m_camposClave) {
        const auto field = entry.value.objectAs<clsFPCampo>();
        // Both sides go through the same field's strValorClave, so record content and default are
        // compared in one form. The first key field that differs ends the search.
        if (!field || field->strValorClave(field->strExtraerValor(p_strRegistro)) != field->strValorClave(field->strValorDefecto))
            return false;
    }
    return true;
}

void clsFPFormato::GenerarDatosCalculados()
{
    m_longitud = 0;
    m_camposClave = Collection();
    int32_t number = 0;
    for (const auto &entry : colCampos) {
        const auto field = entry.value.objectAs<clsFPCampo>();
        if (!field)
            continue;
        field->lngNumero = ++number;
        // The length is the furthest end position, not the sum of the fields: fields ending at 25
        // and 10, in that order, give 25.
        m_longitud = qMax(m_longitud, field->lngPosicionFinal());
        if (field->booClave && !m_camposClave.tryAdd(entry.value, field->strNombre))
            reportFailure(QStringLiteral("Crear Indice Campos Clave"), RunError::standardDescription(kErrDuplicateKey));
    }
}

bool clsFPFormato::booValidar(const Collection &p_colDatos, Collection &p_colErrores,
                              bool p_booValidarCamposNoImportables, bool p_booValidarCamposObligatorios) const
{
    const QString title = QStringLiteral("Validar Registro Tipo '") + strNombre + QStringLiteral("'.");
    bool passed = true;
    forEachField([&](const clsFPCampo &field) {
        if (!field.booImportable && !p_booValidarCamposNoImportables)
            return;
        const Variant *item = p_colDatos.find(field.strNombre);
        // A value missing from the collection is the caller's mistake, not the record's, so it is
        // reported at once and not added to p_colErrores. The other fields are still validated.
        if (!item) {
            reportFailure(title, RunError::standardDescription(kErrInvalidProcedureCall));
            passed = false;
            return;
        }
        const QString value = item->toString();
        bool mandatory = false;
        bool type = false;
        if (field.booValidar(value, mandatory, type))
            return;
        passed = false;
        if (p_booValidarCamposObligatorios && mandatory)
            p_colErrores.add(Variant(QStringLiteral("Campo obligatorio vacío: '") + field.strNombre + QStringLiteral("'.")));
        if (type)
            p_colErrores.add(Variant(QStringLiteral("El campo '") + field.strNombre
                                     + QStringLiteral("' es númerico, pero tiene contenido alfanumérico: '") + value
                                     + QStringLiteral("'.")));
    });
    return passed;
}

void clsFPFormato::ObtenerDatosFormato(Collection &p_colDatos) const
{
    int32_t number = 0;
    forEachField([&](const clsFPCampo &field) {
        Collection description;
        description.add(Variant(strNombre));
        // The entries have no keys, so their order is what readers depend on. Counting here skips
        // the same entries as GenerarDatosCalculados and so gives the same numbers.
        description.add(Variant(++number));
        field.ObtenerDatosCampo(description);
        p_colDatos.add(Variant(description));
    });
}
