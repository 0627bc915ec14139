/*
 * Handles the person row that acts as representative, kept in data sets under "REPRESENTANTE".
 * Loading starts from a tax id, given directly or taken from NIF_REPR of the declarant or
 * presenter, fills a fresh instance and then reformats its postal code. Saving and deleting first
 * query the database, to choose between insert and update or to refuse the deletion, and do so
 * inside the same Escritura as the statement that follows.
 */
#include "clsRepresentante.h"

#include "Atrapar.h"
#include "HelperSupport.h"
#include "ModeloComun.h"
#include "Escritura.h"
#include "QORVA_MAIN.h"
#include "clsGestorErrores.h"
#include "clsGestorValidar349.h"
#include "clsInterfazAlmacDAO36.h"
#include "clsListaErrores.h"

using namespace modelo;
using platform::Bindings;

namespace {

const QString kRepresentante = QStringLiteral("REPRESENTANTE");

// Rewrites CPO in the instance only; the database is not touched. Both loads call it after cargar,
// because the load brings in the stored form.
void formatearCodigoPostal(Collection &p_Representante)
{
    asignar(kRepresentante, QStringLiteral("CPO"),
            QORVA_MAIN::strFormatearCodigoPostal(texto(p_Representante, QStringLiteral("CPO"))), p_Representante);
}

}  // namespace

bool clsRepresentante::booNUEVO(Collection &p_Representante)
{
    return paso(QStringLiteral("NUEVO Representante"), [&] {
        crear(kRepresentante, p_Representante);
        return true;
    });
}

bool clsRepresentante::booBAS_MEM(Collection &p_Representante, const QString &p_strNif)
{
    return paso(QStringLiteral("(Representante) BAS->MEM"), [&] {
        const QString nif = helpers::upperTrim(p_strNif);
        crear(kRepresentante, p_Representante);
        // Built before the tax id is assigned, so the load relies on trabajo and p_Representante
        // naming the same instance. No represented party is needed in the set for this load.
        Collection trabajo = conjunto({{kRepresentante, p_Representante}});
        if (nif.isEmpty())
            return true;
        asignar(kRepresentante, QStringLiteral("NIF"), nif, p_Representante);
        if (!cargar(QStringLiteral("DEC_DATOS_REPRESENTANTE"), trabajo))
            return false;
        formatearCodigoPostal(p_Representante);
        return true;
    });
}

bool clsRepresentante::booMEM_BAS(Collection &p_Datos, const QString &p_strConexion, bool, const QString &p_strIdioma)
{
    const QString titulo = QStringLiteral("(Representante) MEM->BAS");
    Escritura escritura;
    bool correcto = escritura.iniciar(titulo);
    correcto = correcto && paso(titulo, [&] {
        const QString nif = texto(instancia(p_Datos, kRepresentante), QStringLiteral("NIF"));
        // Without a representative there is no person row to write.
        if (helpers::trimBlanks(nif).isEmpty())
            return true;
        // The database decides between insert and update, not the caller. If the tax id already
        // belongs to a declarant, for example, its row exists and is updated, so the new values
        // also show in that other role.
        const bool existe = QORVA_MAIN::booExistePersona(nif);
        Collection sentencias;
        // Exactly one statement is expected. None, or two and more, counts as a failure before
        // anything is executed.
        if (!generar(existe ? Sentencia::Update : Sentencia::Insert, p_strConexion, p_Datos, sentencias) ||
            sentencias.count() != 1)
            return false;
        if (ejecutar(sentencias.item(1).toString(), true, false))
            return true;
        // duplicado concerns the statement that has just failed, so no other database call may
        // come between. Other failures show no box from here and simply answer false.
        if (duplicado())
            mostrarMensaje(strTituloAviso(p_strIdioma), QStringLiteral("CLS"), 3, p_strIdioma);
        return false;
    });
    return escritura.terminar(correcto, titulo);
}

bool clsRepresentante::booELIMINAR(Collection &p_Representante, const QString &p_strIdioma)
{
    const QString titulo = QStringLiteral("(Representante) ELIMINAR");
    Escritura escritura;
    bool correcto = escritura.iniciar(titulo);
    correcto = correcto && paso(titulo, [&] {
        Collection trabajo = conjunto({{kRepresentante, p_Representante}});
        const QString nif = texto(p_Representante, QStringLiteral("NIF"));
        // The person row of a declarant or of the presenter is not a representative's to
        // delete: with it would go the declarant and, through the relations, its declarations.
        Collection filas;
        // The same tax id is bound twice, once for each half of the union. Only the presence of
        // rows matters: a tax id that is both declarant and presenter gives two, and the deletion
        // is refused just as with one. If the query itself fails, nothing is deleted either.
        if (!consultar(QStringLiteral("SELECT NIF FROM DECLARANTES WHERE NIF = ? UNION ALL "
                                      "SELECT NIF FROM PRESENTADORES WHERE TIPO = 'PRESENTADOR' AND NIF = ?"),
                       Bindings{nif, nif}, filas))
            return false;
        if (filas.count() > 0) {
            mostrarMensaje(strTituloAviso(p_strIdioma), QStringLiteral("CLS"), 151, p_strIdioma);
            return false;
        }
        SentenciaSQL sentencia;
        return generar(Sentencia::Delete, QStringLiteral("DEC_DATOS_REPRESENTANTE"), trabajo, sentencia) &&
               ejecutar(sentencia, true, false);
    });
    return escritura.terminar(correcto, titulo);
}

bool clsRepresentante::booVALIDAR(const Collection &p_Representante, const QString &p_strIdioma, QString &p_strCampo)
{
    return paso(QStringLiteral("(Representante) VALIDAR"), [&] {
        std::shared_ptr<clsListaErrores> lista = errores().objCrearListaErrores();
        if (validador().booValidarRepresentante(p_Representante, *lista, p_strIdioma))
            return true;
        QString objeto;
        QORVA_MAIN::MostrarError(*lista, p_strIdioma, QString(), p_strCampo, objeto);
        return false;
    });
}

bool clsRepresentante::booCalcular(Collection &p_Representante)
{
    return paso(QStringLiteral("Calcular Presentador"), [&] {
        formatearCodigoPostal(p_Representante);
        return true;
    });
}

bool clsRepresentante::booObtenerRepresentantePre(Collection &p_Datos)
{
    // The party and the connection belong together: the "_P" connection goes with the presenter,
    // the plain one with the declarant. Both place their result under the same name,
    // "REPRESENTANTE".
    return booObtenerRepresentante(p_Datos, QStringLiteral("PRESENTADOR"), QStringLiteral("DEC_DATOS_REPRESENTANTE_P"));
}

bool clsRepresentante::booObtenerRepresentanteDec(Collection &p_Datos)
{
    return booObtenerRepresentante(p_Datos, QStringLiteral("DECLARANTE"), QStringLiteral("DEC_DATOS_REPRESENTANTE"));
}

bool clsRepresentante::booObtenerRepresentante(Collection &p_Datos, const QString &p_strParte,
                                               const QString &p_strConexion)
{
    return paso(QStringLiteral("(Rorade349) Recuperar representante"), [&] {
        const QString nif = helpers::upperTrim(texto(instancia(p_Datos, p_strParte), QStringLiteral("NIF_REPR")));
        Collection representante;
        crear(kRepresentante, representante);
        // The instance enters the data set before the load because cargar works on p_Datos and
        // must find the tax id there, assigned afterwards through representante. It also means
        // that when the person row is missing, the answer is false but the set still holds a
        // "REPRESENTANTE".
        p_Datos.add(Variant(representante), kRepresentante);
        if (nif.isEmpty())
            return true;
        asignar(kRepresentante, QStringLiteral("NIF"), nif, representante);
        if (!cargar(p_strConexion, p_Datos))
            return false;
        formatearCodigoPostal(representante);
        return true;
    });
}
