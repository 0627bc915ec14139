#pragma once
// The operation group of one declaration: records "2" and "9" as the read loop hands them over.
// Every finding becomes a line of the error file through ColeccionarError; a check answers
// false for a grave finding and leaves warnings and messages out of its answer. Run-time
// failures are trapped by the member itself: an information box titled with its label, then
// the member goes on with its next step and answers false.
//
// Amounts: a record's amount fields hold cents. An instance filled from a record holds those
// cents as whole units until they are scaled (booFormatearImportes for a line of operation or
// rectification, booValidarDeclaracion for the declared totals): always an exact division in
// Currency, so every cent is kept and sums are compared exactly.
#include "Collection.h"
#include "Currency.h"
#include "ImporteLinea.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace zhm {

class clsDeclaracion;

// The operation and rectification lines of one declaration: kind, checks, counts and sums.
class clsGrupoOperadores {
public:
    clsDeclaracion *objDeclaracion = nullptr;
    int32_t lngTotalOperadores = 0;  // lines handed to booValidar, failed ones too
    int32_t intTotal_Intra = 0;
    Currency curImp_Intra;
    int32_t intTotal_Rect = 0;
    Currency curImp_Rect;
    // A sum left the currency range: the sums no longer stand for the lines, and the
    // declaration's comparison reports the mismatch.
    bool booImp_Intra_Desbordado = false;
    bool booImp_Rect_Desbordado = false;

    // Decides the kind (a line without digits at 134-146 is a rectification and starts with
    // "9" afterwards, also for the caller), splits, counts and checks the line, and adds it to
    // the counts and sums when it passed.
    bool booValidar(QString &p_strRegistro);

    // The record checks of one split line (declarant's number, amounts, counterparty, key,
    // rectified exercise and period, pairing of two-line rectifications).
    bool booValidarDatosOperador(Collection &p_colValores) { return booValidarDatosOperador(p_colValores, nullptr); }
    bool booValidarEjerPeriodoDecl(Collection &p_colValores);
    bool booValidarClaveEjercicioPeriodo(Collection &p_colValores);
    static bool booSegundoSemestre(const QString &p_strPeriodo);

private:
    void AsignarDeclaracionValidador();
    // As the public one; with p_importe, the amount is handed there instead of written into the
    // line when booFormatearImportes can do so.
    bool booValidarDatosOperador(Collection &p_colValores, std::optional<ImporteLinea> *p_importe);
    // A rectification line's pairing with the line before it (a rectification in two lines: the
    // first with no rectified amount, the closing one with it and another counterparty): its
    // grave findings, false when one was found. Throws what the object manager throws.
    bool booValidarParejaRectificacion(const Collection &p_colValores, int32_t p_lngEjercicio, const QString &p_strPeriodo,
                                       const std::optional<ImporteLinea> &p_importe);
    // A handed amount stands for the line's own under its property.
    bool booAcumularDatosOperador(const Collection &p_colValores, const std::optional<ImporteLinea> &p_importe);
    // What several checks of the line booValidar is checking read of it and of its declarant.
    struct LecturasLinea {
        std::optional<QString> strTipoReg;
        std::optional<int32_t> lngEjercicioDeclarante;
        std::optional<QString> strPeriodoDeclarante;
    };
    std::optional<LecturasLinea> m_linea;
    template <class T, class Leer>
    T unaVez(std::optional<T> LecturasLinea::*p_campo, Leer &&p_leer);
    QString strGrupo_ClaveOp;
    QString strGrupo_NifOperadorNum;
    QString strGrupo_NombreOperador;
    QString strGrupo_NifOperadorPais;
    QString strGrupo_RectPeriodo;
    int32_t lngGrupo_RectEjercicio = 0;
};

}  // namespace zhm
