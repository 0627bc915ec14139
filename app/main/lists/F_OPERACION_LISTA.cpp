/*
 * Runs creation, change and deletion of operations in a declaration's list window, as overrides of
 * the base list form. NuevoModificar gathers the key, loads the operation into a working
 * collection, lets the user pick a counterparty for a new one, opens the entry window, then
 * reloads the list on the saved key. Borrar confirms, checks the row, deletes and reloads with no
 * row to select. In both, the flag fallo carries a refusal forward and skips the reload. Rows
 * supply the key as text, so year and sequence are converted before use.
 */
#include "F_OPERACION_LISTA.h"

#include "Atrapar.h"
#include "F_OPERACION.h"
#include "HelperSupport.h"
#include "KVG_FOR.h"
#include "ModeloComun.h"
#include "StorageEngine.h"
#include "WaitCursor.h"
#include "clsOperacion.h"
#include "ctrlLista.h"
#include "ui_F_OPERACION_LISTA.h"

#include <QApplication>
#include <QPointer>

namespace {

const QString kOperacion = QStringLiteral("OPERACION");

}  // namespace

// The definition is filled by position: list name, window title, the handler name, the default
// sort fields, the fields totalled in print and the print font size, 9. Swapping the two field
// lists would still compile.
F_OPERACION_LISTA::F_OPERACION_LISTA(QWidget *parent)
    : FormularioListaDeclaracion(QStringLiteral("F_OPERACION_LISTA"),
                                 Definicion{QStringLiteral("LST02_ITEM"), QStringLiteral("Lista de operaciones"),
                                            QStringLiteral("grdOperaciones_BeforeShow"),
                                            {QStringLiteral("COD_PAIS"), QStringLiteral("NOMBRE"), QStringLiteral("CLAVE")},
                                            {QStringLiteral("BASE_IMP")}, 9},
                                 parent),
      m_ui(std::make_unique<Ui::F_OPERACION_LISTA>())
{
    m_ui->setupUi(this);
    // Must follow setupUi, which creates the grid and the buttons that this call looks up. The 4
    // makes Escape click cmd(4) when that button is enabled; the other two numbers are the list's
    // width and height.
    PrepararControles(m_ui->grdOperaciones, 4, 7365, 4425);
}

// Defined here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
F_OPERACION_LISTA::~F_OPERACION_LISTA() = default;

void F_OPERACION_LISTA::NuevoModificar(const std::optional<Collection> &p_colElemento)
{
    const QString &titulo = m_Definicion.strTitulo;
    const bool alta = !p_colElemento;
    // The picker and the entry window run while this method waits, and this form can be destroyed
    // meanwhile. The pointer then turns null and the method must return without touching a member;
    // even titulo refers into the form.
    QPointer<F_OPERACION_LISTA> vivo(this);
    QString nif, periodo, pais, nifCom, clave, nifComExt;
    int32_t ejercicio = 0, secuencia = 0;
    bool fallo = false;
    helpers::atrapar(titulo, [&] {
        if (alta) {
            // A new operation takes only the declaration's key. Country, number and operation key
            // stay empty, and booObtenerOperacion is called with them empty.
            ClaveDeclaracionDatos(nif, ejercicio, periodo, secuencia);
            return;
        }
        const Collection &fila = *p_colElemento;
        nif = strCampo(fila, QStringLiteral("NIF_DECL"));
        ejercicio = KVG_FOR::lngBAS_VAL(strCampo(fila, QStringLiteral("EJER_DECL")));
        periodo = strCampo(fila, QStringLiteral("PERIODO_DECL"));
        secuencia = KVG_FOR::lngBAS_VAL(strCampo(fila, QStringLiteral("SECUENCIA")));
        nifCom = strCampo(fila, QStringLiteral("NIF_COM"));
        nifComExt = strCampo(fila, QStringLiteral("NIF_COMEXT"));
        clave = strCampo(fila, QStringLiteral("CLAVE"));
        pais = strCampo(fila, QStringLiteral("COD_PAIS"));
    });

    if (!alta && !booFilaGuardada(*p_colElemento))
        return;

    Collection trabajo;
    helpers::atrapar(titulo, [&] { trabajo = DatosTrabajo(); });
    helpers::atrapar(titulo, [&] {
        if (!clsOperacion().booObtenerOperacion(trabajo, pais, nifCom, clave, strIdioma))
            fallo = true;
    });
    // The picker works on the same trabajo, so it must come after the load and before the entry
    // window. A false result counts as a failure: neither the entry window nor the reload follows.
    if (alta && !fallo && !booElegirOperador(trabajo, nif, kOperacion,
                                             {QStringLiteral("PAIS"), QStringLiteral("COD_PAIS"),
                                              QStringLiteral("NIF_COM"), QStringLiteral("NOM")}))
        fallo = true;
    if (!vivo)
        return;

    if (!fallo) {
        std::optional<Collection> grabados;
        helpers::atrapar(titulo, [&] { grabados = AbrirEntrada<F_OPERACION>(alta, trabajo); });
        if (!vivo)
            return;
        if (grabados)
            helpers::atrapar(titulo, [&] {
                const Collection operacion = modelo::instancia(*grabados, kOperacion);
                // The user may have altered the key while editing, so the saved values replace
                // those read from the row; otherwise the search would look for the old key.
                pais = modelo::texto(operacion, QStringLiteral("COD_PAIS"));
                nifCom = modelo::texto(operacion, QStringLiteral("NIF_COM"));
                clave = modelo::texto(operacion, QStringLiteral("CLAVE"));
                // Rebuilds the combined text by which the list finds its row: country "DE" and
                // number "123456789" give "DE 123456789".
                nifComExt = helpers::trimBlanks(pais + u' ' + nifCom);
            });
    }
    trabajo = Collection();
    QApplication::processEvents();

    // Also after a cancelled change: the row that was current is found again.
    if (!fallo) {
        Collection seleccion;
        ctrlLista::ModificarCampoElementoSel(seleccion, QStringLiteral("NIF_COMEXT"), nifComExt);
        ctrlLista::ModificarCampoElementoSel(seleccion, QStringLiteral("CLAVE"), clave);
        ctrlLista::ModificarCampoElementoSel(seleccion, QStringLiteral("NIF_DECL"), nif);
        ctrlLista::ModificarCampoElementoSel(seleccion, QStringLiteral("PERIODO_DECL"), periodo);
        ctrlLista::ModificarCampoElementoSel(seleccion, QStringLiteral("EJER_DECL"), QString::number(ejercicio));
        ctrlLista::ModificarCampoElementoSel(seleccion, QStringLiteral("SECUENCIA"), QString::number(secuencia));
        RecargarPosicionar(seleccion);
    }
}

void F_OPERACION_LISTA::Borrar(const Collection &p_colElemento)
{
    // The stored check comes after the question because another user can delete the row while the
    // box is open. Declining skips the check altogether.
    if (!booConfirmarBorrado(7, 32) || !booFilaGuardada(p_colElemento))
        return;
    bool fallo = false;
    // Two results count as failure: false from the delete, set inside, and false from atrapar, set
    // by the right side of the ||. In either case the list is not reloaded.
    helpers::atrapar(m_Definicion.strTitulo, [&] {
        helpers::WaitCursor reloj;
        const Collection &fila = p_colElemento;
        if (!clsOperacion().booEliminarOperacion(
                strCampo(fila, QStringLiteral("NIF_DECL")), KVG_FOR::lngBAS_VAL(strCampo(fila, QStringLiteral("EJER_DECL"))),
                strCampo(fila, QStringLiteral("PERIODO_DECL")), KVG_FOR::lngBAS_VAL(strCampo(fila, QStringLiteral("SECUENCIA"))),
                strCampo(fila, QStringLiteral("COD_PAIS")), strCampo(fila, QStringLiteral("NIF_COM")),
                strCampo(fila, QStringLiteral("CLAVE")), strIdioma))
            fallo = true;
    }) || (fallo = true);
    QApplication::processEvents();
    if (!fallo)
        RecargarPosicionar(std::nullopt);
}

bool F_OPERACION_LISTA::booFilaGuardada(const Collection &p_colFila)
{
    auto campo = [&](const char *p_strCampo) { return strCampo(p_colFila, QString::fromLatin1(p_strCampo)); };
    // Column names and bound values pair up by position, so both lists must keep the same order
    // and length, seven each.
    return booSigueGuardado(QStringLiteral("OPERACIONES"),
                            {QStringLiteral("NIF_DECL"), QStringLiteral("EJER_DECL"), QStringLiteral("PERIODO_DECL"),
                             QStringLiteral("SECUENCIA"), QStringLiteral("COD_PAIS"), QStringLiteral("NIF_COM"),
                             QStringLiteral("CLAVE")},
                            platform::Bindings{campo("NIF_DECL"), KVG_FOR::lngBAS_VAL(campo("EJER_DECL")),
                                               campo("PERIODO_DECL"), KVG_FOR::lngBAS_VAL(campo("SECUENCIA")),
                                               campo("COD_PAIS"), campo("NIF_COM"), campo("CLAVE")});
}

void F_OPERACION_LISTA::DecorarPaises(Collection &p_colItem)
{
    // The name goes into PAIS_C, leaving the code in COD_PAIS, which the key of a change or delete
    // is read from.
    SustituirElemento(p_colItem, strNombrePais(strCampo(p_colItem, QStringLiteral("COD_PAIS"))), QStringLiteral("PAIS_C"));
}
