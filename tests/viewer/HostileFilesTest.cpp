// The viewer under hostile files: an online entry that inflates past its declared size, damaged
// online entries, cut and overlong records, line ends of every kind, and the settings file's
// permissions. Each damage is counted once in one message, in the user's language.
#include "F_PANTALLA_VISOR.h"
#include "LineasPresentacion.h"
#include "ViewerFixture.h"

#include <QFile>
#include <QTreeWidget>

#include <sys/stat.h>

using namespace visortest;

namespace {

// The window keeps its tree private to the tests, which reach it by object name; "Arbol" must stay
// the name of the widget.
QTreeWidget *tree(F_PANTALLA_VISOR &ventana) { return ventana.findChild<QTreeWidget *>(QStringLiteral("Arbol")); }

// Bytes this process has handed to write(2) so far.
qint64 bytesEscritos()
{
    // The wchar counter covers the whole process and also counts data that has not reached the
    // disk. Callers compare two readings; -1 says that there is no counter to read.
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &linea : io.readAll().split('\n'))
        if (linea.startsWith("wchar: "))
            return linea.mid(7).toLongLong();
    return -1;
}

// Writes the four bytes lowest first, as ZIP headers store numbers: 1000 is 0x3E8 and becomes E8
// 03 00 00. The array must already reach four bytes past the position.
void escribirLe32(QByteArray &p_bytes, qsizetype p_posicion, quint32 p_valor)
{
    for (int i = 0; i < 4; ++i)
        p_bytes[p_posicion + i] = char((p_valor >> (8 * i)) & 0xFF);
}

// One entry that inflates to `reales` bytes while its local and central headers declare `declarados`.
bool escribirZipMentiroso(const QString &p_ruta, qint64 p_reales, quint32 p_declarados)
{
    // The archive is first written honestly and then patched. A run of one repeated character
    // packs very small, so even 32 MiB make a little file.
    if (!escribirZip(p_ruta, {{QStringLiteral("bomba.xml"), QByteArray(p_reales, '<')}}, QString()))
        return false;
    QByteArray bytes = testsupport::readFile(p_ruta);
    // The first central header is found by its signature; with a single entry it is the only one.
    // The explicit length says how many bytes belong to the signature.
    const qsizetype central = bytes.indexOf(QByteArrayView("PK\x01\x02", 4));
    if (!bytes.startsWith("PK\x03\x04") || central < 0)
        return false;
    // The uncompressed size stands at offset 22 of the local header and 24 of the central one.
    // Both get the same false value, so the headers agree and only the inflated data contradicts
    // them.
    escribirLe32(bytes, 22, p_declarados);
    escribirLe32(bytes, central + 24, p_declarados);
    return testsupport::writeFile(p_ruta, bytes);
}

class HostileFiles : public ViewerTest {
protected:
    // Writes an online archive under the viewer's default key. The check is an EXPECT because a
    // GoogleTest ASSERT returns without a value and cannot be used in a function that returns one.
    QString internet(const QString &nombre, const QList<std::pair<QString, QByteArray>> &entradas)
    {
        const QString archivo = ruta(nombre);
        EXPECT_TRUE(escribirZip(archivo, entradas, F_PANTALLA_VISOR::kClaveInternetDefecto));
        return archivo;
    }
};

TEST_F(HostileFiles, anEntryInflatingPastItsDeclaredSizeIsRefusedWithoutBeingWritten)
{
    const QString archivo = ruta(QStringLiteral("bomba.349"));
    // 32 MiB of real data, 33,554,432 bytes, behind a declared size of 1000.
    ASSERT_TRUE(escribirZipMentiroso(archivo, qint64(32) << 20, 1000));
    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        SCOPED_TRACE(idioma.toStdString());
        auto visor = nuevoVisor(idioma);
        // The message box double is shared by both passes; without clearing it, the second
        // language would also count the message of the first.
        m_caja->clear();
        F_PANTALLA_VISOR ventana(visor.get());
        // Read once the archive and the window exist, so that the difference is down to the load
        // alone.
        const qint64 antes = bytesEscritos();
        // An unreadable counter gives -1 both times, and the difference of 0 would pass the check
        // below without proving anything.
        ASSERT_GE(antes, 0);
        ventana.CargarFichero(archivo);
        // Reading stops a block past the declared size: nothing near the 32 MiB is written.
        EXPECT_LT(bytesEscritos() - antes, qint64(4) << 20);
        EXPECT_EQ(tree(ventana)->topLevelItemCount(), 0);
        ASSERT_EQ(m_caja->shown().size(), 1) << m_caja->texts().join(u'|').toStdString();
        EXPECT_TRUE(m_caja->texts().first().contains(idioma == u"E" ? QStringLiteral("hondatuta") : QStringLiteral("dañada")))
            << m_caja->texts().first().toStdString();
        // The window is still open here: a refused load removes its temporary folder at once and
        // does not wait for the window to close.
        EXPECT_TRUE(carpetasTemporales().isEmpty());
    }
}

TEST_F(HostileFiles, anOnlineArchiveOverItsLimitsIsRefusedBeforeAnythingIsExtracted)
{
    // The limit plus one, 268,435,457, still fits the 32-bit size field of a ZIP header.
    const quint32 limite = quint32(F_PANTALLA_VISOR::kMaximoBytes);
    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        SCOPED_TRACE(idioma.toStdString());
        auto visor = nuevoVisor(idioma);
        const QByteArray buena = entradaInternet(ficheroDatos(*visor));
        QList<std::pair<QString, QByteArray>> dieciseis{{QStringLiteral("a.xml"), buena}};
        // Counting starts at 1 because a.xml is already the first entry; with otra1.txt to
        // otra15.txt the archive has exactly the 16 allowed.
        for (int i = 1; i < F_PANTALLA_VISOR::kMaximoEntradas; ++i)
            dieciseis.append({QStringLiteral("otra%1.txt").arg(i), QByteArray("x")});
        QList<std::pair<QString, QByteArray>> diecisiete = dieciseis;
        diecisiete.append({QStringLiteral("una-mas.txt"), QByteArray("x")});
        const struct {
            const char *nombre;
            QString archivo;
            bool limite;  // refused by the limits, with their message
            int nodos;
        } casos[] = {
            {"declares 256 MiB and one byte", ruta(QStringLiteral("grande.349")), true, 0},
            // At the limit the archive is opened, and its lie found by the extraction.
            {"declares 256 MiB", ruta(QStringLiteral("justo.349")), false, 0},
            {"17 entries", internet(QStringLiteral("diecisiete.349"), diecisiete), true, 0},
            {"16 entries", internet(QStringLiteral("dieciseis.349"), dieciseis), false, 11},
        };
        // Both archives really hold 1000 bytes. The declared size alone decides, so the limit is
        // tested without building a file of 256 MiB.
        ASSERT_TRUE(escribirZipMentiroso(casos[0].archivo, 1000, limite + 1));
        ASSERT_TRUE(escribirZipMentiroso(casos[1].archivo, 1000, limite));
        for (const auto &caso : casos) {
            SCOPED_TRACE(caso.nombre);
            m_caja->clear();
            F_PANTALLA_VISOR ventana(visor.get());
            ventana.CargarFichero(caso.archivo);
            EXPECT_EQ(arbol(tree(ventana)).size(), caso.nodos);
            const bool mensajeLimite = m_caja->texts().join(u'|').contains(
                idioma == u"E" ? QStringLiteral("handiegia") : QStringLiteral("demasiado grande"));
            // Compared in both directions: the limits' message must appear for the refused
            // archives and must not appear for the others, such as the one at the limit, which
            // fails with a different message.
            EXPECT_EQ(mensajeLimite, caso.limite) << m_caja->texts().join(u'|').toStdString();
            // An archive that shows its 11 nodes gives no message; one that shows none gives
            // exactly one.
            EXPECT_EQ(m_caja->shown().size(), caso.nodos ? 0 : 1) << m_caja->texts().join(u'|').toStdString();
        }
        EXPECT_TRUE(carpetasTemporales().isEmpty());
    }
}

TEST_F(HostileFiles, damageInOnlineFilesIsCountedOnceOrNamedOnce)
{
    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        SCOPED_TRACE(idioma.toStdString());
        auto visor = nuevoVisor(idioma);
        const QStringList datos = ficheroDatos(*visor);
        const QByteArray buena = entradaInternet(datos);
        // The good entry's lines: declaration, root, then one SUBREG line per record from line 3.
        QByteArray rotas = buena;
        const QByteArray cola = QByteArrayLiteral("</DECLARACIONES>\r\n");
        // The closing tag of the root is taken off and put back after the added lines, so that
        // they stand inside the root like the good records.
        rotas.chop(cola.size());
        for (int i = 0; i < 2000; ++i)
            rotas += "<SUBREG N=\"X\">" + datos.at(2).toUtf8() + "\r\n";  // no closing tag
        rotas += cola;
        QByteArray larga = buena;
        larga.insert(buena.indexOf("<SUBREG"), "<SUBREG N=\"0\">" + QByteArray(70000, '1') + "</SUBREG>\r\n");
        QByteArray declaradaUtf16 = buena;
        // Only the declaration changes; the bytes stay UTF-8. The next case is the reverse: the
        // text is really UTF-16, with its byte order mark, and still declares UTF-8.
        declaradaUtf16.replace("encoding=\"UTF-8\"", "encoding=\"UTF-16\"");
        const QString texto = QString::fromUtf8(buena);
        const QByteArray utf16 = QByteArray("\xFF\xFE", 2) +
                                 QByteArray(reinterpret_cast<const char *>(texto.utf16()), texto.size() * 2);

        struct Case {
            const char *nombre;
            QList<std::pair<QString, QByteArray>> entradas;
            int nodos;            // nodes of the good records shown
            QString cas, eus;     // what the one message says; empty: no message
        };
        const QString omitidas = QStringLiteral("la primera es la línea %1.");
        const QString omitidasEus = QStringLiteral("lehena %1. lerroa da.");
        const QString ilegible = QStringLiteral("No se puede leer el fichero");
        const QString ilegibleEus = QStringLiteral("Ezin da");
        // Damaged lines leave the 11 good nodes in place and give one message, whether 1 or 2000
        // are bad. An entry that cannot be read as a whole shows no node. A folder is passed over
        // when a file follows it.
        const Case casos[] = {
            {"2,000 damaged lines", {{QStringLiteral("a.xml"), rotas}}, 11,
             QStringLiteral("2000 líneas del fichero no se muestran"), QStringLiteral("Fitxategiko 2000 lerro")},
            {"a line over 64 KiB", {{QStringLiteral("a.xml"), larga}}, 11, omitidas.arg(3), omitidasEus.arg(3)},
            {"declared UTF-16", {{QStringLiteral("a.xml"), declaradaUtf16}}, 0, ilegible, ilegibleEus},
            {"written in UTF-16", {{QStringLiteral("a.xml"), utf16}}, 0, ilegible, ilegibleEus},
            {"no record line", {{QStringLiteral("a.xml"), QByteArray("<?xml version=\"1.0\"?>\r\n<VACIO/>\r\n")}}, 0,
             ilegible, ilegibleEus},
            {"a folder first", {{QStringLiteral("carpeta/"), {}}, {QStringLiteral("carpeta/a.xml"), buena}}, 11, {}, {}},
            {"only a folder", {{QStringLiteral("carpeta/"), {}}}, 0, ilegible, ilegibleEus},
        };
        for (const Case &c : casos) {
            SCOPED_TRACE(c.nombre);
            m_caja->clear();
            const QString archivo = internet(QStringLiteral("caso.349"), c.entradas);
            F_PANTALLA_VISOR ventana(visor.get());
            ventana.CargarFichero(archivo);
            EXPECT_EQ(arbol(tree(ventana)).size(), c.nodos);
            // No expected text means that the file must load in silence.
            if (c.cas.isEmpty()) {
                EXPECT_TRUE(m_caja->shown().isEmpty()) << m_caja->texts().join(u'|').toStdString();
                continue;
            }
            ASSERT_EQ(m_caja->shown().size(), 1) << m_caja->texts().join(u'|').toStdString();
            EXPECT_TRUE(m_caja->texts().first().contains(idioma == u"E" ? c.eus : c.cas))
                << m_caja->texts().first().toStdString();
        }
        EXPECT_TRUE(carpetasTemporales().isEmpty());
    }
}

TEST_F(HostileFiles, cutRecordsAreDamagedAndEveryLineEndEndsALine)
{
    auto visor = nuevoVisor();
    const QStringList datos = ficheroDatos(*visor);
    // Joins the records with the given line end. Latin-1 gives one byte per character, so a record
    // has as many bytes as characters.
    auto unir = [](const QStringList &lineas, const QByteArray &fin) {
        QByteArray bytes;
        for (const QString &linea : lineas)
            bytes += linea.toLatin1() + fin;
        return bytes;
    };
    QStringList cortado = datos;
    cortado[4] = cortado[4].left(250);  // an operation cut after its amount
    QStringList largo = datos;
    largo[5] += QString(100, u' ');  // an operation with 100 characters more
    QStringList ajeno = datos;
    // A rectification that names itself a declarant: checked as "1" it fails, as "9" it
    // passes, and its label field is no field of format "1".
    ajeno[6][0] = u'1';
    // Makes sure of the case itself: the record now begins with "1", but the viewer still takes it
    // for format "9".
    ASSERT_EQ(visor->strObtenerFormato(ajeno[6]), QStringLiteral("9"));
    QByteArray mezcla;
    // The ends take turns: records 0, 3 and 6 end in CR, 1, 4 and 7 in LF, 2 and 5 in CR LF.
    for (int i = 0; i < datos.size(); ++i)
        mezcla += datos.at(i).toLatin1() + (i % 3 == 0 ? "\r" : i % 3 == 1 ? "\n" : "\r\n");

    struct Case {
        const char *nombre;
        QByteArray bytes;
        int nodos;
        QString mensaje;  // empty: no message
    };
    const Case casos[] = {
        {"a record cut short", unir(cortado, "\r\n"), 10, QStringLiteral("la primera es la línea 5.")},
        {"a record run long", unir(largo, "\r\n"), 10, QStringLiteral("1 líneas del fichero no se muestran")},
        {"a label field its format lacks", unir(ajeno, "\r\n"), 10, QStringLiteral("la primera es la línea 7.")},
        {"CR line ends", unir(datos, "\r"), 11, {}},
        {"LF line ends", unir(datos, "\n"), 11, {}},
        {"all three mixed", mezcla, 11, {}},
    };
    for (const Case &c : casos) {
        SCOPED_TRACE(c.nombre);
        m_caja->clear();
        ASSERT_TRUE(testsupport::writeFile(ruta(QStringLiteral("DATOS.TXT")), c.bytes));
        F_PANTALLA_VISOR ventana(visor.get());
        ventana.CargarFichero(ruta(QStringLiteral("DATOS.TXT")));
        EXPECT_EQ(arbol(tree(ventana)).size(), c.nodos);
        if (c.mensaje.isEmpty()) {
            EXPECT_TRUE(m_caja->shown().isEmpty()) << m_caja->texts().join(u'|').toStdString();
            continue;
        }
        ASSERT_EQ(m_caja->shown().size(), 1) << m_caja->texts().join(u'|').toStdString();
        EXPECT_TRUE(m_caja->texts().first().contains(c.mensaje)) << m_caja->texts().first().toStdString();
    }
}

// Lines, their offsets and lengths, whatever ends them and wherever the reading blocks fall.
TEST(LineasPresentacion, givesEachLineItsOffsetWhateverEndsIt)
{
    QTemporaryDir carpeta;
    const QString fichero = carpeta.filePath(QStringLiteral("lineas.txt"));
    const QByteArray largo(70000, 'x');
    // With 65,535 characters before it, the CR is byte 65,536 and the LF opens the next block. The
    // two must still count as one end: the line has 65,537 bytes and "z" starts at that offset.
    const QByteArray casiBloque(64 * 1024 - 1, 'y');  // its CR is the block's last byte
    struct Case {
        const char *nombre;
        QByteArray bytes;
        QList<std::tuple<QByteArray, qint64, qint64, bool>> lineas;  // text, offset, bytes, too long
    };
    const Case casos[] = {
        {"CR LF", "ab\r\ncd\r\n", {{"ab", 0, 4, false}, {"cd", 4, 4, false}}},
        {"CR", "ab\rcd\r", {{"ab", 0, 3, false}, {"cd", 3, 3, false}}},
        {"LF, no end at the end", "ab\ncd", {{"ab", 0, 3, false}, {"cd", 3, 2, false}}},
        {"empty lines", "\r\n\r\rx", {{"", 0, 2, false}, {"", 2, 1, false}, {"", 3, 1, false}, {"x", 4, 1, false}}},
        {"CR LF across blocks", casiBloque + "\r\nz", {{casiBloque, 0, 64 * 1024 + 1, false}, {"z", 64 * 1024 + 1, 1, false}}},
        {"too long", "a\r" + largo + "\rb", {{"a", 0, 2, false}, {largo.left(64), 2, 70001, true}, {"b", 70003, 1, false}}},
    };
    for (const Case &c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_TRUE(testsupport::writeFile(fichero, c.bytes));
        visor::LineasPresentacion lector;
        ASSERT_TRUE(lector.abrir(fichero, false));
        visor::LineasPresentacion::Linea linea;
        for (const auto &[texto, posicion, bytes, demasiado] : c.lineas) {
            ASSERT_TRUE(lector.leer(linea));
            EXPECT_EQ(linea.texto, QString::fromLatin1(texto));
            EXPECT_EQ(linea.posicion, posicion);
            EXPECT_EQ(linea.bytes, bytes);
            EXPECT_EQ(linea.demasiadoLarga, demasiado);
        }
        // A line end at the very end of the file does not open one more empty line.
        EXPECT_FALSE(lector.leer(linea));
        // A node's stored offset reads its line again.
        const auto &[texto, posicion, bytes, demasiado] = c.lineas.last();
        // The reader has just reached the end of the file, so this also shows that situar can go
        // back from there.
        ASSERT_TRUE(lector.situar(posicion));
        ASSERT_TRUE(lector.leer(linea));
        EXPECT_EQ(linea.texto, QString::fromLatin1(texto));
    }
}

TEST_F(HostileFiles, theSettingsFileIsTheOwnersAlone)
{
    auto visor = nuevoVisor();
    ASSERT_TRUE(escribirDisquete(ruta(QStringLiteral("KVODAT.TXT")), ficheroDatos(*visor)));
    const QString ini = visor->strFicheroConfiguracion;
    // The nine permission bits of the settings file, or -1 when it does not exist, which can never
    // equal the expected mode.
    auto modo = [&] {
        struct stat estado {};
        return ::stat(QFile::encodeName(ini).constData(), &estado) == 0 ? int(estado.st_mode & 0777) : -1;
    };
    for (const bool existia : {false, true}) {
        SCOPED_TRACE(existia);
        // The file may be left from the pass before; the first pass needs the viewer to create it,
        // the second to take over one that others can read.
        QFile::remove(ini);
        if (existia) {
            ASSERT_TRUE(testsupport::writeFile(ini, "[Visor]\r\nClaveInternet=otra\r\n"));
            ::chmod(QFile::encodeName(ini).constData(), 0644);
        }
        F_PANTALLA_VISOR ventana(visor.get());
        ventana.CargarFichero(ruta(QStringLiteral("KVODAT.TXT")));
        // The mode must be 0600 both for a new file and for one that had 0644, so setting it only
        // on creation would not be enough.
        EXPECT_EQ(modo(), 0600);
        EXPECT_TRUE(testsupport::readFile(ini).contains("KVODAT.TXT"));
        // A setting that was there before the load survives it: the file is updated and not
        // written anew. In the first pass the same line must be absent.
        EXPECT_EQ(existia, testsupport::readFile(ini).contains("ClaveInternet=otra"));
    }
}

}  // namespace
