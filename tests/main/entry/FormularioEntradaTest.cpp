// The entry form frame, through a small form of two boxes: the keyboard, the cancel question,
// the accept skeleton and the caller's wait.

#include "FormularioEntrada.h"
#include "ctlTextBox.h"
#include "entry/EntryFixture.h"

#include "Mdi.h"
#include "QORVA_MAIN.h"

#include <QGridLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

using platform::MsgAnswer;

namespace {

// Box 0 must not be empty; a save stores box 1 in `guardados`.
class FormularioDosCajas : public FormularioEntrada {
public:
    // Object names txt_0, txt_1, cmd_0 and cmd_1 end in the index the tests pass to txt() and
    // cmd(). PrepararControles comes last, once the boxes, the buttons and the title exist.
    FormularioDosCajas() : FormularioEntrada(QStringLiteral("F_DOS_CAJAS"))
    {
        auto *rejilla = new QGridLayout(this);
        for (int i = 0; i < 2; ++i) {
            auto *caja = new ctlTextBox(this);
            caja->setObjectName(QStringLiteral("txt_%1").arg(i));
            rejilla->addWidget(caja, i, 0, 1, 2);
        }
        for (int i = 0; i < 2; ++i) {
            auto *boton = new QPushButton(i == 0 ? QStringLiteral("Aceptar") : QStringLiteral("Cancelar"), this);
            boton->setObjectName(QStringLiteral("cmd_%1").arg(i));
            rejilla->addWidget(boton, 2, i);
        }
        setWindowTitle(QStringLiteral("Dos cajas"));
        PrepararControles();
    }
    // One entry per successful save, so an empty list proves that nothing was saved and a single
    // entry that it happened once.
    QStringList guardados;
    // Makes booGuardar fail although validation has passed.
    bool guardarFalla = false;
    int cargas = 0;

protected:
    // Fills box 1 with "inicial" and leaves box 0 empty, so a freshly loaded form does not pass
    // booValidar until something is typed in box 0.
    void Cargar() override
    {
        ++cargas;
        booActivo = true;
        Collection datos;
        datos.add(Variant(QStringLiteral("inicial")), QStringLiteral("UNO"));
        boomem_pan(datos);
        booCambios = false;
    }
    // The keys CERO and UNO tie the steps together: booValidar reads the first, booGuardar and
    // boomem_pan the second.
    void booPAN_MEM(Collection &p_Datos) override
    {
        p_Datos.add(Variant(txt(0)->Text()), QStringLiteral("CERO"));
        p_Datos.add(Variant(txt(1)->Text()), QStringLiteral("UNO"));
    }
    void boomem_pan(const Collection &p_Datos) override
    {
        // booCargando brackets the program's own write to the box, and booCambios is cleared only
        // after it, so a load leaves the form counted as unchanged. Box 0 is not written back and
        // keeps what it holds.
        booCargando = true;
        txt(1)->setText_(p_Datos.item(QStringLiteral("UNO")).toString());
        booCargando = false;
        booCambios = false;
    }
    // Only an empty CERO is refused. The refusal names the offending field through the two output
    // strings and moves the focus to box 0 before returning.
    bool booValidar(Collection &p_Datos, QString &p_strObjeto, QString &p_strPropiedad) override
    {
        if (!p_Datos.item(QStringLiteral("CERO")).toString().isEmpty())
            return true;
        p_strObjeto = QStringLiteral("X");
        p_strPropiedad = QStringLiteral("CERO");
        txt(0)->setFocus();
        return false;
    }
    bool booGuardar(Collection &p_Datos) override
    {
        // Returns before the append, so a failed save leaves no trace in `guardados`.
        if (guardarFalla)
            return false;
        guardados << p_Datos.item(QStringLiteral("UNO")).toString();
        return true;
    }
    void txt_LostFocus(int) override
    {
        // Leaving an unchanged box refreshes nothing. After an edit the refresh runs, which is how
        // a pending edit can exist while booCambios is already false.
        if (booCambios)
            Refrescar();
    }
};

class FormularioEntradaTest : public EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        form = new FormularioDosCajas;
        mostrar(form);
        form->txt(0)->setFocus(Qt::TabFocusReason);
        eventos();
    }
    void TearDown() override
    {
        // Deleted before the base fixture is torn down. If a test has already destroyed the form
        // the pointer is null and the delete does nothing.
        delete form.data();
        EntryTest::TearDown();
    }
    // Becomes null by itself when the form is destroyed, which lets a test check that the object
    // outlived its unloading.
    QPointer<FormularioDosCajas> form;
};

}  // namespace

TEST_F(FormularioEntradaTest, enterMovesOnAsTabAndNeverReachesTheBox)
{
    EXPECT_EQ(form->cargas, 1);
    escribir(form->txt(0), QStringLiteral("A"));
    intro();
    EXPECT_EQ(foco(), form->txt(1));
    EXPECT_EQ(form->txt(0)->text(), QStringLiteral("A"));
}

TEST_F(FormularioEntradaTest, cancelOnAnUntouchedFormClosesWithoutAQuestion)
{
    // Box 0 is still empty, so a cancel that went through validation would leave the form open
    // here.
    form->cmd(1)->click();
    EXPECT_TRUE(form->booDescargado());
    EXPECT_TRUE(cajas().isEmpty());
    EXPECT_FALSE(form->DatosGrabados.has_value());
    EXPECT_FALSE(form->booAceptar);
}

TEST_F(FormularioEntradaTest, cancelAfterAnEditThatWasRefreshedStillAsks)
{
    escribir(form->txt(1), QStringLiteral("nuevo"));
    tab();  // the refresh on leaving clears booCambios; the edit is still pending
    const QString pregunta = mensaje(QStringLiteral("PAN"), 10, QStringLiteral("C"));
    ASSERT_FALSE(pregunta.isEmpty());

    responder({MsgAnswer::Cancel});
    form->cmd(1)->click();
    // A recorded message box reads as title, bar, text; here the title is the one set in the
    // constructor.
    EXPECT_EQ(cajas(), QStringList{QStringLiteral("Dos cajas|") + pregunta});
    EXPECT_FALSE(form->booDescargado());
    EXPECT_EQ(form->txt(1)->text(), QStringLiteral("nuevo"));

    // The first answer kept the form and its edit, so the same click must ask again; this time No
    // discards the edit and unloads.
    responder({MsgAnswer::No});
    form->cmd(1)->click();
    EXPECT_TRUE(form->booDescargado());
    EXPECT_TRUE(form->guardados.isEmpty());
    EXPECT_FALSE(form->DatosGrabados.has_value());
}

TEST_F(FormularioEntradaTest, yesToTheCancelQuestionSavesOrStaysOpenOnTheFailingField)
{
    escribir(form->txt(1), QStringLiteral("nuevo"));
    responder({MsgAnswer::Yes});
    form->cmd(1)->click();  // box 0 is empty: validation fails
    EXPECT_FALSE(form->booDescargado());
    // The typing was in box 1, so focus on box 0 can only come from the failed validation.
    EXPECT_EQ(foco(), form->txt(0));
    EXPECT_FALSE(form->DatosGrabados.has_value());

    escribir(form->txt(0), QStringLiteral("B"));
    responder({MsgAnswer::Yes});
    form->cmd(1)->click();
    EXPECT_TRUE(form->booDescargado());
    EXPECT_TRUE(form->booAceptar);
    EXPECT_EQ(form->guardados, QStringList{QStringLiteral("nuevo")});
    ASSERT_TRUE(form->DatosGrabados.has_value());
    // What is handed back is the collection filled from the boxes, with the edited text under UNO.
    EXPECT_EQ(form->DatosGrabados->item(QStringLiteral("UNO")).toString(), QStringLiteral("nuevo"));
}

TEST_F(FormularioEntradaTest, escapePressesCancelWithoutMovingTheFocus)
{
    escribir(form->txt(0), QStringLiteral("A"));
    // Answering Cancel keeps the form open, so that its focus can still be checked afterwards.
    responder({MsgAnswer::Cancel});
    QTest::keyClick(form->txt(0), Qt::Key_Escape);
    EXPECT_EQ(cajas().size(), 1);
    EXPECT_EQ(foco(), form->txt(0));
    EXPECT_FALSE(form->booDescargado());
}

TEST_F(FormularioEntradaTest, aFailedSaveKeepsTheFormOpenWithNothingHandedBack)
{
    // Box 0 is filled so that validation passes and the failure comes from booGuardar alone.
    escribir(form->txt(0), QStringLiteral("A"));
    form->guardarFalla = true;
    form->cmd(0)->click();
    EXPECT_FALSE(form->booDescargado());
    EXPECT_FALSE(form->booAceptar);
    EXPECT_FALSE(form->DatosGrabados.has_value());
    EXPECT_EQ(form->txt(0)->text(), QStringLiteral("A"));
}

TEST_F(FormularioEntradaTest, theWaitReturnsOnlyAfterTheFormUnloadedAndTheObjectOutlivesIt)
{
    escribir(form->txt(0), QStringLiteral("A"));
    bool aceptadoAntes = false;
    // Queued before the wait starts, because Esperar does not return until the form is unloaded.
    // The zero timer fires once events are processed, so the accept click happens during the wait,
    // and the flag records whether the form was already unloaded just before it.
    QTimer::singleShot(0, form, [this, &aceptadoAntes] {
        aceptadoAntes = form->booDescargado();
        form->cmd(0)->click();
    });
    FormularioEntrada::Esperar(form);
    EXPECT_FALSE(aceptadoAntes);
    // Stops the test here if the form is gone, since the next lines dereference it.
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->booDescargado());
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->booAceptar);
    EXPECT_TRUE(form->DatosGrabados.has_value());
}

TEST_F(FormularioEntradaTest, closingFromTheTitleBarIsACancel)
{
    escribir(form->txt(1), QStringLiteral("nuevo"));
    // With Cancel as the answer the close itself is refused, so the form must remain visible.
    responder({MsgAnswer::Cancel});
    form->close();
    EXPECT_EQ(cajas().size(), 1);
    EXPECT_FALSE(form->booDescargado());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(FormularioEntradaTest, inTheMainWindowsAreaTheFormIsShownAsASubWindowAndLoads)
{
    Mdi *principal = m_programa.ventana();
    ASSERT_NE(principal, nullptr);
    mostrar(principal);
    for (bool maximizada : {false, true}) {
        SCOPED_TRACE(maximizada ? "maximised" : "normal");
        // A separate form for each round; the fixture's own form is not placed in the area.
        QPointer<FormularioDosCajas> hijaForm = new FormularioDosCajas;
        hijaForm->MostrarComoHija(maximizada);
        eventos();
        auto *hija = qobject_cast<QMdiSubWindow *>(hijaForm->parentWidget());
        ASSERT_NE(hija, nullptr);
        // Comparing the whole list also shows that the first round left no sub-window behind for
        // the second.
        EXPECT_EQ(principal->mdiArea()->subWindowList(), QList<QMdiSubWindow *>{hija});
        EXPECT_TRUE(hija->isVisible());
        EXPECT_TRUE(hijaForm->isVisible());
        EXPECT_EQ(hija->isMaximized(), maximizada);
        EXPECT_EQ(hijaForm->cargas, 1);
        EXPECT_TRUE(hijaForm->booActivo);
        EXPECT_EQ(hijaForm->txt(1)->text(), QStringLiteral("inicial"));

        // Unloading closes the sub-window; the form stays for the caller to read.
        hijaForm->cmd(1)->click();
        // Deferred deletions are not carried out by ordinary event processing at this level, so
        // they are forced here. A form still parented to its sub-window would be destroyed with
        // it, which the next check would catch.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(hijaForm);
        EXPECT_TRUE(hijaForm->booDescargado());
        EXPECT_TRUE(principal->mdiArea()->subWindowList().isEmpty());
        // The form has outlived its sub-window, so the test frees it before the next round.
        delete hijaForm.data();
    }
}
