#pragma once
// clsInformeErrores: the correction report of one check of one record. It keeps the record as
// read, a corrected copy in which every correctable error (any note but number 1) has been
// replaced by the field's default content, and the notes in the order the errors were found.
// Created by the facade's correction (strCorregirErroresFormato) for one call.

#include "Collection.h"
#include "Idioma.h"
#include "clsInformeNota.h"

#include <QString>
#include <cstdint>

class ClsCampo;

// How a correction warning reads: its text, "%1" standing for the content assumed, and the
// language of the field's name. Without one, the Castilian text.
struct TextoCorreccion {
    QString strTexto = QStringLiteral("Contenido no numérico, se asume '%1'.");
    Idioma idioma;
};

class clsInformeErrores {
public:
    QString strFormato;
    QString strRegistro;
    QString strRegistroCorregido;
    Collection colNotas;  // clsInformeNota, without keys

    clsInformeErrores() = default;
    // A report of the record, the corrected one the same, without notes.
    clsInformeErrores(const QString &p_strFormato, const QString &p_strRegistro);
    // Starts over with a record: both records become it and the notes are dropped.
    void Inicializar(const QString &p_strFormato, const QString &p_strRegistro);
    // Adds a note for an error of `p_objCampo` in row `p_lngFila`; a note other than number 1
    // writes the field's default content into the corrected record. Failures: box "Agregar Nota",
    // the note is still appended.
    void AgregarNota(const ClsCampo &p_objCampo, int32_t p_lngFila, const QString &p_strValor, int32_t p_lngError,
                     const QString &p_strDesCas, const QString &p_strDesEus);
    int32_t lngCorregidos() const;
    // Appends one warning per corrected note of a field with a counter: a collection of
    // "ERROR_DESCRIPCION", "CAMPO_DESCRIPCION" and "CAMPO_VALOR", worded as p_Texto says.
    void InformeModificaciones(Collection &p_colAvisos, const TextoCorreccion &p_Texto = {}) const;
};
