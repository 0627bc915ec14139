// Control access by control type: finding, captions, values and initialisation on the real
// widgets of the test window.

#include "B_Controles.h"
#include "ControlProperties.h"
#include "F_PRUEBA.h"
#include "MessageBox.h"
#include "TestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace B_Controles;

namespace {

// Fixture with a real test window and a message box service that records instead of showing. m_box
// is declared before m_form, so it is already in place while the window is built and is destroyed
// after it.
class GpanControles : public ::testing::Test {
protected:
    // Joins title and text with a bar, so one comparison covers both and an empty list means that
    // no box was shown.
    QStringList cajas()
    {
        QStringList resultado;
        for (const auto &caja : m_box->shown())
            resultado.append(caja.title + u'|' + caja.text);
        return resultado;
    }

    platform::ScopedMessageBox m_box;
    F_PRUEBA m_form;
};

TEST_F(GpanControles, findsTheFormSingleControlsAndArrayElements)
{
    QObject *control = nullptr;
    // For the kind FORM the name and the index play no part: a name that does not exist and index
    // 7 still give the window itself.
    EXPECT_TRUE(booAsignarControl(&m_form, QStringLiteral("cualquiera"), 7, QStringLiteral("FORM"), control));
    EXPECT_EQ(control, &m_form);
    // An index of -1 asks for a single control, 0 or more for an element of a control array. Names
    // are matched without regard to case, so TXTNOMBRE finds txtNombre.
    EXPECT_TRUE(booAsignarControl(&m_form, QStringLiteral("TXTNOMBRE"), -1, QStringLiteral("TEXTBOX"), control));
    EXPECT_EQ(control, m_form.txtNombre);
    EXPECT_TRUE(booAsignarControl(&m_form, QStringLiteral("txtDato"), 0, QStringLiteral("TEXTBOX"), control));
    EXPECT_EQ(control, m_form.txtDato[0]);
    // The kind MENU covers two Qt classes: mnuArchivo is a menu with a title and mnuSalir an
    // action with a text. Both must be found by the same call.
    EXPECT_TRUE(booAsignarControl(&m_form, QStringLiteral("mnuArchivo"), -1, QStringLiteral("MENU"), control));
    EXPECT_EQ(control, m_form.mnuArchivo);
    EXPECT_TRUE(booAsignarControl(&m_form, QStringLiteral("mnuSalir"), -1, QStringLiteral("MENU"), control));
    EXPECT_EQ(control, m_form.mnuSalir);
    EXPECT_TRUE(cajas().isEmpty());
}

TEST_F(GpanControles, menusAtAnyDepthAreFound)
{
    // As the designer builds them: a submenu belongs to its menu, an item made there too.
    auto *idioma = new QMenu(m_form.mnuArchivo);
    idioma->setObjectName(QStringLiteral("mnuIdioma"));
    m_form.mnuArchivo->addMenu(idioma);
    QAction *euskera = idioma->addAction(QStringLiteral("Euskera"));
    // An array element carries its index in the object name, as "name(index)". The search below
    // asks for mnuIdiomaOpcion with index 1 and must arrive at this action, two menus down.
    euskera->setObjectName(QStringLiteral("mnuIdiomaOpcion(1)"));
    QObject *control = nullptr;
    EXPECT_TRUE(booAsignarControl(&m_form, QStringLiteral("mnuIdioma"), -1, QStringLiteral("MENU"), control));
    EXPECT_EQ(control, idioma);
    EXPECT_TRUE(booAsignarControl(&m_form, QStringLiteral("mnuIdiomaOpcion"), 1, QStringLiteral("MENU"), control));
    EXPECT_EQ(control, euskera);
    AsignarDescripcionControl(control, QStringLiteral("MENU"), QStringLiteral("&Euskara"));
    EXPECT_EQ(euskera->text(), QStringLiteral("&Euskara"));
    EXPECT_TRUE(cajas().isEmpty());
}

TEST_F(GpanControles, aMissingControlOrElementCostsOneBoxAndFails)
{
    // Starts on a real control, so the null found afterwards proves that a failed search clears
    // the pointer instead of leaving the old control in it.
    QObject *control = m_form.txtNombre;
    EXPECT_FALSE(booAsignarControl(&m_form, QStringLiteral("txtNoExiste"), -1, QStringLiteral("TEXTBOX"), control));
    EXPECT_EQ(control, nullptr);
    EXPECT_FALSE(booAsignarControl(&m_form, QStringLiteral("txtDato"), 5, QStringLiteral("TEXTBOX"), control));
    // A single control asked for as an array element is not there either.
    EXPECT_FALSE(booAsignarControl(&m_form, QStringLiteral("txtNombre"), 0, QStringLiteral("TEXTBOX"), control));
    // Three failures give three boxes, one each. A missing name and a missing array element have
    // different texts; for the third case just the title is checked.
    const QStringList vistas = cajas();
    ASSERT_EQ(vistas.size(), 3);
    EXPECT_EQ(vistas[0], QStringLiteral("Asignar control|No se encuentra el control 'txtNoExiste'"));
    EXPECT_EQ(vistas[1],
              QStringLiteral("Asignar control|El elemento '5' de la matriz de controles 'txtDato' no existe"));
    EXPECT_TRUE(vistas[2].startsWith(QStringLiteral("Asignar control|")));
}

TEST_F(GpanControles, captionsGoToCaptionedKindsOnly)
{
    // The kind is trimmed and compared without regard to case, so " label " counts as LABEL.
    AsignarDescripcionControl(m_form.lblEtiqueta[0], QStringLiteral(" label "), QStringLiteral("NIF"));
    AsignarDescripcionControl(m_form.chkSustitutiva, QStringLiteral("CHECK"), QStringLiteral("Sustitutiva"));
    AsignarDescripcionControl(m_form.optCambio[1], QStringLiteral("OPTION"), QStringLiteral("Sin cambio"));
    AsignarDescripcionControl(&m_form, QStringLiteral("FORM"), QStringLiteral("Título"));
    AsignarDescripcionControl(m_form.cmd[0], QStringLiteral("BOTON"), QStringLiteral("&Aceptar"));
    AsignarDescripcionControl(m_form.fraDeclarante, QStringLiteral("FRAME"), QStringLiteral("Declarante"));
    AsignarDescripcionControl(m_form.mnuSalir, QStringLiteral("MENU"), QStringLiteral("&Salir"));
    AsignarDescripcionControl(m_form.mnuArchivo, QStringLiteral("MENU"), QStringLiteral("&Archivo"));
    // The text box is given contents first, so a caption written to it by mistake would be
    // noticed. TEXTBOX and COMBO are known kinds without a caption: they are accepted, nothing
    // changes and no box appears.
    m_form.txtNombre->setText(QStringLiteral("contenido"));
    AsignarDescripcionControl(m_form.txtNombre, QStringLiteral("TEXTBOX"), QStringLiteral("Nombre"));
    AsignarDescripcionControl(m_form.cboSecuencia, QStringLiteral("COMBO"), QStringLiteral("Secuencia"));

    EXPECT_EQ(m_form.lblEtiqueta[0]->text(), QStringLiteral("NIF"));
    EXPECT_EQ(m_form.chkSustitutiva->text(), QStringLiteral("Sustitutiva"));
    EXPECT_EQ(m_form.optCambio[1]->text(), QStringLiteral("Sin cambio"));
    EXPECT_EQ(m_form.windowTitle(), QStringLiteral("Título"));
    EXPECT_EQ(m_form.cmd[0]->text(), QStringLiteral("&Aceptar"));
    EXPECT_EQ(m_form.fraDeclarante->title(), QStringLiteral("Declarante"));
    EXPECT_EQ(m_form.mnuSalir->text(), QStringLiteral("&Salir"));
    EXPECT_EQ(m_form.mnuArchivo->title(), QStringLiteral("&Archivo"));
    EXPECT_EQ(m_form.txtNombre->text(), QStringLiteral("contenido"));
    EXPECT_TRUE(cajas().isEmpty());

    // The kind passed in decides, not the class of the widget: the same text box that was accepted
    // as TEXTBOX is reported when it is called a GRID.
    AsignarDescripcionControl(m_form.txtNombre, QStringLiteral("GRID"), QStringLiteral("x"));
    EXPECT_EQ(cajas(), QStringList{QStringLiteral(
                           "Asignar Descripcion|No se encuentra el tipo de control 'GRID' del control 'txtNombre'")});
}

TEST_F(GpanControles, comboBoxValuesAreItemCodes)
{
    // Items carry the codes 1, 2, 3 as item data; a fourth carries 7.
    m_form.cboSecuencia->addItem(QStringLiteral("siete"), 7);
    // Filled beforehand so that the empty result proves that the function writes to it even when
    // the combo box has no value to give.
    QString valor = QStringLiteral("x");
    RecuperarValorControl(m_form.cboSecuencia, QStringLiteral("COMBO"), valor);
    EXPECT_EQ(valor, QString());

    // Selects by the item's code and not by its position: code 7 belongs to the fourth item, index
    // 3.
    AsignarValorControl(m_form.cboSecuencia, QStringLiteral("COMBO"), QStringLiteral("7"));
    EXPECT_EQ(m_form.cboSecuencia->currentIndex(), 3);
    RecuperarValorControl(m_form.cboSecuencia, QStringLiteral("combo"), valor);
    EXPECT_EQ(valor, QStringLiteral("7"));

    struct Caso {
        const char *texto;
        int indice;
    };
    // The cases build on each other and their order matters. "2" moves to index 1; the empty text,
    // "abc" and the unknown code 8 must leave it there; " 3 " is trimmed and moves to index 2.
    // Starting each case afresh would lose the check that bad values change nothing.
    for (const Caso &caso : {Caso{"2", 1}, Caso{"", 1}, Caso{"abc", 1}, Caso{"8", 1}, Caso{" 3 ", 2}}) {
        AsignarValorControl(m_form.cboSecuencia, QStringLiteral("COMBO"), QString::fromLatin1(caso.texto));
        EXPECT_EQ(m_form.cboSecuencia->currentIndex(), caso.indice) << caso.texto;
    }
    EXPECT_TRUE(cajas().isEmpty());

    // A number too large for a code is not treated like an unknown one: it costs an overflow box.
    // The selection stays at index 2, where the last case of the loop left it.
    AsignarValorControl(m_form.cboSecuencia, QStringLiteral("COMBO"), QStringLiteral("70000"));
    ASSERT_EQ(cajas().size(), 1);
    EXPECT_TRUE(cajas()[0].startsWith(QStringLiteral("Control: Asignar Valor|Desbordamiento")));
    EXPECT_EQ(m_form.cboSecuencia->currentIndex(), 2);
}

TEST_F(GpanControles, checkAndOptionValuesAreYesAndNo)
{
    struct Caso {
        const char *texto;
        bool marcado;
    };
    // Just "S", in either case and with spaces around it, ticks the box; anything else clears it.
    // The final "x" comes after a ticked state, so it shows that an unknown text clears the box
    // instead of leaving it alone.
    for (const Caso &caso : {Caso{"s", true}, Caso{"N", false}, Caso{"", false}, Caso{" S ", true}, Caso{"x", false}}) {
        AsignarValorControl(m_form.chkSustitutiva, QStringLiteral("CHECK"), QString::fromLatin1(caso.texto));
        EXPECT_EQ(m_form.chkSustitutiva->isChecked(), caso.marcado) << caso.texto;
        QString leido;
        RecuperarValorControl(m_form.chkSustitutiva, QStringLiteral("CHECK"), leido);
        EXPECT_EQ(leido, caso.marcado ? QStringLiteral("S") : QStringLiteral("N"));
    }
    // A greyed check box reads as no.
    m_form.chkSustitutiva->setTristate(true);
    m_form.chkSustitutiva->setCheckState(Qt::PartiallyChecked);
    QString leido;
    RecuperarValorControl(m_form.chkSustitutiva, QStringLiteral("CHECK"), leido);
    EXPECT_EQ(leido, QStringLiteral("N"));

    // An option button works the other way round from a check box: "N" in either case clears it
    // and anything else, even an empty text, sets it. The "N" in the middle follows a set state,
    // so it really has something to clear.
    for (const Caso &caso : {Caso{"n", false}, Caso{"", true}, Caso{"N", false}, Caso{"S", true}, Caso{"x", true}}) {
        AsignarValorControl(m_form.optCambio[0], QStringLiteral("OPTION"), QString::fromLatin1(caso.texto));
        EXPECT_EQ(m_form.optCambio[0]->isChecked(), caso.marcado) << caso.texto;
        RecuperarValorControl(m_form.optCambio[0], QStringLiteral("OPTION"), leido);
        EXPECT_EQ(leido, caso.marcado ? QStringLiteral("S") : QStringLiteral("N"));
    }
    EXPECT_TRUE(cajas().isEmpty());
}

TEST_F(GpanControles, textsAreTrimmedOnReadingAndUnknownKindsReported)
{
    // The spaces stay in the widgets; it is the value read from them that is trimmed.
    m_form.txtNombre->setText(QStringLiteral("  Ana  "));
    m_form.lblPeriodo->setText(QStringLiteral(" Enero "));
    QString leido;
    RecuperarValorControl(m_form.txtNombre, QStringLiteral("textbox"), leido);
    EXPECT_EQ(leido, QStringLiteral("Ana"));
    RecuperarValorControl(m_form.lblPeriodo, QStringLiteral("LABEL"), leido);
    EXPECT_EQ(leido, QStringLiteral("Enero"));
    AsignarValorControl(m_form.lblPeriodo, QStringLiteral("LABEL"), QStringLiteral("Febrero"));
    EXPECT_EQ(m_form.lblPeriodo->text(), QStringLiteral("Febrero"));

    // A button holds no value. Reading it empties the variable, which still contained "Enero", and
    // costs a box, so a caller does not go on with the value of the previous control.
    RecuperarValorControl(m_form.cmd[0], QStringLiteral("BOTON"), leido);
    EXPECT_EQ(leido, QString());
    AsignarValorControl(m_form.cmd[0], QStringLiteral("FRAME"), QStringLiteral("x"));
    EXPECT_EQ(cajas(), (QStringList{QStringLiteral("Recuperar Valor|Tipo de control no tratable: 'BOTON'"),
                                    QStringLiteral("Asignar Valor|Tipo de control no tratable: 'FRAME'")}));
}

TEST_F(GpanControles, initialisationSetsTheFormattedTextBoxByName)
{
    // The arguments are positional and several are neighbouring booleans, easy to swap. After the
    // alignment and format come sign and capitals, then length, tooltip, decimals and digits; the
    // last four booleans are any character, letters, digits and spaces. The values differ enough
    // for most swaps to fail a check below.
    InicializarControl(m_form.txtImporte, QStringLiteral("CUSTOM_TEXTBOX"), QStringLiteral(" der "),
                       QStringLiteral("IMPORTE"), true, false, 21, QStringLiteral("Importe"), 2, 13, false, true, true,
                       false, QStringLiteral("+-"), QStringLiteral("*"));
    const ctlTextBox &caja = *m_form.txtImporte;
    EXPECT_EQ(caja.lngMaxLength, 21);
    EXPECT_EQ(caja.strFormato, QStringLiteral("IMPORTE"));
    EXPECT_TRUE(caja.booSigno);
    EXPECT_FALSE(caja.booMayusculas);
    EXPECT_EQ(caja.lngDecimales, 2);
    EXPECT_EQ(caja.lngNumeroMaximoDigitos, 13);
    EXPECT_EQ(caja.strToolTipText, QStringLiteral("Importe"));
    // " der " is trimmed and read without regard to case, which gives code 1, the same result that
    // intCodigoAlineacion returns for it.
    EXPECT_EQ(caja.intAlineacion, 1);
    EXPECT_FALSE(caja.booCualquierCaracter);
    EXPECT_TRUE(caja.booAlfabeticos);
    EXPECT_TRUE(caja.booDigitos);
    EXPECT_FALSE(caja.booEspacios);
    EXPECT_EQ(caja.strOtrosCaracteres, QStringLiteral("+-"));
    EXPECT_EQ(caja.strProhibidos, QStringLiteral("*"));
    // The formatted text box keeps the tooltip in its own property, so the ordinary Qt tooltip
    // must stay empty.
    EXPECT_TRUE(caja.toolTip().isEmpty());
    EXPECT_TRUE(cajas().isEmpty());
}

TEST_F(GpanControles, initialisationOfPlainControlsComparesTheKindExactly)
{
    InicializarControl(m_form.txtNombre, QStringLiteral("TEXTBOX"), QStringLiteral("CEN"), QStringLiteral("TEXTO"),
                       true, true, 30, QStringLiteral("Nombre"), 0, 0, true, false, false, false, {}, {});
    EXPECT_EQ(m_form.txtNombre->maxLength(), 30);
    // alignment() also carries the vertical flags, so the mask keeps the horizontal part alone for
    // the comparison.
    EXPECT_EQ(m_form.txtNombre->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(m_form.txtNombre->toolTip(), QStringLiteral("Nombre"));

    // In lower case the kind is no text box here: only the tooltip is set.
    InicializarControl(m_form.txtTelefono, QStringLiteral("textbox"), QStringLiteral("DER"), QStringLiteral("CODIGO"),
                       true, true, 9, QStringLiteral("Teléfono"), 0, 0, true, false, false, false, {}, {});
    // 32767 is the length a Qt line edit has by default, so this shows that the limit of 9 was not
    // applied.
    EXPECT_EQ(m_form.txtTelefono->maxLength(), 32767);
    EXPECT_EQ(m_form.txtTelefono->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(m_form.txtTelefono->toolTip(), QStringLiteral("Teléfono"));

    // A length of 0 means no limit, not an empty field.
    InicializarControl(m_form.txtNombre, QStringLiteral("TEXTBOX"), QString(), QStringLiteral("TEXTO"), true, true, 0,
                       QString(), 0, 0, true, false, false, false, {}, {});
    EXPECT_EQ(m_form.txtNombre->maxLength(), 32767);
    EXPECT_TRUE(cajas().isEmpty());

    // A menu item has no tooltip: one box, nothing else.
    InicializarControl(m_form.mnuSalir, QStringLiteral("MENU"), QString(), QString(), true, false, 0, QStringLiteral("x"),
                       0, 0, true, false, false, false, {}, {});
    ASSERT_EQ(cajas().size(), 1);
    EXPECT_TRUE(cajas()[0].startsWith(QStringLiteral("Inicializar Control|")));
}

TEST_F(GpanControles, aTextLongerThanItsLimitIsShownWhole)
{
    // A number of nine digits shown with thousands separators is longer than its field.
    InicializarControl(m_form.txtNombre, QStringLiteral("TEXTBOX"), QString(), QStringLiteral("NUMERO"), true, false, 9,
                       QString(), 0, 9, true, false, false, false, {}, {});
    // The text has eleven characters and the limit is nine. A Qt line edit cuts a text set from
    // code to its maximum length, so a plain limit of 9 would leave "123.456.7" and the value read
    // back would be wrong.
    AsignarValorControl(m_form.txtNombre, QStringLiteral("TEXTBOX"), QStringLiteral("123.456.789"));
    QString valor;
    RecuperarValorControl(m_form.txtNombre, QStringLiteral("TEXTBOX"), valor);
    EXPECT_EQ(valor, QStringLiteral("123.456.789"));
    // Initialising again (a change of language) keeps the text and the limit.
    InicializarControl(m_form.txtNombre, QStringLiteral("TEXTBOX"), QString(), QStringLiteral("NUMERO"), true, false, 9,
                       QString(), 0, 9, true, false, false, false, {}, {});
    EXPECT_EQ(m_form.txtNombre->text(), QStringLiteral("123.456.789"));
    // The limit is read through the property and not through the widget's maxLength(), because the
    // property must report the 9 that was asked for even while a longer text is shown.
    EXPECT_TRUE(gpan::getProperty(m_form.txtNombre, QStringLiteral("MaxLength")).sameAs(Variant(int32_t(9))));

    // The limit still holds for what the user types.
    m_form.txtNombre->end(false);
    QTest::keyClicks(m_form.txtNombre, QStringLiteral("0"));
    EXPECT_EQ(m_form.txtNombre->text(), QStringLiteral("123.456.789"));
    // With everything selected the first key replaces the long text. Eleven digits are then typed
    // and the first nine stay.
    m_form.txtNombre->selectAll();
    QTest::keyClicks(m_form.txtNombre, QStringLiteral("12345678901"));
    EXPECT_EQ(m_form.txtNombre->text(), QStringLiteral("123456789"));
    EXPECT_TRUE(cajas().isEmpty());
}

TEST_F(GpanControles, alignmentCodes)
{
    struct Caso {
        const char *texto;
        int codigo;
    };
    // Codes are 0 for left, 1 for right and 2 for centre. The text is trimmed and its case
    // ignored, but it has to be the three-letter form: "DERECHA" is not taken as "DER" and falls
    // back to 0, like an empty text.
    for (const Caso &caso : {Caso{"DER", 1}, Caso{" der ", 1}, Caso{"CEN", 2}, Caso{"cen", 2}, Caso{"IZQ", 0},
                             Caso{"", 0}, Caso{"DERECHA", 0}})
        EXPECT_EQ(intCodigoAlineacion(QString::fromLatin1(caso.texto)), caso.codigo) << caso.texto;
}

TEST_F(GpanControles, propertiesInTwipsAndTabStop)
{
    m_form.cboSecuencia->setGeometry(10, 20, 100, 22);
    // Positions and sizes are given in twips, here 15 to a pixel: 10 pixels read as 150 and 100 as
    // 1500, and writing 450 sets 30 pixels. Property names ignore case, as "width" shows.
    EXPECT_EQ(gpan::getProperty(m_form.cboSecuencia, QStringLiteral("Left")).toLong(), 150);
    EXPECT_EQ(gpan::getProperty(m_form.cboSecuencia, QStringLiteral("width")).toLong(), 1500);
    gpan::setProperty(m_form.cboSecuencia, QStringLiteral("Height"), Variant(int32_t(450)));
    EXPECT_EQ(m_form.cboSecuencia->height(), 30);

    gpan::setProperty(m_form.txtNombre, QStringLiteral("TabStop"), Variant(false));
    // Turning the tab stop off takes away just the focus by keyboard; the field can still be
    // clicked. Turning it on again gives back StrongFocus, which includes both.
    EXPECT_FALSE(m_form.txtNombre->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(m_form.txtNombre->focusPolicy() & Qt::ClickFocus);
    gpan::setProperty(m_form.txtNombre, QStringLiteral("TabStop"), Variant(true));
    EXPECT_EQ(m_form.txtNombre->focusPolicy(), Qt::StrongFocus);

    // A label has no tab stop and the menu item no place on the window.
    EXPECT_THROW(gpan::setProperty(m_form.lblPeriodo, QStringLiteral("TabStop"), Variant(false)), RunError);
    EXPECT_THROW(gpan::getProperty(m_form.mnuSalir, QStringLiteral("Left")), RunError);
    // The formatted text box has a class name of its own, so it can be told apart from a plain one
    // although both are text fields.
    EXPECT_EQ(gpan::controlClassName(m_form.txtImporte), QStringLiteral("ctlTextBox"));
    EXPECT_EQ(gpan::controlClassName(m_form.txtNombre), QStringLiteral("TextBox"));
    EXPECT_EQ(gpan::controlClassName(m_form.mnuArchivo), QStringLiteral("Menu"));
    EXPECT_EQ(gpan::controlClassName(&m_form), QStringLiteral("Form"));
    // The index and the name of an array element are read separately: the name comes back without
    // its index, in the form booAsignarControl takes.
    EXPECT_EQ(gpan::controlIndex(m_form.optCambio[1]), 1);
    EXPECT_EQ(gpan::controlName(m_form.optCambio[1]), QStringLiteral("optCambio"));
}

}  // namespace
