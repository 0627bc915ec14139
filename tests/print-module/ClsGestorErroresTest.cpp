// The error manager: counting and dropping by kind, the layout of the error file's lines,
// descriptions split over continuation lines, and a file that is refused or lost.
#include "ClsGestorErrores.h"
#include "PrintModuleFixture.h"

#include <QFileInfo>

#include <csignal>
#include <sys/resource.h>

using gmi::ClsGestorErrores;

namespace {

// Each test starts with a manager that knows its file and its line layout but has not opened the
// file. Tests open it themselves, and must close it before reading, since lines may still be
// pending until then.
class ClsGestorErroresTest : public PrintModuleFixture {
protected:
    void SetUp() override
    {
        PrintModuleFixture::SetUp();
        m_gestor.strFicheroErrores = path("errores.txt");
        ASSERT_TRUE(m_gestor.booInicializar(readDatabase(), QStringLiteral("MI_FORMATO_LOG")));
    }
    // A line of the layout: correlative (5, zero-filled), reference (13), code (3), kind (7),
    // description (98), separated by one blank.
    static QString linea(int numero, const QString &ref, const QString &codigo, const QString &tipo, const QString &texto)
    {
        // The columns before the description take 5+1+13+1+3+1+7+1 = 32 characters, and a full
        // line has 130. The four texts go into one arg() call, which replaces them in a single
        // pass, so a percent sign inside one of them is not taken for a later marker.
        return QStringLiteral("%1 %2 %3 %4 %5")
            .arg(numero, 5, 10, QLatin1Char('0'))
            .arg(ref.leftJustified(13), codigo.leftJustified(3), tipo.leftJustified(7), texto.leftJustified(98));
    }

    ClsGestorErrores m_gestor;
};

TEST_F(ClsGestorErroresTest, EntriesBecomeLinesOfTheLayoutWithContinuationLines)
{
    ASSERT_TRUE(m_gestor.booAbrirFicErrores());
    // The error file must not be readable by the group or by others.
    EXPECT_EQ(QFileInfo(path("errores.txt")).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
    // 60 + 1 + 60 = 121 characters do not fit in the 98 of the description, so the text is split
    // at its blank. The second line repeats number and reference, but has 000 as its code and
    // dashes as its kind, and the blank at the split is not written.
    const QString larga = QString(60, u'a') + u' ' + QString(60, u'b');
    EXPECT_TRUE(m_gestor.booActualizarFicheroErrores(3, QStringLiteral("862"), QStringLiteral("GRV"), larga,
                                                     QStringLiteral("REF1")));
    EXPECT_TRUE(m_gestor.booActualizarFicheroErrores(0, QStringLiteral("094"), QStringLiteral("MEN"), QString(),
                                                     QString()));
    EXPECT_TRUE(m_gestor.booActualizarFicheroErrores(0, QStringLiteral("098"), QStringLiteral("grv"),
                                                     QStringLiteral("fin"), QString()));
    EXPECT_TRUE(m_gestor.booCerrarFicErrores());
    // Closing a file that is already closed is allowed and answers true.
    EXPECT_TRUE(m_gestor.booCerrarFicErrores());
    EXPECT_EQ(lines(path("errores.txt")),
              (QStringList{linea(3, QStringLiteral("REF1"), QStringLiteral("862"), QStringLiteral("GRV"), QString(60, u'a')),
                           linea(3, QStringLiteral("REF1"), QStringLiteral("000"), QStringLiteral("-----"), QString(60, u'b')),
                           linea(0, QString(), QStringLiteral("098"), QStringLiteral("grv"), QStringLiteral("fin"))}));
    // The empty description wrote nothing but was counted; "grv" counts as grave.
    EXPECT_EQ(m_gestor.lngMensajes(), 1);
    // Kinds are compared without regard to case for counting, while the file keeps "grv" as it was
    // given.
    EXPECT_EQ(m_gestor.lngErroresGraves(), 2);
    EXPECT_EQ(m_gestor.lngLineasPerdidas(), 0);
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(ClsGestorErroresTest, DescriptionsSplitAtTheLastBlankWithinTheWidth)
{
    struct Caso {
        const char *texto;
        int ancho;
        QStringList piezas;
    };
    // The blank at a split stays at the front of the next piece, so joining the pieces gives back
    // the text. A blank just past the width still counts as a place to split: "abcde fg" gives a
    // full "abcde". In "ab abcdefghijk" the leading blank comes on top of the width, so the second
    // piece is a blank and five letters.
    const Caso casos[] = {
        {"abcde", 5, {QStringLiteral("abcde")}},
        {"abc def", 5, {QStringLiteral("abc"), QStringLiteral(" def")}},
        {"abcde fg", 5, {QStringLiteral("abcde"), QStringLiteral(" fg")}},
        {"ab cd ef gh", 5, {QStringLiteral("ab cd"), QStringLiteral(" ef"), QStringLiteral(" gh")}},
        // A word longer than the width is cut at the width (it used to never end).
        {"abcdefghijkl", 5, {QStringLiteral("abcde"), QStringLiteral("fghij"), QStringLiteral("kl")}},
        {"ab abcdefghijk", 5, {QStringLiteral("ab"), QStringLiteral(" abcde"), QStringLiteral("fghij"), QStringLiteral("k")}},
        {"", 5, {}},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(ClsGestorErrores::DescomponerDescripcion(QString::fromLatin1(caso.texto), caso.ancho), caso.piezas)
            << caso.texto;
    // A 200-character path without blanks reaches the file whole, over three lines.
    const QString ruta = QStringLiteral("/") + QString(199, u'x');
    ASSERT_TRUE(m_gestor.booAbrirFicErrores());
    m_gestor.booActualizarFicheroErrores(0, QStringLiteral("094"), QStringLiteral("MEN"), ruta, QString());
    m_gestor.booCerrarFicErrores();
    const QStringList escritas = lines(path("errores.txt"));
    // 200 characters without a blank are cut at the width: 98 + 98 + 4.
    ASSERT_EQ(escritas.size(), 3);
    QString juntas;
    // 32 is where the description column starts; trimming then removes the padding that fills the
    // line.
    for (const QString &escrita : escritas)
        juntas += escrita.mid(32).trimmed();
    EXPECT_EQ(juntas, ruta);
}

TEST_F(ClsGestorErroresTest, AKindPastItsMaximumIsDroppedAfterMaximumPlusOne)
{
    ASSERT_TRUE(m_gestor.booAbrirFicErrores());
    // The maximum for grave errors is 1000 here. Entry 1001 is still written and is the one that
    // turns booDemasiadosErroresGraves true; entry 1002 is dropped and not counted, yet the call
    // still answers true. A caller therefore cannot learn from the answer that an entry was
    // dropped.
    for (int i = 1; i <= 1002; ++i) {
        EXPECT_TRUE(m_gestor.booActualizarFicheroErrores(i, QStringLiteral("862"), QStringLiteral("GRV"),
                                                         QStringLiteral("x"), QString()));
        if (i == 1000) {
            EXPECT_FALSE(m_gestor.booDemasiadosErroresGraves());
        }
        if (i == 1001) {
            EXPECT_TRUE(m_gestor.booDemasiadosErroresGraves());
        }
    }
    for (int i = 0; i < 3000; ++i)
        m_gestor.booActualizarFicheroErrores(0, QStringLiteral("094"), QStringLiteral("MEN"), QStringLiteral("m"), QString());
    // A kind the manager has no counter for is still written, which is the last 1 in the line
    // count below.
    m_gestor.booActualizarFicheroErrores(0, QStringLiteral("1"), QStringLiteral("OTRO"), QStringLiteral("o"), QString());
    m_gestor.booCerrarFicErrores();
    EXPECT_EQ(m_gestor.lngErroresGraves(), 1001);
    EXPECT_EQ(m_gestor.lngMensajes(), 3000);
    EXPECT_EQ(lines(path("errores.txt")).size(), 1001 + 3000 + 1);

    Collection coleccion;
    ClsGestorErrores otro;
    // With a maximum of 1, two of the three entries reach the collection and the counter stops at
    // 2. This manager was never initialised, so collecting entries does not depend on
    // booInicializar. " avi " shows that blanks around the kind are ignored too.
    otro.lngNumMaximoAvisos = 1;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(otro.booActualizarColeccionErrores(0, QStringLiteral("824"), QStringLiteral(" avi "),
                                                       QStringLiteral("a"), QString(), coleccion));
    EXPECT_EQ(coleccion.count(), 2);
    EXPECT_EQ(otro.lngAvisos(), 2);
    // Initialising again resets only the grave counter.
    ASSERT_TRUE(m_gestor.booInicializar(readDatabase(), QStringLiteral("MI_FORMATO_LOG")));
    EXPECT_EQ(m_gestor.lngErroresGraves(), 0);
    EXPECT_EQ(m_gestor.lngMensajes(), 3000);
}

TEST_F(ClsGestorErroresTest, ALineThatCannotBeWrittenIsCountedAsLost)
{
    // Not open yet: the box, the entry counted, the line lost, the answer still true.
    EXPECT_TRUE(m_gestor.booActualizarFicheroErrores(0, QStringLiteral("862"), QStringLiteral("GRV"),
                                                     QStringLiteral("x"), QString()));
    // The entry is counted before the write is tried, so the totals stay right even when the line
    // never reaches the file.
    EXPECT_EQ(m_gestor.lngErroresGraves(), 1);
    EXPECT_EQ(m_gestor.lngLineasPerdidas(), 1);
    EXPECT_EQ(m_box->shown().last().title, QStringLiteral("Escritura De Fichero Errores"));
    // A write the file system refuses (the file size limit stands for a full disk): every
    // pending line is counted as lost.
    ASSERT_TRUE(m_gestor.booAbrirFicErrores());
    struct rlimit antes {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &antes), 0);
    // Going past the size limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write just fails and the manager can deal with it.
    const auto senal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limite = antes;
    // Only the soft limit is lowered. The hard limit stays as it was, so the old value can be put
    // back without special rights. 200 bytes leave room for one line of 130 characters but not for
    // two.
    limite.rlim_cur = 200;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    for (int i = 0; i < 5; ++i)
        m_gestor.booActualizarFicheroErrores(0, QStringLiteral("862"), QStringLiteral("GRV"), QStringLiteral("x"), QString());
    // Closing has to come before the limit is restored: it flushes the pending lines, and with the
    // old limit back they could be written after all.
    m_gestor.booCerrarFicErrores();
    // The limit and the signal handler belong to the whole process, so leaving them changed would
    // make later tests fail when they write larger files.
    setrlimit(RLIMIT_FSIZE, &antes);
    std::signal(SIGXFSZ, senal);
    // The 1 is the line lost before opening, so booAbrirFicErrores does not reset this counter.
    EXPECT_EQ(m_gestor.lngLineasPerdidas(), 1 + 5);
}

TEST_F(ClsGestorErroresTest, ALinkAFolderOrADeviceIsNeverOpenedAsTheErrorFile)
{
    write(path("victima.txt"), "intacto");
    // Opening for a new run empties the file, so following the link would wipe victima.txt. Its
    // unchanged content shows that the link was refused before anything was opened for writing.
    ASSERT_TRUE(QFile::link(path("victima.txt"), path("enlace.txt")));
    ASSERT_TRUE(QDir(path(QString())).mkdir(QStringLiteral("carpeta")));
    for (const QString &destino : {path("enlace.txt"), path("carpeta"), QStringLiteral("/dev/null")}) {
        m_gestor.strFicheroErrores = destino;
        EXPECT_FALSE(m_gestor.booAbrirFicErrores()) << destino.toStdString();
    }
    EXPECT_EQ(read(path("victima.txt")), QByteArray("intacto"));
    // The appending members refuse it the same way.
    m_gestor.strFicheroErrores = path("enlace.txt");
    EXPECT_FALSE(m_gestor.booGrabarErrorEjGrave(QStringLiteral("x"), QString()));
    EXPECT_EQ(read(path("victima.txt")), QByteArray("intacto"));
}

TEST_F(ClsGestorErroresTest, AppendingMembersKeepWhatIsThereAndWriteGraveAsGRV)
{
    // booGrabarErrorEjGrave takes no code of its own; the line it writes carries this one.
    m_gestor.strCodigoErroresEjecucion = QStringLiteral("901");
    ASSERT_TRUE(m_gestor.booAbrirFicErrores());
    m_gestor.booActualizarFicheroErrores(0, QStringLiteral("094"), QStringLiteral("MEN"), QStringLiteral("a"), QString());
    m_gestor.booCerrarFicErrores();
    // The file is closed at this point. The member opens it itself and adds its line behind the
    // existing one, unlike booAbrirFicErrores, which starts the file afresh.
    EXPECT_TRUE(m_gestor.booGrabarErrorEjGrave(QStringLiteral("fallo"), QStringLiteral("R")));
    const QStringList escritas = lines(path("errores.txt"));
    ASSERT_EQ(escritas.size(), 2);
    EXPECT_EQ(escritas[1], linea(0, QStringLiteral("R"), QStringLiteral("901"), QStringLiteral("GRV"), QStringLiteral("fallo")));
    // Opening for a new run empties the file.
    ASSERT_TRUE(m_gestor.booAbrirFicErrores());
    m_gestor.booCerrarFicErrores();
    EXPECT_TRUE(read(path("errores.txt")).isEmpty());
}

}  // namespace
