/*
 * Edits one operation in a copy beside the one the window was opened with. Cargar shows Datos; on
 * saving, booPAN_MEM builds a second collection from the screen, booValidar checks it and
 * booGuardar passes both on, so the save sees the operation as loaded and as typed. Leaving a box
 * applies its rule at once and may open a pick list through cmdL_Click.
 */
#include "F_OPERACION.h"
#include "ui_F_OPERACION.h"

#include "Atrapar.h"
#include "MenuVacio.h"
#include "ModeloComun.h"
#include "QORVA_MAIN.h"
#include "ReglasOperacion.h"
#include "TituloEntrada.h"
#include "WaitCursor.h"
#include "ctlTextBox.h"

#include <QLabel>

namespace {

const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kDeclaracion = QStringLiteral("DECLARACION");
const QString kOperacion = QStringLiteral("OPERACION");

}  // namespace

F_OPERACION::F_OPERACION(QWidget *parent)
    : FormularioEntrada(QStringLiteral("F_OPERACION"), parent), m_ui(std::make_unique<Ui::F_OPERACION>())
{
    m_ui->setupUi(this);
    setObjectName(strNombre);
    PrepararControles();
    entrada::PonerImagenTitulo(m_ui->imgEscudo, m_ui->lblTitulo_0);
    m_booReloj = false;
    // Stays on from construction until the first boomem_pan ends, so events raised while the
    // window is being built fall under loading as well.
    booCargando = true;
    m_menuVacio = new MenuVacio(this);
}

F_OPERACION::~F_OPERACION() = default;

void F_OPERACION::Cargar()
{
    m_booAltaCarga = booAlta;
    helpers::WaitCursor reloj;
    const QString titulo = QStringLiteral("Carga de Pantalla");
    booInicializarPantalla(titulo, false);
    AjustarDisposicion();
    booActivo = true;
    atrapar(titulo, [&] { boomem_pan(Datos); });
    // boomem_pan clears booCambios only if it runs to its end; clearing it here covers a fill that
    // broke off.
    booCambios = false;
    booEditado = false;
}

void F_OPERACION::booPAN_MEM(Collection &p_Datos)
{
    const QString titulo = QStringLiteral("PAN->MEM");
    Collection operacion;
    atrapar(titulo, [&] { p_Datos.add(Datos.item(kDeclarante), kDeclarante); });
    atrapar(titulo, [&] { p_Datos.add(Datos.item(kDeclaracion), kDeclaracion); });
    atrapar(titulo, [&] {
        m_Operacion.booNUEVA(operacion);
        p_Datos.add(Variant(operacion), kOperacion);
    });
    // Without the values of the boxes there is nothing to derive from, so the descriptions and the
    // joined tax number are left out.
    if (!booInterfazPAN_MEM(p_Datos))
        return;
    // Kept outside the trapped step because the last step needs it too; if reading it fails, it is
    // empty there.
    QString pais;
    atrapar(titulo, [&] {
        pais = modelo::texto(operacion, QStringLiteral("COD_PAIS"));
        modelo::asignar(kOperacion, QStringLiteral("PAIS"), Variant(modelo::descripcionPais(pais.toUpper(), strIdioma)),
                        operacion);
    });
    atrapar(titulo, [&] {
        const QString clave = modelo::texto(operacion, QStringLiteral("CLAVE"));
        modelo::asignar(kOperacion, QStringLiteral("NOM_CLAVE"),
                        Variant(modelo::descripcionClave(clave.toUpper(), strIdioma)), operacion);
    });
    atrapar(titulo, [&] {
        Collection declaracion = modelo::instancia(p_Datos, kDeclaracion);
        entrada::CompletarPeriodoDeclaracion(declaracion, strIdioma);
    });
    atrapar(titulo, [&] {
        const QString nif = modelo::texto(operacion, QStringLiteral("NIF_COM"));
        // Joins country and number with one blank and puts the whole in upper case: "fr" and
        // "12ab" give "FR 12AB". The blank stays even when one part is empty.
        modelo::asignar(kOperacion, QStringLiteral("NIF_COMEXT"), Variant((pais + u' ' + nif).toUpper()), operacion);
    });
}

void F_OPERACION::boomem_pan(const Collection &p_Datos)
{
    booCargando = true;
    booInterfazMEM_PAN(p_Datos);
    booCargando = false;
    booCambios = false;
}

bool F_OPERACION::booValidar(Collection &p_Datos, QString &p_strObjeto, QString &p_strPropiedad)
{
    // Set before the check, so a refusal names the object as well as the property that booVALIDAR
    // reports.
    p_strObjeto = kOperacion;
    if (!m_Operacion.booVALIDAR(p_Datos, strIdioma, p_strPropiedad))
        return false;
    // An operation that passes the rules loses the error mark an import may have set on it.
    Collection operacion = modelo::instancia(p_Datos, kOperacion);
    modelo::asignar(kOperacion, QStringLiteral("MARCA"), Variant(QStringLiteral(" ")), operacion);
    return true;
}

bool F_OPERACION::booGuardar(Collection &p_Datos)
{
    return m_Operacion.booMEM_BAS(Datos, p_Datos, m_booAltaCarga, strIdioma);
}

void F_OPERACION::txt_LostFocus(int p_intIndice)
{
    // A box can also lose the focus because the window is going away; no rule or pick list may
    // start then.
    if (booDescargado())
        return;
    helpers::sinAviso([&] {
        switch (p_intIndice) {
        case 0:
            if (!entrada::booReglaPais(txt(0), strIdioma))
                cmdL_Click(0);
            else
                entrada::ProponerNombre(txt(0), txt(1), txt(2), strIdioma);
            break;
        case 1:
            entrada::ProponerNombre(txt(0), txt(1), txt(2), strIdioma);
            break;
        case 4:
            // An empty key opens no list, so the user can pass through the box. Box and button
            // numbers differ: box 4 belongs to list button 1, box 0 to button 0.
            if (!txt(4)->Text().isEmpty() && !entrada::booClaveConocida(txt(4)->Text(), strIdioma))
                cmdL_Click(1);
            break;
        default: break;
        }
    });
    // Tested again because a pick list opened above may have run events in which the window was
    // unloaded.
    if (booCambios && !booDescargado())
        helpers::sinAviso([&] { Refrescar(); });
}

void F_OPERACION::cmdL_Click(int p_intIndice)
{
    atrapar(QString(), [&] {
        const bool paises = p_intIndice == 0;
        QString descripcion;
        QORVA_MAIN::MostrarLista(paises ? QStringLiteral("PAISES") : QStringLiteral("CLAVES"), this, strNombre,
                                 kOperacion, paises ? QStringLiteral("COD_PAIS") : QStringLiteral("CLAVE"),
                                 mensaje(QStringLiteral("CLS"), paises ? 35 : 36), strIdioma, descripcion, true);
        // A blank description means the list gave nothing back, so the label keeps its text.
        if (!descripcion.trimmed().isEmpty())
            (paises ? m_ui->lblDat_4 : m_ui->lblDat_5)->setText(descripcion);
    });
}
