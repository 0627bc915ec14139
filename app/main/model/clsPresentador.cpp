/*
 * Keeps the single presenter, a row of TIPO "PRESENTADOR" plus its person row, together with its
 * representative. Loading goes from the fixed TIPO to the presenter row and on to the person row;
 * saving writes the person first and then the presenter, each checked for having really changed
 * its row. The combined save can first compare a fingerprint of what the caller read with what is
 * stored now, and refuses to overwrite when they differ. The helpers at the end ask the write
 * database directly whether a presenter is stored.
 */
#include "clsPresentador.h"

#include "Atrapar.h"
#include "HelperSupport.h"
#include "ModeloComun.h"
#include "Escritura.h"
#include "QORVA_MAIN.h"
#include "clsGestorErrores.h"
#include "clsGestorValidar349.h"
#include "clsInterfazAlmacDAO36.h"
#include "clsListaErrores.h"
#include "clsRepresentante.h"

using namespace modelo;

namespace {

const QString kPresentador = QStringLiteral("PRESENTADOR");

// An update must change its one row: none means the row is no longer stored.
bool filaCambiada(const QString &p_strSQL, const QString &p_strIdioma)
{
    // An insert passes without a count; an update has to report exactly one row. Call it right
    // after its own statement, before another one changes the count.
    if (!p_strSQL.startsWith(QLatin1String("UPDATE"), Qt::CaseInsensitive) || escritura().lngRegistrosAfectados() == 1)
        return true;
    mostrarRegistroAusente(p_strIdioma);
    return false;
}

}  // namespace

bool clsPresentador::booNUEVO(Collection &p_Presentador)
{
    return paso(QStringLiteral("NUEVO Presentador"), [&] {
        crear(kPresentador, p_Presentador);
        return true;
    });
}

bool clsPresentador::booGuardarPresentadorRepresentante(Collection &p_Datos, const QString &p_strNifAnterior,
                                                        bool p_booNuevo, bool p_booExistePersona,
                                                        bool p_booExistePersonaRepresentante,
                                                        const QString &p_strIdioma,
                                                        const std::optional<QString> &p_strLeido)
{
    const QString titulo = QStringLiteral("Grabar Presentador-Representante");
    Escritura escritura;
    bool correcto = escritura.iniciar(titulo);
    correcto = correcto && paso(titulo, [&] {
        // Read under the write scope's lock: no other save can come between this and the writes.
        if (p_strLeido) {
            // The result of the load is ignored on purpose of the comparison: with no presenter
            // stored, guardado stays empty and its fingerprint is "", which matches a caller that
            // also read nothing. No value in p_strLeido skips the check altogether, which is not
            // the same as an empty text.
            Collection guardado;
            booObtenerPresentadorRepresentante(guardado);
            if (strHuella(guardado) != *p_strLeido) {
                mostrarRegistroAusente(p_strIdioma);
                return false;
            }
        }
        if (!booMEM_BAS(p_Datos, p_strNifAnterior, p_booNuevo, p_booExistePersona, p_strIdioma))
            return false;
        // A representative is optional: without a tax id the save is complete once the presenter
        // is written.
        if (texto(instancia(p_Datos, QStringLiteral("REPRESENTANTE")), QStringLiteral("NIF")).isEmpty())
            return true;
        // The flag is turned round, since the callee asks whether the person is new and the caller
        // tells whether it exists.
        return clsRepresentante().booMEM_BAS(p_Datos, QStringLiteral("DEC_DATOS_REPRESENTANTE_P"),
                                             !p_booExistePersonaRepresentante, p_strIdioma);
    });
    return escritura.terminar(correcto, titulo);
}

bool clsPresentador::booBAS_MEM(Collection &p_Presentador)
{
    return paso(QStringLiteral("(Presentador) BAS->MEM"), [&] {
        crear(kPresentador, p_Presentador);
        Collection trabajo = conjunto({{kPresentador, p_Presentador}});
        // TIPO is the only key known at this point, so it has to be set before the load.
        asignar(kPresentador, QStringLiteral("TIPO"), QStringLiteral("PRESENTADOR"), p_Presentador);
        // The presenter row comes first because it supplies the tax id that the person row is
        // keyed by; the order cannot be swapped.
        if (!cargar(QStringLiteral("DEC_DATOS_PRESENTADOR"), trabajo) ||
            !cargar(QStringLiteral("DEC_DATOS_PERSONA_P"), trabajo))
            return false;
        asignar(kPresentador, QStringLiteral("CPO"),
                QORVA_MAIN::strFormatearCodigoPostal(texto(p_Presentador, QStringLiteral("CPO"))), p_Presentador);
        return true;
    });
}

// The earlier tax id is left unnamed and plays no part in the save. The two flags are independent:
// a new presenter whose person already exists gives an UPDATE of the person and an INSERT of the
// presenter.
bool clsPresentador::booMEM_BAS(Collection &p_Datos, const QString &, bool p_booNuevo, bool p_booExistePersona,
                                const QString &p_strIdioma)
{
    const QString titulo = QStringLiteral("(Presentador) MEM->BAS");
    Escritura escritura;
    bool correcto = escritura.iniciar(titulo);
    correcto = correcto && paso(titulo, [&] {
        Collection sentencias;
        bool generado = generar(p_booExistePersona ? Sentencia::Update : Sentencia::Insert,
                                QStringLiteral("DEC_DATOS_PERSONA_P"), p_Datos, sentencias);
        // generar stands before "&& generado", so the second statement is built even if the first
        // failed. Nothing is executed until both are there, which the count of 2 confirms; item 1
        // is then the person and item 2 the presenter.
        generado = generar(p_booNuevo ? Sentencia::Insert : Sentencia::Update, QStringLiteral("DEC_DATOS_PRESENTADOR"),
                           p_Datos, sentencias) &&
                   generado;
        if (!generado || sentencias.count() != 2)
            return false;
        const QString persona = sentencias.item(1).toString();
        if (!ejecutar(persona, true, false)) {
            // An insert meets a duplicate here when p_booExistePersona was false although the tax
            // id already has a person row, for instance from its role as a declarant.
            if (duplicado())
                platform::messageBox().show(
                    strTituloAviso(p_strIdioma) + QStringLiteral(": ") +
                        QORVA_MAIN::strObtenerMensaje(QStringLiteral("CLS"), 41, p_strIdioma),
                    QORVA_MAIN::strObtenerMensaje(QStringLiteral("CLS"), 3, p_strIdioma),
                    platform::MsgIcon::Information, platform::MsgButtons::Ok);
            return false;
        }
        if (!filaCambiada(persona, p_strIdioma))
            return false;
        const QString presentador = sentencias.item(2).toString();
        // The count is read only after a successful run, so a failed statement does not also show
        // the missing-record box.
        return ejecutar(presentador, true, true) && filaCambiada(presentador, p_strIdioma);
    });
    return escritura.terminar(correcto, titulo);
}

bool clsPresentador::booObtenerPresentador(Collection &p_Datos)
{
    return paso(QStringLiteral("Obtener Presentador"), [&] {
        Collection presentador;
        // The answer is dropped: without a stored presenter the caller still gets an instance to
        // fill in, and true. booObtenerPresentadorRepresentante differs, adding nothing and
        // answering false.
        booBAS_MEM(presentador);
        p_Datos.add(Variant(presentador), kPresentador);
        return true;
    });
}

bool clsPresentador::booObtenerPresentadorRepresentante(Collection &p_Datos)
{
    return paso(QStringLiteral("Carga Presentador-Representante"), [&] {
        Collection presentador;
        if (!booBAS_MEM(presentador))
            return false;
        p_Datos.add(Variant(presentador), kPresentador);
        return clsRepresentante().booObtenerRepresentantePre(p_Datos);
    });
}

bool clsPresentador::booVALIDAR(Collection &p_Datos, const QString &p_strIdioma, QString &p_strObjeto,
                                QString &p_strCampo, bool)
{
    return paso(QStringLiteral("(Presentador) VALIDAR"), [&] {
        std::shared_ptr<clsListaErrores> lista = errores().objCrearListaErrores();
        if (validador().booValidarPresentador(p_Datos, *lista, p_strIdioma))
            return true;
        QORVA_MAIN::MostrarError(*lista, p_strIdioma, QString(), p_strCampo, p_strObjeto);
        return false;
    });
}

bool clsPresentador::booCalcular(Collection &p_Presentador)
{
    return paso(QStringLiteral("Calcular Presentador"), [&] {
        // Only "P" copies the presenter's own name and telephone into the contact; with another
        // type the contact fields keep what they hold.
        if (texto(p_Presentador, QStringLiteral("TIPO_CON")) == QLatin1String("P")) {
            asignar(kPresentador, QStringLiteral("NOM_CONTACTO"), texto(p_Presentador, QStringLiteral("NOM")),
                    p_Presentador);
            asignar(kPresentador, QStringLiteral("TEL_CONTACTO"), texto(p_Presentador, QStringLiteral("TEL")),
                    p_Presentador);
        }
        return true;
    });
}

// Turns presenter and representative into one text for comparison. Properties are taken in the
// order they are stored, so compare only sets loaded the same way, as
// booGuardarPresentadorRepresentante does with booObtenerPresentadorRepresentante.
QString clsPresentador::strHuella(const Collection &p_Datos)
{
    QString huella;
    for (const QString &objeto : {kPresentador, QStringLiteral("REPRESENTANTE")}) {
        // An absent instance adds nothing, so a set without a representative differs from one with
        // a blank representative.
        if (!p_Datos.contains(objeto))
            continue;
        huella += objeto + u'\x1d';
        // The separators keep neighbouring values apart: "AB" then "C" must not read like "A" then
        // "BC". A null gets a mark of its own, so it differs from an empty text.
        for (const Collection::Entry &propiedad : instancia(p_Datos, objeto))
            huella += propiedad.key + u'\x1f' +
                      (propiedad.value.isNull() ? QStringLiteral("\x1e") : propiedad.value.toString()) + u'\x1f';
    }
    return huella;
}

namespace {

// The stored presenter rows (one at most); false when the read failed.
bool booLeerGuardado(Collection &p_Filas)
{
    // This error is not trapped here or in the two callers below, so it reaches whoever calls them
    // before the write database is set.
    if (!QORVA_MAIN::objBDEscritura)
        throw RunError::fromNumber(kErrObjectRequired);
    bool indexar = false;
    return QORVA_MAIN::objBDEscritura->booRecuperarDatosSQL(
        QStringLiteral("SELECT NIF FROM PRESENTADORES WHERE TIPO = 'PRESENTADOR'"), p_Filas, indexar);
}

}  // namespace

QString clsPresentador::strNifGuardado()
{
    Collection filas;
    // No presenter and a failed read both give an empty text, so an empty answer does not prove
    // that none is stored.
    if (!booLeerGuardado(filas) || filas.count() == 0)
        return {};
    // Collections count from 1: the first row, then its only column, NIF.
    return helpers::coleccionDe(filas.item(1)).item(1).toString();
}

bool clsPresentador::booGuardado()
{
    Collection filas;
    // A failed read also answers false, the same as an empty table.
    return booLeerGuardado(filas) && filas.count() > 0;
}
