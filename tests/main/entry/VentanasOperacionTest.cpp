// The operation and rectification windows side by side, one table of cases each behaviour: what
// they refuse (nothing stored, the focus on the box at fault), how Cancel asks, and their widest
// values. The windows' own rules are in F_OPERACIONTest and F_RECTIFICACIONTest.

#include "F_OPERACION.h"
#include "F_RECTIFICACION.h"
#include "ctlTextBox.h"
#include "entry/EntryFixture.h"
#include "entry/ValoresAnchos.h"

#include "TestSupport.h"

#include "clsDeclaracion.h"
#include "clsDeclarante.h"
#include "clsOperacion.h"
#include "clsRectificacion349.h"

#include <QAbstractButton>
#include <QRadioButton>

using platform::MsgAnswer;

namespace {

// The declarant that SetUp stores and abrir reads back. It is a different value from
// valoresanchos::kNif, which stays in its own namespace.
const QString kNif = QStringLiteral("01234567L");
const QString kNifCom = QStringLiteral("12345678901");

enum class Ventana { Operacion, Rectificacion };

const char *nombre(Ventana p_ventana) { return p_ventana == Ventana::Operacion ? "F_OPERACION" : "F_RECTIFICACION"; }

// Gives each test a stored declarant with one declaration and holds at most one open window, which
// abrir replaces and TearDown removes.
class VentanasOperacionTest : public EntryTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first. The declarant and its declaration must be stored before any
        // abrir, which expects to read both back.
        EntryTest::SetUp();
        declarante(kNif, QStringLiteral("ZUBIRI ARANA MIREN"));
        declaracion(kNif, 2011, QStringLiteral("01"), 1);
    }
    void TearDown() override
    {
        // The window goes before the base fixture is taken down. Deleting null does nothing, so a
        // test that opened no window, or whose window is already gone, ends the same way.
        delete form.data();
        EntryTest::TearDown();
    }
    // A window for a new operation or rectification of the declaration, as its list opens it.
    FormularioEntrada *abrir(Ventana p_ventana, const QString &p_strIdioma)
    {
        // The previous window is destroyed first, so a loop over cases never has two of them open
        // and each case starts from a fresh one.
        delete form.data();
        Collection datos;
        // EXPECT is used because ASSERT needs a function that returns void, and this one returns
        // the window.
        EXPECT_TRUE(clsDeclarante().booObtenerDeclarante(datos, kNif));
        EXPECT_TRUE(clsDeclaracion().booObtenerDeclaracion(datos, 2011, QStringLiteral("01"), 1, p_strIdioma));
        Collection nueva;
        if (p_ventana == Ventana::Operacion) {
            // booAlta is set through the concrete type before the pointer is kept as the common
            // base class, through which the rest of the fixture works.
            auto *operacion = new F_OPERACION;
            operacion->booAlta = true;
            form = operacion;
            clsOperacion().booNUEVA(nueva);
            datos.add(Variant(nueva), QStringLiteral("OPERACION"));
        } else {
            auto *rectificacion = new F_RECTIFICACION;
            rectificacion->booAlta = true;
            form = rectificacion;
            clsRectificacion349().booNUEVA(nueva);
            datos.add(Variant(nueva), QStringLiteral("RECTIFICACION"));
        }
        // The language and the data are handed over before the window is shown, so they are in
        // place for whatever it does on opening.
        form->strIdioma = p_strIdioma;
        form->Datos = datos;
        mostrar(form);
        return form;
    }
    // Types into one box and tabs out of it, so that what the box does on being left has happened
    // before the next step.
    void poner(int p_intIndice, const QString &p_strTexto)
    {
        escribir(form->txt(p_intIndice), p_strTexto);
        tab();
    }
    QString caja(int p_intIndice) { return form->txt(p_intIndice)->text(); }

    // An operation typed in the order a user types it.
    void operacion(const char *p_strPais, const char *p_strImporte)
    {
        poner(0, QLatin1String(p_strPais));
        poner(1, kNifCom);
        poner(2, QStringLiteral("ARGIA SL"));
        // The key, box 4, is typed before the base, box 3, so the amount is the last box to be
        // left.
        poner(4, QStringLiteral("e"));
        poner(3, QString::fromUtf8(p_strImporte));
    }
    // A whole rectification: the seven declared values and a rectified base of 80.
    void rectificacion()
    {
        // Boxes 7 to 10 are not typed. The bases 100 in box 6 and 80 in box 11 keep the two sides
        // different; the "identical sides" case removes just that difference and expects a
        // refusal.
        poner(0, QStringLiteral("fr"));
        poner(1, kNifCom);
        poner(2, QStringLiteral("argia sl"));
        poner(3, QStringLiteral("e"));
        poner(4, QStringLiteral("2010"));
        poner(5, QStringLiteral("4"));
        poner(6, QStringLiteral("100"));
        poner(11, QStringLiteral("80"));
    }

    // QPointer turns null by itself when the window is destroyed, so the deletes in abrir and
    // TearDown never meet a dangling pointer.
    QPointer<FormularioEntrada> form;
};

}  // namespace

TEST_F(VentanasOperacionTest, badInputIsRefusedWithItsFirstErrorAndNothingStored)
{
    // Inserted before the snapshot in antes, so this row does not count as something a window
    // stored.
    sql(QStringLiteral("INSERT INTO OPERADORES (NIF_DECL, NIF, COD_PAIS, NOMBRE) VALUES (?, ?, 'FR', 'argia sl')"),
        {kNif, kNifCom});
    struct Caso {
        Ventana ventana;
        const char *nombre;
        const char *idioma;
        // Runs only after abrir, so building the table touches no window and each closure types
        // into the window of its own case.
        std::function<void()> preparar;
        int enfocada;                  // -1: a general error, the focus stays in the window
        bool error;                    // the box is titled as an error of the list of errors
        const char *texto = nullptr;   // what the box says, where it matters
    };
    // Typed after a click inside a field that moved under the pointer: it reads whole as no amount.
    const char *const kRevuelto = "3500,253.000,00";
    const Ventana O = Ventana::Operacion;
    const Ventana R = Ventana::Rectificacion;
    // A rectification row types the whole good entry and then retypes a single box, so only that
    // box can cause the message. "identical sides" sets box 11 to 100, equal to box 6; no single
    // box is at fault there, hence -1.
    const Caso casos[] = {
        {O, "country emptied", "C", [this] { operacion("", "5"); }, 0, true},
        {O, "country emptied", "E", [this] { operacion("", "5"); }, 0, true},
        {O, "base longer than its field", "C", [this] { operacion("fr", "123456789012345"); }, 3, false},
        // The forms print the base unsigned: a negative one is refused in its own box.
        {O, "negative base", "C", [this] { operacion("fr", "-250"); }, 3, false, "Importe negativo no admitido"},
        {O, "negative base", "E", [this] { operacion("fr", "-250"); }, 3, false, "Zenbateko negatiboa ez da onartzen"},
        {O, "scrambled base", "C", [&] { operacion("fr", kRevuelto); }, 3, false, "Base imponible"},
        {O, "scrambled base", "E", [&] { operacion("fr", kRevuelto); }, 3, false, "Zerga oinarria"},
        {R, "base longer than its field", "C", [this] { rectificacion(); poner(6, QStringLiteral("123456789012345")); }, 6, true},
        {R, "base longer than its field", "E", [this] { rectificacion(); poner(6, QStringLiteral("123456789012345")); }, 6, true},
        {R, "country emptied", "C", [this] { rectificacion(); poner(0, QString()); }, 0, true},
        {R, "country emptied", "E", [this] { rectificacion(); poner(0, QString()); }, 0, true},
        {R, "identical sides", "C", [this] { rectificacion(); poner(11, QStringLiteral("100")); }, -1, true},
        {R, "negative declared base", "C", [this] { rectificacion(); poner(6, QStringLiteral("-100")); }, 6, false,
         "Importe negativo no admitido"},
        {R, "negative declared base", "E", [this] { rectificacion(); poner(6, QStringLiteral("-100")); }, 6, false,
         "Zenbateko negatiboa ez da onartzen"},
        {R, "negative rectified base", "C", [this] { rectificacion(); poner(11, QStringLiteral("-80")); }, 11, false,
         "Importe negativo no admitido"},
        {R, "negative rectified base", "E", [this] { rectificacion(); poner(11, QStringLiteral("-80")); }, 11, false,
         "Zenbateko negatiboa ez da onartzen"},
        {R, "tax number of the wrong shape", "E", [this] { rectificacion(); poner(1, QStringLiteral("12-34")); }, 1, true},
        {R, "scrambled declared base", "C", [&] { rectificacion(); poner(6, QLatin1String(kRevuelto)); }, 6, false,
         "Base imponible declarada"},
        {R, "scrambled declared base", "E", [&] { rectificacion(); poner(6, QLatin1String(kRevuelto)); }, 6, false,
         "Aitortutako zerga oinarria"},
        {R, "scrambled rectified base", "C", [&] { rectificacion(); poner(11, QLatin1String(kRevuelto)); }, 11, false,
         "Base imponible rectificada"},
        {R, "scrambled rectified base", "E", [&] { rectificacion(); poner(11, QLatin1String(kRevuelto)); }, 11, false,
         "Zuzendutako zerga oinarria"},
    };
    // One snapshot serves all the cases: it is compared after the loop, so a write by any one of
    // them makes the test fail.
    const QStringList antes = volcado();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string(nombre(caso.ventana)) + " " + caso.nombre + " " + caso.idioma);
        abrir(caso.ventana, QLatin1String(caso.idioma));
        caso.preparar();
        // Takes away whatever was shown while typing, so that the list read after the click holds
        // only the messages of the click.
        cajas();
        form->cmd(0)->click();
        const QStringList mostradas = cajas();
        // ASSERT stops here because first() below needs a list that is not empty. It also demands
        // exactly one message, so several errors must not be shown in a row.
        ASSERT_EQ(mostradas.size(), 1) << mostradas.join(u'\n').toStdString();
        if (caso.error) {
            // Each entry reads as title, a bar, then text, so a match at the start checks the
            // title: ERROR in language C, AKATSA in E.
            EXPECT_TRUE(mostradas.first().startsWith(QLatin1String(*caso.idioma == 'C' ? "ERROR|" : "AKATSA|")))
                << mostradas.first().toStdString();
        }
        if (caso.texto) {
            EXPECT_TRUE(mostradas.first().contains(QString::fromUtf8(caso.texto))) << mostradas.first().toStdString();
        }
        if (caso.enfocada >= 0) {
            EXPECT_EQ(foco(), form->txt(caso.enfocada)) << (foco() ? foco()->objectName().toStdString() : "none");
        } else {
            // With no focus at all the left side is null and the check fails, so the focus has to
            // be somewhere inside this window.
            EXPECT_EQ(foco() ? foco()->window() : nullptr, form.data());
        }
        // A refusal leaves the window open and DatosGrabados without a value.
        EXPECT_FALSE(form->booDescargado());
        EXPECT_FALSE(form->DatosGrabados.has_value());
    }
    EXPECT_EQ(volcado(), antes);
}

TEST_F(VentanasOperacionTest, aScrambledAmountStaysInItsBoxForCorrection)
{
    struct Caso {
        Ventana ventana;
        int caja;
    };
    // These are the boxes that hold an amount: the base of the operation, then the declared and
    // the rectified base of the rectification.
    const Caso casos[] = {{Ventana::Operacion, 3}, {Ventana::Rectificacion, 6}, {Ventana::Rectificacion, 11}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string(nombre(caso.ventana)) + " " + std::to_string(caso.caja));
        abrir(caso.ventana, QStringLiteral("C"));
        if (caso.ventana == Ventana::Rectificacion)
            rectificacion();
        // poner also tabs out, so the text compared next is what remains after the box has been
        // left: not cut, reformatted or emptied.
        poner(caso.caja, QStringLiteral("3500,253.000,00"));
        EXPECT_EQ(caja(caso.caja), QStringLiteral("3500,253.000,00"));
    }
}

TEST_F(VentanasOperacionTest, cancelAsksOnlyOnceSomethingWasTyped)
{
    for (Ventana ventana : {Ventana::Operacion, Ventana::Rectificacion}) {
        SCOPED_TRACE(nombre(ventana));
        abrir(ventana, QStringLiteral("C"));
        if (ventana == Ventana::Rectificacion)
            form->Opt(1)->click();  // a kind alone is not typing
        form->cmd(1)->click();
        const QStringList sinPregunta = cajas();
        EXPECT_TRUE(sinPregunta.isEmpty()) << sinPregunta.join(u'\n').toStdString();
        EXPECT_TRUE(form->booDescargado());

        abrir(ventana, QStringLiteral("C"));
        poner(2, QStringLiteral("argia"));
        // The title is joined to the message as cajas() reports it, so the question is compared
        // whole and not only by its text.
        const QStringList pregunta{form->windowTitle() + u'|' + mensaje(QStringLiteral("PAN"), 10, QStringLiteral("C"))};
        // The answer is set before the click, because the question is asked and answered while the
        // click is still being handled.
        responder({MsgAnswer::Cancel});
        form->cmd(1)->click();
        EXPECT_EQ(cajas(), pregunta);
        EXPECT_FALSE(form->booDescargado());
        // Cancel keeps the typed text, which the box had already turned from "argia" into "ARGIA".
        EXPECT_EQ(caja(2), QStringLiteral("ARGIA"));
        // Yes with an incomplete entry shows the first error and keeps the window.
        responder({MsgAnswer::Yes});
        form->cmd(1)->click();
        // The two messages are the question, answered Yes, and then the error that keeps the
        // window open.
        EXPECT_EQ(cajas().size(), 2);
        EXPECT_FALSE(form->booDescargado());
        responder({MsgAnswer::No});
        form->cmd(1)->click();
        // No closes the window after the question alone; the entry is not checked, since no second
        // message appears.
        EXPECT_EQ(cajas(), pregunta);
        EXPECT_TRUE(form->booDescargado());
        EXPECT_FALSE(form->DatosGrabados.has_value());
    }
    EXPECT_TRUE(filas(QStringLiteral("SELECT * FROM OPERACIONES")).isEmpty());
    EXPECT_TRUE(filas(QStringLiteral("SELECT * FROM RECTIFICACIONES")).isEmpty());
}

TEST_F(VentanasOperacionTest, theWindowShowsItsWidestValuesUncutInBothLanguages)
{
    for (Ventana ventana : {Ventana::Operacion, Ventana::Rectificacion}) {
        for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
            SCOPED_TRACE(std::string(nombre(ventana)) + " " + idioma.toStdString());
            if (ventana == Ventana::Rectificacion)
                alAbrirModal();  // the key boxes' rule opens a list for the filler key
            abrir(ventana, idioma);
            if (ventana == Ventana::Operacion)
                valoresanchos::llenarOperacion(form, idioma);
            else
                valoresanchos::llenarRectificacion(form, idioma);
            // Comparing with an empty list instead of testing for emptiness makes a failure print
            // each defect found.
            EXPECT_EQ(defectosDisposicion(form, QLatin1String(nombre(ventana))), QStringList());
        }
    }
}
