// Starting programs without a shell, waiting for them, and handing documents to the desktop
// (through the platform's replaceable hook).

#include "B_API.h"
#include "B_Utilidades_Comun.h"
#include "HelpersFixture.h"
#include "Process.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace {

// Fixture around a small shell script whose end the tests control. The script waits for the gate
// file, then leaves its arguments in the output file. SetUp creates the gate last, so a launched
// script finishes without delay unless a test removes the gate before launching it.
class HelpersProcess : public HelpersFixture {
protected:
    void SetUp() override
    {
        HelpersFixture::SetUp();
        // The blank in the folder name makes every launch through this path depend on the program
        // being found although its unquoted path contains a blank.
        m_program = path("mi programa/escribe argumento");
        // Writes its arguments only once the gate file exists (giving up after 30 s), and
        // whole: the output appears by a rename, never half-written.
        write(m_program, "#!/bin/sh\n"
                         "d=\"$(dirname \"$0\")\"; n=0\n"
                         "while [ ! -e \"$d/adelante\" ]; do n=$((n+1)); [ $n -gt 1500 ] && exit 1; sleep 0.02; done\n"
                         "printf '%s|' \"$@\" > \"$d/salida.tmp\" && mv \"$d/salida.tmp\" \"$d/salida\"\n");
        // The file is created without execute permission, so the script could not be started
        // without this call.
        QFile::setPermissions(m_program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_output = path("mi programa/salida");
        m_gate = path("mi programa/adelante");
        write(m_gate, "");
    }

    // Polls every 20 ms for at most 30 s. Because the output arrives by rename, its existence
    // means that it is complete. On timeout the file cannot be opened and the result is empty, so
    // the caller's comparison fails instead of the test hanging.
    QString waitForOutput()
    {
        QDeadlineTimer deadline(30000);
        while (!QFileInfo::exists(m_output) && !deadline.hasExpired())
            QThread::msleep(20);
        return QString::fromUtf8(read(m_output));
    }

    QString m_program;
    QString m_output;
    QString m_gate;
};

// Stands in for the desktop while it is alive: it records each target it is asked to open and
// gives the same fixed answer. The installed lambda holds this object's address, so the destructor
// puts the earlier hook back before the list goes away. Tests that need two answers use separate
// scopes.
class DesktopHook {
public:
    explicit DesktopHook(bool answer)
    {
        m_previous = platform::setDesktopOpenHook([this, answer](const QString &target) {
            requests << target;
            return answer;
        });
    }
    ~DesktopHook() { platform::setDesktopOpenHook(m_previous); }
    QStringList requests;

private:
    std::function<bool(const QString &)> m_previous;
};

}  // namespace

// Blanks inside an unquoted path to an existing program do not end its name, while those after it
// separate arguments. Quotes join the text they touch, so x"y z"w becomes the single argument "xy
// zw", and an empty pair still counts as an argument. An unclosed quote runs to the end of the
// line. The bare name "true" is refused, though /bin/true is accepted.
TEST_F(HelpersProcess, CommandLineSplitsWhereQuotesGroupAndBlanksSeparate)
{
    // This path has a blank too, so the failing rows show what the program text holds after a
    // refusal: the whole line when nothing is quoted, but only the path when a quote marks where
    // it ends.
    const QString missing = path("mis programas/no existe");
    struct Case {
        QString line;
        bool ok;
        QString program;
        QStringList arguments;
    } cases[] = {
        {m_program + " /datos/mis parametros.txt", true, m_program, {"/datos/mis", "parametros.txt"}},
        {m_program + " \"/datos/mis parametros.txt\"", true, m_program, {"/datos/mis parametros.txt"}},
        {"\"" + m_program + "\"   uno  dos ", true, m_program, {"uno", "dos"}},
        {"\"" + m_program + "\" \"a b\" c", true, m_program, {"a b", "c"}},
        {m_program + " -a \"b c\" d", true, m_program, {"-a", "b c", "d"}},
        {m_program + " x\"y z\"w \"\"", true, m_program, {"xy zw", ""}},
        {m_program + " \"sin cerrar", true, m_program, {"sin cerrar"}},
        {m_program, true, m_program, {}},
        {"/bin/true", true, "/bin/true", {}},
        {"true --help", false, "true --help", {}},
        {missing + " arg", false, missing + " arg", {}},
        {"\"" + missing + "\" \"a b\"", false, missing, {}},
        {missing + " \"a b\"", false, missing, {}},
    };
    for (const auto &each : cases) {
        QString program, error;
        QStringList arguments;
        EXPECT_EQ(B_API::splitCommandLine(each.line, program, arguments, error), each.ok) << each.line;
        EXPECT_EQ(program, each.program) << each.line;
        // After a refusal only the program and the error are held to a value; the arguments are
        // left unchecked.
        if (each.ok) {
            EXPECT_EQ(arguments, each.arguments) << each.line;
        }
        EXPECT_EQ(error.isEmpty(), each.ok) << each.line;
    }
}

// The output is read straight after the call, without polling. Writing it is the script's last
// act, so finding it complete shows that the call waited.
TEST_F(HelpersProcess, WaitReturnsOnlyAfterTheProgramEnded)
{
    // Starts non-empty to show that a successful launch clears the text.
    QString error = "stale";
    EXPECT_TRUE(B_API::booLanzarProceso(m_program + " \"/datos/mis parametros.txt\" -x", B_API::kWindowNormalFocus, true, error));
    EXPECT_EQ(error, "");
    // The script prints a bar after each argument, so two arguments give two bars and the quoted
    // blank stays inside the first.
    EXPECT_EQ(QString::fromUtf8(read(m_output)), "/datos/mis parametros.txt|-x|");

    // Removes the first run's output, so the next read can only see what the second launch wrote.
    QFile::remove(m_output);
    EXPECT_TRUE(B_Utilidades_Comun::booLanzarProceso("  " + m_program + " x  ", true, 1));
    EXPECT_EQ(QString::fromUtf8(read(m_output)), "x|");
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(HelpersProcess, WithoutWaitReturnsAtOnce)
{
    QString error;
    // The gate must be gone before the launch; otherwise the script could write before the check
    // that no output exists yet, and the result would depend on timing.
    ASSERT_TRUE(QFile::remove(m_gate));
    EXPECT_TRUE(B_API::booLanzarProceso(m_program + " y", B_API::kWindowNormalFocus, false, error));
    EXPECT_FALSE(QFileInfo::exists(m_output));  // the program waits for the gate before it writes
    write(m_gate, "");
    EXPECT_EQ(waitForOutput(), "y|");
}

// A command of blanks counts as success and clears the error, whereas a program that cannot be
// found gives false and one message box.
TEST_F(HelpersProcess, BlankCommandStartsNothingAndMissingProgramIsShown)
{
    QString error = "stale";
    EXPECT_TRUE(B_API::booLanzarProceso("    ", 1, true, error));
    EXPECT_EQ(error, "");
    EXPECT_TRUE(m_box->shown().isEmpty());

    EXPECT_FALSE(B_API::booLanzarProceso("\"" + path("no existe.exe") + "\" p", 1, true, error));
    EXPECT_TRUE(error.contains("'" + path("no existe.exe") + "'")) << error.toStdString();
    EXPECT_FALSE(B_Utilidades_Comun::booLanzarProceso("relative-program", true, 1));
    EXPECT_EQ(titles(), (QStringList{"booLanzarProceso", "booLanzarProceso"}));
    // The second launch takes no error argument, so the variable still holds the first failure's
    // text, which must match the first box.
    EXPECT_EQ(m_box->shown()[0].text, error);
    EXPECT_EQ(m_box->shown()[0].icon, platform::MsgIcon::Information);
}

TEST_F(HelpersProcess, DocumentsAndFoldersGoToTheDesktop)
{
    write(path("windows/Mis datos/a.ini"), "[x]");
    {
        DesktopHook desktop(true);
        EXPECT_TRUE(B_API::booAbrirConProgramaAsociado(path("windows/Mis datos/a.ini")));
        B_API::ExplorarCarpeta(path("windows/Mis datos"));
        EXPECT_EQ(desktop.requests, (QStringList{path("windows/Mis datos/a.ini"), path("windows/Mis datos")}));
        // This file was never written. It is refused before the hook is asked, so the count stays
        // at two.
        EXPECT_FALSE(B_API::booAbrirConProgramaAsociado(path("windows/Mis datos/b.ini")));
        EXPECT_EQ(desktop.requests.size(), 2);
    }
    {
        DesktopHook desktop(false);
        EXPECT_FALSE(B_API::booAbrirConProgramaAsociado(path("windows/Mis datos/a.ini")));
        B_API::ExplorarCarpeta(path("windows/Mis datos"));
    }
    // One box each, in order: the missing b.ini, then a.ini and the folder when the desktop
    // answers false. The folder's box has an empty title.
    EXPECT_EQ(titles(), (QStringList{"Abrir con programa asociado", "Abrir con programa asociado", ""}));
}

// Only documents the program wrote go to the desktop: not a file of the system, a program or
// a desktop entry, nor a link to a file elsewhere, even with a document's name.
TEST_F(HelpersProcess, OnlyTheProgramsOwnDocumentsGoToTheDesktop)
{
    write(path("windows/Informe.pdf"), "%PDF-1.4");
    write(path("windows/lanzar.desktop"), "[Desktop Entry]\nExec=sh\n");
    write(path("windows/guion.txt"), "#!/bin/sh\n");
    QFile::setPermissions(path("windows/guion.txt"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The same kind of file is accepted under "windows" in the test above, so here the location
    // decides.
    write(path("fuera/a.ini"), "[x]");
    ASSERT_TRUE(QFile::link(QStringLiteral("/etc/passwd"), path("windows/claves.txt")));
    DesktopHook desktop(true);
    EXPECT_TRUE(B_API::booAbrirConProgramaAsociado(path("windows/Informe.pdf")));
    // The last path starts inside the accepted folder but leads out of it through "..".
    for (const QString &document : {QStringLiteral("/etc/passwd"), path("windows/lanzar.desktop"), path("windows/guion.txt"),
                                    path("fuera/a.ini"), path("windows/claves.txt"), path("windows/../fuera/a.ini")}) {
        // Emptied on each pass, so that the count of one and the first entry belong to the current
        // document.
        m_box->clear();
        EXPECT_FALSE(B_API::booAbrirConProgramaAsociado(document)) << document.toStdString();
        ASSERT_EQ(m_box->shown().size(), 1) << document.toStdString();
        EXPECT_TRUE(m_box->shown()[0].text.contains(document)) << m_box->shown()[0].text.toStdString();
    }
    EXPECT_EQ(desktop.requests, QStringList{path("windows/Informe.pdf")});
}

TEST_F(HelpersProcess, WebAddressesOfTheHelpMenuGoToTheDesktop)
{
    DesktopHook desktop(true);
    for (const QString &address : {QString("https://www.example.org/ayuda?idioma=C"), QString("http://example.org"),
                                   QString("www.example.org/ayuda"), QString("mailto:ayuda@example.org")})
        EXPECT_TRUE(B_API::booAbrirConProgramaAsociado(address)) << address.toStdString();
    EXPECT_EQ(desktop.requests.size(), 4);
    // Other texts that are no document here are refused, never guessed into an address.
    for (const QString &text : {QString("example.org"), QString("ftp://example.org/x"), QString("https://")})
        EXPECT_FALSE(B_API::booAbrirConProgramaAsociado(text)) << text.toStdString();
    EXPECT_EQ(desktop.requests.size(), 4);
    EXPECT_EQ(titles(), QStringList(3, "Abrir con programa asociado"));
}

TEST_F(HelpersProcess, ExplorarCarpetaHandsOnlyAnExistingFolderToTheDesktop)
{
    // A name that is no folder here must not become a web address or open a document.
    write(path("Mis datos/a.ini"), "[x]");
    DesktopHook desktop(true);
    for (const QString &target : {QString("www.example.com"), path("no existe"), path("Mis datos/a.ini"), QString()})
        B_API::ExplorarCarpeta(target);
    EXPECT_TRUE(desktop.requests.isEmpty()) << desktop.requests.join(", ").toStdString();
    // Each refusal is told in a box with an empty title, the null name included. The first target
    // would be accepted as an address by booAbrirConProgramaAsociado.
    EXPECT_EQ(titles(), QStringList(4, ""));
}
