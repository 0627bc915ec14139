#pragma once
// The declarant of one declaration: records "1" and "8" as the read loop hands them over.
// Every finding becomes a line of the error file through ColeccionarError; a check answers
// false for a grave finding and leaves warnings and messages out of its answer. Run-time
// failures are trapped by the member itself: an information box titled with its label, then
// the member goes on with its next step and answers false.
#include "Collection.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace zhm {

class clsPresentacion;
class clsDeclaracion;

// Whether the import marks hold the declarant's identifier (its NIF_DECLARANTE, EJERCICIO
// written as a number and PERIODO, joined).
bool booDeclaranteMarcado(clsPresentacion &p_objPresentacion, const Collection &p_colDeclarante);

// The declarant of one declaration: its "1" and "8" records and the "DECLARANTE" instance.
class clsDeclarante {
public:
    explicit clsDeclarante(clsDeclaracion *p_objDeclaracion) : objDeclaracion(p_objDeclaracion) {}
    clsDeclaracion *objDeclaracion;
    Collection colValores;
    QStringList colRegistros;
    bool booAdicionalCargado() const { return m_booAdicionalCargado; }
    // The values as the forms and the presentation's checks read them: colValores while the
    // declaration is read; once it is closed they are kept on disk by the presentation
    // (colValores is then empty) and this gives a copy read back from there, which a change
    // does not reach. Empty when they cannot be read.
    Collection colValoresDeclarante() const;
    // Where the presentation keeps the values of the closed declaration; -1 while in memory.
    qint64 lngValoresGuardados = -1;
    // Set while the opening line of a rectification laid out in two lines awaits its closing line.
    bool booOp_Rect_VariosRegistros = false;

    // EJERCICIO of the instance; 0 (and a box titled "EJERCICIO") before any record.
    int32_t lngEjercicio();
    // Loads a "1" or an "8" record: "827" when the presenter holds some lines but not two,
    // "804" out of order. The "1" is counted, its amounts checked against their limits; the
    // "8" completes the instance and runs the declarant rules, which clear
    // p_booDeclaranteCorrecto when the declarant is wrong. MARCA_IMPORTACION follows each record.
    bool booCargarRegistro(const QString &p_strRegistro, const QString &p_strTipo, bool &p_booDeclaranteCorrecto);

private:
    bool booValidarRegistroDeclarante(bool &p_booDeclaranteCorrecto);
    bool m_booAdicionalCargado = false;
};

}  // namespace zhm
