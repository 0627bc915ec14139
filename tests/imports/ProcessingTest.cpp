// Record processing over form-349 lines with the real record formats and a scripted importer:
// counters, keys, values handed to the importer, grids, the log, and the faults mended.
#include "CodePage.h"
#include "F_AVANCE.h"
#include "FlexGrid.h"
#include "FuncionesBasicas.h"
#include "ImportsFixture.h"
#include "clsEntidad.h"
#include "clsFtoImportacion.h"
#include "clsProcesadorFicheros.h"

#include <QFile>
#include <QRandomGenerator>

namespace {

// Adds nothing to ImportsFixture and only names the suite. Each test scripts m_importador before
// calling procesar, since the callbacks run during that call. It then reads the outcome from the
// wizard's labels, grids and log, and from the validations the importer recorded.
class Processing : public ImportsFixture {};

// Record keys come from one counter shared by the entities, so the second declarant, fourth in the
// file, gets K_4. The operation after it must hang from K_4 and no longer from K_1.
TEST_F(Processing, recordsAreKeyedTiedToTheirDeclarantCountedAndShown)
{
    auto gestor = facade();
    auto w = wizard(*gestor);
    const QString uno = QStringLiteral("B48000001");
    const QString dos = QStringLiteral("B48000002");
    procesar(*w, fichero({declarante(uno), operacion(uno, QStringLiteral("FR123")), rectificacion(uno, QStringLiteral("DE9")),
                          declarante(dos), operacion(dos, QStringLiteral("FR777"))}));
    EXPECT_EQ(m_importador->formatos, QStringList{QStringLiteral("MI_FORMATO_ENTRADA")});
    // Fatal on purpose: the loop below indexes five validations and would read past the end if
    // fewer had arrived.
    ASSERT_EQ(m_importador->validaciones.size(), 5u);
    struct Esperado {
        const char *entidad, *clave, *padre, *valores, *nif;
    };
    // An empty padre marks a record with no parent. A child is handed its own values and then its
    // declarant's, in that order, while a declarant gets only its own.
    const Esperado esperados[] = {
        {"DECLARANTE", "K_1", "", "DECLARANTE", "B48000001"},
        {"OPERACION", "K_2", "K_1", "OPERACION DECLARANTE", "B48000001"},
        {"RECTIFICACION", "K_3", "K_1", "RECTIFICACION DECLARANTE", "B48000001"},
        {"DECLARANTE", "K_4", "", "DECLARANTE", "B48000002"},
        {"OPERACION", "K_5", "K_4", "OPERACION DECLARANTE", "B48000002"},
    };
    for (size_t i = 0; i < 5; ++i) {
        const auto &v = m_importador->validaciones[i];
        EXPECT_EQ(v.entidad, QString::fromLatin1(esperados[i].entidad)) << i;
        EXPECT_EQ(v.clave, QString::fromLatin1(esperados[i].clave)) << i;
        EXPECT_EQ(v.clavePadre, QString::fromLatin1(esperados[i].padre)) << i;
        EXPECT_EQ(v.entidadesValores.join(u' '), QString::fromLatin1(esperados[i].valores)) << i;
        EXPECT_EQ(v.nif.trimmed(), QString::fromLatin1(esperados[i].nif)) << i;
    }
    // Bands in entity order: declarants, operations, rectifications.
    EXPECT_EQ(texto(*w, QStringLiteral("lblEntidad"), 0), QStringLiteral("Declarantes"));
    EXPECT_EQ(texto(*w, QStringLiteral("lblEntidad"), 2), QStringLiteral("Rectificaciones"));
    EXPECT_EQ(texto(*w, QStringLiteral("lblProcesados"), 0), QStringLiteral("2"));
    EXPECT_EQ(texto(*w, QStringLiteral("lblCorrectos"), 1), QStringLiteral("2"));
    EXPECT_EQ(texto(*w, QStringLiteral("lblCorrectos"), 2), QStringLiteral("1"));
    // Index 99 is the total over the whole file; the lower indexes are the bands of single
    // entities.
    EXPECT_EQ(texto(*w, QStringLiteral("lblRechazados"), 99), QStringLiteral("0"));
    EXPECT_EQ(w->colDatos().count(), 5);
    EXPECT_TRUE(cmd(*w, 1)->isEnabled());
    EXPECT_FALSE(cmd(*w, 3)->isEnabled());
    // The log file comes into being only with a rejected record, so a file without faults leaves
    // none behind.
    EXPECT_FALSE(QFile::exists(w->strFicheroLog()));

    // The operations' grid: one row per record, FILLER columns hidden, described columns shown.
    auto *grid = w->findChild<FlexGrid *>(QStringLiteral("GrdEntidad(1)"));
    ASSERT_TRUE(grid);
    // Row 0 holds the headings, so the two operations, FR123 and FR777, make three rows.
    EXPECT_EQ(grid->Rows(), 3);
    int visibles = 0;
    for (int c = 0; c < grid->Cols(); ++c) {
        // A hidden column stays in the grid with width zero, so column numbers still follow the
        // record's layout and only the width tells what the user sees.
        if (grid->ColWidth(c) > 0)
            ++visibles;
        if (grid->TextMatrix(0, c).contains(QStringLiteral("FILLER"), Qt::CaseInsensitive))
            ADD_FAILURE() << "a filler column has a heading";
    }
    EXPECT_GT(visibles, 3);
    EXPECT_EQ(grid->ColWidth(4), 0);  // FILLER_OPERADOR
    EXPECT_TRUE(grid->TextMatrix(1, 6).startsWith(QStringLiteral("FR123")));
    EXPECT_TRUE(m_box->shown().isEmpty()) << m_box->texts().join(u'|').toStdString();
}

TEST_F(Processing, aKeyTheImporterChangesIsTheOneTheRecordsChildrenFind)
{
    // Only the first declarant's key is changed: the second keeps the key it was read with.
    m_importador->cambiarClave = [](const QString &entidad, QString &clave) {
        // The key arrives by reference, and what the importer leaves in it is the key used from
        // then on.
        if (entidad == u"DECLARANTE" && clave == u"K_1")
            clave = QStringLiteral("D_1");
    };
    auto gestor = facade();
    auto w = wizard(*gestor);
    const QString uno = QStringLiteral("B48000001");
    const QString dos = QStringLiteral("B48000002");
    procesar(*w, fichero({declarante(uno), operacion(uno, QStringLiteral("FR123")), declarante(dos),
                          operacion(dos, QStringLiteral("FR777"))}));
    ASSERT_EQ(m_importador->validaciones.size(), 4u);
    EXPECT_EQ(m_importador->validaciones[1].clavePadre, QStringLiteral("D_1"));
    // The second declarant is the third record, after K_1 and K_2, so its operation must find K_3.
    // A replacement that outlived the first declarant would show here as D_1.
    EXPECT_EQ(m_importador->validaciones[3].clavePadre, QStringLiteral("K_3"));
}

// Five records are refused, each for a different reason: an operation before any declarant, an
// unknown type, a type without an entity, a special record and one the importer rejects. The
// declarant between them is accepted and takes no number in the log.
TEST_F(Processing, rejectedRecordsAreLoggedWithTheirNotesByteForByte)
{
    const QString uno = QStringLiteral("B48000001");
    m_importador->rechazar = [](const QString &entidad, const QString &) { return entidad == u"RECTIFICACION"; };
    // A non-empty answer marks the record as special, which changes the note it gets from that of
    // a plain unknown type.
    m_importador->especial = [](const QString &registro) { return registro.startsWith(u'X') ? QStringLiteral("X") : QString(); };
    auto gestor = facade();
    auto w = wizard(*gestor);
    const QString huerfana = operacion(uno, QStringLiteral("FR1"));
    // One type character and 499 blanks make the full 500, so the record is refused for its type
    // and not for its length.
    const QString sinTipo = QStringLiteral("7") + QString(499, u' ');
    const QString cabecera = linea349(u'0', uno);  // a record type of the format that no entity handles
    const QString especial = QStringLiteral("X") + QString(499, u' ');
    const QString rect = rectificacion(uno, QStringLiteral("DE1"));
    procesar(*w, fichero({huerfana, declarante(uno), sinTipo, cabecera, especial, rect}));
    // The total exceeds the sum of the bands: only the orphan operation (band 1) and the
    // rectification (band 2) belong to an entity, while the other three refused records count in
    // the total alone.
    EXPECT_EQ(texto(*w, QStringLiteral("lblRechazados"), 99), QStringLiteral("5"));
    EXPECT_EQ(texto(*w, QStringLiteral("lblRechazados"), 1), QStringLiteral("1"));
    EXPECT_EQ(texto(*w, QStringLiteral("lblRechazados"), 2), QStringLiteral("1"));
    EXPECT_TRUE(cmd(*w, 3)->isEnabled());

    // A record is logged as processed: corrected by the file processor.
    Collection cambios;
    const QString corregida = gestor->colFormatosImportacion.item(1).objectAs<clsFtoImportacion>()->objGesFicheros
                                  ->strCorregirErroresFormato(cabecera, QStringLiteral("0"), cambios);
    // Guards the comparison below: if the correction left the header unchanged, the log could not
    // show whether the raw or the corrected text was written.
    EXPECT_NE(corregida, cabecera);
    // Builds one log entry: the number right-aligned in seven places, two blanks, the record, a
    // line of one blank, the notes indented by ten, and another line of one blank. The number
    // counts rejected records, not file lines: sinTipo is the file's third line but entry 2.
    auto entrada = [](int n, const QString &registro, const QStringList &notas) {
        QString e = QString::number(n).rightJustified(7, u' ') + QStringLiteral("  ") + registro + QStringLiteral("\r\n \r\n");
        for (const QString &nota : notas)
            e += QString(10, u' ') + QStringLiteral("* ") + nota + QStringLiteral("\r\n");
        return e + QStringLiteral(" \r\n");
    };
    const QString esperado = entrada(1, huerfana, {msg(QStringLiteral("M_ERROR_ASOCIAR"))}) +
                             entrada(2, sinTipo, {msg(QStringLiteral("M_FORMATO_NO_TRATABLE_BIS"))}) +
                             entrada(3, corregida, {msg(QStringLiteral("M_FORMATO_NO_TRATABLE"))}) +
                             entrada(4, especial, {msg(QStringLiteral("M_FORMATO_NO_TRATABLE_ESPECIAL"))}) +
                             entrada(5, rect, {QStringLiteral("La rectificación no se importará.")});
    EXPECT_EQ(log(*w), esperado);
    // Only its user may read the log: it holds taxpayers' records.
    EXPECT_EQ(QFile(w->strFicheroLog()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
}

TEST_F(Processing, aDeclarantThatFailsVerificationTakesItsOperationsWithIt)
{
    const QString uno = QStringLiteral("B48000001");
    auto gestor = facade();
    auto w = wizard(*gestor);
    const QString malo = declarante(uno) + u'X';  // longer than its layout: refused
    // Were the first declarant still current after malo is refused, the FR2 operation would be
    // tied to it and imported under the wrong declaration. A refused declarant must therefore
    // clear the current parent, which leaves FR2 an orphan.
    procesar(*w, fichero({declarante(uno), operacion(uno, QStringLiteral("FR1")), malo, operacion(uno, QStringLiteral("FR2"))}));
    // The second operation belongs to the refused declarant: it must not join the first one.
    ASSERT_EQ(m_importador->validaciones.size(), 2u);
    EXPECT_TRUE(log(*w).contains(msg(QStringLiteral("M_ERROR_ASOCIAR"))));
    EXPECT_EQ(w->colDatos().count(), 2);
}

TEST_F(Processing, rejectAllAndThe501stRejectedRecord)
{
    const QString uno = QStringLiteral("B48000001");
    // The importer asks to reject everything after its first validation, that of the declarant.
    // The 501 operations that follow are then refused, one more than the log lists.
    m_importador->rechazarTodoTrasValidaciones = 1;
    auto gestor = facade();
    auto w = wizard(*gestor);
    QStringList lineas = {declarante(uno)};
    for (int i = 0; i < 501; ++i)
        lineas << operacion(uno, QStringLiteral("FR%1").arg(i));
    procesar(*w, fichero(lineas));
    EXPECT_EQ(texto(*w, QStringLiteral("lblRechazados"), 99), QStringLiteral("501"));
    const QString registro = log(*w);
    // The number is padded to seven places and followed by two blanks, so these patterns match an
    // entry's number and not digits inside a record.
    EXPECT_TRUE(registro.contains(QStringLiteral("    500  ")));
    EXPECT_FALSE(registro.contains(QStringLiteral("    501  ")));
    // One record left out: said in the singular.
    EXPECT_TRUE(registro.endsWith(msg(QStringLiteral("M_LOG_NO_LISTADOS_1")).arg(1) + QStringLiteral("\r\n")));
    // Each rejected record carries the fixed text and the note of an unhandled record.
    EXPECT_TRUE(registro.contains(QStringLiteral("* No se tratan más registros debido un error graves en el fichero.\r\n"
                                                 "          * ") +
                                  msg(QStringLiteral("M_FORMATO_NO_TRATABLE_BIS"))));
}

TEST_F(Processing, aCancelledProcessingLeavesNothingToImport)
{
    const QString uno = QStringLiteral("B48000001");
    auto gestor = facade();
    auto w = wizard(*gestor);
    QStringList lineas = {declarante(uno)};
    for (int i = 0; i < 3000; ++i)
        lineas << operacion(uno, QStringLiteral("FR%1").arg(i));
    // Set after the wizard exists because it looks inside it for the progress window. Raising the
    // flag from within a validation puts the cancellation in the middle of the run, with records
    // still to come.
    m_importador->correcto = [&](const QString &, const QString &) {
        if (auto *avance = w->findChild<F_AVANCE *>())
            avance->booCancelarPulsado = true;
        return true;
    };
    procesar(*w, fichero(lineas));
    // The file holds 3001 records, one declarant and 3000 operations, so a smaller count proves
    // that the run stopped early.
    EXPECT_LT(m_importador->validaciones.size(), 3001u);
    // Records read before the cancellation stay in the collection, so it is the disabled button
    // and the guard in cmd_Click that keep a partial file from being imported.
    EXPECT_GE(w->colDatos().count(), 1);
    EXPECT_FALSE(cmd(*w, 1)->isEnabled());
    EXPECT_EQ(texto(*w, QStringLiteral("lblMensajePasoExplicacion")), msg(QStringLiteral("M_PROCESO_INCOMPLETO")));
    // Calls the handler directly, past the disabled button: the step must not advance even then.
    w->cmd_Click(1);
    EXPECT_EQ(w->lngPaso(), 1);
}

TEST_F(Processing, hostileFilesGetAClearNoteAndTheWizardStaysUsable)
{
    const QString uno = QStringLiteral("B48000001");
    const QByteArray bueno = platform::toAnsi(declarante(uno));
    QByteArray aleatorio(10 * 1024 * 1024, '\0');
    // The fixed seed gives the same random bytes on every run, so a failure can be repeated.
    QRandomGenerator semilla(349);
    for (char &b : aleatorio)
        b = char(semilla.bounded(256));
    struct Case {
        const char *name;
        QByteArray bytes;
        // A negative number means the exact count is not fixed and only has to be above zero, as
        // with the random bytes.
        int rechazados;
        QString nota;  // a note the log must hold
    };
    QByteArray indefinido = bueno;
    // Notes count characters from one, so index 20 is reported as character 21.
    indefinido[20] = char(0x8D);
    // The text is 500 characters but 501 bytes once encoded, so the file is refused for its
    // length.
    QByteArray utf8 = declarante(uno, QStringLiteral("MUÑOZ Y CIA SL")).toUtf8();  // "Ñ" takes two bytes
    // A defined high byte (the "Ñ", 20th) just before an undefined one in the same eight bytes.
    QByteArray acentoEIndefinido = platform::toAnsi(declarante(uno, QStringLiteral("MUÑOZ Y CIA SL")));
    acentoEIndefinido[21] = char(0x90);
    // Three of the undefined bytes, the first of them in the line neither first nor last of the five.
    QByteArray tresIndefinidos = bueno;
    // The note must name the earliest position, 31. A search that took the undefined values one by
    // one and stopped at the first found would report 201 for 0x81 or 401 for 0x9D.
    tresIndefinidos[30] = char(0x8F);
    tresIndefinidos[200] = char(0x81);
    tresIndefinidos[400] = char(0x9D);
    // Two bounds are at work: a line of 501 is over the record length of 500 and gets
    // M_LINEA_LARGA, while one beyond 65536 gets M_LINEA_EXCESIVA with its whole length, 10 × 1024
    // × 1024 = 10485760. An empty nota leaves the log's text unchecked. The LF, CR and Ctrl-Z rows
    // expect no rejection, as each of those endings is accepted.
    const std::vector<Case> cases = {
        {"empty file", QByteArray(), 0, QString()},
        {"truncated line", bueno.left(120) + "\r\n", 1, QString()},
        {"line of 501", bueno + "X\r\n", 1, msg(QStringLiteral("M_LINEA_LARGA")).arg(501).arg(500)},
        {"undefined byte", indefinido + "\r\n", 1, msg(QStringLiteral("M_CARACTER_NO_VALIDO")).arg(21)},
        {"undefined last byte", bueno.left(498) + "\x9D\r\n", 1, msg(QStringLiteral("M_CARACTER_NO_VALIDO")).arg(499)},
        {"undefined byte after an accent", acentoEIndefinido + "\r\n", 1, msg(QStringLiteral("M_CARACTER_NO_VALIDO")).arg(22)},
        {"three undefined bytes", tresIndefinidos + "\r\n", 1, msg(QStringLiteral("M_CARACTER_NO_VALIDO")).arg(31)},
        {"UTF-8 text", utf8 + "\r\n", 1, msg(QStringLiteral("M_LINEA_LARGA")).arg(501).arg(500)},
        {"LF only", bueno + "\n" + bueno + "\n", 0, QString()},
        {"CR only", bueno + "\r" + bueno + "\r", 0, QString()},
        {"Ctrl-Z at the end", bueno + "\r\n\x1A", 0, QString()},
        {"10 MB line without an end", QByteArray(10 * 1024 * 1024, 'A'), 1,
         msg(QStringLiteral("M_LINEA_EXCESIVA")).arg(10485760).arg(65536)},
        {"10 MB of random bytes", aleatorio, -1, QString()},
    };
    for (const Case &c : cases) {
        m_box->clear();
        // A new facade and wizard for each case, so that no counter, grid or log carries over from
        // the file before.
        auto gestor = facade();
        auto w = wizard(*gestor);
        procesar(*w, ficheroBytes(c.bytes, QStringLiteral("hostil.txt")));
        const int rechazados = texto(*w, QStringLiteral("lblRechazados"), 99).toInt();
        if (c.rechazados >= 0) {
            EXPECT_EQ(rechazados, c.rechazados) << c.name;
        } else {
            EXPECT_GT(rechazados, 0) << c.name;
        }
        if (!c.nota.isEmpty()) {
            EXPECT_TRUE(log(*w).contains(c.nota)) << c.name << "\n" << log(*w).right(200).toStdString();
        }
        // The log must stay well below the size of the input, even when 10 MB of it is refused.
        EXPECT_LT(QFileInfo(w->strFicheroLog()).size(), 4 * 1024 * 1024) << c.name;
        EXPECT_TRUE(m_box->shown().isEmpty()) << c.name << m_box->texts().join(u'|').toStdString();
        EXPECT_TRUE(cmd(*w, 2)->isEnabled()) << c.name;
        EXPECT_EQ(w->booProcesando(), false) << c.name;
    }
}

// The process's peak of resident memory in KiB, and its reset (Linux).
qint64 picoMemoria()
{
    // Reads the VmHWM line, whose label is six characters long: what follows is trimmed and its
    // first word is the number, without the unit. Returns -1 if the file cannot be opened or has
    // no such line.
    QFile estado(QStringLiteral("/proc/self/status"));
    if (!estado.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &l : estado.readAll().split('\n'))
        if (l.startsWith("VmHWM:"))
            return l.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Writing 5 to clear_refs makes Linux lower the recorded peak to the present resident size.
// Without it, an earlier test that used more memory, such as one with 10 MB files, could hide the
// growth measured here.
bool reiniciarPicoMemoria()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// A 100 MB line among records is refused as a line, read past without being kept: the records
// around it are kept and the memory stays small.
TEST_F(Processing, aHundredMegabyteLineIsRefusedInBoundedMemory)
{
    const QString uno = QStringLiteral("B48000001");
    const QString ruta = path(QStringLiteral("enorme.txt"));
    {
        // The inner block closes the file before the wizard opens it, so that buffered bytes are
        // on disk by then.
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(platform::toAnsi(declarante(uno)) + "\r\n");
        const QByteArray bloque(1 << 20, '2');
        for (int i = 0; i < 100; ++i)
            f.write(bloque);
        f.write("\r\n" + platform::toAnsi(operacion(uno, QStringLiteral("FR123"))) + "\r\n");
    }
    auto gestor = facade();
    auto w = wizard(*gestor);
    // Reset only once the wizard is built, so that its own memory is not charged to the
    // processing.
    if (!reiniciarPicoMemoria())
        GTEST_SKIP() << "no /proc/self/clear_refs";
    const qint64 antes = picoMemoria();
    procesar(*w, ruta);
    const qint64 pico = picoMemoria();
    // The declarant and the operation after the huge line are both kept: unlike a refused
    // declarant, a refused line of this kind does not cut later records off from their parent.
    EXPECT_EQ(w->colDatos().count(), 2);
    EXPECT_EQ(texto(*w, QStringLiteral("lblRechazados"), 99), QStringLiteral("1"));
    EXPECT_TRUE(log(*w).contains(msg(QStringLiteral("M_LINEA_EXCESIVA")).arg(100 << 20).arg(65536)))
        << log(*w).left(300).toStdString();
    EXPECT_TRUE(cmd(*w, 1)->isEnabled());
    // The limit is 40 MiB, in KiB like the readings. The line alone takes 100 MiB, so holding it
    // whole even once would exceed it.
    EXPECT_LT(pico - antes, 40 * 1024) << "peak grew by " << (pico - antes) << " KiB";
}

TEST_F(Processing, oemTextReachesTheImporterInAnsi)
{
    // "ñ" written by a console is byte 0xA4 of code page 850.
    EXPECT_EQ(FuncionesBasicas::strConvertirOEM_ANSI(platform::fromAnsi(QByteArray("Mu\xA4oz"))), QStringLiteral("Muñoz"));
    const QString uno = QStringLiteral("B48000001");
    // The # keeps a one-byte place for the letter, overwritten at index 19 below, so the line
    // keeps its length of 500.
    QByteArray linea = platform::toAnsi(declarante(uno, QStringLiteral("MU#OZ")));
    linea[19] = char(0xA5);  // "Ñ" in code page 850
    auto gestor = facade();
    auto w = wizard(*gestor);
    // The last argument selects the OEM character set; read as ANSI, byte 0xA5 would be a
    // different character.
    procesar(*w, ficheroBytes(linea + "\r\n"), true);
    ASSERT_EQ(m_importador->validaciones.size(), 1u);
    auto *grid = w->findChild<FlexGrid *>(QStringLiteral("GrdEntidad(0)"));
    EXPECT_EQ(grid->TextMatrix(1, 4).trimmed(), QStringLiteral("MUÑOZ"));
}

// Every byte of a line reaches the record decoded in the chosen character set and reduced to the
// host repertoire, as decoding the whole line and then reducing it gives (the rejected line is
// logged as processed).
TEST_F(Processing, everyByteIsDecodedAndReducedAsTheWholeLineWouldBe)
{
    // No entity handles type 7, so the line is refused and its processed text can be read back
    // from the log.
    QByteArray bytes("7");
    // CR and LF are left out because they would split the line. The 7 and the bytes 1 to 0x80
    // without those two make 1 + 126 = 127 characters, which puts 0x81 at position 128.
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n')
            bytes += char(b);
    // With ascii set, the bytes are taken as code page 850, where 0x81 is a letter, so the note
    // about an invalid character must appear only in the ANSI pass.
    for (const bool ascii : {false, true}) {
        SCOPED_TRACE(ascii);
        auto gestor = facade();
        auto w = wizard(*gestor);
        procesar(*w, ficheroBytes(bytes + "\r\n"), ascii);
        // The order matters: the bytes become characters first, the OEM conversion then works on
        // those characters, and the reduction to the host repertoire comes last, on the final
        // letters.
        QString esperado = platform::fromAnsi(bytes);
        if (ascii)
            esperado = FuncionesBasicas::strConvertirOEM_ANSI(esperado);
        FuncionesBasicas::booConvertirHOST(esperado);
        EXPECT_EQ(log(*w).section(QStringLiteral("\r\n"), 0, 0), QStringLiteral("      1  ") + esperado);
        // Byte 0x81, the first undefined one, is the line's 128th character.
        EXPECT_EQ(log(*w).contains(msg(QStringLiteral("M_CARACTER_NO_VALIDO")).arg(128)), !ascii);
    }
}

}  // namespace
