// The formatted text box: what each format lets in, how the box shows the focus, the number
// cut on leaving it, and its properties as the screen manager sets them.

#include "ctlTextBox.h"
#include "entry/EntryFixture.h"

#include "ControlProperties.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// The defaults describe a text box that takes any character without a limit, so each format below
// names only what differs. Designated initializers must follow the order of the fields, so moving
// a field can break the constants and cases that use them.
struct Formato {
    const char *formato = "TEXTO";
    bool signo = false;
    bool mayusculas = false;
    // While this is true the letter and digit flags do not narrow anything, so the restricted
    // formats below switch it off along with setting their own flags.
    bool cualquiera = true;
    bool alfabeticos = false;
    bool digitos = false;
    bool espacios = false;
    const char *otros = "";
    const char *prohibidos = "";
    int longitud = 0;
    int digitosMaximos = 0;
    int decimales = 0;
};

// The box in a window of its own beside a second box, so that the focus can leave it.
class Ventana {
public:
    explicit Ventana(const Formato &p_formato)
    {
        // Both boxes are children of m_ventana, which deletes them, so the raw pointers caja and
        // otra stay valid just as long as this object does.
        auto *disposicion = new QVBoxLayout(&m_ventana);
        caja = new ctlTextBox(&m_ventana);
        otra = new ctlTextBox(&m_ventana);
        disposicion->addWidget(caja);
        disposicion->addWidget(otra);
        // As the screen manager gives them: by property name.
        auto poner = [&](const char *p_nombre, const Variant &p_valor) {
            gpan::setProperty(caja, QString::fromLatin1(p_nombre), p_valor);
        };
        poner("strFormato", Variant(QString::fromUtf8(p_formato.formato)));
        poner("booSigno", Variant(p_formato.signo));
        poner("booMayusculas", Variant(p_formato.mayusculas));
        poner("booCualquierCaracter", Variant(p_formato.cualquiera));
        poner("booAlfabeticos", Variant(p_formato.alfabeticos));
        poner("booDigitos", Variant(p_formato.digitos));
        poner("booEspacios", Variant(p_formato.espacios));
        poner("strOtrosCaracteres", Variant(QString::fromUtf8(p_formato.otros)));
        poner("strProhibidos", Variant(QString::fromUtf8(p_formato.prohibidos)));
        poner("lngMaxLength", Variant(int32_t(p_formato.longitud)));
        poner("lngNumeroMaximoDigitos", Variant(int32_t(p_formato.digitosMaximos)));
        poner("lngDecimales", Variant(int32_t(p_formato.decimales)));
        // The window is shown before the focus is set, and the pending events are run after it, so
        // a test starts with the box already focused and ready for keys.
        EntryTest::mostrar(&m_ventana);
        caja->setFocus(Qt::TabFocusReason);
        EntryTest::eventos();
    }
    QWidget m_ventana;
    ctlTextBox *caja;
    ctlTextBox *otra;
};

// One typing case: inicial is placed in the box, selected whole if seleccionar is true, then
// teclas are typed. esperado is the complete text afterwards, not just what was added.
struct CasoTecla {
    const char *nombre;
    Formato formato;
    const char *inicial;
    bool seleccionar;
    const char *teclas;
    const char *esperado;
};

const Formato kTexto{};
const Formato kMayusculas{.mayusculas = true};
const Formato kSoloDigitos{.cualquiera = false, .digitos = true};
const Formato kLetras{.cualquiera = false, .alfabeticos = true};
// Capitals are made from accepted small letters, so "b-48 000a" loses its dash and its space and
// becomes "B48000A", seven characters and still within the limit of nine.
const Formato kNif{.mayusculas = true, .cualquiera = false, .alfabeticos = true, .digitos = true, .longitud = 9};
const Formato kNumero{.formato = "NUMERO"};
const Formato kNumeroConSigno{.formato = "NUMERO", .signo = true};
const Formato kCodigo{.formato = "CODIGO"};
const Formato kTres{.longitud = 3};

// The filter judges each character by itself as it arrives, not the finished text: a signed number
// accepts "1-2-" although that is no number. A refused character is dropped and typing goes on, so
// "12a,.3" in a code box gives "123".
const CasoTecla kCasosTecla[] = {
    {"texto takes letters, digits, spaces, punctuation", kTexto, "", false, "aZ9 ,.-/()", "aZ9 ,.-/()"},
    {"the nine refused characters never enter", kTexto, "", false, "a<>[]'|*#\"b", "ab"},
    {"accented vowels never enter", kTexto, "", false, "áéíóúÁÉü", ""},
    {"ñ and Ñ enter", kTexto, "", false, "ñÑ", "ñÑ"},
    {"capitals box turns small letters and ñ into capitals", kMayusculas, "", false, "añ b", "AÑ B"},
    {"digits only refuses letters and space", kSoloDigitos, "", false, "a1 2b", "12"},
    {"letters accept both cases and Ñ but not digits or space", kLetras, "", false, "aZñÑ1 ", "aZñÑ"},
    {"tax id box: capitals and digits", kNif, "", false, "b-48 000a", "B48000A"},
    {"number without sign refuses minus", kNumero, "", false, "-12,5", "12,5"},
    {"number with sign takes minus anywhere", kNumeroConSigno, "", false, "1-2-", "1-2-"},
    {"code takes digits only", kCodigo, "", false, "12a,.3", "123"},
    {"full box refuses a further character", kTres, "", false, "abcd", "abc"},
    {"full box with a selection takes the character", kTres, "abc", true, "x", "x"},
    {"no length limit when it is 0", kTexto, "", false, "0123456789012345678901234567890123456789XY",
     "0123456789012345678901234567890123456789XY"},
    {"prohibited characters are refused in any format", Formato{.prohibidos = "X"}, "", false, "aXb", "ab"},
};

}  // namespace

TEST(ctlTextBox, eachFormatLetsInOnlyItsCharacters)
{
    for (const CasoTecla &caso : kCasosTecla) {
        SCOPED_TRACE(caso.nombre);
        // A new window for every case, so no property or text carries over from the one before.
        Ventana ventana(caso.formato);
        // The starting text is set before the selection is chosen. end(false) puts the cursor last
        // with nothing selected, so that typing adds to the text; with selectAll the first key
        // replaces it, which is how "x" fits in a full box of three.
        ventana.caja->setText(QString::fromUtf8(caso.inicial));
        if (caso.seleccionar)
            ventana.caja->selectAll();
        else
            ventana.caja->end(false);
        EntryTest::teclear(ventana.caja, QString::fromUtf8(caso.teclas));
        EXPECT_EQ(ventana.caja->text(), QString::fromUtf8(caso.esperado));
    }
}

TEST(ctlTextBox, enterAndLineBreaksNeverEnterTheBox)
{
    Ventana ventana(kTexto);
    EntryTest::teclear(ventana.caja, QStringLiteral("ab"));
    // Key_Return is the main key and Key_Enter the one of the number pad; both have to be refused.
    QTest::keyClick(ventana.caja, Qt::Key_Return);
    QTest::keyClick(ventana.caja, Qt::Key_Enter);
    EXPECT_EQ(ventana.caja->text(), QStringLiteral("ab"));
}

TEST(ctlTextBox, pastedDroppedOrComposedTextIsFilteredLikeTypedKeys)
{
    Ventana ventana(kNif);
    // insert() is the road of a paste, a drop and an input method's commit.
    ventana.caja->insert(QStringLiteral("b4<8é\n00'0a12345"));
    // Small letters become capitals, while <, é, the line break and the quote are dropped. That
    // leaves B48000A12345, and the limit of nine cuts it after the 2.
    EXPECT_EQ(ventana.caja->text(), QStringLiteral("B48000A12"));

    Ventana texto(kTexto);
    QClipboard *portapapeles = QGuiApplication::clipboard();
    portapapeles->setText(QStringLiteral("Ca<l>le #1 \"Ñ\""));
    // Reading the clipboard back first separates a platform without one from a fault in the
    // filter. The paste then loses <, >, # and both double quotes but keeps its spaces.
    ASSERT_EQ(portapapeles->text(), QStringLiteral("Ca<l>le #1 \"Ñ\"")) << "the platform has no clipboard";
    texto.caja->paste();
    EXPECT_EQ(texto.caja->text(), QStringLiteral("Calle 1 Ñ"));
}

TEST(ctlTextBox, editingShortcutsWorkAndAPasteIsFilteredLikeTypedText)
{
    Ventana ventana(Formato{.formato = "IMPORTE", .digitosMaximos = 12, .decimales = 2});
    ventana.caja->setText(QStringLiteral("10.000,00"));
    ventana.caja->end(false);
    // Retyping a prefilled amount: select all, then type over it.
    QTest::keyClick(ventana.caja, Qt::Key_A, Qt::ControlModifier);
    // The whole amount must be selected before typing, or the new digits would be added to the old
    // ones instead of replacing them.
    EXPECT_EQ(ventana.caja->selectedText(), QStringLiteral("10.000,00"));
    EntryTest::teclear(ventana.caja, QStringLiteral("12000"));
    // No thousands point or decimals are added while the box still has the focus.
    EXPECT_EQ(ventana.caja->text(), QStringLiteral("12000"));

    QClipboard *portapapeles = QGuiApplication::clipboard();
    // Emptied first, so that finding "12000" afterwards proves that the copy worked and is not
    // left over from something earlier.
    portapapeles->clear();
    QTest::keyClick(ventana.caja, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(ventana.caja, Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(portapapeles->text(), QStringLiteral("12000")) << "the platform has no clipboard";
    // The selection survives the copy, so the cut takes the whole text and leaves the box empty
    // for the paste that follows.
    QTest::keyClick(ventana.caja, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(ventana.caja->text(), QString());
    EXPECT_EQ(portapapeles->text(), QStringLiteral("12000"));

    // A pasted text meets the same checks as typed text: letters and blanks never enter an amount.
    portapapeles->setText(QStringLiteral("1 5a0,7x5"));
    QTest::keyClick(ventana.caja, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ventana.caja->text(), QStringLiteral("150,75"));
}

TEST(ctlTextBox, leavingANumberBoxCutsOnlySurplusDecimals)
{
    struct Caso {
        const char *formato;
        int digitos;
        int decimales;
        const char *tecleado;
        const char *esperado;
    };
    // The digit limit counts decimals too, so 6 with 2 leaves four whole digits. "123456,789" has
    // six and keeps them, losing only the 9. A lone point is taken as the decimal mark, so "1.234"
    // ends as "1,23", while "1.234.567" with two points is left alone. ",12345" gains its zero.
    // With both limits at 0, or in a TEXTO box, nothing is cut.
    const Caso casos[] = {
        {"IMPORTE", 6, 2, "1234,5", "1234,5"},
        // Integer digits are never dropped: the amount stays as typed for the checks to refuse.
        {"IMPORTE", 6, 2, "123456,789", "123456,78"},
        {"IMPORTE", 6, 2, "-12345,6", "-12345,6"},
        {"IMPORTE", 6, 2, "1.234.567", "1.234.567"},
        {"IMPORTE", 6, 2, "1.234", "1,23"},
        {"IMPORTE", 6, 2, "-0,129", "-0,12"},
        {"NUMERO", 5, 2, ",12345", "0,12"},
        {"NUMERO", 0, 0, "123456,789", "123456,789"},
        {"TEXTO", 6, 2, "1,2345", "1,2345"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.tecleado);
        // The sign is allowed in every case so that the negative amounts can be typed at all.
        Formato formato{.formato = caso.formato, .signo = true, .digitosMaximos = caso.digitos,
                        .decimales = caso.decimales};
        Ventana ventana(formato);
        EntryTest::teclear(ventana.caja, QString::fromLatin1(caso.tecleado));
        // The spies start after the typing, so they count only what leaving the box causes.
        QSignalSpy cambios(ventana.caja, &ctlTextBox::Change);
        QSignalSpy salidas(ventana.caja, &ctlTextBox::LostFocus);
        QTest::keyClick(ventana.caja, Qt::Key_Tab);
        EntryTest::eventos();
        EXPECT_EQ(QApplication::focusWidget(), ventana.otra);
        EXPECT_EQ(ventana.caja->text(), QString::fromLatin1(caso.esperado));
        // Change must be sent once when leaving alters the text, as from "-0,129" to "-0,12", and
        // not at all when the text stays as typed.
        EXPECT_EQ(cambios.count(), QString::fromLatin1(caso.tecleado) == QString::fromLatin1(caso.esperado) ? 0 : 1);
        EXPECT_EQ(salidas.count(), 1);
    }
}

TEST(ctlTextBox, theFocusedBoxShowsWhiteOnBlueWithItsTextSelected)
{
    Ventana ventana(kTexto);
    // The constructor leaves the focus in caja, so it is moved away first; otherwise Enfocar would
    // not be a real entry into the box.
    ventana.otra->setFocus(Qt::TabFocusReason);
    EntryTest::eventos();
    ventana.caja->setText(QStringLiteral("VALOR"));
    ventana.caja->Enfocar();
    EXPECT_EQ(ventana.caja->palette().color(QPalette::Active, QPalette::Base), QColor(0, 0, 255));
    EXPECT_EQ(ventana.caja->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::white));
    EXPECT_EQ(ventana.caja->selectedText(), QStringLiteral("VALOR"));
    // The box remembers the text it held on gaining the focus, which is why setText comes before
    // Enfocar here.
    EXPECT_EQ(ventana.caja->strValorGotFocus, QStringLiteral("VALOR"));

    QTest::keyClick(ventana.caja, Qt::Key_Tab);
    EntryTest::eventos();
    EXPECT_EQ(ventana.caja->palette().color(QPalette::Active, QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(ventana.caja->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::black));
    EXPECT_FALSE(ventana.caja->hasSelectedText());
    // Leaving also puts the cursor back at the start, besides dropping the colours and the
    // selection.
    EXPECT_EQ(ventana.caja->cursorPosition(), 0);
}

TEST(ctlTextBox, anotherWindowTakingTheActivationIsNotLeavingTheBox)
{
    Ventana ventana(kTexto);
    // Created once the box has its first focus, so that gaining it in the constructor is not
    // counted.
    QSignalSpy salidas(ventana.caja, &ctlTextBox::LostFocus);
    QSignalSpy entradas(ventana.caja, &ctlTextBox::GotFocus);
    QWidget lista;
    EntryTest::mostrar(&lista);
    // Showing the form again brings the activation back, so both directions are covered: losing it
    // must not send LostFocus and regaining it must not send GotFocus.
    EntryTest::mostrar(&ventana.m_ventana);
    EXPECT_EQ(salidas.count(), 0);
    EXPECT_EQ(entradas.count(), 0);
}

TEST(ctlTextBox, aBoxLeftWhileAPickListWasOpenLosesItsFocusLook)
{
    Ventana ventana(kTexto);
    QSignalSpy salidas(ventana.caja, &ctlTextBox::LostFocus);
    ventana.caja->setText(QStringLiteral("12"));
    ventana.caja->Enfocar();
    {
        // The pick list takes the activation; as it closes the form moves the focus on.
        QWidget lista;
        EntryTest::mostrar(&lista);
        EXPECT_EQ(salidas.count(), 0);
        // The form is not the active window at this point, so Qt only notes which box is to have
        // the focus. The old box has to lose its look and its selection even though the focus did
        // not pass directly from one box to the other.
        ventana.otra->setFocus(Qt::OtherFocusReason);
    }
    EntryTest::mostrar(&ventana.m_ventana);
    EXPECT_EQ(QApplication::focusWidget(), ventana.otra);
    EXPECT_EQ(ventana.caja->palette().color(QPalette::Active, QPalette::Base), QColor(Qt::white));
    EXPECT_FALSE(ventana.caja->hasSelectedText());
    EXPECT_EQ(ventana.otra->palette().color(QPalette::Active, QPalette::Base), QColor(0, 0, 255));
    // Exactly one: the activation moving to the list sends nothing, and the real move to the other
    // box is still reported once.
    EXPECT_EQ(salidas.count(), 1);
}

TEST(ctlTextBox, propertiesReadBackAsTheScreenManagerExpects)
{
    ctlTextBox caja;
    // The format name is trimmed and put in capitals; a name that is not known, like "palabra"
    // below, falls back to TEXTO.
    caja.setStrFormato(QStringLiteral("importe "));
    EXPECT_EQ(caja.strFormato(), QStringLiteral("IMPORTE"));
    caja.setStrFormato(QStringLiteral("palabra"));
    EXPECT_EQ(caja.strFormato(), QStringLiteral("TEXTO"));
    gpan::setProperty(&caja, QStringLiteral("strCodigo"), Variant(QStringLiteral("  ab1 ")));
    EXPECT_EQ(gpan::getProperty(&caja, QStringLiteral("strCodigo")).toString(), QStringLiteral("AB1"));
    caja.setStrCodigo(QStringLiteral("07"));
    // lngCodigo reads the number at the start of the code: "07" gives 7, "12.5X" stops at 12 and
    // an empty code gives 0.
    EXPECT_EQ(caja.lngCodigo(), 7);
    caja.setStrCodigo(QStringLiteral("12.5X"));
    EXPECT_EQ(caja.lngCodigo(), 12);
    caja.setStrCodigo(QString());
    EXPECT_EQ(caja.lngCodigo(), 0);

    QSignalSpy cambios(&caja, &ctlTextBox::Change);
    // Text set by property name is trimmed at both ends, and Change is sent once for the whole
    // assignment.
    gpan::setProperty(&caja, QStringLiteral("Text"), Variant(QStringLiteral("  dos  ")));
    EXPECT_EQ(caja.text(), QStringLiteral("dos"));
    EXPECT_EQ(cambios.count(), 1);

    gpan::setProperty(&caja, QStringLiteral("lngBackColor"), Variant(int32_t(ctlTextBox::kAmarilloClaro)));
    // The colour is looked up in the Disabled group while the box is still enabled, so it has to
    // be in the palette beforehand.
    EXPECT_EQ(caja.palette().color(QPalette::Disabled, QPalette::Base), QColor(255, 255, 192));
    gpan::setProperty(&caja, QStringLiteral("Enabled"), Variant(false));
    EXPECT_FALSE(caja.isEnabled());
    // Once the box is disabled, lngBackColor reads back as kBlanco and no longer as the yellow set
    // before.
    EXPECT_EQ(caja.lngBackColor(), ctlTextBox::kBlanco);

    gpan::setProperty(&caja, QStringLiteral("intAlineacion"), Variant(int16_t(2)));
    EXPECT_TRUE(caja.alignment() & Qt::AlignHCenter);
    gpan::setProperty(&caja, QStringLiteral("strFormato"), Variant(QStringLiteral("NUMERO")));
    gpan::setProperty(&caja, QStringLiteral("booSigno"), Variant(true));
    // The minus comes last and depends on booSigno: a NUMERO box without the sign refuses it, as
    // the typing cases show.
    EXPECT_EQ(caja.strCaracteresAceptados(), QStringLiteral("0123456789,.-"));
}
