// The backup manager on real files: the format byte for byte, round trips read back with the
// reference codec, the save's refusals and failures, the restore's refusals and its result.

#include "CopiaSeguridadFixture.h"

#include "../platform-codecs/ReferenceDcl.h"
#include "PkwareDcl.h"
#include "StorageTesting.h"

#include <QProcess>
#include <csignal>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QRandomGenerator>
#include <functional>

using namespace copiatest;

namespace {

QByteArray aleatorios(qsizetype p_lngBytes, quint32 p_intSemilla)
{
    QRandomGenerator generador(p_intSemilla);
    QByteArray datos(p_lngBytes, Qt::Uninitialized);
    for (qsizetype i = 0; i < p_lngBytes; ++i)
        datos[i] = char(generador.bounded(256));
    return datos;
}

// The bodies of a backup file, cut out by its entry lines.
struct Leida {
    qint64 lngCabecera = 0;
    QList<QByteArray> colLineas;
    QList<QByteArray> colCuerpos;
};
Leida leer(const QByteArray &p_Copia)
{
    Leida leida;
    leida.lngCabecera = p_Copia.left(10).trimmed().toLongLong();
    const int cuenta = p_Copia.mid(112, 6).trimmed().toInt();
    qint64 posicion = leida.lngCabecera;
    for (int i = 0; i < cuenta; ++i) {
        const QByteArray linea = p_Copia.mid(120 + 65 * i, 65);
        leida.colLineas << linea;
        const qint64 comprimido = linea.mid(45, 9).trimmed().toLongLong();
        leida.colCuerpos << p_Copia.mid(posicion, comprimido);
        posicion += comprimido;
    }
    return leida;
}

}  // namespace

TEST(BackupFormat, FieldsAreTrimmedFilledOnTheRightOrCut)
{
    struct Caso {
        const char *valor;
        int ancho;
        const char *esperado;
    } casos[] = {
        {"185", 10, "185       "}, {"  COP_349_2011  ", 12, "COP_349_2011"}, {"", 3, "   "}, {"QORVAW10.MDB.LARGO", 15, "QORVAW10.MDB.LA"},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(clsGestorCopiaSeguridad::strAjustar(QString::fromLatin1(caso.valor), caso.ancho),
                  QString::fromLatin1(caso.esperado));
}

TEST_F(CopiaTest, OneEntryBackupHasTheExactHeaderAndSize)
{
    const QString copia = salvar();
    ASSERT_EQ(copia, copias() + QStringLiteral("/copia.KVO"));
    const QByteArray bytes = testsupport::readFile(copia);
    EXPECT_EQ(bytes.left(10), QByteArray("185       "));
    EXPECT_EQ(bytes.mid(10, 40), QByteArray("COP_349_2011").leftJustified(40, ' '));
    EXPECT_EQ(bytes.mid(72, 40), QByteArray("Comentario").leftJustified(40, ' '));
    EXPECT_EQ(bytes.mid(112, 8), QByteArray("1     \r\n"));
    const QByteArray linea = bytes.mid(120, 65);
    EXPECT_EQ(linea.left(45), QByteArray(30, ' ') + QByteArray("QORVAW10.MDB   "));
    EXPECT_TRUE(linea.endsWith("\r\n"));
    const qint64 comprimido = linea.mid(45, 9).trimmed().toLongLong();
    EXPECT_EQ(linea.mid(54, 9).trimmed().toLongLong(), QFileInfo(bd()).size());
    EXPECT_EQ(bytes.size(), 185 + comprimido);
    // Our own file has the permissions of a new file of the user, and no leftovers beside it.
    EXPECT_EQ(QDir(copias()).entryList(QDir::Files), QStringList{QStringLiteral("copia.KVO")});
    EXPECT_TRUE(restos().isEmpty()) << restos().join(u',').toStdString();
}

TEST_F(CopiaTest, BackupWithoutEntriesIsTheHeaderAlone)
{
    auto g = gestor();
    m_ventanas->strRutaNombre = copias() + QStringLiteral("/vacia.KVO");
    QString fichero;
    bool cancelado = false;
    ASSERT_TRUE(g->booSalvar(fichero, cancelado));
    const QByteArray bytes = testsupport::readFile(fichero);
    ASSERT_EQ(bytes.size(), 120);
    EXPECT_EQ(bytes.left(10), QByteArray("120       "));
    EXPECT_EQ(bytes.mid(112), QByteArray("0     \r\n"));
    EXPECT_TRUE(g->booRecuperarCabeceras(fichero));
    EXPECT_TRUE(g->colCabeceras().empty());
}

TEST_F(CopiaTest, RoundTripsGiveTheSameBytesWithOurCodecAndTheReference)
{
    QByteArray texto;
    while (texto.size() < (1 << 20))
        texto += testsupport::readFile(testsupport::sourceDir() + QStringLiteral("/README.md"));
    texto.truncate(1 << 20);
    const QByteArray base = testsupport::readFile(bd());
    const QList<QPair<const char *, QByteArray>> muestras = {
        {"0", {}},
        {"1", "Z"},
        {"4095", aleatorios(4095, 1)},
        {"4096", QByteArray(4096, 'a')},
        {"4097", aleatorios(4097, 2)},
        {"text", texto},
        {"random", aleatorios(1 << 20, 3)},
        {"database", base},
    };
    for (const auto &muestra : muestras) {
        for (int entradas : {1, 2}) {
            SCOPED_TRACE(std::string(muestra.first) + " x" + std::to_string(entradas));
            QDir().mkpath(trabajo() + QStringLiteral("/sub"));
            ASSERT_TRUE(testsupport::writeFile(trabajo() + QStringLiteral("/A.DAT"), muestra.second));
            ASSERT_TRUE(testsupport::writeFile(trabajo() + QStringLiteral("/sub/B.DAT"), muestra.second + "fin"));
            auto g = gestor();
            g->booAgregarFichero({}, QStringLiteral("A.DAT"));
            if (entradas == 2)
                g->booAgregarFichero(QStringLiteral("sub"), QStringLiteral("B.DAT"));
            m_ventanas->strRutaNombre = copias() + QStringLiteral("/ida.KVO");
            QFile::remove(m_ventanas->strRutaNombre);
            QString fichero;
            bool cancelado = false;
            ASSERT_TRUE(g->booSalvar(fichero, cancelado)) << cajas().join(u'\n').toStdString();
            const QByteArray copia = testsupport::readFile(fichero);
            const Leida leida = leer(copia);
            ASSERT_EQ(leida.colCuerpos.size(), entradas);
            EXPECT_EQ(leida.lngCabecera, 120 + 65 * entradas);
            qint64 suma = 0;
            for (int i = 0; i < entradas; ++i) {
                const QByteArray original = i == 0 ? muestra.second : muestra.second + "fin";
                QByteArray nuestro;
                EXPECT_EQ(platform::dcl::explode(leida.colCuerpos[i], nuestro), platform::dcl::kOk);
                EXPECT_EQ(nuestro, original);
                // The reference reads no stream of nothing but its end code.
                if (!original.isEmpty()) {
                    EXPECT_EQ(reference::expand(leida.colCuerpos[i]).value_or("<falla>"), original);
                }
                suma += leida.colCuerpos[i].size();
            }
            EXPECT_EQ(copia.size(), leida.lngCabecera + suma);
            if (entradas == 2) {
                EXPECT_EQ(leida.colLineas[1].left(30), QByteArray("sub").leftJustified(30, ' '));
                // The second body starts right after the first.
                EXPECT_EQ(copia.mid(leida.lngCabecera + leida.colCuerpos[0].size()), leida.colCuerpos[1]);
            }
        }
    }
}

TEST_F(CopiaTest, KeyMatchesWithoutCaseAndBlanksAndAnyOtherIsRefusedNamingTheExpectedOne)
{
    const QString copia = salvar();
    struct Caso {
        const char *clave;
        bool valida;
    } casos[] = {{"cop_349_2011", true}, {"  COP_349_2011 ", true}, {"COP_349_2012", false}, {"", false}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.clave);
        m_box->clear();
        auto g = gestor();
        g->strClave = QString::fromLatin1(caso.clave);
        EXPECT_EQ(g->booRecuperarCabeceras(copia), caso.valida);
        if (!caso.valida) {
            ASSERT_EQ(cajas().size(), 1);
            EXPECT_EQ(cajas().first(), QStringLiteral("Restaurar copia de seguridad|La clave no coincide con la de esta "
                                                      "copia de seguridad (") +
                                           QString::fromLatin1(caso.clave) + u')');
        }
    }
    auto g = gestor(QStringLiteral("E"));
    g->strClave = QStringLiteral("COP_349_2012");
    m_box->clear();
    EXPECT_FALSE(g->booRecuperarCabeceras(copia));
    EXPECT_EQ(cajas(), QStringList{QStringLiteral("Segurtasun kopia berreskuratu|(COP_349_2012)tan agertzen den gakoa ez "
                                                  "dator bat sartutakoarekin")});
}

// ---------------------------------------------------------------------------------------------
// Save

TEST_F(CopiaTest, CancelOrDecliningToOverwriteKeepsTheOldFile)
{
    const QString anterior = copias() + QStringLiteral("/copia.KVO");
    ASSERT_TRUE(testsupport::writeFile(anterior, "old backup"));
    for (bool cancelar : {true, false}) {
        SCOPED_TRACE(cancelar);
        auto g = gestor();
        g->booAgregarFichero({}, QStringLiteral("QORVAW10.MDB"));
        m_ventanas->booAceptarNombre = !cancelar;
        m_ventanas->strRutaNombre = anterior;
        m_box->clear();
        m_box->queueAnswer(platform::MsgAnswer::No);
        QString fichero;
        bool cancelado = false;
        EXPECT_TRUE(g->booSalvar(fichero, cancelado));
        EXPECT_TRUE(cancelado);
        EXPECT_EQ(testsupport::readFile(anterior), QByteArray("old backup"));
        EXPECT_EQ(cajas().size(), cancelar ? 0 : 1);
        if (!cancelar) {
            EXPECT_EQ(m_box->shown().first().text, QStringLiteral("El Fichero ya existe ¿Desea sobreescribirlo?"));
        }
    }
    EXPECT_EQ(QDir(copias()).entryList(QDir::Files), QStringList{QStringLiteral("copia.KVO")});
}

TEST_F(CopiaTest, OverwritingReplacesTheWholeOldFile)
{
    const QString anterior = copias() + QStringLiteral("/copia.KVO");
    ASSERT_TRUE(testsupport::writeFile(anterior, QByteArray(5 << 20, 'x')));
    m_box->queueAnswer(platform::MsgAnswer::Yes);
    const QString copia = salvar();
    auto g = gestor();
    EXPECT_TRUE(g->booRecuperarCabeceras(copia));
    EXPECT_LT(QFileInfo(copia).size(), 5 << 20);
}

TEST_F(CopiaTest, MissingRegisteredFileWritesNothing)
{
    auto g = gestor();
    g->booAgregarFichero({}, QStringLiteral("NOHAY.MDB"));
    m_ventanas->strRutaNombre = copias() + QStringLiteral("/copia.KVO");
    QString fichero;
    bool cancelado = false;
    EXPECT_FALSE(g->booSalvar(fichero, cancelado));
    EXPECT_TRUE(fichero.isEmpty());
    ASSERT_FALSE(cajas().isEmpty());
    EXPECT_EQ(cajas().first(), QStringLiteral("KVO|No se ha podido comprimir el fichero"));
    EXPECT_TRUE(QDir(copias()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(CopiaTest, ValuesTheFieldsCannotHoldAreRefusedBeforeWriting)
{
    struct Caso {
        const char *clave;
        const char *subRuta;
        const char *nombre;
    } casos[] = {
        {"COP_349_2011_AAAAAAAAAAAAAAAAAAAAAAAAAAAAA", "", "QORVAW10.MDB"},  // 41 characters
        {"COP_349_2011", "", "QORVAW10_LARGO.MDB"},
        {"COP_349_2011", "una_carpeta_de_mas_de_treinta_c", "X.MDB"},
        {"COP_349_2011", "", "../X.MDB"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        m_box->clear();
        auto g = gestor();
        g->strClave = QString::fromLatin1(caso.clave);
        g->booAgregarFichero(QString::fromLatin1(caso.subRuta), QString::fromLatin1(caso.nombre));
        m_ventanas->strRutaNombre = copias() + QStringLiteral("/copia.KVO");
        QString fichero;
        bool cancelado = false;
        EXPECT_FALSE(g->booSalvar(fichero, cancelado));
        EXPECT_TRUE(fichero.isEmpty());
        EXPECT_EQ(cajas().size(), 1) << cajas().join(u'\n').toStdString();
        EXPECT_TRUE(QDir(copias()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

namespace {

// A manager whose writing or verification fails after the new file was written.
class GestorQueFalla : public clsGestorCopiaSeguridad {
public:
    bool booFallarEscritura = false;

protected:
    bool booCrearFichero(const QString &p_strCuerpos, const QString &p_strDestino) override
    {
        const bool hecho = clsGestorCopiaSeguridad::booCrearFichero(p_strCuerpos, p_strDestino);
        return hecho && !booFallarEscritura;
    }
    bool booComprobarCopiaSeguridad(const QString &p_strRuta) override
    {
        return clsGestorCopiaSeguridad::booComprobarCopiaSeguridad(p_strRuta) && booFallarEscritura;
    }
};

}  // namespace

TEST_F(CopiaTest, FailedWriteOrVerificationKeepsTheOldBackupAndLeavesNoPartialFile)
{
    const QString anterior = salvar();
    const QByteArray antes = testsupport::readFile(anterior);
    cambiar();
    for (bool escritura : {true, false}) {
        SCOPED_TRACE(escritura);
        GestorQueFalla g;
        g.strClave = kClave;
        g.strCarpetaTrabajo = trabajo();
        g.objVentanas = m_ventanas;
        g.booFallarEscritura = escritura;
        g.booAgregarFichero({}, QStringLiteral("QORVAW10.MDB"));
        m_box->queueAnswer(platform::MsgAnswer::Yes);
        QString fichero;
        bool cancelado = false;
        EXPECT_FALSE(g.booSalvar(fichero, cancelado));
        EXPECT_TRUE(fichero.isEmpty());
        EXPECT_EQ(testsupport::readFile(anterior), antes);
        EXPECT_EQ(QDir(copias()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("copia.KVO")});
    }
}

TEST_F(CopiaTest, DatabaseHeldByAnotherProgramIsNotSaved)
{
    QProcess otro;
    otro.start(QStringLiteral(STORAGE_LOCK_HOLDER), {bd(), QStringLiteral("shared")});
    ASSERT_TRUE(otro.waitForReadyRead(10000));
    ASSERT_EQ(otro.readLine().trimmed(), "open");
    auto g = gestor();
    g->booAgregarFichero({}, QStringLiteral("QORVAW10.MDB"));
    m_ventanas->strRutaNombre = copias() + QStringLiteral("/copia.KVO");
    QString fichero;
    bool cancelado = false;
    EXPECT_FALSE(g->booSalvar(fichero, cancelado));
    otro.closeWriteChannel();
    otro.waitForFinished(5000);
    ASSERT_EQ(cajas().size(), 1);
    EXPECT_TRUE(cajas().first().contains(QStringLiteral("está abierta en otro programa"))) << cajas().first().toStdString();
    EXPECT_TRUE(QDir(copias()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// ---------------------------------------------------------------------------------------------
// Restore

TEST_F(CopiaTest, AcceptedRestoreBringsTheRowsAndKeepsTheOldDatabase)
{
    const QString copia = salvar();
    const QStringList filasCopia = filasDe(bd());
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        cambiar();  // data that the restore replaces
        const QByteArray antes = testsupport::readFile(bd());
        ASSERT_NE(filasDe(bd()), filasCopia);
        auto g = gestor();
        bool cancelado = true;
        ASSERT_TRUE(restaurar(copia, cancelado, true, g.get())) << cajas().join(u'\n').toStdString();
        EXPECT_FALSE(cancelado);
        EXPECT_EQ(filasDe(bd()), filasCopia);
        const QString bak = trabajo() + QStringLiteral("/_bak/QORVAW10%1.BAK").arg(vez);
        EXPECT_EQ(g->strFicheroBAK, bak);
        EXPECT_EQ(testsupport::readFile(bak), antes);
        EXPECT_EQ(QFileInfo(bak).permissions(), QFileInfo(bd()).permissions());
        EXPECT_EQ(m_ventanas->intInformes, vez);
        EXPECT_EQ(m_ventanas->colConsultasInforme.mid(0, 2),
                  (QStringList{QStringLiteral("RESUMEN_DECLARANTES"), QStringLiteral("RESUMEN_PRESENTADOR")}));
    }
    EXPECT_EQ(restos(), (QStringList{QStringLiteral("_bak"), QStringLiteral("_bak/QORVAW101.BAK"),
                                     QStringLiteral("_bak/QORVAW102.BAK")}));
}

TEST_F(CopiaTest, PlainCopyRestoreReplacesTheFileAsItIs)
{
    const QString copia = salvar();
    const QByteArray enCopia = testsupport::readFile(bd());
    cambiar();
    bool cancelado = true;
    ASSERT_TRUE(restaurar(copia, cancelado, false)) << cajas().join(u'\n').toStdString();
    EXPECT_EQ(testsupport::readFile(bd()), enCopia);
}

TEST_F(CopiaTest, OlderDesignBackupBringsItsRowsIntoTheCurrentDesign)
{
    // The backup's database: one version behind the program's, without a column that came later.
    const QString vieja = trabajo() + QStringLiteral("/QORVAW10.MDB");
    const QStringList filasCopia = filasDe(bd());
    {
        platform::EngineError error;
        auto base = platform::Database::open(vieja, true, false, error);
        ASSERT_TRUE(base);
        base->executeScript(QStringLiteral("ALTER TABLE DECLARANTES DROP COLUMN TEL_CONTACTO"));
    }
    const QString copia = salvar();
    ASSERT_TRUE(QFile::remove(bd()));
    ASSERT_TRUE(QFile::copy(plantilla(), bd()));
    QFile::setPermissions(bd(), QFile::ReadOwner | QFile::WriteOwner);
    versionSiguiente(bd());
    bool cancelado = true;
    ASSERT_TRUE(restaurar(copia, cancelado)) << cajas().join(u'\n').toStdString();
    EXPECT_EQ(filasDe(bd()), filasCopia);
    platform::EngineError error;
    auto base = platform::Database::open(bd(), false, true, error);
    ASSERT_TRUE(base);
    EXPECT_TRUE(base->hasField(QStringLiteral("DECLARANTES"), QStringLiteral("TEL_CONTACTO")));
}

TEST_F(CopiaTest, RefusedReportOrCancelledChoiceChangesNothing)
{
    const QString copia = salvar();
    cambiar();
    const QByteArray antes = testsupport::readFile(bd());
    for (int caso = 0; caso < 2; ++caso) {
        m_ventanas->booAceptarEleccion = caso != 0;
        m_ventanas->booAceptarInforme = false;
        bool cancelado = false;
        EXPECT_TRUE(restaurar(copia, cancelado));
        EXPECT_TRUE(cancelado);
        EXPECT_EQ(testsupport::readFile(bd()), antes);
        EXPECT_TRUE(restos().isEmpty()) << restos().join(u',').toStdString();
    }
}

namespace {

// The backup bytes with their header rewritten: a new header length, count or entry line.
QByteArray conLinea(QByteArray p_Copia, int p_intDesde, const QByteArray &p_Texto)
{
    p_Copia.replace(p_intDesde, p_Texto.size(), p_Texto);
    return p_Copia;
}

}  // namespace

TEST_F(CopiaTest, UnsoundBackupsAreRefusedBeforeAnythingIsWritten)
{
    const QString buena = salvar();
    const QByteArray bytes = testsupport::readFile(buena);
    const Leida leida = leer(bytes);
    // A one-entry backup whose body is a database of the other systems' desktop engine.
    QByteArray jet = QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(4000, '\0');
    QByteArray cuerpoJet;
    ASSERT_EQ(platform::dcl::implode(jet, platform::dcl::LiteralMode::Ascii, 4096, cuerpoJet), platform::dcl::kOk);
    const QByteArray cabeceraJet = bytes.left(120) +
                                   QByteArray(30, ' ') + QByteArray("QORVAW10.MDB   ") +
                                   QByteArray::number(cuerpoJet.size()).leftJustified(9, ' ') +
                                   QByteArray::number(jet.size()).leftJustified(9, ' ') + "\r\n";
    QByteArray volteado = bytes;
    volteado[leida.lngCabecera + leida.colCuerpos[0].size() / 2] =
        char(volteado[leida.lngCabecera + leida.colCuerpos[0].size() / 2] ^ 0x5A);
    const QByteArray linea = leida.colLineas[0];
    auto entrada = [&](const QByteArray &p_SubRuta, const QByteArray &p_Nombre) {
        return conLinea(bytes, 120, p_SubRuta.leftJustified(30, ' ') + p_Nombre.leftJustified(15, ' '));
    };
    struct Caso {
        const char *nombre;
        QByteArray bytes;
        const char *mensaje;
    };
    const QString noValida = QStringLiteral("no es una copia de seguridad válida o está dañado");
    const QList<Caso> casos = {
        {"cut in the header", bytes.left(50), "valid"},
        {"cut in the entry line", bytes.left(150), "valid"},
        {"cut in the body", bytes.left(leida.lngCabecera + 10), "valid"},
        {"short of its last byte", bytes.left(bytes.size() - 1), "valid"},
        {"extra bytes", bytes + "x", "valid"},
        {"flipped body byte", volteado, "valid"},
        {"header length", conLinea(bytes, 0, "186"), "valid"},
        {"count", conLinea(bytes, 112, "2"), "valid"},
        {"compressed size", conLinea(bytes, 120 + 45, QByteArray::number(leida.colCuerpos[0].size() - 1).leftJustified(9, ' ')), "valid"},
        {"original size", conLinea(bytes, 120 + 54, QByteArray::number(QFileInfo(bd()).size() + 1).leftJustified(9, ' ')), "valid"},
        {"letters in a size", conLinea(bytes, 120 + 45, "12a"), "valid"},
        {"empty file", QByteArray(), "valid"},
        {"picture", QByteArray("\x89PNG\r\n\x1a\n", 8) + aleatorios(3000, 9), "valid"},
        {"other engine's database, unreadable", cabeceraJet + cuerpoJet, "no se puede leer"},
        {"parent folder", entrada("../", "QORVAW10.MDB"), "valid"},
        {"absolute folder", entrada("/tmp", "QORVAW10.MDB"), "valid"},
        {"name with a folder", entrada("", "x/QORVAW10.MDB"), "valid"},
        {"other exercise", conLinea(bytes, 10, "COP_349_2010"), "clave no coincide"},
    };
    (void)linea;
    cambiar();
    const QByteArray antes = testsupport::readFile(bd());
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const QString copia = copias() + QStringLiteral("/mala.KVO");
        ASSERT_TRUE(testsupport::writeFile(copia, caso.bytes));
        m_box->clear();
        m_ventanas->intInformes = 0;
        bool cancelado = false;
        EXPECT_FALSE(restaurar(copia, cancelado));
        ASSERT_FALSE(cajas().isEmpty());
        if (QByteArray(caso.mensaje) == "valid")
            EXPECT_TRUE(cajas().last().contains(noValida)) << cajas().join(u'\n').toStdString();
        else
            EXPECT_TRUE(cajas().last().contains(QString::fromLatin1(caso.mensaje))) << cajas().join(u'\n').toStdString();
        EXPECT_EQ(m_ventanas->intInformes, 0);
        EXPECT_EQ(testsupport::readFile(bd()), antes);
        EXPECT_TRUE(restos().isEmpty()) << restos().join(u',').toStdString();
    }
    // The same refusal in Basque.
    ASSERT_TRUE(testsupport::writeFile(copias() + QStringLiteral("/mala.KVO"), bytes.left(50)));
    m_box->clear();
    auto g = gestor(QStringLiteral("E"));
    bool cancelado = false;
    EXPECT_FALSE(restaurar(copias() + QStringLiteral("/mala.KVO"), cancelado, true, g.get()));
    ASSERT_EQ(cajas().size(), 1);
    EXPECT_TRUE(cajas().first().contains(QStringLiteral("ez da segurtasun kopia baliozkoa"))) << cajas().first().toStdString();
}

// The database inside is checked whole: the file's structure, and each index against the rows
// of its table (the checks run table by table, side by side).
TEST_F(CopiaTest, DamagedDatabaseInsideIsRefused)
{
    const QString noValida = QStringLiteral("no es una copia de seguridad válida o está dañado");
    auto sql = [](const QString &p_strBD, const char *p_Sentencias) {
        QString fallo;
        EXPECT_TRUE(platform::storagetesting::runRaw(p_strBD, QString::fromUtf8(p_Sentencias), fallo)) << fallo.toStdString();
    };
    // The page type byte of the operations table's first page.
    auto danarPagina = [](const QString &p_strBD) {
        platform::EngineError error;
        int raiz = 0;
        {
            auto base = platform::Database::open(p_strBD, false, true, error);
            ASSERT_TRUE(base);
            raiz = base->scalar(QStringLiteral("SELECT rootpage FROM sqlite_schema WHERE name = 'OPERACIONES'")).toLong().value_or(0);
        }
        QByteArray bytes = testsupport::readFile(p_strBD);
        const int pagina = (uchar(bytes[16]) << 8 | uchar(bytes[17])) == 1 ? 65536 : (uchar(bytes[16]) << 8 | uchar(bytes[17]));
        ASSERT_GT(raiz, 1);
        bytes[qsizetype(raiz - 1) * pagina] = char(0x01);
        ASSERT_TRUE(testsupport::writeFile(p_strBD, bytes));
    };
    const QByteArray original = testsupport::readFile(bd());
    struct Caso {
        const char *nombre;
        std::function<void()> danar;
    } casos[] = {
        // Rows and index disagree: the index now claims to hold another column.
        {"index against its rows",
         [&] {
             sql(bd(), "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = replace(sql, 'COD_PAIS, NOMBRE)', "
                       "'COD_PAIS, CLAVE)') WHERE name = 'OPERACIONES_OPERADOR'");
         }},
        {"page of a table", [&] { danarPagina(bd()); }},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ASSERT_TRUE(testsupport::writeFile(bd(), original));
        caso.danar();
        QFile::remove(copias() + QStringLiteral("/copia.KVO"));
        const QString copia = salvar();
        ASSERT_TRUE(testsupport::writeFile(bd(), original));
        m_box->clear();
        m_ventanas->intInformes = 0;
        bool cancelado = false;
        EXPECT_FALSE(restaurar(copia, cancelado));
        ASSERT_FALSE(cajas().isEmpty());
        EXPECT_TRUE(cajas().last().contains(noValida)) << cajas().join(u'\n').toStdString();
        EXPECT_EQ(m_ventanas->intInformes, 0);
        EXPECT_EQ(testsupport::readFile(bd()), original);
        EXPECT_TRUE(restos().isEmpty()) << restos().join(u',').toStdString();
    }
}

// The expanded database is checked in memory while it goes to disk: a disk that refuses it
// (here the process's file size limit) still ends the restore with the message, before the
// report, nothing changed and nothing left behind.
TEST_F(CopiaTest, BodyTheDiskRefusesEndsTheRestoreAndChangesNothing)
{
    const QString copia = salvar();
    cambiar();
    const QByteArray antes = testsupport::readFile(bd());
    m_box->clear();
    bool cancelado = false;
    bool hecho = true;
    {
        struct rlimit anterior = {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &anterior), 0);
        struct Devolver {
            rlimit limite;
            void (*senal)(int);
            ~Devolver()
            {
                setrlimit(RLIMIT_FSIZE, &limite);
                std::signal(SIGXFSZ, senal);
            }
        } devolver{anterior, std::signal(SIGXFSZ, SIG_IGN)};
        struct rlimit limite = anterior;
        limite.rlim_cur = rlim_t(antes.size() / 4);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
        hecho = restaurar(copia, cancelado);
    }
    EXPECT_FALSE(hecho);
    EXPECT_TRUE(cajas().join(u'\n').contains(QStringLiteral("No se ha podido descomprimir el fichero")))
        << cajas().join(u'\n').toStdString();
    EXPECT_EQ(m_ventanas->intInformes, 0);
    EXPECT_EQ(testsupport::readFile(bd()), antes);
    EXPECT_TRUE(restos().isEmpty()) << restos().join(u',').toStdString();
}

TEST_F(CopiaTest, DatabaseOfAnotherExerciseOrDesignIsNotRestored)
{
    struct Caso {
        const char *nombre;
        const char *cambio;
        bool conversor;
        const char *mensaje;
        bool cancela;
    } casos[] = {
        {"without the summary", "DROP VIEW RESUMEN_DECLARANTES", true,
         "No se recuperarán los datos por no ser una copia de seguridad de este ejercicio", true},
        {"a view of its own", "CREATE VIEW AJENA AS SELECT 1", false, "diseño que no es el de este programa", false},
        {"a changed view", "DROP VIEW RESUMEN_PRESENTADOR; CREATE VIEW RESUMEN_PRESENTADOR AS SELECT 1, 2", true,
         "diseño que no es el de este programa", false},
    };
    const QByteArray original = testsupport::readFile(bd());
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ASSERT_TRUE(testsupport::writeFile(bd(), original));
        {
            platform::EngineError error;
            auto base = platform::Database::open(bd(), true, false, error);
            ASSERT_TRUE(base);
            base->executeScript(QString::fromLatin1(caso.cambio));
        }
        QFile::remove(copias() + QStringLiteral("/copia.KVO"));
        const QString copia = salvar();
        ASSERT_TRUE(testsupport::writeFile(bd(), original));
        m_box->clear();
        bool cancelado = false;
        const bool resultado = restaurar(copia, cancelado, caso.conversor);
        EXPECT_EQ(resultado, caso.cancela);
        EXPECT_EQ(cancelado, caso.cancela);
        ASSERT_FALSE(cajas().isEmpty());
        EXPECT_TRUE(cajas().last().contains(QString::fromUtf8(caso.mensaje))) << cajas().join(u'\n').toStdString();
        EXPECT_EQ(testsupport::readFile(bd()), original);
        EXPECT_TRUE(restos().isEmpty()) << restos().join(u',').toStdString();
    }
}

// Acting as one account of the office group (its personal group is its own number), with its
// own temporary folder, until the end of the scope.
class ComoCuenta {
public:
    ComoCuenta(uid_t p_Cuenta, gid_t p_Grupo, const QString &p_strTemporal)
        : m_temporal(qgetenv("QORVA_TEMP_DIR"))
    {
        qputenv("QORVA_TEMP_DIR", p_strTemporal.toUtf8());
        m_activa = ::setgroups(1, &p_Grupo) == 0 && ::setresgid(p_Cuenta, p_Cuenta, 0) == 0 &&
                   ::setresuid(p_Cuenta, p_Cuenta, 0) == 0;
        m_umask = ::umask(022);
    }
    ~ComoCuenta()
    {
        ::umask(m_umask);
        if (::setresuid(0, 0, 0) != 0 || ::setresgid(0, 0, 0) != 0 || ::setgroups(0, nullptr) != 0)
            ::abort();
        m_temporal.isNull() ? qunsetenv("QORVA_TEMP_DIR") : qputenv("QORVA_TEMP_DIR", m_temporal);
    }
    bool activa() const { return m_activa; }

private:
    QByteArray m_temporal;
    bool m_activa = false;
    mode_t m_umask = 0;
};

// Two workstations of one office, each its own account of the office group, on one shared work
// folder: after one has restored a backup, the other restores too.
TEST_F(CopiaTest, ASecondAccountOfTheOfficeRestoresAfterTheFirst)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as two accounts";
    constexpr gid_t kOficina = 64970;
    const QString copia = salvar();
    const QStringList filasCopia = filasDe(bd());
    ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(copias()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(copia).constData(), 0644), 0);
    for (const QString &compartido : {trabajo(), bd()}) {
        ASSERT_EQ(::chown(QFile::encodeName(compartido).constData(), 0, kOficina), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(compartido).constData(), compartido == bd() ? 0660 : 02770), 0);
    }
    // The first account's copies folder, as an earlier restore left it: its own alone.
    ASSERT_TRUE(QDir().mkpath(trabajo() + QStringLiteral("/_bak")));
    ASSERT_EQ(::chown(QFile::encodeName(trabajo() + QStringLiteral("/_bak")).constData(), 64971, 64971), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(trabajo() + QStringLiteral("/_bak")).constData(), 0700), 0);
    for (const uid_t cuenta : {uid_t(64971), uid_t(64972)}) {
        SCOPED_TRACE(cuenta);
        cambiar();
        const QString temporal = m_dir.path() + QStringLiteral("/tmp-%1").arg(cuenta);
        ASSERT_TRUE(QDir().mkpath(temporal));
        ASSERT_EQ(::chown(QFile::encodeName(temporal).constData(), cuenta, cuenta), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(temporal).constData(), 0700), 0);
        m_box->clear();
        bool cancelado = true;
        bool restaurada = false;
        {
            ComoCuenta como(cuenta, kOficina, temporal);
            ASSERT_TRUE(como.activa());
            restaurada = restaurar(copia, cancelado);
        }
        EXPECT_TRUE(restaurada) << cajas().join(u'\n').toStdString();
        EXPECT_EQ(filasDe(bd()), filasCopia);
        for (const QString &hecho : {trabajo() + QStringLiteral("/_bak"), bd()}) {
            struct stat datos = {};
            ASSERT_EQ(::stat(QFile::encodeName(hecho).constData(), &datos), 0);
            EXPECT_EQ(datos.st_gid, kOficina) << hecho.toStdString();
            EXPECT_EQ(datos.st_mode & 07777, S_ISDIR(datos.st_mode) ? 02770u : 0660u) << hecho.toStdString();
        }
    }
}

TEST_F(CopiaTest, RestoreWhileAnotherProgramHoldsTheDatabaseChangesNothing)
{
    const QString copia = salvar();
    cambiar();
    const QByteArray antes = testsupport::readFile(bd());
    QProcess otro;
    otro.start(QStringLiteral(STORAGE_LOCK_HOLDER), {bd(), QStringLiteral("shared")});
    ASSERT_TRUE(otro.waitForReadyRead(10000));
    ASSERT_EQ(otro.readLine().trimmed(), "open");
    for (bool conversor : {true, false}) {
        m_box->clear();
        bool cancelado = false;
        EXPECT_FALSE(restaurar(copia, cancelado, conversor));
        ASSERT_FALSE(cajas().isEmpty());
        EXPECT_TRUE(cajas().last().contains(QStringLiteral("está abierta en otro programa"))) << cajas().join(u'\n').toStdString();
    }
    otro.closeWriteChannel();
    otro.waitForFinished(5000);
    EXPECT_EQ(testsupport::readFile(bd()), antes);
    EXPECT_TRUE(restos().isEmpty()) << restos().join(u',').toStdString();
}
