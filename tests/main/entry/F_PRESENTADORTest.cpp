// The presenter dialog: first use, a later change, the contact type as stored, the takeover of
// a stored person, and the main window's presenter command.

#include "F_PRESENTADOR.h"
#include "ctlTextBox.h"
#include "entry/EntryFixture.h"

#include "Mdi.h"
#include "QORVA_MAIN.h"
#include "TextosIdioma.h"
#include "clsPresentador.h"

#include <QAction>
#include <QRadioButton>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>

using platform::MsgAnswer;

namespace {

const QString kNifPresentador = QStringLiteral("B12345674");
const QString kNifRepresentante = QStringLiteral("11111111H");
// A natural person may be its own contact; a company may not.
const QString kNifPersona = QStringLiteral("12345678Z");

class F_PRESENTADORTest : public VentanaTest<F_PRESENTADOR> {
protected:
    // The dialog as the main window's command opens it, shown without its modal loop.
    F_PRESENTADOR *abrir(const QString &p_strIdioma = QStringLiteral("C"))
    {
        nueva(p_strIdioma);
        Collection datos;
        if (clsPresentador().booObtenerPresentadorRepresentante(datos)) {
            form->Datos = datos;
            form->strNif = filas(QStringLiteral("SELECT NIF FROM PRESENTADORES WHERE TIPO = 'PRESENTADOR'")).value(0);
        }
        mostrar(form);
        return form;
    }
    void teclearPresentador()
    {
        poner(0, kNifPersona);
        poner(1, QStringLiteral("garcia lopez ana"));
        poner(2, QStringLiteral("cl"));
        poner(3, QStringLiteral("nagusia"));
        poner(4, QStringLiteral("12b"));
        poner(9, QStringLiteral("TREMOSIA"));
        poner(11, QStringLiteral("8"));
        poner(12, QStringLiteral("944000000"));
        form->Opt(1)->click();
        poner(26, QStringLiteral("landa jon"));
        poner(27, QStringLiteral("944111222"));
    }
};

}  // namespace

TEST_F(F_PRESENTADORTest, firstUseInsertsThePresenterAndASecondEditChangesIt)
{
    abrir();
    EXPECT_TRUE(form->booAltaPresentador());
    EXPECT_TRUE(form->Opt(1)->isChecked());
    teclearPresentador();
    EXPECT_EQ(caja(4), QStringLiteral("12B"));
    EXPECT_EQ(caja(9), QStringLiteral("TREMORA"));
    EXPECT_EQ(caja(11), QStringLiteral("08000"));
    form->cmd(0)->click();
    EXPECT_EQ(cajas().join(u'\n').toStdString(), "");
    ASSERT_TRUE(form->DatosGrabados.has_value());
    EXPECT_TRUE(form->DatosGrabados->contains(QStringLiteral("REPRESENTANTE")));
    EXPECT_EQ(filas(QStringLiteral("SELECT TIPO, NIF, TIPO_CON, NOM_CONTACTO, TEL_CONTACTO FROM PRESENTADORES")),
              QStringList{QStringLiteral("PRESENTADOR|12345678Z||LANDA JON|944111222")});
    EXPECT_EQ(filas(QStringLiteral("SELECT NOMBRE, NUM, PRO, COD_PRO, CPO, TEL FROM PERSONAS WHERE NIF = ?"),
                    {kNifPersona}),
              QStringList{QStringLiteral("GARCIA LOPEZ ANA|12B|TREMORA|48|08000|944000000")});

    abrir();
    EXPECT_FALSE(form->booAltaPresentador());
    EXPECT_EQ(caja(1), QStringLiteral("GARCIA LOPEZ ANA"));
    form->Opt(0)->click();
    EXPECT_EQ(caja(26), QStringLiteral("GARCIA LOPEZ ANA"));
    EXPECT_EQ(caja(27), QStringLiteral("944000000"));
    form->cmd(0)->click();
    EXPECT_EQ(cajas().join(u'\n').toStdString(), "");
    EXPECT_EQ(filas(QStringLiteral("SELECT TIPO_CON, NOM_CONTACTO FROM PRESENTADORES")),
              QStringList{QStringLiteral("P|GARCIA LOPEZ ANA")});
}

TEST_F(F_PRESENTADORTest, aStoredContactTypeDShowsTheFirstOptionAndIsSavedAsP)
{
    sql(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE, TEL) VALUES (?, 'GARCIA LOPEZ ANA', '944000000')"),
        {kNifPersona});
    sql(QStringLiteral("INSERT INTO PRESENTADORES (TIPO, NIF, TIPO_CON, NOM_CONTACTO) "
                       "VALUES ('PRESENTADOR', ?, 'D', 'X')"),
        {kNifPersona});
    abrir();
    EXPECT_TRUE(form->Opt(0)->isChecked());
    // Opening and cancelling asks nothing.
    form->cmd(1)->click();
    EXPECT_EQ(cajas().join(u'\n').toStdString(), "");
    abrir();
    form->cmd(0)->click();
    EXPECT_EQ(cajas().join(u'\n').toStdString(), "");
    EXPECT_EQ(filas(QStringLiteral("SELECT TIPO_CON, NOM_CONTACTO FROM PRESENTADORES")),
              QStringList{QStringLiteral("P|GARCIA LOPEZ ANA")});
}

TEST_F(F_PRESENTADORTest, takingOverAStoredPersonKeepsTheContactAndTheRepresentativesTaxId)
{
    sql(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE, VIA, PRO, CPO, TEL) "
                       "VALUES (?, 'ARRAIN SL', 'KAIA', 'TREMORA', '48001', '944000000')"),
        {kNifPresentador});
    abrir();
    form->Opt(1)->click();
    poner(26, QStringLiteral("landa jon"));
    poner(13, kNifRepresentante);
    responder({MsgAnswer::Yes});
    poner(0, kNifPresentador);
    EXPECT_EQ(cajas(), QStringList{form->windowTitle() + QStringLiteral(": NIF del presentador|")
                                   + mensaje(QStringLiteral("PAN"), 11, QStringLiteral("C"))});
    EXPECT_EQ(caja(1), QStringLiteral("ARRAIN SL"));
    EXPECT_EQ(caja(3), QStringLiteral("KAIA"));
    EXPECT_EQ(caja(12), QStringLiteral("944000000"));
    EXPECT_EQ(caja(26), QStringLiteral("LANDA JON"));
    EXPECT_EQ(caja(13), kNifRepresentante);
    EXPECT_TRUE(form->Opt(1)->isChecked());

    poner(14, QStringLiteral("etxebarria landa jon"));
    poner(27, QStringLiteral("944111222"));
    form->cmd(0)->click();
    EXPECT_EQ(cajas().join(u'\n').toStdString(), "");
    EXPECT_EQ(filas(QStringLiteral("SELECT NIF, NIF_REPR, NOM_CONTACTO FROM PRESENTADORES WHERE TIPO = 'PRESENTADOR'")),
              QStringList{kNifPresentador + u'|' + kNifRepresentante + QStringLiteral("|LANDA JON")});
}

TEST_F(F_PRESENTADORTest, eachBoxIsBoundToItsProperty)
{
    const std::pair<int, const char *> enlaces[] = {
        {0, "PRESENTADOR.NIF"},   {1, "PRESENTADOR.NOM"},   {2, "PRESENTADOR.SIG"},     {3, "PRESENTADOR.VIA"},
        {4, "PRESENTADOR.NUM"},   {5, "PRESENTADOR.LET"},   {6, "PRESENTADOR.ESC"},     {7, "PRESENTADOR.PISO"},
        {8, "PRESENTADOR.MAN"},   {9, "PRESENTADOR.PRO"},   {10, "PRESENTADOR.MUN"},    {11, "PRESENTADOR.CPO"},
        {12, "PRESENTADOR.TEL"},  {28, "PRESENTADOR.CARGO"}, {26, "PRESENTADOR.NOM_CONTACTO"},
        {27, "PRESENTADOR.TEL_CONTACTO"}, {13, "REPRESENTANTE.NIF"}, {14, "REPRESENTANTE.NOM"},
        {15, "REPRESENTANTE.SIG"}, {22, "REPRESENTANTE.PRO"}, {24, "REPRESENTANTE.CPO"}, {29, "REPRESENTANTE.CARGO"},
    };
    for (const auto &[indice, propiedad] : enlaces)
        EXPECT_EQ(propiedadEnlazada(QStringLiteral("F_PRESENTADOR"), QStringLiteral("txt"), indice),
                  QString::fromLatin1(propiedad))
            << indice;
}

TEST_F(F_PRESENTADORTest, theDialogShowsItsWidestValuesUncutInBothLanguages)
{
    // And none of its captions is left in Castilian ("Letra" is Basque as well).
    QMap<QString, QString> castellano;
    for (const char *idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        abrir(QString::fromLatin1(idioma));
        for (int i : {1, 14, 26, 28, 29})
            form->txt(i)->setText_(QString(40, u'W'));
        EXPECT_EQ(defectosDisposicion(form, QStringLiteral("F_PRESENTADOR")), QStringList());
        if (*idioma == 'C')
            castellano = testsupport::textosVisibles(form);
        else
            EXPECT_EQ(testsupport::textosSinTraducir(castellano, testsupport::textosVisibles(form), {QStringLiteral("Letra")}),
                      QStringList());
    }
}

TEST_F(F_PRESENTADORTest, theMainWindowsPresenterCommandOpensTheDialog)
{
    alAbrirModal();
    Mdi *principal = m_programa.ventana();
    ASSERT_NE(principal, nullptr);
    QAction *comando = principal->item(QStringLiteral("mnuPresentador"));
    ASSERT_NE(comando, nullptr);
    EXPECT_TRUE(comando->isEnabled());
    comando->trigger();
    EXPECT_EQ(m_modales, QStringList{QStringLiteral("F_PRESENTADOR")});
}

TEST_F(F_PRESENTADORTest, theDialogStaysOnTheScreenOnceItsBoxesAreSized)
{
    for (const char *idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        abrir(QString::fromLatin1(idioma));
        const QRect area = form->screen()->availableGeometry();
        const QRect marco = form->frameGeometry();
        EXPECT_GE(marco.left(), area.left());
        EXPECT_GE(marco.top(), area.top());
        // Wholly inside, or from the left (top) edge on when wider (taller) than the screen.
        EXPECT_TRUE(marco.right() <= area.right() || marco.left() == area.left()) << marco.left() << "+" << marco.width();
        EXPECT_TRUE(marco.bottom() <= area.bottom() || marco.top() == area.top()) << marco.top() << "+" << marco.height();
    }
}

namespace {

// Runs the named test of this suite again in a process of its own on an offscreen screen of
// 1024 x 768 and checks that it passed; false in that process, where the test itself runs.
bool booEnOtraPantalla1024(const char *p_strPrueba)
{
    if (!qEnvironmentVariableIsEmpty("QORVA_PANTALLA_1024"))
        return false;
    QTemporaryDir carpeta;
    QFile pantalla(carpeta.filePath(QStringLiteral("pantalla.json")));
    EXPECT_TRUE(pantalla.open(QIODevice::WriteOnly));
    pantalla.write(R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": 1024, "height": 768,
                      "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    pantalla.close();
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + pantalla.fileName());
    entorno.insert(QStringLiteral("QORVA_PANTALLA_1024"), QStringLiteral("1"));
    QProcess prueba;
    prueba.setProcessEnvironment(entorno);
    prueba.setProcessChannelMode(QProcess::MergedChannels);
    prueba.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=F_PRESENTADORTest.") + QString::fromLatin1(p_strPrueba)});
    EXPECT_TRUE(prueba.waitForFinished(120000));
    const QString salida = QString::fromUtf8(prueba.readAll());
    EXPECT_EQ(prueba.exitCode(), 0) << salida.toStdString();
    EXPECT_TRUE(salida.contains(QStringLiteral("[  PASSED  ] 1 test"))) << salida.toStdString();
    return true;
}

}  // namespace

// On a screen of 1024 x 768 (the test runs itself again on such an offscreen screen), the dialog
// opens wholly inside the work area and off its edges, in both languages.
TEST_F(F_PRESENTADORTest, onA1024PixelScreenTheDialogOpensOffTheEdges)
{
    if (booEnOtraPantalla1024("onA1024PixelScreenTheDialogOpensOffTheEdges"))
        return;
    for (const char *idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        abrir(QString::fromLatin1(idioma));
        const QRect area = form->screen()->availableGeometry();
        ASSERT_EQ(area.width(), 1024);
        const QRect marco = form->frameGeometry();
        EXPECT_TRUE(area.adjusted(4, 4, -4, -4).contains(marco))
            << marco.x() << "," << marco.y() << " " << marco.width() << "x" << marco.height();
    }
}

// Where it fits, loaded and with its boxes at their lengths, the dialog stands centred on the
// screen in either language.
TEST_F(F_PRESENTADORTest, onA1024PixelScreenTheDialogOpensCentred)
{
    if (booEnOtraPantalla1024("onA1024PixelScreenTheDialogOpensCentred"))
        return;
    for (const char *idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        abrir(QString::fromLatin1(idioma));
        const QRect pantalla = form->screen()->geometry();
        ASSERT_EQ(pantalla.width(), 1024);
        const QRect marco = form->frameGeometry();
        EXPECT_LE(std::abs(marco.center().x() - pantalla.center().x()), 1) << marco.x() << " " << marco.width();
        EXPECT_LE(std::abs(marco.center().y() - pantalla.center().y()), 1) << marco.y() << " " << marco.height();
    }
}

// Centred on the screen unless that would cross the work area's edge (a task bar at the bottom of
// 1024 x 768, say): only then is the window moved inside it, a margin off the edge.
TEST_F(F_PRESENTADORTest, aWindowLeavesTheScreensCentreOnlyWhenCentredItWouldCrossTheWorkArea)
{
    const QRect pantalla(0, 0, 1024, 768);
    const QRect area(0, 0, 1024, 768 - 48);
    const struct {
        QSize tamano;
        QPoint lugar;
    } casos[] = {
        {{600, 400}, {212, 184}},  // fits: centred, whatever the task bar
        {{1020, 600}, {2, 84}},    // fits, two pixels off the sides: still centred
        {{600, 690}, {212, 22}},   // centred it would reach under the task bar: moved up, 8 off it
        {{1100, 400}, {0, 184}},   // wider than the area: at its left, centred up and down
    };
    for (const auto &caso : casos)
        EXPECT_EQ(FormularioEntrada::PosicionInicial(pantalla, area, caso.tamano), caso.lugar)
            << caso.tamano.width() << "x" << caso.tamano.height();
}

// On the smallest screen the program serves, wherever the desktop first put it, the dialog ends
// wholly inside the work area and off its edges, in both languages.
TEST_F(F_PRESENTADORTest, onA1024PixelScreenTheDialogKeepsOffTheEdges)
{
    const QRect area(0, 0, 1024, 768 - 48);
    const QRect dentro = area.adjusted(4, 4, -4, -4);
    for (const char *idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        abrir(QString::fromLatin1(idioma));
        const QSize tamano = form->frameGeometry().size();
        const QPoint lugares[] = {{(area.width() - tamano.width()) / 2, 20},
                                  {area.width() - tamano.width() / 2, area.height() - 10},
                                  {area.width() - tamano.width(), 0},
                                  {-50, -50}};
        for (const QPoint &desde : lugares) {
            const QRect puesto(FormularioEntrada::PosicionEnPantalla(area, QRect(desde, tamano)), tamano);
            EXPECT_TRUE(dentro.contains(puesto)) << desde.x() << "," << desde.y() << " -> " << puesto.x() << ","
                                                 << puesto.y() << " " << tamano.width() << "x" << tamano.height();
        }
    }
}

// Two workstations on one shared database. Workstation 2 opened the presenter before workstation
// 1 saved a change of it (through a connection of its own); workstation 2's save of a telephone
// change is refused with the box of a record another user changed and writes nothing back, its
// input kept in the dialog. Opened again, it saves the telephone over what workstation 1 left.
TEST_F(F_PRESENTADORTest, aSaveOverAPresenterAnotherWorkstationChangedIsRefusedAndLosesNothing)
{
    platform::EngineError error;
    auto puesto1 = platform::Database::open(ruta(QStringLiteral("QORVAW10.MDB")), false, false, error);
    ASSERT_TRUE(puesto1) << error.description.toStdString();
    auto guardar1 = [&](const QString &p_strSQL) { puesto1->execute(p_strSQL, {kNifPresentador}); };
    const struct {
        const char *nombre;
        const char *idioma;
        bool almacenado;  // a presenter is stored when workstation 2 opens the dialog
        std::function<void()> cambio1;
    } casos[] = {
        {"name and street", "C", true,
         [&] { guardar1(QStringLiteral("UPDATE PERSONAS SET NOMBRE = 'ARRAIN BERRIA SL', VIA = 'PORTUA' WHERE NIF = ?")); }},
        {"contact", "E", true,
         [&] { guardar1(QStringLiteral("UPDATE PRESENTADORES SET NOM_CONTACTO = 'ZUBIA MIREN' WHERE NIF = ?")); }},
        {"representative", "C", true,
         [&] { guardar1(QStringLiteral("UPDATE PERSONAS SET NOMBRE = 'ETXEBE ANDER' WHERE NIF <> ?")); }},
        {"a presenter made meanwhile", "C", false,
         [&] {
             guardar1(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE, VIA, TEL) VALUES (?, 'ARRAIN SL', 'KAIA', "
                                     "'944000000')"));
             guardar1(QStringLiteral("INSERT INTO PRESENTADORES (TIPO, NIF, TIPO_CON, NOM_CONTACTO, TEL_CONTACTO) "
                                     "VALUES ('PRESENTADOR', ?, '', 'LANDA JON', '944111222')"));
         }},
    };
    const QString presentador = QStringLiteral("SELECT P.NIF, P.NOM_CONTACTO, A.NOMBRE, A.VIA, A.TEL, R.NOMBRE FROM "
                                               "PRESENTADORES P JOIN PERSONAS A ON A.NIF = P.NIF LEFT JOIN PERSONAS R "
                                               "ON R.NIF = P.NIF_REPR");
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        sql(QStringLiteral("DELETE FROM PRESENTADORES"));
        sql(QStringLiteral("DELETE FROM PERSONAS"));
        if (caso.almacenado) {
            sql(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE, VIA, TEL) VALUES (?, 'ARRAIN SL', 'KAIA', '944000000')"),
                {kNifPresentador});
            sql(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, 'ETXEBE JON')"), {kNifRepresentante});
            sql(QStringLiteral("INSERT INTO PRESENTADORES (TIPO, NIF, NIF_REPR, TIPO_CON, NOM_CONTACTO, TEL_CONTACTO) "
                               "VALUES ('PRESENTADOR', ?, ?, '', 'LANDA JON', '944111222')"),
                {kNifPresentador, kNifRepresentante});
        }
        const QString idioma = QString::fromLatin1(caso.idioma);
        abrir(idioma);
        if (!caso.almacenado)
            teclearPresentador();
        poner(12, QStringLiteral("944999999"));
        caso.cambio1();
        const QStringList guardado1 = filas(presentador);
        cajas();
        form->cmd(0)->click();
        EXPECT_EQ(cajas(), QStringList{(idioma == u"E" ? QStringLiteral("OHARRA|") : QStringLiteral("AVISO|")) +
                                       QORVA_MAIN::strObtenerMensaje(QStringLiteral("CLS"), 150, idioma)});
        EXPECT_FALSE(form->DatosGrabados.has_value());
        EXPECT_FALSE(form->booDescargado());
        EXPECT_EQ(caja(12), QStringLiteral("944999999"));
        EXPECT_EQ(filas(presentador), guardado1);

        // Read again, the dialog shows workstation 1's change and saves its own beside it.
        abrir(idioma);
        poner(12, QStringLiteral("944999999"));
        form->cmd(0)->click();
        EXPECT_EQ(cajas().join(u'\n').toStdString(), "");
        ASSERT_TRUE(form->DatosGrabados.has_value());
        QStringList esperado = guardado1;
        ASSERT_EQ(esperado.size(), 1);
        QStringList campos = esperado.first().split(u'|');
        campos[4] = QStringLiteral("944999999");
        EXPECT_EQ(filas(presentador), QStringList{campos.join(u'|')});
    }
}
