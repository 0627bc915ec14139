/*
 * Moves a declarant and its representative between the screen and collections keyed by the three
 * names below. Cargar either locks the tax id of a stored declarant or fetches the start data of a
 * new one, then leaves the end of the load to TerminarCarga. booPAN_MEM and boomem_pan carry the
 * values each way. NifCambiado can replace what is shown with a person already stored, after
 * asking. booAlta is settled by the load and later tells the save whether the declarant is new.
 */
#include "F_DECLARANTE.h"
#include "ui_F_DECLARANTE.h"

#include "Atrapar.h"
#include "HelperSupport.h"
#include "MessageBox.h"
#include "ModeloComun.h"
#include "QORVA_MAIN.h"
#include "ReglasPersona.h"
#include "TituloEntrada.h"
#include "WaitCursor.h"
#include "clsGestorPantallas.h"
#include "clsPresentador.h"
#include "clsgestorObjetos.h"
#include "ctlTextBox.h"

#include <QRadioButton>

namespace {

const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kRepresentante = QStringLiteral("REPRESENTANTE");
const QString kPresentador = QStringLiteral("PRESENTADOR");

}  // namespace

F_DECLARANTE::F_DECLARANTE(QWidget *parent)
    : FormularioPersona(QStringLiteral("F_DECLARANTE"), parent), m_ui(std::make_unique<Ui::F_DECLARANTE>())
{
    m_ui->setupUi(this);
    setObjectName(strNombre);
    PrepararControles();
    // The keys are box indexes, so renumbering a box in the form means changing them here too. The
    // number after Siglas and Provincia is that box's pick list: 2 and 3 are the keys used in
    // m_listas below.
    for (int caja : {0, 2, 13})
        m_reglas.insert(caja, {Regla::Nif});
    m_reglas.insert(15, {Regla::Siglas, 2});
    m_reglas.insert(17, {Regla::Numero});
    m_reglas.insert(22, {Regla::Provincia, 3});
    m_reglas.insert(24, {Regla::CodigoPostal});
    m_listas.insert(2, {kRepresentante, entrada::ListaDireccion::Siglas});
    m_listas.insert(3, {kRepresentante, entrada::ListaDireccion::Provincias});
    m_strTituloListas = QStringLiteral("CMDL_Clik");
    m_strTituloSalida = QStringLiteral("txt_LostFocus");
    entrada::PonerImagenTitulo(m_ui->imgTitulo, m_ui->lblTitulo_0);
}

F_DECLARANTE::~F_DECLARANTE() = default;

Collection F_DECLARANTE::presentador() const
{
    if (Datos.contains(kPresentador))
        return helpers::coleccionDe(Datos.item(kPresentador));
    return {};
}

void F_DECLARANTE::Cargar()
{
    const QString titulo = QStringLiteral("Carga de Pantalla");
    booInicializarPantalla(titulo, false);
    AjustarDisposicion();
    booActivo = true;
    bool fallo = false;
    if (!Datos.isEmpty()) {
        // The tax id of a stored declarant is its key: it is changed only through the tax-id change.
        atrapar(titulo, [&] {
            QORVA_MAIN::objGestorPantallas->DesHabilitar(kDeclarante, QStringLiteral("NIF"), this, strNombre);
        });
    } else if (!atrapar(titulo, [&] {
                   clsPresentador presentadorEntidad;
                   // A new declarant starts from the presenter and a declarant loaded with an
                   // empty tax id. A refused first load skips the second, and booAlta becomes true
                   // only when both succeed.
                   fallo = !presentadorEntidad.booObtenerPresentador(Datos)
                           || !m_Declarante.booObtenerDeclaranteRepresentante(Datos, QString());
                   booAlta = !fallo;
               })) {
        fallo = true;
    }
    TerminarCarga(titulo, fallo, [&] {
        Collection declarante = modelo::instancia(Datos, kDeclarante);
        Collection presentadorDatos = presentador();
        return m_Declarante.booCalcular(declarante, presentadorDatos);
    });
}

// Each step is trapped on its own, so a failure in one does not keep the later ones from running.
void F_DECLARANTE::booPAN_MEM(Collection &p_Datos)
{
    helpers::WaitCursor reloj;
    const QString titulo = QStringLiteral("PAN->MEM");
    Collection declarante, representante;
    atrapar(titulo, [&] {
        m_Declarante.booNUEVO(declarante);
        // Added before being filled: the steps below work through p_Datos in one place and through
        // the local variables in others, so both must go on naming the same collection.
        p_Datos.add(Variant(declarante), kDeclarante);
        m_Representante.booNUEVO(representante);
        p_Datos.add(Variant(representante), kRepresentante);
    });
    atrapar(titulo, [&] { booInterfazPAN_MEM(p_Datos); });
    auto &objetos = *QORVA_MAIN::objGestorObjetos;
    atrapar(titulo, [&] {
        objetos.AsignarValor(kDeclarante, QStringLiteral("NIF_REPR"),
                             Variant(modelo::texto(representante, QStringLiteral("NIF"))), declarante);
    });
    atrapar(titulo, [&] {
        QString tipo;
        if (Opt(0)->isChecked())
            tipo = QStringLiteral("P");
        else if (Opt(1)->isChecked())
            tipo = QStringLiteral("D");
        objetos.AsignarValor(kDeclarante, QStringLiteral("TIPO_CON"), Variant(tipo), declarante);
    });
    Collection presentadorDatos = presentador();
    atrapar(titulo, [&] { m_Declarante.booCalcular(declarante, presentadorDatos); });
    // Declared outside the trapped steps because the municipality is looked up within this
    // province. If the province step fails, 0 is passed on.
    int32_t provincia = 0;
    atrapar(titulo, [&] {
        provincia = entrada::lngCodigoProvincia(modelo::texto(representante, QStringLiteral("PRO")), strIdioma);
        objetos.AsignarValor(kRepresentante, QStringLiteral("COD_PRO"), Variant(provincia), representante);
    });
    atrapar(titulo, [&] {
        const int32_t municipio =
            entrada::lngCodigoMunicipio(modelo::texto(representante, QStringLiteral("MUN")), provincia, strIdioma);
        objetos.AsignarValor(kRepresentante, QStringLiteral("COD_MUN"), Variant(municipio), representante);
    });
    atrapar(titulo, [&] { m_Declarante.booCalcular(declarante, presentadorDatos); });
}

void F_DECLARANTE::boomem_pan(const Collection &p_Datos)
{
    helpers::WaitCursor reloj;
    const QString titulo = QStringLiteral("MEM->PAN");
    booCargando = true;
    atrapar(titulo, [&] { booInterfazMEM_PAN(p_Datos); });
    atrapar(titulo, [&] {
        const QString tipo = modelo::texto(modelo::instancia(p_Datos, kDeclarante), QStringLiteral("TIPO_CON")).trimmed();
        // Reverse of the coding in booPAN_MEM: "P" checks option 0, "D" option 1 and everything
        // else, an empty text included, option 2. The trim lets a stored "P " still match.
        Opt(tipo == u"P" ? 0 : tipo == u"D" ? 1 : 2)->setChecked(true);
    });
    booCargando = false;
    // Cleared after the fill, so the values just shown do not count as changes by the user.
    booCambios = false;
}

bool F_DECLARANTE::booValidar(Collection &p_Datos, QString &p_strObjeto, QString &p_strPropiedad)
{
    return m_Declarante.booVALIDAR(p_Datos, strIdioma, p_strObjeto, p_strPropiedad, true);
}

bool F_DECLARANTE::booGuardar(Collection &p_Datos)
{
    // Whether the person rows exist is asked now, from the tax ids on the screen: a flag set
    // when a box was left can be stale (a takeover that failed, another user's change).
    const QString nif = modelo::texto(modelo::instancia(p_Datos, kDeclarante), QStringLiteral("NIF"));
    const QString nifRepresentante = modelo::texto(modelo::instancia(p_Datos, kRepresentante), QStringLiteral("NIF"));
    booExistePersonaD = QORVA_MAIN::booExistePersona(nif);
    booExistePersonaR = QORVA_MAIN::booExistePersona(nifRepresentante);
    return m_Declarante.booGuardarDeclaranteRepresentante(p_Datos, booAlta, booExistePersonaD, booExistePersonaR,
                                                          strIdioma);
}



void F_DECLARANTE::TomarDeclarante(const QString &p_strNif)
{
    // Loaded into a separate collection, so a failed load, an unknown person or a refusal leaves
    // Datos and the screen as they were.
    Collection cargados;
    clsPresentador presentadorEntidad;
    if (!presentadorEntidad.booObtenerPresentador(cargados)
        || !m_Declarante.booObtenerDeclaranteRepresentante(cargados, p_strNif))
        return;
    booExistePersonaD = QORVA_MAIN::booExistePersona(p_strNif);
    if (!booExistePersonaD || !booPreguntarToma(kDeclarante))
        return;
    Datos = cargados;
    Collection declarante = modelo::instancia(Datos, kDeclarante);
    Collection presentadorDatos = presentador();
    m_Declarante.booCalcular(declarante, presentadorDatos);
    boomem_pan(Datos);
    // The tax id is now locked as for a stored declarant, yet booAlta is not touched and the save
    // is still told that the declarant is new.
    QORVA_MAIN::objGestorPantallas->DesHabilitar(kDeclarante, QStringLiteral("NIF"), this, strNombre);
}

void F_DECLARANTE::TomarRepresentante(const QString &p_strNif)
{
    if (!booPreguntarToma(kDeclarante))
        return;
    Collection datos;
    // The screen is read into a new collection, so what was typed so far survives when it is shown
    // again. NIF_REPR is set before the load, and the representative read from the screen is
    // removed to make way for the loaded one. After a failed load nothing is shown again.
    booPAN_MEM(datos);
    Collection declarante = modelo::instancia(datos, kDeclarante);
    QORVA_MAIN::objGestorObjetos->AsignarValor(kDeclarante, QStringLiteral("NIF_REPR"), Variant(p_strNif), declarante);
    datos.remove(kRepresentante);
    if (!m_Representante.booObtenerRepresentanteDec(datos))
        return;
    boomem_pan(datos);
}

// Box 0 is the declarant's and matters only for a new declarant with a non-empty id. The other
// boxes count as the representative's; an id without a stored person leaves the screen alone.
void F_DECLARANTE::NifCambiado(int p_intIndice, const QString &p_strNif)
{
    if (p_intIndice == 0) {
        if (booAlta && !p_strNif.isEmpty())
            TomarDeclarante(p_strNif);
        return;
    }
    booExistePersonaR = QORVA_MAIN::booExistePersona(p_strNif);
    if (booExistePersonaR)
        TomarRepresentante(p_strNif);
}

void F_DECLARANTE::Opt_Click(int p_intIndice)
{
    // "Another person" empties the contact; "the declarant" its telephone.
    helpers::sinAviso([&] {
        if (p_intIndice == 2)
            ElegirContacto({26, 27});
        else if (p_intIndice == 1)
            ElegirContacto({27});
        else
            ElegirContacto({});
    });
}
