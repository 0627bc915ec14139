/*
 * Edits the presenter together with its representative and contact person. AbrirPresentador loads
 * the stored data and runs the dialog; Cargar decides between existing and new and takes the
 * fingerprint that the save compares. booPAN_MEM turns the screen into two linked instances with
 * their derived codes, and boomem_pan does the reverse. When a typed tax id belongs to a stored
 * person, NifCambiado offers a takeover, which reads the screen into a fresh set, replaces part of
 * it and shows it again. The person-exists flags set along the way tell the save what is already
 * stored.
 */
#include "F_PRESENTADOR.h"
#include "ui_F_PRESENTADOR.h"

#include "Atrapar.h"
#include "HelperSupport.h"
#include "MessageBox.h"
#include "ModeloComun.h"
#include "QORVA_MAIN.h"
#include "ReglasPersona.h"
#include "clsGestorPantallas.h"
#include "clsInterfazAlmacDAO36.h"
#include "clsgestorObjetos.h"
#include "ctlTextBox.h"

#include <QPointer>
#include <QRadioButton>

namespace {

const QString kPresentador = QStringLiteral("PRESENTADOR");
const QString kRepresentante = QStringLiteral("REPRESENTANTE");

// The person's name, address and telephone that a takeover lends to the presenter.
const char *const kDatosPersona[] = {"NOM", "SIG", "VIA", "NUM", "LET", "ESC", "PISO", "MAN",
                                     "COD_MUN", "MUN", "COD_PRO", "PRO", "CPO", "TEL", "CARGO"};

}  // namespace

F_PRESENTADOR::F_PRESENTADOR(QWidget *parent)
    : FormularioPersona(QStringLiteral("F_PRESENTADOR"), parent), m_ui(std::make_unique<Ui::F_PRESENTADOR>())
{
    m_ui->setupUi(this);
    setObjectName(strNombre);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_booReloj = false;
    PrepararControles();
    // Rules are keyed by text box index, and the representative's boxes sit 13 after the
    // presenter's: 0 and 13, 2 and 15, 4 and 17, 9 and 22, 11 and 24. A box added in the middle of
    // either block breaks this pairing.
    for (int caja : {0, 13})
        m_reglas.insert(caja, {Regla::Nif});
    // The second value of the Siglas and Provincia rules is the key of the matching entry in
    // m_listas below: box 15 uses list 2, the representative's Siglas. Renumbering one side means
    // renumbering the other.
    m_reglas.insert(2, {Regla::Siglas, 0});
    m_reglas.insert(15, {Regla::Siglas, 2});
    m_reglas.insert(4, {Regla::Numero});
    m_reglas.insert(17, {Regla::Numero});
    m_reglas.insert(9, {Regla::Provincia, 1});
    m_reglas.insert(22, {Regla::Provincia, 3});
    m_reglas.insert(11, {Regla::CodigoPostal});
    m_reglas.insert(24, {Regla::CodigoPostal});
    m_listas.insert(0, {kPresentador, entrada::ListaDireccion::Siglas});
    m_listas.insert(1, {kPresentador, entrada::ListaDireccion::Provincias});
    m_listas.insert(2, {kRepresentante, entrada::ListaDireccion::Siglas});
    m_listas.insert(3, {kRepresentante, entrada::ListaDireccion::Provincias});
    m_strTituloSalida = QStringLiteral("Txt_losFocus");
}

F_PRESENTADOR::~F_PRESENTADOR() = default;

// The tax id and the data are read under separate traps, so a failure in one is reported and the
// dialog still opens. The tax id decides: when it is empty the loaded data are not handed over and
// Cargar treats the presenter as new.
void F_PRESENTADOR::AbrirPresentador(QWidget *p_Padre, const QString &p_strIdioma)
{
    const QString titulo = QStringLiteral("mnuPresentador_Click");
    QString nif;
    helpers::atrapar(titulo, [&] { nif = clsPresentador::strNifGuardado(); });
    Collection datos;
    helpers::atrapar(titulo, [&] { clsPresentador().booObtenerPresentadorRepresentante(datos); });
    // The dialog runs its own event loop and may be destroyed with its parent meanwhile. The
    // guarded pointer then turns null and the release below is skipped instead of touching a
    // deleted object.
    QPointer<F_PRESENTADOR> ventana = new F_PRESENTADOR(p_Padre);
    ventana->strIdioma = p_strIdioma;
    if (!nif.isEmpty()) {
        ventana->strNif = nif;
        ventana->Datos = datos;
    }
    helpers::atrapar(titulo, [&] { ventana->exec(); });
    QCoreApplication::processEvents();
    if (ventana)
        ventana->deleteLater();
}

void F_PRESENTADOR::Cargar()
{
    const QString titulo = QStringLiteral("Carga de Pantalla");
    booInicializarPantalla(titulo, false);
    AjustarDisposicion();
    adjustSize();
    bool fallo = false;
    // Data given by the caller mean an existing presenter, and its tax id is remembered as the key
    // of the row to replace. In the other branch strNifAnt stays empty.
    if (!Datos.isEmpty()) {
        strNifAnt = strNif;
    } else {
        // No stored presenter is no failure to report: the dialog opens empty for a new one.
        booAlta = true;
        if (!atrapar(titulo, [&] { fallo = !m_Presentador.booObtenerPresentadorRepresentante(Datos); }))
            fallo = true;
    }
    // What the save later finds stored must still be this, before the dialog derives anything.
    atrapar(titulo, [&] { m_strLeido = clsPresentador::strHuella(Datos); });
    // The calculation runs on the instance inside Datos, so its results become part of what the
    // dialog works with. It has to come after the fingerprint, which would otherwise include
    // derived values.
    TerminarCarga(titulo, fallo, [&] {
        Collection presentador = modelo::instancia(Datos, kPresentador);
        return m_Presentador.booCalcular(presentador);
    });
}

// Besides the save, both takeovers use this to collect what is on the screen. Later steps read
// values set by earlier ones, so the order matters.
void F_PRESENTADOR::booPAN_MEM(Collection &p_Datos)
{
    const QString titulo = QStringLiteral("PAN->MEM");
    Collection presentador, representante;
    atrapar(titulo, [&] {
        m_Presentador.booNUEVO(presentador);
        p_Datos.add(Variant(presentador), kPresentador);
        m_Representante.booNUEVO(representante);
        p_Datos.add(Variant(representante), kRepresentante);
    });
    bool transferido = false;
    atrapar(titulo, [&] { transferido = booInterfazPAN_MEM(p_Datos); });
    // A refused box does not stop the work: the derived values are still computed from what could
    // be transferred. Any other transfer failure ends here.
    if (!transferido && !m_controlRechazado)
        return;
    auto &objetos = *QORVA_MAIN::objGestorObjetos;
    // Each assignment has its own trap, so one refused value does not prevent the following ones.
    auto asignar = [&](const QString &p_strObjeto, const char *p_propiedad, const Variant &p_valor, Collection &p_inst) {
        atrapar(titulo, [&] { objetos.AsignarValor(p_strObjeto, QString::fromLatin1(p_propiedad), p_valor, p_inst); });
    };
    auto valor = [](const Collection &p_inst, const char *p_propiedad) {
        return modelo::texto(p_inst, QString::fromLatin1(p_propiedad));
    };
    // Links the presenter to its representative. It must precede the formatting of the
    // representative's name, which reads the tax id back from NIF_REPR.
    asignar(kPresentador, "NIF_REPR", Variant(valor(representante, "NIF")), presentador);
    asignar(kPresentador, "TIPO", Variant(kPresentador), presentador);
    asignar(kPresentador, "NOM",
            Variant(QORVA_MAIN::strFormatearNombre(valor(presentador, "NOM"), valor(presentador, "NIF"))), presentador);
    // Asked again on every transfer, because the tax id may have changed since the last lookup and
    // booGuardar passes this flag on.
    atrapar(titulo, [&] { booExistePersonaP = QORVA_MAIN::booExistePersona(valor(presentador, "NIF")); });
    asignar(kRepresentante, "NOM",
            Variant(QORVA_MAIN::strFormatearNombre(valor(representante, "NOM"), valor(presentador, "NIF_REPR"))),
            representante);
    atrapar(titulo, [&] { booExistePersonaR = QORVA_MAIN::booExistePersona(valor(representante, "NIF")); });
    int32_t provincia = 0;
    // The province goes first because the municipality is looked up within it. A lookup that fails
    // leaves 0, and 0 is what gets assigned as the code.
    atrapar(titulo, [&] { provincia = entrada::lngCodigoProvincia(valor(presentador, "PRO"), strIdioma); });
    asignar(kPresentador, "COD_PRO", Variant(provincia), presentador);
    int32_t municipio = 0;
    atrapar(titulo, [&] { municipio = entrada::lngCodigoMunicipio(valor(presentador, "MUN"), provincia, strIdioma); });
    asignar(kPresentador, "COD_MUN", Variant(municipio), presentador);
    // "P" or empty is written here, while boomem_pan also accepts "D" for the first option and "O"
    // for the second. A stored "D" therefore becomes "P" after a transfer.
    asignar(kPresentador, "TIPO_CON", Variant(Opt(0)->isChecked() ? QStringLiteral("P") : QString()), presentador);
    bool calculado = false;
    atrapar(titulo, [&] { calculado = m_Presentador.booCalcular(presentador); });
    asignar(kPresentador, "CPO", Variant(QORVA_MAIN::strFormatearCodigoPostal(valor(presentador, "CPO"))), presentador);
    // When the presenter's calculation fails, the representative's province, municipality and
    // postal code stay as the screen transfer left them.
    if (!calculado)
        return;
    int32_t provinciaR = 0;
    atrapar(titulo, [&] { provinciaR = entrada::lngCodigoProvincia(valor(representante, "PRO"), strIdioma); });
    asignar(kRepresentante, "COD_PRO", Variant(provinciaR), representante);
    asignar(kRepresentante, "CPO", Variant(QORVA_MAIN::strFormatearCodigoPostal(valor(representante, "CPO"))),
            representante);
    int32_t municipioR = 0;
    atrapar(titulo, [&] {
        municipioR = entrada::lngCodigoMunicipio(valor(representante, "MUN"), provinciaR, strIdioma);
    });
    asignar(kRepresentante, "COD_MUN", Variant(municipioR), representante);
}

// booCargando is raised while the boxes are written so that filling them is not taken for typing.
// A contact type outside the four known cases leaves the option buttons as they were.
void F_PRESENTADOR::boomem_pan(const Collection &p_Datos)
{
    const QString titulo = QStringLiteral("MEM->PAN");
    booCargando = true;
    atrapar(titulo, [&] { booInterfazMEM_PAN(p_Datos); });
    atrapar(titulo, [&] {
        const QString tipo =
            modelo::texto(modelo::instancia(p_Datos, kPresentador), QStringLiteral("TIPO_CON")).toUpper();
        if (tipo == u"P" || tipo == u"D")
            Opt(0)->setChecked(true);
        else if (tipo == u"O" || tipo.isEmpty())
            Opt(1)->setChecked(true);
    });
    booCargando = false;
    booCambios = false;
}

bool F_PRESENTADOR::booValidar(Collection &p_Datos, QString &p_strObjeto, QString &p_strPropiedad)
{
    return m_Presentador.booVALIDAR(p_Datos, strIdioma, p_strObjeto, p_strPropiedad, true);
}

bool F_PRESENTADOR::booGuardar(Collection &p_Datos)
{
    // Carries the old tax id, the new-or-existing mode, the two flags from the last booPAN_MEM and
    // the fingerprint from Cargar, so those must have run before.
    return m_Presentador.booGuardarPresentadorRepresentante(p_Datos, strNifAnt, booAlta, booExistePersonaP,
                                                            booExistePersonaR, strIdioma, m_strLeido);
}



void F_PRESENTADOR::TomarPresentador(const QString &p_strNif)
{
    if (!booPreguntarToma(kPresentador))
        return;
    Collection datos;
    booPAN_MEM(datos);
    Collection presentador = modelo::instancia(datos, kPresentador);
    // The stored person lends its name, address and telephone; the contact and the
    // representative stay as on the screen. The presenter stays a presenter instance.
    Collection persona;
    // The person is read into a separate collection, so the presenter's own fields, such as its
    // type and contact, are not overwritten. If nothing is read, the screen stays untouched.
    if (!m_Representante.booBAS_MEM(persona, p_strNif))
        return;
    auto &objetos = *QORVA_MAIN::objGestorObjetos;
    for (const char *propiedad : kDatosPersona) {
        const QString nombre = QString::fromLatin1(propiedad);
        objetos.AsignarValor(kPresentador, nombre, persona.item(nombre), presentador);
    }
    // Derived values are recalculated from the borrowed data before they are shown; on failure the
    // screen keeps what the user had.
    if (!m_Presentador.booCalcular(presentador))
        return;
    boomem_pan(datos);
    booCambios = false;
}

void F_PRESENTADOR::TomarRepresentante()
{
    if (!booPreguntarToma(kPresentador))
        return;
    Collection datos;
    booPAN_MEM(datos);
    // The representative typed on the screen is taken out of the set so that the stored one can
    // take its place. This touches the local set alone: if the load fails, the screen still shows
    // the old one.
    datos.remove(kRepresentante);
    if (!m_Representante.booObtenerRepresentantePre(datos))
        return;
    boomem_pan(datos);
    booCambios = false;
}

// Index 0 is the presenter and any other index the representative. The representative's flag is
// asked again after the takeover because booPAN_MEM, run inside it, has set it from the screen.
void F_PRESENTADOR::NifCambiado(int p_intIndice, const QString &p_strNif)
{
    if (p_intIndice == 0) {
        booExistePersonaP = QORVA_MAIN::booExistePersona(p_strNif);
        if (booExistePersonaP)
            TomarPresentador(p_strNif);
    } else if (QORVA_MAIN::booExistePersona(p_strNif)) {
        TomarRepresentante();
        booExistePersonaR = QORVA_MAIN::booExistePersona(p_strNif);
    }
}

void F_PRESENTADOR::Opt_Click(int p_intIndice)
{
    // "Another person" empties the contact.
    atrapar(QStringLiteral("Click Opt"), [&] {
        if (p_intIndice == 1)
            ElegirContacto({26, 27});
        else
            ElegirContacto({});
    });
}
