// Runs of the real print module: the program is copied into a temporary MODIMP beside a copy of
// the built read database and started with a parameter file, as the main program starts it.
// Nothing waits on a window: the runs are headless and time-limited.
#include "HojasImpresas.h"
#include "LectorFicheroInternet.h"
#include "PrintModuleFixture.h"
#include "../print-engine/PdfReading.h"
#include "clsCompresorPkware.h"
#include "Registros349.h"
#include "Unprivileged.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <map>

using namespace registros349;

namespace {

// A finding read back from the error file, its continuation lines already joined. Its members are
// filled by position in ejecutar(), with the reference last.
struct Linea {
    int numero = 0;
    QString codigo;
    QString tipo;
    QString texto;
    QString referencia;
};

// What is left of a finished run. The exit code is -1 when the process ended by a signal or did
// not end normally, which no expected code (0 to 4) can be confused with.
struct Ejecucion {
    int salida = -1;
    QString errores;  // standard error
    QList<Linea> lineas;
    QStringList codigos() const
    {
        QStringList result;
        for (const Linea &linea : lineas)
            result << linea.codigo;
        return result;
    }
};

// Drives the program from outside, as a child process. A test installs it with instalar() or
// instalarConFormularios(), writes datos.txt, builds param.ini with parametros() and calls
// ejecutar(), which returns the exit code, standard error and the parsed error file. m_camino is
// read when parametros() writes its file, m_entorno and m_limiteFicheros when ejecutar() starts
// the child, so they must be set before those calls.
class ZHM61510Test : public PrintModuleFixture {
protected:
    // The program (the test build with its own road, or the shipped one) and the read database.
    void instalar(bool prueba = true, const QString &baseDatos = testsupport::distFile(QStringLiteral("QORVAR10.MDB")))
    {
        ASSERT_TRUE(QDir().mkpath(path("inst/MODIMP")));
        // QFile::copy refuses to overwrite, and tests install again inside a loop, so the earlier
        // program and database are removed first.
        QFile::remove(path("inst/MODIMP/ZHM61510"));
        ASSERT_TRUE(QFile::copy(QString::fromUtf8(prueba ? ZHM61510_PRUEBA_PATH : ZHM61510_PATH), path("inst/MODIMP/ZHM61510")));
        QFile::remove(path("inst/QORVAR10.MDB"));
        // An empty name leaves the installation without a database. Since the earlier copy is
        // already gone, that also holds when a previous case had one.
        if (!baseDatos.isEmpty()) {
            ASSERT_TRUE(QFile::copy(baseDatos, path("inst/QORVAR10.MDB")));
        }
    }

    // The shipped program with the forms' pictures beside it, as the installation puts them.
    void instalarConFormularios()
    {
        instalar(false);
        const QDir formularios(testsupport::distFile(QStringLiteral("MODIMP/_WMF")));
        // The folder is made again from nothing, which restores any picture an earlier case
        // deleted.
        QDir(path("inst/MODIMP/_WMF")).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(path("inst/MODIMP/_WMF")));
        for (const QString &forma : formularios.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(formularios.filePath(forma), path("inst/MODIMP/_WMF/") + forma));
    }

    QString parametros(const std::map<QString, QString> &cambios = {})
    {
        // The defaults ask for one copy for the interested party and one for the administration,
        // name no printer and no online file, and name no "Unidad", so a test that needs the
        // support folder adds it through `cambios`.
        std::map<QString, QString> valores = {
            {QStringLiteral("CopiasInteresado"), QStringLiteral("1")},
            {QStringLiteral("COPIASADMINISTRACION"), QStringLiteral("1")},
            {QStringLiteral("IMPRESORA"), QString()},
            {QStringLiteral("IDIOMA"), QStringLiteral("C")},
            {QStringLiteral("FICHERODATOS"), path("datos.txt")},
            {QStringLiteral("FICHEROERRORES"), path("errores.txt")},
            {QStringLiteral("FICHEROINTERNET"), QString()},
            {QStringLiteral("FormatoDatos"), QString()},
            {QStringLiteral("KVO"), QStringLiteral("S")},
            {QStringLiteral("TIPO_ORIGEN"), QStringLiteral("I")},
            {QStringLiteral("SinVentanas"), QStringLiteral("S")},
        };
        // Overrides or adds. The map compares keys with their case, so a change must use the
        // spelling above: "CopiasInteresado" but "COPIASADMINISTRACION". Another spelling would
        // put a second line in the file instead of replacing the default.
        for (const auto &[clave, valor] : cambios)
            valores[clave] = valor;
        QByteArray texto = "[Parametros]\r\n";
        // The value "<ninguno>" leaves the whole line out, which differs from an empty value,
        // written as "KEY=".
        for (const auto &[clave, valor] : valores)
            if (valor != QLatin1String("<ninguno>"))
                texto += platform::toAnsi(clave + u'=' + valor) + "\r\n";
        // [Prueba] has to stay the last section, because ejecutar() may append a further key of it
        // to the end of the file.
        texto += "OrigenGrabaci\xf3n=1\r\n[Prueba]\r\nSalida=" + platform::toAnsi(path("salida.txt")) + "\r\nCamino="
                 + platform::toAnsi(m_camino) + "\r\n";
        write(path("param.ini"), texto);
        return path("param.ini");
    }

    // The test build reports here what it had read when it reached its output, one KEY=value on
    // each line in UTF-8. Tests also take the absence of this file as proof that the run stopped
    // earlier.
    QStringList salida() const { return QString::fromUtf8(read(path("salida.txt"))).split(u'\n', Qt::SkipEmptyParts); }

    // With `puerta`, the module's reading waits before its first record until that file exists.
    Ejecucion ejecutar(const QString &fichero, const std::function<void(QProcess &)> &durante = {},
                       const QString &puerta = {})
    {
        Ejecucion result;
        QProcess proceso;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        // The parameter file ends with the test build's own section.
        if (!puerta.isEmpty())
            write(fichero, read(fichero) + "PuertaLectura=" + platform::toAnsi(puerta) + "\r\n");
        // Without a display server the Qt platform must be the offscreen one, or the program could
        // not start.
        entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // A home of the test's own: a sheet printed without a printer goes to its documents.
        entorno.insert(QStringLiteral("HOME"), path("home"));
        // These two variables take precedence over HOME when Qt looks for the configuration and
        // document folders, so a value from the developer's session would send files outside the
        // test's folder.
        entorno.remove(QStringLiteral("XDG_CONFIG_HOME"));
        entorno.remove(QStringLiteral("XDG_DOCUMENTS_DIR"));
        // Applied last, so a test's own entry wins over the settings above.
        for (const auto &[variable, valor] : m_entorno)
            entorno.insert(variable, valor);
        proceso.setProcessEnvironment(entorno);
        // The limit is set in the child between fork and exec. The test process keeps its own, and
        // the value is captured by copy because the function runs after this block has ended.
        if (m_limiteFicheros > 0) {
            const rlim_t limite = rlim_t(m_limiteFicheros);
            proceso.setChildProcessModifier([limite] {
                const rlimit ficheros{limite, limite};
                ::setrlimit(RLIMIT_NOFILE, &ficheros);
            });
        }
        proceso.start(path("inst/MODIMP/ZHM61510"), {fichero});
        EXPECT_TRUE(proceso.waitForStarted(10000));
        // Runs while the child is alive: the place for a test to watch its files or send it a
        // signal. The wait for its end starts after this returns.
        if (durante)
            durante(proceso);
        EXPECT_TRUE(proceso.waitForFinished(120000));
        // A normal end gives the program's own code. A run killed by a signal, or by a crash,
        // gives -1.
        result.salida = proceso.exitStatus() == QProcess::NormalExit ? proceso.exitCode() : -1;
        result.errores = QString::fromLocal8Bit(proceso.readAllStandardError());
        for (const QString &linea : lines(path("errores.txt"))) {
            // Same columns as the error file's format: number 0-4, reference 6-18, code 20-22,
            // kind 24-30, text from 32. A "000" line continues the finding before it, so codigos()
            // sees one code for a finding however many lines its text takes.
            if (linea.mid(20, 3) == QLatin1String("000"))
                result.lineas.last().texto += u' ' + linea.mid(32).trimmed();
            else
                result.lineas.append({linea.left(5).toInt(), linea.mid(20, 3), linea.mid(24, 7).trimmed(),
                                      linea.mid(32).trimmed(), linea.mid(6, 13).trimmed()});
        }
        return result;
    }

    // The declarations' work files left in the per-user temporary folder, in a run's folder or
    // not.
    QStringList ficherosDeTrabajo() const
    {
        // Looks below the sub-folders too, so a file counts whether it lies in a run's own folder
        // or directly in the temporary one.
        QStringList ficheros;
        QDirIterator todos(path(QStringLiteral("temp")), {QStringLiteral("KVD*"), QStringLiteral("KVP*")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (todos.hasNext())
            ficheros << todos.next();
        return ficheros;
    }

    // The folders of runs in the per-user temporary folder.
    QStringList carpetasDeEjecuciones() const
    {
        // One folder for each run that has not removed its own, matched by the prefix of its name.
        return QDir(path(QStringLiteral("temp"))).entryList({QStringLiteral("ZHM61510-*")}, QDir::Dirs);
    }

    // The folder under which the run's disk is full once a file holds that many bytes.
    void llenarDisco(const QString &carpeta, qint64 bytes)
    {
        // The folder must exist before its canonical path is asked for: Qt returns an empty text
        // for a path that is not there. Resolving links lets the preloaded library compare against
        // the real location.
        ASSERT_TRUE(QDir().mkpath(carpeta));
        m_entorno[QStringLiteral("LD_PRELOAD")] = QString::fromUtf8(DISCO_LLENO_PATH);
        m_entorno[QStringLiteral("QORVA_PRUEBA_DISCO_LLENO")] = QFileInfo(carpeta).canonicalFilePath();
        m_entorno[QStringLiteral("QORVA_PRUEBA_DISCO_LLENO_BYTES")] = QString::number(bytes);
    }

    // The PDF files under a folder and its sub-folders.
    QStringList pdfs(const QString &carpeta) const
    {
        QStringList result;
        // Hidden files are included, so a PDF still being written under a dotted name is found as
        // well.
        QDirIterator it(carpeta, {QStringLiteral("*.pdf")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            result << it.next();
        return result;
    }

    // What a failed paper run leaves: nothing that passes for a presented one.
    void sinSalidasDePapel() const
    {
        // Three places are checked: the support folder, the whole test folder for PDFs, and the
        // temporary folder, which must hold neither files nor folders.
        const QStringList soportes = QDir(path("soportes")).entryList(QDir::Files | QDir::Hidden);
        EXPECT_TRUE(soportes.isEmpty()) << soportes.join(u' ').toStdString();
        EXPECT_EQ(pdfs(m_root.path()), QStringList());
        const QStringList temporales = QDir(path("temp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        EXPECT_TRUE(temporales.isEmpty()) << temporales.join(u' ').toStdString();
    }

    // Goes into the "Camino" key of the test build's section and picks what its own output does.
    // Empty leaves it at its normal course.
    QString m_camino;
    // Stays set from one run to the next within a test, so tests that loop over cases clear it or
    // overwrite the key.
    std::map<QString, QString> m_entorno;  // added to the run's environment
    int m_limiteFicheros = 0;  // the run's limit of open files, when set
};

TEST_F(ZHM61510Test, AGoodFileEndsDoneWithTheReferenceAndExitZero)
{
    instalar();
    write(path("datos.txt"), platform::toAnsi(declaracion(kNifDeclarante1, QStringLiteral("REF0000000001"))));
    const Ejecucion run = ejecutar(parametros());
    EXPECT_EQ(run.salida, 0) << run.errores.toStdString();
    // Two lines and no more: "094" opens the run and "098" closes it as done. ASSERT protects the
    // indexing that follows.
    ASSERT_EQ(run.codigos(), (QStringList{QStringLiteral("094"), QStringLiteral("098")}));
    EXPECT_EQ(run.lineas[0].tipo, QStringLiteral("MEN"));
    EXPECT_TRUE(run.lineas[0].texto.endsWith(path("datos.txt"))) << run.lineas[0].texto.toStdString();
    EXPECT_TRUE(run.lineas[1].texto.endsWith(QStringLiteral("Ref.: REF0000000001")));
    EXPECT_EQ(run.lineas[1].referencia, QStringLiteral("REF0000000001"));
    const QStringList escrito = salida();
    EXPECT_TRUE(escrito.contains(QStringLiteral("DECLARACIONES=1")));
    EXPECT_TRUE(escrito.contains(QStringLiteral("SOPORTEH=N")));
    EXPECT_TRUE(escrito.contains(QStringLiteral("NOMBRE=EMPRESA PRUEBA SA")));
    const QStringList sello = escrito.filter(QStringLiteral("SELLO=KVO "));
    ASSERT_EQ(sello.size(), 1);
    // "SELLO=" is 6 characters, so the stamp itself is 13: "KVO " and nine more.
    EXPECT_EQ(sello[0].size(), 6 + 13);
    // The copies beside the module, readable by their owner alone.
    for (const char *copia : {"KVOPAR.TXT", "KVODAT.TXT", "KVOERR.TXT"}) {
        const QFileInfo info(path(QStringLiteral("inst/MODIMP/") + QString::fromLatin1(copia)));
        EXPECT_TRUE(info.isFile()) << copia;
        // The mask covers reading and writing for group and others, and zero means that none of
        // those four bits is set.
        EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
    }
    // Equal contents mean that the copy was taken after the closing line was written, not at the
    // start of the run.
    EXPECT_EQ(read(path("inst/MODIMP/KVOERR.TXT")), read(path("errores.txt")));
    EXPECT_EQ(QFileInfo(path("errores.txt")).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
}

TEST_F(ZHM61510Test, ThePaperRoadCopiesTheSupportAndPrintsEveryCopyToItsOwnJob)
{
    instalarConFormularios();
    ASSERT_TRUE(QDir().mkpath(path("soportes")));
    // A presenter and two declarations: an Ñ in a name, amounts ending in 49 and 50 cents.
    const QString datos = presentador(2, 3)
                          + declarante(kNifDeclarante1, QStringLiteral("REF0000000001"), 2, 12349 + 10050, 0, 0,
                                       {{18, QStringLiteral("IBARRA \u00d1U\u00d1EZ MIREN")}}, {{18, QStringLiteral("IBARRA \u00d1U\u00d1EZ MIREN")}})
                          + operacion(kNifDeclarante1, 12349) + QStringLiteral("\r\n") + operacion(kNifDeclarante1, 10050)
                          + QStringLiteral("\r\n") + declaracion(kNifDeclarante2, QStringLiteral("REF0000000002"));
    write(path("datos.txt"), platform::toAnsi(datos));
    // ejecutar() starts from the test process's own environment, so setting the variable here
    // hands it to the child. It is removed right after the run so that later runs do not inherit
    // it.
    qputenv("QORVA_PRINT_JOBS_DIR", path("trabajos").toUtf8());
    const Ejecucion run = ejecutar(parametros({{QStringLiteral("Unidad"), path("soportes")}}));
    qunsetenv("QORVA_PRINT_JOBS_DIR");
    EXPECT_EQ(run.salida, 0) << run.errores.toStdString();
    QStringList textos;
    for (const Linea &linea : run.lineas)
        textos << linea.codigo + u' ' + linea.texto;
    ASSERT_EQ(run.codigos(), (QStringList{QStringLiteral("094"), QStringLiteral("098")})) << textos.join(u'|').toStdString();

    // The support file under its collective name: the presenter's record marked as a copy
    // made with the program, then each declaration's lines; no "6" line.
    const QStringList soportes = QDir(path("soportes")).entryList(QDir::Files);
    // One file for the whole presentation, not one for each declaration.
    ASSERT_EQ(soportes, QStringList{QStringLiteral("CE2011_T01cE000001")});
    const QByteArray soporte = read(path("soportes/") + soportes.first());
    // The file ends in CR LF, so splitting at LF leaves an empty last piece, taken off here, and a
    // CR at the end of each record, checked below.
    QList<QByteArray> registros = soporte.split('\n');
    EXPECT_TRUE(registros.takeLast().isEmpty()) << "the last record ends its line";
    QByteArray tipos;
    for (const QByteArray &registro : registros) {
        EXPECT_TRUE(registro.endsWith('\r'));
        tipos += registro.left(1);
    }
    // "0" for the presenter, then "1", "2", "2" for the first declaration and "1", "2" for the
    // second. The input also has a "6" and two "8" records, which must not reach the support.
    EXPECT_EQ(tipos, "012212");
    ASSERT_EQ(registros.size(), 6);
    // Offset 57 from zero is position 58 of the record design.
    EXPECT_EQ(registros[0].at(57), 'C');
    // Eighteen characters from position 18, the name field. The literal is split after the second
    // \xD1 because a hexadecimal escape would otherwise swallow the "E" that follows.
    EXPECT_EQ(registros[1].mid(17, 18), "IBARRA \xD1U\xD1" "EZ MIREN") << "Windows-1252";

    // Each copy a print job of its own: the interested party's (presenter and two forms), then
    // the administration's (presenter, two forms with their symbol pages, the label).
    const QStringList trabajos = QDir(path("trabajos")).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(trabajos, (QStringList{QStringLiteral("trabajo-001.pdf"), QStringLiteral("trabajo-002.pdf")}));
    // Presenter and two forms make 3 pages. The administration's copy adds one symbol page after
    // each form and a label at the end: 1 + 2 x 2 + 1 = 6.
    EXPECT_EQ(hojas::paginasPDF(path("trabajos/trabajo-001.pdf")), 3);
    EXPECT_EQ(hojas::paginasPDF(path("trabajos/trabajo-002.pdf")), 6);
    QProcess texto;
    // Page 2 is the first declaration's form, after the presenter's sheet.
    texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"), QStringLiteral("2"),
                                              path("trabajos/trabajo-002.pdf"), QStringLiteral("-")});
    texto.waitForFinished(60000);
    const QString forma = QString::fromUtf8(texto.readAllStandardOutput());
    EXPECT_TRUE(forma.contains(kNifDeclarante1)) << forma.toStdString();
    EXPECT_TRUE(forma.contains(QStringLiteral("IBARRA \u00d1U\u00d1EZ MIREN"))) << forma.toStdString();

    // The first declaration's symbols, read from its printed page and expanded: the control
    // record, then the declaration's lines.
    const hojas::SimbolosLeidos leidos = hojas::simbolosDePagina(path("trabajos/trabajo-002.pdf"), 3, path("hoja3"));
    ASSERT_GE(leidos.simbolos, 1);
    EXPECT_TRUE(leidos.secuenciaEntera) << leidos.traza;
    // The bytes read from the symbols are a compressed file. Expanding them shows that the paper
    // carries the whole data, not just that symbols were drawn.
    write(path("simbolos.bin"), leidos.bytes);
    ASSERT_TRUE(clsCompresorPkware().bPKWExtract(path("simbolos.bin"), path("expandido.bin")));
    const QByteArray expandido = read(path("expandido.bin"));
    EXPECT_TRUE(expandido.startsWith("KVOTARSEN"));
    // The control record fills the first 100 bytes. After it come one declarant line and two
    // operations, and the piece after the last LF is empty: four pieces.
    const QList<QByteArray> lineas = expandido.mid(100).split('\n');
    ASSERT_EQ(lineas.size(), 4) << expandido.toStdString();
    EXPECT_TRUE(lineas[3].isEmpty());
    struct Campo {
        int linea, inicio;
        QByteArray valor;
    };
    // Offsets count from zero. The declared total is 12349 + 10050 = 22399 cents, right-aligned in
    // 15 digits. "Ñ" is A5 here, in code page 850, although the support file written by the same
    // run has it as D1.
    const Campo campos[] = {
        {0, 0, "1"}, {0, 1, "B48000004"}, {0, 10, QByteArray("IBARRA \xA5U\xA5" "EZ MIREN").leftJustified(40)},  // CP850
        {0, 50, "2011"}, {0, 54, "1T"}, {0, 56, "000000002"}, {0, 65, "000000000022399"},
        {1, 0, "2"}, {1, 1, "FR"}, {1, 3, "12345678901    "}, {1, 18, QByteArray("SOCIETE ESSAI").leftJustified(40)},
        {1, 58, "E"}, {1, 59, "0000000012349"}, {2, 0, "2"}, {2, 59, "0000000010050"},
    };
    for (const Campo &campo : campos)
        EXPECT_EQ(lineas[campo.linea].mid(campo.inicio, campo.valor.size()), campo.valor)
            << "line " << campo.linea << " at " << campo.inicio;
    for (const QByteArray &linea : lineas.mid(0, 3))
        EXPECT_TRUE(linea.endsWith('\r'));

    // Nothing of the taxpayer's is left in the temporary folder.
    EXPECT_TRUE(QDir(path("temp")).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty())
        << QDir(path("temp")).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).join(u' ').toStdString();
}

TEST_F(ZHM61510Test, APhoneLeftEmptyPrintsEmptyAndOneGivenPrintsAsWritten)
{
    instalarConFormularios();
    // The main program writes a phone left empty as the zeros of its numeric field: the
    // presenter's and the first declarant's; the second declarant's representative has one.
    const QString datos = presentador(2, 2) + declaracion(kNifDeclarante1, QStringLiteral("REF0000000001"))
                          + declarante(kNifDeclarante2, QStringLiteral("REF0000000002"), 1, 10000, 0, 0, {},
                                       {{149, QStringLiteral("944111222")}})
                          + operacion(kNifDeclarante2, 10000) + QStringLiteral("\r\n");
    write(path("datos.txt"), platform::toAnsi(datos));
    ASSERT_TRUE(QDir().mkpath(path("soportes")));
    qputenv("QORVA_PRINT_JOBS_DIR", path("trabajos").toUtf8());
    // With no administration copy there is a single job of 3 pages: the presenter's sheet, then
    // the two forms in the order of the data.
    const Ejecucion run = ejecutar(parametros({{QStringLiteral("Unidad"), path("soportes")},
                                               {QStringLiteral("COPIASADMINISTRACION"), QStringLiteral("0")}}));
    qunsetenv("QORVA_PRINT_JOBS_DIR");
    ASSERT_EQ(run.salida, 0) << run.errores.toStdString();
    const QString pdf = path("trabajos/trabajo-001.pdf");
    ASSERT_EQ(hojas::paginasPDF(pdf), 3);
    // Read as the sheet shows it: the line under the boxes' labels "Teléfono".
    auto telefono = [&](int pagina) {
        QProcess texto;
        texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(pagina),
                                                  QStringLiteral("-l"), QString::number(pagina), pdf, QStringLiteral("-")});
        texto.waitForFinished(60000);
        const QStringList lineas = QString::fromUtf8(texto.readAllStandardOutput()).split(u'\n');
        for (qsizetype i = 0; i + 1 < lineas.size(); ++i) {
            const qsizetype columna = lineas[i].indexOf(QRegularExpression(QStringLiteral("Teléfono$")));
            if (columna >= 0)
                return lineas[i + 1].mid(columna - 2).trimmed();
        }
        return QStringLiteral("<no phone box>");
    };
    // The "6" record and the first declarant's "8" keep the zero fill of their 9-digit phone
    // field, and those zeros must not be printed. The third page has the number written at
    // position 149 of the second "8".
    EXPECT_EQ(telefono(1), QString());
    EXPECT_EQ(telefono(2), QString());
    EXPECT_EQ(telefono(3), QStringLiteral("944111222"));
}

TEST_F(ZHM61510Test, ThePresentersRepresentativeFillsTheBoxesUnderItsTitleAndNoRepresentativeLeavesThemEmpty)
{
    // Record "6" carries the presenter's representative, never the presenter's own address: the
    // presenter sheet prints it under the representative's title, and a presenter without one
    // gets those boxes empty.
    instalarConFormularios();
    ASSERT_TRUE(QDir().mkpath(path("soportes")));
    // Takes the "0" line alone, so that each case can put its own "6" line after it.
    const QString cero = presentador(2, 2).section(QStringLiteral("\r\n"), 0, 0);
    const QString conRepresentante =
        registro(u'6', {{2, QStringLiteral("349")}, {5, QStringLiteral("2011")}, {9, kNifPresentador}, {18, kNifPersona},
                        {27, QStringLiteral("ZUBIETA ARANA JON")}, {67, QStringLiteral("CL")}, {69, QStringLiteral("ITSASO")},
                        {89, QStringLiteral("12")}, {102, QStringLiteral("48999")}, {107, QStringLiteral("944000111")},
                        {116, QStringLiteral("TREMORA")}, {131, QStringLiteral("ZORTZIBIDE")}, {151, QStringLiteral("ADMINISTRADOR")}});
    // The default "6" carries "GESTOR" at position 191 and no representative's data. That text
    // must not show up in the representative's boxes either.
    const QString sinRepresentante = presentador(2, 2).section(QStringLiteral("\r\n"), 1, 1);
    // Box numbers of form 34911 with the value expected in each, taken from the fields of the
    // record above.
    const std::map<int, QString> impresos = {{14, kNifPersona},
                                             {15, QStringLiteral("ZUBIETA ARANA JON")},
                                             {16, QStringLiteral("CL")},
                                             {17, QStringLiteral("ITSASO")},
                                             {18, QStringLiteral("12")},
                                             {33, QStringLiteral("48999")},
                                             {24, QStringLiteral("944000111")},
                                             {25, QStringLiteral("TREMORA")},
                                             {26, QStringLiteral("ZORTZIBIDE")},
                                             {27, QStringLiteral("ADMINISTRADOR")}};
    for (const char *idioma : {"C", "E"}) {
        const QString titulo = std::string(idioma) == "C" ? QStringLiteral("Representante del presentador")
                                                          : QStringLiteral("Aurkezlearen ordezkaria");
        QList<QRectF> delRepresentante;
        // The boxes come from the drawn form itself: those whose section title is the
        // representative's, in the language being tested. If the form is redrawn, the places
        // follow.
        for (const hojas::CajaFormulario &caja : hojas::cajasFormulario(
                 testsupport::distFile(QStringLiteral("MODIMP/_WMF/F34911_%1.SVG").arg(QString::fromLatin1(idioma)))))
            if (caja.seccion == titulo)
                delRepresentante << caja.caja;
        // Stops here if the title matches no section: with an empty list the check for empty boxes
        // below would pass without looking at anything.
        ASSERT_EQ(delRepresentante.size(), 14) << idioma;
        for (const bool conUno : {true, false}) {
            SCOPED_TRACE(std::string(idioma) + (conUno ? " with a representative" : " without a representative"));
            write(path("datos.txt"),
                  platform::toAnsi(cero + QStringLiteral("\r\n") + (conUno ? conRepresentante : sinRepresentante) + QStringLiteral("\r\n")
                                   + declaracion(kNifDeclarante1, QStringLiteral("REF0000000001"))
                                   + declaracion(kNifDeclarante2, QStringLiteral("REF0000000002"))));
            // Each run must number its jobs from 001, since the first job is the one read back
            // below.
            QDir(path("trabajos")).removeRecursively();
            qputenv("QORVA_PRINT_JOBS_DIR", path("trabajos").toUtf8());
            const Ejecucion run = ejecutar(parametros({{QStringLiteral("Unidad"), path("soportes")},
                                                       {QStringLiteral("IDIOMA"), QString::fromLatin1(idioma)},
                                                       {QStringLiteral("COPIASADMINISTRACION"), QStringLiteral("0")}}));
            qunsetenv("QORVA_PRINT_JOBS_DIR");
            ASSERT_EQ(run.salida, 0) << run.errores.toStdString();
            const QList<hojas::Palabra> palabras = hojas::palabrasPagina(path("trabajos/trabajo-001.pdf"), 1);
            EXPECT_TRUE(hojas::textoPagina(palabras).contains(titulo));
            if (conUno) {
                // With a representative, each value must lie in its own box and not merely
                // somewhere on the page.
                for (const auto &[contador, valor] : impresos)
                    EXPECT_TRUE(hojas::enSuCaja(palabras, readDatabase(), QStringLiteral("34911"), contador, valor));
                continue;
            }
            // Without one, the centre of each printed word is compared with the 14 boxes, so a
            // stray zero or dash in one of them fails the test as well.
            for (const hojas::Palabra &palabra : palabras)
                for (const QRectF &caja : delRepresentante)
                    EXPECT_FALSE(caja.contains(palabra.caja.center()))
                        << palabra.texto.toStdString() << " in the representative's box at " << caja.left() << ", " << caja.top();
        }
    }
}

TEST_F(ZHM61510Test, EveryBoxOfAPaperRunAndItsButtonSpeakTheRunsLanguage)
{
    instalarConFormularios();
    ASSERT_TRUE(QDir().mkpath(path("soportes")));
    write(path("datos.txt"), platform::toAnsi(declaracion(kNifDeclarante1, QStringLiteral("REF0000000001"))));
    // The second expected text is counted separately below, so its place in the list matters.
    struct Caso {
        const char *idioma;
        QStringList esperados;  // each box once per printed copy or once
        QStringList ajenos;     // the other language's words
    };
    const Caso casos[] = {
        {"C", {"Soporte generado correctamente: ", "El documento se ha guardado en el fichero PDF", "[Aceptar]"},
         {"Ados", "Dokumentua", "Euskarria", "No hay ninguna impresora"}},
        {"E", {"Euskarria ondo sortu da: ", "PDF fitxategian gorde da", "[Ados]"},
         {"Aceptar", "El documento", "Soporte generado", "Ez dago inprimagailurik"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.idioma);
        // Removes the PDFs of the previous language, which the program would have put in the
        // documents folder of this home.
        QDir(path("home")).removeRecursively();
        QDir(path("soportes")).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(path("soportes")));
        // No printer and no job folder: each copy goes to a PDF of its own, the output the user
        // chose, and the user is told where, not that a printer is missing.
        const Ejecucion run = ejecutar(parametros({{QStringLiteral("Unidad"), path("soportes")},
                                                   {QStringLiteral("IDIOMA"), QString::fromLatin1(caso.idioma)}}));
        ASSERT_EQ(run.salida, 0) << run.errores.toStdString();
        const QStringList cajas = run.errores.split(u'\n', Qt::SkipEmptyParts).filter(QStringLiteral("ZHM61510: "));
        // One box for the support and one for each of the two copies. Without windows they go to
        // standard error, each on a line that begins with the program's name.
        EXPECT_EQ(cajas.size(), 3) << run.errores.toStdString();
        for (const QString &texto : caso.esperados)
            EXPECT_TRUE(run.errores.contains(texto)) << texto.toStdString() << " in " << run.errores.toStdString();
        EXPECT_EQ(cajas.filter(caso.esperados[1]).size(), 2) << run.errores.toStdString();
        // Besides the other language's words, the list has this language's own message about a
        // missing printer: choosing a PDF is no failure and must not be told as one.
        for (const QString &texto : caso.ajenos)
            EXPECT_FALSE(run.errores.contains(texto)) << texto.toStdString() << " in " << run.errores.toStdString();
    }
}


TEST_F(ZHM61510Test, AFailedPaperRunSaysWhyInTheErrorFileAndLeavesNoSupportNorPdf)
{
    struct Caso {
        const char *nombre;
        bool unidad;            // the support folder is named
        const char *trabajos;   // the print-job folder, under the test's folder ("": none)
        bool sinFormularios;    // the forms' pictures of the run's language are missing
        const char *motivo;     // a grave "410" line says so
        QStringList codigos;    // when the whole list is known
        bool sinCarpeta = false;  // the forms' pictures' folder is missing
    };
    // In the third case "fichero" is an ordinary file, so no folder can be made below it, whatever
    // the user's rights. An empty code list means that just the first and general checks on codes
    // apply.
    const Caso casos[] = {
        {"no unit, no window to ask for it", false, "trabajos", false, "No se ha indicado la unidad del soporte",
         {"094", "085", "410", "099"}},
        {"the forms' pictures missing", true, "trabajos", true, "No se pudo localizar el preimpreso", {}},
        {"a print-job folder that cannot be made", true, "fichero/trabajos", false, "No se puede escribir el fichero PDF", {}},
        {"the forms' pictures' folder missing", true, "trabajos", false, "No se encuentra la carpeta '", {}, true},
    };
    write(path("datos.txt"), platform::toAnsi(declaracion(kNifDeclarante1, QStringLiteral("REF0000000001"))));
    write(path("fichero"), "no es una carpeta");
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Installing inside the loop brings back the pictures that the case before took away.
        instalarConFormularios();
        if (caso.sinFormularios) {
            for (const QString &forma : QDir(path("inst/MODIMP/_WMF")).entryList({QStringLiteral("*_C.SVG")}, QDir::Files)) {
                ASSERT_TRUE(QFile::remove(path("inst/MODIMP/_WMF/") + forma));
            }
        }
        if (caso.sinCarpeta) {
            ASSERT_TRUE(QDir(path("inst/MODIMP/_WMF")).removeRecursively());
        }
        QDir(path("soportes")).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(path("soportes")));
        m_entorno[QStringLiteral("QORVA_PRINT_JOBS_DIR")] = path(QString::fromLatin1(caso.trabajos));
        std::map<QString, QString> cambios;
        if (caso.unidad)
            cambios[QStringLiteral("Unidad")] = path("soportes");
        const Ejecucion run = ejecutar(parametros(cambios));
        EXPECT_EQ(run.salida, 1) << run.errores.toStdString();
        const QStringList codigos = run.codigos();
        // The exact list is compared where it is fixed. The other cases are held to the rules
        // below: "099" at the end and no "098".
        if (!caso.codigos.isEmpty()) {
            EXPECT_EQ(codigos, caso.codigos);
        }
        ASSERT_FALSE(codigos.isEmpty());
        EXPECT_EQ(codigos.last(), QStringLiteral("099"));
        EXPECT_FALSE(codigos.contains(QStringLiteral("098")));
        // The reason, a grave line of its own that the main program's error window shows.
        QStringList motivos;
        // Keeps the texts of grave "410" lines with the general opening. The specific reason
        // follows that opening, so it is searched inside the text afterwards.
        for (const Linea &linea : run.lineas)
            if (linea.codigo == QLatin1String("410") && linea.tipo == QLatin1String("GRV")
                && linea.texto.startsWith(QStringLiteral("No se han podido generar las salidas: ")))
                motivos << linea.texto;
        EXPECT_FALSE(motivos.filter(QString::fromUtf8(caso.motivo)).isEmpty()) << motivos.join(u'|').toStdString();
        // A missing folder is said once, by its name, and nothing is tried without it.
        if (caso.sinCarpeta) {
            EXPECT_EQ(motivos, QStringList{QStringLiteral("No se han podido generar las salidas: No se encuentra la carpeta '%1'.")
                                               .arg(path("inst/MODIMP/_WMF"))});
        }
        // removeDuplicates returns how many entries it took out, so zero means that no reason was
        // written twice.
        EXPECT_EQ(motivos.removeDuplicates(), 0);
        sinSalidasDePapel();
    }
}

// What a failed paper run tells the user, in both languages: the error file's lines and every
// box. Each failure runs in Castilian and in Basque; the Basque run's texts must be its own
// wherever they have words (the run's folder names left out), and no system text in English
// reaches either run.
TEST_F(ZHM61510Test, AFailedPaperRunTellsWhyInTheRunsLanguage)
{
    // The cases are named because the set-up below branches on them at several points: the
    // pictures, the disk, the unit and the folder rights.
    enum class Fallo { SinUnidad, SinFormularios, SinCarpeta, TrabajosLlenos, SoporteLleno, TrabajosSinPermiso, SoporteSinPermiso };
    struct Caso {
        const char *nombre;
        Fallo fallo;
        const char *codigo;  // the grave line that tells why
    };
    // The two cases without permission stay last. They hand the test's folder over to another
    // user, and the cases before them work with it as the test's own.
    const Caso casos[] = {
        {"no unit, no window to ask for it", Fallo::SinUnidad, "410"},
        {"the forms' pictures of the run's language missing", Fallo::SinFormularios, "410"},
        {"the forms' pictures' folder missing", Fallo::SinCarpeta, "410"},
        {"a print-job folder that is full", Fallo::TrabajosLlenos, "411"},
        {"a support folder that is full", Fallo::SoporteLleno, "305"},
        // Last: the test's folder is then the unprivileged user's.
        {"a print-job folder the user may not write in", Fallo::TrabajosSinPermiso, "410"},
        {"a support folder the user may not write in", Fallo::SoporteSinPermiso, "410"},
    };
    // The system's own English texts of the usual failures.
    QStringList ingles;
    // Messages of the errors a full, missing, read-only or forbidden folder can raise. None of
    // them may appear in the error file or in a box.
    for (const int numero : {ENOSPC, EACCES, ENOENT, ENOTDIR, EROFS, EFBIG, EIO})
        ingles << QString::fromLocal8Bit(std::strerror(numero));
    write(path("datos.txt"), platform::toAnsi(declaracion(kNifDeclarante1, QStringLiteral("REF0000000001"))));
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        std::map<QString, QStringList> textos;  // language: the error file's lines, then the boxes
        for (const char *idioma : {"C", "E"}) {
            SCOPED_TRACE(idioma);
            instalarConFormularios();
            // Removes the pictures of the language under test and leaves the other's, so a run
            // that fell back on them would end well and fail the test.
            if (caso.fallo == Fallo::SinFormularios) {
                const QString forma = QStringLiteral("*_%1.SVG").arg(QLatin1String(idioma));
                for (const QString &fichero : QDir(path("inst/MODIMP/_WMF")).entryList({forma}, QDir::Files))
                    ASSERT_TRUE(QFile::remove(path("inst/MODIMP/_WMF/") + fichero));
            }
            if (caso.fallo == Fallo::SinCarpeta) {
                ASSERT_TRUE(QDir(path("inst/MODIMP/_WMF")).removeRecursively());
            }
            QDir(path("soportes")).removeRecursively();
            QDir(path("trabajos")).removeRecursively();
            QDir(path("home")).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(path("soportes")));
            ASSERT_TRUE(QDir().mkpath(path("trabajos")));
            // Cleared for each run, because the full disk of one case would otherwise carry over
            // to the next.
            m_entorno.clear();
            // 4000 bytes let a PDF begin and then cut it, while zero stops the support copy at its
            // first byte.
            if (caso.fallo == Fallo::TrabajosLlenos)
                llenarDisco(path("trabajos"), 4000);
            if (caso.fallo == Fallo::SoporteLleno)
                llenarDisco(path("soportes"), 0);
            m_entorno[QStringLiteral("QORVA_PRINT_JOBS_DIR")] = path("trabajos");
            std::map<QString, QString> cambios{{QStringLiteral("IDIOMA"), QString::fromLatin1(idioma)}};
            if (caso.fallo != Fallo::SinUnidad)
                cambios[QStringLiteral("Unidad")] = path("soportes");
            // Written before the folder changes hands, while the test process still owns it.
            const QString fichero = parametros(cambios);
            Ejecucion run;
            const bool sinPermiso = caso.fallo == Fallo::TrabajosSinPermiso || caso.fallo == Fallo::SoporteSinPermiso;
            // The folder to close, already as a native path for chmod. It is used twice, to take
            // the write permission away and to give it back.
            const QByteArray cerrada =
                QFile::encodeName(path(caso.fallo == Fallo::SoporteSinPermiso ? "soportes" : "trabajos"));
            if (sinPermiso) {
                // Also when the tests run as root: the run is made by an unprivileged user.
                ASSERT_TRUE(QDir().mkpath(path("temp")));
                testsupport::handToUnprivileged(m_root.path());
                ::chmod(cerrada.constData(), 0555);
                // Lasts until the end of this block, so just the run is made with the other
                // identity and the chmod after it has the test's own rights again.
                testsupport::UnprivilegedScope usuario;
                run = ejecutar(fichero);
            } else {
                run = ejecutar(fichero);
            }
            // Gives the permission back so that the checks and the removal of the test's folder
            // can work on it.
            if (sinPermiso)
                ::chmod(cerrada.constData(), 0700);
            EXPECT_EQ(run.salida, 1) << run.errores.toStdString();
            ASSERT_FALSE(run.codigos().isEmpty()) << run.errores.toStdString();
            EXPECT_EQ(run.codigos().last(), QStringLiteral("099"));
            EXPECT_TRUE(run.codigos().contains(QString::fromLatin1(caso.codigo)))
                << run.codigos().join(u' ').toStdString() << run.errores.toStdString();
            // Lines first and boxes after them, in the same order for both languages: the
            // comparison below pairs the entries by index.
            QStringList &lista = textos[QString::fromLatin1(idioma)];
            for (const Linea &linea : run.lineas)
                lista << linea.codigo + u' ' + linea.texto;
            // The boxes, as a run without windows writes them: "title: text [button]".
            for (const QString &linea : run.errores.split(u'\n', Qt::SkipEmptyParts))
                if (linea.endsWith(u']'))
                    lista << linea;
            // The test's path contains words and differs from machine to machine. Replaced by a
            // fixed mark, it can neither match a forbidden word nor make two texts look alike or
            // different.
            for (QString &texto : lista)
                texto.replace(m_root.path(), QStringLiteral("<carpeta>"));
            for (const QString &texto : lista)
                for (const QString &sistema : ingles)
                    EXPECT_FALSE(texto.contains(sistema, Qt::CaseInsensitive)) << texto.toStdString();
            sinSalidasDePapel();
        }
        const QStringList &castellano = textos[QStringLiteral("C")];
        const QStringList &euskera = textos[QStringLiteral("E")];
        // With the same number of messages, entry i of one language is the translation of entry i
        // of the other. ASSERT also protects the indexing in the loop.
        ASSERT_EQ(euskera.size(), castellano.size()) << castellano.join(u'\n').toStdString() << "\n--\n"
                                                     << euskera.join(u'\n').toStdString();
        static const QRegularExpression palabra(QStringLiteral("[A-Za-z]{3,}"));
        for (qsizetype i = 0; i < euskera.size(); ++i) {
            // The closing lines carry no text; every other one is said in Basque.
            if (castellano[i].mid(4).contains(palabra)) {
                EXPECT_NE(euskera[i], castellano[i]);
            }
            // Some of these are fragments such as "puede", so that a half-translated sentence is
            // caught too.
            for (const char *ajeno : {"No se ", "preimpreso", "Obtener", "fichero", "Aceptar", "salidas", "escribir", "puede"})
                EXPECT_FALSE(euskera[i].contains(QLatin1String(ajeno))) << euskera[i].toStdString();
        }
    }
}

TEST_F(ZHM61510Test, APdfThatCannotBeWrittenWholeIsAGraveErrorOfItsOwnAndLeavesNoPdf)
{
    struct Caso {
        const char *nombre;
        const char *lleno;  // the full folder, under the test's folder
        qint64 bytes;       // what a file there still takes
        bool trabajos;      // the pages go to print jobs in that folder (else, no printer: the documents folder)
    };
    // With 4000 bytes the PDF starts and is cut; with 0 it cannot start. In the last case no job
    // folder is named, so the copies go to the documents folder, and that is the full one.
    const Caso casos[] = {
        {"print-job folder full part way through a PDF", "trabajos", 4000, true},
        {"print-job folder full", "trabajos", 0, true},
        {"documents folder full, no printer", "home/Documents", 4000, false},
    };
    write(path("datos.txt"), platform::toAnsi(presentador(2, 2) + declaracion(kNifDeclarante1, QStringLiteral("REF0000000001"))
                                              + declaracion(kNifDeclarante2, QStringLiteral("REF0000000002"))));
    instalarConFormularios();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        QDir(path("soportes")).removeRecursively();
        // Must come before llenarDisco(), which creates the folder it fills: in the last case that
        // folder lies inside this home.
        QDir(path("home")).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(path("soportes")));
        m_entorno.clear();
        llenarDisco(path(QString::fromLatin1(caso.lleno)), caso.bytes);
        // Pages go to print jobs when this variable names a folder. Left out, the same failure is
        // reached through the documents folder.
        if (caso.trabajos)
            m_entorno[QStringLiteral("QORVA_PRINT_JOBS_DIR")] = path(QString::fromLatin1(caso.lleno));
        const Ejecucion run = ejecutar(parametros({{QStringLiteral("Unidad"), path("soportes")}}));
        EXPECT_EQ(run.salida, 1) << run.errores.toStdString();
        const QStringList codigos = run.codigos();
        ASSERT_FALSE(codigos.isEmpty());
        EXPECT_EQ(codigos.last(), QStringLiteral("099"));
        EXPECT_FALSE(codigos.contains(QStringLiteral("098")));
        QStringList cortados;
        for (const Linea &linea : run.lineas)
            if (linea.codigo == QLatin1String("411") && linea.tipo == QLatin1String("GRV"))
                cortados << linea.texto;
        // At least one "411" line: what is required is that the loss is reported, and the first
        // report is the one examined.
        ASSERT_FALSE(cortados.isEmpty()) << codigos.join(u' ').toStdString() << run.errores.toStdString();
        EXPECT_TRUE(cortados[0].startsWith(QStringLiteral("El documento impreso no se ha podido escribir entero: ")));
        // Compared with the canonical path, the same one that the full-disk library was given.
        EXPECT_TRUE(cortados[0].contains(QFileInfo(path(QString::fromLatin1(caso.lleno))).canonicalFilePath()))
            << cortados[0].toStdString();
        EXPECT_TRUE(cortados[0].contains(QStringLiteral("cortado"))) << cortados[0].toStdString();
        // Said once: the printer's box of the same failure is no second reason.
        for (const Linea &linea : run.lineas)
            EXPECT_FALSE(linea.codigo == QLatin1String("410") && linea.texto.contains(QStringLiteral("cortado")))
                << linea.texto.toStdString();
        sinSalidasDePapel();
    }
}

TEST_F(ZHM61510Test, ASupportCopyThatCannotBeWrittenFailsWithItsCodeWithoutWindows)
{
    struct Caso {
        const char *nombre;
        bool lleno;          // the support folder is full; else it is not there
        const char *codigo;  // the grave line of the failed copy
        const char *texto;
    };
    const Caso casos[] = {
        {"a full support folder", true, "305", "El disco está lleno: "},
        {"a support folder that is not there", false, "307", "No se encuentra la ruta: "},
    };
    write(path("datos.txt"), platform::toAnsi(declaracion(kNifDeclarante1, QStringLiteral("REF0000000001"))));
    instalarConFormularios();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        QDir(path("soportes")).removeRecursively();
        m_entorno.clear();
        // The missing folder is a sub-folder of an existing one, so what fails is the path itself
        // and not its parent.
        const QString carpeta = caso.lleno ? path("soportes") : path("soportes/no-hay");
        if (caso.lleno)
            llenarDisco(carpeta, 0);
        else
            ASSERT_TRUE(QDir().mkpath(path("soportes")));
        // Names a job folder that works, so the support copy is the one thing in the run that can
        // fail.
        m_entorno[QStringLiteral("QORVA_PRINT_JOBS_DIR")] = path("trabajos");
        QElapsedTimer tiempo;
        tiempo.start();
        // Nobody can answer a Retry box here: the run fails at once instead of asking for ever.
        const Ejecucion run = ejecutar(parametros({{QStringLiteral("Unidad"), carpeta}}));
        // Well under the 120 seconds that ejecutar() waits, so a run stuck in repeated attempts
        // fails here with a clear figure.
        EXPECT_LT(tiempo.elapsed(), 60000);
        EXPECT_EQ(run.salida, 1) << run.errores.toStdString();
        // The whole list is fixed. The grave line of the copy comes before "085", and no "410"
        // repeats the reason after it.
        ASSERT_EQ(run.codigos(), (QStringList{QStringLiteral("094"), QString::fromLatin1(caso.codigo), QStringLiteral("085"),
                                              QStringLiteral("099")}))
            << run.errores.toStdString();
        EXPECT_EQ(run.lineas[1].tipo, QStringLiteral("GRV"));
        // The exact text, not just its beginning: the message and then the folder as the parameter
        // file gave it.
        EXPECT_EQ(run.lineas[1].texto, QString::fromUtf8(caso.texto) + carpeta);
        sinSalidasDePapel();
    }
}

TEST_F(ZHM61510Test, SigtermDuringTheOutputsEndsTheRunWithItsClosingLineAndLeavesNoOutput)
{
    // Enough declarations that their forms take a while to print after the support copy.
    QString datos = presentador(60, 60);
    // Sixty different tax numbers from cif(), and references of 13 characters: "REF" and ten
    // digits.
    for (int d = 1; d <= 60; ++d)
        datos += declaracion(cif(d), QStringLiteral("REF%1").arg(d, 10, 10, QLatin1Char('0')));
    write(path("datos.txt"), platform::toAnsi(datos));
    instalarConFormularios();
    ASSERT_TRUE(QDir().mkpath(path("soportes")));
    m_entorno[QStringLiteral("QORVA_PRINT_JOBS_DIR")] = path("trabajos");
    // Tells afterwards whether the signal fell where it was meant to. The loop below ends as well
    // when the run finishes early or a minute passes (12000 waits of 5 ms), and the signal is then
    // worth nothing as a test.
    bool enSalidas = false;
    const Ejecucion run = ejecutar(parametros({{QStringLiteral("Unidad"), path("soportes")}}), [&](QProcess &proceso) {
        // The support copy is in its folder once the outputs began; the forms come after it.
        for (int i = 0; i < 12000 && !enSalidas && proceso.state() == QProcess::Running; ++i) {
            enSalidas = !QDir(path("soportes")).entryList(QDir::Files).isEmpty();
            if (!enSalidas)
                QThread::msleep(5);
        }
        ::kill(pid_t(proceso.processId()), SIGTERM);
    });
    ASSERT_TRUE(enSalidas) << run.errores.toStdString();
    // Cancelled by a signal, the run closes with "111" and exit 2, without a "099" after it. The
    // support copy it had already made is removed, which the last line checks.
    EXPECT_EQ(run.codigos(), (QStringList{QStringLiteral("094"), QStringLiteral("111")})) << run.errores.toStdString();
    EXPECT_EQ(run.salida, 2);
    sinSalidasDePapel();
}

TEST_F(ZHM61510Test, OutputRoadsAndEarlyEndsGiveTheirClosingLinesAndExitCodes)
{
    struct Caso {
        const char *nombre;
        bool prueba;
        const char *camino;
        QString datos;
        std::map<QString, QString> cambios;
        QStringList codigos;
        int salida;
    };
    const QString buena = declaracion(kNifDeclarante1, QStringLiteral("REF0000000001"));
    // The first case has no "Unidad", so the shipped build fails on paper with a grave "410" that
    // the test build's "fallar" does not give. The online name is judged by its extension: "x.txt"
    // is refused and "x.349" is taken. A cancelled unit choice writes both "111" and "099" and
    // exits with 2.
    const Caso casos[] = {
        {"shipped build, paper road failing", false, "", buena, {}, {"094", "085", "410", "099"}, 1},
        {"road fails", true, "fallar", buena, {}, {"094", "085", "099"}, 1},
        {"unit choice cancelled", true, "cancelar", buena, {}, {"094", "111", "099"}, 2},
        {"empty data file", true, "", QString(), {}, {"094", "826", "099"}, 1},
        {"online file not .349", true, "", buena, {{QStringLiteral("FICHEROINTERNET"), QStringLiteral("x.txt")}},
         {"094", "869", "099"}, 1},
        {"online road", true, "", buena, {{QStringLiteral("FICHEROINTERNET"), QStringLiteral("x.349")}}, {"094", "098"}, 0},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        instalar(caso.prueba);
        // Must precede parametros(), which copies it into the file.
        m_camino = QString::fromLatin1(caso.camino);
        // Old content from an earlier run. If the program appended instead of starting the file
        // again, this line would show up in the list of codes.
        write(path("errores.txt"), "ANTERIOR\r\n");
        write(path("datos.txt"), platform::toAnsi(caso.datos));
        const Ejecucion run = ejecutar(parametros(caso.cambios));
        EXPECT_EQ(run.codigos(), caso.codigos);
        EXPECT_EQ(run.salida, caso.salida) << run.errores.toStdString();
        // The five codes named are the ones that open, cancel or close a run and are messages; the
        // other codes in these cases must be grave.
        for (const Linea &linea : run.lineas)
            EXPECT_EQ(linea.tipo, linea.codigo == QLatin1String("094") || linea.codigo == QLatin1String("085")
                                          || linea.codigo == QLatin1String("098") || linea.codigo == QLatin1String("099")
                                          || linea.codigo == QLatin1String("111")
                                      ? QStringLiteral("MEN")
                                      : QStringLiteral("GRV"));
    }
}

TEST_F(ZHM61510Test, AFailedStartLeavesNoErrorFileNoCopiesAndExitThree)
{
    struct Caso {
        const char *nombre;
        std::map<QString, QString> cambios;
        const char *mensaje;
        bool baseDatos;
        bool borrado;  // the error file was deleted before the failing step
    };
    // The database is looked for before the old error file is deleted, and a run that is given no
    // error file has none to delete. In both cases the old file stays as it was, while a bad data
    // file is noticed after the deletion.
    const Caso casos[] = {
        {"data file '-'", {{QStringLiteral("FICHERODATOS"), QStringLiteral("-")}}, "No se encuentra el fichero de datos", true, true},
        {"data file missing", {{QStringLiteral("FICHERODATOS"), QStringLiteral("/no/existe.txt")}},
         "No se encuentra el fichero de datos (/no/existe.txt)", true, true},
        {"no error file named", {{QStringLiteral("FICHEROERRORES"), QStringLiteral("<ninguno>")}}, "Fichero INI: ", true, false},
        {"no read database", {}, "QORVAR10.MDB", false, false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        instalar(true, caso.baseDatos ? testsupport::distFile(QStringLiteral("QORVAR10.MDB")) : QString());
        write(path("errores.txt"), "COMO LO DEJO EL PROGRAMA\r\n");
        write(path("datos.txt"), platform::toAnsi(declaracion(kNifDeclarante1, QStringLiteral("R1"))));
        const Ejecucion run = ejecutar(parametros(caso.cambios));
        EXPECT_EQ(run.salida, 3);
        EXPECT_TRUE(run.errores.contains(QString::fromUtf8(caso.mensaje))) << run.errores.toStdString();
        // Checks both directions at once: the file is gone where the case says so and still there
        // otherwise.
        EXPECT_EQ(QFileInfo::exists(path("errores.txt")), !caso.borrado);
        if (!caso.borrado) {
            EXPECT_EQ(read(path("errores.txt")), QByteArray("COMO LO DEJO EL PROGRAMA\r\n"));
        }
        // The copies beside the module are made once the start has succeeded, so a failed start
        // must not leave them.
        EXPECT_FALSE(QFileInfo::exists(path("inst/MODIMP/KVOPAR.TXT")));
        EXPECT_FALSE(QFileInfo::exists(path("inst/MODIMP/KVODAT.TXT")));
    }
    // No parameter file named: the parameter window cannot be built in this program.
    instalar();
    // The program receives one argument, and it is empty.
    EXPECT_EQ(ejecutar(QString()).salida, 3);
    // A read database without the message table.
    ASSERT_TRUE(QFile::copy(testsupport::distFile(QStringLiteral("QORVAR10.MDB")), path("sin-mensajes.mdb")));
    {
        platform::EngineError error;
        // Opened exclusively and for writing, the opposite of readDatabase(). The surrounding
        // block closes it before instalar() copies the file, so the copy includes the change.
        auto database = platform::Database::open(path("sin-mensajes.mdb"), true, false, error);
        ASSERT_TRUE(database);
        database->execute(QStringLiteral("DROP TABLE MI_MENSAJES"));
    }
    instalar(true, path("sin-mensajes.mdb"));
    EXPECT_EQ(ejecutar(parametros()).salida, 3);
}

TEST_F(ZHM61510Test, AnErrorFileThatCannotBeWrittenGivesExitFour)
{
    instalar();
    write(path("datos.txt"), platform::toAnsi(declaracion(kNifDeclarante1, QStringLiteral("R1"))));
    const Ejecucion run = ejecutar(parametros({{QStringLiteral("FICHEROERRORES"), path("sin-carpeta/errores.txt")}}));
    // Not being able to write the findings has its own exit code. The run still reads the data to
    // the end, as the count of declarations below shows.
    EXPECT_EQ(run.salida, 4) << run.errores.toStdString();
    EXPECT_TRUE(salida().contains(QStringLiteral("DECLARACIONES=1")));

    // A folder the user may not write in, also when the tests run as root: the run is made
    // by an unprivileged user.
    ASSERT_TRUE(QDir().mkpath(path("solo-lectura")));
    ASSERT_TRUE(QDir().mkpath(path("temp")));
    // The other user needs to reach the program, write the temporary folder and leave the copies
    // beside the module. After that the error file's folder is the one obstacle left.
    testsupport::openToEveryone(m_root.path());
    testsupport::openToEveryone(path("temp"));
    testsupport::openToEveryone(path("inst/MODIMP"));
    ::chmod(QFile::encodeName(path("solo-lectura")).constData(), 0555);
    // The paths are turned into native bytes before the fork, leaving the child nothing to do but
    // execute the program.
    const QByteArray programa = QFile::encodeName(path("inst/MODIMP/ZHM61510"));
    const QByteArray fichero =
        QFile::encodeName(parametros({{QStringLiteral("FICHEROERRORES"), path("solo-lectura/errores.txt")}}));
    // The program is executed directly here, without ejecutar(), so it takes its environment from
    // the test process.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The lambda runs with the other user's rights and gives back a single yes or no, so the whole
    // check of the exit status is made inside it.
    const bool cuatro = testsupport::runUnprivileged([&] {
        const pid_t hijo = ::fork();
        // If the program cannot be executed the child leaves with 127, which is not the expected
        // 4. _exit skips the clean-up of the test process that the child is a copy of.
        if (hijo == 0) {
            ::execl(programa.constData(), programa.constData(), fichero.constData(), static_cast<char *>(nullptr));
            ::_exit(127);
        }
        int estado = 0;
        return hijo > 0 && ::waitpid(hijo, &estado, 0) == hijo && WIFEXITED(estado) && WEXITSTATUS(estado) == 4;
    });
    ::chmod(QFile::encodeName(path("solo-lectura")).constData(), 0700);
    EXPECT_TRUE(cuatro);
    EXPECT_FALSE(QFileInfo::exists(path("solo-lectura/errores.txt")));
}

TEST_F(ZHM61510Test, TheReadLoopReportsRecordsOutOfOrderOrShape)
{
    const QString d1 = declaracion(kNifDeclarante1, QStringLiteral("REF1"));
    const QString d2 = declaracion(kNifDeclarante2, QStringLiteral("REF2"));
    // declaracion() writes its lines in the order "1", "8", "2", which are sections 0, 1 and 2.
    // Taken apart, they can be put together in wrong orders.
    const QString uno = d1.section(QStringLiteral("\r\n"), 0, 0) + QStringLiteral("\r\n");
    const QString ocho = d1.section(QStringLiteral("\r\n"), 1, 1) + QStringLiteral("\r\n");
    const QString dos = d1.section(QStringLiteral("\r\n"), 2, 2) + QStringLiteral("\r\n");
    const QString cero = presentador(2, 2).section(QStringLiteral("\r\n"), 0, 0) + QStringLiteral("\r\n");
    const QString seis = presentador(2, 2).section(QStringLiteral("\r\n"), 1, 1) + QStringLiteral("\r\n");
    // A "2" whose base is blank but whose rectification fields are numbers is a "9".
    const QString rectificada = declarante(kNifDeclarante1, QStringLiteral("REF1"), 0, 0, 1, 12345)
                                + registros349::rectificacion(kNifDeclarante1, QStringLiteral("2010"), QStringLiteral("4T"),
                                                              12345, 10000)
                                + QStringLiteral("\r\n");
    // One character less, 499 instead of 500. The removed one lies in the blank tail of the
    // record, so its length is the one thing that changes.
    QString corto = uno;
    corto.remove(498, 1);
    QString letras = dos;
    // Offset 133 is position 134, the start of the 13-digit amount.
    letras.replace(133, 3, QStringLiteral("ABC"));
    QString negativa = dos;
    // The sign and twelve digits fill the same 13 places, so the record keeps its length and just
    // the content of the field breaks the format.
    negativa.replace(133, 13, QStringLiteral("-000000025000"));
    // A line that breaks its format names its declarant and operation.
    const QString operacion = QStringLiteral("(declarante %1; operador FR12345678901 SOCIETE ESSAI; clave E)").arg(kNifDeclarante1);
    const QString tipoA = registro(u'A', {}) + QStringLiteral("\r\n");
    struct Caso {
        const char *nombre;
        QString datos;
        QStringList codigos;
        QString referencia;  // of the first grave line
        QString texto;       // the first grave line's text ends with it
        const char *idioma = "C";
    };
    // The accepted order is an optional "0" followed by its "6", then for each declaration a "1",
    // its "8" and at least one operation. Several declarations need the presenter. The cases break
    // one of these rules at a time, and the reference expected is that of the declaration or
    // presenter where the break is noticed.
    const Caso casos[] = {
        {"one declaration, no presenter", d1, {"094", "098"}, {}, {}},
        {"blank lines are skipped", QStringLiteral("\r\n   \r\n") + uno + QStringLiteral("\r\n") + ocho + dos + QStringLiteral("  \r\n"),
         {"094", "098"}, {}, {}},
        {"presenter and two declarations", presentador(2, 2) + d1 + d2, {"094", "098"}, {}, {}},
        {"two declarations without presenter", d1 + d2, {"094", "817", "099"}, QStringLiteral("REF2"), QStringLiteral("Ref.: REF2")},
        {"presenter without declarations", presentador(2, 2), {"094", "875", "099"}, {}, {}},
        {"6 first", seis + d1, {"094", "817", "099"}, {}, {}},
        {"0 then 1", cero + d1, {"094", "805", "099"}, {}, {}},
        {"1 then 2", uno + dos, {"094", "804", "099"}, {}, {}},
        {"8 before any declaration", ocho + d1, {"094", "803", "099"}, {}, {}},
        {"1, 8, 8", uno + ocho + ocho + dos, {"094", "803", "099"}, QStringLiteral("REF1"), {}},
        {"declaration without operations", uno + ocho + d2, {"094", "876", "099"}, QStringLiteral("REF1"), {}},
        {"presenter after a declaration", d1 + cero, {"094", "883", "099"}, QStringLiteral("PRES000000001"), {}},
        {"2 read as 9", rectificada, {"094", "098"}, {}, {}},
        {"a record of layout A", tipoA + d1, {"094", "809", "099"}, {}, {}},
        {"a short 1", corto + ocho + dos, {"094", "007", "099"}, kNifDeclarante1,
         QStringLiteral("(Registro tipo 1): NIF del declarante = ") + kNifDeclarante1},
        {"letters in an amount", uno + ocho + letras, {"094", "050", "099"}, {}, operacion},
        {"a negative amount", uno + ocho + negativa, {"094", "050", "099"}, {}, operacion},
        {"a negative amount in Basque", uno + ocho + negativa, {"094", "050", "099"}, {},
         QStringLiteral("Formatu errorea erregistroan : Eduki alfanumerikoa eremu numeriko batean BASE_IMP 134 "
                        "(aitortzailea %1; eragilea FR12345678901 SOCIETE ESSAI; eragiketa gakoa E)")
             .arg(kNifDeclarante1),
         "E"},
    };
    instalar();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        write(path("datos.txt"), platform::toAnsi(caso.datos));
        const Ejecucion run = ejecutar(parametros({{QStringLiteral("IDIOMA"), QString::fromLatin1(caso.idioma)}}));
        EXPECT_EQ(run.codigos(), caso.codigos) << run.errores.toStdString();
        // With more than two lines the second is the first finding, between the opening "094" and
        // the closing "099".
        if (run.lineas.size() > 2 && run.lineas[1].tipo == QLatin1String("GRV")) {
            EXPECT_EQ(run.lineas[1].referencia, caso.referencia);
            if (!caso.texto.isEmpty()) {
                EXPECT_TRUE(run.lineas[1].texto.endsWith(caso.texto)) << run.lineas[1].texto.toStdString();
            }
        }
        if (caso.codigos.last() == QLatin1String("099")) {
            EXPECT_EQ(run.salida, 1);
        }
    }
}

TEST_F(ZHM61510Test, AsciiDataIsReadInCodePage850)
{
    instalar();
    // Byte 0x82 is "é" in code page 850 and a low quote, which the host set lacks, in Windows-1252.
    QByteArray datos = platform::toAnsi(declaracion(kNifDeclarante1, QStringLiteral("REF1")));
    // Offset 17 and 40 characters are the name field of the first record, padded so that the
    // record keeps its length. The "8" record goes on with the usual name.
    datos.replace(17, 40, QByteArray("CAF\x82 SA").leftJustified(40));
    write(path("datos.txt"), datos);
    Ejecucion run = ejecutar(parametros({{QStringLiteral("FormatoDatos"), QStringLiteral("ascii")}}));
    EXPECT_EQ(run.salida, 0) << run.errores.toStdString();
    // Read as code page 850 the byte is "é", which the host text turns into "E".
    EXPECT_TRUE(salida().contains(QStringLiteral("NOMBRE=CAFE SA"))) << salida().join(u'|').toStdString();
    run = ejecutar(parametros());
    EXPECT_EQ(run.salida, 0) << run.errores.toStdString();
    // The same bytes read as Windows-1252: the quote has no place in the host set and becomes a
    // blank, which with the one before "SA" makes two.
    EXPECT_TRUE(salida().contains(QStringLiteral("NOMBRE=CAF  SA"))) << salida().join(u'|').toStdString();
}

TEST_F(ZHM61510Test, MarkHCountsMoreThanFiftyThousandRecordsOnlyOnThePaperRoad)
{
    instalar();
    QByteArray operaciones;
    const QByteArray linea = platform::toAnsi(operacion(kNifDeclarante1, 10000) + QStringLiteral("\r\n"));
    // One block of lines serves both runs. The second adds a single line, which is what carries
    // the count past the limit.
    for (int i = 0; i < 49999; ++i)
        operaciones += linea;
    // "1" and 49,999 operations are 50,000 counted records; one more operation makes 50,001.
    write(path("datos.txt"), platform::toAnsi(declarante(kNifDeclarante1, QStringLiteral("REF1"), 49999, 49999LL * 10000))
                                 + operaciones);
    Ejecucion run = ejecutar(parametros());
    EXPECT_EQ(run.salida, 0) << run.errores.toStdString();
    // 50,000 itself is still within the limit, so the mark begins at 50,001.
    EXPECT_TRUE(salida().contains(QStringLiteral("SOPORTEH=N")));
    write(path("datos.txt"), platform::toAnsi(declarante(kNifDeclarante1, QStringLiteral("REF1"), 50000, 50000LL * 10000))
                                 + operaciones + linea);
    run = ejecutar(parametros());
    EXPECT_EQ(run.salida, 0);
    EXPECT_TRUE(salida().contains(QStringLiteral("SOPORTEH=S")));
    // The online road takes no more than 50,000 records: without presenter records, "886".
    QFile::remove(path("salida.txt"));
    // The same data by the online road. Any earlier report was removed just before, so its absence
    // below shows that the refusal comes before the output begins.
    run = ejecutar(parametros({{QStringLiteral("FICHEROINTERNET"), path("f.349")}}));
    EXPECT_EQ(run.codigos(), (QStringList{QStringLiteral("094"), QStringLiteral("886"), QStringLiteral("099")}));
    EXPECT_EQ(run.salida, 1);
    EXPECT_FALSE(QFileInfo::exists(path("salida.txt")));
}

TEST_F(ZHM61510Test, SigtermDuringTheReadCancelsTheRun)
{
    instalar();
    // A line that is no record comes first: a reading that went on after the signal would report it.
    write(path("datos.txt"), "ESTA LINEA NO ES UN REGISTRO\r\n" + platform::toAnsi(declaracion(kNifDeclarante1, QStringLiteral("REF1"))));
    // The reading holds before its first record until the test opens the gate, and the test
    // opens it only once the signal is sent: the signal always lands during the reading.
    const QString puerta = path("puerta");
    const Ejecucion run = ejecutar(parametros(), [&](QProcess &proceso) {
        // The parameter file's copy is made once the start-up passed (the signals are handled
        // from then on), just before the reading.
        QElapsedTimer espera;
        espera.start();
        // Also stops when the run ends by itself or two minutes pass, so a failed start gives a
        // failed check and not a test that hangs.
        while (!QFileInfo::exists(path("inst/MODIMP/KVOPAR.TXT")) && proceso.state() == QProcess::Running &&
               espera.elapsed() < 120000)
            QThread::msleep(10);
        EXPECT_TRUE(QFileInfo::exists(path("inst/MODIMP/KVOPAR.TXT"))) << "the run never reached its reading";
        ::kill(pid_t(proceso.processId()), SIGTERM);
        // Opened after the signal has been sent, and opened even if the wait above failed:
        // otherwise the run would stay at the gate.
        write(puerta, "abierta");
    }, puerta);
    // The unreadable first line would have added a finding between these two, so its absence shows
    // that the reading stopped at the signal.
    EXPECT_EQ(run.codigos(), (QStringList{QStringLiteral("094"), QStringLiteral("111")}));
    EXPECT_EQ(run.salida, 2) << run.errores.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("salida.txt")));
    EXPECT_TRUE(ficherosDeTrabajo().isEmpty()) << ficherosDeTrabajo().join(u' ').toStdString();
}

TEST_F(ZHM61510Test, AReadingThatStopsWithoutAFindingSaysWhere)
{
    // Without the declarant's definitions a "1" record cannot be loaded and no check reports it:
    // the run used to end with "099" and no grave line at all.
    ASSERT_TRUE(QFile::copy(testsupport::distFile(QStringLiteral("QORVAR10.MDB")), path("sin-declarante.mdb")));
    {
        // The block closes the changed database before it is copied into the installation.
        platform::EngineError error;
        auto database = platform::Database::open(path("sin-declarante.mdb"), true, false, error);
        ASSERT_TRUE(database);
        database->execute(QStringLiteral("DELETE FROM MI_OBJETOS WHERE OBJETO = 'DECLARANTE'"));
        // The online formats name the declarant's counters: without it they would stop the start.
        database->execute(QStringLiteral("DELETE FROM MI_FORMATO_XML"));
    }
    instalar(true, path("sin-declarante.mdb"));
    write(path("datos.txt"), platform::toAnsi(declaracion(kNifDeclarante1, QStringLiteral("REF1"))));
    const Ejecucion run = ejecutar(parametros());
    // "901" is the grave line for a record that fails to load without any check having explained
    // it, so the run does not end in "099" with nothing before it.
    ASSERT_EQ(run.codigos(), (QStringList{QStringLiteral("094"), QStringLiteral("901"), QStringLiteral("099")}));
    EXPECT_EQ(run.lineas[1].tipo, QStringLiteral("GRV"));
    // Names the line of the data file, 1, and the type of the record.
    EXPECT_TRUE(run.lineas[1].texto.endsWith(QStringLiteral("- 1 (Registro tipo 1)"))) << run.lineas[1].texto.toStdString();
    EXPECT_EQ(run.salida, 1);
}

TEST_F(ZHM61510Test, TotalsAndPersonsOfWholeFiles)
{
    const QString nif1 = kNifDeclarante1, nif2 = kNifDeclarante2;
    // Repeats one operation n times, so a total is simply n times the amount: two of 10000 make
    // the 20000 declared in the cases below.
    auto ops = [](const QString &nif, int n, qint64 centimos = 10000) {
        QString texto;
        for (int i = 0; i < n; ++i)
            texto += operacion(nif, centimos) + QStringLiteral("\r\n");
        return texto;
    };
    // The first amount, 2050, is the one that counts for the declared total of rectifications.
    // 1999 is what had been declared before, and the sum ignores it.
    const QString rect = rectificacion(nif1, QStringLiteral("2010"), QStringLiteral("4T"), 2050, 1999) + QStringLiteral("\r\n");
    // The tenth operation carries a number that is not a French one.
    const QString decima = declarante(nif1, QStringLiteral("REF1"), 12, 120000) + ops(nif1, 9)
                           + operacion(nif1, 10000, {{78, QStringLiteral("1234").leftJustified(15)}}) + QStringLiteral("\r\n") + ops(nif1, 2);
    struct Caso {
        const char *nombre;
        QString datos;
        QStringList codigos;
        int numero;  // of the first finding
    };
    // The cases with a finding move one value away from data that tie: a count, one cent, an
    // announced figure or a period. The expected number is 1 where the finding belongs to the
    // first declaration and 0 where it concerns the presenter or the presentation as a whole.
    const Caso casos[] = {
        {"totals tie", declarante(nif1, QStringLiteral("REF1"), 2, 20000, 1, 2050) + ops(nif1, 2) + rect, {"094", "098"}, 0},
        {"one operation more declared", declarante(nif1, QStringLiteral("REF1"), 3, 20000) + ops(nif1, 2),
         {"094", "841", "099"}, 1},
        {"one cent more declared", declarante(nif1, QStringLiteral("REF1"), 2, 20001) + ops(nif1, 2), {"094", "842", "099"}, 1},
        {"one rectification more declared", declarante(nif1, QStringLiteral("REF1"), 2, 20000, 2, 2050) + ops(nif1, 2) + rect,
         {"094", "843", "099"}, 1},
        {"rectified amount one cent off", declarante(nif1, QStringLiteral("REF1"), 2, 20000, 1, 2049) + ops(nif1, 2) + rect,
         {"094", "844", "099"}, 1},
        {"declarants announced off", presentador(3, 2) + declaracion(nif1, QStringLiteral("REF1")) + declaracion(nif2, QStringLiteral("REF2")),
         {"094", "846", "099"}, 0},
        {"records announced off", presentador(2, 3) + declaracion(nif1, QStringLiteral("REF1")) + declaracion(nif2, QStringLiteral("REF2")),
         {"094", "847", "099"}, 0},
        {"one declarant twice", presentador(2, 2) + declaracion(nif1, QStringLiteral("REF1")) + declaracion(nif1, QStringLiteral("REF2")),
         {"094", "864", "099"}, 0},
        {"presenter of one declarant", presentador(1, 1) + declaracion(nif1, QStringLiteral("REF1")), {"094", "848", "099"}, 0},
        {"period of the 8 differs", declarante(nif1, QStringLiteral("REF1"), 1, 10000, 0, 0, {}, {{58, QStringLiteral("2T")}}) + ops(nif1, 1),
         {"094", "877", "099"}, 1},
        {"bad number in the tenth operation", decima, {"094", "857", "099"}, 1},
    };
    instalar();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        write(path("datos.txt"), platform::toAnsi(caso.datos));
        const Ejecucion run = ejecutar(parametros());
        EXPECT_EQ(run.codigos(), caso.codigos) << run.errores.toStdString();
        EXPECT_EQ(run.salida, caso.codigos.last() == QLatin1String("098") ? 0 : 1);
        // The finding is examined when there is exactly one, between the opening and the closing
        // line.
        if (run.lineas.size() == 3 && caso.codigos.size() == 3) {
            EXPECT_EQ(run.lineas[1].tipo, QStringLiteral("GRV"));
            EXPECT_EQ(run.lineas[1].numero, caso.numero);
        }
        // Findings end the run early, and the work files of the declarations must be gone on that
        // way out too.
        EXPECT_TRUE(ficherosDeTrabajo().isEmpty()) << ficherosDeTrabajo().join(u' ').toStdString();
    }
    // The Basque texts of a finding.
    write(path("datos.txt"), platform::toAnsi(casos[1].datos));
    // The same data run once in each language. Equal codes and different texts show that the
    // language changes the wording alone.
    const Ejecucion euskera = ejecutar(parametros({{QStringLiteral("IDIOMA"), QStringLiteral("E")}}));
    ASSERT_EQ(euskera.codigos(), casos[1].codigos);
    const Ejecucion castellano = ejecutar(parametros());
    EXPECT_NE(euskera.lineas[1].texto, castellano.lineas[1].texto);
    EXPECT_FALSE(euskera.lineas[1].texto.isEmpty());
}

TEST_F(ZHM61510Test, LargeDeclarationsAreCountedAndSummedWithoutWrapping)
{
    instalar();
    // 40,000 operations of one declaration on the paper road: the counts are not 16-bit.
    QByteArray datos = platform::toAnsi(declarante(kNifDeclarante1, QStringLiteral("REF1"), 40000, 40000LL * 100));
    // One euro each, so the declared total is 40000 x 100 cents. 40,000 is above 32,767, the
    // largest signed 16-bit number.
    const QByteArray linea = platform::toAnsi(operacion(kNifDeclarante1, 100) + QStringLiteral("\r\n"));
    for (int i = 0; i < 40000; ++i)
        datos += linea;
    write(path("datos.txt"), datos);
    Ejecucion run = ejecutar(parametros());
    EXPECT_EQ(run.codigos(), (QStringList{QStringLiteral("094"), QStringLiteral("098")})) << run.errores.toStdString();
    EXPECT_EQ(run.salida, 0);
    // 10,000 operations of thirteen nines each go beyond what an amount can hold: a mismatch.
    datos = platform::toAnsi(declarante(kNifDeclarante1, QStringLiteral("REF1"), 10000, 900000000000000LL));
    const QByteArray nueves = platform::toAnsi(operacion(kNifDeclarante1, 9999999999999LL) + QStringLiteral("\r\n"));
    for (int i = 0; i < 10000; ++i)
        datos += nueves;
    write(path("datos.txt"), datos);
    run = ejecutar(parametros());
    EXPECT_EQ(run.codigos(), (QStringList{QStringLiteral("094"), QStringLiteral("842"), QStringLiteral("099")}))
        << run.errores.toStdString();
    EXPECT_EQ(run.salida, 1);
    EXPECT_TRUE(ficherosDeTrabajo().isEmpty());
}

TEST_F(ZHM61510Test, FifteenDigitTotalsAreCarriedUpToTheLimitAndRefusedByNameBeyondIt)
{
    instalar();
    // The declared totals are held as their cents until the declaration is closed: the largest
    // that fits is 922,337,203,685,477 cents, less than fifteen nines.
    const qint64 limite = 922337203685477LL;
    struct Caso {
        const char *nombre;
        qint64 operaciones;      // declared and summed by the operation lines
        qint64 rectificaciones;  // declared only
        const char *idioma;
        QStringList codigos;
        const char *texto;  // of the 862 line
    };
    // The last case declares rectifications without having any. It must be refused for the size of
    // the total before a missing rectification is noticed, so that "862" names the field.
    const Caso casos[] = {
        {"at the limit", limite, 0, "C", {"094", "098"}, ""},
        {"one cent beyond", limite + 1, 0, "C", {"094", "862", "099"},
         "Importe operaciones intracomunitarias (máximo 922337203685477 céntimos)"},
        {"fifteen nines", 999999999999999LL, 0, "C", {"094", "862", "099"},
         "Importe operaciones intracomunitarias (máximo 922337203685477 céntimos)"},
        {"rectifications, in Basque", 10000, 999999999999999LL, "E", {"094", "862", "099"},
         "Zenbatekoa zuzenketak (gehienez 922337203685477 zentimo)"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Thirteen-digit operations that add up to the declared total.
        QString datos = declarante(kNifDeclarante1, QStringLiteral("REF1"), 0, caso.operaciones, 0, caso.rectificaciones);
        int lineas = 0;
        // Splits the total into amounts of at most 13 digits. For the limit, 92 operations of
        // 9,999,999,999,999 make 919,999,999,999,908 and a last one of 2,337,203,685,569 completes
        // it: 93 lines.
        for (qint64 resto = caso.operaciones; resto > 0; ++lineas) {
            const qint64 importe = std::min(resto, 9999999999999LL);
            datos += operacion(kNifDeclarante1, importe) + QStringLiteral("\r\n");
            resto -= importe;
        }
        // Writes the real count over the nine digits at position 138 of the first record, so the
        // count ties and the amount is the one thing under test.
        datos.replace(137, 9, numero(lineas, 9));
        write(path("datos.txt"), platform::toAnsi(datos));
        const Ejecucion run = ejecutar(parametros({{QStringLiteral("IDIOMA"), QString::fromLatin1(caso.idioma)}}));
        ASSERT_EQ(run.codigos(), caso.codigos) << run.errores.toStdString();
        EXPECT_EQ(run.salida, caso.codigos.contains(QStringLiteral("098")) ? 0 : 1);
        for (const Linea &linea : run.lineas)
            if (linea.codigo == QLatin1String("862")) {
                EXPECT_TRUE(linea.texto.endsWith(QString::fromUtf8(caso.texto))) << linea.texto.toStdString();
            }
    }
}

TEST_F(ZHM61510Test, TheOnlineRoadWritesTheFileAndTheSheetOrRefusesLeavingNothing)
{
    // n declarations, with their presenter when several, the last of another period or
    // exercise when given.
    auto declaraciones = [](int p_n, const QString &p_strOtroPeriodo = QString(), const QString &p_strOtroEjercicio = QString()) {
        // A single declaration goes without a presenter; several need one, which announces p_n
        // declarants and p_n operations.
        QString texto = p_n > 1 ? presentador(p_n, p_n) : QString();
        for (int d = 1; d <= p_n; ++d) {
            const QString nif = cif(d);
            QString declaracionD = declaracion(nif, QStringLiteral("REF%1").arg(d, 10, 10, QLatin1Char('0')));
            // Just the last declaration is replaced. Its period changes in both records that carry
            // it, position 136 of the "1" and 58 of the "8", so the declaration agrees with itself
            // and differs from the others.
            if (d == p_n && !p_strOtroPeriodo.isEmpty())
                declaracionD = declarante(nif, QStringLiteral("REF%1").arg(d, 10, 10, QLatin1Char('0')), 1, 10000, 0, 0,
                                          {{136, p_strOtroPeriodo}}, {{58, p_strOtroPeriodo}})
                               + operacion(nif, 10000) + QStringLiteral("\r\n");
            // The exercise is at position 5 of all three records, so it is changed in the
            // operation as well.
            if (d == p_n && !p_strOtroEjercicio.isEmpty())
                declaracionD = declarante(nif, QStringLiteral("REF%1").arg(d, 10, 10, QLatin1Char('0')), 1, 10000, 0, 0,
                                          {{5, p_strOtroEjercicio}}, {{5, p_strOtroEjercicio}})
                               + operacion(nif, 10000, {{5, p_strOtroEjercicio}}) + QStringLiteral("\r\n");
            texto += declaracionD;
        }
        return texto;
    };
    // A presenter and two declarations with that many counted records: the presenter's "0",
    // the declarants' "1" and the operations.
    auto registros = [](int p_lngRegistros) {
        // The four other counted records are the presenter's "0", the two "1" and the second
        // declaration's single operation. For 50,000 that leaves 49,996 operations in the first,
        // and the presenter announces 49,997.
        const int operaciones = p_lngRegistros - 4;
        QString texto = presentador(2, operaciones + 1) + declarante(kNifDeclarante1, QStringLiteral("REF0000000001"),
                                                                     operaciones, qint64(operaciones) * 10000);
        const QString linea = operacion(kNifDeclarante1, 10000) + QStringLiteral("\r\n");
        texto.reserve(texto.size() + linea.size() * (operaciones + 2));
        for (int i = 0; i < operaciones; ++i)
            texto += linea;
        return texto + declaracion(kNifDeclarante2, QStringLiteral("REF0000000002"));
    };
    struct Caso {
        const char *nombre;
        QString datos;
        QStringList codigos;
        int caratulas = 0;  // the cover pages the online file carries
    };
    // Cover pages are one for each declaration and one for the presenter, when there is one: 1, 3
    // + 1 and 2 + 1. Here a presenter is present, so the excess of records gives "885" and not the
    // "886" of a file without one.
    const Caso casos[] = {
        {"one declaration", declaraciones(1), {"094", "098"}, 1},
        {"three declarations and their presenter", declaraciones(3), {"094", "098"}, 4},
        {"50,000 counted records", registros(50000), {"094", "098"}, 3},
        {"50,001 counted records", registros(50001), {"094", "885", "099"}},
        {"101 declarations", declaraciones(101), {"094", "105", "099"}},
        // Several declarations need their presenter, whose own checks see a differing period or
        // exercise while the file is read, before the online road compares the declarations.
        {"a later declaration of another period", declaraciones(3, QStringLiteral("2T")), {"094", "854", "099"}},
        {"a later declaration of another exercise", declaraciones(3, QString(), QStringLiteral("2012")), {"094", "852", "099"}},
    };
    instalar(false);
    ASSERT_TRUE(QDir().mkpath(path("inst/MODIMP/_WMF")));
    for (const QString &forma : QDir(testsupport::distFile(QStringLiteral("MODIMP/_WMF"))).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(testsupport::distFile(QStringLiteral("MODIMP/_WMF/")) + forma, path("inst/MODIMP/_WMF/") + forma));
    ASSERT_TRUE(QDir().mkpath(path("salida")));
    const QString internet = path("salida/CE2011.349");
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const bool hecho = caso.codigos.last() == QLatin1String("098");
        // Stands for a file from an earlier presentation. A finished run must replace it and a
        // refused one must leave it as it is.
        write(internet, "older");
        // The finished run's sheet is counted below, so sheets of earlier cases must not remain.
        QDir(path("home")).removeRecursively();
        write(path("datos.txt"), platform::toAnsi(caso.datos));
        const Ejecucion run = ejecutar(parametros({{QStringLiteral("FICHEROINTERNET"), internet}}));
        EXPECT_EQ(run.codigos(), caso.codigos) << run.errores.toStdString();
        EXPECT_EQ(run.salida, hecho ? 0 : 1);
        const QStringList hojas = QDir(path("home/Documents")).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        if (hecho) {
            EXPECT_TRUE(read(internet).startsWith("PK")) << "a zip archive";
            QDir().mkpath(path("leido"));
            // Reads the archive back through an independent reader, so the check rests on the
            // contents and not just on the two bytes "PK".
            const lectorinternet::Fichero fichero = lectorinternet::leer(internet, path("leido"));
            ASSERT_TRUE(fichero.leido) << fichero.error.toStdString();
            ASSERT_FALSE(fichero.documentos.empty());
            int paginas = 0;
            // Counts the lines that open a page in the printed part of the first document.
            for (const QByteArray &linea : fichero.documentos[0].impreso.split('\n'))
                paginas += linea.startsWith("PAG") ? 1 : 0;
            EXPECT_EQ(paginas, caso.caratulas);
            QDir(path("leido")).removeRecursively();
            ASSERT_EQ(hojas.size(), 1);
            // The sheet must name the file it vouches for, with its whole path.
            const QString texto = pdfreading::text(path("home/Documents/") + hojas[0]);
            EXPECT_TRUE(texto.contains(internet)) << texto.toStdString();
        } else {
            EXPECT_EQ(read(internet), QByteArray("older"));
            EXPECT_TRUE(hojas.isEmpty()) << hojas.join(u' ').toStdString();
        }
        // The new archive waits beside its final place while it is being made, possibly under a
        // hidden name. Neither a finished nor a refused run may leave it there.
        EXPECT_EQ(QDir(path("salida")).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("CE2011.349")});
        // No cover-page, work, declaration or engine file or folder is left.
        EXPECT_EQ(QDir(path("temp")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }
}

// The sheet is the user's proof of what was presented: one that cannot be written whole keeps
// the older online file, leaves no sheet and says which file it could not write, as on paper.
TEST_F(ZHM61510Test, AnOnlineSheetCutByAFullDiskKeepsTheOlderFileAndNamesTheSheet)
{
    instalarConFormularios();
    ASSERT_TRUE(QDir().mkpath(path("salida")));
    const QString internet = path("salida/CE2011.349");
    write(internet, "older");
    write(path("datos.txt"), platform::toAnsi(declaracion(kNifDeclarante1, QStringLiteral("REF0000000001"))));
    // The archive's own folder has room; the disk fills up in the folder of the sheet. This
    // separates the two outputs and shows that the archive waits for the sheet.
    llenarDisco(path("home/Documents"), 4000);
    const Ejecucion run = ejecutar(parametros({{QStringLiteral("FICHEROINTERNET"), internet}}));
    EXPECT_EQ(run.salida, 1) << run.errores.toStdString();
    ASSERT_FALSE(run.codigos().isEmpty());
    EXPECT_EQ(run.codigos().last(), QStringLiteral("099"));
    QStringList cortados;
    for (const Linea &linea : run.lineas)
        if (linea.codigo == QLatin1String("411") && linea.tipo == QLatin1String("GRV"))
            cortados << linea.texto;
    // Exactly one: a cut sheet is reported a single time.
    ASSERT_EQ(cortados.size(), 1) << run.codigos().join(u' ').toStdString() << run.errores.toStdString();
    EXPECT_TRUE(cortados[0].startsWith(QStringLiteral("El documento impreso no se ha podido escribir entero: ")));
    EXPECT_TRUE(cortados[0].contains(QFileInfo(path("home/Documents")).canonicalFilePath())) << cortados[0].toStdString();
    // The new archive may not take the place of the older file until its sheet is whole.
    EXPECT_EQ(read(internet), QByteArray("older"));
    EXPECT_EQ(QDir(path("salida")).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("CE2011.349")});
    EXPECT_EQ(pdfs(path("home")), QStringList());
    EXPECT_EQ(QDir(path("temp")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// A kill at any moment of an online run, from its reading to its last line: the next start
// removes every work file, the archive waiting beside its place and the records of that run;
// the older file stays unless the new one had already taken its place whole.
TEST_F(ZHM61510Test, AKillAtAnyMomentOfAnOnlineRunLeavesNothingOfItAfterTheNextStart)
{
    instalarConFormularios();
    ASSERT_TRUE(QDir().mkpath(path("salida")));
    const QString internet = path("salida/CE2011.349");
    // 3,000 operations in each of two declarations: enough work for the kills to fall in different
    // phases, and far below the 50,000 records the online road takes.
    QString datos = presentador(2, 2 * 3000);
    for (int d = 1; d <= 2; ++d) {
        const QString nif = cif(d);
        datos += declarante(nif, QStringLiteral("REF%1").arg(d, 10, 10, QLatin1Char('0')), 3000, qint64(3000) * 10000);
        const QString linea = operacion(nif, 10000) + QStringLiteral("\r\n");
        for (int i = 0; i < 3000; ++i)
            datos += linea;
    }
    write(path("grande.txt"), platform::toAnsi(datos));
    write(path("datos.txt"), platform::toAnsi(declaracion(kNifDeclarante1, QStringLiteral("REF0000000001"))));
    const QString grande = parametros({{QStringLiteral("FICHEROINTERNET"), internet}, {QStringLiteral("FICHERODATOS"), path("grande.txt")}});
    QFile::remove(path("grande.ini"));
    // parametros() writes the same param.ini on each call. The large run's version is copied aside
    // before the next call replaces it.
    ASSERT_TRUE(QFile::copy(grande, path("grande.ini")));
    const QString siguiente = parametros();

    // Starts the large run without waiting for its end, since the kill has to come from here. The
    // environment is the one ejecutar() would give, so the sheet goes to the test's home.
    auto lanzar = [&](QProcess &proceso) {
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        entorno.insert(QStringLiteral("HOME"), path("home"));
        entorno.remove(QStringLiteral("XDG_CONFIG_HOME"));
        entorno.remove(QStringLiteral("XDG_DOCUMENTS_DIR"));
        proceso.setProcessEnvironment(entorno);
        proceso.start(path("inst/MODIMP/ZHM61510"), {path("grande.ini")});
        return proceso.waitForStarted(10000);
    };
    // How long a whole run takes: the kills fall across all of it.
    write(internet, "older");
    QElapsedTimer reloj;
    reloj.start();
    {
        QProcess entero;
        ASSERT_TRUE(lanzar(entero));
        ASSERT_TRUE(entero.waitForFinished(120000));
        ASSERT_EQ(entero.exitCode(), 0) << entero.readAllStandardError().toStdString();
    }
    // Measured on this machine, so the kills spread over the run whether it is fast or slow.
    const qint64 duracion = reloj.elapsed();
    ASSERT_TRUE(read(internet).startsWith("PK"));
    QDir(path("home")).removeRecursively();

    // The seed appears in the trace of a failure, so the same moments can be drawn again.
    const quint32 semilla = QRandomGenerator::global()->generate();
    QRandomGenerator azar(semilla);
    constexpr int kMuertes = 8;
    for (int i = 0; i < kMuertes; ++i) {
        // Cuts the duration into eight equal parts and draws one moment in each. With 8000 ms and
        // i = 3 that is 3000 plus 0 to 1000 ms.
        const qint64 momento = duracion * i / kMuertes + qint64(azar.bounded(quint32(duracion / kMuertes + 1)));
        SCOPED_TRACE(testing::Message() << "seed " << semilla << ", kill at " << momento << " of " << duracion << " ms");
        write(internet, "older");
        QProcess proceso;
        ASSERT_TRUE(lanzar(proceso));
        // From the moment the run has recorded its folder: what a kill leaves before that is
        // the start-up's own matter.
        const QString registro = QStringLiteral("%1-*.list").arg(proceso.processId());
        for (int espera = 0; espera < 2000 && proceso.state() == QProcess::Running
                             && QDir(path("temp/runs")).entryList({registro}, QDir::Files).isEmpty();
             ++espera)
            QThread::msleep(1);
        // Counted from the appearance of the record and not from the start, so the last kills can
        // fall after the end of the run, when there is nothing left to clean.
        QThread::msleep(ulong(momento));
        ::kill(pid_t(proceso.processId()), SIGKILL);
        ASSERT_TRUE(proceso.waitForFinished(30000));

        // Any start sweeps: this one's own road (paper without a unit) fails at once.
        const Ejecucion despues = ejecutar(siguiente);
        EXPECT_NE(despues.salida, -1);
        const QByteArray ahora = read(internet);
        // Whole old file or whole new one. Anything else would mean that the archive was written
        // in its final place.
        EXPECT_TRUE(ahora == "older" || ahora.startsWith("PK")) << ahora.left(20).toStdString();
        EXPECT_EQ(QDir(path("salida")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("CE2011.349")});
        EXPECT_EQ(QDir(path("temp")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        // The sheet is written before the archive takes its place. A sheet next to the older file
        // would vouch for a presentation that was not made, so it must have been swept.
        EXPECT_TRUE(ahora.startsWith("PK") || pdfs(path("home")).isEmpty()) << pdfs(path("home")).join(u' ').toStdString();
        QDir(path("home")).removeRecursively();
    }
}

}  // namespace

TEST_F(ZHM61510Test, SevenHundredDeclarationsArePrintedUnderALimitOfTwoHundredFiftySixOpenFiles)
{
    // Each declaration has two work files: kept open, the run would stop at the hundred and
    // twenty-fourth declaration; the administration's copy with every symbol page is made.
    instalarConFormularios();
    ASSERT_TRUE(QDir().mkpath(path("soportes")));
    constexpr int kDeclaraciones = 700;
    QString datos = presentador(kDeclaraciones, kDeclaraciones);
    for (int i = 1; i <= kDeclaraciones; ++i)
        datos += declaracion(cif(i), QStringLiteral("REF%1").arg(i, 10, 10, QLatin1Char('0')));
    write(path("datos.txt"), platform::toAnsi(datos));
    // Far below the 1,400 work files of 700 declarations. They have to be closed between uses, and
    // the libraries and fonts of the run need part of the 256 too.
    m_limiteFicheros = 256;
    qputenv("QORVA_PRINT_JOBS_DIR", path("trabajos").toUtf8());
    const Ejecucion run = ejecutar(
        parametros({{QStringLiteral("Unidad"), path("soportes")}, {QStringLiteral("CopiasInteresado"), QStringLiteral("0")}}));
    qunsetenv("QORVA_PRINT_JOBS_DIR");
    QStringList textos;
    for (const Linea &linea : run.lineas)
        textos << linea.codigo + u' ' + linea.texto;
    ASSERT_EQ(run.codigos(), (QStringList{QStringLiteral("094"), QStringLiteral("098")})) << textos.join(u'|').toStdString();
    EXPECT_EQ(run.salida, 0) << run.errores.toStdString();
    const QStringList soportes = QDir(path("soportes")).entryList(QDir::Files);
    ASSERT_EQ(soportes.size(), 1);
    // The presenter's record, then a "1" and a "2" for each declaration: 1 + 2 x 700 = 1401 lines.
    EXPECT_EQ(lines(path("soportes/") + soportes.first()).size(), 1 + 2 * kDeclaraciones);
    // The presenter, each form with its symbol page, the label.
    const QStringList trabajos = QDir(path("trabajos")).entryList(QDir::Files);
    ASSERT_EQ(trabajos.size(), 1);
    // Presenter, form and symbol page for each declaration, label: 1 + 1400 + 1 = 1402 pages.
    // There is one job because the interested party's copies are set to 0.
    EXPECT_EQ(hojas::paginasPDF(path("trabajos/") + trabajos.first()), 1 + 2 * kDeclaraciones + 1);
    EXPECT_TRUE(ficherosDeTrabajo().isEmpty());
}

TEST_F(ZHM61510Test, ALineLongerThanAnyRecordIsRefusedBeforeItIsReadWhole)
{
    // 64 MiB without a line end after a whole declaration: the reading stops at twice the
    // longest record, without holding the line (it used to be read whole, then decoded).
    instalar();
    {
        // Written a block at a time: the run's peak below is that of a child of this process.
        QFile datos(path("datos.txt"));
        ASSERT_TRUE(datos.open(QIODevice::WriteOnly));
        datos.write(platform::toAnsi(declaracion(kNifDeclarante1, QStringLiteral("REF1"))));
        // Blocks of the digit "2", the mark of an operation record, so the line starts like a real
        // one and its length is what gives it away.
        const QByteArray bloque(1024 * 1024, '2');
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ(datos.write(bloque), bloque.size());
    }
    const Ejecucion run = ejecutar(parametros());
    ASSERT_EQ(run.codigos(), (QStringList{QStringLiteral("094"), QStringLiteral("007"), QStringLiteral("099")}));
    EXPECT_EQ(run.lineas[1].tipo, QStringLiteral("GRV"));
    EXPECT_TRUE(run.lineas[1].texto.endsWith(QStringLiteral("- línea 4: más de 1000 caracteres"))) << run.lineas[1].texto.toStdString();
    EXPECT_EQ(run.salida, 1);
    rusage hijos{};
    // On Linux ru_maxrss is in KiB, and for children it is the largest peak among those already
    // waited for in this process, not a sum. Runs made earlier by the same test process therefore
    // count as well.
    ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &hijos), 0);
    // The line held whole would go over this by itself: 64 Mi characters take 128 MiB once decoded
    // to UTF-16.
    EXPECT_LT(hijos.ru_maxrss / 1024, 120) << "peak MB of the run";
}

TEST_F(ZHM61510Test, TheNextRunRemovesAKilledRunsWorkFilesAndNeverThoseOfALiveRun)
{
    instalar();
    // A hundred declarations of 400 operations, 40,000 in all, so that the reading is still going
    // on when the test looks at it.
    QString datos = presentador(100, 100 * 400);
    for (int i = 1; i <= 100; ++i)
        datos += declaracion(cif(i), QStringLiteral("REF%1").arg(i, 10, 10, QLatin1Char('0')), 400);
    write(path("grande.txt"), platform::toAnsi(datos));
    // A run under way: its folder and the first declaration's work files are there.
    auto enMarcha = [&](const char *nombre, QProcess &proceso) {
        const QString parametrosRun = path(QStringLiteral("%1.ini").arg(QString::fromLatin1(nombre)));
        QFile::remove(parametrosRun);
        EXPECT_TRUE(QFile::copy(parametros({{QStringLiteral("FICHERODATOS"), path("grande.txt")},
                                            {QStringLiteral("FICHEROERRORES"), path(QStringLiteral("errores-%1.txt").arg(QString::fromLatin1(nombre)))}}),
                                parametrosRun));
        // Remembered before the start: the new run's folder is the one that is not in this list,
        // even while another run is alive.
        const QStringList antes = carpetasDeEjecuciones();
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        proceso.setProcessEnvironment(entorno);
        proceso.start(path("inst/MODIMP/ZHM61510"), {parametrosRun});
        EXPECT_TRUE(proceso.waitForStarted(10000));
        QString carpeta;
        for (int i = 0; i < 12000 && carpeta.isEmpty(); ++i) {
            // The folder by itself is not enough; a "KVP" file inside shows that the reading has
            // reached a declaration.
            for (const QString &nueva : carpetasDeEjecuciones())
                if (!antes.contains(nueva)
                    && !QDir(path("temp/") + nueva).entryList({QStringLiteral("KVP*")}, QDir::Files).isEmpty())
                    carpeta = path("temp/") + nueva;
            if (carpeta.isEmpty())
                QThread::msleep(10);
        }
        EXPECT_FALSE(carpeta.isEmpty()) << nombre;
        // Had the run already finished, stopping or killing it afterwards would prove nothing.
        EXPECT_EQ(proceso.state(), QProcess::Running) << nombre;
        return carpeta;
    };
    QProcess vivo;
    const QString delVivo = enMarcha("vivo", vivo);
    ::kill(pid_t(vivo.processId()), SIGSTOP);
    // Started while the first run is stopped. A stopped process still exists, so its folder must
    // be left alone by this start and by the next one.
    QProcess muerto;
    const QString delMuerto = enMarcha("muerto", muerto);
    ::kill(pid_t(muerto.processId()), SIGKILL);
    ASSERT_TRUE(muerto.waitForFinished(30000));
    ASSERT_FALSE(delVivo.isEmpty());
    ASSERT_FALSE(delMuerto.isEmpty());
    // Confirms that there is something to clean, so the check after the next run does not pass for
    // lack of files.
    EXPECT_FALSE(QDir(delMuerto).entryList({QStringLiteral("KVD*"), QStringLiteral("KVP*")}, QDir::Files).isEmpty())
        << "a kill leaves the taxpayers' data behind";

    write(path("datos.txt"), platform::toAnsi(declaracion(kNifDeclarante1, QStringLiteral("REF1"))));
    // This start meets both folders at once, the dead run's and the live one's, and must tell them
    // apart.
    const Ejecucion siguiente = ejecutar(parametros());
    EXPECT_EQ(siguiente.codigos(), (QStringList{QStringLiteral("094"), QStringLiteral("098")}));
    EXPECT_FALSE(QFileInfo::exists(delMuerto)) << "the killed run's folder goes with all it held";
    EXPECT_FALSE(QDir(delVivo).entryList({QStringLiteral("KVD*")}, QDir::Files).isEmpty()) << "the live run's stays";

    // The live run goes on to its end and takes its own folder with it.
    ::kill(pid_t(vivo.processId()), SIGCONT);
    // Continued after the stop, the run needs its work files to finish. Exit 0 and a final "098"
    // show that none of them was taken away.
    ASSERT_TRUE(vivo.waitForFinished(120000));
    EXPECT_EQ(vivo.exitCode(), 0) << vivo.readAllStandardError().toStdString();
    EXPECT_EQ(lines(path("errores-vivo.txt")).last().mid(20, 3), QStringLiteral("098"));
    EXPECT_EQ(QDir(path("temp")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// A run killed while it starts, before, while or just after it makes its own folder, leaves
// nothing that the next start does not remove: the folder is named in the run's record before
// it exists.
TEST_F(ZHM61510Test, ARunKilledWhileItStartsLeavesNothingAfterTheNextStart)
{
    instalar();
    write(path("datos.txt"), platform::toAnsi(declaracion(kNifDeclarante1, QStringLiteral("REF0000000001"))));
    const QString fichero = parametros();
    auto lanzar = [&](QProcess &proceso) {
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        entorno.insert(QStringLiteral("HOME"), path("home"));
        proceso.setProcessEnvironment(entorno);
        proceso.start(path("inst/MODIMP/ZHM61510"), {fichero});
        return proceso.waitForStarted(10000);
    };
    // True once the run has written its record, named after its process number, under temp/runs.
    auto registrada = [&](const QProcess &proceso) {
        return !QDir(path("temp/runs")).entryList({QStringLiteral("%1-*.list").arg(proceso.processId())}, QDir::Files).isEmpty();
    };
    // How long a start takes to record its folder: the kills fall before and after that moment.
    qint64 arranque = 0;
    {
        QProcess proceso;
        ASSERT_TRUE(lanzar(proceso));
        QElapsedTimer reloj;
        reloj.start();
        // Polls at 0.2 ms because the moment measured here places all the kills below. It stops if
        // the run ends first or after 20 seconds.
        while (!registrada(proceso) && proceso.state() == QProcess::Running && reloj.elapsed() < 20000)
            QThread::usleep(200);
        arranque = reloj.elapsed();
        ASSERT_TRUE(proceso.waitForFinished(120000));
    }
    const quint32 semilla = QRandomGenerator::global()->generate();
    QRandomGenerator azar(semilla);
    constexpr int kMuertes = 12;
    for (int i = 0; i < kMuertes; ++i) {
        // Spreads twelve kills from 0 to about one and a half times the measured start. The fixed
        // part is i eighths of it: with 800 ms and i = 11 that is 1100, plus 0 to 100 drawn at
        // random.
        const qint64 momento = arranque * 3 * i / (2 * kMuertes) + qint64(azar.bounded(quint32(arranque / 8 + 1)));
        SCOPED_TRACE(testing::Message() << "seed " << semilla << ", kill at " << momento << " of " << arranque << " ms");
        QProcess proceso;
        ASSERT_TRUE(lanzar(proceso));
        QThread::msleep(ulong(momento));
        ::kill(pid_t(proceso.processId()), SIGKILL);
        ASSERT_TRUE(proceso.waitForFinished(30000));
        const Ejecucion siguiente = ejecutar(fichero);
        // What the killed run left must not disturb the next one, which ends well and, as checked
        // below, leaves the temporary folder empty, without even the folder of records.
        EXPECT_EQ(siguiente.codigos(), (QStringList{QStringLiteral("094"), QStringLiteral("098")}));
        EXPECT_EQ(QDir(path("temp")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }
}

TEST_F(ZHM61510Test, AClosedDeclarationKeepsItsDeclarantsValuesOnDiskNotInMemory)
{
    // 5,000 declarations on paper: each used to keep its work files' buffers and the
    // presentation's instances it had read (240 MB here); a closed one now keeps its declarant's
    // values on disk (under 50 MB).
    instalar();
    constexpr int kDeclaraciones = 5000;
    {
        QFile datos(path("datos.txt"));
        ASSERT_TRUE(datos.open(QIODevice::WriteOnly));
        // Written a declaration at a time and not built as one text, because the memory of the
        // test process should stay small: a child begins as a copy of it.
        datos.write(platform::toAnsi(presentador(kDeclaraciones, 2 * kDeclaraciones)));
        for (int i = 1; i <= kDeclaraciones; ++i)
            datos.write(platform::toAnsi(declaracion(cif(i), QStringLiteral("REF%1").arg(i, 10, 10, QLatin1Char('0')), 2)));
    }
    const Ejecucion run = ejecutar(parametros());
    // The run has to finish whole before its memory means anything, since one that stopped early
    // would stay small too.
    ASSERT_EQ(run.codigos(), (QStringList{QStringLiteral("094"), QStringLiteral("098")})) << run.errores.toStdString();
    rusage hijos{};
    ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &hijos), 0);
    // Set between the two figures above: well over what the run needs now and well under what
    // keeping the values in memory would take. It is the largest peak among the children waited
    // for in this process.
    EXPECT_LT(hijos.ru_maxrss / 1024, 100) << "peak MB of the run";
}
