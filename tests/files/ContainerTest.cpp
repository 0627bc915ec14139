// Brace records, and the container file of several files.

#include "B_FICHEROS_ESPECIALES.h"
#include "FilesFixture.h"
#include "clsFicheroMultiple.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using B_FICHEROS_ESPECIALES::booDescomponerRegistroLlaves;
using B_FICHEROS_ESPECIALES::strComponerRegistroLlaves;

// Multiplying by 31, which is odd, makes any 256 consecutive bytes hold every byte value once, so
// contents this long include zeros, braces and line ends. A container that searched the contents
// for its marks, or read them as text, would fail on them. The seed shifts the pattern so that two
// files differ.
QByteArray bytes(int count, int seed)
{
    QByteArray result(count, '\0');
    for (int index = 0; index < count; ++index)
        result[index] = char((index * 31 + seed) % 256);
    return result;
}

class Container : public FilesFixture {
protected:
    QString write(const QString &name, const QByteArray &content)
    {
        // Sources live in their own subfolder because one test extracts into the container's
        // folder; with both in one place, a source could pass for the extracted copy.
        const QString file = path("fuentes/" + name);
        EXPECT_TRUE(testsupport::writeFile(file, content));
        return file;
    }
};

TEST_F(Container, braceRecords)
{
    Collection values;
    values.add(Variant(int32_t(1250)));
    values.add(Variant(QString("DATOS.TXT")));
    values.add(Variant(QString("  Datos del ejercicio ")));
    // Outer blanks of a value are trimmed and the number is written in plain digits.
    EXPECT_EQ(strComponerRegistroLlaves(values), "{1250},{DATOS.TXT},{Datos del ejercicio}");
    Collection empty;
    // One empty value gives "{}" while no values give "", so the number of values can still be
    // told from the record.
    empty.add(Variant(QString()));
    EXPECT_EQ(strComponerRegistroLlaves(empty), "{}");
    empty.add(Variant(QString()));
    EXPECT_EQ(strComponerRegistroLlaves(empty), "{},{}");
    EXPECT_EQ(strComponerRegistroLlaves(Collection()), "");

    // A group runs from "{" to the next "}", so commas and a second "{" inside it are plain text.
    // After a group a comma must follow: "{a}{b}" stops after "a". A group left open, as in
    // "{a},{b", is dropped, and what was read before it stays.
    const QList<std::pair<QString, QStringList>> cases = {
        {"{1250},{DATOS.TXT},{Datos del ejercicio}\r\n", {"1250", "DATOS.TXT", "Datos del ejercicio"}},
        {"{a,b},{c}", {"a,b", "c"}},
        {"{a{b},{c}", {"a{b", "c"}},
        {"{a}{b}", {"a"}},
        {"{a},{b", {"a"}},
        {"{},{ x }", {"", "x"}},
        {"", {}},
        {"sin llaves", {}},
    };
    for (const auto &[record, expected] : cases) {
        Collection split;
        // The old value must be gone afterwards: the routine replaces the collection's content
        // instead of adding to it.
        split.add(Variant(QString("viejo")));
        // Text without groups is no error either: the result is true with an empty collection.
        EXPECT_TRUE(booDescomponerRegistroLlaves(record, split));
        EXPECT_EQ(texts(split), expected) << record.toStdString();
    }
    EXPECT_TRUE(box->shown().isEmpty());
}

TEST_F(Container, filesGoInAndComeOutByteForByte)
{
    const QString file = path("paquete.mul");
    clsFicheroMultiple container;
    ASSERT_TRUE(container.booCrear(file));
    EXPECT_EQ(container.lngItemNumero(), 0);
    // A new container has no header of its own; the file starts with the head of its first item.
    EXPECT_EQ(QFile(file).size(), 0);

    const QByteArray datos = bytes(1250, 1), grande = bytes(10000, 2);
    ASSERT_TRUE(container.booAgregarFichero(write("DATOS.TXT", datos), "Datos del ejercicio"));
    // The nine digits count the descriptor with its CR LF: 40 + 2 = 42. The digits and the blank
    // add 10 bytes, which makes a head of 52, and the content follows with nothing in between.
    const QByteArray head = "000000042 {1250},{DATOS.TXT},{Datos del ejercicio}\r\n";
    ASSERT_EQ(head.size(), 52);
    EXPECT_EQ(testsupport::readFile(file), head + datos);
    // Positions count from 1, so the content after a 52-byte head starts at 53.
    EXPECT_EQ(container.lngItemPosicion(1), 53);
    EXPECT_EQ(container.lngItemTamaño(1), 1250);

    ASSERT_TRUE(container.booAgregarFichero(write("grande.bin", grande), "Diez mil"));
    ASSERT_TRUE(container.booAgregarFichero(write("vacio.txt", {}), "Vacío, con tilde"));
    // The first content ends at 1302 and the next head starts at 1303. Its 10 bytes and the 33 of
    // its descriptor put the second content at 1346.
    EXPECT_EQ(container.lngItemPosicion(2), 1303 + 10 + QByteArray("{10000},{grande.bin},{Diez mil}\r\n").size());

    // A second object has to rebuild the index from the file alone, so this checks what was
    // written and not what the first one remembers.
    clsFicheroMultiple reopened;
    ASSERT_TRUE(reopened.booAbrir(file));
    ASSERT_EQ(reopened.lngItemNumero(), 3);
    EXPECT_EQ(reopened.strItemNombre(3), "vacio.txt");
    EXPECT_EQ(reopened.strItemDescripcion(3), "Vacío, con tilde");
    // Numbers outside 1 to 3 give an empty name or a zero size, without a box.
    EXPECT_EQ(reopened.strItemNombre(4), "");
    EXPECT_EQ(reopened.lngItemTamaño(0), 0);

    QString folder = path("salida");
    QDir().mkpath(folder);
    // A name passed in replaces the stored one for the extracted file.
    QString newName = "NUEVO.TXT";
    ASSERT_TRUE(reopened.booExtraerFichero(2, folder, newName));
    EXPECT_EQ(testsupport::readFile(folder + "/NUEVO.TXT"), grande);

    QString here;
    QString none;
    // Item 0 stands for all the items. The empty folder is filled in by the call with the
    // container's own folder and a final slash, and the empty name keeps the stored names.
    ASSERT_TRUE(reopened.booExtraerFichero(0, here, none));
    EXPECT_EQ(here, m_root.path() + "/");
    EXPECT_EQ(testsupport::readFile(path("DATOS.TXT")), datos);
    EXPECT_EQ(testsupport::readFile(path("grande.bin")), grande);
    EXPECT_TRUE(QFile::exists(path("vacio.txt")));
    EXPECT_EQ(QFile(path("vacio.txt")).size(), 0);
    EXPECT_TRUE(box->shown().isEmpty()) << box->texts().join(" | ").toStdString();
}

// Names stored in a container are outside input.
TEST_F(Container, aStoredNameNeverLeavesTheChosenFolder)
{
    const QString file = path("trucado.mul");
    const QByteArray content = "hola";
    QByteArray crafted;
    for (const QByteArray &name : {QByteArray("../x"), QByteArray("/tmp/y"), QByteArray("..")}) {
        const QByteArray descriptor = "{4},{" + name + "},{}";
        // The head is built by hand in the layout the container writes. For "../x" the descriptor
        // has 13 bytes, so the number is 000000015.
        crafted += QByteArray::number(descriptor.size() + 2).rightJustified(9, '0') + ' ' + descriptor + "\r\n" + content;
    }
    ASSERT_TRUE(testsupport::writeFile(file, crafted));
    clsFicheroMultiple container;
    ASSERT_TRUE(container.booAbrir(file));
    ASSERT_EQ(container.lngItemNumero(), 3);
    QString folder = path("dentro");
    QDir().mkpath(folder);
    QString none;
    // One refused item makes the whole call false, yet the other two are extracted under the last
    // part of their names: "../x" as "x" and "/tmp/y" as "y". Nothing usable remains of "..".
    EXPECT_FALSE(container.booExtraerFichero(0, folder, none)) << "the name \"..\" is refused";
    EXPECT_EQ(testsupport::readFile(folder + "/x"), content);
    EXPECT_EQ(testsupport::readFile(folder + "/y"), content);
    // This is where "../x" would land if it were joined to the folder as it stands.
    EXPECT_FALSE(QFile::exists(path("x")));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{"x", "y"}));
    EXPECT_EQ(box->texts(), QStringList{"El nombre '..' no es un nombre de fichero válido; no se extrae."});
}

TEST_F(Container, aFailedAddLeavesTheContainerAsItWas)
{
    const QString file = path("paquete.mul");
    clsFicheroMultiple container;
    ASSERT_TRUE(container.booCrear(file));
    ASSERT_TRUE(container.booAgregarFichero(write("DATOS.TXT", bytes(300, 3)), "Datos"));
    const QByteArray before = testsupport::readFile(file);

    EXPECT_FALSE(container.booAgregarFichero(path("fuentes/no-existe.bin"), "Nada"));
    // A "}" in the name would close its group early: "{mal}nombre.txt}" would read back as "mal"
    // and end the record there.
    EXPECT_FALSE(container.booAgregarFichero(write("mal}nombre.txt", "x"), "Llave"));
    EXPECT_EQ(testsupport::readFile(file), before);
    EXPECT_EQ(box->shown().size(), 2);
    EXPECT_EQ(box->shown().first().title, "Agregar Archivo: '" + path("fuentes/no-existe.bin") + "'.");
    // The index in memory must stay in step with the file, so the refused files are not counted.
    EXPECT_EQ(container.lngItemNumero(), 1);

    // A source that ends before its announced size fails after the head is written: the
    // container is cut back (a kernel attribute file announces 4096 bytes and holds a few).
    for (const char *source : {"/sys/devices/system/cpu/online", "/sys/kernel/mm/transparent_hugepage/enabled"}) {
        // A candidate that is absent or does not behave this way is skipped, and the first
        // suitable one is enough. On a system with neither, this step checks nothing.
        if (QFileInfo(source).size() != 4096 || testsupport::readFile(source).size() >= 4096)
            continue;
        box->clear();
        EXPECT_FALSE(container.booAgregarFichero(source, "Corto"));
        EXPECT_EQ(box->shown().size(), 1);
        EXPECT_EQ(testsupport::readFile(file), before);
        break;
    }

    box->clear();
    // Five bytes cannot hold even the ten that open a head. Opening then fails quietly, with no
    // box, and the object keeps no file name.
    ASSERT_TRUE(testsupport::writeFile(path("corto.mul"), "12345"));
    clsFicheroMultiple shortOne;
    EXPECT_FALSE(shortOne.booAbrir(path("corto.mul")));
    EXPECT_EQ(shortOne.strNombre(), "");
    EXPECT_TRUE(box->shown().isEmpty());
}

}  // namespace
