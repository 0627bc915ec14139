// Lines of a file read in blocks: the same lines as splitting the whole file, whatever block
// boundary falls inside a line, between a CR and its LF or before a final Ctrl-Z; each line's
// offset and bytes add up to the file.
#include "LectorLineas.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

using files::LectorLineas;

// The import's reading: any line end, a final Ctrl-Z dropped.
LectorLineas::Opciones opcionesImportacion(qsizetype p_bloque, qsizetype p_maximo = LectorLineas::kLargoMaximo)
{
    LectorLineas::Opciones opciones;
    opciones.bloque = p_bloque;
    opciones.maximo = p_maximo;
    opciones.ctrlZFinal = true;
    return opciones;
}

// The whole file split at once: a line ends at CR LF, CR or LF; a final Ctrl-Z is no line.
QList<QByteArray> lineasDe(const QByteArray &p_bytes)
{
    QList<QByteArray> lineas;
    qsizetype fin = p_bytes.size();
    if (fin > 0 && p_bytes[fin - 1] == '\x1A')
        --fin;
    qsizetype inicio = 0;
    while (inicio < fin) {
        qsizetype corte = inicio;
        while (corte < fin && p_bytes[corte] != '\r' && p_bytes[corte] != '\n')
            ++corte;
        lineas << p_bytes.mid(inicio, corte - inicio);
        inicio = corte + ((corte + 1 < fin && p_bytes[corte] == '\r' && p_bytes[corte + 1] == '\n') ? 2 : 1);
    }
    return lineas;
}

// The bytes the lines take: the whole file, but for a final Ctrl-Z that stands alone.
qint64 bytesDeLineas(const QByteArray &p_bytes)
{
    const qsizetype n = p_bytes.size();
    const bool suelto = n > 0 && p_bytes[n - 1] == '\x1A' && (n == 1 || p_bytes[n - 2] == '\r' || p_bytes[n - 2] == '\n');
    return n - (suelto ? 1 : 0);
}

QList<QByteArray> leer(const QByteArray &p_bytes, qsizetype p_bloque, bool *p_error = nullptr)
{
    QBuffer buffer;
    buffer.setData(p_bytes);
    buffer.open(QIODevice::ReadOnly);
    LectorLineas lector(buffer, opcionesImportacion(p_bloque));
    QList<QByteArray> lineas;
    QByteArrayView linea;
    qint64 posicion = 0;
    while (lector.siguiente(linea)) {
        lineas << linea.toByteArray();
        EXPECT_EQ(lector.lngPosicion(), posicion);
        EXPECT_EQ(lector.lngNumero(), lineas.size());
        posicion += lector.lngBytes();
    }
    EXPECT_FALSE(lector.siguiente(linea)) << "lines after the end";
    if (!lector.booError()) {
        EXPECT_EQ(posicion, bytesDeLineas(p_bytes));
    }
    if (p_error)
        *p_error = lector.booError();
    return lineas;
}

TEST(LectorLineas, givesTheLinesOfTheWholeFileWhateverTheBlockSize)
{
    QList<QByteArray> ficheros = {
        "",          "\x1A",       "A",         "A\r\n",      "A\r\nB",      "A\rB\nC\r\n",  "\r\n\r\n",
        "A\r",       "A\r\r\n",    "A\n\r",     "A\r\n\x1A",  "A\x1A",       "A\r\x1A",      "A\x1A\x1A",
        "A\x1A" "B", "\n",         "\r",        "\r\r",       "AB\r\nCD\rEF\nGH",
    };
    // Files of the bytes that matter, so that every order of them meets a block boundary.
    QRandomGenerator azar(349);
    const char alfabeto[] = {'A', 'B', '\r', '\n', '\x1A'};
    for (int i = 0; i < 300; ++i) {
        QByteArray f;
        for (int n = int(azar.bounded(12)); n > 0; --n)
            f += alfabeto[azar.bounded(5)];
        ficheros << f;
    }
    // A line longer than a block, and a large file in the default block.
    ficheros << QByteArray(5000, 'x') + "\r\n" + QByteArray(3, 'y');
    QByteArray grande;
    for (int i = 0; i < 5000; ++i)
        grande += QByteArray(500, char('a' + i % 26)) + (i % 3 ? "\r\n" : "\n");
    ficheros << grande + '\x1A';
    for (const QByteArray &f : ficheros) {
        const QList<QByteArray> esperadas = lineasDe(f);
        for (qsizetype bloque : {qsizetype(1), qsizetype(2), qsizetype(3), qsizetype(7), qsizetype(4096), qsizetype(1) << 20})
            EXPECT_EQ(leer(f, bloque), esperadas) << f.left(40).toPercentEncoding().constData() << " block " << bloque;
    }
}

// A device that fails after its first bytes.
class Fallido : public QIODevice {
public:
    explicit Fallido(QByteArray p_datos) : m_datos(std::move(p_datos)) { open(QIODevice::ReadOnly); }

protected:
    qint64 readData(char *p_destino, qint64 p_maximo) override
    {
        if (m_pos >= m_datos.size())
            return -1;
        const qint64 n = std::min<qint64>(p_maximo, m_datos.size() - m_pos);
        memcpy(p_destino, m_datos.constData() + m_pos, size_t(n));
        m_pos += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_datos;
    qint64 m_pos = 0;
};

// A line longer than the bound gives only its start, marked long with its whole length; the
// lines around it are read as ever, whatever block boundary falls inside or after it.
TEST(LectorLineas, aLineBeyondTheBoundGivesItsStartAndItsLength)
{
    QRandomGenerator azar(3490);
    const char alfabeto[] = {'A', 'B', '\r', '\n', '\x1A'};
    QList<QByteArray> ficheros = {"ABCDEFG", "ABCDEFG\r", "ABCDEFG\r\nAB", "ABCDEFG\x1A", "AB\rABCDEFGH\r\r\nABCDE\n"};
    for (int i = 0; i < 300; ++i) {
        QByteArray f;
        for (int n = int(azar.bounded(30)); n > 0; --n)
            f += azar.bounded(3) ? 'A' : alfabeto[azar.bounded(5)];
        ficheros << f;
    }
    for (const QByteArray &f : ficheros) {
        for (qsizetype maximo : {qsizetype(1), qsizetype(3), qsizetype(4)}) {
            for (qsizetype bloque : {qsizetype(1), qsizetype(2), qsizetype(5), qsizetype(64)}) {
                QBuffer buffer;
                buffer.setData(f);
                buffer.open(QIODevice::ReadOnly);
                LectorLineas lector(buffer, opcionesImportacion(bloque, maximo));
                QList<QByteArray> lineas;
                QByteArrayView linea;
                qint64 posicion = 0;
                qint64 largas = 0;
                while (lector.siguiente(linea)) {
                    EXPECT_EQ(lector.lngPosicion(), posicion);
                    posicion += lector.lngBytes();
                    largas += lector.booLineaLarga() ? 1 : 0;
                    EXPECT_EQ(lector.lngLargas(), largas);
                    EXPECT_EQ(lector.booLineaLarga(), lector.lngLargoLinea() > maximo);
                    EXPECT_EQ(linea.size(), std::min<qint64>(lector.lngLargoLinea(), maximo));
                    lineas << linea.toByteArray() + '/' + QByteArray::number(lector.lngLargoLinea());
                }
                QList<QByteArray> esperadas;
                for (const QByteArray &l : lineasDe(f))
                    esperadas << l.left(maximo) + '/' + QByteArray::number(l.size());
                EXPECT_EQ(posicion, bytesDeLineas(f)) << f.toPercentEncoding().constData();
                EXPECT_EQ(lineas, esperadas) << f.toPercentEncoding().constData() << " bound " << maximo << " block "
                                             << bloque;
            }
        }
    }
}

// A device of a 100 MB line between two records, made as it is read.
class LineaEnorme : public QIODevice {
public:
    static constexpr qint64 kLargo = qint64(100) << 20;
    LineaEnorme() { open(QIODevice::ReadOnly); }
    qint64 entregados() const { return m_pos; }

protected:
    qint64 readData(char *p_destino, qint64 p_maximo) override
    {
        qint64 n = 0;
        for (; n < p_maximo && m_pos < kLargo + 10; ++n, ++m_pos)
            p_destino[n] = m_pos < 5 ? "UNO\r\n"[m_pos] : m_pos < kLargo + 5 ? 'x' : "\r\nDOS"[m_pos - kLargo - 5];
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    qint64 m_pos = 0;
};

TEST(LectorLineas, aHundredMegabyteLineIsReadPastInBoundedMemory)
{
    LineaEnorme dispositivo;
    LectorLineas lector(dispositivo, opcionesImportacion(4096));
    QByteArrayView linea;
    ASSERT_TRUE(lector.siguiente(linea));
    EXPECT_EQ(linea, "UNO");
    ASSERT_TRUE(lector.siguiente(linea));
    EXPECT_TRUE(lector.booLineaLarga());
    EXPECT_EQ(lector.lngLargoLinea(), LineaEnorme::kLargo);
    EXPECT_EQ(linea.size(), LectorLineas::kLargoMaximo);
    EXPECT_EQ(linea.count('x'), LectorLineas::kLargoMaximo);
    // The line was dropped as it was read: the reader holds its start and a block, no more.
    EXPECT_LE(lector.lngMemoria(), 2 * (LectorLineas::kLargoMaximo + 4096));
    ASSERT_TRUE(lector.siguiente(linea));
    EXPECT_FALSE(lector.booLineaLarga());
    EXPECT_EQ(linea, "DOS");
    EXPECT_FALSE(lector.siguiente(linea));
    EXPECT_FALSE(lector.booError());
    EXPECT_EQ(dispositivo.entregados(), LineaEnorme::kLargo + 10);
}

TEST(LectorLineas, aFailedReadEndsTheLinesWithoutAPartOfOne)
{
    Fallido dispositivo("UNO\r\nDOS\r\nTRE");
    LectorLineas lector(dispositivo, opcionesImportacion(4));
    QList<QByteArray> lineas;
    QByteArrayView linea;
    while (lector.siguiente(linea))
        lineas << linea.toByteArray();
    EXPECT_EQ(lineas, (QList<QByteArray>{"UNO", "DOS"}));
    EXPECT_TRUE(lector.booError());
}

// The print module's reading of a data file: a line ends at LF (with the CR before it), and the
// lines are those the device's own line reading gives, at every block size.
LectorLineas::Opciones opcionesDatos(qsizetype p_bloque, qsizetype p_maximo = LectorLineas::kLargoMaximo)
{
    LectorLineas::Opciones opciones;
    opciones.finales = LectorLineas::Finales::Lf;
    opciones.bloque = p_bloque;
    opciones.maximo = p_maximo;
    opciones.pararEnLarga = true;
    return opciones;
}

TEST(LectorLineas, lfEndsGiveTheLinesTheDeviceReadsOneByOne)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray longLine = QByteArray(70000, 'x') + '\n';
    const QList<QByteArray> contents = {
        "", "a", "a\n", "a\r\nb\r\n", "\n\n\n", "x\ry\n", QByteArray("a\0b\nc\0", 6), "ab\ncd\nef",
        longLine + "z", "1\n" + longLine + longLine + "\r\n", "a\r", "a\r\r\n",
    };
    int number = 0;
    for (const QByteArray &content : contents) {
        const QString name = folder.filePath(QStringLiteral("lineas%1.txt").arg(++number));
        QFile writer(name);
        ASSERT_TRUE(writer.open(QIODevice::WriteOnly));
        ASSERT_EQ(writer.write(content), content.size());
        writer.close();

        QFile reference(name);
        ASSERT_TRUE(reference.open(QIODevice::ReadOnly));
        QList<QByteArray> expected;
        while (!reference.atEnd()) {
            QByteArray line = reference.readLine();
            line.chop(line.endsWith("\r\n") ? 2 : line.endsWith('\n') ? 1 : 0);
            expected << line;
        }

        for (qsizetype block : {1, 2, 3, 7, 16, 70001, 256 * 1024}) {
            SCOPED_TRACE("content " + std::to_string(number) + ", block " + std::to_string(block));
            QFile file(name);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            LectorLineas reader(file, opcionesDatos(block, 80000));
            QList<QByteArray> lines;
            QByteArrayView line;
            qint64 taken = 0;
            while (reader.siguiente(line)) {
                lines << line.toByteArray();
                taken += reader.lngBytes();
            }
            EXPECT_EQ(lines, expected);
            EXPECT_EQ(taken, content.size());
            EXPECT_FALSE(reader.booError());
        }
    }
}

// A device of endless bytes without a line end, after some lines: it counts what was asked of it.
class EndlessLine : public QIODevice {
public:
    explicit EndlessLine(QByteArray start) : m_start(std::move(start)) { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
    qint64 handedOut() const { return m_at; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        for (qint64 i = 0; i < maxSize; ++i, ++m_at)
            data[i] = m_at < m_start.size() ? m_start.at(m_at) : 'x';
        return maxSize;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_start;
    qint64 m_at = 0;
};

// Lines up to the longest one and its line end pass; a longer one stops the reading as soon as
// it is known to be longer, whether its line end is in the block or never comes.
TEST(LectorLineas, aLineLongerThanTheLongestStopsTheReadingOnceItIsTooLong)
{
    const QByteArray cinco = "12345\r\n";
    struct Case {
        const char *name;
        QByteArray bytes;
        QList<QByteArray> lines;
        bool tooLong;
    };
    const Case cases[] = {
        {"the longest line and its CR LF", cinco + "1234\n" + "12345", {"12345", "1234", "12345"}, false},
        {"one byte too many with its end", cinco + "123456\r\n" + cinco, {"12345"}, true},
        {"one byte too many at the end", cinco + "12345678", {"12345"}, true},
    };
    for (const Case &test : cases) {
        for (qsizetype block : {1, 3, 64}) {
            SCOPED_TRACE(std::string(test.name) + ", block " + std::to_string(block));
            QBuffer device;
            device.setData(test.bytes);
            device.open(QIODevice::ReadOnly);
            LectorLineas reader(device, opcionesDatos(block, 5));
            QList<QByteArray> lines;
            QByteArrayView line;
            while (reader.siguiente(line) && !reader.booLineaLarga())
                lines << line.toByteArray();
            EXPECT_EQ(lines, test.lines);
            EXPECT_EQ(reader.booParada(), test.tooLong);
            EXPECT_EQ(reader.lngLargas(), test.tooLong ? 1 : 0);
            EXPECT_FALSE(reader.siguiente(line)) << "the reading stays stopped";
        }
    }

    // A file without line ends is not read whole: the reading stops within a block or two.
    EndlessLine endless("500 characters\r\n");
    LectorLineas reader(endless, opcionesDatos(256 * 1024, 500));
    QByteArrayView line;
    ASSERT_TRUE(reader.siguiente(line));
    EXPECT_EQ(line, "500 characters");
    ASSERT_TRUE(reader.siguiente(line));
    EXPECT_TRUE(reader.booLineaLarga());
    EXPECT_EQ(line.size(), 500);
    EXPECT_FALSE(reader.siguiente(line));
    EXPECT_TRUE(reader.booParada());
    EXPECT_FALSE(reader.booError());
    EXPECT_LE(endless.handedOut(), 2 * 256 * 1024);
}

// A stored offset reads its line again, whatever came before.
TEST(LectorLineas, anOffsetGivenReadsItsLineAgain)
{
    QBuffer buffer;
    buffer.setData("uno\r\ndos\rtres\n" + QByteArray(100, 'x') + "\r\ncuatro");
    buffer.open(QIODevice::ReadOnly);
    LectorLineas lector(buffer, opcionesImportacion(3, 10));
    QList<std::pair<qint64, QByteArray>> vistas;
    QByteArrayView linea;
    while (lector.siguiente(linea))
        vistas.append({lector.lngPosicion(), linea.toByteArray()});
    ASSERT_EQ(vistas.size(), 5);
    for (auto it = vistas.crbegin(); it != vistas.crend(); ++it) {
        ASSERT_TRUE(lector.situar(it->first));
        ASSERT_TRUE(lector.siguiente(linea));
        EXPECT_EQ(linea.toByteArray(), it->second);
        EXPECT_EQ(lector.lngPosicion(), it->first);
    }
}

}  // namespace
