/*
 * Runs creation, change and deletion of a declaration's rectifications, carrying the key in a
 * Clave value from the row or the current declaration to the lookup, the entry window and the
 * final selection. Besides the declaration's own key, a rectification is identified by its
 * declared counterparty and by the year and period it refers to. Those last two go by different
 * names in the list row, the table and the edited instance, and claveFila, booFilaGuardada and
 * NuevoModificar translate between them. A failed load or a declined picker ends the work before
 * the entry window and leaves the list as it was.
 */
#include "F_RECTIFICACION_LISTA.h"

#include "Atrapar.h"
#include "F_RECTIFICACION.h"
#include "HelperSupport.h"
#include "KVG_FOR.h"
#include "ModeloComun.h"
#include "StorageEngine.h"
#include "WaitCursor.h"
#include "clsRectificacion349.h"
#include "ctrlLista.h"
#include "ui_F_RECTIFICACION_LISTA.h"

#include <QApplication>
#include <QPointer>
#include <QThread>

namespace {

// Names the instance handed to the picker and the one read back after saving; both uses must
// agree.
const QString kRectificacion = QStringLiteral("RECTIFICACION");

// The key of one rectification as the list's rows and its positioning name it.
struct Clave {
    // Members ending in D belong to the rectification, the rest to the declaration that contains
    // it. strNifComDExt joins country and number and serves only to find the row in the list, not
    // to load or delete.
    QString strNif, strPeriodo, strPaisD, strNifComD, strClaveD, strPeriodoD, strNifComDExt;
    // The zeros matter for a new rectification: lngEjercicioD is still 0 when
    // booObtenerRectificacion receives it.
    int32_t lngEjercicio = 0, lngSecuencia = 0, lngEjercicioD = 0;
};

Clave claveFila(const Collection &p_colFila)
{
    auto campo = [&](const char *p_strCampo) {
        // A field that the row does not have yields empty text instead of an error.
        const Variant *valor = p_colFila.find(QString::fromLatin1(p_strCampo));
        return valor ? valor->toString() : QString();
    };
    Clave clave;
    clave.strNif = campo("NIF_DECL");
    clave.lngEjercicio = KVG_FOR::lngBAS_VAL(campo("EJER_DECL"));
    clave.lngSecuencia = KVG_FOR::lngBAS_VAL(campo("SECUENCIA"));
    clave.strPeriodo = campo("PERIODO_DECL");
    clave.strNifComD = campo("NIF_COM_D");
    clave.strNifComDExt = campo("NIF_COM_D_EXT");
    clave.strClaveD = campo("CLAVE_D");
    // The row calls these EJERCICIO and COD_PERIODO. A row with "2009" and "1T" gives
    // lngEjercicioD 2009 and strPeriodoD "1T", and the selection later writes them back under the
    // same two row names.
    clave.lngEjercicioD = KVG_FOR::lngBAS_VAL(campo("EJERCICIO"));
    clave.strPeriodoD = campo("COD_PERIODO");
    clave.strPaisD = campo("COD_PAIS_D");
    return clave;
}

}  // namespace

// Same positional definition as in the operation list, here with two totalled fields. The narrower
// font size, 6, applies to the printed list only.
F_RECTIFICACION_LISTA::F_RECTIFICACION_LISTA(QWidget *parent)
    : FormularioListaDeclaracion(QStringLiteral("F_RECTIFICACION_LISTA"),
                                 Definicion{QStringLiteral("LST05_ITEM"), QStringLiteral("Lista de Rectificaciones"),
                                            QStringLiteral("grdRectificaciones_BeforeShow"),
                                            {QStringLiteral("COD_PAIS_D"), QStringLiteral("NOMBRE_D"), QStringLiteral("CLAVE_D")},
                                            {QStringLiteral("BASE_DECL"), QStringLiteral("BASE_RECT")}, 6},
                                 parent),
      m_ui(std::make_unique<Ui::F_RECTIFICACION_LISTA>())
{
    m_ui->setupUi(this);
    // Needs the widgets made by setupUi. Escape is tied to cmd(4), so renumbering the buttons in
    // the design means changing this argument too.
    PrepararControles(m_ui->grdRectificaciones, 4, 7365, 4395);
}

F_RECTIFICACION_LISTA::~F_RECTIFICACION_LISTA() = default;

void F_RECTIFICACION_LISTA::NuevoModificar(const std::optional<Collection> &p_colElemento)
{
    const QString &titulo = m_Definicion.strTitulo;
    const bool alta = !p_colElemento;
    // Guards against this form being destroyed while the picker or the entry window is open. After
    // either one, the pointer is tested before any member is used again.
    QPointer<F_RECTIFICACION_LISTA> vivo(this);
    Clave clave;
    bool fallo = false;
    helpers::atrapar(titulo, [&] {
        if (alta)
            ClaveDeclaracionDatos(clave.strNif, clave.lngEjercicio, clave.strPeriodo, clave.lngSecuencia);
        else
            clave = claveFila(*p_colElemento);
    });

    // Checked before anything is loaded, so a rectification that another user has deleted never
    // reaches the entry window. A new one has no row to check.
    if (!alta && !booFilaGuardada(*p_colElemento))
        return;

    Collection trabajo;
    helpers::atrapar(titulo, [&] { trabajo = DatosTrabajo(); });
    helpers::atrapar(titulo, [&] {
        if (!clsRectificacion349().booObtenerRectificacion(trabajo, clave.strPaisD, clave.strNifComD, clave.strClaveD,
                                                           clave.lngEjercicioD, clave.strPeriodoD, strIdioma))
            fallo = true;
    });
    // The field names are those of the declared side, ending in _D, so the chosen counterparty
    // concerns that side and not the rectified one. This step needs the collection already loaded
    // by booObtenerRectificacion.
    if (alta && !fallo && !booElegirOperador(trabajo, clave.strNif, kRectificacion,
                                             {QStringLiteral("PAIS_D"), QStringLiteral("COD_PAIS_D"),
                                              QStringLiteral("NIF_COM_D"), QStringLiteral("NOM_D")}))
        fallo = true;
    if (!vivo)
        return;

    if (!fallo) {
        // Holds the interface thread for a tenth of a second, with no painting or input; the
        // events that piled up are handled by the next line, before the entry window opens.
        QThread::msleep(100);
        QApplication::processEvents();
        std::optional<Collection> grabados;
        helpers::atrapar(titulo, [&] { grabados = AbrirEntrada<F_RECTIFICACION>(alta, trabajo); });
        if (!vivo)
            return;
        // Without saved data the key keeps its earlier values: a cancelled change selects its old
        // row again, while a cancelled new entry searches with an empty counterparty.
        if (grabados)
            helpers::atrapar(titulo, [&] {
                const Collection rectificacion = modelo::instancia(*grabados, kRectificacion);
                clave.strPaisD = modelo::texto(rectificacion, QStringLiteral("COD_PAIS_D"));
                clave.strNifComD = modelo::texto(rectificacion, QStringLiteral("NIF_COM_D"));
                clave.strClaveD = modelo::texto(rectificacion, QStringLiteral("CLAVE_D"));
                // The edited instance uses EJERCICIO_D and COD_PERIODO_D, unlike the row. Reading
                // the row's names here would miss the saved year and period.
                clave.lngEjercicioD = modelo::entero(rectificacion, QStringLiteral("EJERCICIO_D"));
                clave.strPeriodoD = modelo::texto(rectificacion, QStringLiteral("COD_PERIODO_D"));
                clave.strNifComDExt = helpers::trimBlanks(clave.strPaisD + u' ' + clave.strNifComD);
            });
    }
    trabajo = Collection();
    QApplication::processEvents();

    if (!fallo) {
        Collection seleccion;
        // The selection uses the list's field names and takes its values as text, hence the
        // conversion of the numbers. It needs year and period as well, since one counterparty and
        // key can be rectified for several periods.
        ctrlLista::ModificarCampoElementoSel(seleccion, QStringLiteral("NIF_COM_D_EXT"), clave.strNifComDExt);
        ctrlLista::ModificarCampoElementoSel(seleccion, QStringLiteral("CLAVE_D"), clave.strClaveD);
        ctrlLista::ModificarCampoElementoSel(seleccion, QStringLiteral("EJERCICIO"), QString::number(clave.lngEjercicioD));
        ctrlLista::ModificarCampoElementoSel(seleccion, QStringLiteral("COD_PERIODO"), clave.strPeriodoD);
        ctrlLista::ModificarCampoElementoSel(seleccion, QStringLiteral("PERIODO_DECL"), clave.strPeriodo);
        ctrlLista::ModificarCampoElementoSel(seleccion, QStringLiteral("EJER_DECL"), QString::number(clave.lngEjercicio));
        ctrlLista::ModificarCampoElementoSel(seleccion, QStringLiteral("NIF_DECL"), clave.strNif);
        ctrlLista::ModificarCampoElementoSel(seleccion, QStringLiteral("SECUENCIA"), QString::number(clave.lngSecuencia));
        RecargarPosicionar(seleccion);
    }
}

void F_RECTIFICACION_LISTA::Borrar(const Collection &p_colElemento)
{
    if (!booConfirmarBorrado(8, 33) || !booFilaGuardada(p_colElemento))
        return;
    bool fallo = false;
    // The wait cursor object ends with the lambda, before pending events are processed and the
    // list reloads. Failure is noted both when the delete returns false and when atrapar does.
    helpers::atrapar(m_Definicion.strTitulo, [&] {
        helpers::WaitCursor reloj;
        const Clave clave = claveFila(p_colElemento);
        if (!clsRectificacion349().booEliminarRectificacion(clave.strNif, clave.lngEjercicio, clave.strPeriodo,
                                                            clave.lngSecuencia, clave.strPaisD, clave.strNifComD,
                                                            clave.strClaveD, clave.lngEjercicioD, clave.strPeriodoD,
                                                            strIdioma))
            fallo = true;
    }) || (fallo = true);
    QApplication::processEvents();
    if (!fallo)
        RecargarPosicionar(std::nullopt);
}

bool F_RECTIFICACION_LISTA::booFilaGuardada(const Collection &p_colFila)
{
    const Clave clave = claveFila(p_colFila);
    // Nine columns match nine values by position. The table's column is PERIODO, though the row's
    // field with that value is COD_PERIODO.
    return booSigueGuardado(QStringLiteral("RECTIFICACIONES"),
                            {QStringLiteral("NIF_DECL"), QStringLiteral("EJER_DECL"), QStringLiteral("PERIODO_DECL"),
                             QStringLiteral("SECUENCIA"), QStringLiteral("COD_PAIS_D"), QStringLiteral("NIF_COM_D"),
                             QStringLiteral("CLAVE_D"), QStringLiteral("EJERCICIO"), QStringLiteral("PERIODO")},
                            platform::Bindings{clave.strNif, clave.lngEjercicio, clave.strPeriodo, clave.lngSecuencia,
                                               clave.strPaisD, clave.strNifComD, clave.strClaveD, clave.lngEjercicioD,
                                               clave.strPeriodoD});
}

void F_RECTIFICACION_LISTA::DecorarPaises(Collection &p_colItem)
{
    // Here the names overwrite the code fields themselves, so each item must pass through only
    // once: a second pass would look up a country name as if it were a code.
    const QString declarado = strCampo(p_colItem, QStringLiteral("COD_PAIS_D"));
    const QString rectificado = strCampo(p_colItem, QStringLiteral("COD_PAIS_R"));
    SustituirElemento(p_colItem, strNombrePais(declarado), QStringLiteral("COD_PAIS_D"));
    SustituirElemento(p_colItem, strNombrePais(rectificado), QStringLiteral("COD_PAIS_R"));
}
