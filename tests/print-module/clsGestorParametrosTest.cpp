// The print module's parameters: definitions from the read database, values from a parameter
// file as the main program writes it, defaults, validation and the reserved name KVO.
#include "PrintModuleFixture.h"
#include "clsGestorParametros.h"
#include "SystemPrinter.h"

#include <QPrinterInfo>

using gmi::clsGestorParametros;

namespace {

// Tests with their own definitions append INSERT statements to this text. NOMBRE is the name the
// readers ask for, while SECCION_INI and ENTRADA_INI say where the value stands in the parameter
// file.
const QString kDefiniciones = QStringLiteral(
    "CREATE TABLE P (NOMBRE TEXT, SECCION_INI TEXT, ENTRADA_INI TEXT, VALOR_DEFECTO TEXT, OBLIGATORIO TEXT,"
    " TIPO_DATO TEXT, SECUENCIA LONG, TIPO_CONTROL_PANTALLA TEXT);");

class clsGestorParametrosTest : public PrintModuleFixture {
protected:
    // The file name is the same on each call, so a test that needs two different files at once
    // cannot get them from here.
    QString parametros(const QByteArray &texto)
    {
        write(path("param.ini"), texto);
        return path("param.ini");
    }
};

TEST_F(clsGestorParametrosTest, AFileAsTheMainProgramWritesItGivesEveryValue)
{
    clsGestorParametros gestor;
    // Definitions come first: they tie a file key such as CopiasInteresado to the parameter name
    // COP_INT.
    ASSERT_TRUE(gestor.booCargarConfiguracion(readDatabase(), QStringLiteral("MI_PARAMETROS")));
    // The main program's keys in its order, Windows-1252 on disk, one key with an accent.
    const QByteArray texto = "[Parametros]\r\nCopiasInteresado=2\r\nCOPIASADMINISTRACION=3\r\nIMPRESORA=Laser 1\r\n"
                             "IDIOMA=E\r\nFICHERODATOS=/tmp/d.txt\r\nFICHEROERRORES=/tmp/e.txt\r\nFICHEROINTERNET=\r\n"
                             "FormatoDatos=ascii\r\nKVO=s\r\nOrigenGrabaci\xf3n=1\r\nPREVISUALIZAR= \r\nTIPO_ORIGEN=C\r\n"
                             "Unidad=/media/u\r\nSoloUnDocumento=S\r\n[KVO]\r\nFicheroMarcasImportacion=/tmp/m.txt\r\n";
    bool aceptado = false;
    ASSERT_TRUE(gestor.booCargar_FicParametros(parametros(texto), aceptado, false));
    EXPECT_TRUE(aceptado);
    // Names here are parameter names, not file keys, and are found in either case and with outer
    // blanks, as "f_errores" and " kvo " show. The file's KVO=s is read back as "S", and the empty
    // FICHEROINTERNET stays empty.
    const std::pair<const char *, const char *> esperados[] = {
        {"IDIOMA", "E"},         {"F_DATOS", "/tmp/d.txt"}, {"f_errores", "/tmp/e.txt"}, {"F_INTERNET", ""},
        {"IMPRESORA", "Laser 1"}, {"UNIDAD", "/media/u"},   {"COP_INT", "2"},            {"COP_ADM", "3"},
        {"SOLO_UN_DOC", "S"},    {"TIPO_ORIGEN", "C"},      {"TIPO_CARACTERES", "ascii"}, {" kvo ", "S"},
    };
    for (const auto &[nombre, valor] : esperados)
        EXPECT_EQ(gestor.strParametro(QString::fromLatin1(nombre)), QString::fromLatin1(valor)) << nombre;
    EXPECT_EQ(gestor.strFicheroParametros, path("param.ini"));
    // The flag comes from the key KVO in [Parametros]; the later section also called [KVO] does
    // not disturb it.
    EXPECT_TRUE(gestor.BooKvo());
    EXPECT_EQ(gestor.lngParametro(QStringLiteral("COP_ADM")), 3);
    // This reader goes by position instead of name. Position 7 gives "2", the value of
    // CopiasInteresado, so a change in the order of the parameters can break this line. A position
    // out of range gives an empty text and no box.
    EXPECT_EQ(gestor.strParametroCont(7), QStringLiteral("2"));
    EXPECT_EQ(gestor.strParametroCont(99), QString());
    QString error;
    EXPECT_TRUE(gestor.booValidarParametros(error)) << error.toStdString();
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(clsGestorParametrosTest, MissingOrEmptyKeysTakeTheirDefaults)
{
    clsGestorParametros gestor;
    ASSERT_TRUE(gestor.booCargarConfiguracion(readDatabase(), QStringLiteral("MI_PARAMETROS")));
    // The value comes first and the parameter name second. It is set before the file is read and
    // stands in for the FICHERODATOS key that the file below lacks.
    gestor.FicheroDatosDefecto(QStringLiteral("/d/defecto.txt"), QStringLiteral("f_datos"));
    bool aceptado = false;
    // IDIOMA is present but empty, while the data file, the copies and the printer have no key at
    // all. Both situations must lead to the default.
    ASSERT_TRUE(gestor.booCargar_FicParametros(parametros("[Parametros]\r\nIDIOMA=\r\nKVO=N\r\n"), aceptado, false));
    EXPECT_EQ(gestor.strParametro(QStringLiteral("IDIOMA")), QStringLiteral("C"));
    EXPECT_EQ(gestor.strParametro(QStringLiteral("F_DATOS")), QStringLiteral("/d/defecto.txt"));
    EXPECT_EQ(gestor.strParametro(QStringLiteral("COP_INT")), QStringLiteral("1"));
    // The expected name is worked out from the machine running the test, so the check holds with
    // printers installed and with none, where the default is empty.
    const QString impresora = QPrinterInfo::availablePrinterNames().isEmpty() ? QString()
                                                                                : QPrinterInfo::defaultPrinterName();
    EXPECT_EQ(gestor.strParametro(QStringLiteral("IMPRESORA")), impresora);
    EXPECT_EQ(gestor.strParametro(QStringLiteral("KVO")), QStringLiteral("N"));
    // A missing file is no failure: every value its default, and F_ERRORES is then missing.
    ASSERT_TRUE(gestor.booCargar_FicParametros(path("no-existe.ini"), aceptado, false));
    QString error;
    EXPECT_FALSE(gestor.booValidarParametros(error));
    // The message names the key and section of the file, FICHEROERRORES in Parametros, and not the
    // parameter name F_ERRORES, so the reader can find the entry to correct.
    EXPECT_EQ(error, QStringLiteral("Error en Fichero de Parámetros. Se espera un valor en la entrada "
                                    "'FICHEROERRORES' de la sección 'Parametros'"));
}

TEST_F(clsGestorParametrosTest, ValidationStopsAtTheFirstFailureInSequenceOrder)
{
    // SECUENCIA sets the order of the checks. The blanks and lower case in ' num ' check that the
    // type is still taken as numeric. OTRO is mandatory, has the unknown type XYZ and never gets a
    // value, yet the first case passes.
    auto database = ownDatabase(kDefiniciones + QStringLiteral(
        "INSERT INTO P VALUES ('N_OPC','S','NO',NULL,'N','NUM',1,'TXT');"
        "INSERT INTO P VALUES ('N_OBL','S','NR',NULL,'S',' num ',2,'TXT');"
        "INSERT INTO P VALUES ('T_OBL','S','TR',NULL,'S','TXT',3,'TXT');"
        "INSERT INTO P VALUES ('OTRO','S','OT',NULL,'S','XYZ',4,'TXT');"));
    struct Caso {
        const char *fichero;
        const char *error;
    };
    // In the second case all three entries are bad, but only NO, first in sequence, is reported.
    // In the third, "1,5" passes as a number, so the check moves on to NR=0. A mandatory number
    // that is absent gets the "mayor que 0" message, not the one for a missing value.
    const Caso casos[] = {
        {"NR=2\nTR=x", ""},
        {"NO=abc\nNR=0\nTR=", "Error en Fichero de Parámetros. No hay un dato numérico en la entrada 'NO' de la sección 'S'"},
        {"NO=1,5\nNR=0\nTR=x", "Error en Fichero de Parámetros. Se espera un valor numérico mayor que 0 en la entrada 'NR' de la sección 'S'"},
        {"NR=-3\nTR=x", "Error en Fichero de Parámetros. Se espera un valor numérico mayor que 0 en la entrada 'NR' de la sección 'S'"},
        {"TR=x", "Error en Fichero de Parámetros. Se espera un valor numérico mayor que 0 en la entrada 'NR' de la sección 'S'"},
        {"NR=2", "Error en Fichero de Parámetros. Se espera un valor en la entrada 'TR' de la sección 'S'"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.fichero);
        // A new object for each case keeps values and definitions of the previous one out of the
        // result.
        clsGestorParametros gestor;
        ASSERT_TRUE(gestor.booCargarConfiguracion(*database, QStringLiteral("P")));
        bool aceptado = false;
        ASSERT_TRUE(gestor.booCargar_FicParametros(parametros(QByteArray("[S]\n") + caso.fichero), aceptado, false));
        // The starting text shows that a successful validation empties the error: the first case
        // expects "" and not "antes".
        QString error = QStringLiteral("antes");
        // The expected answer follows from the text: validation succeeds exactly when the case
        // names no error.
        EXPECT_EQ(gestor.booValidarParametros(error), QString::fromUtf8(caso.error).isEmpty());
        EXPECT_EQ(error, QString::fromUtf8(caso.error));
    }
}

TEST_F(clsGestorParametrosTest, ReservedNameRepeatedNameAndMissingTableFailTheLoad)
{
    // ' kvo ' must be recognised as the reserved name despite its blanks and lower case, and 'a'
    // must count as a repeat of 'A'. B comes last to show that rows after a rejected one are still
    // loaded.
    auto database = ownDatabase(kDefiniciones + QStringLiteral(
        "INSERT INTO P VALUES (' kvo ','S','K',NULL,'N','TXT',1,'TXT');"
        "INSERT INTO P VALUES ('A','S','A1','uno','N','TXT',2,'TXT');"
        "INSERT INTO P VALUES ('a','S','A2','dos','N','TXT',3,'TXT');"
        "INSERT INTO P VALUES ('B','S','B',NULL,'N','TXT',4,'TXT');"));
    clsGestorParametros gestor;
    EXPECT_FALSE(gestor.booCargarConfiguracion(*database, QStringLiteral("P")));
    EXPECT_EQ(gestor.colDefiniciones().keys(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    // One box for each rejected row, in row order: first the reserved name, then the repeated one.
    ASSERT_EQ(m_box->shown().size(), 2);
    EXPECT_EQ(m_box->shown()[0].text, QStringLiteral("No se puede utilizar KVO como parametro"));
    EXPECT_EQ(m_box->shown()[1].title, QStringLiteral("Cargar Configuración"));
    bool aceptado = false;
    // A load that answered false still leaves definitions that can be used. Asking for "a" gives
    // x, read from A1, so the first definition won and A2=y is ignored.
    ASSERT_TRUE(gestor.booCargar_FicParametros(parametros("[S]\nA1=x\nA2=y\n"), aceptado, false));
    EXPECT_EQ(gestor.strParametro(QStringLiteral("a")), QStringLiteral("x"));

    m_box->clear();
    EXPECT_FALSE(gestor.booCargarConfiguracion(*database, QStringLiteral("NO_EXISTE")));
    ASSERT_FALSE(m_box->shown().isEmpty());
    // Only the last box is checked, as the failed query may show others before it.
    EXPECT_EQ(m_box->shown().last().text, QStringLiteral("Error al cargar la lista de parámetros."));
    // A name that quotes itself out of the identifier reaches no other statement.
    EXPECT_FALSE(gestor.booCargarConfiguracion(*database, QStringLiteral("P\" WHERE 0; DROP TABLE P; --")));
    EXPECT_TRUE(database->hasTable(QStringLiteral("P")));
}

TEST_F(clsGestorParametrosTest, ThePrintSystemIsAskedOnceAndOnlyForTheDefaultPrinter)
{
    // Each question may browse the network for seconds: counted through the printer list.
    int preguntas = 0;
    // The replacement list goes into the one shared SystemPrinter instance. It counts each
    // question and answers that no printer is installed, so the result does not depend on the
    // machine.
    helpers::SystemPrinter::instance().setPrinterList([&] {
        ++preguntas;
        return QStringList();
    });
    struct Caso {
        const char *definiciones;
        int preguntas;
    };
    // The first case has two parameters with the printer mark, one of them in lower case and
    // between blanks, and still allows one question. The second has no mark and must not ask at
    // all.
    const Caso casos[] = {
        {"INSERT INTO P VALUES ('IMP','S','I','$(PRINTER)','N','TXT',1,'TXT');"
         "INSERT INTO P VALUES ('OTRA','S','O',' $(printer) ','N','TXT',2,'TXT');"
         "INSERT INTO P VALUES ('B','S','B','b','N','TXT',3,'TXT');",
         1},
        {"INSERT INTO P VALUES ('B','S','B','b','N','TXT',1,'TXT');", 0},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.definiciones);
        preguntas = 0;
        auto database = ownDatabase(kDefiniciones + QString::fromUtf8(caso.definiciones));
        clsGestorParametros gestor;
        ASSERT_TRUE(gestor.booCargarConfiguracion(*database, QStringLiteral("P")));
        bool aceptado = false;
        ASSERT_TRUE(gestor.booCargar_FicParametros(parametros("[S]\nB=\n"), aceptado, false));
        // Checked before the readers below are called, so the count covers loading the definitions
        // and the file.
        EXPECT_EQ(preguntas, caso.preguntas);
        // No printer installed: no default to take.
        EXPECT_EQ(gestor.strParametro(QStringLiteral("B")), QStringLiteral("b"));
        if (caso.preguntas > 0) {
            EXPECT_EQ(gestor.strParametro(QStringLiteral("IMP")), QString());
            EXPECT_EQ(gestor.strParametro(QStringLiteral("OTRA")), QString());
        }
    }
    // Takes the lambda out of the shared instance; it refers to the local counter preguntas, which
    // ends with this test.
    helpers::SystemPrinter::instance().setPrinterList({});
}

TEST_F(clsGestorParametrosTest, ReadersAnswerUnknownNamesAndBadNumbersWithTheirBoxes)
{
    clsGestorParametros gestor;
    // Before a parameter file has been loaded the flag has no value: the answer is false, with a
    // box.
    EXPECT_FALSE(gestor.BooKvo());
    EXPECT_EQ(m_box->texts(), QStringList{QStringLiteral("No se puede recupera Kvo antes de cargar el fichero de parámetros")});
    ASSERT_TRUE(gestor.booCargarConfiguracion(readDatabase(), QStringLiteral("MI_PARAMETROS")));
    bool aceptado = false;
    ASSERT_TRUE(gestor.booCargar_FicParametros(parametros("[Parametros]\nCopiasInteresado=12.5\nCOPIASADMINISTRACION=13.5\n"),
                                               aceptado, false));
    // Halves round to the even neighbour: 12.5 gives 12 and 13.5 gives 14. The pair is needed,
    // since cutting off would give 12 and 13, and rounding halves up 13 and 14.
    EXPECT_EQ(gestor.lngParametro(QStringLiteral("COP_INT")), 12);
    EXPECT_EQ(gestor.lngParametro(QStringLiteral("COP_ADM")), 14);
    m_box->clear();
    EXPECT_EQ(gestor.strParametro(QStringLiteral("NO_DEFINIDO")), QString());
    // IDIOMA is absent from the file and holds its default "C", which is no number: the answer is
    // 0 and the box carries the title of lngParametro, after the one of strParametro for the
    // unknown name.
    EXPECT_EQ(gestor.lngParametro(QStringLiteral("IDIOMA")), 0);
    ASSERT_EQ(m_box->shown().size(), 2);
    EXPECT_EQ(m_box->shown()[0].title, QStringLiteral("strParametro"));
    EXPECT_EQ(m_box->shown()[1].title, QStringLiteral("lngParametro"));
    // A written value goes to the end; an unknown name is reported and stored all the same.
    m_box->clear();
    gestor.setStrParametro(QStringLiteral("idioma"), QStringLiteral("E"));
    EXPECT_EQ(gestor.strParametro(QStringLiteral("IDIOMA")), QStringLiteral("E"));
    EXPECT_TRUE(m_box->shown().isEmpty());
    gestor.setStrParametro(QStringLiteral("NUEVO"), QStringLiteral("v"));
    EXPECT_EQ(gestor.strParametro(QStringLiteral("NUEVO")), QStringLiteral("v"));
    // The one box comes from writing NUEVO; reading it back adds none, because the name is known
    // by then.
    EXPECT_EQ(m_box->shown().size(), 1);
}

TEST_F(clsGestorParametrosTest, NoFileNameWithoutAWindowAndAFileThatIsNoRegularFileFail)
{
    clsGestorParametros gestor;
    ASSERT_TRUE(gestor.booCargarConfiguracion(readDatabase(), QStringLiteral("MI_PARAMETROS")));
    bool aceptado = false;
    EXPECT_FALSE(gestor.booCargar_FicParametros(QString(), aceptado, false));
    // The flag started false and is now true: a load that failed for want of a file name is not
    // reported as cancelled by the user.
    EXPECT_TRUE(aceptado);
    // The folder must really exist. If it did not, the path would be just a missing file, which
    // loads the defaults and answers true.
    ASSERT_TRUE(QDir(path(QString())).mkdir(QStringLiteral("carpeta.ini")));
    EXPECT_FALSE(gestor.booCargar_FicParametros(path("carpeta.ini"), aceptado, false));
    EXPECT_EQ(m_box->shown().last().title, QStringLiteral("Cargar Parámetros"));
}

TEST_F(clsGestorParametrosTest, WithoutAFileNameTheWindowsFileIsReadEvenWhenCancelled)
{
    // A parameter window of the test's own: it writes its file and is cancelled.
    struct Ventana : gmi::iVentanaParametros {
        QString fichero;
        // Points to a counter of the test, because the window is handed over to the code that
        // shows it and the test keeps no pointer to it.
        int *filas = nullptr;
        bool booCrearControles(const Collection &p_colPlantillaForm, bool) override
        {
            *filas = p_colPlantillaForm.count();
            return true;
        }
        // The file is written only when the window is shown, so IDIOMA=E can be read back only if
        // the load opens the file after this call.
        void MostrarModal() override { testsupport::writeFile(fichero, "[Parametros]\r\nIDIOMA=E\r\n"); }
        bool booAceptar() const override { return false; }
        QString strFicheroINI() const override { return fichero; }
    };
    int filas = 0;
    const QString fichero = path("~FicPar.ini");
    // The factory is static and so shared by all objects of the class; it is removed right after
    // the load to keep it from other tests.
    clsGestorParametros::setVentanaParametros([&] {
        auto ventana = std::make_unique<Ventana>();
        ventana->fichero = fichero;
        ventana->filas = &filas;
        return ventana;
    });
    clsGestorParametros gestor;
    ASSERT_TRUE(gestor.booCargarConfiguracion(readDatabase(), QStringLiteral("MI_PARAMETROS")));
    // Starts as true so that the false expected below must have been set by the load.
    bool aceptado = true;
    // Cancelling does not make the load fail: it answers true, and only aceptado tells the caller
    // that the window was cancelled.
    EXPECT_TRUE(gestor.booCargar_FicParametros(QString(), aceptado, false));
    clsGestorParametros::setVentanaParametros({});
    EXPECT_FALSE(aceptado);
    // The number of entries handed to the window for MI_PARAMETROS. It has to be changed here when
    // a change to that table alters what the window receives.
    EXPECT_EQ(filas, 11);
    EXPECT_EQ(gestor.strFicheroParametros, fichero);
    EXPECT_EQ(gestor.strParametro(QStringLiteral("IDIOMA")), QStringLiteral("E"));
}

}  // namespace
