/*
 * Loads, checks, saves and deletes declarants, each held in memory as one "DECLARANTE" instance
 * but stored as two rows, one for the person and one for the declarant. Saves and deletes generate
 * a statement for each row and run inside an Escritura, so that terminar settles them together.
 * The combined operations add the representative through clsRepresentante. Because a person row
 * can also serve a presenter or a representative, saving may update an existing one, and deleting
 * first asks the two existence queries at the end.
 */
#include "clsDeclarante.h"

#include "Atrapar.h"
#include "HelperSupport.h"
#include "ModeloComun.h"
#include "Escritura.h"
#include "QORVA_MAIN.h"
#include "clsGestorErrores.h"
#include "clsGestorMarImpPA.h"
#include "clsGestorValidar349.h"
#include "clsInterfazAlmacDAO36.h"
#include "clsListaErrores.h"
#include "clsRepresentante.h"

#include <QCoreApplication>

using namespace modelo;
using platform::Bindings;

namespace {

const QString kDeclarante = QStringLiteral("DECLARANTE");
// The two rows behind one declarant. Statements are generated in this order, person first, and
// later picked by position: item 1 is the person and item 2 the declarant.
const QString kPersona = QStringLiteral("DEC_DATOS_PERSONA");
const QString kFilaDeclarante = QStringLiteral("DEC_DATOS_DECLARANTE");

// Runs one statement of a two-row save; an update must change exactly its one row.
bool escribirFila(const QString &p_strSQL, bool p_booMensajeSiDuplicado, const QString &p_strIdioma)
{
    if (!ejecutar(p_strSQL, true, p_booMensajeSiDuplicado))
        return false;
    // The kind of statement is recognised from its text. Inserts skip the count, as a failed one
    // is already caught above; an update that matches no row succeeds in SQL and would otherwise
    // pass unnoticed.
    if (p_strSQL.startsWith(QLatin1String("UPDATE"), Qt::CaseInsensitive) && escritura().lngRegistrosAfectados() != 1) {
        mostrarRegistroAusente(p_strIdioma);
        return false;
    }
    return true;
}

// The revision of the program's version ("a.b.c" gives c), 0 when it has none.
int16_t revisionPrograma()
{
    const QStringList partes = QCoreApplication::applicationVersion().split(u'.');
    // "3.2.17" gives 17 and "3.2" gives 0. A third part that is not a number also gives 0, because
    // toShort answers 0 when it cannot convert.
    return partes.size() >= 3 ? int16_t(partes.at(2).toShort()) : int16_t(0);
}

}  // namespace

bool clsDeclarante::booNUEVO(Collection &p_Declarante)
{
    return paso(QStringLiteral("NUEVO Declarante"), [&] {
        crear(kDeclarante, p_Declarante);
        return true;
    });
}

// The NIF is trimmed and upper-cased before it becomes the key. A blank one gives the fresh
// instance and true; otherwise both rows must load, and the declarant row is not tried when the
// person row fails.
bool clsDeclarante::booBAS_MEM(Collection &p_Declarante, const QString &p_strNif)
{
    return paso(QStringLiteral("(declarante) BAS->MEM"), [&] {
        const QString nif = helpers::upperTrim(p_strNif);
        crear(kDeclarante, p_Declarante);
        // Built around p_Declarante before the NIF is assigned: the code counts on both referring
        // to the same instance, since cargar is given only trabajo.
        Collection trabajo = conjunto({{kDeclarante, p_Declarante}});
        if (nif.isEmpty())
            return true;
        asignar(kDeclarante, QStringLiteral("NIF"), nif, p_Declarante);
        return cargar(kPersona, trabajo) && cargar(kFilaDeclarante, trabajo);
    });
}

bool clsDeclarante::booMEM_BAS(Collection &p_Datos, bool p_booNuevo, const QString &p_strIdioma,
                               bool &p_booExistePersona)
{
    const QString titulo = QStringLiteral("(Declarante) MEM->BAS");
    Escritura escritura;
    bool correcto = escritura.iniciar(titulo);
    correcto = correcto && paso(titulo, [&] {
        Collection sentencias;
        // The person is inserted only when the declarant is new and the person is not yet stored.
        // For a new declarant who already exists as a person, the person row is updated and the
        // declarant row inserted.
        bool generado = generar(p_booNuevo && !p_booExistePersona ? Sentencia::Insert : Sentencia::Update, kPersona,
                                p_Datos, sentencias);
        // The call stands before the && so that it runs even when the first generation failed; the
        // result still needs both.
        generado = generar(p_booNuevo ? Sentencia::Insert : Sentencia::Update, kFilaDeclarante, p_Datos, sentencias) &&
                   generado;
        // The statements are taken by position below, so exactly two must be there.
        if (!generado || sentencias.count() != 2)
            return false;
        // A duplicate on either row means the tax id is already stored in that role.
        auto duplicadoDeclarante = [&] {
            // Answers false in every case, so that the caller can return it directly; the box
            // appears only if the failure was a duplicate.
            if (duplicado())
                platform::messageBox().show(
                    strTituloAviso(p_strIdioma) + QStringLiteral(": ") +
                        QORVA_MAIN::strObtenerMensaje(QStringLiteral("CLS"), 40, p_strIdioma),
                    QORVA_MAIN::strObtenerMensaje(QStringLiteral("CLS"), 3, p_strIdioma),
                    platform::MsgIcon::Information, platform::MsgButtons::Ok);
            return false;
        };
        // The false argument silences the general duplicate box of ejecutar, because the function
        // above shows a more specific one. The declarant row is written only after the person row
        // has succeeded.
        if (!escribirFila(sentencias.item(1).toString(), false, p_strIdioma))
            return duplicadoDeclarante();
        if (!escribirFila(sentencias.item(2).toString(), false, p_strIdioma))
            return duplicadoDeclarante();
        return true;
    });
    return escritura.terminar(correcto, titulo);
}

bool clsDeclarante::booGuardarDeclaranteRepresentante(Collection &p_Datos, bool p_booNuevo, bool p_booExistePersona,
                                                      bool p_booExistePersonaRepresentante,
                                                      const QString &p_strIdioma)
{
    const QString titulo = QStringLiteral("Grabar Declarante-Representante");
    // An outer scope around booMEM_BAS, which opens one of its own, so that the declarant and the
    // representative are settled by the final terminar here.
    Escritura escritura;
    bool correcto = escritura.iniciar(titulo);
    correcto = correcto && paso(titulo, [&] {
        // The representative is saved only after the declarant. Its flag is inverted because
        // booMEM_BAS asks whether the row is new, while the parameter tells whether the person
        // exists. p_booExistePersona is a copy, so a change made to it does not reach the caller.
        return booMEM_BAS(p_Datos, p_booNuevo, p_strIdioma, p_booExistePersona) &&
               clsRepresentante().booMEM_BAS(p_Datos, QStringLiteral("DEC_DATOS_REPRESENTANTE"),
                                             !p_booExistePersonaRepresentante, p_strIdioma);
    });
    return escritura.terminar(correcto, titulo);
}

bool clsDeclarante::booObtenerDeclaranteRepresentante(Collection &p_Datos, const QString &p_strNif)
{
    return paso(QStringLiteral("Carga Declarante-Representante"), [&] {
        // The declarant comes first because the representative is looked up from the data set it
        // has been added to.
        return booObtenerDeclarante(p_Datos, p_strNif) && clsRepresentante().booObtenerRepresentanteDec(p_Datos);
    });
}

bool clsDeclarante::booEliminarDeclaranteRepresentante(const QString &p_strNif)
{
    return paso(QStringLiteral("Eliminar Declarante-Representante"), [&] {
        Collection datos;
        if (!booObtenerDeclaranteRepresentante(datos, p_strNif))
            return false;
        Collection declarante = instancia(datos, kDeclarante);
        return booELIMINAR(declarante);
    });
}

// Compares the NIF as given, without the trimming and upper-casing of booBAS_MEM. A failed query
// also answers false, unlike the two optional queries below, which keep the cases apart.
bool clsDeclarante::booExisteNifDecte(const QString &p_strNif)
{
    return paso(QStringLiteral("Existe Declarante"), [&] {
        Collection filas;
        return consultar(QStringLiteral("SELECT NIF FROM DECLARANTES WHERE NIF = ?"), Bindings{p_strNif}, filas) &&
               filas.count() > 0;
    });
}

// Deletes the declarant and, if nobody else uses it, the person. Both statements are generated,
// but only one is run, depending on the other uses of the NIF.
bool clsDeclarante::booELIMINAR(Collection &p_Declarante)
{
    const QString titulo = QStringLiteral("(Declarante) ELIMINAR");
    Escritura escritura;
    bool correcto = escritura.iniciar(titulo);
    correcto = correcto && paso(titulo, [&] {
        Collection trabajo = conjunto({{kDeclarante, p_Declarante}});
        const QString nif = texto(p_Declarante, QStringLiteral("NIF"));
        Collection sentencias;
        bool generado = generar(Sentencia::Delete, kPersona, trabajo, sentencias);
        generado = generar(Sentencia::Delete, kFilaDeclarante, trabajo, sentencias) && generado;
        if (!generado || sentencias.count() != 2)
            return false;
        // A use that cannot be told is no licence to delete a person row someone may need.
        const std::optional<bool> presentador = booExisteNifPresentador(nif);
        if (!presentador)
            return false;
        // Starts as a known "no", so that it can be read below even when the presenter query has
        // already settled the matter and the second query is skipped.
        std::optional<bool> representante = false;
        if (!*presentador) {
            representante = booExisteRepresentante(nif);
            if (!representante)
                return false;
        }
        const bool otroUso = *presentador || *representante;
        // With another use, only the declarant row is deleted and the person stays. Without one,
        // only the person row is deleted, which counts on the relations of the database to take
        // the declarant row with it.
        const bool borrado = otroUso ? ejecutar(sentencias.item(2).toString(), true, true)
                                     : ejecutar(sentencias.item(1).toString(), true, false);
        if (!borrado)
            return false;
        // The mark of a declarant is keyed by the NIF alone, whereas that of a declaration adds
        // exercise and period. It is removed after the delete and in the same write scope.
        clsGestorMarImpPA().booDesMarcar(nif, baseEscritura(), true);
        return true;
    });
    return escritura.terminar(correcto, titulo);
}

// The last parameter has no name and is ignored; it has no effect on the checks. On failure both
// the object and the field are handed to MostrarError for the caller.
bool clsDeclarante::booVALIDAR(Collection &p_Datos, const QString &p_strIdioma, QString &p_strObjeto,
                               QString &p_strCampo, bool)
{
    return paso(QStringLiteral("(Declarante) VALIDAR"), [&] {
        std::shared_ptr<clsListaErrores> lista = errores().objCrearListaErrores();
        int16_t revision = revisionPrograma();
        if (validador().booValidarDeclarante(p_Datos, *lista, p_strIdioma, revision))
            return true;
        QORVA_MAIN::MostrarError(*lista, p_strIdioma, QString(), p_strCampo, p_strObjeto);
        return false;
    });
}

bool clsDeclarante::booCalcular(Collection &p_Declarante, Collection &p_Presentador)
{
    return paso(QStringLiteral("Calcular declarante"), [&] {
        // Type "P" takes the contact's name and telephone from the presenter. Type "D" takes the
        // name from the declarant's own NOM and leaves the telephone as it is. Any other type
        // changes nothing and still gives true.
        const QString tipo = texto(p_Declarante, QStringLiteral("TIPO_CON"));
        if (tipo == QLatin1String("P")) {
            asignar(kDeclarante, QStringLiteral("NOM_CONTACTO"), p_Presentador.item(QStringLiteral("NOM_CONTACTO")),
                    p_Declarante);
            asignar(kDeclarante, QStringLiteral("TEL_CONTACTO"), p_Presentador.item(QStringLiteral("TEL_CONTACTO")),
                    p_Declarante);
        } else if (tipo == QLatin1String("D")) {
            asignar(kDeclarante, QStringLiteral("NOM_CONTACTO"), p_Declarante.item(QStringLiteral("NOM")), p_Declarante);
        }
        return true;
    });
}

bool clsDeclarante::booObtenerDeclarante(Collection &p_Datos, const QString &p_strNif)
{
    return paso(QStringLiteral("Carga Declarante"), [&] {
        Collection declarante;
        // The result of the load is not passed on: the data set receives an instance even when the
        // NIF has no stored rows. True here means that the instance was added, not that the
        // declarant exists.
        booBAS_MEM(declarante, p_strNif);
        p_Datos.add(Variant(declarante), kDeclarante);
        return true;
    });
}

std::optional<bool> clsDeclarante::booExisteNifPresentador(const QString &p_strNif)
{
    // Three answers: yes, no, and empty when the query failed or threw. booELIMINAR relies on the
    // difference and refuses to delete on an empty one.
    std::optional<bool> existe;
    helpers::atrapar(QStringLiteral("(Presentador) Existe"), [&] {
        Collection filas;
        if (consultar(QStringLiteral("SELECT NIF FROM PRESENTADORES WHERE TIPO = 'PRESENTADOR' AND NIF = ?"),
                      Bindings{p_strNif}, filas))
            existe = filas.count() > 0;
    });
    return existe;
}

// Looks for the NIF as representative in two places, first of a presenter, then of another
// declarant. Empty means that one of the queries could not be answered.
std::optional<bool> clsDeclarante::booExisteRepresentante(const QString &p_strNif)
{
    std::optional<bool> existe;
    helpers::atrapar(QStringLiteral("(Representante) EXISTE"), [&] {
        Collection filas;
        if (!consultar(QStringLiteral("SELECT NIF_REPR FROM PRESENTADORES WHERE TIPO = 'PRESENTADOR' AND NIF_REPR = ?"),
                       Bindings{p_strNif}, filas))
            return;
        // A match settles the question at once. No match settles nothing yet, so the answer stays
        // empty until the second query has run; were that to fail, a "no" set here would be
        // misleading.
        if (filas.count() > 0) {
            existe = true;
            return;
        }
        // The NIF is bound twice, the second time to leave out the declarant's own row: someone
        // who represents himself would otherwise count as used elsewhere, and his person row would
        // be kept.
        if (consultar(QStringLiteral("SELECT NIF_REPR FROM DECLARANTES WHERE NIF_REPR = ? AND NIF <> ?"),
                      Bindings{p_strNif, p_strNif}, filas))
            existe = filas.count() > 0;
    });
    return existe;
}
