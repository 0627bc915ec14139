// Lines of a file read in blocks: the same lines as splitting the whole file, whatever block
// boundary falls inside a line, between a CR and its LF or before a final Ctrl-Z.
#include "LectorLineas.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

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

QList<QByteArray> leer(const QByteArray &p_bytes, qsizetype p_bloque, bool *p_error = nullptr)
{
    QBuffer buffer;
    buffer.setData(p_bytes);
    buffer.open(QIODevice::ReadOnly);
    LectorLineas lector(buffer, p_bloque);
    QList<QByteArray> lineas;
    QByteArrayView linea;
    while (lector.siguiente(linea))
        lineas << linea.toByteArray();
    EXPECT_FALSE(lector.siguiente(linea)) << "lines after the end";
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
                LectorLineas lector(buffer, bloque, maximo);
                QList<QByteArray> lineas;
                QByteArrayView linea;
                while (lector.siguiente(linea)) {
                    EXPECT_EQ(lector.booLineaLarga(), lector.lngLargoLinea() > maximo);
                    EXPECT_EQ(linea.size(), std::min<qint64>(lector.lngLargoLinea(), maximo));
                    lineas << linea.toByteArray() + '/' + QByteArray::number(lector.lngLargoLinea());
                }
                QList<QByteArray> esperadas;
                for (const QByteArray &l : lineasDe(f))
                    esperadas << l.left(maximo) + '/' + QByteArray::number(l.size());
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
    LectorLineas lector(dispositivo, 4096);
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
    LectorLineas lector(dispositivo, 4);
    QList<QByteArray> lineas;
    QByteArrayView linea;
    while (lector.siguiente(linea))
        lineas << linea.toByteArray();
    EXPECT_EQ(lineas, (QList<QByteArray>{"UNO", "DOS"}));
    EXPECT_TRUE(lector.booError());
}

}  // namespace
