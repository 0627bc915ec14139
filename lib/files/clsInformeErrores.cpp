/*
 * Collects the errors found in one record as notes, and builds up a corrected copy of the record
 * alongside them. Each correction works on the result of the earlier ones, so the order of the
 * AgregarNota calls can matter. The count and the list of notices are both drawn from the notes;
 * starting another record needs Inicializar first.
 */
#include "clsInformeErrores.h"

#include "ClsCampo.h"
#include "FileSupport.h"
#include "HelperSupport.h"

#include <memory>

// The corrected record starts equal to the original, so it is usable even if no note changes it.
clsInformeErrores::clsInformeErrores(const QString &p_strFormato, const QString &p_strRegistro)
    : strFormato(p_strFormato), strRegistro(p_strRegistro), strRegistroCorregido(p_strRegistro)
{
}

// Assigning a fresh object also drops the notes of the previous record.
void clsInformeErrores::Inicializar(const QString &p_strFormato, const QString &p_strRegistro)
{
    *this = clsInformeErrores(p_strFormato, p_strRegistro);
}

void clsInformeErrores::AgregarNota(const ClsCampo &p_objCampo, int32_t p_lngFila, const QString &p_strValor,
                                    int32_t p_lngError, const QString &p_strDesCas, const QString &p_strDesEus)
{
    auto note = std::make_shared<clsInformeNota>();
    try {
        note->strCampo = p_objCampo.strNombreCampo();
        note->strDescripcionCampo = p_objCampo.strCampoDescripcion();
        note->strDescripcionCampoEus = p_objCampo.strCampoDescripcion(Idioma::euskera());
        note->lngFila = p_lngFila;
        note->strValor = p_strValor;
        note->lngContador = p_objCampo.lngContador();
        note->lngError = p_lngError;
        note->strDesCas = helpers::trimBlanks(p_strDesCas);
        note->strDesEus = helpers::trimBlanks(p_strDesEus);
        // Error number 1 is noted without any correction; every other number tries to put the
        // field's default in the record.
        if (p_lngError != 1) {
            const QString content = p_objCampo.strValorFichero_ValDefect();
            // The default value, not its content, goes through the field's formatting: the
            // content of a field with a prefix would be refused by its own type.
            QString corrected = strRegistroCorregido;
            QString message;
            // The assignment works on a copy that is kept only on success, so a refused value
            // cannot leave the record half changed.
            if (p_objCampo.BooAsignarValor(corrected, p_objCampo.strValorDefecto(), int16_t(p_lngFila), true,
                                           message))
                strRegistroCorregido = corrected;
            note->strValorCorregido = content;
            note->booCorregido = true;
        }
    } catch (const std::exception &error) {
        files::reportFailure(QStringLiteral("Agregar Nota"), error);
    }
    // This stands outside the try, so the error is noted even if filling in the details failed;
    // the note then holds what was set before the exception.
    colNotas.add(Variant(std::shared_ptr<ObjectBase>(note)));
}

int32_t clsInformeErrores::lngCorregidos() const
{
    int32_t count = 0;
    for (const auto &entry : colNotas) {
        const auto note = entry.value.objectAs<clsInformeNota>();
        if (note && note->booCorregido)
            ++count;
    }
    return count;
}

void clsInformeErrores::InformeModificaciones(Collection &p_colAvisos, const TextoCorreccion &p_Texto) const
{
    for (const auto &entry : colNotas) {
        const auto note = entry.value.objectAs<clsInformeNota>();
        // Corrected notes whose counter is 0 get no notice, though lngCorregidos counts them, so
        // the two totals can differ.
        if (!note || !note->booCorregido || note->lngContador == 0)
            continue;
        Collection warning;
        // The corrected content replaces the place marker of the text: "valor %1" with 000 gives
        // "valor 000".
        warning.add(Variant(QString(p_Texto.strTexto).arg(note->strValorCorregido)), QStringLiteral("ERROR_DESCRIPCION"));
        warning.add(Variant(p_Texto.idioma.texto(note->strDescripcionCampo, note->strDescripcionCampoEus)),
                    QStringLiteral("CAMPO_DESCRIPCION"));
        warning.add(Variant(note->strValor), QStringLiteral("CAMPO_VALOR"));
        // Notices are appended without clearing the collection, so the caller can gather those of
        // several records.
        p_colAvisos.add(Variant(warning));
    }
}
