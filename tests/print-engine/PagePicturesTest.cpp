// Page pictures: finding a stored page's form picture, drawing a stored page and its values into
// a picture box, read back from the box's own picture.

#include "B_FUN_IMAGEN.h"
#include "PagePictures.h"
#include "PictureBox.h"
#include "PrintEngineFixture.h"

#include <QPainter>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Builds documents and pages as Collections, hands them to the B_FUN_IMAGEN functions that find,
// load and draw pictures, and checks the pixels left in the box. Positions and sizes are given in
// twips and read back in pixels at 15 twips each, so 3000 × 1500 twips become 200 × 100 pixels.
// Drawing tests start from a white box, so that whatever is dark was drawn by the call under test.
// Refusals are checked through the recorded message boxes.
class PagePicturesTest : public PrintEngineFixture {
protected:
    // Sets only the two properties that make up the library sub-path; the others stay as
    // colPropiedadesDOC gives them.
    static Collection doc(const QString &code, const QString &version)
    {
        Collection values = B_FUN_IMAGEN::colPropiedadesDOC();
        B_FUN_IMAGEN::strPropiedadObjeto(values, QStringLiteral("CODIGO_APLICACION"), code);
        B_FUN_IMAGEN::strPropiedadObjeto(values, QStringLiteral("VERSION_APLICACION"), version);
        return values;
    }
    // A page whose form picture is `stored`; an empty string gives a page without a form, for
    // tests that draw only fields.
    static Collection page(const QString &stored)
    {
        Collection result = B_FUN_IMAGEN::colNuevaPagina();
        B_FUN_IMAGEN::strPropiedadPagina(result, QStringLiteral("PREIMPRESO_WMF"), stored);
        return result;
    }
    // Appends to `p` in place, with x and y in twips. For type "BMP" the value is the path of a
    // picture file, not a text to write.
    static void field(Collection &p, int x, int y, const QString &value, const QString &type)
    {
        B_FUN_IMAGEN::AgregarCampo(p, x, y, value, type, QString(), QString(), 0, QString(), QString(), QString(), QString(),
                                   QString());
    }
    // An SVG form picture of 3000 × 1500 twips (200 × 100 pixels in the box), white.
    void svg(const QString &file) const
    {
        // QFile does not create folders, and the library file lies two levels below its root.
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        // A failed ASSERT returns from this helper only, and it needs the helper to return void.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200px\" height=\"100px\" "
                  "viewBox=\"0 0 3000 1500\"><rect x=\"0\" y=\"0\" width=\"3000\" height=\"1500\" fill=\"#ffffff\"/></svg>\n");
    }
    // A white box of 400 × 300 pixels.
    static PictureBox &blank(PictureBox &box)
    {
        QImage white(400, 300, QImage::Format_RGB32);
        white.fill(Qt::white);
        box.setPicture(white);
        return box;
    }
    // The box of the pixels darker than `level`.
    static QRect inked(const QImage &image, int level = 200)
    {
        // Starts as a null rectangle, which the first dark pixel replaces and later ones widen. An
        // image with no dark pixel therefore gives an empty result. The default level also takes
        // in the grey edges of smoothed characters; a low one such as 60 keeps just the nearly
        // black pixels.
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < level)
                    box |= QRect(x, y, 1, 1);
        return box;
    }
};

TEST_F(PagePicturesTest, theFormPictureIsTheStoredOneOrTheLibrarysUnderItsSubPath)
{
    const QString library = path(QStringLiteral("biblioteca"));
    // The case differs from the upper-case sub-path "ABC/2011/F349A.WMF" on purpose: the look-up
    // has to match folders and file without regard to case.
    svg(library + QStringLiteral("/Abc/2011/f349a.wmf"));
    const QString stored = path(QStringLiteral("guardado/F349A.WMF"));
    svg(stored);
    const QString text = path(QStringLiteral("texto.svg"));
    {
        QFile out(text);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("rm -rf /\n");
    }
    // Opening a pipe for reading normally waits for a writer, and there is none here. The look-up
    // has to turn it down before such an open, or the test would hang.
    const QString fifo = path(QStringLiteral("tubo.svg"));
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);

    EXPECT_EQ(B_FUN_IMAGEN::strSubRutaFicheroImagen(doc(QStringLiteral(" abc "), QStringLiteral("2011")),
                                                    page(QStringLiteral("C:\\TMP\\f349a.wmf"))),
              QStringLiteral("ABC/2011/F349A.WMF"));
    struct Case {
        const char *name;
        QString stored;
        // When true, the stored path is passed over even though the file exists, and the library's
        // picture is the answer.
        bool lookupOnly;
        QString folder;
        // Empty when no picture is to be found; the expected return value is derived from this.
        QString expected;
    };
    const QString inLibrary = library + QStringLiteral("/Abc/2011/f349a.wmf");
    const std::vector<Case> cases = {
        {"stored path first", stored, false, library, stored},
        {"look-up only", stored, true, library, inLibrary},
        {"windows-made stored path", QStringLiteral("C:\\TMP\\f349a.wmf"), false, library, inLibrary},
        {"nowhere", QStringLiteral("C:\\TMP\\f349a.wmf"), false, path(QStringLiteral("otra")), QString()},
        {"stored text is no picture", text, false, path(QStringLiteral("otra")), QString()},
        {"stored pipe is no picture", fifo, false, path(QStringLiteral("otra")), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A value that is no valid answer, so the cases that find nothing also prove that the call
        // empties it.
        QString found = QStringLiteral("x");
        EXPECT_EQ(B_FUN_IMAGEN::booObtenerPreimpreso(doc(QStringLiteral("abc"), QStringLiteral("2011")), page(c.stored), c.folder,
                                                     found, c.lookupOnly),
                  !c.expected.isEmpty());
        EXPECT_EQ(found, c.expected);
    }
    // Finding nothing is silent at this level; the message about a missing form is expected from
    // booEstablecerPreimpreso, tested further down.
    EXPECT_TRUE(texts().isEmpty()) << texts().join(u'|').toStdString();
}

// A form picture file above 20 MB is not decoded: it is refused, named, and nothing is loaded.
TEST_F(PagePicturesTest, aFormPictureAbove20MBIsRefusedNamingIt)
{
    const QString picture = path(QStringLiteral("F349A.png"));
    QImage grey(40, 20, QImage::Format_RGB32);
    grey.fill(Qt::gray);
    ASSERT_TRUE(grey.save(picture, "PNG"));
    const Collection values = doc(QStringLiteral("ABC"), QStringLiteral("2011"));
    PictureBox box;
    // The same file loads while it is small, so the refusal below can only come from its size.
    ASSERT_TRUE(B_FUN_IMAGEN::booCargarImpresoEnPictureBox(box, values, picture, std::nullopt, QString(), QString(), false));
    EXPECT_EQ(box.Picture().size(), QSize(40, 20));

    // truncate also lengthens a file: 20 × 1024 × 1024 + 1 = 20,971,521 bytes, one more than 20
    // MB, with the PNG data at the front unchanged.
    ASSERT_EQ(::truncate(QFile::encodeName(picture).constData(), 20 * 1024 * 1024 + 1), 0);  // trailing bytes a reader skips
    clearBoxes();
    // A box of its own, since the first one still holds the picture loaded above and could not
    // show that nothing was loaded.
    PictureBox refused;
    EXPECT_FALSE(B_FUN_IMAGEN::booCargarImpresoEnPictureBox(refused, values, picture, std::nullopt, QString(), QString(), false));
    EXPECT_EQ(texts(), QStringList{QStringLiteral("La imagen '%1' mide más de 20 MB y no se carga.").arg(picture)});
    EXPECT_TRUE(refused.Picture().isNull());
}

// A picture file replaced between two draws is drawn as it is now, not as it was kept.
TEST_F(PagePicturesTest, aPictureReplacedBetweenDrawsIsDrawnAsItIsNow)
{
    const QString picture = path(QStringLiteral("logo.png"));
    const Collection values = doc(QStringLiteral("ABC"), QStringLiteral("2011"));
    // Path and dimensions stay the same in the three rounds and only the colour changes, so a copy
    // kept from the round before would show the wrong colour.
    for (const QColor colour : {QColor(Qt::black), QColor(Qt::white), QColor(Qt::black)}) {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(colour);
        const QString written = path(QStringLiteral("nuevo.png"));
        ASSERT_TRUE(image.save(written, "PNG"));
        // QFile::rename does not overwrite an existing file, so the old picture has to go first.
        // Renaming puts a new file at the path instead of rewriting the old one.
        QFile::remove(picture);
        ASSERT_TRUE(QFile::rename(written, picture));
        PictureBox box;
        ASSERT_TRUE(B_FUN_IMAGEN::booCargarImpresoEnPictureBox(box, values, picture, std::nullopt, QString(), QString(), false));
        EXPECT_EQ(QColor(box.Picture().pixel(20, 10)), colour);
    }
}

TEST_F(PagePicturesTest, anUnfoundFormFallsBackToTheAlternativeWithItsNote)
{
    const QString alternative = path(QStringLiteral("alternativa.svg"));
    const Collection values = doc(QStringLiteral("ABC"), QStringLiteral("2011"));
    // Neither this path nor the empty library folder passed below leads to a picture, which leaves
    // only the alternative.
    Collection stored = page(QStringLiteral("/nada/F349A.WMF"));
    QString image;
    // Starts as true, so the check for false proves that the call sets it on failure. The call
    // fails because the alternative file has not been written yet.
    bool used = true;
    EXPECT_FALSE(B_FUN_IMAGEN::booEstablecerPreimpreso(values, stored, QString(), alternative, image, used, false));
    EXPECT_EQ(texts(), QStringList{QStringLiteral("No se pudo localizar el preimpreso 'ABC/2011/F349A.WMF'.")});
    EXPECT_FALSE(used);

    svg(alternative);
    clearBoxes();
    PictureBox box;
    // No picture path is given here, so the form is looked up from the stored page. The
    // alternative now exists: the load succeeds, yet the user is still told which form was
    // missing.
    EXPECT_TRUE(B_FUN_IMAGEN::booCargarImpresoEnPictureBox(box, values, QString(), stored, QString(), alternative, false));
    EXPECT_EQ(texts(), QStringList{QStringLiteral("No se pudo localizar el preimpreso 'ABC/2011/F349A.WMF'.")});
    EXPECT_EQ(box.Picture().size(), QSize(200, 100));
    // The note at (10, 10) twips: its characters from the first pixel column, at the top.
    const QRect note = inked(box.Picture());
    // 10 twips are two thirds of a pixel, so the ink has to begin almost at the corner. The
    // alternative is all white, which makes this rectangle the note's alone, and a width above 150
    // pixels shows that a long text was written.
    EXPECT_LE(note.left(), 2);
    EXPECT_LE(note.top(), 3);
    EXPECT_GT(note.width(), 150);

    // No alternative either: nothing loaded, the path given named.
    clearBoxes();
    EXPECT_FALSE(B_FUN_IMAGEN::booCargarImpresoEnPictureBox(box, values, path(QStringLiteral("no.svg")), std::nullopt, QString(),
                                                            QString(), false));
    EXPECT_EQ(texts(), QStringList{QStringLiteral("No se encuentra la imagen a cargar: '%1'.").arg(path(QStringLiteral("no.svg")))});
}

TEST_F(PagePicturesTest, picturesTakeTheSizeTheirBarcodeNameCodesOrTheirOwn)
{
    // LOGO.BMP is 40 × 20 black pixels.
    struct Case {
        const char *name;
        QString file;
        QSize expected;  // pixels of the box
    };
    // The last two numbers of a barcode name are its width and height in twips: 3000 / 15 = 200
    // and 1200 / 15 = 80 pixels. With a part missing, or the prefix further along the name, the
    // picture keeps its own 40 × 20.
    QFile::copy(path(QStringLiteral("LOGO.BMP")), path(QStringLiteral("KVOBMPRBC_X1_3000_1200.BMP")));
    QFile::copy(path(QStringLiteral("LOGO.BMP")), path(QStringLiteral("kvobmprbc_x1_1500_600.bmp")));
    QFile::copy(path(QStringLiteral("LOGO.BMP")), path(QStringLiteral("KVOBMPRBC_X1_3000.BMP")));
    QFile::copy(path(QStringLiteral("LOGO.BMP")), path(QStringLiteral("XKVOBMPRBC_X1_3000_1200.BMP")));
    const std::vector<Case> cases = {
        {"barcode name", path(QStringLiteral("KVOBMPRBC_X1_3000_1200.BMP")), QSize(200, 80)},
        {"barcode name in lower case", path(QStringLiteral("kvobmprbc_x1_1500_600.bmp")), QSize(100, 40)},
        {"three parts", path(QStringLiteral("KVOBMPRBC_X1_3000.BMP")), QSize(40, 20)},
        {"prefix not at the start", path(QStringLiteral("XKVOBMPRBC_X1_3000_1200.BMP")), QSize(40, 20)},
        {"plain picture", path(QStringLiteral("LOGO.BMP")), QSize(40, 20)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PictureBox box;
        Collection p = page(QString());
        // 1500 / 15 = 100 and 750 / 15 = 50, the corner expected below.
        field(p, 1500, 750, c.file, QStringLiteral("BMP"));
        field(p, 0, 0, path(QStringLiteral("none.bmp")), QStringLiteral("BMP"));  // passed over
        B_FUN_IMAGEN::CargarCamposPic(blank(box), doc(QString(), QString()), p, false);
        // An exact comparison: position and size must both match to the pixel.
        EXPECT_EQ(inked(box.Picture(), 60), QRect(QPoint(100, 50), c.expected));
    }
    EXPECT_TRUE(texts().isEmpty()) << texts().join(u'|').toStdString();
}

TEST_F(PagePicturesTest, valuesAreDrawnCharacterByCharacterAndTheMarkInGrey)
{
    PictureBox box;
    // "IIII": each character 96 twips (6.4 pixels) after the one before, whatever its width.
    B_FUN_IMAGEN::EscribirValorEnPicBox(blank(box), 1500, 1540, QStringLiteral("IIII"), QStringLiteral("TXT"));
    // The first column of each character: an inked column that follows a blank one. Only rows 90
    // to 119 are scanned, around the line's top at 1500 / 15 = 100.
    QList<int> starts;
    bool inInk = false;
    const QImage picture = box.Picture();
    for (int x = 0; x < picture.width(); ++x) {
        bool ink = false;
        for (int y = 90; y < 120; ++y)
            ink = ink || qGray(picture.pixel(x, y)) < 128;
        if (ink && !inInk)
            starts << x;
        inInk = ink;
    }
    // Guards the indexing below. Characters that touched would merge into fewer starts.
    ASSERT_EQ(starts.size(), 4);
    // The expected offsets are 6.4, 12.8 and 19.2 pixels; the tolerance of one pixel takes up the
    // rounding to whole columns.
    for (int i = 1; i < 4; ++i)
        EXPECT_NEAR(starts[i] - starts[0], i * 6.4, 1.0) << i;
    EXPECT_NEAR(starts[0], 100, 4);
    EXPECT_GE(inked(picture).top(), 98);  // top of the line at Y − 40 = 1500 twips

    // "#" is drawn as an apostrophe.
    PictureBox hash;
    PictureBox apostrophe;
    B_FUN_IMAGEN::EscribirValorEnPicBox(blank(hash), 300, 300, QStringLiteral("A#B"), QString());
    B_FUN_IMAGEN::EscribirValorEnPicBox(blank(apostrophe), 300, 300, QStringLiteral("A'B"), QString());
    EXPECT_EQ(hash.Picture(), apostrophe.Picture());
    // Two blank boxes would also compare equal, so this makes sure that something was drawn.
    EXPECT_FALSE(inked(hash.Picture()).isEmpty());

    // The mark, whatever the case and blanks of its type: grey, no black.
    PictureBox mark;
    B_FUN_IMAGEN::EscribirValorEnPicBox(blank(mark), 300, 600, QStringLiteral("MODELO"), QStringLiteral(" mbo "));
    int grey = 0;
    int black = 0;
    for (int y = 0; y < mark.Picture().height(); ++y)
        for (int x = 0; x < mark.Picture().width(); ++x) {
            const QRgb pixel = mark.Picture().pixel(x, y);
            // Each comparison adds 0 or 1. Grey means red and blue both within 11 of 128; smoothed
            // edges lie between that grey and white, so they do not reach the black count.
            grey += qAbs(qRed(pixel) - 128) < 12 && qAbs(qBlue(pixel) - 128) < 12;
            black += qGray(pixel) < 60;
        }
    EXPECT_GT(grey, 20);
    EXPECT_EQ(black, 0);

    // An empty text draws nothing; a position past the smallest integer is refused in a box.
    PictureBox empty;
    // Keeps the picture as it was, to compare after both calls below.
    const QImage before = blank(empty).Picture();
    B_FUN_IMAGEN::EscribirValorEnPicBox(empty, 10, 10, QString(), QString());
    EXPECT_EQ(empty.Picture(), before);
    EXPECT_TRUE(titles().isEmpty());
    // Y − 40 would fall 30 below the smallest 32-bit integer. The call has to report this in a box
    // titled with its own name and leave the picture untouched.
    B_FUN_IMAGEN::EscribirValorEnPicBox(empty, 10, std::numeric_limits<int32_t>::min() + 10, QStringLiteral("X"), QString());
    EXPECT_EQ(titles(), QStringList{QStringLiteral("EscribirValorEnPicBox")});
    EXPECT_EQ(empty.Picture(), before);
}

}  // namespace
