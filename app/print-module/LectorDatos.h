#pragma once
// LectorDatos: the records of one data file taken in their sequence into a presentation. The
// read loop of clsMain identifies each record's kind and hands it to the member of that kind;
// this reader knows where in the sequence it stands (presenter "0" and "6", then each
// declaration's "1", "8" and its "2"/"9" lines) and reports a record out of order, missing or
// repeated from one table of sequence findings.
//
// Each member answers false when the reading must stop; the finding that stops it is written
// to the error file through the run controller. Members may throw what the record's own
// loading throws: the read loop traps it.
#include "Currency.h"

#include <QString>

#include <cstdint>
#include <map>

namespace gpro {
class clsGestorProgreso;
}

namespace zhm {

class clsMain;
class clsPresentacion;
class clsDeclaracion;

class LectorDatos {
public:
    // p_lngLongitud: the data file's size, for the progress. Each record member takes only the
    // kinds written beside it: another kind is the caller's mistake.
    LectorDatos(clsMain &p_objMain, clsPresentacion &p_objPresentacion, gpro::clsGestorProgreso &p_objProgreso,
                qint64 p_lngLongitud);

    bool booPresentador(const QString &p_strRegistro, const QString &p_strTipo);  // "0", "6"
    bool booDeclarante(const QString &p_strRegistro, const QString &p_strTipo);   // "1"
    bool booAdicional(const QString &p_strRegistro, const QString &p_strTipo);    // "8"
    bool booOperacion(QString &p_strRegistro, const QString &p_strTipo);          // "2", "9"
    // A record of no kind of the sequence.
    bool booDesconocido();
    // After the last record of a reading that was not cancelled: what the whole file must hold.
    // p_booFallo: the reading already failed (only the checks that still apply are made).
    bool booFinal(bool p_booFallo);

    // The reference of the last declaration whose declarant was read.
    const QString &strUltimaReferencia() const { return m_strUltimaReferencia; }
    bool booErrorDeclaracion() const { return m_booErrorDeclaracion; }
    bool booPresentadorLeido() const { return booReg0; }
    // Declarations read so far.
    int32_t lngDeclaraciones() const;

private:
    // The findings of the sequence, each written by Reportar from its row of one table.
    enum class Falta {
        SeisSinCero,                 // a "6" before its "0"
        PresentadorTrasDeclaracion,  // a "0" or "6" after a declaration began
        DeclaranteSinSeis,           // a "1" after a "0" without its "6"
        DeclaracionSinOperaciones,   // a declaration closed without "2" or "9"
        AdicionalSinDeclaracion,     // an "8" before any "1"
        AdicionalRepetido,           // a second "8" of one declaration
        OperacionSinAdicional,       // a "2" or "9" after a "1" without its "8"
        OperacionSinDeclarante,      // a "2" or "9" without a (correct) declarant
        OperacionSinRegistros,       // a "2" or "9" before both declarant records were kept
        TipoDesconocido,             // a record of no kind of the sequence
        PresentadorSinDeclaraciones, // presenter records and no declaration
        VariasSinPresentador,        // several declarations without presenter records
    };
    void Reportar(Falta p_falta);

    // Closes the declaration being read: its operations are checked against its declared totals.
    bool booCerrarDeclaracion(clsDeclaracion &p_objDeclaracion);
    void Progreso();
    QString strTextoProgreso(const QString &p_strCodigo, const QString &p_strDetalle);
    bool booLongitud(const QString &p_strRegistro, const QString &p_strTipo);
    clsDeclaracion *objActual() const;

    clsMain &m_objMain;
    clsPresentacion &m_objPresentacion;
    gpro::clsGestorProgreso &m_objProgreso;
    qint64 m_lngLongitud = 0;
    Currency m_curLeido;

    // Where in the sequence the reading stands.
    bool booReg0 = false;         // a "0" was read
    bool booReg6 = false;         // a "6" was read
    bool booReg1 = false;         // the current declaration's "1" was read
    bool booReg8 = false;         // the current declaration's "8" was read
    bool booRegOperador = false;  // the current declaration has a "2" or "9"
    bool m_booDeclaranteCorrecto = true;
    bool m_booErrorDeclaracion = false;
    int32_t m_lngContador = 0;     // "1" records read
    QString m_strUltimaReferencia;

    // The messages of the progress lines, looked up once: the operation lines change them often.
    std::map<QString, QString> m_mensajesProgreso;
    QString m_strTextoOperaciones;
    int32_t m_lngContadorProgreso = -1;
};

}  // namespace zhm
