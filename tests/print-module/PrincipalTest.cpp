// The start module's file and text routines and the general functions the print module uses:
// parent folder, file values to memory values.
#include "FCC.h"
#include "FuncionesBasicas.h"
#include "KVG_STR.h"
#include "KVG_FIC.h"
#include "Principal.h"
#include "PrintModuleFixture.h"

namespace P = zhm::Principal;

namespace {

// Takes the temporary folder, the file helpers and the scripted message box from the fixture and
// adds nothing to it. The tests below declared with plain TEST do without that folder, and the one
// that counts boxes makes its own ScopedMessageBox.
class PrincipalTest : public PrintModuleFixture {};

TEST_F(PrincipalTest, LinesAreAppendedAndFilesJoinedWithLineEnds)
{
    EXPECT_TRUE(P::booAgregarRegistro(path("d.txt"), QStringLiteral("uno")));
    EXPECT_TRUE(P::booAgregarRegistro(path("d.txt"), QStringLiteral("dós")));
    // The text goes out in Windows-1252, where "ó" is the single byte F3, and each record gets its
    // own CR LF, so a second append starts on a new line.
    EXPECT_EQ(read(path("d.txt")), QByteArray("uno\r\nd\xf3s\r\n"));
    write(path("o.txt"), "a\r\nb\r\n");
    EXPECT_TRUE(P::booAgregarFichero(path("o.txt"), path("d.txt")));
    EXPECT_EQ(read(path("d.txt")), QByteArray("uno\r\nd\xf3s\r\na\r\nb\r\n"));
    write(path("uno.txt"), "z\r\n");
    EXPECT_TRUE(P::booAgregarFichero(path("uno.txt"), path("e.txt")));
    EXPECT_EQ(read(path("e.txt")), QByteArray("z\r\n"));
    EXPECT_TRUE(m_box->shown().isEmpty());
    write(path("corto.txt"), "z");
    // "z" has no CR LF at its end, and such a source is refused: joined as it is, the next record
    // appended would run on from it. The last check of the test shows that the refusals left e.txt
    // as it was.
    EXPECT_FALSE(P::booAgregarFichero(path("corto.txt"), path("e.txt")));
    EXPECT_FALSE(P::booAgregarFichero(path("no-existe.txt"), path("e.txt")));
    EXPECT_FALSE(P::booAgregarRegistro(path("no/carpeta.txt"), QStringLiteral("x")));
    // One box for each of the three refusals above, in call order: the unfinished source, the
    // missing source, the missing folder. ASSERT stops the test here, since the next lines index
    // the list.
    ASSERT_EQ(m_box->shown().size(), 3);
    EXPECT_EQ(m_box->shown()[0].title, QStringLiteral("Agregar Fichero"));
    EXPECT_EQ(m_box->shown()[2].title, QStringLiteral("Agregar Registro"));
    EXPECT_EQ(read(path("e.txt")), QByteArray("z\r\n"));
}

TEST_F(PrincipalTest, TextsAreAlignedAndCopiesMadeOnlyBetweenDifferentPaths)
{
    EXPECT_EQ(P::strAjustarCadenaIzq(QStringLiteral("AB"), 4), QStringLiteral("AB  "));
    EXPECT_EQ(P::strAjustarCadenaIzq(QStringLiteral("ABCDE"), 4), QStringLiteral("ABCD"));
    EXPECT_EQ(P::strAjustarCadenaIzq(QStringLiteral("ABCD"), 4), QStringLiteral("ABCD"));
    write(path("a.txt"), "datos");
    // Source and destination are the same path. The call must report success without touching the
    // file, because removing the destination first would destroy the source.
    EXPECT_TRUE(P::booRealizarCopia(path("a.txt"), path("a.txt")));
    EXPECT_EQ(read(path("a.txt")), QByteArray("datos"));
    // A link in the destination's place is replaced, its target left alone.
    write(path("victima.txt"), "intacto");
    ASSERT_TRUE(QFile::link(path("victima.txt"), path("b.txt")));
    EXPECT_TRUE(P::booRealizarCopia(path("a.txt"), path("b.txt")));
    EXPECT_FALSE(QFileInfo(path("b.txt")).isSymLink());
    EXPECT_EQ(read(path("b.txt")), QByteArray("datos"));
    EXPECT_EQ(read(path("victima.txt")), QByteArray("intacto"));
    // The mask keeps just the group and others read bits, so zero means that nobody but the owner
    // can read the copy.
    EXPECT_EQ(QFileInfo(path("b.txt")).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
}

TEST(GeneralFunctions, ParentFolderDropsTrailingSlashesAndTheLastComponent)
{
    // Trailing slashes go first and the last component after them: "/a/b//" becomes "/a/b" and
    // then "/a". A component directly under the root gives the empty text, not "/".
    const std::pair<const char *, const char *> casos[] = {
        {"/a/b", "/a"}, {"/a/b/", "/a"}, {"/a/b//", "/a"}, {"/a", ""}, {"a", ""}, {"", ""}, {"/opt/q/MODIMP", "/opt/q"},
    };
    for (const auto &[ruta, padre] : casos)
        EXPECT_EQ(KVG_FIC::strCarpetaPadre(QString::fromLatin1(ruta)), QString::fromLatin1(padre)) << ruta;
}

TEST(GeneralFunctions, FileValuesBecomeMemoryValues)
{
    platform::ScopedMessageBox box;
    // Blanks around the letter and its case do not matter, but the value must be that one letter:
    // "SI" below is false.
    for (const char *si : {" x ", "s", "S", "X"})
        EXPECT_TRUE(booFIC_MEM(QString::fromLatin1(si))) << si;
    for (const char *no : {"N", "", "SI", "1"})
        EXPECT_FALSE(booFIC_MEM(QString::fromLatin1(no))) << no;
    // raw() counts ten-thousandths, and the second argument rounds to two decimals first.
    // "12,3456" reads the comma as the decimal mark, rounds to 12.35 and gives 123500; "-0.005"
    // rounds away from zero to -0.01, which is -100. With both marks present the first one is the
    // decimal mark: "1.234,56" gives 1.23.
    const std::pair<const char *, int64_t> importes[] = {
        {"1234.5", 12345000}, {"12,3456", 123500}, {"-0.005", -100}, {"", 0}, {"1.234,56", 12300},
    };
    for (const auto &[texto, raw] : importes)
        EXPECT_EQ(curFIC_MEM(QString::fromLatin1(texto), 2).raw(), raw) << texto;
    // Halves go to the even neighbour: 12.5 gives 12 and 13.5 gives 14. Empty text is zero and
    // shows no box, unlike "abc" below, which shows one and clears the flag.
    const std::pair<const char *, int32_t> enteros[] = {{"00123", 123}, {"12.5", 12}, {"13.5", 14}, {"", 0}};
    for (const auto &[texto, valor] : enteros)
        EXPECT_EQ(lngFIC_MEM(QString::fromLatin1(texto)), valor) << texto;
    EXPECT_TRUE(box->shown().isEmpty());
    bool correcto = true;
    EXPECT_EQ(lngFIC_MEM(QStringLiteral("abc"), &correcto), 0);
    EXPECT_FALSE(correcto);
    EXPECT_EQ(box->shown().size(), 1);
    EXPECT_EQ(strFIC_MEM(QStringLiteral("  a  b  ")), QStringLiteral("a  b"));
}

TEST(GeneralFunctions, PathsShortenToTheWidthOfAField)
{
    const QString ruta = QStringLiteral("/opt/Programa Comun/App/Datos/fichero.txt");  // 41 characters
    // A path must be shorter than the field to stay whole: at 41, its own length, "/opt" already
    // becomes "/...". At 25 the mark takes 4 characters and the tail "App/Datos/fichero.txt" 21.
    // At 12 the 11 characters of the bare name fit, and at 6 they do not, so the field fills with
    // "#".
    const std::pair<int, const char *> casos[] = {
        {60, "/opt/Programa Comun/App/Datos/fichero.txt"},
        {25, "/...App/Datos/fichero.txt"},
        {41, "/.../Programa Comun/App/Datos/fichero.txt"},
        {12, "fichero.txt"},
        {6, "######"},
        {0, ""},
    };
    for (const auto &[ancho, resultado] : casos)
        EXPECT_EQ(strAcortarRuta(ruta, ancho), QString::fromLatin1(resultado)) << ancho;
    EXPECT_EQ(strAcortarRuta(QStringLiteral("nombre.txt"), 20), QStringLiteral("nombre.txt"));
    EXPECT_EQ(strAcortarRuta(QStringLiteral("nombre.txt"), 5), QStringLiteral("#####"));
}

TEST(GeneralFunctions, VersionTextAndHostText)
{
    const QString base = QStringLiteral("V%1.%2").arg(QORVA_TEST_VERSION_MAJOR).arg(QORVA_TEST_VERSION_MINOR);
    // The flag gives the digit, 2 for false and 1 for true, and no value leaves it out. The second
    // text keeps its leading blank, while one made of blanks alone drops the dash as well.
    EXPECT_EQ(KVG_STR::strVersionPrograma(false, QStringLiteral("2010")), base + QStringLiteral(" 2-2010"));
    EXPECT_EQ(KVG_STR::strVersionPrograma(true, QStringLiteral(" 2010")), base + QStringLiteral(" 1- 2010"));
    EXPECT_EQ(KVG_STR::strVersionPrograma(true, QStringLiteral("  ")), base + QStringLiteral(" 1"));
    EXPECT_EQ(KVG_STR::strVersionPrograma(std::nullopt, QStringLiteral("2010")), base + QStringLiteral("-2010"));

    QString texto = QStringLiteral("año & *#<> é ç ü « º");
    const QByteArray oem = zhm::FuncionesBasicas::strCadenaHOST_OEM(texto);
    // The call changes its argument in place and also returns the bytes. "ñ" keeps its tilde as a
    // capital, the other accented letters lose theirs, and "«" and "º" become blanks, hence the
    // four blanks at the end.
    EXPECT_EQ(texto, QStringLiteral("AÑO & *#<> E C U    "));
    EXPECT_EQ(oem, QByteArray("A\xa5O & *#<> E C U    "));
}

TEST(GeneralFunctions, HostOemTextIsTheGeneralConversionsForAnyText)
{
    // ASCII texts take a shorter road; any text must come out as the conversion and then the
    // code page make it, the text itself converted the same way.
    QString todos;
    for (int codigo = 0; codigo < 128; ++codigo)
        todos += QChar(codigo);
    const QString linea = QStringLiteral("2FR12345678901    societe essai <nord> & co           E0000000012345");
    // The non-ASCII letter stands at the start, in the middle and at the end of a long line, so a
    // shortcut that gives up part of the way is tested too. The euro sign and a surrogate pair add
    // characters outside code page 850.
    QStringList textos = {
        QString(), todos, linea, QStringLiteral("\u00f1") + linea, linea + QStringLiteral("\u00d1"),
        linea.left(20) + QStringLiteral("\u00e9") + linea.mid(20), linea + QStringLiteral("\u20ac"),
        linea + QString::fromUcs4(U"\U0001F600"), QStringLiteral("\tA\rB\nC\u007f"), QStringLiteral("ABC 123"),
    };
    // One character that changes, or leaves ASCII, at every place of a run of capitals and digits.
    for (const QChar distinto : {QChar(u'x'), QChar(u'<'), QChar(u'"'), QChar(0xE9), QChar(0xD1)})
        for (int lugar = 0; lugar < 20; ++lugar)
            textos << QStringLiteral("A1B2C3D4E5F6 G7H8I9-0").replace(lugar, 1, distinto);
    for (const QString &texto : textos) {
        SCOPED_TRACE(texto.toStdString());
        QString rapido = texto;
        const QByteArray bytes = zhm::FuncionesBasicas::strCadenaHOST_OEM(rapido);
        QString general = texto;
        // The reference result is built in the two separate steps, capitals in place and then the
        // code page, on a copy of the same input.
        ASSERT_TRUE(zhm::FuncionesBasicas::booCadenaHOSTMayusculas(general));
        EXPECT_EQ(bytes, platform::toOem(general));
        EXPECT_EQ(rapido, general);
    }
}

}  // namespace
