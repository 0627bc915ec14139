// The parameter window: rows built from the parameter definitions, the values it proposes
// (its own file, defaults, printers matched without case), the keys "Aceptar" writes, the
// design's heights, a kind it does not know, the file button, and a real run of the load
// without a parameter file.
#include "LayoutCheck.h"
#include "PrintModuleFixture.h"
#include "ProfileFile.h"
#include "SystemPrinter.h"
#include "clsGestorParametros.h"
#include "frmCargarParametros.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <array>

using gmi::frmCargarParametros;

namespace {

// Each test starts with the parameter definitions loaded from the database and with a printer list
// of its own, so the printers installed on the machine play no part in the results.
class frmCargarParametrosTest : public PrintModuleFixture {
protected:
    void SetUp() override
    {
        PrintModuleFixture::SetUp();
        // The lambda keeps a pointer to this fixture and reads m_impresoras on each call, so it
        // must not stay registered after the fixture is gone.
        helpers::SystemPrinter::instance().setPrinterList([this] { return m_impresoras; });
        // A fatal failure here keeps the test body from running, so the tests can count on the
        // definitions being loaded.
        ASSERT_TRUE(m_parametros.booCargarConfiguracion(readDatabase(), QStringLiteral("MI_PARAMETROS")));
    }
    void TearDown() override
    {
        // The printer source belongs to a shared instance that outlives the test. Without this
        // reset it would keep calling into a destroyed fixture.
        helpers::SystemPrinter::instance().setPrinterList({});
        PrintModuleFixture::TearDown();
    }
    // The path is asked of the window class, so the tests prepare and check the very file that the
    // window uses.
    static QString ini() { return frmCargarParametros::strFicheroPorDefecto(); }
    template <class T> static T *control(QWidget &ventana, const QString &nombre)
    {
        // Gives null unless both the object name and the type T match. Row controls carry their
        // row number in the name, counted from 1, as in "cboLista(5)".
        return ventana.findChild<T *>(nombre);
    }
    // Definitions of the test's own: (NOMBRE, ENTRADA_INI, TIPO_CONTROL_PANTALLA).
    Collection definiciones(const QList<std::array<const char *, 3>> &filas)
    {
        // Each definition is a collection keyed by field name, and the outer collection is keyed
        // by NOMBRE. Every row shares the section "Parametros" and the default "def"; only the
        // three given fields vary.
        Collection resultado;
        for (const auto &fila : filas) {
            Collection definicion;
            definicion.add(Variant(QString::fromLatin1(fila[0])), QStringLiteral("NOMBRE"));
            definicion.add(Variant(QStringLiteral("Parametros")), QStringLiteral("SECCION_INI"));
            definicion.add(Variant(QString::fromLatin1(fila[1])), QStringLiteral("ENTRADA_INI"));
            definicion.add(Variant(QStringLiteral("def")), QStringLiteral("VALOR_DEFECTO"));
            definicion.add(Variant(QString::fromLatin1(fila[2])), QStringLiteral("TIPO_CONTROL_PANTALLA"));
            resultado.add(Variant(definicion), QString::fromLatin1(fila[0]));
        }
        return resultado;
    }

    QStringList m_impresoras{QStringLiteral("Laser Tremora"), QStringLiteral("Matricial 2")};
    gmi::clsGestorParametros m_parametros;
};

TEST_F(frmCargarParametrosTest, RowsFollowTheDefinitionsAndProposeTheStoredValues)
{
    // The printer is stored in lower case with spaces around it, and SoloUnDocumento is left out,
    // so one file covers both the loose match and the missing value.
    write(ini(), "[Parametros]\r\nIDIOMA=E\r\nIMPRESORA=  matricial 2 \r\nCopiasInteresado=3\r\n");
    for (const bool valdef : {false, true}) {
        SCOPED_TRACE(valdef);
        frmCargarParametros ventana;
        ASSERT_TRUE(ventana.booCrearControles(m_parametros.colDefiniciones(), valdef));
        // The window has to be shown before the checks below, because isVisible is false for every
        // child of a window that is not on screen.
        ventana.show();
        EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Cargar Parámetros"));
        // Rows in SECUENCIA order: IDIOMA, F_DATOS (file), ..., IMPRESORA (printers) is the 5th.
        EXPECT_TRUE(control<QLabel>(ventana, QStringLiteral("lblEntradaTexto(1)"))->text().startsWith(QStringLiteral("IDIOMA . .")));
        EXPECT_EQ(control<QLineEdit>(ventana, QStringLiteral("txtEntradaParametro(1)"))->text(), QStringLiteral("E"));
        EXPECT_TRUE(control<QPushButton>(ventana, QStringLiteral("cmdEscogerFichero(2)"))->isVisible());
        // A row that takes no file still owns a button, found by name but not visible.
        EXPECT_FALSE(control<QPushButton>(ventana, QStringLiteral("cmdEscogerFichero(1)"))->isVisible());
        EXPECT_FALSE(control<QPushButton>(ventana, QStringLiteral("cmdEscogerFichero(5)"))->isVisible());
        auto *impresoras = control<QComboBox>(ventana, QStringLiteral("cboLista(5)"));
        ASSERT_NE(impresoras, nullptr);
        // The stored "  matricial 2 " selects the entry as the printer list spells it, not as the
        // file does.
        EXPECT_EQ(impresoras->currentText(), QStringLiteral("Matricial 2"));
        EXPECT_EQ(impresoras->property("Tag").toString(), QStringLiteral("IMPRESORA"));
        EXPECT_EQ(control<QLineEdit>(ventana, QStringLiteral("txtEntradaParametro(7)"))->text(), QStringLiteral("3"));
        // SoloUnDocumento has no stored value: its default only with booValdef.
        EXPECT_EQ(control<QLineEdit>(ventana, QStringLiteral("txtEntradaParametro(9)"))->text(),
                  valdef ? QStringLiteral("N") : QString());
        const QStringList defectos = testsupport::defectosDisposicion(&ventana);
        EXPECT_TRUE(defectos.isEmpty()) << defectos.join(u'\n').toStdString();
    }
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(frmCargarParametrosTest, AceptarWritesEveryRowAndCancelWritesNothing)
{
    // Cancel goes first, while no file exists yet. In the reverse order the file left by Aceptar
    // would make the cancel pass fail.
    for (const bool aceptar : {false, true}) {
        frmCargarParametros ventana;
        ASSERT_TRUE(ventana.booCrearControles(m_parametros.colDefiniciones(), false));
        control<QLineEdit>(ventana, QStringLiteral("txtEntradaParametro(3)"))->setText(QStringLiteral("/tmp/err.txt"));
        control<QPushButton>(ventana, aceptar ? QStringLiteral("cmdAceptar") : QStringLiteral("cmdCancelar"))->click();
        EXPECT_EQ(ventana.booAceptar(), aceptar);
        EXPECT_EQ(QFileInfo::exists(ini()), aceptar);
    }
    // The written file must not be readable by the group or by others.
    EXPECT_EQ(QFileInfo(ini()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    const QString texto = platform::fromAnsi(read(ini()));
    // No printer was stored, so the value written is the first of the list, "Laser Tremora". Keys
    // that end in "=" are checked for presence only, whatever their value.
    for (const char *clave : {"IDIOMA=", "FICHERODATOS=", "FICHEROERRORES=/tmp/err.txt", "IMPRESORA=Laser Tremora",
                              "Unidad=", "FormatoDatos="})
        EXPECT_TRUE(texto.contains(QString::fromLatin1(clave))) << clave;
    // The load reads what the window wrote.
    bool aceptado = false;
    ASSERT_TRUE(m_parametros.booCargar_FicParametros(ini(), aceptado, false));
    // The value is asked for by the definition's NOMBRE, F_ERRORES, while the file holds it under
    // the entry FICHEROERRORES.
    EXPECT_EQ(m_parametros.strParametro(QStringLiteral("F_ERRORES")), QStringLiteral("/tmp/err.txt"));
}

TEST_F(frmCargarParametrosTest, ThreeRowsGiveTheDesignsHeightsAndTops)
{
    frmCargarParametros ventana;
    ASSERT_TRUE(ventana.booCrearControles(definiciones({{{"A", "Uno", "TXT"}}, {{"B", "Dos", "SFC"}}, {{"C", "Tres", "PRI"}}}),
                                          false));
    EXPECT_EQ(ventana.lngAltoTwips(), 1675);
    // Positions are given in twips, at 15 to the pixel, and rounded to the nearest: 1675 becomes
    // 112, 225 becomes 15 and 200 becomes 13.
    const auto px = [](int twips) { return qRound(twips / 15.0); };
    EXPECT_EQ(ventana.height(), px(1675));
    EXPECT_EQ(control<QPushButton>(ventana, QStringLiteral("cmdAceptar"))->y(), px(225));
    EXPECT_EQ(control<QPushButton>(ventana, QStringLiteral("cmdCancelar"))->y(), px(675));
    // The rows are 325 twips apart.
    const int tops[] = {200, 525, 850};
    const char *entradas[] = {"txtEntradaParametro(1)", "txtEntradaParametro(2)", "cboLista(3)"};
    for (int fila = 0; fila < 3; ++fila) {
        EXPECT_EQ(control<QWidget>(ventana, QString::fromLatin1(entradas[fila]))->y(), px(tops[fila]));
        // The label's 10 twips are added before rounding. In the third row 860 / 15 gives 57, the
        // same pixel as the entry at 850; rounding the offset separately would give 58.
        EXPECT_EQ(control<QLabel>(ventana, QStringLiteral("lblEntradaTexto(%1)").arg(fila + 1))->y(), px(tops[fila] + 10));
    }
    // Tab order: each entry, then its button; the main buttons after the rows.
    EXPECT_EQ(control<QWidget>(ventana, QStringLiteral("txtEntradaParametro(1)"))->nextInFocusChain(),
              control<QWidget>(ventana, QStringLiteral("cmdEscogerFichero(1)")));
}

TEST_F(frmCargarParametrosTest, AnUnknownKindTakesTheRowBeforeOrFailsFirst)
{
    {
        frmCargarParametros ventana;
        // The second row's kind is unknown, so it is built like the "SFC" row above it, with a
        // text entry and a file button.
        ASSERT_TRUE(ventana.booCrearControles(definiciones({{{"A", "Uno", "SFC"}}, {{"B", "Dos", "XYZ"}}}), false));
        EXPECT_NE(control<QLineEdit>(ventana, QStringLiteral("txtEntradaParametro(2)")), nullptr);
        // This window is never shown, so isHidden is asked instead of isVisible, which would be
        // false even for an available button.
        EXPECT_FALSE(control<QPushButton>(ventana, QStringLiteral("cmdEscogerFichero(2)"))->isHidden());
    }
    frmCargarParametros ventana;
    // With an unknown kind in the first row there is no earlier kind to fall back on, so the build
    // fails and reports it in one message.
    EXPECT_FALSE(ventana.booCrearControles(definiciones({{{"A", "Uno", "XYZ"}}}), false));
    ASSERT_EQ(m_box->shown().size(), 1);
    EXPECT_EQ(m_box->shown().first().title, QStringLiteral("booCrearControles"));
    EXPECT_EQ(m_box->shown().first().buttons, platform::MsgButtons::OkCancel);
}

TEST_F(frmCargarParametrosTest, TheFileButtonFillsItsRowAndACancelledDialogChangesNothing)
{
    frmCargarParametros ventana;
    ASSERT_TRUE(ventana.booCrearControles(definiciones({{{"A", "Uno", "TXT"}}, {{"B", "Dos", "SFC"}}}), false));
    auto *texto = control<QLineEdit>(ventana, QStringLiteral("txtEntradaParametro(2)"));
    texto->setText(QStringLiteral("antes"));
    QString respuesta;
    // Stands in for the file dialog. It captures respuesta by reference, so assigning that
    // variable changes the answer to the next click.
    ventana.elegirFichero = [&] { return respuesta; };
    // The answer is still empty here, which counts as a cancelled dialog, and the row keeps
    // "antes".
    control<QPushButton>(ventana, QStringLiteral("cmdEscogerFichero(2)"))->click();
    EXPECT_EQ(texto->text(), QStringLiteral("antes"));
    respuesta = path("datos.349");
    control<QPushButton>(ventana, QStringLiteral("cmdEscogerFichero(2)"))->click();
    EXPECT_EQ(texto->text(), path("datos.349"));
}

TEST_F(frmCargarParametrosTest, TheLoadWithoutAFileShowsTheWindowAndReadsItsFile)
{
    // The factory is static, so it applies to every clsGestorParametros until it is cleared after
    // the load.
    gmi::clsGestorParametros::setVentanaParametros([] { return std::make_unique<frmCargarParametros>(); });
    bool visto = false;
    // Queued before the load because that call blocks while the window is open; the timer fires
    // inside the window's own event loop and presses Aceptar from there.
    QTimer::singleShot(0, [&] {
        auto *ventana = qobject_cast<frmCargarParametros *>(QApplication::activeModalWidget());
        if (!ventana)
            return;
        visto = true;
        ventana->findChild<QLineEdit *>(QStringLiteral("txtEntradaParametro(1)"))->setText(QStringLiteral("E"));
        ventana->findChild<QPushButton *>(QStringLiteral("cmdAceptar"))->click();
    });
    // Never waits on the window: a close from a timer in any case.
    QTimer::singleShot(5000, [] {
        // If the first timer did not find the window, closing it lets the load return, and the
        // expectations fail instead of the run hanging.
        if (QWidget *ventana = QApplication::activeModalWidget())
            ventana->close();
    });
    bool aceptado = false;
    // The empty path is what makes the load open the window.
    EXPECT_TRUE(m_parametros.booCargar_FicParametros(QString(), aceptado, false));
    gmi::clsGestorParametros::setVentanaParametros({});
    EXPECT_TRUE(visto);
    EXPECT_TRUE(aceptado);
    // After Aceptar the object holds the path of the window's default file, although the caller
    // passed none.
    EXPECT_EQ(m_parametros.strFicheroParametros, ini());
    EXPECT_EQ(m_parametros.strParametro(QStringLiteral("IDIOMA")), QStringLiteral("E"));
}

}  // namespace
