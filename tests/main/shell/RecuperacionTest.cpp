// Recovery of last year's data: the reader of last year's database (a real Jet 4 file and one
// of ours), the search through last year's settings and the browse dialog, and the copy.

#include "F_BUSCAR_BD.h"
#include "F_RD349.h"
#include "KVG_FINI.h"
#include "ProfileFile.h"
#include "QORVA_MAIN.h"
#include "ReadOnlyDatabase.h"
#include "ShellFixture.h"
#include "StorageEngine.h"
#include "TestSupport.h"
#include "clsInterfazAlmacDAO36.h"
#include "clsCopiaEjercicioAnterior.h"
#include "clsObtenerBdAnterior.h"
#include "QtTranslations.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

#include <utility>

namespace {

// Checks how last year's data reaches this year's database, from opening the old file to the rows
// that arrive. The fixture plants one row in this year's database, starts the program on it and
// builds a last year's file that shares that row and adds others. The tests then go through the
// steps apart: ReadOnlyDatabase opens or refuses a file, clsObtenerBdAnterior and F_BUSCAR_BD
// locate it, and F_RD349 copies it. Order matters in SetUp, since filas reads through the database
// the started program holds open. The last test calls clsCopiaEjercicioAnterior directly, with no
// fixture.
class RecuperacionTest : public ShellTest {
public:
    void SetUp() override
    {
        ShellTest::SetUp();
        // A failed ASSERT in a called function only leaves that function, so the failure has to be
        // asked for here before going on.
        if (HasFatalFailure())
            return;
        // This year's shipped database, with one person and declarant of last year, before the
        // program starts on it.
        ejecutar(ruta(QStringLiteral("QORVAW10.MDB")),
                 {QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'NOMBRE DE ESTE AÑO')"),
                  QStringLiteral("INSERT INTO DECLARANTES (NIF) VALUES ('11111111H')")});
        arrancar();
        // Catches a failure in ejecutar above as well as one in arrancar, since HasFatalFailure
        // covers the whole test so far.
        if (HasFatalFailure())
            return;
        // The screens of the main window's first activation are not the recovery's.
        reiniciarModales();
        ASSERT_TRUE(QDir().mkpath(anterior()));
        crearAnterior(anterior() + QStringLiteral("/QORVAW09.MDB"));
    }

    QString anterior() const { return raiz() + QStringLiteral("/anterior"); }
    static void ejecutar(const QString &p_strBD, const QStringList &p_Sentencias)
    {
        // The statements run in the order given, and the database is closed when bd goes out of
        // scope, so the program or a form can open the file afterwards. Being a void function lets
        // it use ASSERT_TRUE; a caller has to look at HasFatalFailure to notice that it stopped.
        platform::EngineError error;
        auto bd = platform::Database::open(p_strBD, false, false, error);
        ASSERT_TRUE(bd) << error.description.toStdString();
        for (const QString &sentencia : p_Sentencias)
            bd->execute(sentencia);
    }
    // Last year's database: the shipped design with a column this year lacks, and rows in
    // every table the recovery reads and in one it must not.
    void crearAnterior(const QString &p_strRuta)
    {
        // QFile::copy does not overwrite an existing file, so one left at this path would make the
        // next line fail.
        QFile::remove(p_strRuta);
        ASSERT_TRUE(QFile::copy(ruta(QStringLiteral("QORVAW10VB.MDB")), p_strRuta));
        // 11111111H exists in both years with different names, and 22222222J only in last year's.
        // A copy must therefore keep this year's row for the first and bring in the second, which
        // gives one kept row in PERSONAS and one in DECLARANTES. The DECLARACIONES row is the one
        // that must stay behind.
        ejecutar(p_strRuta,
                 {QStringLiteral("ALTER TABLE PERSONAS ADD COLUMN SOLO_2009 TEXT(5)"),
                  QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE, SOLO_2009) VALUES ('11111111H', 'NOMBRE VIEJO', 'x')"),
                  QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE, MUN, COD_MUN) VALUES ('22222222J', 'ARRATE S.L.', "
                                 "'ARANTZAGA', 7)"),
                  QStringLiteral("INSERT INTO PRESENTADORES (TIPO, NIF, NOM_CONTACTO) VALUES ('PRESENTADOR', '22222222J', "
                                 "'Miren')"),
                  QStringLiteral("INSERT INTO DECLARANTES (NIF, NIF_REPR_L, TEL_CONTACTO) VALUES ('11111111H', 'X', '1')"),
                  QStringLiteral("INSERT INTO DECLARANTES (NIF, NIF_REPR_L, TEL_CONTACTO) VALUES ('22222222J', 'X', "
                                 "'944000000')"),
                  QStringLiteral("INSERT INTO OPERADORES VALUES ('22222222J', 'FR999', 'FR', 'LA FABRIQUE')"),
                  QStringLiteral("INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO, SECUENCIA) VALUES ('22222222J', "
                                 "2010, '4T', 1)")});
    }
    // Reads through the running program's own write database, so it sees what the program sees.
    // Each row becomes one string with its columns joined by "|", and an empty column still keeps
    // its place: 11111111H with no MUN and a COD_MUN of 0 reads "11111111H|NOMBRE DE ESTE AÑO||0".
    QStringList filas(const QString &p_strSQL) const
    {
        QStringList resultado;
        auto lector = QORVA_MAIN::objBDEscritura->Dtb()->read(p_strSQL);
        while (lector.next()) {
            QStringList valores;
            for (int i = 0; i < lector.fieldCount(); ++i)
                valores << lector.text(i);
            resultado << valores.join(u'|');
        }
        return resultado;
    }
    // The paths and the language are set before show(), so the form has them when it appears. The
    // caller owns the form and can read booActivo and booTerminar after the click: Cmd(1) copies,
    // Cmd(2) declines.
    std::unique_ptr<F_RD349> formulario(const QString &p_strAnterior, const QString &p_strIdioma = QStringLiteral("C"))
    {
        auto resultado = std::make_unique<F_RD349>();
        resultado->strIdioma = p_strIdioma;
        resultado->strBaseDatosAnterior = p_strAnterior;
        resultado->strBaseDestino = ruta(QStringLiteral("QORVAW10.MDB"));
        resultado->show();
        return resultado;
    }
};

// Goes from files that open to files that do not, and tells apart two questions: whether the
// reader can open a file, and whether booEsBDAnterior takes it as last year's. The Jet file passes
// the first and fails the second.
TEST_F(RecuperacionTest, theReaderOpensARealJetFileAndOneOfOursAndRefusesOthers)
{
    platform::EngineError error;
    const QString jet = testsupport::sourceDir() + QStringLiteral("/tests/main/shell/fixtures/DateTestDatabase.mdb");
    auto bd = platform::ReadOnlyDatabase::open(jet, error);
    ASSERT_TRUE(bd) << error.description.toStdString();
    EXPECT_EQ(bd->kind(), platform::ReadOnlyDatabase::Kind::Jet);
    EXPECT_EQ(bd->tableNames(), QStringList({QStringLiteral("DateTest")}));
    // The table is called DateTest; asking in lower case checks that names are matched without
    // regard to case.
    const QStringList columnas = bd->columnNames(QStringLiteral("datetest"));
    ASSERT_FALSE(columnas.isEmpty());
    int filasLeidas = 0;
    // The callback runs once for each row and must get one value for each column asked for.
    bd->readRows(QStringLiteral("DateTest"), columnas, [&](const std::vector<Variant> &p_Valores) {
        ++filasLeidas;
        EXPECT_EQ(int(p_Valores.size()), columnas.size());
    });
    EXPECT_GT(filasLeidas, 0);
    // A table that does not exist gives an empty list of columns, not an error.
    EXPECT_TRUE(bd->columnNames(QStringLiteral("PERSONAS")).isEmpty());
    // A Jet file that is no write database of the program is not last year's.
    EXPECT_FALSE(QORVA_MAIN::booEsBDAnterior(jet));

    auto nuestra = platform::ReadOnlyDatabase::open(anterior() + QStringLiteral("/QORVAW09.MDB"), error);
    ASSERT_TRUE(nuestra);
    EXPECT_EQ(nuestra->kind(), platform::ReadOnlyDatabase::Kind::Ours);
    EXPECT_TRUE(nuestra->columnNames(QStringLiteral("personas")).contains(QStringLiteral("SOLO_2009")));
    // The handle is released before the same file is judged by path.
    nuestra.reset();
    EXPECT_TRUE(QORVA_MAIN::booEsBDAnterior(anterior() + QStringLiteral("/QORVAW09.MDB")));

    // A Jet file whose catalogue page is damaged is refused, and nothing of it stays open.
    QByteArray danado = testsupport::readFile(jet);
    // Makes sure that bytes 8192 to 12287, replaced below, lie inside the file, so the damage
    // changes its content and not its length.
    ASSERT_GT(danado.size(), 3 * 4096);
    danado.replace(2 * 4096, 4096, QByteArray(4096, '\0'));
    ASSERT_TRUE(testsupport::writeFile(anterior() + QStringLiteral("/danado.MDB"), danado));
    // Counts this process's open descriptors through Linux's /proc. QDir::System is needed because
    // Files alone leaves out those that are pipes, sockets or devices.
    const auto abiertos = [] { return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size(); };
    const auto antes = abiertos();
    // Three refusals in a row, so a descriptor left open by each would raise the count by three
    // when it is compared with antes.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(platform::ReadOnlyDatabase::open(anterior() + QStringLiteral("/danado.MDB"), error));
    EXPECT_EQ(error.number, platform::kEngineCorruptDatabase);
    EXPECT_EQ(abiertos(), antes);

    // Plain text is not a damaged database but no database at all, so it has its own error number.
    ASSERT_TRUE(testsupport::writeFile(anterior() + QStringLiteral("/texto.MDB"), QByteArray(2048, 'a')));
    EXPECT_FALSE(platform::ReadOnlyDatabase::open(anterior() + QStringLiteral("/texto.MDB"), error));
    EXPECT_EQ(error.number, platform::kEngineUnrecognizedFormat);
    EXPECT_FALSE(QORVA_MAIN::booEsBDAnterior(anterior() + QStringLiteral("/texto.MDB")));
    EXPECT_FALSE(QORVA_MAIN::booEsBDAnterior(ruta(QStringLiteral("QORVAR10.MDB"))));
}

// The reader runs in a child process: a Jet file damaged so that the reader crashes, loops
// writing warnings without end, or fails half-way through the rows is refused with the
// engine's "damaged" error, this program goes on, and the first run's search refuses the file
// as last year's database without writing anything.
TEST_F(RecuperacionTest, aDamagedJetFileIsRefusedAndTheStartGoesOnWithNothingWritten)
{
    const QByteArray sano =
        testsupport::readFile(testsupport::sourceDir() + QStringLiteral("/tests/main/shell/fixtures/DateTestDatabase.mdb"));
    // The offsets below are tied to this exact fixture. With another file they would hit other
    // bytes and the cases would no longer cause the failures they are named after, so a changed
    // size stops the test here.
    ASSERT_EQ(sano.size(), 274432);
    // Returns a changed copy and leaves sano alone. The cut comes first and the bytes are set
    // afterwards, so every position must lie below p_Longitud: in the rows case 0x12037 is 73783,
    // well inside the 262649 bytes kept. Without a length the whole file is kept.
    auto cambiar = [&sano](std::initializer_list<std::pair<int, char>> p_Bytes, qsizetype p_Longitud = -1) {
        QByteArray danado = sano.left(p_Longitud < 0 ? sano.size() : p_Longitud);
        for (const auto &[posicion, valor] : p_Bytes)
            danado[posicion] = valor;
        return danado;
    };
    struct Caso {
        // Shown by SCOPED_TRACE, so a failure inside the loop says which damage caused it.
        const char *caso;
        QByteArray contenido;
        bool abre;  // the catalogue can still be read; the rows cannot
    };
    // "cut short" keeps 12388 bytes: the first three pages of 4096, catalogue included, and 100
    // bytes of the fourth. The rows case is the one that opens, because its damage lies beyond
    // what opening needs.
    const QList<Caso> casos = {
        {"a crash in the catalogue", cambiar({{0x2037, char(0x40)}}), false},
        {"an endless loop of warnings", cambiar({{0x24012, char(0x47)}, {0x24025, char(0x08)}}), false},
        {"a crash in the rows", cambiar({{0x12037, char(0x40)}}, 262649), true},
        {"cut short", sano.left(3 * 4096 + 100), false},
        {"empty", QByteArray(), false},
    };
    const QString programa2009 = raiz() + QStringLiteral("/Programa 2009");
    ASSERT_TRUE(QDir().mkpath(programa2009));
    // Registers last year's program as installed. The value ends in the program's name and not in
    // a folder, so the search has to take the part before the last "/", here programa2009.
    // TipoInstalacion=LOCAL then makes it look for the database in that same folder.
    ASSERT_TRUE(platform::writeProfileString(usuario() + QStringLiteral("/KVO.INI"),
                                             QStringLiteral("PROGRAMAS DE AYUDA"), QStringLiteral("ZH61509"),
                                             programa2009 + QStringLiteral("/QORVA_2009")));
    ASSERT_TRUE(testsupport::writeFile(programa2009 + QStringLiteral("/QORVA_2009.INI"), "[Instalacion]\r\nTipoInstalacion=LOCAL\r\n"));
    const QString fichero = programa2009 + QStringLiteral("/QORVAW09.MDB");
    // The whole file is kept, not just some rows, so a write to any part of it shows up in the
    // comparison at the end of each pass.
    const QByteArray escrituraAntes = testsupport::readFile(ruta(QStringLiteral("QORVAW10.MDB")));
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.caso);
        ASSERT_TRUE(testsupport::writeFile(fichero, caso.contenido));
        platform::EngineError error;
        auto bd = platform::ReadOnlyDatabase::open(fichero, error);
        if (!caso.abre) {
            EXPECT_FALSE(bd);
            // Both numbers are accepted because the damage decides how far the reader gets: an
            // empty file has no format to recognise, while a broken catalogue does.
            EXPECT_TRUE(error.number == platform::kEngineCorruptDatabase || error.number == platform::kEngineUnrecognizedFormat)
                << error.number;
        } else {
            ASSERT_TRUE(bd) << error.description.toStdString();
            // Stays 0 if no exception comes, so a damaged table that reads without complaint fails
            // the check below. The first exception ends the loop over the tables.
            int numero = 0;
            try {
                for (const QString &tabla : bd->tableNames())
                    bd->readRows(tabla, bd->columnNames(tabla), [](const std::vector<Variant> &) {});
            } catch (const platform::EngineException &fallo) {
                numero = fallo.error().number;
            }
            EXPECT_EQ(numero, platform::kEngineCorruptDatabase);
        }
        // The first run's search in Basque: the file counts as not found; chosen in the browse
        // dialog it is refused in the user's language; the user gives up and the start goes on.
        box().clear();
        // Each pass counts its own windows and boxes, so those of the previous case must be gone.
        reiniciarModales();
        // Answers the question whether to look for the database by hand. Without a Yes the browse
        // dialog would not open.
        box().queueAnswer(platform::MsgAnswer::Yes);
        bool elegido = false;
        alMostrarModal([&](QWidget *p_Ventana) {
            // std::exchange gives the old value, so the first browse dialog gets past this line
            // and later ones return at once. The name is tested first, so another window does not
            // use up the one choice. The second dialog is therefore left without a file, which
            // stands for the user giving up.
            if (p_Ventana->objectName() != QLatin1String("F_BUSCAR_BD") || std::exchange(elegido, true))
                return;
            p_Ventana->findChild<QLineEdit *>(QStringLiteral("Txt(0)"))->setText(fichero);
            p_Ventana->findChild<QPushButton *>(QStringLiteral("Cmd(1)"))->click();
        });
        platform::setIdiomaEjecucion(QStringLiteral("E"));
        // Puts Spanish back at the end of each pass, also when an ASSERT leaves the test early, so
        // Basque does not reach the tests that follow.
        const auto castellano = qScopeGuard([] { platform::setIdiomaEjecucion(QStringLiteral("C")); });
        // True means that the start may continue, not that anything was recovered.
        EXPECT_TRUE(QORVA_MAIN::RecuperarDatosEjercicioAnterior(QStringLiteral("E")));
        // Twice, because a refused file brings the dialog back for another choice.
        EXPECT_EQ(modales(), QStringList({QStringLiteral("F_BUSCAR_BD"), QStringLiteral("F_BUSCAR_BD")}));
        // The question about the installation is expected in Spanish even in this Basque run; the
        // refusal of the chosen file comes in Basque.
        ASSERT_EQ(box().shown().size(), 2) << cajas().join(u'\n').toStdString();
        EXPECT_TRUE(box().shown().first().text.startsWith(QStringLiteral("No se ha encontrado la instalación")));
        EXPECT_EQ(box().shown().last().text, QStringLiteral("Aukeratutako datu-basea ez dagokio aurreko ekitaldiko programari"));
        EXPECT_EQ(testsupport::readFile(ruta(QStringLiteral("QORVAW10.MDB"))), escrituraAntes);
    }
}

// The copy adds to what is there: a row whose key this year already has is left as it is and
// counted for the closing message. SOLO_2009, which this year's design lacks, must not stop the
// copy.
TEST_F(RecuperacionTest, theCopyTakesTheFourTablesByColumnNameAndKeepsThisYearsRows)
{
    auto rd = formulario(anterior() + QStringLiteral("/QORVAW09.MDB"));
    rd->findChild<QPushButton *>(QStringLiteral("Cmd(1)"))->click();
    // Both flags false means that the form is done and the program may go on. A failed copy also
    // ends the form but sets booTerminar.
    EXPECT_FALSE(rd->booActivo);
    EXPECT_FALSE(rd->booTerminar);
    EXPECT_EQ(filas(QStringLiteral("SELECT NIF, NOMBRE, MUN, COD_MUN FROM PERSONAS ORDER BY NIF")),
              QStringList({QStringLiteral("11111111H|NOMBRE DE ESTE AÑO||0"), QStringLiteral("22222222J|ARRATE S.L.|ARANTZAGA|7")}));
    EXPECT_EQ(filas(QStringLiteral("SELECT TIPO, NIF, NOM_CONTACTO FROM PRESENTADORES")),
              QStringList({QStringLiteral("PRESENTADOR|22222222J|Miren")}));
    // NIF_REPR_L is not among the declarants' columns carried over.
    EXPECT_EQ(filas(QStringLiteral("SELECT NIF, NIF_REPR_L, TEL_CONTACTO FROM DECLARANTES ORDER BY NIF")),
              QStringList({QStringLiteral("11111111H||"), QStringLiteral("22222222J||944000000")}));
    // OPERADORES was filled by position, so matching NIF_DECL, NIF and NOMBRE here shows that each
    // value reached its own column.
    EXPECT_EQ(filas(QStringLiteral("SELECT NIF_DECL, NIF, NOMBRE FROM OPERADORES")),
              QStringList({QStringLiteral("22222222J|FR999|LA FABRIQUE")}));
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM DECLARACIONES")), QStringList({QStringLiteral("0")}));
    ASSERT_EQ(box().shown().size(), 1) << cajas().join(u'\n').toStdString();
    EXPECT_EQ(box().shown().first().title, "Modelo 349 - Ejercicio 2011");
    // The message ends with the rows kept from this year. 11111111H was in both years in the two
    // tables, hence 1 and 1.
    EXPECT_TRUE(box().shown().first().text.endsWith(QStringLiteral("PERSONAS: 1\r\nDECLARANTES: 1")))
        << box().shown().first().text.toStdString();
}

TEST_F(RecuperacionTest, aCopyThatFailsCopiesNothingAndTheProgramMustEnd)
{
    // A name too long for this year's design.
    const QString malo = anterior() + QStringLiteral("/malo/QORVAW09.MDB");
    ASSERT_TRUE(QDir().mkpath(anterior() + QStringLiteral("/malo")));
    crearAnterior(malo);
    {
        // The inner block closes the file before the form opens it.
        platform::EngineError error;
        auto bd = platform::Database::open(malo, false, false, error);
        ASSERT_TRUE(bd);
        // The overlong value is the operator's NIF. The table is made again with a NIF of 60
        // characters so that last year's file can hold 40 nines, which this year's column then
        // refuses.
        bd->execute(QStringLiteral("ALTER TABLE OPERADORES RENAME TO OPERADORES_VIEJO"));
        bd->execute(QStringLiteral("CREATE TABLE OPERADORES (NIF_DECL TEXT(9), NIF TEXT(60), COD_PAIS TEXT(2), NOMBRE TEXT(40))"));
        bd->execute(QStringLiteral("INSERT INTO OPERADORES VALUES ('22222222J', ?, 'FR', 'X')"),
                    {QString(40, u'9')});
    }
    const QStringList antes = filas(QStringLiteral("SELECT NIF, NOMBRE FROM PERSONAS"));
    auto rd = formulario(malo, QStringLiteral("E"));
    rd->findChild<QPushButton *>(QStringLiteral("Cmd(1)"))->click();
    EXPECT_TRUE(rd->booTerminar);
    EXPECT_FALSE(rd->booActivo);
    // The persons and presenters of this file are good, yet none may remain: one bad row in
    // OPERADORES undoes the whole copy.
    EXPECT_EQ(filas(QStringLiteral("SELECT NIF, NOMBRE FROM PERSONAS")), antes);
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM PRESENTADORES")), QStringList({QStringLiteral("0")}));
    ASSERT_EQ(box().shown().size(), 2) << cajas().join(u'\n').toStdString();
    EXPECT_EQ(box().shown().at(0).title, "Recuperar Año Anterior");
    // The expected text is fetched from the program's own messages with the form's language, and
    // the next check makes sure that it really is the Basque one.
    EXPECT_EQ(box().shown().at(1).text, QORVA_MAIN::strObtenerMensaje(QStringLiteral("PAN"), 22, QStringLiteral("E")));
    EXPECT_TRUE(box().shown().at(1).text.startsWith(QStringLiteral("Ezin izan da")));

    // "NO deseo recuperarlos." copies nothing.
    box().clear();
    auto no = formulario(anterior() + QStringLiteral("/QORVAW09.MDB"));
    // Declining leaves the same flags as a good copy, so the program goes on. PRESENTADORES tells
    // the two apart: last year's file has one presenter, and a copy would have brought it.
    no->findChild<QPushButton *>(QStringLiteral("Cmd(2)"))->click();
    EXPECT_FALSE(no->booActivo);
    EXPECT_FALSE(no->booTerminar);
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM PRESENTADORES")), QStringList({QStringLiteral("0")}));
    EXPECT_TRUE(box().shown().isEmpty());
}

// Follows the search from the best case to the worst: found through the network folder, not found
// in a local folder, not registered, and at last chosen by hand. The steps change the same INI
// files in turn, so their order matters.
TEST_F(RecuperacionTest, lastYearsDatabaseIsFoundThroughItsSettingsOrAskedFor)
{
    const QString programa2009 = raiz() + QStringLiteral("/Programa 2009");
    const QString red = raiz() + QStringLiteral("/Red Compartida");
    ASSERT_TRUE(QDir().mkpath(programa2009));
    ASSERT_TRUE(QDir().mkpath(red));
    crearAnterior(red + QStringLiteral("/QORVAW09.MDB"));
    const QString kvo = usuario() + QStringLiteral("/KVO.INI");
    ASSERT_TRUE(platform::writeProfileString(kvo, QStringLiteral("PROGRAMAS DE AYUDA"), QStringLiteral("ZH61509"),
                                             programa2009 + QStringLiteral("/QORVA_2009")));
    const QString ini2009 = programa2009 + QStringLiteral("/QORVA_2009.INI");
    // The type is written in lower case with blanks around it, and the folder has a space in its
    // name; the search must still read it as a network installation and use the path whole.
    ASSERT_TRUE(testsupport::writeFile(ini2009, ("[Instalacion]\r\nTipoInstalacion=  red \r\nCarpetaRed=" + red + "\r\n").toUtf8()));
    // Makes a new searcher with the same settings for each call, so one search cannot influence
    // the next. The default folder "/nada" is there so that it supplies no database, and a find
    // must come from the settings or the dialog.
    auto buscar = [] {
        clsObtenerBdAnterior localizador;
        localizador.strBaseDatosEscritura = QStringLiteral("QORVAW09.MDB");
        localizador.StrFicheroINI = QStringLiteral("QORVA_2009.INI");
        localizador.strRutaInstalacionDefecto = QStringLiteral("/nada");
        localizador.strTituloAplicacion = QStringLiteral("Modelo 349");
        localizador.colCodigos << QStringLiteral("ZH61509");
        QString encontrada;
        // The call fills encontrada, so it has to finish before the pair is built; the order in
        // which arguments of one call are evaluated is not fixed.
        const bool hallada = localizador.booObtenerBdEjAnterior(encontrada);
        return std::make_pair(hallada, encontrada);
    };
    EXPECT_EQ(buscar(), std::make_pair(true, red + QStringLiteral("/QORVAW09.MDB")));
    EXPECT_TRUE(box().shown().isEmpty());

    // A local installation of last year: its own folder, with the trailing "/".
    ASSERT_TRUE(testsupport::writeFile(ini2009, "[Instalacion]\r\nTipoInstalacion=LOCAL\r\n"));
    EXPECT_EQ(KVG_FINI::strCarpetaRedPrograma(QStringLiteral("ZH61509"), QStringLiteral("QORVA_2009.INI")),
              programa2009 + u'/');
    // No database there: the question; No ends the search and nothing is offered.
    box().queueAnswer(platform::MsgAnswer::No);
    // The database in the network folder still exists, but a LOCAL installation must not lead
    // there.
    EXPECT_EQ(buscar(), std::make_pair(false, QString()));
    ASSERT_EQ(box().shown().size(), 1);
    EXPECT_EQ(box().shown().first().buttons, platform::MsgButtons::YesNo);
    EXPECT_TRUE(box().shown().first().text.startsWith(QStringLiteral("No se ha encontrado la instalación")));
    // Not registered: asked too; Yes opens the browse dialog, which is cancelled.
    box().clear();
    ASSERT_TRUE(platform::deleteProfileKey(kvo, QStringLiteral("PROGRAMAS DE AYUDA"), QStringLiteral("ZH61509")));
    // An unregistered program gives an empty folder, not the default one.
    EXPECT_EQ(KVG_FINI::strCarpetaRedPrograma(QStringLiteral("ZH61509"), QStringLiteral("QORVA_2009.INI")), "");
    box().queueAnswer(platform::MsgAnswer::Yes);
    alMostrarModal();
    EXPECT_EQ(buscar(), std::make_pair(false, QString()));
    EXPECT_EQ(modales(), QStringList({QStringLiteral("F_BUSCAR_BD")}));

    // The browse dialog chooses a file of the right name; one that is not last year's is refused.
    reiniciarModales();
    box().clear();
    const QString otroSitio = raiz() + QStringLiteral("/otro/qorvaw09.mdb");
    ASSERT_TRUE(QDir().mkpath(raiz() + QStringLiteral("/otro")));
    // A file with last year's name, in lower case, and another database's content. It gets past
    // the dialog's check of the name, which ignores case, and is stopped by the check of the
    // content.
    ASSERT_TRUE(QFile::copy(ruta(QStringLiteral("QORVAR10.MDB")), otroSitio));
    const QString bueno = anterior() + QStringLiteral("/QORVAW09.MDB");
    QStringList elegidos = {otroSitio, bueno};
    alMostrarModal([&elegidos](QWidget *p_Ventana) {
        // takeFirst needs a list that is not empty, so a third dialog would be left alone. The
        // list is captured by reference and shrinks with each dialog: otroSitio first, then bueno.
        if (p_Ventana->objectName() != QLatin1String("F_BUSCAR_BD") || elegidos.isEmpty())
            return;
        p_Ventana->findChild<QLineEdit *>(QStringLiteral("Txt(0)"))->setText(elegidos.takeFirst());
        p_Ventana->findChild<QPushButton *>(QStringLiteral("Cmd(1)"))->click();
    });
    box().queueAnswer(platform::MsgAnswer::Yes);
    EXPECT_EQ(buscar(), std::make_pair(true, bueno));
    EXPECT_EQ(modales(), QStringList({QStringLiteral("F_BUSCAR_BD"), QStringLiteral("F_BUSCAR_BD")}));
    // cajas() gives each box as its title, "|" and its text.
    EXPECT_TRUE(cajas().contains(QStringLiteral(
        "Tremorako Lurralde Batzarra|La base de datos escogida no corresponde al programa del ejercicio anterior")))
        << cajas().join(u'\n').toStdString();
}

TEST_F(RecuperacionTest, theBrowseDialogWantsAnExistingFileWithLastYearsName)
{
    ASSERT_TRUE(QFile::copy(ruta(QStringLiteral("QORVAR10.MDB")), anterior() + QStringLiteral("/OTRO.MDB")));
    struct Caso {
        QString texto;
        bool aceptado;
        QString caja;
    };
    // One case for each way out: no such file, a file that exists under another name, and the
    // right one. OTRO.MDB is a real database, so its name is the reason for the refusal.
    const QList<Caso> casos = {
        {anterior() + QStringLiteral("/NOESTA.MDB"), false, QStringLiteral("No existe el fichero.")},
        {anterior() + QStringLiteral("/OTRO.MDB"), false, QStringLiteral("Nombre de Fichero incorrecto. 'QORVAW09.MDB'")},
        {anterior() + QStringLiteral("/QORVAW09.MDB"), true, {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.texto.toStdString());
        box().clear();
        // A new dialog for each case, so booAceptado cannot carry over from the one before.
        F_BUSCAR_BD dialogo;
        dialogo.strAplicacion = QStringLiteral("Modelo 349");
        // strBDE works both ways. It goes in as the name to look for, of which the file name
        // counts and not the folder, since the accepted file lies elsewhere; it comes out as the
        // path the user chose.
        dialogo.strBDE = QStringLiteral("/home/QORVAW09.MDB");
        dialogo.show();
        EXPECT_EQ(dialogo.windowTitle(), "Modelo 349 - Recuperación de datos de la versión anterior.");
        dialogo.findChild<QLineEdit *>(QStringLiteral("Txt(0)"))->setText(caso.texto);
        dialogo.findChild<QPushButton *>(QStringLiteral("Cmd(1)"))->click();
        EXPECT_EQ(dialogo.booAceptado, caso.aceptado);
        EXPECT_EQ(box().texts(), caso.caja.isEmpty() ? QStringList() : QStringList({caso.caja}));
        if (caso.aceptado) {
            EXPECT_EQ(dialogo.strBDE, caso.texto);
        }
    }
}

}  // namespace

// The copy itself, without the window or the program: into any database of this year's
// design, keeping what is already there, and nothing at all when last year's file fails.
TEST(clsCopiaEjercicioAnterior, copiesIntoAStandaloneDatabaseKeepsItsRowsAndOnAFailureCopiesNothing)
{
    // Declared before destino, so at the end the database is closed first and the folder removed
    // after it.
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString plantilla = testsupport::distDir() + QStringLiteral("/QORVAW10VB.MDB");
    const QString anterior = carpeta.filePath(QStringLiteral("QORVAW09.MDB"));
    const QString actual = carpeta.filePath(QStringLiteral("QORVAW10.MDB"));
    ASSERT_TRUE(QFile::copy(plantilla, anterior));
    ASSERT_TRUE(QFile::copy(plantilla, actual));
    platform::EngineError error;
    {
        auto bd = platform::Database::open(anterior, false, false, error);
        ASSERT_TRUE(bd);
        bd->execute(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'VIEJO'), ('22222222J', 'ARRATE S.L.')"));
        bd->execute(QStringLiteral("INSERT INTO DECLARANTES (NIF) VALUES ('22222222J')"));
        bd->execute(QStringLiteral("INSERT INTO OPERADORES VALUES ('22222222J', 'FR999', 'FR', 'LA FABRIQUE')"));
    }
    auto destino = platform::Database::open(actual, false, false, error);
    ASSERT_TRUE(destino);
    // The same key as last year's VIEJO, so the copy has one row to leave alone.
    destino->execute(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'NUEVO')"));
    // Joins the first two columns, so each query given to it must select at least two.
    auto leer = [&](const QString &p_strSQL) {
        QStringList resultado;
        auto lector = destino->read(p_strSQL);
        while (lector.next())
            resultado << lector.text(0) + u'|' + lector.text(1);
        return resultado;
    };
    EXPECT_TRUE(clsCopiaEjercicioAnterior::booEsAnterior(anterior));
    QStringList conservadas;
    ASSERT_TRUE(clsCopiaEjercicioAnterior::booCopiar(anterior, *destino, {}, conservadas));
    // Only tables with kept rows are named: DECLARANTES had no clash and does not appear.
    EXPECT_EQ(conservadas, QStringList{QStringLiteral("PERSONAS: 1")});
    EXPECT_EQ(leer(QStringLiteral("SELECT NIF, NOMBRE FROM PERSONAS ORDER BY NIF")),
              (QStringList{QStringLiteral("11111111H|NUEVO"), QStringLiteral("22222222J|ARRATE S.L.")}));
    EXPECT_EQ(leer(QStringLiteral("SELECT NIF, NOMBRE FROM OPERADORES")), QStringList{QStringLiteral("FR999|LA FABRIQUE")});

    // Last year's operators gone: not last year's database, and the copy throws before writing.
    destino->execute(QStringLiteral("DELETE FROM OPERADORES"));
    destino->execute(QStringLiteral("DELETE FROM DECLARANTES"));
    destino->execute(QStringLiteral("DELETE FROM PERSONAS WHERE NIF = '22222222J'"));
    {
        auto bd = platform::Database::open(anterior, false, false, error);
        ASSERT_TRUE(bd);
        bd->execute(QStringLiteral("DROP TABLE OPERADORES"));
    }
    EXPECT_FALSE(clsCopiaEjercicioAnterior::booEsAnterior(anterior));
    // A marker value: if the copy throws, the caller's list must come back untouched.
    conservadas = QStringList{QStringLiteral("antes")};
    EXPECT_ANY_THROW(clsCopiaEjercicioAnterior::booCopiar(anterior, *destino, {}, conservadas));
    EXPECT_EQ(conservadas, QStringList{QStringLiteral("antes")});
    EXPECT_EQ(leer(QStringLiteral("SELECT NIF, NOMBRE FROM PERSONAS ORDER BY NIF")), QStringList{QStringLiteral("11111111H|NUEVO")});
}
