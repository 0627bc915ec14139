// Pending tasks, run on a program folder, per-user and temporary folders of the test's own.

#include "CodePage.h"
#include "MessageBox.h"
#include "TestSupport.h"
#include "clsProcesadorTareas.h"
#include "QtTranslations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives each case a temporary tree with a program, a per-user and a temporary folder, plus "fuera"
// for things outside those three. Two environment variables direct the code under test to this
// tree, so its deletions hit only files a case has made. The usual path of a case is to write the
// task file, run a new processor on it, then look at the disk, the remaining lines and the boxes
// shown.
class TareasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An invalid temporary folder yields empty paths, and the variables below would then point
        // nowhere, so the case stops here.
        ASSERT_TRUE(m_dir.isValid());
        for (const char *carpeta : {"programa", "usuario", "temporal", "fuera"})
            ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QString::fromLatin1(carpeta))));
        // Saved before being overwritten, because the environment belongs to the whole test
        // program and later cases read it too.
        m_windows = qgetenv("QORVA_WINDOWS_DIR");
        m_temporal = qgetenv("QORVA_TEMP_DIR");
        qputenv("QORVA_WINDOWS_DIR", m_dir.filePath(QStringLiteral("usuario")).toUtf8());
        qputenv("QORVA_TEMP_DIR", m_dir.filePath(QStringLiteral("temporal")).toUtf8());
    }
    void TearDown() override
    {
        auto restaurar = [](const char *nombre, const QByteArray &valor) {
            // qgetenv() gives a null array for a variable that is not set and an empty, non-null
            // one for a variable set to nothing. Testing for null restores each of the two as it
            // was.
            if (valor.isNull())
                qunsetenv(nombre);
            else
                qputenv(nombre, valor);
        };
        restaurar("QORVA_WINDOWS_DIR", m_windows);
        restaurar("QORVA_TEMP_DIR", m_temporal);
    }

    QString programa(const QString &p_strNombre = {}) const
    {
        // Without a name it returns the folder itself; a name may include subfolders, as in
        // "sub/relativo.txt".
        return p_strNombre.isEmpty() ? m_dir.filePath(QStringLiteral("programa"))
                                     : m_dir.filePath(QStringLiteral("programa/") + p_strNombre);
    }
    QString tareas() const { return programa(QStringLiteral("PROG_TASKS.TXT")); }
    void escribirTareas(const QStringList &p_Lineas)
    {
        // Every line ends with CR LF, the last one too: lines A and B are stored as "A\r\nB\r\n",
        // in the ANSI code page.
        ASSERT_TRUE(testsupport::writeFile(tareas(), platform::toAnsi(p_Lineas.join(QStringLiteral("\r\n")) + "\r\n")));
        // A file its group can write to is not processed, as a case below shows. Setting the
        // rights here makes the result independent of the umask the tests run under.
        QFile::setPermissions(tareas(), QFile::ReadOwner | QFile::WriteOwner);
    }
    void fichero(const QString &p_strRuta) { ASSERT_TRUE(testsupport::writeFile(p_strRuta, "x")); }
    void procesar()
    {
        // A new processor for each run keeps nothing in memory from the one before, so what
        // remains pending is known from the file alone.
        clsProcesadorTareas procesador(programa());
        procesador.PA_ProcesarTareasPendientes();
    }

    QTemporaryDir m_dir;
    platform::ScopedMessageBox m_box;
    QByteArray m_windows;
    QByteArray m_temporal;
};

// Runs all tasks from one file, so a line that fails must not stop those after it. A second run
// then shows that the lines kept are tried again.
TEST_F(TareasTest, eachTaskIsDoneKeptOrDroppedAndOnlyTheFailedOnesStay)
{
    struct Caso {
        QString linea;
        bool queda;  // the line stays in the file
        // Checks the disk after the run, since a dropped line alone does not tell whether the
        // target was deleted or the task refused.
        std::function<bool()> despues;
    };
    const QString lleno = programa(QStringLiteral("llena"));
    const QString conSub = programa(QStringLiteral("consub"));
    const QString simple = m_dir.filePath(QStringLiteral("usuario/simple"));
    const QString ajeno = m_dir.filePath(QStringLiteral("fuera/ajeno.txt"));
    const QString enlace = programa(QStringLiteral("enlace.txt"));
    ASSERT_TRUE(QDir().mkpath(lleno));
    fichero(lleno + QStringLiteral("/a.txt"));
    ASSERT_TRUE(QDir().mkpath(conSub + QStringLiteral("/sub")));
    fichero(conSub + QStringLiteral("/b.txt"));
    ASSERT_TRUE(QDir().mkpath(simple));
    fichero(simple + QStringLiteral("/c.txt"));
    // A hidden file is left out of a plain directory listing, yet the folder can go only if this
    // one is deleted as well.
    fichero(simple + QStringLiteral("/.oculto"));
    fichero(ajeno);
    // The link lies inside the program folder and its target outside, so the case can tell
    // removing the link from removing the file it leads to.
    ASSERT_TRUE(QFile::link(ajeno, enlace));
    fichero(programa(QStringLiteral("sub/relativo.txt")));
    // The file is made read-only, and its task must still delete it.
    QFile::setPermissions(programa(QStringLiteral("sub/relativo.txt")), QFile::ReadOwner);
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("fuera/vacia"))));

    // A line stays only when its folder cannot be removed yet: one still holds a file, the other a
    // subfolder. An empty path, a missing file, an unknown order or a file outside the allowed
    // folders drops the line. The ".." entry starts with the program folder but leads out of it,
    // so comparing the beginning of the text would not be enough. Case and blanks around the parts
    // do not matter.
    const QList<Caso> casos = {
        {QStringLiteral("DELETE_FILE|"), false, [] { return true; }},
        {QStringLiteral("  delete_file  |  ") + programa(QStringLiteral("no.txt")) + QStringLiteral(" | extra"), false,
         [] { return true; }},
        {QStringLiteral("BORRAR_TODO|/"), false, [] { return true; }},
        {QStringLiteral("DELETE_EMPTY_FOLDER|") + lleno, true, [lleno] { return QFileInfo::exists(lleno + "/a.txt"); }},
        {QStringLiteral("DELETE_SIMPLE_FOLDER|") + conSub, true,
         [conSub] { return QFileInfo::exists(conSub + "/b.txt"); }},
        {QStringLiteral("DELETE_SIMPLE_FOLDER|") + simple, false, [simple] { return !QFileInfo::exists(simple); }},
        {QStringLiteral("DELETE_FILE|sub/relativo.txt"), false,
         [this] { return !QFileInfo::exists(programa(QStringLiteral("sub/relativo.txt"))); }},
        {QStringLiteral("DELETE_FILE|") + ajeno, false, [ajeno] { return QFileInfo::exists(ajeno); }},
        {QStringLiteral("DELETE_FILE|") + programa(QStringLiteral("../fuera/ajeno.txt")), false,
         [ajeno] { return QFileInfo::exists(ajeno); }},
        {QStringLiteral("DELETE_FILE|") + enlace, false,
         [enlace, ajeno] { return !QFileInfo(enlace).isSymLink() && QFileInfo::exists(ajeno); }},
        {QStringLiteral("DELETE_EMPTY_FOLDER|") + m_dir.filePath(QStringLiteral("fuera/vacia")), false,
         [this] { return !QFileInfo::exists(m_dir.filePath(QStringLiteral("fuera/vacia"))); }},
    };
    QStringList lineas;
    QStringList quedan;
    for (const Caso &caso : casos) {
        lineas << caso.linea;
        if (caso.queda)
            quedan << caso.linea.trimmed();
    }
    // The empty line and the one of blanks are expected to vanish, as neither is among the lines
    // that stay.
    escribirTareas(lineas + QStringList({QString(), QStringLiteral("   ")}));
    procesar();
    for (const Caso &caso : casos)
        EXPECT_TRUE(caso.despues()) << caso.linea.toStdString();
    // Two of the lines remain, in their old order and with the same line ends.
    EXPECT_EQ(platform::fromAnsi(testsupport::readFile(tareas())), quedan.join(QStringLiteral("\r\n")) + "\r\n");
    EXPECT_TRUE(m_box->shown().isEmpty());

    // Once the failing ones can be done, the file goes.
    QFile::remove(lleno + QStringLiteral("/a.txt"));
    // Without its subfolder, "consub" holds just a plain file and now counts as a simple folder;
    // "llena" is empty since the line above. Both kept tasks can therefore succeed.
    QDir(conSub + QStringLiteral("/sub")).removeRecursively();
    procesar();
    EXPECT_FALSE(QFileInfo::exists(tareas()));
    EXPECT_FALSE(QFileInfo::exists(lleno));
    EXPECT_FALSE(QFileInfo::exists(conSub));
}

// Tries three states in turn: no task file, which must not create one; a file its group may write
// to; and a link to a file elsewhere. The last two hold a valid deletion task, so the victim's
// survival shows that the file was not acted on.
TEST_F(TareasTest, aTaskFileThatIsNotSafelyTheUsersIsLeftAsItWas)
{
    procesar();
    EXPECT_FALSE(QFileInfo::exists(tareas()));

    const QString victima = programa(QStringLiteral("victima.txt"));
    fichero(victima);
    escribirTareas({QStringLiteral("DELETE_FILE|") + victima});
    QFile::setPermissions(tareas(), QFile::ReadOwner | QFile::WriteOwner | QFile::WriteGroup);
    // Kept as bytes, so that rewriting the file in any way would show, not just the loss of its
    // line.
    const QByteArray antes = testsupport::readFile(tareas());
    procesar();
    EXPECT_TRUE(QFileInfo::exists(victima));
    EXPECT_EQ(testsupport::readFile(tareas()), antes);

    // A link in place of the file is not followed.
    QFile::remove(tareas());
    const QString otra = m_dir.filePath(QStringLiteral("fuera/tareas.txt"));
    ASSERT_TRUE(testsupport::writeFile(otra, "DELETE_FILE|" + victima.toUtf8() + "\r\n"));
    ASSERT_TRUE(QFile::link(otra, tareas()));
    procesar();
    EXPECT_TRUE(QFileInfo::exists(victima));
    // The link must still be there too: the processor neither follows it nor clears it away.
    EXPECT_TRUE(QFileInfo(tareas()).isSymLink());
}

TEST_F(TareasTest, emptyInstallerFoldersAreOfferedAndDeletedOnlyOnYes)
{
    const QString temporal = m_dir.filePath(QStringLiteral("temporal"));
    // Three of the five qualify: WZSE0, WZSE1 and the lower-case wzse2. WZSE3 gets a file below,
    // and OTRA does not match the name. That is the 3 in the question.
    for (const char *nombre : {"WZSE0.TMP", "WZSE1.TMP", "wzse2.tmp", "WZSE3.TMP", "OTRA.TMP"})
        ASSERT_TRUE(QDir().mkpath(temporal + u'/' + QString::fromLatin1(nombre)));
    fichero(temporal + QStringLiteral("/WZSE3.TMP/lleno.txt"));

    // Asked in the run's language; No keeps them.
    const QString idioma = idiomaEjecucion().strCodigo();
    for (const char *caso : {"E", "C"}) {
        platform::setIdiomaEjecucion(QString::fromLatin1(caso));
        m_box->clear();
        m_box->queueAnswer(platform::MsgAnswer::No);
        // Written again in each turn, because answering No also completes the task and removes its
        // line.
        escribirTareas({QStringLiteral("DELETE_WZSE_FOLDERS")});
        procesar();
        ASSERT_EQ(m_box->shown().size(), 1);
        EXPECT_EQ(m_box->shown().first().text,
                  *caso == 'C' ? "¿Desea eliminar las 3 carpetas temporales vacías creadas en el proceso de instalación?"
                               : "Instalazio-prozesuan sortutako 3 aldi baterako karpeta hutsak ezabatu nahi dituzu?");
        EXPECT_EQ(m_box->shown().first().buttons, platform::MsgButtons::YesNo);
    }
    // The run's language is shared with the other cases, so it goes back to its former value.
    platform::setIdiomaEjecucion(idioma);
    EXPECT_FALSE(QFileInfo::exists(tareas()));
    EXPECT_EQ(QDir(temporal).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 5);

    m_box->queueAnswer(platform::MsgAnswer::Yes);
    escribirTareas({QStringLiteral("delete_wzse_folders|")});
    procesar();
    // entryList() sorts by name by default, so the two folders that stay come in this order.
    EXPECT_EQ(QDir(temporal).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("OTRA.TMP"), QStringLiteral("WZSE3.TMP")}));

    m_box->clear();
    // What is left is one folder with a file and one with another name. With nothing to offer, the
    // task ends without a question.
    escribirTareas({QStringLiteral("DELETE_WZSE_FOLDERS")});
    procesar();
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(TareasTest, theRunningProgramsFolderIsRegisteredForRemovalInAnother)
{
    const QString otro = m_dir.filePath(QStringLiteral("usuario/otro"));
    ASSERT_TRUE(QDir().mkpath(otro));
    clsProcesadorTareas procesador(programa());
    procesador.ACTKVO_RegistrarBorradoCarpetaEjecucion(otro);
    // The repeated call is deliberate: the second line is added after the first, without replacing
    // it or being recognised as a duplicate.
    procesador.ACTKVO_RegistrarBorradoCarpetaEjecucion(otro);
    const QString linea = QStringLiteral("DELETE_EMPTY_FOLDER|") + programa() + QStringLiteral("\r\n");
    // The file lies in the other folder, while its lines name the folder this processor was
    // created with, so the removal is left to a program that runs from elsewhere.
    EXPECT_EQ(platform::fromAnsi(testsupport::readFile(otro + QStringLiteral("/PROG_TASKS.TXT"))), linea + linea);
}

}  // namespace
