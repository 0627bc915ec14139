// The database converter on real database files of a small design of its own.

#include "ClsConversionBD.h"
#include "MessageBox.h"
#include "ReemplazoBD.h"
#include "StorageEngine.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// Version 1 of the design: PADRE(ID, NOMBRE), HIJO(ID, PADRE -> PADRE.ID, IMPORTE), T_VERSION,
// REF(C). Version 2 adds PADRE.NOTA (with a default), narrows PADRE.NOMBRE, moves HIJO's columns
// around and drops HIJO.VIEJA.
const char *const kDisenoV1 =
    "CREATE TABLE PADRE (ID LONG NOT NULL PRIMARY KEY, NOMBRE TEXT(20) COLLATE JET);"
    "CREATE TABLE HIJO (ID LONG NOT NULL PRIMARY KEY, PADRE LONG REFERENCES PADRE (ID) ON DELETE CASCADE,"
    " IMPORTE CURRENCY, VIEJA TEXT(5));"
    "CREATE TABLE T_VERSION (NUMERO LONG NOT NULL PRIMARY KEY);"
    "CREATE TABLE REF (C TEXT(5) NOT NULL PRIMARY KEY);"
    "CREATE VIEW VISTA AS SELECT ID FROM PADRE;"
    "INSERT INTO T_VERSION VALUES (1); INSERT INTO REF VALUES ('old');";
// The seeded rows tell the designs apart after a transfer: the highest NUMERO is 2 here against 1,
// and REF holds 'new' against 'old'. With IMPORTE first in HIJO, a copy by position would put the
// ID 10 into IMPORTE, so correct rows prove that columns are matched by name.
const char *const kDisenoV2 =
    "CREATE TABLE PADRE (ID LONG NOT NULL PRIMARY KEY, NOMBRE TEXT(10) COLLATE JET, NOTA TEXT(10) DEFAULT 'nueva');"
    "CREATE TABLE HIJO (IMPORTE CURRENCY, ID LONG NOT NULL PRIMARY KEY, PADRE LONG REFERENCES PADRE (ID) ON DELETE CASCADE);"
    "CREATE TABLE T_VERSION (NUMERO LONG NOT NULL PRIMARY KEY);"
    "CREATE TABLE REF (C TEXT(5) NOT NULL PRIMARY KEY);"
    "INSERT INTO T_VERSION VALUES (1); INSERT INTO T_VERSION VALUES (2); INSERT INTO REF VALUES ('new');";

// Gives each test its own folder, a message box whose shown boxes can be read back, and a
// converter with the design's four tables registered. Results are read from the database files
// through the storage engine, not taken from the converter's answer alone.
class ConversionTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works without its
        // folder.
        ASSERT_TRUE(m_dir.isValid());
        registrar(m_conversor);
    }
    // The flag parts the tables whose rows are carried over, PADRE and HIJO, from the reference
    // tables, which keep the destination's rows. PADRE comes before HIJO, whose rows refer to it.
    static void registrar(ClsConversionBD &p_Conversor)
    {
        p_Conversor.booAgregarTabla(QStringLiteral("PADRE"), true);
        p_Conversor.booAgregarTabla(QStringLiteral("HIJO"), true);
        p_Conversor.booAgregarTabla(QStringLiteral("T_VERSION"), false);
        p_Conversor.booAgregarTabla(QStringLiteral("REF"), false);
    }
    QString ruta(const QString &p_strNombre) const { return m_dir.path() + u'/' + p_strNombre; }
    QString crear(const QString &p_strNombre, const char *p_Diseno, const QString &p_strMas = {})
    {
        platform::EngineError error;
        auto bd = platform::Database::create(ruta(p_strNombre), error);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value; the test bd below keeps a failed creation from being dereferenced.
        EXPECT_TRUE(bd) << error.description.toStdString();
        if (bd) {
            bd->executeScript(QString::fromLatin1(p_Diseno));
            if (!p_strMas.isEmpty())
                bd->executeScript(p_strMas);
        }
        return ruta(p_strNombre);
    }
    // Version 1 data with two parents and one child each. The amounts 12.5 and -3 show whether
    // fraction and sign survive, and VIEJA holds a value and a NULL for a column that version 2
    // does not have.
    QString conDatos(const QString &p_strNombre)
    {
        return crear(p_strNombre, kDisenoV1,
                     QStringLiteral("INSERT INTO PADRE VALUES (1, 'Uno'); INSERT INTO PADRE VALUES (2, 'Dos');"
                                    "INSERT INTO HIJO VALUES (10, 1, 12.5, 'x'); INSERT INTO HIJO VALUES (11, 2, -3, NULL);"));
    }
    // Gives one string per row with the fields joined by '|', in the order the query returns them,
    // which is why queries for several rows carry an ORDER BY.
    static QStringList filas(const QString &p_strBD, const QString &p_strSQL)
    {
        platform::EngineError error;
        auto bd = platform::Database::open(p_strBD, false, true, error);
        if (!bd)
            return {QStringLiteral("<no abre>")};
        QStringList resultado;
        auto lector = bd->read(p_strSQL);
        while (lector.next()) {
            QStringList valores;
            for (int i = 0; i < lector.fieldCount(); ++i)
                valores << lector.text(i);
            resultado << valores.join(u'|');
        }
        return resultado;
    }
    // Title and text are joined by '|', so a box without a title reads as "|text".
    QStringList cajas() const
    {
        QStringList resultado;
        for (const auto &caja : m_box.box().shown())
            resultado << caja.title + u'|' + caja.text;
        return resultado;
    }
    // Lists what a transfer may leave behind, by the two name prefixes; the files the tests make
    // themselves have other names and are not counted.
    QStringList temporales() const
    {
        return QDir(m_dir.path()).entryList({QStringLiteral("KVO*"), QStringLiteral("QORVA_TMP_*")}, QDir::Files);
    }

    // Declared first and so destroyed last: the folder outlives the converter and the message box.
    QTemporaryDir m_dir;
    // Mutable because cajas is const and still has to go through it.
    mutable platform::ScopedMessageBox m_box;
    ClsConversionBD m_conversor;
};

TEST_F(ConversionTest, registrationNormalisesNamesRefusesRepeatsAndClearsTransferAll)
{
    // A converter of its own, as the fixture's already has four tables and the count below must
    // start from none.
    ClsConversionBD conversor;
    conversor.booTransferirTodas = true;
    EXPECT_TRUE(conversor.booAgregarTabla(QStringLiteral("  personas "), true));
    EXPECT_FALSE(conversor.booTransferirTodas);
    // Set again so that the refused registration, too, is seen to clear it.
    conversor.booTransferirTodas = true;
    EXPECT_FALSE(conversor.booAgregarTabla(QStringLiteral("Personas"), false));
    EXPECT_FALSE(conversor.booTransferirTodas);
    EXPECT_EQ(conversor.lngTablasRegistradas(), 1);
    // One refusal accounts for both boxes: the first is titled with the method's name, the second
    // has no title and gives the name trimmed and in capitals, "  personas " and "Personas" both
    // being PERSONAS.
    ASSERT_EQ(cajas().size(), 2);
    EXPECT_TRUE(cajas().at(0).startsWith(QStringLiteral("booAgregarTabla|")));
    EXPECT_EQ(cajas().at(1), "|Nombre de Tabla repetido 'PERSONAS'.");
}

TEST_F(ConversionTest, theVersionIsTheLargestNumberAndZeroAfterABoxOtherwise)
{
    struct Caso {
        const char *caso;
        QString fichero;
        int32_t version;
        QString titulo;
    };
    // The first case has the rows 1 and 2 and must give 2 without a box; the others cannot give a
    // number, so they expect 0 and one box.
    const QList<Caso> casos = {
        {"two rows", crear(QStringLiteral("v2.MDB"), kDisenoV2), 2, QString()},
        {"missing file", ruta(QStringLiteral("no.MDB")), 0, QStringLiteral("Nueva Versión")},
        {"no rows", crear(QStringLiteral("vacia.MDB"), "CREATE TABLE T_VERSION (NUMERO LONG NOT NULL PRIMARY KEY);"), 0,
         QStringLiteral("Nueva Versión")},
        {"no table", crear(QStringLiteral("sin.MDB"), "CREATE TABLE X (A LONG);"), 0, QStringLiteral("Nueva Versión")},
        // A view of that name is not read: it could be one that never ends.
        {"a view", crear(QStringLiteral("vista.MDB"), "CREATE VIEW T_VERSION AS SELECT 7 AS NUMERO;"), 0,
         QStringLiteral("Nueva Versión")},
    };
    // A file that exists but is no database: 4096 bytes of the same letter.
    QFile basura(ruta(QStringLiteral("basura.MDB")));
    ASSERT_TRUE(basura.open(QIODevice::WriteOnly));
    basura.write(QByteArray(4096, 'z'));
    basura.close();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.caso);
        // Emptied for each case, so that the count of one box below belongs to that case alone.
        m_box->clear();
        EXPECT_EQ(m_conversor.lngVersionBD(caso.fichero), caso.version);
        if (caso.titulo.isEmpty()) {
            EXPECT_TRUE(cajas().isEmpty());
        } else {
            ASSERT_EQ(m_box->shown().size(), 1);
            EXPECT_EQ(m_box->shown().first().title, caso.titulo);
        }
    }
    // Kept out of the table because just the zero is required here, not the number or the title of
    // the boxes.
    EXPECT_EQ(m_conversor.lngVersionBD(basura.fileName()), 0);
}

TEST_F(ConversionTest, anOlderSourceIsCarriedIntoTheNewDesignByColumnName)
{
    const QString origen = conDatos(QStringLiteral("origen.MDB"));
    // The row 9 is there to disappear: the carried tables must end with the source's rows, not
    // with a mixture of both.
    const QString destino = crear(QStringLiteral("destino.MDB"), kDisenoV2,
                                  QStringLiteral("INSERT INTO PADRE VALUES (9, 'Borrar', 'z')"));
    const QByteArray origenAntes = testsupport::readFile(origen);

    // Version 1 going into version 2 is what makes this a conversion and not a plain copy. The
    // boxes shown are added to the failure text, since they hold the reason.
    ASSERT_TRUE(m_conversor.booTranspasarDatos(origen, destino)) << cajas().join(u'\n').toStdString();
    EXPECT_TRUE(cajas().isEmpty());
    // NOTA does not exist in the source, so both rows take the column's default, 'nueva'.
    EXPECT_EQ(filas(destino, QStringLiteral("SELECT ID, NOMBRE, NOTA FROM PADRE ORDER BY ID")),
              QStringList({QStringLiteral("1|Uno|nueva"), QStringLiteral("2|Dos|nueva")}));
    EXPECT_EQ(filas(destino, QStringLiteral("SELECT ID, PADRE, IMPORTE FROM HIJO ORDER BY ID")),
              QStringList({QStringLiteral("10|1|12.5"), QStringLiteral("11|2|-3")}));
    // Reference tables keep the destination's rows: the new version and the new codes.
    EXPECT_EQ(filas(destino, QStringLiteral("SELECT MAX(NUMERO) FROM T_VERSION")), QStringList({QStringLiteral("2")}));
    EXPECT_EQ(filas(destino, QStringLiteral("SELECT C FROM REF")), QStringList({QStringLiteral("new")}));
    // The source must be left as it was to the last byte, not merely with the same rows.
    EXPECT_EQ(testsupport::readFile(origen), origenAntes);
    EXPECT_TRUE(temporales().isEmpty());
}

TEST_F(ConversionTest, equalVersionsMakeTheDestinationACopyOfTheSource)
{
    // No table is registered here, which shows that the copy between equal versions does not
    // depend on the registration. Both files are at version 1, and the destination starts without
    // the source's rows, so equal bytes can come just from the copy.
    ClsConversionBD sinTablas;
    const QString origen = conDatos(QStringLiteral("origen.MDB"));
    const QString destino = crear(QStringLiteral("destino.MDB"), kDisenoV1);
    ASSERT_TRUE(sinTablas.booTranspasarDatos(origen, destino));
    EXPECT_EQ(testsupport::readFile(destino), testsupport::readFile(origen));
    EXPECT_TRUE(temporales().isEmpty());
}

TEST_F(ConversionTest, aRefusedTransferLeavesTheDestinationByteForByte)
{
    struct Caso {
        const char *caso;
        // Receives a source that is already filled and must set the destination; it may also put
        // another source in its place.
        std::function<void(ConversionTest &, QString &, QString &)> preparar;
        QString mensaje;
    };
    const QList<Caso> casos = {
        {"unregistered table",
         [](ConversionTest &t, QString &, QString &d) {
             // OTRA is in the destination but was not registered by the fixture.
             d = t.crear(QStringLiteral("d1.MDB"), kDisenoV2, QStringLiteral("CREATE TABLE OTRA (X LONG)"));
         },
         QStringLiteral("|No se encuentra la tabla 'OTRA'.")},
        {"registered table missing",
         [](ConversionTest &t, QString &, QString &d) {
             // Without REF the destination has three tables against the four registered, the two
             // numbers in the expected message.
             d = t.crear(QStringLiteral("d2.MDB"), kDisenoV2, QStringLiteral("DROP TABLE REF"));
         },
         QStringLiteral("|El número de tablas de la BD 3 es diferente al de tablas consignadas 4.")},
        {"missing source",
         [](ConversionTest &t, QString &o, QString &d) {
             // Just a path: no file is created there.
             o = t.ruta(QStringLiteral("falta.MDB"));
             d = t.crear(QStringLiteral("d3.MDB"), kDisenoV2);
         },
         QStringLiteral("Copia Registro de Tablas|")},
        {"a source value that does not fit",
         [](ConversionTest &t, QString &o, QString &d) {
             // The name has 16 characters: it fits the TEXT(20) of version 1 but not the TEXT(10)
             // of version 2, so the failure comes when the data is being copied.
             o = t.crear(QStringLiteral("o4.MDB"), kDisenoV1,
                         QStringLiteral("INSERT INTO PADRE VALUES (1, 'Quince caractere')"));
             d = t.crear(QStringLiteral("d4.MDB"), kDisenoV2);
         },
         QStringLiteral("Copia Registro de Tablas|")},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.caso);
        // The pointer difference is the case's index, so the sources are o_0.MDB to o_3.MDB and do
        // not collide.
        QString origen = conDatos(QStringLiteral("o_%1.MDB").arg(&caso - casos.data()));
        QString destino;
        caso.preparar(*this, origen, destino);
        // Taken after preparar, which creates the destination, and before the transfer, so it is
        // the state a refusal must keep.
        const QByteArray antes = testsupport::readFile(destino);
        m_box->clear();
        EXPECT_FALSE(m_conversor.booTranspasarDatos(origen, destino));
        EXPECT_EQ(testsupport::readFile(destino), antes);
        ASSERT_FALSE(cajas().isEmpty());
        // The last box is compared, as others may come before the one that gives the reason.
        EXPECT_TRUE(cajas().last().startsWith(caso.mensaje)) << cajas().join(u'\n').toStdString();
        EXPECT_TRUE(temporales().isEmpty());
    }

    // With every table let through, the unregistered one is simply kept.
    m_box->clear();
    m_conversor.booTransferirTodas = true;
    // The destination of the first case, with its extra table OTRA, is used again: its refusal
    // left it unchanged.
    const QString destino = ruta(QStringLiteral("d1.MDB"));
    EXPECT_TRUE(m_conversor.booTranspasarDatos(conDatos(QStringLiteral("o5.MDB")), destino));
    EXPECT_EQ(filas(destino, QStringLiteral("SELECT COUNT(*) FROM PADRE")), QStringList({QStringLiteral("2")}));
}

TEST_F(ConversionTest, emptyPathsAreBothNamed)
{
    // Both paths are checked before the refusal, so one call names the two missing parameters
    // instead of stopping at the first.
    EXPECT_FALSE(m_conversor.booTranspasarDatos({}, {}));
    EXPECT_EQ(cajas(), QStringList({QStringLiteral("|Debe establecer el parametro 'strBD_Origen'."),
                                    QStringLiteral("|Debe establecer el parametro 'strBD_Destino'.")}));
}

TEST_F(ConversionTest, aDestinationOpenInAnotherProgramIsRefusedAndUnchanged)
{
    const QString origen = conDatos(QStringLiteral("origen.MDB"));
    const QString destino = crear(QStringLiteral("destino.MDB"), kDisenoV2);
    const QByteArray antes = testsupport::readFile(destino);
    QProcess otro;
    // The file is held by a separate process, and merely in shared mode: even that must stop the
    // destination from being replaced.
    otro.start(QStringLiteral(STORAGE_LOCK_HOLDER), {destino, QStringLiteral("shared")});
    // Waits for the other program's "open" line; without it the transfer could start before the
    // file is held, and the result would depend on timing.
    ASSERT_TRUE(otro.waitForReadyRead(10000));
    ASSERT_EQ(otro.readLine().trimmed(), "open");

    EXPECT_FALSE(m_conversor.booTranspasarDatos(origen, destino));
    ASSERT_FALSE(cajas().isEmpty());
    EXPECT_TRUE(cajas().last().contains(QStringLiteral("está abierta en otro programa")))
        << cajas().join(u'\n').toStdString();
    // The other program is let go by closing its input, with up to five seconds to end, before the
    // destination is compared.
    otro.closeWriteChannel();
    otro.waitForFinished(5000);
    EXPECT_EQ(testsupport::readFile(destino), antes);
    EXPECT_TRUE(temporales().isEmpty());
}

// A hook that claims the transfer as done without touching a file. It counts its calls and keeps
// the destination it was given, so a test can see how the converter used it.
class Gancho : public ConversorPersonalizado {
public:
    bool booTraspasarDatos(ClsConversionBD &, QString &, QString &p_strDestino, QString &p_strNuevoOrigen,
                           bool &p_booError) override
    {
        ++llamadas;
        destino = p_strDestino;
        // The emptied new source together with the true result tells the converter that nothing is
        // left for it to transfer.
        p_strNuevoOrigen.clear();
        p_booError = marcarError;
        return true;
    }
    int llamadas = 0;
    QString destino;
    bool marcarError = false;
};

TEST_F(ConversionTest, aHookThatDidTheWholeTransferDecidesTheResult)
{
    auto gancho = std::make_shared<Gancho>();
    // The test and the converter share the object, so the test can read its counters and change
    // marcarError between transfers.
    m_conversor.objConversorPersonalizado = gancho;
    const QString origen = conDatos(QStringLiteral("origen.MDB"));
    const QString destino = crear(QStringLiteral("destino.MDB"), kDisenoV2);
    const QByteArray antes = testsupport::readFile(destino);
    EXPECT_TRUE(m_conversor.booTranspasarDatos(origen, destino));
    EXPECT_EQ(gancho->llamadas, 1);
    EXPECT_EQ(gancho->destino, destino);
    // As the hook writes nothing, equal bytes prove that the converter did not go on with a
    // transfer of its own.
    EXPECT_EQ(testsupport::readFile(destino), antes);
    // The hook still returns true; the error flag alone turns the result into false.
    gancho->marcarError = true;
    EXPECT_FALSE(m_conversor.booTranspasarDatos(origen, destino));
}

// A copy the disk cuts short is a failure, whether the cut falls in a direct write or in the
// last buffered bytes (a file shorter than the buffer, or the tail after whole megabytes).
TEST(ReemplazoBD, aCopyCutShortByTheDiskIsAFailure)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The limits fall at 5904 bytes for the first size and at 1 MiB plus 4096 for the second, so
    // there the first megabyte is written whole and the cut comes in the tail.
    for (const qsizetype tamano : {qsizetype(10000), qsizetype((1 << 20) + 8192)}) {
        const QString origen = dir.filePath(QStringLiteral("origen"));
        const QString destino = dir.filePath(QStringLiteral("destino"));
        // Both files are written before the limit is set, as it holds for the whole process and
        // would cut the source too.
        ASSERT_TRUE(testsupport::writeFile(origen, QByteArray(tamano, 'x')));
        ASSERT_TRUE(testsupport::writeFile(destino, QByteArray()));
        // Writes beyond 4 KiB short of the whole fail, as on a full disk.
        struct rlimit antes = {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &antes), 0);
        struct rlimit limite = antes;
        // Just the soft limit is lowered; the hard one stays, so that the process may raise the
        // soft one again afterwards.
        limite.rlim_cur = rlim_t(tamano - 4096);
        // Going over the limit raises SIGXFSZ, which by default ends the process; ignored, it lets
        // the write fail with an error the copy can report.
        const auto senal = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limite), 0);
        QString error;
        // The result is kept and checked after the limit and the signal handler are restored, so
        // that the test's own output is not cut as well.
        const bool copiado = backup::booCopiarBytes(origen, destino, error);
        ::setrlimit(RLIMIT_FSIZE, &antes);
        std::signal(SIGXFSZ, senal);
        EXPECT_FALSE(copiado) << tamano;
        EXPECT_TRUE(error.contains(destino)) << error.toStdString();
    }
}

// The temporary files of a replacement: their names, their in-use mark, and the removal of
// those a dead program left.
TEST(ReemplazoBDTest, onlyTheLeftoversOfADeadProgramAreRemovedWithTheirJournals)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QDir dir(carpeta.path());
    const QString junto = dir.filePath(QStringLiteral("QORVAW10.MDB"));
    ASSERT_TRUE(testsupport::writeFile(junto, "base de datos"));
    QString fallo;
    const QString vivo = backup::strTemporalJunto(junto, fallo);
    ASSERT_FALSE(vivo.isEmpty()) << fallo.toStdString();
    EXPECT_TRUE(QFileInfo(vivo).fileName().startsWith(QStringLiteral("QORVA_TMP_")));
    EXPECT_TRUE(vivo.endsWith(QStringLiteral(".TMP")));
    // Neither the group nor others may read the temporary file, which is to hold a copy of a
    // database.
    EXPECT_EQ(QFile::permissions(vivo) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    // Side files of the live temporary: they carry no mark of their own and must be kept because
    // the file they belong to is in use.
    ASSERT_TRUE(testsupport::writeFile(vivo + QStringLiteral("-journal"), "diario vivo"));
    ASSERT_TRUE(testsupport::writeFile(vivo + QStringLiteral("-mj1A2B3C4D"), "superdiario vivo"));
    // What a killed program left: no mark on them any more.
    for (const char *nombre : {"QORVA_TMP_muerto.TMP", "QORVA_TMP_muerto.TMP-journal", "QORVA_TMP_ido.TMP-journal",
                               "QORVA_TMP_lleno.TMP-wal", "QORVA_TMP_muerto.TMP-mj0AF86C9CC"})
        ASSERT_TRUE(testsupport::writeFile(dir.filePath(QString::fromLatin1(nombre)), "sobra"));
    // Files of other names are never touched, a folder or a link of the name neither.
    for (const char *nombre : {"KVO1A2B.TMP", "QORVAW10.MDB-journal", "qorva_tmp_x.tmp"})
        ASSERT_TRUE(testsupport::writeFile(dir.filePath(QString::fromLatin1(nombre)), "ajeno"));
    ASSERT_TRUE(dir.mkdir(QStringLiteral("QORVA_TMP_carpeta.TMP")));
    // The link points at the database itself, so a removal that followed it would destroy that
    // file; its content is read again below.
    ASSERT_TRUE(QFile::link(junto, dir.filePath(QStringLiteral("QORVA_TMP_enlace.TMP"))));

    // The five are QORVA_TMP_muerto.TMP with its -journal and -mj files, and the -journal of ido
    // and the -wal of lleno, whose main files do not exist.
    EXPECT_EQ(backup::borrarTemporalesAbandonados(carpeta.path()), 5);
    const QStringList quedan = dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    const QStringList esperados = {QStringLiteral("KVO1A2B.TMP"), QStringLiteral("QORVAW10.MDB"),
                                   QStringLiteral("QORVAW10.MDB-journal"), QStringLiteral("QORVA_TMP_carpeta.TMP"),
                                   QStringLiteral("QORVA_TMP_enlace.TMP"), QFileInfo(vivo).fileName(),
                                   QFileInfo(vivo).fileName() + QStringLiteral("-journal"),
                                   QFileInfo(vivo).fileName() + QStringLiteral("-mj1A2B3C4D"), QStringLiteral("qorva_tmp_x.tmp")};
    // Compared as sets, since the order of the listing does not matter.
    EXPECT_EQ(QSet<QString>(quedan.begin(), quedan.end()), QSet<QString>(esperados.begin(), esperados.end()));
    EXPECT_EQ(testsupport::readFile(junto), "base de datos");

    // Once its program lets it go (as at its end), the live one is a leftover too.
    backup::soltarTemporal(vivo);
    // Three this time: the released file with its -journal and its -mj file.
    EXPECT_EQ(backup::borrarTemporalesAbandonados(carpeta.path()), 3);
    EXPECT_FALSE(QFile::exists(vivo));
    EXPECT_FALSE(QFile::exists(vivo + QStringLiteral("-mj1A2B3C4D")));
    EXPECT_FALSE(QFile::exists(vivo + QStringLiteral("-journal")));
}

}  // namespace
