/*
 * Loads the declarant's records into one set of values, checks them and gives the values back from
 * wherever they are kept. booCargarRegistro expects the "1" record first and one additional record
 * after it; the second completes the values, so the declarant is validated only then. The values
 * stay in colValores until the declaration is closed, and colValoresDeclarante hides whether they
 * have since moved to the presentation's file. The validator belongs to the presentation, so it is
 * given this declaration's number before it checks anything.
 */
#include "clsDeclarante.h"

#include "Atrapar.h"
#include "FuncionesEspecialesObjetos.h"
#include "HelperSupport.h"
#include "RunError.h"
#include "ValoresObjeto.h"
#include "clsGestorMarImpMI.h"
#include "clsGestorParametros.h"
#include "clsPresentacion.h"
#include "clsProcesadorFicheros.h"
#include "clsgestorObjetos.h"

namespace zhm {

namespace {

const QString kDeclarante = QStringLiteral("DECLARANTE");

}  // namespace

// The key joins the three values with no separator: "X0000000T", 2024 and "1T" are looked up as
// "X0000000T20241T". Without a marks manager no declarant is marked.
bool booDeclaranteMarcado(clsPresentacion &p_objPresentacion, const Collection &p_colDeclarante)
{
    if (!p_objPresentacion.objGestorMarcas)
        return false;
    clsgestorObjetos &objetos = *p_objPresentacion.objGestorObjetos;
    return p_objPresentacion.objGestorMarcas->booMarcado(
        valores::leer<QString>(objetos, p_colDeclarante, kDeclarante, QStringLiteral("NIF_DECLARANTE"))
        + QString::number(valores::leer<int32_t>(objetos, p_colDeclarante, kDeclarante, QStringLiteral("EJERCICIO")))
        + valores::leer<QString>(objetos, p_colDeclarante, kDeclarante, QStringLiteral("PERIODO")));
}



Collection clsDeclarante::colValoresDeclarante() const
{
    // Negative means the values are still in memory; 0 is already a valid place in the
    // presentation's file.
    if (lngValoresGuardados < 0)
        return colValores;
    clsPresentacion *presentacion = objDeclaracion ? objDeclaracion->objPresentacion : nullptr;
    return presentacion ? presentacion->colLeerValores(lngValoresGuardados) : Collection();
}

// Reads colValores directly, so it needs the values in memory. A missing link or instance shows a
// box and gives 0.
int32_t clsDeclarante::lngEjercicio()
{
    int32_t ejercicio = 0;
    helpers::atrapar(QStringLiteral("EJERCICIO"), [&] {
        if (!objDeclaracion || !objDeclaracion->objPresentacion || !colValores.contains(kDeclarante))
            throw RunError::fromNumber(kErrObjectVariableNotSet);
        ejercicio = valores::leer<int32_t>(*objDeclaracion->objPresentacion->objGestorObjetos, colValores, kDeclarante,
                                           QStringLiteral("EJERCICIO"));
    });
    return ejercicio;
}

// False means the record was not loaded. p_booDeclaranteCorrecto is only ever lowered, so the
// caller must set it to true beforehand.
bool clsDeclarante::booCargarRegistro(const QString &p_strRegistro, const QString &p_strTipo, bool &p_booDeclaranteCorrecto)
{
    bool fallo = false;
    auto paso = [&](const std::function<void()> &accion) {
        if (!helpers::atrapar(helpers::localized(QStringLiteral("Cargar Registro Declarante"), QStringLiteral("Aitorpen-egilearen erregistroa kargatu")), accion))
            fallo = true;
    };
    clsPresentacion &presentacion = *objDeclaracion->objPresentacion;
    clsgestorObjetos &objetos = *presentacion.objGestorObjetos;
    const bool uno = p_strTipo == QLatin1String("1");
    // The number of lines that must already be there. A second "1" finds 1 instead of 0, and an
    // additional record without its "1" finds 0 instead of 1; both give "804".
    const qsizetype esperados = uno ? 0 : 1;
    if (uno && !colValores.contains(kDeclarante))
        FuncionesEspecialesObjetos::booAgregarObjeto(objetos, kDeclarante, colValores);
    paso([&] {
        const QString referencia = uno ? QString() : objDeclaracion->strReferencia;
        const qsizetype lineasPresentador = presentacion.objPresentador ? presentacion.objPresentador->colRegistros.size() : 0;
        // A presenter has either no lines or exactly two; a single one gives "827".
        if (lineasPresentador > 0 && lineasPresentador != 2) {
            fallo = true;
            FuncionesEspecialesObjetos::ColeccionarGrave(presentacion, QStringLiteral("827"), objDeclaracion->intNumeroDeclaracion, referencia);
        }
        if (colRegistros.size() != esperados) {
            fallo = true;
            FuncionesEspecialesObjetos::ColeccionarGrave(presentacion, QStringLiteral("804"), objDeclaracion->intNumeroDeclaracion, referencia);
        }
    });
    if (!fallo) {
        // Kept before it is converted, so a record that fails below still counts as a line when
        // the next one arrives.
        colRegistros.append(p_strRegistro);
        Collection mao;
        paso([&] {
            QString formato = p_strTipo;
            if (!presentacion.objProcesadorFicheros->booFTO_MAO(p_strRegistro, mao, formato))
                fallo = true;
        });
        if (uno && !fallo)
            paso([&] {
                presentacion.lngIncrNumRegDeclaracion(1);
                clsValidaciones349 &validador = *presentacion.objValidador;
                validador.strReferencia = objDeclaracion->strReferencia;
                validador.intNumeroDeclaracionProceso = objDeclaracion->intNumeroDeclaracion;
                // The limits are tested on the split record, so amounts that fail them do not
                // reach colValores.
                if (!validador.booValidarTopesImportes(kDeclarante, mao, p_strTipo))
                    fallo = true;
            });
        if (!fallo)
            paso([&] {
                if (!FuncionesEspecialesObjetos::booMAO_MEM(objetos, mao, colValores, kDeclarante))
                    fallo = true;
                // The two marks are compared in one form by every rule that reads them.
                for (const QString &propiedad : {QStringLiteral("DECL_SUSTITUTIVA"), QStringLiteral("CAMBIO_PERIODO")})
                    valores::escribir(objetos, colValores, kDeclarante, propiedad,
                                      valores::leer<QString>(objetos, colValores, kDeclarante, propiedad).trimmed().toUpper());
                // Needs the NIF, year and period that booMAO_MEM has just loaded.
                // booGuardarRegistro later reads the resulting "2" or "1" to choose the recording
                // origin.
                const bool marcado = booDeclaranteMarcado(presentacion, colValores);
                valores::escribir(objetos, colValores, kDeclarante, QStringLiteral("MARCA_IMPORTACION"),
                                  marcado ? QStringLiteral("2") : QStringLiteral("1"));
            });
    }
    if (!uno && !fallo && !booValidarRegistroDeclarante(p_booDeclaranteCorrecto))
        fallo = true;
    // A failed record leaves this as it was.
    if (!fallo)
        m_booAdicionalCargado = !uno;
    return !fallo;
}

// Missing mandatory data makes the answer false and skips the remaining rules. A declarant who
// breaks those rules only lowers p_booDeclaranteCorrecto, and the record still counts as loaded.
bool clsDeclarante::booValidarRegistroDeclarante(bool &p_booDeclaranteCorrecto)
{
    bool fallo = false;
    const bool ran = helpers::atrapar(helpers::localized(QStringLiteral("Validar Declarante"), QStringLiteral("Aitorpen-egilea balidatu")), [&] {
        clsValidaciones349 &validador = *objDeclaracion->objPresentacion->objValidador;
        validador.intNumeroDeclaracionProceso = objDeclaracion->intNumeroDeclaracion;
        if (!validador.booValidarDatosObligatorios(valores::instancia(colValores, kDeclarante), kDeclarante)) {
            fallo = true;
            return;
        }
        if (!validador.booValidarDeclarante(colValores))
            p_booDeclaranteCorrecto = false;
    });
    return ran && !fallo;
}

}  // namespace zhm
