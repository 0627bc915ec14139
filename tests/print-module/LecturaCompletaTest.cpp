// The reading of whole data files by the real program, held byte for byte: the support-file and
// PDF417 work files of every declaration and the error file. Each folder under
// tests/print-module/lectura/ holds an input (datos.txt) and what a run made of it:
//  - completa: a presenter and three declarations with rectifications in one and two lines,
//    "Ñ" in names, amounts at the edges of their fields and a representative without postcode;
//  - intracomunitario: an invalid intra-community number in the tenth operation of the second
//    declaration;
//  - centimo: a declared total one cent above its lines;
//  - rectificacion: the closing line of a two-line rectification naming its own counterparty.
// Only what a run cannot repeat is masked: the date of the run and the start-up line ("094",
// with the time and the data file's path). The test road copies the work files before the
// run deletes them.
#include "PrintModuleFixture.h"

#include <QDate>
#include <QProcess>

namespace {

class LecturaCompleta : public PrintModuleFixture {
protected:
    // The outputs of a run of the test program over p_strDatos, masked; empty on a failed start.
    std::map<QString, QByteArray> ejecutar(const QString &p_strDatos)
    {
        std::map<QString, QByteArray> salidas;
        const QString copias = path(QStringLiteral("copias"));
        QDir(copias).removeRecursively();
        QDir().mkpath(copias);
        QDir().mkpath(path("inst/MODIMP"));
        const QString programa = path("inst/MODIMP/ZHM61510");
        if (!QFileInfo::exists(programa)
            && (!QFile::copy(QString::fromUtf8(ZHM61510_PRUEBA_PATH), programa)
                || !QFile::copy(testsupport::distFile(QStringLiteral("QORVAR10.MDB")), path("inst/QORVAR10.MDB")))) {
            ADD_FAILURE() << "cannot install the test program";
            return salidas;
        }
        QFile::remove(path("errores.txt"));
        write(path("param.ini"), "[Parametros]\r\nIDIOMA=C\r\nSinVentanas=S\r\nKVO=S\r\nTIPO_ORIGEN=I\r\nIMPRESORA=\r\nFICHERODATOS="
                                     + platform::toAnsi(p_strDatos) + "\r\nFICHEROERRORES=" + platform::toAnsi(path("errores.txt"))
                                     + "\r\nCopiasInteresado=1\r\nCOPIASADMINISTRACION=1\r\n[Prueba]\r\nSalida="
                                     + platform::toAnsi(path("salida.txt")) + "\r\nCopiaTrabajo=" + platform::toAnsi(copias)
                                     + "\r\n");
        QProcess proceso;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        entorno.insert(QStringLiteral("HOME"), path("home"));
        proceso.setProcessEnvironment(entorno);
        proceso.start(programa, {path("param.ini")});
        if (!proceso.waitForFinished(120000)) {
            proceso.kill();
            proceso.waitForFinished();
            ADD_FAILURE() << "the program did not end";
            return salidas;
        }
        const QByteArray fecha = QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toLatin1();
        for (const QString &fichero : QDir(copias).entryList(QDir::Files))
            salidas[fichero] = read(copias + u'/' + fichero).replace(fecha, "AAAAMMDD");
        QByteArray errores;
        bool arranque = false;
        for (const QByteArray &linea : read(path("errores.txt")).split('\n')) {
            if (linea.isEmpty())
                continue;
            const QByteArray codigo = linea.mid(20, 3);
            if (codigo != "000")
                arranque = codigo == "094";
            if (!arranque)
                errores += linea + '\n';
        }
        salidas[QStringLiteral("errores")] = errores;
        return salidas;
    }
};

TEST_F(LecturaCompleta, WorkFilesAndErrorFileStayByteForByte)
{
    const QString raiz = testsupport::sourceDir() + QStringLiteral("/tests/print-module/lectura");
    // To write the expected files again after an intended change of the output, run the test
    // with QORVA_LECTURA_ESCRIBIR=1: the runs' outputs replace them.
    const bool escribir = !qEnvironmentVariableIsEmpty("QORVA_LECTURA_ESCRIBIR");
    const QStringList casos = QDir(raiz).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(casos, QStringList({QStringLiteral("centimo"), QStringLiteral("completa"), QStringLiteral("intracomunitario"),
                                  QStringLiteral("rectificacion")}));
    for (const QString &caso : casos) {
        SCOPED_TRACE(caso.toStdString());
        const QString carpeta = raiz + u'/' + caso;
        const std::map<QString, QByteArray> salidas = ejecutar(carpeta + QStringLiteral("/datos.txt"));
        ASSERT_TRUE(salidas.count(QStringLiteral("errores")));
        // A clean run closes with "098" and hands its work files over; the others stop with "099".
        QByteArray cierre;
        for (const QByteArray &linea : salidas.at(QStringLiteral("errores")).split('\n'))
            if (linea.size() > 23 && linea.mid(20, 3) != "000")
                cierre = linea.mid(20, 3);
        const bool limpio = caso == QLatin1String("completa");
        EXPECT_EQ(cierre, limpio ? QByteArray("098") : QByteArray("099"));
        EXPECT_EQ(salidas.size() > 1, limpio);
        if (escribir) {
            for (const QString &viejo : QDir(carpeta).entryList(QDir::Files))
                if (viejo != QLatin1String("datos.txt"))
                    QFile::remove(carpeta + u'/' + viejo);
            for (const auto &[fichero, bytes] : salidas)
                write(carpeta + u'/' + fichero, bytes);
            continue;
        }
        QStringList esperados = QDir(carpeta).entryList(QDir::Files);
        esperados.removeAll(QStringLiteral("datos.txt"));
        esperados.sort();
        QStringList obtenidos;
        for (const auto &[fichero, bytes] : salidas)
            obtenidos << fichero;
        EXPECT_EQ(obtenidos, esperados);
        for (const auto &[fichero, bytes] : salidas) {
            SCOPED_TRACE(fichero.toStdString());
            const QByteArray esperado = read(carpeta + u'/' + fichero);
            if (bytes == esperado)
                continue;
            // The first line that differs, in full.
            const QList<QByteArray> a = bytes.split('\n'), b = esperado.split('\n');
            qsizetype i = 0;
            while (i < a.size() && i < b.size() && a[i] == b[i])
                ++i;
            ADD_FAILURE() << "line " << i + 1 << "\n got:      " << a.value(i).toStdString()
                          << "\n expected: " << b.value(i).toStdString();
        }
    }
}

}  // namespace
