// The test screen F_PRUEBA as the read database of the program folder describes it: every
// control its rows name is on the window, captions in both languages, input rules, and the
// declaration's and declarant's values through the screen and back.
//
// With QORVA_SCREENSHOT set, the window is also saved as a picture (Fotografia.h).

#include "B_Controles.h"
#include "ControlProperties.h"
#include "F_PRUEBA.h"
#include "Fotografia.h"
#include "MessageBox.h"
#include "TestSupport.h"
#include "clsDefinicionPantalla.h"
#include "clsGestorPantallas.h"
#include "clsInterfazAlmacDAO36.h"
#include "clsInterfazPantalla.h"
#include "clsgestorObjetos.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

// The key for this screen in both of the manager's collections, and the name passed to
// InicializarInterfaz.
const QString kPantalla = QStringLiteral("F_PRUEBA");

// Each test gets its own fixture, so window, managers and connection are rebuilt every time.
// Members are destroyed in reverse order: the window goes first, and m_box, declared first,
// outlives everything that might show a message.
class GpanPantallaPrueba : public ::testing::Test {
protected:
    // The order matters: the screen manager reads through the connected storage, and the object
    // manager takes the database handle that storage holds. A failed ASSERT here makes GoogleTest
    // skip the test body, so no test runs on a half-loaded fixture.
    void SetUp() override
    {
        ASSERT_TRUE(m_almacen.booConectar(testsupport::distFile(QStringLiteral("QORVAR10.MDB")), false, true));
        ASSERT_TRUE(m_gestor.booCargarGestorPantallas(m_almacen));
        ASSERT_TRUE(m_objetos.booCargarGestorObjetos(*m_almacen.Dtb(), QStringLiteral("OBJETOS")));
        // The loaders' answers alone would not reveal a message shown along the way, so the list
        // of boxes must be empty too.
        EXPECT_EQ(m_box->texts(), QStringList());
    }

    std::shared_ptr<clsDefinicionPantalla> definicion()
    {
        return m_gestor.Definiciones().item(kPantalla).objectAs<clsDefinicionPantalla>();
    }
    std::shared_ptr<clsInterfazPantalla> interfaz()
    {
        return m_gestor.Interfaces().item(kPantalla).objectAs<clsInterfazPantalla>();
    }

    platform::ScopedMessageBox m_box;
    clsInterfazAlmacDAO36 m_almacen;
    clsGestorPantallas m_gestor;
    clsgestorObjetos m_objetos;
    F_PRUEBA m_form;
};

TEST_F(GpanPantallaPrueba, everyControlTheRowsNameIsOnTheWindow)
{
    // Both pointers are dereferenced below, so a missing screen has to end the test here.
    ASSERT_TRUE(interfaz());
    ASSERT_TRUE(definicion());
    // Adding or removing an interface row of this screen in the database means changing this
    // count.
    EXPECT_EQ(interfaz()->Controles.count(), 14);
    for (const Collection &filas : {interfaz()->Controles, definicion()->Controles}) {
        // The loop works on copies of the two collections, and sameAs() tells which one is in
        // hand. The answer selects the column positions below.
        const bool esInterfaz = filas.sameAs(interfaz()->Controles);
        for (const Collection::Entry &entrada : filas) {
            const Collection fila = *entrada.value.toCollection();
            // Rows are read by position, counted from 1. Interface rows run screen, object,
            // property, control, index, type, which puts the control at 4 and its index at 5.
            // Definition rows run screen, control, index, two captions, type, which gives 2 and 3.
            // The type is at 6 in both.
            const QString control = fila.item(esInterfaz ? 4 : 2).toString();
            // toInt() gives 0 for empty or non-numeric text, so a row without an index asks for
            // index 0.
            const int indice = fila.item(esInterfaz ? 5 : 3).toString().toInt();
            const QString tipo = fila.item(6).toString();
            QObject *encontrado = nullptr;
            // EXPECT lets the loop go on, so one run lists every missing control as name(index).
            EXPECT_TRUE(B_Controles::booAsignarControl(&m_form, control, indice, tipo, encontrado))
                << control.toStdString() << '(' << indice << ')';
        }
    }
    EXPECT_EQ(m_box->texts(), QStringList());
}

TEST_F(GpanPantallaPrueba, captionsFollowTheLanguage)
{
    // Marks a text box before the captions are applied; the check after the first pass shows that
    // a user's value is not overwritten.
    m_form.txtNombre->setText(QStringLiteral("SIN TOCAR"));
    ASSERT_TRUE(definicion()->booInicializarPantalla(&m_form, QStringLiteral("C"), false));
    EXPECT_EQ(m_form.windowTitle(), QStringLiteral("Datos de la declaración"));
    EXPECT_EQ(m_form.fraDeclarante->title(), QStringLiteral("Declarante"));
    EXPECT_EQ(m_form.lblEtiqueta[1]->text(), QStringLiteral("Apellidos y nombre o razón social"));
    EXPECT_EQ(m_form.chkSustitutiva->text(), QStringLiteral("Declaración sustitutiva"));
    EXPECT_EQ(m_form.optCambio[1]->text(), QStringLiteral("Sin cambio de periodicidad"));
    EXPECT_EQ(m_form.cmd[0]->text(), QStringLiteral("&Aceptar"));
    EXPECT_EQ(m_form.mnuArchivo->title(), QStringLiteral("&Archivo"));
    EXPECT_EQ(m_form.mnuSalir->text(), QStringLiteral("&Salir"));
    EXPECT_EQ(m_form.txtNombre->text(), QStringLiteral("SIN TOCAR"));

    // The same window is switched without being rebuilt, so these checks show that Basque captions
    // replace the Castilian ones already there.
    ASSERT_TRUE(definicion()->booInicializarPantalla(&m_form, QStringLiteral("E"), false));
    EXPECT_EQ(m_form.windowTitle(), QStringLiteral("Aitorpenaren datuak"));
    EXPECT_EQ(m_form.fraDeclaracion->title(), QStringLiteral("Aitorpena"));
    EXPECT_EQ(m_form.lblEtiqueta[11]->text(), QStringLiteral("Aldia"));
    EXPECT_EQ(m_form.cmd[1]->text(), QStringLiteral("&Utzi"));
    EXPECT_EQ(m_form.mnuSalir->text(), QStringLiteral("&Irten"));

    // Only a capital "E" selects Basque. The window is still in Basque when the loop starts, so
    // the "e" pass has to turn "&Utzi" back into "&Cancelar"; the other two must keep it.
    for (const char *castellano : {"e", "", "C"}) {
        ASSERT_TRUE(definicion()->booInicializarPantalla(&m_form, QString::fromLatin1(castellano), false));
        EXPECT_EQ(m_form.cmd[1]->text(), QStringLiteral("&Cancelar")) << castellano;
    }
    EXPECT_EQ(m_box->texts(), QStringList());
}

TEST_F(GpanPantallaPrueba, centringPlacesTheWindowInTheMiddleOfTheScreen)
{
    // An off-centre starting point: with the last argument false it must survive, and with true it
    // must change.
    m_form.move(3, 4);
    ASSERT_TRUE(definicion()->booInicializarPantalla(&m_form, QStringLiteral("C"), false));
    EXPECT_EQ(m_form.pos(), QPoint(3, 4));
    ASSERT_TRUE(definicion()->booInicializarPantalla(&m_form, QStringLiteral("C"), true));
    const QRect pantalla = m_form.screen()->geometry();
    // The expected position is half the space left over. Integer division drops a half pixel: 1024
    // less 501 leaves 523 and gives 261, and the tolerance of 1 also accepts 262.
    EXPECT_NEAR(m_form.frameGeometry().x(), (pantalla.width() - m_form.width()) / 2, 1);
    EXPECT_NEAR(m_form.frameGeometry().y(), (pantalla.height() - m_form.height()) / 2, 1);

    // A window larger than the screen starts left of and above it.
    m_form.resize(pantalla.width() + 200, pantalla.height() + 100);
    // With 200 extra pixels across and 100 down, the same formula gives about -100 and -50, so the
    // position must not be clamped to 0.
    ASSERT_TRUE(definicion()->booInicializarPantalla(&m_form, QStringLiteral("C"), true));
    EXPECT_LT(m_form.frameGeometry().x(), 0);
    EXPECT_LT(m_form.frameGeometry().y(), 0);
}

TEST_F(GpanPantallaPrueba, inputRulesComeFromFormatsAndDefinitions)
{
    // One call combines the screen's rows, their formats and the object definitions; the checks
    // below read the outcome from the controls themselves.
    m_gestor.InicializarInterfaz(&m_form, m_objetos, kPantalla, QStringLiteral("C"));
    EXPECT_EQ(m_form.txtNIF->strFormato, QStringLiteral("TEXTO"));
    EXPECT_TRUE(m_form.txtNIF->booMayusculas);
    EXPECT_FALSE(m_form.txtNIF->booCualquierCaracter);
    EXPECT_TRUE(m_form.txtNIF->booAlfabeticos);
    EXPECT_TRUE(m_form.txtNIF->booDigitos);
    EXPECT_EQ(m_form.txtNIF->lngMaxLength, 9);
    EXPECT_EQ(m_form.txtNIF->strToolTipText, QStringLiteral("NIF del declarante"));
    EXPECT_EQ(m_form.txtImporte->strFormato, QStringLiteral("IMPORTE"));
    EXPECT_EQ(m_form.txtImporte->lngNumeroMaximoDigitos, 15);
    EXPECT_EQ(m_form.txtImporte->intAlineacion, 1);
    // Here the limit is read from Qt's own maxLength(), whereas txtNIF keeps it in its own
    // lngMaxLength.
    EXPECT_EQ(m_form.txtNombre->maxLength(), 40);
    EXPECT_EQ(m_form.txtEjercicio->maxLength(), 4);
    // alignment() also carries the vertical flags, so they are masked off before comparing.
    EXPECT_EQ(m_form.txtEjercicio->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(m_form.txtDato[0]->toolTip(), QStringLiteral("Código postal"));
    EXPECT_EQ(m_form.txtNIF->strIdioma, QStringLiteral("C"));

    // A second call on the same window must replace the tooltips of the first.
    m_gestor.InicializarInterfaz(&m_form, m_objetos, kPantalla, QStringLiteral("E"));
    EXPECT_EQ(m_form.txtNIF->strToolTipText, QStringLiteral("Aitortzailearen IFZ"));
    EXPECT_EQ(m_form.txtDato[0]->toolTip(), QStringLiteral("Posta kodea"));
    EXPECT_EQ(m_box->texts(), QStringList());
}

TEST_F(GpanPantallaPrueba, theDeclarationGoesThroughTheScreenUnchanged)
{
    Collection declarante;
    Collection declaracion;
    ASSERT_TRUE(m_objetos.booCrearObjeto(QStringLiteral("DECLARANTE"), declarante));
    ASSERT_TRUE(m_objetos.booCrearObjeto(QStringLiteral("DECLARACION"), declaracion));
    // replace() overwrites the defaults set by booCrearObjeto. Properties not replaced keep their
    // defaults and are compared at the end as well.
    declarante.replace(QStringLiteral("NIF"), Variant(QStringLiteral("12345678Z")));
    // The widest values the fields take, so that a picture shows whether they fit.
    declarante.replace(QStringLiteral("NOM"), Variant(QStringLiteral("GOITIA ETXEBERRIA ARANBURU, MIREN AINHOA")));
    declarante.replace(QStringLiteral("TEL_CONTACTO"), Variant(QStringLiteral("944000000")));
    declarante.replace(QStringLiteral("CPO"), Variant(QStringLiteral("01001")));
    declarante.replace(QStringLiteral("COD_PRO"), Variant(int32_t(1)));
    declaracion.replace(QStringLiteral("EJERCICIO"), Variant(int32_t(2011)));
    declaracion.replace(QStringLiteral("NUM_OPER"), Variant(int32_t(123456789)));
    // Shown with two decimals, this amount has 13 + 2 = 15 digits, the maximum txtImporte accepts,
    // plus the sign and separators.
    declaracion.replace(QStringLiteral("TOT_BASE_OPER"),
                        Variant(*Currency::fromText(QStringLiteral("-9876543210987.6"))));
    declaracion.replace(QStringLiteral("FECHA"), Variant(QStringLiteral("31-12-2011")));
    declaracion.replace(QStringLiteral("HORA"), Variant(QStringLiteral("09:30:00")));
    declaracion.replace(QStringLiteral("SUSTITUTIVA"), Variant(QStringLiteral("S")));
    declaracion.replace(QStringLiteral("CAMBIO_PERIODO"), Variant(QStringLiteral("N")));
    declaracion.replace(QStringLiteral("SECUENCIA"), Variant(int32_t(2)));
    declaracion.replace(QStringLiteral("PERIODO"), Variant(QStringLiteral("Primer trimestre")));
    Collection datos;
    // The screen is given clones, so the originals stay as written here and can serve as the
    // reference for the final comparison.
    datos.add(Variant(declarante.clone()), QStringLiteral("DECLARANTE"));
    datos.add(Variant(declaracion.clone()), QStringLiteral("DECLARACION"));

    m_gestor.InicializarInterfaz(&m_form, m_objetos, kPantalla, QStringLiteral("C"));
    ASSERT_TRUE(interfaz()->booMEM_PAN(&m_form, datos, m_objetos, QStringLiteral("C")));
    EXPECT_EQ(m_form.txtNumOper->text(), QStringLiteral("123.456.789"));
    EXPECT_EQ(m_form.txtImporte->text(), QStringLiteral("-9.876.543.210.987,60"));
    EXPECT_TRUE(m_form.chkSustitutiva->isChecked());
    // CAMBIO_PERIODO is "N", which selects the second button of the pair, the one captioned as no
    // change.
    EXPECT_FALSE(m_form.optCambio[0]->isChecked());
    EXPECT_TRUE(m_form.optCambio[1]->isChecked());
    EXPECT_EQ(m_form.cboSecuencia->currentText(), QStringLiteral("2"));
    definicion()->booInicializarPantalla(&m_form, QStringLiteral("C"), false);
    fotografiar(m_form, QStringLiteral("F_PRUEBA_C.png"));
    // The other language changes the captions and tooltips, not the values.
    definicion()->booInicializarPantalla(&m_form, QStringLiteral("E"), false);
    m_gestor.InicializarInterfaz(&m_form, m_objetos, kPantalla, QStringLiteral("E"));
    fotografiar(m_form, QStringLiteral("F_PRUEBA_E.png"));

    Collection leidoDeclarante;
    Collection leidaDeclaracion;
    ASSERT_TRUE(m_objetos.booCrearObjeto(QStringLiteral("DECLARANTE"), leidoDeclarante));
    ASSERT_TRUE(m_objetos.booCrearObjeto(QStringLiteral("DECLARACION"), leidaDeclaracion));
    Collection leidos;
    // Unlike datos, this set holds the instances without clone(): what booPAN_MEM writes into the
    // set must show up in leidoDeclarante and leidaDeclaracion, which are compared below.
    leidos.add(Variant(leidoDeclarante), QStringLiteral("DECLARANTE"));
    leidos.add(Variant(leidaDeclaracion), QStringLiteral("DECLARACION"));
    // The controls were last initialised in Basque while the reading asks for Castilian, so the
    // values must not depend on the language shown.
    ASSERT_TRUE(interfaz()->booPAN_MEM(&m_form, leidos, m_objetos, QStringLiteral("C")));
    // The loop follows the originals' keys, so a property lost on the way back is noticed, but an
    // extra one in the read object is not.
    for (const auto &[original, leido] : {std::pair{declarante, leidoDeclarante}, std::pair{declaracion, leidaDeclaracion}}) {
        for (const Collection::Entry &entrada : original)
            EXPECT_TRUE(leido.item(entrada.key).sameAs(entrada.value))
                << entrada.key.toStdString() << ": " << entrada.value.toString().toStdString() << " -> "
                << leido.item(entrada.key).toString().toStdString();
    }
    EXPECT_EQ(m_box->texts(), QStringList());
}

}  // namespace
