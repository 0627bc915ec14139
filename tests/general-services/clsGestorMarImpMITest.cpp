// The print module's import marks reader: the parameter file's key, line ends, blanks, case
// and repeats, and the failures.
#include "ServicesFixture.h"
#include "clsGestorMarImpMI.h"

namespace {

// Follows the reader from a parameter file, through its FicheroMarcasImportacion key under [KVO],
// to the marks file named there and the answers of booMarcado. parametros writes that first file,
// and marks can also be added directly with AgregarIdentificador. Each load starts from an empty
// set, even when it fails.
class clsGestorMarImpMITest : public ServicesFixture {
protected:
    // A parameter file naming `fichero` (none when empty).
    QString parametros(const QString &fichero, const QString &nombre = QStringLiteral("param.ini"))
    {
        QByteArray texto = "[OTRA]\r\nX=1\r\n";
        // The name is written with a blank on each side, so the reader must trim it before it can
        // open the file.
        if (!fichero.isEmpty())
            texto += "[KVO]\r\nFicheroMarcasImportacion= " + fichero.toUtf8() + " \r\n";
        write(path(nombre), texto);
        return path(nombre);
    }

    platform::ScopedMessageBox m_box;
};

TEST_F(clsGestorMarImpMITest, LinesEndAtAnyLineEndAndAreKeptOnceUpperCasedAndTrimmed)
{
    struct Caso {
        const char *nombre;
        QByteArray contenido;
    };
    // The same five lines with each kind of line end: b1, an empty line, blanks, b1 again between
    // blanks, and A2.
    const Caso casos[] = {
        {"CR LF", "b1\r\n\r\n   \r\n b1 \r\nA2\r\n"},
        {"LF", "b1\n\n   \n b1 \nA2\n"},
        {"CR", "b1\r\r   \r b1 \rA2\r"},
        {"mixed, last line without end", "b1\r\n\n   \r b1 \nA2"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        write(path("marcas.txt"), caso.contenido);
        clsGestorMarImpMI lector;
        EXPECT_TRUE(lector.booCargarFicheroMarcas(parametros(path("marcas.txt"))));
        // The question is trimmed and upper-cased like the file's lines, so " b1" finds B1.
        for (const char *si : {"B1", " b1", "a2", "A2 "})
            EXPECT_TRUE(lector.booMarcado(QString::fromLatin1(si))) << si;
        // Blank lines must not become a mark, or the empty questions would match. "B1A2" would
        // match if a line end were dropped, and "B" if beginnings were enough.
        for (const char *no : {"B", "", "  ", "B1A2"})
            EXPECT_FALSE(lector.booMarcado(QString::fromLatin1(no))) << no;
    }
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(clsGestorMarImpMITest, NothingNamedOrAnEmptyFileMarksNothing)
{
    clsGestorMarImpMI lector;
    // Set by hand in the same normal form as the file's lines, so that the next load has something
    // to discard.
    lector.AgregarIdentificador(QStringLiteral(" x1 "));
    EXPECT_TRUE(lector.booMarcado(QStringLiteral("X1")));
    // No key: true, and a second load replaces the first.
    EXPECT_TRUE(lector.booCargarFicheroMarcas(parametros(QString())));
    EXPECT_FALSE(lector.booMarcado(QStringLiteral("X1")));
    // No parameter file at all reads as no key.
    EXPECT_TRUE(lector.booCargarFicheroMarcas(path("no-existe.ini")));
    write(path("vacio.txt"), QByteArray());
    EXPECT_TRUE(lector.booCargarFicheroMarcas(parametros(path("vacio.txt"))));
    EXPECT_FALSE(lector.booMarcado(QStringLiteral("X1")));
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(clsGestorMarImpMITest, AMissingMarksFileIsSaidWithItsPath)
{
    clsGestorMarImpMI lector;
    write(path("marcas.txt"), "B1\r\n");
    // A good load comes first, so the last check proves that the failed one does not leave the old
    // marks behind.
    ASSERT_TRUE(lector.booCargarFicheroMarcas(parametros(path("marcas.txt"))));
    const QString falta = path("falta/marcas.txt");
    // A key that names an absent file fails, whereas an absent key counts as success.
    EXPECT_FALSE(lector.booCargarFicheroMarcas(parametros(falta)));
    ASSERT_EQ(m_box->shown().size(), 1);
    EXPECT_EQ(m_box->shown()[0].text, QStringLiteral("No se puede acceder al fichero '") + falta + QStringLiteral("'."));
    EXPECT_FALSE(lector.booMarcado(QStringLiteral("B1")));
}

}  // namespace
