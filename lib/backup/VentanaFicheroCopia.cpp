// What the backup file windows share.

#include "VentanaFicheroCopia.h"

#include "Atrapar.h"
#include "Exige.h"
#include "ListaCarpetas.h"

#include <QComboBox>
#include <QPushButton>
#include <QTreeView>

VentanaFicheroCopia::VentanaFicheroCopia(QWidget *parent) : QDialog(parent) {}

// Called once, after the derived window has created its controls. The window keeps plain pointers
// to the two buttons, so they must live as long as it does.
void VentanaFicheroCopia::montar(QComboBox *p_Unidad, QTreeView *p_Carpeta, QPushButton *p_Aceptar,
                                 QPushButton *p_Cancelar, const Textos &p_Textos, const QString &p_strEtiquetaCmd)
{
    QORVA_EXIGE(p_Unidad && p_Carpeta && p_Aceptar && p_Cancelar, "the window gives its four controls");
    m_cmdAceptar = p_Aceptar;
    m_cmdCancelar = p_Cancelar;
    m_textos = p_Textos;
    m_strEtiquetaCmd = p_strEtiquetaCmd;
    // The names the read database's rows use for a control array.
    p_Aceptar->setObjectName(QStringLiteral("Cmd(0)"));
    p_Cancelar->setObjectName(QStringLiteral("Cmd(1)"));
    setModal(true);
    m_listas = new ListaCarpetas(p_Unidad, p_Carpeta, this);
    // Connected after the lists are built, so an index change raised during their construction
    // does not reach Unidad_Change.
    connect(p_Unidad, &QComboBox::currentIndexChanged, this, [this](int p_intIndice) { Unidad_Change(p_intIndice); });
    connect(p_Aceptar, &QPushButton::clicked, this, [this] { Cmd_Click(0); });
    connect(p_Cancelar, &QPushButton::clicked, this, [this] { Cmd_Click(1); });
}

void VentanaFicheroCopia::abrirCarpetaDefecto()
{
    if (!strPathDefecto.isEmpty())
        helpers::atrapar(QStringLiteral("Form Load"), [&] { m_listas->booAbrir(strPathDefecto); });
}

void VentanaFicheroCopia::showEvent(QShowEvent *event)
{
    // Loading waits for the first show because the caller sets strIdioma and strPathDefecto after
    // construction. The flag goes up before Form_Load, so a show event arriving during the load
    // does not start it again, and later shows keep the window's state.
    if (!m_booCargada) {
        m_booCargada = true;
        Form_Load();
        const Idioma hablado = idioma();
        setWindowTitle(hablado.texto(m_textos.strTituloCastellano, m_textos.strTituloEuskera));
        m_cmdAceptar->setText(hablado.texto(QStringLiteral("&Aceptar"), QStringLiteral("&Onartu")));
        m_cmdCancelar->setText(hablado.texto(QStringLiteral("&Cancelar"), QStringLiteral("&Ezeztatu")));
    }
    QDialog::showEvent(event);
}

void VentanaFicheroCopia::Cmd_Click(int p_intIndice)
{
    const bool aceptado = p_intIndice == 0;
    // A refusal returns before anything is stored: the earlier choice and booAceptar stay as they
    // were.
    if (aceptado && !booPuedeAceptar())
        return;
    // booAceptar is set last, so it keeps its earlier value if guardarEleccion throws. The dialog
    // closes in either case, and the flag, not the dialog's result code, tells whether the choice
    // was kept.
    helpers::atrapar(m_strEtiquetaCmd, [&] {
        guardarEleccion(aceptado);
        booAceptar = aceptado;
    });
    if (aceptado)
        accept();
    else
        reject();
}
