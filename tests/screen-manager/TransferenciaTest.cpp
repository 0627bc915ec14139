// Screen interfaces: values between the controls of a real window and object instances.

#include "F_PRUEBA.h"
#include "PantallasFixture.h"
#include "TestSupport.h"
#include "clsInterfazPantalla.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

namespace {

// Takes values from object instances to the controls of a real window and back through a screen
// interface, and checks what arrives on either side. The fixture adds formats and interface rows,
// loads them into a manager and takes the interface of F_PRUEBA from it, so each test starts with
// an interface of ten rows on a fresh form. booMEM_PAN fills the form, booPAN_MEM reads it, and
// strMEM_GRID, MEM_LIST and MEM_GRID build text or lists from the same kind of rows. A test that
// needs other rows adds them first and then loads a manager of its own. Failures are checked by
// return value and by the message boxes kept in cajas().
Currency importe(const char *texto) { return *Currency::fromText(QString::fromLatin1(texto)); }

class GpanTransferencia : public PantallasTest {
protected:
    // The order matters: the base fixture first, then formats and rows, then the load, then the
    // lookup. A row added after the load is not in m_gestor, which is why later tests load a
    // second manager.
    void SetUp() override
    {
        PantallasTest::SetUp();
        // Pads with zeros on the left to five places when shown: 123 appears as 00123.
        agregarFormato({.nombre = QStringLiteral("CODIGO5"), .generico = QStringLiteral("CODIGO"),
                        .longitud = QStringLiteral("5"), .cerosIzquierda = QStringLiteral("S")});
        agregarFormato({.nombre = QStringLiteral("TEXTO"), .generico = QStringLiteral("TEXTO")});
        // With these three flags 1234.5 is shown as 1.234,50, while a typed 12.5 is still read as
        // twelve and a half.
        agregarFormato({.nombre = QStringLiteral("IMPORTE"), .generico = QStringLiteral("IMPORTE"),
                        .separadores = QStringLiteral("S"), .signo = QStringLiteral("S"),
                        .puntoComa = QStringLiteral("S")});
        // Here the points are thousands separators in both directions, and the sign goes last:
        // -1234 is shown as 1.234-.
        agregarFormato({.nombre = QStringLiteral("NUMERO"), .generico = QStringLiteral("NUMERO"),
                        .separadores = QStringLiteral("S"), .signo = QStringLiteral("S")});
        // Has decimals but no length, so the length has to come from the property;
        // lengthsAndDigitsComeFromTheObjectDefinition depends on that gap.
        agregarFormato({.nombre = QStringLiteral("NUMERO_DEC"), .generico = QStringLiteral("NUMERO"),
                        .decimales = QStringLiteral("2")});
        agregarFormato({.nombre = QStringLiteral("FECHA"), .generico = QStringLiteral("FECHA")});
        agregarFormato({.nombre = QStringLiteral("HORA"), .generico = QStringLiteral("HORA")});
        const QString p = QStringLiteral("F_PRUEBA");
        const QString o = QStringLiteral("PRUEBA");
        // The number after the control name is the index in a control array: 0 reaches txtDato[0],
        // and -1 stands for a control that is not in an array, such as txtNombre.
        agregarInterfaz(p, o, QStringLiteral("CODIGO"), QStringLiteral("txtDato"), 0, QStringLiteral("TEXTBOX"),
                        QStringLiteral("CODIGO5"));
        agregarInterfaz(p, o, QStringLiteral("NOMBRE"), QStringLiteral("txtNombre"), -1, QStringLiteral("TEXTBOX"),
                        QStringLiteral("TEXTO"));
        agregarInterfaz(p, o, QStringLiteral("IMPORTE"), QStringLiteral("txtImporte"), -1,
                        QStringLiteral("CUSTOM_TEXTBOX"), QStringLiteral("IMPORTE"), QStringLiteral("DER"));
        agregarInterfaz(p, o, QStringLiteral("CANTIDAD"), QStringLiteral("txtNumOper"), -1,
                        QStringLiteral("CUSTOM_TEXTBOX"), QStringLiteral("NUMERO"), QStringLiteral("DER"));
        agregarInterfaz(p, o, QStringLiteral("MARCA"), QStringLiteral("chkSustitutiva"), -1, QStringLiteral("CHECK"));
        agregarInterfaz(p, o, QStringLiteral("FECHA"), QStringLiteral("txtFecha"), -1, QStringLiteral("TEXTBOX"),
                        QStringLiteral("FECHA"));
        agregarInterfaz(p, o, QStringLiteral("HORA"), QStringLiteral("txtHora"), -1, QStringLiteral("TEXTBOX"),
                        QStringLiteral("HORA"));
        // The property holds S or N for this one button: N leaves optCambio[0] unchecked.
        agregarInterfaz(p, o, QStringLiteral("OPCION"), QStringLiteral("optCambio"), 0, QStringLiteral("OPTION"));
        // The property counts from one and the combo from zero, so a LISTA of 3 selects index 2.
        agregarInterfaz(p, o, QStringLiteral("LISTA"), QStringLiteral("cboSecuencia"), -1, QStringLiteral("COMBO"));
        agregarInterfaz(p, o, QStringLiteral("ETIQUETA"), QStringLiteral("lblPeriodo"), -1, QStringLiteral("LABEL"));
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with an
        // unloaded manager or a null m_interfaz.
        ASSERT_TRUE(cargar(m_gestor));
        m_interfaz = interfaz(m_gestor, p);
        ASSERT_TRUE(m_interfaz);
    }

    // An instance of PRUEBA with the given values over its defaults.
    Collection con(std::initializer_list<std::pair<const char *, Variant>> p_valores)
    {
        Collection valores = instancia();
        for (const auto &[propiedad, valor] : p_valores)
            valores.replace(QString::fromLatin1(propiedad), valor);
        return valores;
    }

    // Lists the entries of p_a whose value in p_b is absent or different, one per line; an empty
    // text means that none was found. The comparison goes one way: a key that exists in p_b alone
    // is not reported. Returning text instead of a bool lets a failed EXPECT_EQ print which
    // properties changed and how.
    static QString diferencias(const Collection &p_a, const Collection &p_b)
    {
        QString texto;
        for (const Collection::Entry &entrada : p_a) {
            const Variant *otro = p_b.find(entrada.key);
            if (!otro || !otro->sameAs(entrada.value))
                texto += entrada.key + QStringLiteral(": ") + entrada.value.toString() + QStringLiteral(" -> ")
                         + (otro ? otro->toString() : QStringLiteral("(falta)")) + u'\n';
        }
        return texto;
    }

    // Members are destroyed in reverse order, so the form and the interface go before the manager
    // the interface was taken from.
    clsGestorPantallas m_gestor;
    std::shared_ptr<clsInterfazPantalla> m_interfaz;
    F_PRUEBA m_form;
};

TEST_F(GpanTransferencia, memoryToScreenAndBackLeavesEveryValueAsItWas)
{
    const QString c = QStringLiteral("C");
    // Codes are given with all five digits because a shorter one would come back padded and differ
    // from the original. The amounts include one below a unit, -0.5, and the quantities reach
    // -2147483647, one above the lowest int32_t.
    const Collection casos[] = {
        con({{"CODIGO", Variant(QStringLiteral("00123"))},
             {"NOMBRE", Variant(QStringLiteral("GARCIA LOPEZ, ANA"))},
             {"IMPORTE", Variant(importe("1234567.89"))},
             {"CANTIDAD", Variant(int32_t(1234567))},
             {"MARCA", Variant(true)},
             {"FECHA", Variant(QStringLiteral("28-02-2011"))},
             {"HORA", Variant(QStringLiteral("23:59:58"))},
             {"OPCION", Variant(QStringLiteral("S"))},
             {"LISTA", Variant(int32_t(2))},
             {"ETIQUETA", Variant(QStringLiteral("Enero"))}}),
        con({{"IMPORTE", Variant(importe("-0.5"))},
             {"CANTIDAD", Variant(int32_t(-1234))},
             {"OPCION", Variant(QStringLiteral("N"))},
             {"LISTA", Variant(int32_t(3))}}),
        con({{"IMPORTE", Variant(importe("-1234.56"))},
             {"CANTIDAD", Variant(int32_t(-2147483647))},
             {"CODIGO", Variant(QStringLiteral("99999"))},
             {"LISTA", Variant(int32_t(1))},
             {"OPCION", Variant(QStringLiteral("S"))}}),
    };
    // The form is the same for every case, so what one case leaves in the controls must be
    // overwritten by the next. The second case gives no CODIGO, for example, and the 00123 of the
    // first would show up as a difference if the box were not refilled.
    for (const Collection &original : casos) {
        // The transfer works on a clone, so the reference values cannot change along with it and
        // hide a difference.
        Collection datos = conjunto(original.clone());
        ASSERT_TRUE(m_interfaz->booMEM_PAN(&m_form, datos, objetos(), c));
        Collection leido = instancia();
        // The set holds the instance itself, not a copy: what booPAN_MEM writes through destino is
        // read afterwards in leido. The instance is new, so a property that was not read would
        // keep its default instead of the expected value.
        Collection destino = conjunto(leido);
        ASSERT_TRUE(m_interfaz->booPAN_MEM(&m_form, destino, objetos(), c));
        EXPECT_EQ(diferencias(original, leido), QString());
    }
    EXPECT_TRUE(cajas().isEmpty());
}

TEST_F(GpanTransferencia, theScreenShowsTheFormattedValues)
{
    Collection datos = conjunto(con({{"CODIGO", Variant(QStringLiteral("123"))},
                                     {"IMPORTE", Variant(importe("1234.5"))},
                                     {"CANTIDAD", Variant(int32_t(-1234))},
                                     {"MARCA", Variant(true)},
                                     {"FECHA", Variant(QStringLiteral("1/2/11"))},
                                     {"OPCION", Variant(QStringLiteral("N"))},
                                     {"LISTA", Variant(int32_t(3))},
                                     {"ETIQUETA", Variant(QStringLiteral("Marzo"))}}));
    // Checked beforehand so that the N has something to undo; a radio button starts unchecked and
    // the later check would hold without any transfer.
    m_form.optCambio[0]->setChecked(true);
    ASSERT_TRUE(m_interfaz->booMEM_PAN(&m_form, datos, objetos(), QStringLiteral("C")));
    EXPECT_EQ(m_form.txtDato[0]->text(), QStringLiteral("00123"));
    EXPECT_EQ(m_form.txtImporte->text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(m_form.txtNumOper->text(), QStringLiteral("1.234-"));
    EXPECT_TRUE(m_form.chkSustitutiva->isChecked());
    // The date is taken day first and its two-digit year as 2011, so 1/2/11 is the first of
    // February.
    EXPECT_EQ(m_form.txtFecha->text(), QStringLiteral("01-02-2011"));
    EXPECT_FALSE(m_form.optCambio[0]->isChecked());
    EXPECT_EQ(m_form.cboSecuencia->currentIndex(), 2);
    EXPECT_EQ(m_form.lblPeriodo->text(), QStringLiteral("Marzo"));
    // Zero amounts and numbers are shown empty.
    EXPECT_EQ(m_interfaz->strMEM_GRID(conjunto(instancia()), objetos(), &m_gestor, QStringLiteral("C")),
              QStringLiteral("\tN\t\t\t\t\t\t\t\t"));
}

TEST_F(GpanTransferencia, typedTextsAreReadIntoTheirTypes)
{
    // Blanks around the text are dropped, but the zeros of the format are not added on the way in:
    // the value read is 12, not 00012.
    m_form.txtDato[0]->setText(QStringLiteral(" 12 "));
    // Each quote, double quote and asterisk turns into one blank, so three blanks remain between
    // the second and third words: from the closing quote, the space and the asterisk. The blank
    // from the last asterisk is at the end and is dropped, and the small ñ is read as a capital.
    m_form.txtNombre->setText(QStringLiteral("O'Brien \"Ñoño\" *Ltd*"));
    m_form.txtImporte->setText(QStringLiteral("12.5"));
    m_form.txtNumOper->setText(QStringLiteral("1.000.000"));
    // Points serve as date separators here, and missing digits are filled in: 1.2.11 gives
    // 01-02-2011, as 7:5 gives 07:05:00 in the time box.
    m_form.txtFecha->setText(QStringLiteral("1.2.11"));
    m_form.txtHora->setText(QStringLiteral("7:5"));
    Collection leido = instancia();
    Collection destino = conjunto(leido);
    EXPECT_TRUE(m_interfaz->booPAN_MEM(&m_form, destino, objetos(), QStringLiteral("C")));
    EXPECT_EQ(leido.item(QStringLiteral("CODIGO")).toString(), QStringLiteral("12"));
    // Characters a record cannot carry become blanks.
    EXPECT_EQ(leido.item(QStringLiteral("NOMBRE")).toString(), QStringLiteral("O Brien  ÑoÑo   Ltd"));
    EXPECT_TRUE(leido.item(QStringLiteral("IMPORTE")).sameAs(Variant(importe("12.5"))));
    EXPECT_TRUE(leido.item(QStringLiteral("CANTIDAD")).sameAs(Variant(int32_t(1000000))));
    EXPECT_EQ(leido.item(QStringLiteral("FECHA")).toString(), QStringLiteral("01-02-2011"));
    EXPECT_EQ(leido.item(QStringLiteral("HORA")).toString(), QStringLiteral("07:05:00"));
    EXPECT_TRUE(cajas().isEmpty());
}

TEST_F(GpanTransferencia, aRefusedAmountStopsTheSaveAndKeepsTheValue)
{
    // Starts at 7 rather than at the default, so that a kept amount can be told from one reset to
    // zero.
    Collection leido = con({{"IMPORTE", Variant(importe("7"))}});
    Collection destino = conjunto(leido);
    m_form.txtImporte->setText(QStringLiteral("1.2.3"));
    m_form.txtNombre->setText(QStringLiteral("ANA"));
    // The result is false for the whole form although the other rows are still read: NOMBRE
    // receives ANA below. A caller has to look at the result, since the instance may be partly
    // updated.
    EXPECT_FALSE(m_interfaz->booPAN_MEM(&m_form, destino, objetos(), QStringLiteral("C")));
    EXPECT_TRUE(leido.item(QStringLiteral("IMPORTE")).sameAs(Variant(importe("7"))));
    EXPECT_EQ(leido.item(QStringLiteral("NOMBRE")).toString(), QStringLiteral("ANA"));
    ASSERT_EQ(cajas().size(), 1);
    EXPECT_TRUE(cajas()[0].startsWith(QStringLiteral("PAN->MEM|El importe '1.2.3' no es válido.")));
}

TEST_F(GpanTransferencia, aMissingControlFailsItsRowOnly)
{
    agregarInterfaz(QStringLiteral("F_FALTA"), QStringLiteral("PRUEBA"), QStringLiteral("NOMBRE"),
                    QStringLiteral("txtNoEsta"), -1, QStringLiteral("TEXTBOX"));
    agregarInterfaz(QStringLiteral("F_FALTA"), QStringLiteral("PRUEBA"), QStringLiteral("CANTIDAD"),
                    QStringLiteral("txtNumOper"), -1, QStringLiteral("CUSTOM_TEXTBOX"));
    // m_gestor was loaded before the F_FALTA rows were added, so they need a manager loaded now.
    clsGestorPantallas gestor;
    ASSERT_TRUE(cargar(gestor));
    // Drops the boxes shown so far, so that the exact list compared at the end belongs to the
    // transfer alone.
    box().clear();
    Collection leido = con({{"NOMBRE", Variant(QStringLiteral("ANTES"))}});
    Collection destino = conjunto(leido);
    m_form.txtNumOper->setText(QStringLiteral("42"));
    // The row without a control comes with a good one: NOMBRE must keep ANTES and CANTIDAD must
    // still be read as 42.
    EXPECT_FALSE(interfaz(gestor, QStringLiteral("F_FALTA"))->booPAN_MEM(&m_form, destino, objetos(), QStringLiteral("C")));
    EXPECT_EQ(leido.item(QStringLiteral("NOMBRE")).toString(), QStringLiteral("ANTES"));
    EXPECT_TRUE(leido.item(QStringLiteral("CANTIDAD")).sameAs(Variant(int32_t(42))));
    EXPECT_EQ(cajas(), QStringList{QStringLiteral("Asignar control|No se encuentra el control 'txtNoEsta'")});
}

TEST_F(GpanTransferencia, aMissingObjectFailsItsRowsAndFillsTheRest)
{
    agregarInterfaz(QStringLiteral("F_DOS"), QStringLiteral("OTRO"), QStringLiteral("NOMBRE"),
                    QStringLiteral("txtNombre"), -1, QStringLiteral("TEXTBOX"));
    agregarInterfaz(QStringLiteral("F_DOS"), QStringLiteral("PRUEBA"), QStringLiteral("CANTIDAD"),
                    QStringLiteral("txtNumOper"), -1, QStringLiteral("CUSTOM_TEXTBOX"));
    clsGestorPantallas gestor;
    ASSERT_TRUE(cargar(gestor));
    box().clear();
    m_form.txtNombre->setText(QStringLiteral("sin tocar"));
    // The set carries PRUEBA and no OTRO, so the first F_DOS row has no instance to take its value
    // from.
    const Collection datos = conjunto(con({{"CANTIDAD", Variant(int32_t(5))}}));
    EXPECT_FALSE(interfaz(gestor, QStringLiteral("F_DOS"))->booMEM_PAN(&m_form, datos, objetos(), QStringLiteral("C")));
    EXPECT_EQ(m_form.txtNombre->text(), QStringLiteral("sin tocar"));
    EXPECT_EQ(m_form.txtNumOper->text(), QStringLiteral("5"));
    const QStringList vistas = cajas();
    ASSERT_FALSE(vistas.isEmpty());
    EXPECT_TRUE(vistas.contains(QStringLiteral("|Variable de tipo no tratable '0'")));
    // filter() matches part of a text, so this counts the boxes containing that title, whatever
    // their message; one failed row must give one.
    EXPECT_EQ(vistas.filter(QStringLiteral("Transferencia|")).size(), 1);
}

TEST_F(GpanTransferencia, gridRowsAndListsKeepEveryCellInPlace)
{
    agregarInterfaz(QStringLiteral("F_GRID"), QStringLiteral("PRUEBA"), QStringLiteral("CODIGO"),
                    QStringLiteral("c1"), -1, QStringLiteral("TEXTBOX"));
    agregarInterfaz(QStringLiteral("F_GRID"), QStringLiteral("PRUEBA"), QStringLiteral("NOMBRE"),
                    QStringLiteral("c2"), -1, QStringLiteral("TEXTBOX"));
    agregarInterfaz(QStringLiteral("F_GRID"), QStringLiteral("PRUEBA"), QStringLiteral("ETIQUETA"),
                    QStringLiteral("c3"), -1, QStringLiteral("TEXTBOX"));
    agregarInterfaz(QStringLiteral("F_VACIA"), QStringLiteral("PRUEBA"), QStringLiteral("NOMBRE"),
                    QStringLiteral("x"), -1, QStringLiteral("TEXTBOX"));
    clsGestorPantallas gestor;
    ASSERT_TRUE(cargar(gestor));
    // The names c1 to c3 need no control behind them, because building a grid line or a list
    // involves no window.
    const auto grid = interfaz(gestor, QStringLiteral("F_GRID"));
    const QString c = QStringLiteral("C");
    EXPECT_EQ(grid->strMEM_GRID(conjunto(con({{"CODIGO", Variant(QStringLiteral("A"))},
                                              {"ETIQUETA", Variant(QStringLiteral("C"))}})),
                                objetos(), &gestor, c),
              QStringLiteral("A\t\tC"));
    EXPECT_EQ(grid->strMEM_GRID(conjunto(con({{"NOMBRE", Variant(QStringLiteral("B"))},
                                              {"ETIQUETA", Variant(QStringLiteral("C"))}})),
                                objetos(), &gestor, c),
              QStringLiteral("\tB\tC"));
    Collection lista;
    grid->MEM_LIST(conjunto(con({{"NOMBRE", Variant(QStringLiteral("B"))}})), objetos(), &gestor, c, lista);
    // The list gets one entry per row, empty values included, so a position always means the same
    // column; B is item 2 because Collection counts from one.
    ASSERT_EQ(lista.count(), 3);
    EXPECT_EQ(lista.item(2).toString(), QStringLiteral("B"));

    // An interface with a manager and no rows: its line is empty, without a tab, its list gets
    // nothing, and filling a form with it counts as success.
    clsInterfazPantalla vacia;
    vacia.GestorPantallas = &gestor;
    Collection nada;
    EXPECT_EQ(vacia.strMEM_GRID(conjunto(instancia()), objetos(), &gestor, c), QString());
    vacia.MEM_LIST(conjunto(instancia()), objetos(), &gestor, c, nada);
    EXPECT_TRUE(nada.isEmpty());
    EXPECT_TRUE(vacia.booMEM_PAN(&m_form, conjunto(instancia()), objetos(), c));
    EXPECT_TRUE(cajas().isEmpty());
}

TEST_F(GpanTransferencia, theGridRowsOfAListAreEachInstancesRowWithTheScreenReadOnce)
{
    const QString p = QStringLiteral("F_LINEAS");
    agregarInterfaz(p, QStringLiteral("PRUEBA"), QStringLiteral("CODIGO"), QStringLiteral("c1"), -1,
                    QStringLiteral("TEXTBOX"), QStringLiteral("CODIGO5"));
    agregarInterfaz(p, QStringLiteral("PRUEBA"), QStringLiteral("IMPORTE"), QStringLiteral("c2"), -1,
                    QStringLiteral("TEXTBOX"), QStringLiteral("NO_EXISTE"));
    agregarInterfaz(p, QStringLiteral("OTRO"), QStringLiteral("NOMBRE"), QStringLiteral("c3"), -1,
                    QStringLiteral("TEXTBOX"));
    // Object and property are written in small letters on purpose: the lookup ignores case, and
    // ANA must still reach the last cell.
    agregarInterfaz(p, QStringLiteral("prueba"), QStringLiteral("nombre"), QStringLiteral("c4"), -1,
                    QStringLiteral("TEXTBOX"));
    clsGestorPantallas gestor;
    ASSERT_TRUE(cargar(gestor));
    const auto lineas = interfaz(gestor, p);
    // Built by hand with CODIGO alone, so its line lacks both IMPORTE and NOMBRE, unlike an
    // instance that has all its properties at their defaults.
    Collection sinNombre;
    sinNombre.add(Variant(QStringLiteral("7")), QStringLiteral("CODIGO"));
    Collection instancias;
    instancias.add(Variant(con({{"CODIGO", Variant(QStringLiteral("12"))}, {"NOMBRE", Variant(QStringLiteral("ANA"))},
                                {"IMPORTE", Variant(importe("-1234.5"))}})));
    instancias.add(Variant(sinNombre));
    instancias.add(Variant(con({{"NOMBRE", Variant(QStringLiteral("Ñ"))}})));

    box().clear();
    QStringList esperadas;
    // The expected lines come from strMEM_GRID called once per instance, so the list form is
    // measured against the single form and not against fixed texts.
    for (const Collection::Entry &entrada : instancias)
        esperadas.append(lineas->strMEM_GRID(conjunto(*entrada.value.toCollection()), objetos(), &gestor,
                                             QStringLiteral("C")));
    // Copied before the boxes are cleared, since the comparison at the end needs both sets.
    const QStringList unaAUna = cajas();
    ASSERT_EQ(esperadas.size(), 3);
    EXPECT_TRUE(esperadas[0].startsWith(QStringLiteral("00012\t")));
    EXPECT_TRUE(esperadas[0].endsWith(QStringLiteral("\tANA")));

    box().clear();
    QStringList obtenidas;
    // MEM_GRID hands over each line through the callback, in the order of the instances.
    lineas->MEM_GRID(instancias, QStringLiteral("PRUEBA"), objetos(),
                     [&](const QString &p_linea) { obtenidas.append(p_linea); });
    EXPECT_EQ(obtenidas, esperadas);
    // The missing format and the lengths of a property of no object are told once for the list;
    // what each line lacks, for that line.
    const QString motivo = QStringLiteral("Argumento o llamada a procedimiento no válida");
    const QStringList lectura{u'|' + motivo, QStringLiteral("Numero|") + motivo, QStringLiteral("Partida|") + motivo};
    // Takes away the boxes about the screen itself and keeps those about each line, in their
    // order. One by one there are 3 x 3 + 10 = 19 boxes; for the list 3 + 10 = 13 are expected.
    QStringList resto = unaAUna;
    for (const QString &caja : lectura) {
        EXPECT_EQ(unaAUna.count(caja), 3) << caja.toStdString();
        resto.removeAll(caja);
    }
    // Two boxes each: OTRO on every line, IMPORTE and NOMBRE on the second.
    EXPECT_EQ(resto.size(), 5 * 2);
    // Compares order as well as content: the boxes of reading the screen come first, then those of
    // each line.
    EXPECT_EQ(cajas(), lectura + resto);
}

TEST_F(GpanTransferencia, lengthsAndDigitsComeFromTheObjectDefinition)
{
    agregarInterfaz(QStringLiteral("F_LONG"), QStringLiteral("PRUEBA"), QStringLiteral("CANTIDAD"),
                    QStringLiteral("txtNumOper"), -1, QStringLiteral("CUSTOM_TEXTBOX"), QStringLiteral("NUMERO_DEC"));
    agregarInterfaz(QStringLiteral("F_LONG"), QStringLiteral("PRUEBA"), QStringLiteral("IMPORTE"),
                    QStringLiteral("txtImporte"), -1, QStringLiteral("CUSTOM_TEXTBOX"));
    // CODIGO goes to txtNIF here because that box keeps the format properties it is given, and the
    // checks below read them back.
    agregarInterfaz(QStringLiteral("F_LONG"), QStringLiteral("PRUEBA"), QStringLiteral("CODIGO"),
                    QStringLiteral("txtNIF"), -1, QStringLiteral("CUSTOM_TEXTBOX"), QStringLiteral("CODIGO5"));
    clsGestorPantallas gestor;
    ASSERT_TRUE(cargar(gestor));
    ASSERT_TRUE(interfaz(gestor, QStringLiteral("F_LONG"))->booPAN_INI(&m_form, objetos(), QStringLiteral("C")));
    // NUMERO without a length of its own: the property's 9 plus the decimal comma.
    EXPECT_EQ(m_form.txtNumOper->lngMaxLength, 10);
    EXPECT_EQ(m_form.txtNumOper->lngNumeroMaximoDigitos, 9);
    EXPECT_EQ(m_form.txtNumOper->lngDecimales, 2);
    // No format: the property's length and decimals.
    EXPECT_EQ(m_form.txtImporte->lngMaxLength, 13);
    EXPECT_EQ(m_form.txtImporte->lngDecimales, 2);
    // A ctlTextBox starts with -1 in this field, so 0 shows that booPAN_INI set it.
    EXPECT_EQ(m_form.txtImporte->lngNumeroMaximoDigitos, 0);
    EXPECT_EQ(m_form.txtNIF->lngMaxLength, 5);
    // The control is told the generic format, CODIGO, and not the name of the format in the row,
    // CODIGO5.
    EXPECT_EQ(m_form.txtNIF->strFormato, QStringLiteral("CODIGO"));
    EXPECT_EQ(m_form.txtNIF->lngNumeroMaximoDigitos, 0);
    EXPECT_TRUE(cajas().isEmpty());

    QObject *control = nullptr;
    // Finds the control from the object and property names, again without regard to case, and must
    // return the very control of the form.
    EXPECT_TRUE(interfaz(gestor, QStringLiteral("F_LONG"))
                    ->booObtenerControl(&m_form, QStringLiteral("prueba"), QStringLiteral("importe"), control));
    EXPECT_EQ(control, m_form.txtImporte);
}

}  // namespace
