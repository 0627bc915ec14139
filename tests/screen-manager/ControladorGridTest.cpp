// The grid controller: a grid filled from a named SQL connection, the remembered row selected
// again, the dependent controls, and the listing printed to a PDF file.

#include "FlexGrid.h"
#include "PantallasFixture.h"
#include "SystemPrinter.h"
#include "TestSupport.h"
#include "clsControladorGrid.h"
#include "clsGestorConexSQL.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <functional>

namespace {

// Text of a PDF file as laid out on its pages, and its number of pages.
QString textoPdf(const QString &p_fichero)
{
    // The trailing "-" makes pdftotext write to standard output, where it is collected. A tool
    // that cannot be started raises no error here: the result is just an empty string, which is
    // why the listing test asserts that the text is not empty before searching it.
    QProcess proceso;
    proceso.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), p_fichero, QStringLiteral("-")});
    proceso.waitForFinished(30000);
    return QString::fromUtf8(proceso.readAllStandardOutput());
}

// Value of one "key: value" line of the pdfinfo output, trimmed, or an empty string when the key
// is not there or the tool gave no output.
QString infoPdf(const QString &p_fichero, const QString &p_clave)
{
    QProcess proceso;
    proceso.start(QStringLiteral("pdfinfo"), {p_fichero});
    proceso.waitForFinished(30000);
    const QString salida = QString::fromUtf8(proceso.readAllStandardOutput());
    // MultilineOption lets ^ and $ match at every line, so the key has to start its line: "Pages"
    // finds "Pages: 4" and not "Page size: ...". The key goes into the pattern unescaped, so a key
    // with regular expression characters would be read as a pattern.
    const QRegularExpressionMatch linea =
        QRegularExpression(QStringLiteral("^%1:\\s*(.*)$").arg(p_clave), QRegularExpression::MultilineOption)
            .match(salida);
    return linea.hasMatch() ? linea.captured(1).trimmed() : QString();
}

// Whether the pages are wider than high ("Page size: 842 x 595 pts").
bool apaisada(const QString &p_fichero)
{
    // Takes the first pair of numbers around " x ", so "842 x 595 pts" gives 842 > 595 and true.
    // An unreadable size gives false, the same answer as a portrait page; a caller that expects
    // false has to check the size separately.
    const QRegularExpressionMatch medidas =
        QRegularExpression(QStringLiteral("([0-9.]+) x ([0-9.]+)")).match(infoPdf(p_fichero, QStringLiteral("Page size")));
    return medidas.hasMatch() && medidas.captured(1).toDouble() > medidas.captured(2).toDouble();
}

// Fixture with a form that holds one grid of ten columns and one button. The grid and the button
// are children of m_form, which deletes them; the two pointers are just for access. Each test
// builds its own controller, adds its conditions and selection positions, and then calls
// inicializar().
class GpanGrid : public PantallasTest {
protected:
    void SetUp() override
    {
        // The format and the ten interfaces are registered before cargar() fills m_pantallas. A
        // failed ASSERT in SetUp keeps the test body from running, so the tests can take loaded
        // screens and connections for granted.
        PantallasTest::SetUp();
        agregarFormato({.nombre = QStringLiteral("IMPORTE"), .generico = QStringLiteral("IMPORTE"),
                        .separadores = QStringLiteral("S"), .signo = QStringLiteral("S")});
        // The interface that draws a row: one cell per property, in the object's order.
        const char *propiedades[] = {"CODIGO", "NOMBRE", "IMPORTE", "CANTIDAD", "MARCA",
                                     "FECHA",  "HORA",   "OPCION",  "LISTA",    "ETIQUETA"};
        // Counts from 1 and is padded to two digits, so the cells are named c01 to c10. The third
        // property, IMPORTE, is the one given a number format; the others get an empty format
        // name.
        int numero = 0;
        for (const char *propiedad : propiedades) {
            ++numero;
            agregarInterfaz(QStringLiteral("PRUEBA"), QStringLiteral("PRUEBA"), QString::fromLatin1(propiedad),
                            QStringLiteral("c%1").arg(numero, 2, 10, QLatin1Char('0')), -1, QStringLiteral("TEXTBOX"),
                            numero == 3 ? QStringLiteral("IMPORTE") : QString());
        }
        m_grid = new FlexGrid(&m_form);
        m_grid->setObjectName(QStringLiteral("grdOperadores"));
        m_grid->setGeometry(0, 0, 600, 200);
        m_grid->setCols(10);
        m_grid->setFixedRows(1);
        m_elegir = new QPushButton(&m_form);
        m_elegir->setObjectName(QStringLiteral("cmdElegir"));
        m_form.resize(640, 260);
        ASSERT_TRUE(cargar(m_pantallas));
        ASSERT_TRUE(m_conexiones.booCargarConexiones(almacen()));
        objetos();
        // Anything wrong while loading would have left a message box, so each test starts from an
        // empty list and can assert on exactly the boxes it causes.
        ASSERT_EQ(cajas(), QStringList());
    }

    // Sets up the columns and the dependent button, then ties the controller to the screens,
    // connection, objects and grid. Column positions count from 1 here and from 0 in the grid:
    // position 1 is read back as ColWidth(0) and position 3 as ColAlignment(2).
    void inicializar(clsControladorGrid &p_controlador)
    {
        p_controlador.AddColumna(1, 900, 3);
        p_controlador.AddColumna(2, 3000, 0);
        p_controlador.AddColumna(3, 1500, 7);
        // A width of 0 hides CANTIDAD. Its cells are still filled and it can still be used to
        // select a row, but the printed listing leaves it out.
        p_controlador.AddColumna(4, 0, 0);
        p_controlador.AddControlDependiente(QStringLiteral("cmdElegir"), -1);
        p_controlador.Inicializar(&m_pantallas, &m_conexiones, &almacen(), &objetos(), &m_form,
                                  QStringLiteral("LISTA_PRUEBAS"), QStringLiteral("PRUEBA"), QStringLiteral("C"), m_grid);
    }

    // The sort order is passed to CargarGrid as a collection of field names; these tests need one
    // field at a time.
    static Collection orden(const char *p_campo)
    {
        Collection campos;
        campos.add(Variant(QString::fromLatin1(p_campo)));
        return campos;
    }

    void variasPruebas(int p_numero)
    {
        // Codes and names are padded to three digits so that text order equals numeric order up to
        // 999. Each amount is 1.5 and the quantity equals the row number, which lets a test
        // compute a total (150 rows give 225) or find a row by its quantity.
        for (int i = 1; i <= p_numero; ++i)
            agregarPrueba(QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0')),
                          QStringLiteral("NOMBRE %1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("1.5"),
                          QString::number(i));
    }

    clsGestorPantallas m_pantallas;
    clsGestorConexSQL m_conexiones;
    QWidget m_form;
    FlexGrid *m_grid = nullptr;
    QPushButton *m_elegir = nullptr;
};

TEST_F(GpanGrid, aLoadFillsTheGridAndSelectsTheRememberedRow)
{
    // The condition CANTIDAD >= 3 drops BAJA, whose quantity is 1. The other three, sorted by
    // name, are ABAD, MORA and ZURITA, so C01 is stored first but shown on row 3. MORA has no
    // amount, which covers a null in the formatted column.
    agregarPrueba(QStringLiteral("C01"), QStringLiteral("ZURITA"), QStringLiteral("1234.5"), QStringLiteral("3"));
    agregarPrueba(QStringLiteral("C02"), QStringLiteral("ABAD"), QStringLiteral("-10"), QStringLiteral("7"));
    agregarPrueba(QStringLiteral("C03"), QStringLiteral("MORA"), QString(), QStringLiteral("9"));
    agregarPrueba(QStringLiteral("C04"), QStringLiteral("BAJA"), QStringLiteral("1"), QStringLiteral("1"));
    clsControladorGrid controlador;
    controlador.AddCampoSeleccion(1);
    controlador.AddCondicionConsulta(QStringLiteral("CANTIDAD"), QStringLiteral(">="), Variant(int32_t(3)));
    inicializar(controlador);
    EXPECT_EQ(m_grid->ColWidth(0), 900);
    EXPECT_EQ(m_grid->ColWidth(3), 0);
    EXPECT_EQ(m_grid->ColAlignment(2), 7);

    // The value pairs with the position given to AddCampoSeleccion(1), the code column.
    controlador.ValoresSeleccion_ADD(Variant(QStringLiteral("C01")));
    // Disabled by hand so that finding it enabled afterwards proves that the load did it.
    m_elegir->setEnabled(false);
    controlador.CargarGrid(orden("NOMBRE"));
    EXPECT_EQ(cajas(), QStringList());
    ASSERT_EQ(controlador.lngFilas(), 3);
    // One more than the rows read, because the heading takes row 0.
    EXPECT_EQ(m_grid->Rows(), 4);
    QStringList nombres;
    for (int fila = 1; fila < m_grid->Rows(); ++fila)
        nombres.append(m_grid->TextMatrix(fila, 1));
    EXPECT_EQ(nombres, (QStringList{QStringLiteral("ABAD"), QStringLiteral("MORA"), QStringLiteral("ZURITA")}));
    EXPECT_EQ(m_grid->TextMatrix(0, 0), QStringLiteral("Código"));
    EXPECT_EQ(m_grid->TextMatrix(0, 9), QStringLiteral("Etiqueta"));
    EXPECT_EQ(m_grid->TextMatrix(1, 2), QStringLiteral("-10,00"));
    EXPECT_EQ(m_grid->TextMatrix(3, 2), QStringLiteral("1.234,50"));
    EXPECT_EQ(m_grid->TextMatrix(3, 4), QStringLiteral("N"));
    // The remembered code is on the third row: it is selected across every column.
    EXPECT_EQ(m_grid->Row(), 3);
    EXPECT_EQ(m_grid->RowSel(), 3);
    EXPECT_EQ(m_grid->Col(), 0);
    EXPECT_EQ(m_grid->ColSel(), 9);
    EXPECT_EQ(controlador.lngFilaSeleccionada(), 3);
    EXPECT_TRUE(m_elegir->isEnabled());
    // Datos() counts from 1, so an item has the same number as its grid row. It keeps typed
    // values: the amount is compared as a Currency of 1234.5, while the grid shows the text
    // "1.234,50".
    const Collection elegida = *controlador.Datos().item(3).toCollection();
    EXPECT_EQ(elegida.item(QStringLiteral("NOMBRE")).toString(), QStringLiteral("ZURITA"));
    EXPECT_TRUE(elegida.item(QStringLiteral("IMPORTE")).sameAs(Variant(*Currency::fromText(QStringLiteral("1234.5")))));
    EXPECT_TRUE(elegida.item(QStringLiteral("CANTIDAD")).sameAs(Variant(int32_t(3))));

    // A reload with other conditions holds the heading and exactly the new rows.
    controlador.RemoveCondicionConsulta(QStringLiteral("CANTIDAD"));
    // Conditions added before Inicializar can leave out the field; this one comes afterwards and
    // names it. Quantities 3 and 1 pass "< 5", giving C01 and C04. If the removed ">= 3" still
    // applied, C01 alone would be left.
    controlador.AddCondicionConsulta(QStringLiteral("CANTIDAD"), QStringLiteral("<"), Variant(int32_t(5)),
                                     QStringLiteral("CANTIDAD"));
    controlador.ValoresSeleccion_RESET();
    controlador.CargarGrid(orden("COD"));
    EXPECT_EQ(controlador.lngFilas(), 2);
    EXPECT_EQ(m_grid->Rows(), 3);
    EXPECT_EQ(m_grid->TextMatrix(1, 0), QStringLiteral("C01"));
    EXPECT_EQ(m_grid->TextMatrix(2, 0), QStringLiteral("C04"));
    // With no remembered values the first data row is selected.
    EXPECT_EQ(m_grid->RowSel(), 1);
    EXPECT_EQ(cajas(), QStringList());
}

TEST_F(GpanGrid, noRowsLeaveOneBlankRowAndDisableTheDependentControls)
{
    agregarPrueba(QStringLiteral("C01"), QStringLiteral("ZURITA"), QStringLiteral("1"), QStringLiteral("3"));
    clsControladorGrid controlador;
    // No row has this name, so the result is empty. The grid still keeps a heading and one blank
    // row, hence Rows() is 2 while lngFilas() is 0. The button starts enabled, as Qt creates it,
    // so finding it disabled shows the effect of the load.
    controlador.AddCondicionConsulta(QStringLiteral("NOMBRE"), QStringLiteral("="), Variant(QStringLiteral("NADIE")));
    inicializar(controlador);
    controlador.CargarGrid(orden("COD"));
    EXPECT_EQ(controlador.lngFilas(), 0);
    EXPECT_EQ(m_grid->Rows(), 2);
    for (int columna = 0; columna < m_grid->Cols(); ++columna)
        EXPECT_EQ(m_grid->TextMatrix(1, columna), QString());
    EXPECT_EQ(m_grid->TextMatrix(0, 1), QStringLiteral("Nombre"));
    EXPECT_EQ(m_grid->RowSel(), 1);
    EXPECT_FALSE(m_elegir->isEnabled());
    EXPECT_EQ(cajas(), QStringList());
}

TEST_F(GpanGrid, selectionNeedsAsManyValuesAsPositions)
{
    variasPruebas(3);
    clsControladorGrid controlador;
    controlador.AddCampoSeleccion(1);
    controlador.AddCampoSeleccion(2);
    inicializar(controlador);
    // One value for two positions cannot identify a row, so the load falls back to row 1 even
    // though C003 exists.
    controlador.ValoresSeleccion_ADD(Variant(QStringLiteral("C003")));
    controlador.CargarGrid(orden("COD"));
    EXPECT_EQ(m_grid->RowSel(), 1);
    // Values stay in the controller between loads: this one joins C003, and the pair now matches
    // positions 1 and 2 in the order they were added. ValoresSeleccion_RESET is what empties the
    // list.
    controlador.ValoresSeleccion_ADD(Variant(QStringLiteral("NOMBRE 003")));
    controlador.CargarGrid(orden("COD"));
    EXPECT_EQ(m_grid->RowSel(), 3);
    // Texts compare exactly.
    controlador.ValoresSeleccion_RESET();
    controlador.ValoresSeleccion_ADD(Variant(QStringLiteral("c003")));
    controlador.ValoresSeleccion_ADD(Variant(QStringLiteral("NOMBRE 003")));
    controlador.CargarGrid(orden("COD"));
    EXPECT_EQ(m_grid->RowSel(), 1);
}

TEST_F(GpanGrid, aRowOutOfViewIsScrolledToTheTop)
{
    variasPruebas(60);
    clsControladorGrid controlador;
    // Position 4 is the hidden quantity column, so a row can be remembered by a value the user
    // does not see. The remembered value is an integer like the data, not a text.
    controlador.AddCampoSeleccion(4);
    inicializar(controlador);
    // The form has to be shown for the grid to have a real visible area. At 200 pixels high it
    // cannot show 60 rows, so row 45 starts out of view.
    m_form.show();
    controlador.ValoresSeleccion_ADD(Variant(int32_t(45)));
    controlador.CargarGrid(orden("COD"), true);
    EXPECT_EQ(m_grid->RowSel(), 45);
    EXPECT_TRUE(m_grid->RowIsVisible(45));
    EXPECT_EQ(m_grid->TopRow(), 45);
}

TEST_F(GpanGrid, aConditionGivenItsFieldKeepsIt)
{
    agregarPrueba(QStringLiteral("C01"), QStringLiteral("ANA"), QStringLiteral("1"), QStringLiteral("3"));
    agregarPrueba(QStringLiteral("C02"), QStringLiteral("ANA"), QStringLiteral("1"), QStringLiteral("8"));
    clsControladorGrid controlador;
    controlador.AddCondicionConsulta(QStringLiteral("NOMBRE"), QStringLiteral("="), Variant(QStringLiteral("ANA")),
                                     QStringLiteral("NOMBRE"));
    controlador.AddCondicionConsulta(QStringLiteral("CANTIDAD"), QStringLiteral(">"), Variant(int32_t(5)));
    inicializar(controlador);
    // Giving the field of a condition before Inicializar costs one message box but does not stop
    // the set-up. The box is cleared so that the next check covers the load alone, where the
    // quantity 8 passes "> 5" and 3 does not.
    ASSERT_EQ(cajas().size(), 1);
    EXPECT_TRUE(cajas()[0].startsWith(QStringLiteral("Inicialización del Grid ...|")));
    box().clear();
    controlador.CargarGrid(orden("COD"));
    EXPECT_EQ(cajas(), QStringList());
    ASSERT_EQ(controlador.lngFilas(), 1);
    EXPECT_EQ(m_grid->TextMatrix(1, 0), QStringLiteral("C02"));
}

TEST_F(GpanGrid, userInputIsHeldBackWhileTheListLoads)
{
    variasPruebas(20);
    auto *otro = new QPushButton(QStringLiteral("Otro"), &m_form);
    otro->setGeometry(0, 220, 80, 30);
    m_form.show();
    int pulsaciones = 0;
    QObject::connect(otro, &QPushButton::clicked, [&] { ++pulsaciones; });
    // Posts a click to the event queue instead of delivering it. Nothing handles it until events
    // are processed, so a click posted just before a load is still waiting when the load starts.
    // Press and release are both needed for clicked, and the release reports no button as still
    // held.
    auto pulsar = [otro] {
        const QPointF punto(10, 10);
        QCoreApplication::postEvent(otro, new QMouseEvent(QEvent::MouseButtonPress, punto, otro->mapToGlobal(punto),
                                                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(otro, new QMouseEvent(QEvent::MouseButtonRelease, punto, otro->mapToGlobal(punto),
                                                          Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    };
    clsControladorGrid controlador;
    inicializar(controlador);
    pulsar();
    controlador.CargarGrid(orden("COD"));
    EXPECT_EQ(controlador.lngFilas(), 20);
    // If the load had left the click in the queue, it would be delivered here. A count of 0 shows
    // that it was discarded and not merely postponed.
    QCoreApplication::processEvents();
    EXPECT_EQ(pulsaciones, 0);
    // The same click after the load goes through.
    pulsar();
    QCoreApplication::processEvents();
    EXPECT_EQ(pulsaciones, 1);

    // Filling the grid alone holds input back as well.
    pulsar();
    // Filled directly from the data already loaded, without a new query. The count stays at 1
    // because the click posted just above is dropped too.
    controlador.CargarFlexGrid(m_grid, controlador.Datos(), objetos(), QStringLiteral("PRUEBA"), QStringLiteral("C"));
    QCoreApplication::processEvents();
    EXPECT_EQ(pulsaciones, 1);
    EXPECT_EQ(m_grid->Rows(), 21);
}

TEST_F(GpanGrid, aLongListFillsEveryRowInOrderAcrossItsBlocks)
{
    variasPruebas(600);
    clsControladorGrid controlador;
    inicializar(controlador);
    controlador.CargarGrid(orden("COD"));
    EXPECT_EQ(cajas(), QStringList());
    ASSERT_EQ(controlador.lngFilas(), 600);
    ASSERT_EQ(m_grid->Rows(), 601);
    // These rows lie on both sides of 256 and 512 as well as at the two ends, so a row lost,
    // repeated or shifted where one block meets the next would show up as a wrong code.
    for (int fila : {1, 256, 257, 512, 513, 600}) {
        EXPECT_EQ(m_grid->TextMatrix(fila, 0), QStringLiteral("C%1").arg(fila, 3, 10, QLatin1Char('0')));
        EXPECT_EQ(m_grid->TextMatrix(fila, 1), QStringLiteral("NOMBRE %1").arg(fila, 3, 10, QLatin1Char('0')));
        EXPECT_EQ(m_grid->TextMatrix(fila, 2), QStringLiteral("1,50"));
    }
    EXPECT_EQ(m_grid->RowSel(), 1);
}

TEST_F(GpanGrid, aRowThatDoesNotFitIsToldOnceTheReadIsOverAndTheOthersLoad)
{
    agregarPrueba(QStringLiteral("C01"), QStringLiteral("ABAD"), QStringLiteral("1"), QStringLiteral("3"));
    ejecutar(QStringLiteral("INSERT INTO PRUEBAS VALUES ('C02', 'MORA', 2, 1234567890)"));
    agregarPrueba(QStringLiteral("C03"), QStringLiteral("ZURITA"), QStringLiteral("3"), QStringLiteral("9"));
    platform::EngineError error;
    // A second connection to the same database file plays the part of another user. With a busy
    // timeout of 0 a locked database refuses the write at once instead of waiting for the lock to
    // go.
    auto otro = platform::Database::open(ruta(), false, false, error);
    ASSERT_TRUE(otro) << error.description.toStdString();
    otro->setBusyTimeout(0);
    // Whether another user could write while each box was shown.
    QList<bool> escrituras;
    // Runs a callback before each box and then hands the box on to the previous service, so
    // cajas() still records it. The previous service is read when the object is built, which must
    // therefore happen before setMessageBoxService installs it; otherwise it would forward to
    // itself.
    struct AlMostrar : platform::MessageBoxService {
        std::function<void()> antes;
        platform::MessageBoxService *anterior = &platform::messageBox();
        platform::MsgAnswer show(const QString &p_titulo, const QString &p_texto, platform::MsgIcon p_icono,
                                 platform::MsgButtons p_botones, int p_defecto) override
        {
            antes();
            return anterior->show(p_titulo, p_texto, p_icono, p_botones, p_defecto);
        }
    } servicio;
    servicio.antes = [&] {
        try {
            // Sets each name to itself: this needs the write lock but leaves the data as the later
            // checks expect it.
            otro->execute(QStringLiteral("UPDATE PRUEBAS SET NOMBRE = NOMBRE"));
            escrituras << true;
        } catch (const std::exception &) {
            escrituras << false;
        }
    };
    platform::setMessageBoxService(&servicio);
    clsControladorGrid controlador;
    inicializar(controlador);
    controlador.CargarGrid(orden("COD"));
    // The previous service goes back before the assertions, since a failing ASSERT returns at once
    // and would leave the service pointing to a destroyed local object.
    platform::setMessageBoxService(servicio.anterior);

    ASSERT_EQ(cajas().size(), 1);
    // One box, and the write succeeded while it was shown, so the read was no longer holding the
    // database. The row that did not fit still counts: C03 stays on row 3.
    EXPECT_EQ(escrituras, QList<bool>{true});
    ASSERT_EQ(controlador.lngFilas(), 3);
    EXPECT_EQ(m_grid->TextMatrix(1, 1), QStringLiteral("ABAD"));
    EXPECT_EQ(m_grid->TextMatrix(3, 1), QStringLiteral("ZURITA"));
    EXPECT_EQ(m_grid->TextMatrix(3, 3), QStringLiteral("9"));
}

TEST_F(GpanGrid, theListingHoldsEveryRowOnAsManyPagesAsItNeeds)
{
    variasPruebas(150);
    clsControladorGrid controlador;
    inicializar(controlador);
    controlador.CargarGrid(orden("COD"));
    ASSERT_EQ(controlador.lngFilas(), 150);

    const QString pdf = m_dir.filePath(QStringLiteral("listado.pdf"));
    // The printer is a shared instance, so the output file set here outlives the controller and
    // has to be set back after each print.
    helpers::SystemPrinter::instance().setOutputFile(pdf);
    QGuiApplication::setApplicationDisplayName(QStringLiteral("QORVA"));
    Collection totales;
    // The spaces and lower case are deliberate input: the total has to find IMPORTE all the same.
    totales.add(Variant(QStringLiteral(" importe ")));
    controlador.ImprimirFlexGrid(QStringLiteral("Listado de pruebas"), QStringLiteral("Ejercicio 2011"), m_grid,
                                 controlador.Datos(), objetos(), QStringLiteral("PRUEBA"), QStringLiteral("C"), totales,
                                 false);
    helpers::SystemPrinter::instance().setOutputFile(QString());
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("QORVA"));
    EXPECT_EQ(cajas(), QStringList());

    const QString texto = textoPdf(pdf);
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_GE(infoPdf(pdf, QStringLiteral("Pages")).toInt(), 2);
    // The title was passed as "Listado de pruebas" and is printed in capitals; the subtitle is
    // printed as given.
    EXPECT_TRUE(texto.contains(QStringLiteral("LISTADO DE PRUEBAS")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Ejercicio 2011")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Nombre")));
    // The hidden column is not printed.
    EXPECT_FALSE(texto.contains(QStringLiteral("Cantidad")));
    for (int i = 1; i <= 150; ++i) {
        const QString numero = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        // The pattern expects the plain row number, then the padded code and name: row 7 must
        // appear as "7. C007 NOMBRE 007 " with any number of spaces between columns. The second
        // arg() fills both places marked %2.
        EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("%1\\. +C%2 +NOMBRE %2 ").arg(i).arg(numero))))
            << "row " << i;
    }
    // 150 rows of 1.5 add up to 225,00. The white space on both sides keeps it from matching
    // inside a longer figure.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("\\s225,00\\s"))));
    EXPECT_FALSE(apaisada(pdf));
    // Needed because apaisada() also answers false when no size could be read; this shows that the
    // page really was portrait.
    EXPECT_FALSE(infoPdf(pdf, QStringLiteral("Page size")).isEmpty());

    const QString apaisado = m_dir.filePath(QStringLiteral("apaisado.pdf"));
    helpers::SystemPrinter::instance().setOutputFile(apaisado);
    // The same data without titles or totals and in landscape. The printer must be back in
    // portrait afterwards, and the last row must still be there although the optional parts are
    // gone.
    controlador.ImprimirFlexGrid(QString(), QString(), m_grid, controlador.Datos(), objetos(), QStringLiteral("PRUEBA"),
                                 QStringLiteral("C"), Collection(), true);
    helpers::SystemPrinter::instance().setOutputFile(QString());
    EXPECT_FALSE(helpers::SystemPrinter::instance().landscape());
    EXPECT_TRUE(apaisada(apaisado));
    const QString sinTitulos = textoPdf(apaisado);
    EXPECT_FALSE(sinTitulos.contains(QStringLiteral("LISTADO")));
    EXPECT_FALSE(sinTitulos.contains(QStringLiteral("225,00")));
    EXPECT_TRUE(sinTitulos.contains(QStringLiteral("NOMBRE 150")));
}

}  // namespace
