// Install packages: real zip archives installed into the test's own folder, refused packages
// that must leave the old folder and no mark, and the developer's package maker.

#include "ServicesFixture.h"
#include "ZipArchive.h"
#include "clsInstalacionCIN.h"

#include <QDirIterator>
#include <QMap>

namespace {

using Arbol = QMap<QString, QByteArray>;

// Works with three neighbours in the paquetes folder: the package AYUDA.CIN, the folder AYUDA that
// it installs into, and the mark AYUDA.ini with the hash of the package installed last. paquete
// builds a real archive, and arbol turns a folder into a map so that whole trees can be compared
// before and after. The inherited m_box records the messages and hands out the queued answers.
class clsInstalacionCINTest : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("paquetes"))));
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("temp"))));
        m_strPaquete = path(QStringLiteral("paquetes/AYUDA.CIN"));
        m_strCarpeta = path(QStringLiteral("paquetes/AYUDA"));
        m_strMarca = path(QStringLiteral("paquetes/AYUDA.ini"));
    }
    void TearDown() override
    {
        // The environment belongs to the whole process. A variable left set would enable the
        // package maker in the tests that follow.
        if (m_booVariable)
            qunsetenv(clsInstalacionCIN::kVariableDesarrollo);
        ServicesFixture::TearDown();
    }

    // Writes a package: the index text and the given entries (name, bytes), all flat.
    void paquete(const QString &p_strDestino, const QByteArray &p_indice, const QList<QPair<QString, QByteArray>> &p_entradas)
    {
        // Each package gets a source folder of its own, so a second one in the same test does not
        // write over the files of the first.
        const QString origen = path(QStringLiteral("origen%1").arg(++m_intPaquetes));
        ASSERT_TRUE(QDir().mkpath(origen));
        QStringList ficheros;
        // Null means no index at all. An empty array that is not null would still store an empty
        // A00000.DAT.
        if (!p_indice.isNull()) {
            write(origen + QStringLiteral("/A00000.DAT"), p_indice);
            ficheros << origen + QStringLiteral("/A00000.DAT");
        }
        for (const auto &[nombre, bytes] : p_entradas) {
            write(origen + u'/' + nombre, bytes);
            ficheros << origen + u'/' + nombre;
        }
        // A false result means that the archive was written. A fatal failure here returns only
        // from this helper, and the calling test goes on.
        ASSERT_FALSE(platform::zip::writeArchive(p_strDestino, ficheros, QString()));
    }

    // Every entry below a folder (hidden ones too) with its bytes; folders as "/".
    static Arbol arbol(const QString &p_strCarpeta)
    {
        // A folder that does not exist gives the same empty tree as an empty one, so an empty
        // result says only that nothing is left there.
        Arbol resultado;
        QDirIterator recorrido(p_strCarpeta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                               QDirIterator::Subdirectories);
        while (recorrido.hasNext()) {
            const QString ruta = recorrido.next();
            // Relative names allow trees under different roots to be compared.
            const QString relativa = QDir(p_strCarpeta).relativeFilePath(ruta);
            // Folders are entries too, so a missing or an extra empty folder makes two trees
            // differ.
            resultado.insert(relativa, recorrido.fileInfo().isDir() ? QByteArray("/") : read(ruta));
        }
        return resultado;
    }

    // Passing false sets the variable to a folder without DESARROLLO.INI, the half-configured case
    // that must still be refused.
    void carpetaDesarrollo(bool p_booConFichero)
    {
        const QString carpeta = path(QStringLiteral("desarrollo"));
        ASSERT_TRUE(QDir().mkpath(carpeta));
        if (p_booConFichero)
            write(carpeta + QStringLiteral("/DESARROLLO.INI"), "[CIN]\r\n");
        qputenv(clsInstalacionCIN::kVariableDesarrollo, carpeta.toUtf8());
        m_booVariable = true;
    }

    QString m_strPaquete, m_strCarpeta, m_strMarca;
    int m_intPaquetes = 0;
    bool m_booVariable = false;
};

TEST_F(clsInstalacionCINTest, InstallsWhereTheIndexSaysOnceThenAgainWhenThePackageChanges)
{
    // An index line holds the entry in the archive, the final name and the folder, with blanks
    // around each field dropped and both slashes accepted. The line for A00002.DAT therefore puts
    // its bytes in AYUDA/paginas/es/uno.htm. Blank lines are skipped.
    paquete(m_strPaquete,
            "A00001.DAT | LEEME.TXT | \r\n"
            "A00002.DAT|uno.htm|paginas\\es\r\n"
            "\r\n"
            "A00003.DAT | dos.htm | paginas/eu \r\n"
            "A00004.DAT | raiz.css\r\n"  // two fields: the folder itself
            "A00005.DAT\r\n",            // one field: skipped
            {{QStringLiteral("A00001.DAT"), "leeme"}, {QStringLiteral("A00002.DAT"), "uno"},
             {QStringLiteral("A00003.DAT"), "dos"}, {QStringLiteral("A00004.DAT"), "css"},
             {QStringLiteral("A00005.DAT"), "nada"}});
    ASSERT_TRUE(QDir().mkpath(m_strCarpeta));
    // This file is absent from the tree expected below: installing replaces the folder and does
    // not merge into it.
    write(m_strCarpeta + QStringLiteral("/VIEJO.TXT"), "de antes");

    clsInstalacionCIN cin;
    EXPECT_TRUE(cin.booInstalarPaquete_CIN(m_strPaquete));
    EXPECT_EQ(arbol(m_strCarpeta), (Arbol{{QStringLiteral("LEEME.TXT"), "leeme"},
                                          {QStringLiteral("paginas"), "/"},
                                          {QStringLiteral("paginas/es"), "/"},
                                          {QStringLiteral("paginas/es/uno.htm"), "uno"},
                                          {QStringLiteral("paginas/eu"), "/"},
                                          {QStringLiteral("paginas/eu/dos.htm"), "dos"},
                                          {QStringLiteral("raiz.css"), "css"}}));
    EXPECT_TRUE(m_box->shown().isEmpty()) << m_box->texts().join(u'\n').toStdString();
    const QString marca = clsInstalacionCIN::strCalcularHash(m_strPaquete);
    // The form is that of 20000101-000000-000000000000: 8, 6 and 12 digits with two dashes make
    // 28.
    EXPECT_EQ(marca.size(), 28);
    EXPECT_TRUE(read(m_strMarca).contains(("HASH=" + marca).toLatin1()));
    // Nothing is left beside the folder or in the temporary folder.
    EXPECT_EQ(QDir(path(QStringLiteral("paquetes"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("AYUDA"), QStringLiteral("AYUDA.CIN"), QStringLiteral("AYUDA.ini")}));
    EXPECT_TRUE(arbol(path(QStringLiteral("temp"))).isEmpty());

    // Unchanged package: true at once, nothing touched.
    write(m_strCarpeta + QStringLiteral("/LEEME.TXT"), "cambiado por el usuario");
    // The edited text survives only if the hash in the mark stops the call before it unpacks.
    EXPECT_TRUE(cin.booInstalarPaquete_CIN(m_strPaquete));
    EXPECT_EQ(read(m_strCarpeta + QStringLiteral("/LEEME.TXT")), "cambiado por el usuario");

    // Another package of another size: the folder is rebuilt and the mark rewritten.
    QFile::remove(m_strPaquete);
    paquete(m_strPaquete, "A00001.DAT | LEEME.TXT |\r\n", {{QStringLiteral("A00001.DAT"), "leeme, segunda"}});
    EXPECT_TRUE(cin.booInstalarPaquete_CIN(m_strPaquete));
    EXPECT_EQ(arbol(m_strCarpeta), (Arbol{{QStringLiteral("LEEME.TXT"), "leeme, segunda"}}));
    EXPECT_TRUE(read(m_strMarca).contains(("HASH=" + clsInstalacionCIN::strCalcularHash(m_strPaquete)).toLatin1()));
}

TEST_F(clsInstalacionCINTest, ARefusedOrFailedPackageKeepsTheOldFolderAndWritesNoMark)
{
    const QList<QPair<QString, QByteArray>> dos{{QStringLiteral("A00001.DAT"), "uno"}, {QStringLiteral("A00002.DAT"), "dos"}};
    // A way out of the folder is refused in each of the three fields and with either slash: parent
    // levels, rooted paths and drive letters. "x/../../y" is refused as well, because its second
    // step up leaves the folder after the first has undone x. In "file then folder" the first line
    // puts a file named a where the second needs a folder.
    const struct {
        // This text also selects the byte patch in the loop, so renaming the zip row means
        // changing the comparison there as well.
        const char *caso;
        QByteArray indice;  // null: no index entry
        QList<QPair<QString, QByteArray>> entradas;
        const char *mensaje;
    } casos[] = {
        {"no index", QByteArray(), dos, "No se encuentra el archivo de índices '"},
        {"parent level", "A00001.DAT | a.txt |\r\nA00002.DAT | b.txt | ..\\fuera\r\n", dos, "entrada no permitida"},
        {"parent inside", "A00001.DAT | a.txt | x/../../y\r\n", dos, "entrada no permitida"},
        {"absolute", "A00001.DAT | a.txt | /tmp\r\n", dos, "entrada no permitida"},
        {"rooted", "A00001.DAT | a.txt | \\raiz\r\n", dos, "entrada no permitida"},
        {"drive", "A00001.DAT | a.txt | C:\\raiz\r\n", dos, "entrada no permitida"},
        {"name with a level", "A00001.DAT | ../a.txt |\r\n", dos, "entrada no permitida"},
        {"name dot dot", "A00001.DAT | .. | sub\r\n", dos, "entrada no permitida"},
        {"empty name", "A00001.DAT | | sub\r\n", dos, "entrada no permitida"},
        {"alias outside", "../A00001.DAT | a.txt |\r\n", dos, "entrada no permitida"},
        // Midway: the first file is in place in the new folder when the second fails.
        {"missing entry", "A00001.DAT | a.txt |\r\nA00009.DAT | b.txt |\r\n", dos, "No se pudo instalar"},
        {"file then folder", "A00001.DAT | a | \r\nA00002.DAT | b.txt | a\r\n", dos, "No se pudo crear la carpeta '"},
        {"zip entry with a level", "A00001.DAT | a.txt |\r\n", {{QStringLiteral("../A00001.DAT"), "x"}},
         "No se pudo descomprimir el paquete de instalación '"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        QFile::remove(m_strPaquete);
        if (QString::fromLatin1(caso.caso) == u"zip entry with a level") {
            // The archive writer stores bare names: the unsafe name is written into the archive's bytes.
            paquete(m_strPaquete, caso.indice, {{QStringLiteral("XXA00001.DAT"), "x"}});
            QByteArray bytes = read(m_strPaquete);
            // Both names are 12 characters long, so the lengths and offsets stored in the archive
            // still hold. The replacement reaches the name in the local header and in the central
            // directory alike.
            bytes.replace("XXA00001.DAT", "../A0001.DAT");
            write(m_strPaquete, bytes);
        } else {
            paquete(m_strPaquete, caso.indice, caso.entradas);
        }
        // Made again for each row, with a nested file, so that the comparison also covers what
        // lies deeper in the old folder.
        ASSERT_TRUE(QDir().mkpath(m_strCarpeta + QStringLiteral("/sub")));
        write(m_strCarpeta + QStringLiteral("/sub/VIEJO.TXT"), "de antes");
        const Arbol antes = arbol(m_strCarpeta);
        // The box keeps its messages from row to row, and an older one could satisfy the search
        // below.
        m_box->clear();

        clsInstalacionCIN cin;
        EXPECT_FALSE(cin.booInstalarPaquete_CIN(m_strPaquete));
        EXPECT_EQ(arbol(m_strCarpeta), antes);
        // Without a mark the next start tries again, instead of taking the package as already
        // installed.
        EXPECT_FALSE(QFile::exists(m_strMarca));
        // The listing includes hidden entries, so a half-built folder left beside the old one
        // would be found.
        EXPECT_EQ(QDir(path(QStringLiteral("paquetes"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  (QStringList{QStringLiteral("AYUDA"), QStringLiteral("AYUDA.CIN")}));
        EXPECT_TRUE(arbol(path(QStringLiteral("temp"))).isEmpty());
        const QStringList textos = m_box->texts();
        ASSERT_FALSE(textos.isEmpty());
        // The reason is looked for in all the messages, because the general failure text follows
        // it as the last one.
        EXPECT_TRUE(textos.join(u'\n').contains(QString::fromUtf8(caso.mensaje))) << textos.join(u'\n').toStdString();
        EXPECT_EQ(textos.constLast(), QStringLiteral("No se pudo instalar correctamente el paquete '") + m_strPaquete +
                                          QStringLiteral("'."));
    }
}

TEST_F(clsInstalacionCINTest, AMissingPackageGivesBothMessages)
{
    clsInstalacionCIN cin;
    EXPECT_FALSE(cin.booInstalarPaquete_CIN(m_strPaquete));
    EXPECT_EQ(m_box->texts(),
              (QStringList{QStringLiteral("No se encontró el paquete de instalación: '") + m_strPaquete + QStringLiteral("'."),
                           QStringLiteral("No se pudo instalar correctamente el paquete '") + m_strPaquete + QStringLiteral("'.")}));
    EXPECT_FALSE(QFile::exists(m_strMarca));
    EXPECT_FALSE(QFile::exists(m_strCarpeta));
    // A missing file gives this fixed value, in the same 28-character form as a real hash, and no
    // error.
    EXPECT_EQ(clsInstalacionCIN::strCalcularHash(m_strPaquete), QStringLiteral("20000101-000000-000000000000"));
}

TEST_F(clsInstalacionCINTest, MakingAPackageNeedsTheDeveloperFolder)
{
    ASSERT_TRUE(QDir().mkpath(m_strCarpeta));
    write(m_strCarpeta + QStringLiteral("/a.txt"), "a");
    // Removed first, in case the machine that runs the tests has the variable set.
    qunsetenv(clsInstalacionCIN::kVariableDesarrollo);
    clsInstalacionCIN cin;
    // Returns no result, so the refusal shows only in the missing package and the empty box
    // checked below.
    cin.GestionarArchivoCIN(m_strPaquete);
    EXPECT_FALSE(cin.booGenerarPaquete_CIN(m_strPaquete));
    carpetaDesarrollo(false);
    EXPECT_FALSE(cin.booGenerarPaquete_CIN(m_strPaquete));
    // Refusal is silent: without the developer setup there is neither a question nor an error.
    EXPECT_TRUE(m_box->shown().isEmpty());
    EXPECT_FALSE(QFile::exists(m_strPaquete));
    // The refused attempt must not leave even its working folder behind.
    EXPECT_EQ(arbol(path(QStringLiteral("desarrollo"))).keys(), QStringList());
}

TEST_F(clsInstalacionCINTest, AMadePackageInstallsTheSameTreeElsewhere)
{
    carpetaDesarrollo(true);
    // The binary entry gives its length of 3 explicitly, because a plain literal would end at its
    // leading zero byte.
    const Arbol fuente{{QStringLiteral("raiz.txt"), "raiz"},
                       {QStringLiteral("uno"), "/"},
                       {QStringLiteral("uno/dos"), "/"},
                       {QStringLiteral("uno/dos/hondo.bin"), QByteArray("\0\1\2", 3)},
                       {QStringLiteral("uno/medio.txt"), "medio"}};
    // QMap runs in key order, so "uno" comes before "uno/dos" and that before the file in it. Each
    // folder exists by the time something is written into it.
    for (auto entrada = fuente.cbegin(); entrada != fuente.cend(); ++entrada) {
        if (entrada.value() == "/")
            ASSERT_TRUE(QDir().mkpath(m_strCarpeta + u'/' + entrada.key()));
        else
            write(m_strCarpeta + u'/' + entrada.key(), entrada.value());
    }
    // One answer is enough, since no package exists yet and the overwrite question does not come
    // up.
    m_box->queueAnswer(platform::MsgAnswer::Yes);
    clsInstalacionCIN cin;
    cin.GestionarArchivoCIN(m_strPaquete);
    ASSERT_TRUE(QFile::exists(m_strPaquete)) << m_box->texts().join(u'\n').toStdString();
    EXPECT_EQ(m_box->texts(), QStringList{QStringLiteral("Se va a generar el paquete de instalación '") + m_strPaquete +
                                          QStringLiteral("' de la carpeta '") + m_strCarpeta +
                                          QStringLiteral("'.\r\n¿Desea continuar?")});
    EXPECT_EQ(arbol(path(QStringLiteral("desarrollo/Trabajo"))).keys(), QStringList());

    // The entries are flat; the index places the deep file two levels down.
    const QString copia = path(QStringLiteral("copia"));
    ASSERT_TRUE(QDir().mkpath(copia));
    ASSERT_TRUE(platform::zip::extractAll(m_strPaquete, copia, QString()).kind == platform::zip::ZipFailure::None);
    EXPECT_TRUE(read(copia + QStringLiteral("/A00000.DAT")).contains("| hondo.bin | uno\\dos\r\n"));

    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("otro"))));
    // The copy lies in a folder with no installed tree and no mark, so the installer has to build
    // everything from the package alone.
    ASSERT_TRUE(QFile::copy(m_strPaquete, path(QStringLiteral("otro/AYUDA.CIN"))));
    EXPECT_TRUE(cin.booInstalarPaquete_CIN(path(QStringLiteral("otro/AYUDA.CIN"))));
    EXPECT_EQ(arbol(path(QStringLiteral("otro/AYUDA"))), fuente);

    // Overwrite refused: the old package stays as it was.
    const QByteArray viejo = read(m_strPaquete);
    // The source now differs, so a package written in spite of the refusal would not match the old
    // bytes.
    write(m_strCarpeta + QStringLiteral("/nuevo.txt"), "nuevo");
    m_box->clear();
    // Answers are used in the order queued: Yes to making the package, then No to overwriting it.
    m_box->queueAnswer(platform::MsgAnswer::Yes);
    m_box->queueAnswer(platform::MsgAnswer::No);
    EXPECT_FALSE(cin.booGenerarPaquete_CIN(m_strPaquete));
    EXPECT_EQ(m_box->texts().constLast(),
              QStringLiteral("Ya existe el archivo '") + m_strPaquete + QStringLiteral("', ¿Desea sobre-escribirlo?"));
    EXPECT_EQ(read(m_strPaquete), viejo);
    EXPECT_EQ(arbol(path(QStringLiteral("desarrollo/Trabajo"))).keys(), QStringList());

    // Answered No at the start: nothing is made.
    m_box->clear();
    m_box->queueAnswer(platform::MsgAnswer::No);
    EXPECT_FALSE(cin.booGenerarPaquete_CIN(path(QStringLiteral("paquetes/OTRO.CIN"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("paquetes/OTRO.CIN"))));
}

}  // namespace
