// The screen manager: loading the screen tables, keys and formats, and the control of an
// object property (focus, enabling, emptying).

#include "F_PRUEBA.h"
#include "PantallasFixture.h"
#include "TestSupport.h"
#include "clsDefinicionPantalla.h"
#include "clsFormato.h"
#include "clsInterfazPantalla.h"

#include <QApplication>
#include <QLabel>

namespace {

// Each test fills the tables with the agregar calls, loads them with cargar and then looks at the
// manager or the form. Both are new for each test, and the form, declared last, is destroyed
// first.
class GpanGestor : public PantallasTest {
protected:
    // Formats FECHA and IMPORTE, and two screens in the rows of both tables.
    void dosPantallas()
    {
        // The names are written unevenly on purpose of the checks: "importe" in lower case here
        // and "fecha " with a trailing space below still have to match their formats. F_UNO is
        // added before F_DOS, so that the sorted result can be told from the order of insertion.
        agregarFormato({QStringLiteral("FECHA"), QStringLiteral("FECHA")});
        agregarFormato({QStringLiteral("importe"), QStringLiteral("IMPORTE")});
        agregarInterfaz(QStringLiteral("F_UNO"), QStringLiteral("PRUEBA"), QStringLiteral("NOMBRE"),
                        QStringLiteral("txtNombre"), -1, QStringLiteral("TEXTBOX"));
        agregarInterfaz(QStringLiteral("F_UNO"), QStringLiteral("PRUEBA"), QStringLiteral("FECHA"),
                        QStringLiteral("txtFecha"), -1, QStringLiteral("TEXTBOX"), QStringLiteral("fecha "));
        agregarInterfaz(QStringLiteral("F_DOS"), QStringLiteral("PRUEBA"), QStringLiteral("IMPORTE"),
                        QStringLiteral("txtImporte"), -1, QStringLiteral("CUSTOM_TEXTBOX"), QStringLiteral("IMPORTE"));
        agregarDefinicion(QStringLiteral("F_UNO"), QStringLiteral("lblEtiqueta"), 0, QStringLiteral("Uno"),
                          QStringLiteral("Bat"), QStringLiteral("LABEL"));
        agregarDefinicion(QStringLiteral("F_DOS"), QStringLiteral("lblEtiqueta"), 0, QStringLiteral("Dos"),
                          QStringLiteral("Bi"), QStringLiteral("LABEL"));
        // Repeats the label of the row before with other texts. Definitions keep both rows,
        // whereas two interface rows for one property would conflict.
        agregarDefinicion(QStringLiteral("F_DOS"), QStringLiteral("lblEtiqueta"), 0, QStringLiteral("Dos otra vez"),
                          QStringLiteral("Bi berriz"), QStringLiteral("LABEL"));
    }

    QStringList clavesDe(const Collection &p_coleccion)
    {
        // The keys come in the order of the collection, so comparing this list checks order and
        // content at once.
        QStringList claves;
        for (const Collection::Entry &entrada : p_coleccion)
            claves.append(entrada.key);
        return claves;
    }

    clsGestorPantallas m_gestor;
    F_PRUEBA m_form;
};

TEST_F(GpanGestor, emptyTablesLoadEmpty)
{
    // Tables without rows are not a failure: the load returns true and shows nothing.
    EXPECT_TRUE(cargar(m_gestor));
    EXPECT_TRUE(m_gestor.Interfaces().isEmpty());
    EXPECT_TRUE(m_gestor.Definiciones().isEmpty());
    EXPECT_TRUE(m_gestor.Formatos().isEmpty());
    EXPECT_TRUE(cajas().isEmpty());
    // The lists of column and table names are there whatever the tables hold. Collections count
    // from 1, so item 1 is the first.
    EXPECT_EQ(m_gestor.Formatos_Campos().count(), 17);
    EXPECT_EQ(m_gestor.Interfaces_Tablas().item(1).toString(), QStringLiteral("INTERFACES_PAN"));
}

TEST_F(GpanGestor, eachScreenHoldsItsOwnRowsUnderItsName)
{
    dosPantallas();
    ASSERT_TRUE(cargar(m_gestor));
    EXPECT_TRUE(cajas().isEmpty());
    // The screens come sorted by name, although F_UNO was added first.
    EXPECT_EQ(clavesDe(m_gestor.Interfaces()), (QStringList{QStringLiteral("F_DOS"), QStringLiteral("F_UNO")}));
    EXPECT_EQ(clavesDe(m_gestor.Formatos()), (QStringList{QStringLiteral("FECHA"), QStringLiteral("IMPORTE")}));
    // Looked up in lower case, since the key is matched without regard to case.
    const auto uno = interfaz(m_gestor, QStringLiteral("f_uno"));
    ASSERT_TRUE(uno);
    // Each screen points back to the manager that loaded it, so the manager has to outlive its
    // use.
    EXPECT_EQ(uno->GestorPantallas, &m_gestor);
    // Rows in control-name order, under their control keys.
    EXPECT_EQ(clavesDe(uno->Controles), (QStringList{QStringLiteral("PRUEBA_FECHA"), QStringLiteral("PRUEBA_NOMBRE")}));
    // A row is a collection of its 8 columns in table order, counted from 1: the control name is
    // the fourth, its index the fifth and its format the seventh. The index is compared as text.
    const Collection fila = *uno->Controles.item(1).toCollection();
    EXPECT_EQ(fila.count(), 8);
    EXPECT_EQ(fila.item(4).toString(), QStringLiteral("txtFecha"));
    EXPECT_EQ(fila.item(5).toString(), QStringLiteral("-1"));
    // The format name has lost its trailing space but not its lower case, so later lookups must
    // ignore case.
    EXPECT_EQ(fila.item(7).toString(), QStringLiteral("fecha"));

    const auto dos = m_gestor.Definiciones().item(QStringLiteral("F_DOS")).objectAs<clsDefinicionPantalla>();
    ASSERT_TRUE(dos);
    // Both rows of the same label are kept, although they name the same control.
    EXPECT_EQ(dos->Controles.count(), 2);
}

TEST_F(GpanGestor, anUndefinedFormatIsReportedButLoaded)
{
    agregarInterfaz(QStringLiteral("F_UNO"), QStringLiteral("PRUEBA"), QStringLiteral("NOMBRE"),
                    QStringLiteral("txtNombre"), -1, QStringLiteral("TEXTBOX"), QStringLiteral("NO_HAY"));
    // A format made of spaces counts as no format, so this row gives no message.
    agregarInterfaz(QStringLiteral("F_UNO"), QStringLiteral("PRUEBA"), QStringLiteral("CODIGO"),
                    QStringLiteral("txtNIF"), -1, QStringLiteral("TEXTBOX"), QStringLiteral("   "));
    EXPECT_TRUE(cargar(m_gestor));
    // Exactly one message, for NO_HAY. The load still succeeds and both rows are kept.
    EXPECT_EQ(cajas(), QStringList{QStringLiteral("Cargar Interfaces|Error en el control 'txtNombre(-1) de la pantalla "
                                                  "'F_UNO: Su formato 'NO_HAY' no está definido en la tabla "
                                                  "INTERFACES_PAN_FORMATOS.")});
    EXPECT_EQ(interfaz(m_gestor, QStringLiteral("F_UNO"))->Controles.count(), 2);
}

TEST_F(GpanGestor, identicalRowsLoadOnceAndConflictingOnesStopTheLoad)
{
    // The same row twice gives the same key and the same content, so the second one is skipped
    // without a message.
    for (int i = 0; i < 2; ++i)
        agregarInterfaz(QStringLiteral("F_UNO"), QStringLiteral("PRUEBA"), QStringLiteral("NOMBRE"),
                        QStringLiteral("txtNombre"), -1, QStringLiteral("TEXTBOX"));
    agregarDefinicion(QStringLiteral("F_UNO"), QStringLiteral("lblEtiqueta"), 0, QStringLiteral("Uno"),
                      QStringLiteral("Bat"), QStringLiteral("LABEL"));
    EXPECT_TRUE(cargar(m_gestor));
    EXPECT_EQ(interfaz(m_gestor, QStringLiteral("F_UNO"))->Controles.count(), 1);
    EXPECT_EQ(m_gestor.Definiciones().count(), 1);

    // The same property on another control of the screen.
    agregarInterfaz(QStringLiteral("F_UNO"), QStringLiteral("prueba"), QStringLiteral("nombre "),
                    QStringLiteral("txtOtro"), -1, QStringLiteral("TEXTBOX"));
    // Control names give the order of the rows, so txtZ comes after the conflicting txtOtro. That
    // makes it the row that shows whether the load stopped.
    agregarInterfaz(QStringLiteral("F_UNO"), QStringLiteral("PRUEBA"), QStringLiteral("TEXTO"),
                    QStringLiteral("txtZ"), -1, QStringLiteral("TEXTBOX"));
    // A new manager reads the tables again. They still hold the rows from the first part, so the
    // only differences are the two added above: "prueba" and "nombre " make the key PRUEBA_NOMBRE,
    // already taken by txtNombre.
    clsGestorPantallas otro;
    EXPECT_FALSE(cargar(otro));
    ASSERT_EQ(cajas().size(), 1);
    EXPECT_TRUE(cajas()[0].startsWith(QStringLiteral("Cargar Interfaces|")));
    // The row after the failing one is not handled, and the definitions are not read.
    EXPECT_EQ(interfaz(otro, QStringLiteral("F_UNO"))->Controles.count(), 1);
    EXPECT_TRUE(otro.Definiciones().isEmpty());
}

TEST_F(GpanGestor, screenNamesDifferingOnlyInCaseFail)
{
    agregarInterfaz(QStringLiteral("F_UNO"), QStringLiteral("PRUEBA"), QStringLiteral("NOMBRE"),
                    QStringLiteral("a"), -1, QStringLiteral("TEXTBOX"));
    // Another control and another property, so the screen name is the one thing that can clash.
    // Keys ignore case, and f_uno meets the F_UNO already there.
    agregarInterfaz(QStringLiteral("f_uno"), QStringLiteral("PRUEBA"), QStringLiteral("CODIGO"),
                    QStringLiteral("b"), -1, QStringLiteral("TEXTBOX"));
    EXPECT_FALSE(cargar(m_gestor));
    ASSERT_EQ(cajas().size(), 1);
    // The title shows that adding the second screen failed, not adding one of its rows.
    EXPECT_TRUE(cajas()[0].startsWith(QStringLiteral("Agregar elemento|")));
    EXPECT_EQ(m_gestor.Interfaces().count(), 1);
    // The row of the screen that could not be added went to no other screen.
    EXPECT_EQ(interfaz(m_gestor, QStringLiteral("F_UNO"))->Controles.count(), 1);
}

TEST_F(GpanGestor, aFailingFormatReadStopsBeforeTheOtherTables)
{
    dosPantallas();
    // Renaming the table makes the read of the formats fail. Formats are read first because the
    // interface rows are checked against them, so the interfaces and definitions stay empty
    // although their tables have rows.
    ejecutar(QStringLiteral("ALTER TABLE INTERFACES_PAN_FORMATOS RENAME TO OTRA"));
    EXPECT_FALSE(cargar(m_gestor));
    EXPECT_FALSE(cajas().isEmpty());
    EXPECT_TRUE(m_gestor.Interfaces().isEmpty());
    EXPECT_TRUE(m_gestor.Definiciones().isEmpty());
}

TEST_F(GpanGestor, aSecondLoadReplacesTheFirst)
{
    dosPantallas();
    ASSERT_TRUE(cargar(m_gestor));
    // Taken before the second load, to be compared with what the manager returns after it.
    const Collection interfaces = m_gestor.Interfaces();
    ASSERT_TRUE(cargar(m_gestor));
    // The counts stay at 2. A load that added to the old content instead of replacing it would
    // clash with the keys already there or double them.
    EXPECT_EQ(m_gestor.Interfaces().count(), 2);
    EXPECT_EQ(m_gestor.Definiciones().count(), 2);
    EXPECT_EQ(m_gestor.Formatos().count(), 2);
    EXPECT_TRUE(interfaces.sameAs(m_gestor.Interfaces()));
}

TEST_F(GpanGestor, keysAndFormats)
{
    // Both parts are trimmed, turned into capitals and joined by an underscore. This needs no
    // loaded tables, which is why it comes before the load.
    EXPECT_EQ(m_gestor.strClaveCampoInterfaz(QStringLiteral(" declarante"), QStringLiteral("nif ")),
              QStringLiteral("DECLARANTE_NIF"));
    dosPantallas();
    ASSERT_TRUE(cargar(m_gestor));
    // An empty or blank name counts as existing, because a field may have no format. Other names
    // are trimmed and compared without regard to case.
    EXPECT_TRUE(m_gestor.booExisteFormato(QString()));
    EXPECT_TRUE(m_gestor.booExisteFormato(QStringLiteral("   ")));
    EXPECT_TRUE(m_gestor.booExisteFormato(QStringLiteral(" Importe ")));
    EXPECT_FALSE(m_gestor.booExisteFormato(QStringLiteral("NO_HAY")));

    clsFormato copia;
    // A mark to show which fields are copied: 77 must survive, since the maximum number of digits
    // is not part of the copy.
    copia.lngNumeroMaximoDigitos = 77;
    m_gestor.CopiarFormato(QStringLiteral("importe"), copia);
    EXPECT_EQ(copia.strFormatoGenerico, QStringLiteral("IMPORTE"));
    // The length and decimals are the fixed ones of an amount, although the row gave none.
    EXPECT_EQ(copia.lngLongitud, 21);
    EXPECT_EQ(copia.lngDecimales, 2);
    EXPECT_EQ(copia.lngNumeroMaximoDigitos, 77);
    EXPECT_TRUE(cajas().isEmpty());

    clsFormato intacta;
    // A value other than the default, so that a reset by the failing copy would be noticed as well
    // as an overwrite.
    intacta.lngLongitud = 3;
    m_gestor.CopiarFormato(QStringLiteral("NO_HAY"), intacta);
    EXPECT_EQ(intacta.lngLongitud, 3);
    ASSERT_EQ(box().shown().size(), 1);
    EXPECT_EQ(box().shown()[0].title, QString());
}

TEST_F(GpanGestor, enablingDisablingFocusingAndSendingValues)
{
    // One control of each kind handled here: a plain text box, the custom text box and a label.
    // The calls below name the property, and the row leads to the control.
    agregarInterfaz(QStringLiteral("F_PRUEBA"), QStringLiteral("PRUEBA"), QStringLiteral("NOMBRE"),
                    QStringLiteral("txtNombre"), -1, QStringLiteral("TEXTBOX"));
    agregarInterfaz(QStringLiteral("F_PRUEBA"), QStringLiteral("PRUEBA"), QStringLiteral("IMPORTE"),
                    QStringLiteral("txtImporte"), -1, QStringLiteral("CUSTOM_TEXTBOX"));
    agregarInterfaz(QStringLiteral("F_PRUEBA"), QStringLiteral("PRUEBA"), QStringLiteral("ETIQUETA"),
                    QStringLiteral("lblPeriodo"), -1, QStringLiteral("LABEL"));
    ASSERT_TRUE(cargar(m_gestor));
    // Keyboard focus needs a visible window that is active, so both steps come before the calls
    // that move it.
    m_form.show();
    QApplication::setActiveWindow(&m_form);

    // The object and property are given in lower case and still find their row.
    m_gestor.DesHabilitar(QStringLiteral("prueba"), QStringLiteral("nombre"), &m_form, QStringLiteral("F_PRUEBA"));
    EXPECT_FALSE(m_form.txtNombre->isEnabled());
    // Disabling also takes the control out of the tab order, so enabling has to put it back, as
    // checked for the amount below.
    EXPECT_FALSE(m_form.txtNombre->focusPolicy() & Qt::TabFocus);
    m_gestor.DesHabilitar(QStringLiteral("PRUEBA"), QStringLiteral("IMPORTE"), &m_form, QStringLiteral("F_PRUEBA"));
    EXPECT_FALSE(m_form.txtImporte->isEnabled());
    // The background colour is the same after disabling and after enabling.
    EXPECT_EQ(m_form.txtImporte->lngBackColor, 12648447);
    m_gestor.Habilitar(QStringLiteral("PRUEBA"), QStringLiteral("IMPORTE"), &m_form, QStringLiteral("F_PRUEBA"));
    EXPECT_TRUE(m_form.txtImporte->isEnabled());
    EXPECT_TRUE(m_form.txtImporte->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(m_form.txtImporte->lngBackColor, 12648447);
    // Enabled again so that the rest of the test works on a form with no disabled fields.
    m_gestor.Habilitar(QStringLiteral("PRUEBA"), QStringLiteral("NOMBRE"), &m_form, QStringLiteral("F_PRUEBA"));

    // The amount has to be enabled by now, since Qt gives no focus to a disabled widget.
    m_gestor.Enfocar(QStringLiteral("PRUEBA"), QStringLiteral("IMPORTE"), &m_form, QStringLiteral("F_PRUEBA"));
    EXPECT_EQ(m_form.focusWidget(), m_form.txtImporte);

    // The same call serves a label and both kinds of text box. The value arrives as text ready for
    // the screen, so 12,50 is shown unchanged.
    m_gestor.EnviarValor(QStringLiteral("PRUEBA"), QStringLiteral("ETIQUETA"), Variant(QStringLiteral("Enero")), &m_form,
                         QStringLiteral("F_PRUEBA"));
    m_gestor.EnviarValor(QStringLiteral("PRUEBA"), QStringLiteral("NOMBRE"), Variant(QStringLiteral("Ana")), &m_form,
                         QStringLiteral("F_PRUEBA"));
    m_gestor.EnviarValor(QStringLiteral("PRUEBA"), QStringLiteral("IMPORTE"), Variant(QStringLiteral("12,50")), &m_form,
                         QStringLiteral("F_PRUEBA"));
    EXPECT_EQ(m_form.lblPeriodo->text(), QStringLiteral("Enero"));
    EXPECT_EQ(m_form.txtNombre->text(), QStringLiteral("Ana"));
    EXPECT_EQ(m_form.txtImporte->text(), QStringLiteral("12,50"));
    // Emptying leaves an empty text in the control.
    m_gestor.Vaciar(QStringLiteral("PRUEBA"), QStringLiteral("NOMBRE"), &m_form, QStringLiteral("F_PRUEBA"));
    EXPECT_EQ(m_form.txtNombre->text(), QString());
    EXPECT_TRUE(cajas().isEmpty());

    // The control comes back through the last argument, and the result tells whether it was found.
    QObject *control = nullptr;
    EXPECT_TRUE(m_gestor.booObtenerReferenciaControl(&m_form, QStringLiteral("F_PRUEBA"), QStringLiteral("Prueba"),
                                                     QStringLiteral("Etiqueta"), control));
    EXPECT_EQ(control, m_form.lblPeriodo);
}

TEST_F(GpanGestor, unknownScreensAndPropertiesAreReported)
{
    // The form has no control of this name. Loading does not look at the form, so it succeeds and
    // the problem appears only when the control is asked for.
    agregarInterfaz(QStringLiteral("F_PRUEBA"), QStringLiteral("PRUEBA"), QStringLiteral("NOMBRE"),
                    QStringLiteral("txtNoEsta"), -1, QStringLiteral("TEXTBOX"));
    ASSERT_TRUE(cargar(m_gestor));
    m_form.show();
    QApplication::setActiveWindow(&m_form);
    // Gives the focus a known place, so that the next check can show that the failed call did not
    // move it.
    m_form.txtNombre->setFocus();

    m_gestor.Enfocar(QStringLiteral("PRUEBA"), QStringLiteral("NOMBRE"), &m_form, QStringLiteral("F_NADA"));
    EXPECT_EQ(m_form.focusWidget(), m_form.txtNombre);
    // Starts as a valid pointer, so the null check afterwards proves that a failed search clears
    // it.
    QObject *control = m_form.txtNombre;
    EXPECT_FALSE(m_gestor.booObtenerReferenciaControl(&m_form, QStringLiteral("F_PRUEBA"), QStringLiteral("PRUEBA"),
                                                      QStringLiteral("CODIGO"), control));
    EXPECT_EQ(control, nullptr);
    EXPECT_FALSE(m_gestor.booObtenerReferenciaControl(&m_form, QStringLiteral("F_PRUEBA"), QStringLiteral("PRUEBA"),
                                                      QStringLiteral("NOMBRE"), control));
    // Three calls fail at three different steps, each with one message: the screen is unknown, the
    // property is not in the screen, and the control is not in the form.
    const QStringList vistas = cajas();
    ASSERT_EQ(vistas.size(), 3);
    EXPECT_TRUE(vistas[0].startsWith(QStringLiteral("Obtener Referencia de Control|")));
    EXPECT_TRUE(vistas[1].startsWith(QStringLiteral("Obtener Control|")));
    EXPECT_EQ(vistas[2], QStringLiteral("Asignar control|No se encuentra el control 'txtNoEsta'"));
}

TEST_F(GpanGestor, initialisingTheInterfaceSetsLanguageAndInputRules)
{
    // This format is needed by the interface row below, which names it, and it brings the length
    // and decimals checked later.
    agregarFormato({QStringLiteral("IMPORTE"), QStringLiteral("IMPORTE"), QStringLiteral("S"), QStringLiteral("S")});
    agregarInterfaz(QStringLiteral("F_PRUEBA"), QStringLiteral("PRUEBA"), QStringLiteral("IMPORTE"),
                    QStringLiteral("txtImporte"), -1, QStringLiteral("CUSTOM_TEXTBOX"), QStringLiteral("IMPORTE"),
                    QStringLiteral("DER"));
    // Without a format, to show that the length and tool tip of a plain text box do not depend on
    // one.
    agregarInterfaz(QStringLiteral("F_PRUEBA"), QStringLiteral("PRUEBA"), QStringLiteral("NOMBRE"),
                    QStringLiteral("txtNombre"), -1, QStringLiteral("TEXTBOX"));
    ASSERT_TRUE(cargar(m_gestor));
    m_gestor.InicializarInterfaz(&m_form, objetos(), QStringLiteral("F_PRUEBA"), QStringLiteral("E"));
    // txtNIF has no row in the table and still gets the language, so the language goes by the
    // controls of the form and not by the rows.
    EXPECT_EQ(m_form.txtNIF->strIdioma, QStringLiteral("E"));
    EXPECT_EQ(m_form.txtImporte->strIdioma, QStringLiteral("E"));
    EXPECT_EQ(m_form.txtImporte->strFormato, QStringLiteral("IMPORTE"));
    // The length of 21 and the 2 decimals are those of the amount format. The limit of 13 digits
    // is not one of the values CopiarFormato brings.
    EXPECT_EQ(m_form.txtImporte->lngMaxLength, 21);
    EXPECT_EQ(m_form.txtImporte->lngDecimales, 2);
    EXPECT_EQ(m_form.txtImporte->lngNumeroMaximoDigitos, 13);
    // The DER of the row becomes alignment 1.
    EXPECT_EQ(m_form.txtImporte->intAlineacion, 1);
    // The tool tip is in the language passed in the call, E here.
    EXPECT_EQ(m_form.txtImporte->strToolTipText, QStringLiteral("Zenbatekoa"));
    // The plain text box has no members for these rules, so they go into its own Qt properties.
    EXPECT_EQ(m_form.txtNombre->maxLength(), 30);
    EXPECT_EQ(m_form.txtNombre->toolTip(), QStringLiteral("Izena"));
    EXPECT_TRUE(cajas().isEmpty());

    // An unknown screen gives one message. The call returns nothing, so the message is the only
    // sign of the failure.
    m_gestor.InicializarInterfaz(&m_form, objetos(), QStringLiteral("F_NADA"), QStringLiteral("C"));
    ASSERT_EQ(cajas().size(), 1);
    EXPECT_TRUE(cajas()[0].startsWith(QStringLiteral("Inicializar Interfaz|")));
}

}  // namespace
