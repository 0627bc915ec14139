// Whole imports through the wizard with the program's importer: a generated file with every
// kind of record and fault, re-imports in add and replace mode, a failure half-way, and hostile
// files. Nothing of a run that does not end well is stored.
#include "importer/Generador349.h"
#include "importer/ImportadorFixture.h"

#include "CodePage.h"
#include "F_AVANCE.h"
#include "QORVA_MAIN.h"
#include "TestSupport.h"
#include "clsGesMSG.h"
#include "clsInterfazAlmacDAO36.h"
#include "QtTranslations.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

// Drives the import wizard from end to end over the fixture's databases. A test builds its lines,
// writes them with fichero() or ficheroBytes(), and calls nueva(), procesar() and importar() in
// that order, which take the wizard to pages 1, 2 and 3. It then compares the labels, the list of
// messages, the boxes and the stored rows with what it expects. nueva() replaces the importer,
// manager and wizard but leaves the stored rows alone, so a second import in the same test meets
// what the first one stored.
class ImportacionCompleta : public ImportadorTest {
protected:
    void SetUp() override
    {
        ImportadorTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the lines below would run on a half-prepared fixture.
        if (HasFatalFailure())
            return;
        // No user is there to answer the message boxes, so they get Yes; the cancellation test
        // leaves the wizard through this answer.
        box().setDefaultAnswer(platform::MsgAnswer::Yes);
        presentador(QStringLiteral("AMAIA ETXEBERRIA"), QStringLiteral("946000111"));
    }
    void TearDown() override
    {
        // The wizard holds a plain pointer to the manager, so it goes first, then the manager, and
        // the base fixture last.
        m_w.reset();
        m_gestorImp.reset();
        ImportadorTest::TearDown();
    }

    // A new import: its own importer, manager and wizard, in the language.
    void nueva(const QString &p_strIdioma = QStringLiteral("C"))
    {
        // On a second call the old wizard still points to the old manager, which the next
        // assignment destroys, so the wizard has to go before it.
        m_w.reset();
        m_gestorImp = std::make_unique<clsGesImportacion>();
        auto importador = std::make_shared<clsImportador>();
        importador->strIdioma = p_strIdioma;
        m_gestorImp->objAppImportacion = importador;
        m_gestorImp->StrFicheroINI = ruta(QStringLiteral("QORVA_2010.INI"));
        m_gestorImp->strIdioma = p_strIdioma;
        m_gestorImp->strModelo = QStringLiteral("349");
        const QString lectura = ruta(QStringLiteral("QORVAR10.MDB"));
        ASSERT_TRUE(m_gestorImp->booInicializar(lectura));
        QString aviso;
        ASSERT_TRUE(m_gestorImp->booAgregarFormato(QStringLiteral("QOT2002"), lectura, QStringLiteral("MI_FORMATO_ENTRADA"),
                                                   mensaje(QStringLiteral("PAN"), 29, p_strIdioma), false, aviso));
        m_w = std::make_unique<F_IMPORTAR>();
        m_w->strIdioma = p_strIdioma;
        m_w->objGesImportacion = m_gestorImp.get();
        m_w->show();
    }
    // A new import in the language over a write database without declarations, counterparties
    // or marks (the shipped presenter stays).
    void nuevaSobreBaseVacia(const QString &p_strIdioma)
    {
        // Tests that repeat a case in two languages call this on each pass. Without the deletions
        // the second pass would find the first one's records, and its lists and counts would be
        // those of a re-import.
        sql(QStringLiteral("DELETE FROM DECLARACIONES"));
        sql(QStringLiteral("DELETE FROM PERSONAS WHERE NIF <> 'A48000002'"));
        sql(QStringLiteral("DELETE FROM MARCAS_IMPORTACION"));
        sql(QStringLiteral("DELETE FROM OPERADORES"));
        // This language is set apart from the one nueva() gives to the importer, manager and
        // wizard, and it outlives them. The tests that loop over languages therefore set it back
        // to "C" at the end.
        platform::setIdiomaEjecucion(p_strIdioma);
        nueva(p_strIdioma);
    }
    // Loads the import's texts from the open read database, so a test compares the screen with the
    // program's own wording in that language and not with a copy of it.
    static clsGesMSG mensajesImportacion(const QString &p_strIdioma)
    {
        clsGesMSG mensajes;
        mensajes.strTabla = QStringLiteral("IMPORTACION_MENSAJES");
        mensajes.strIdioma = p_strIdioma;
        mensajes.booCargar(*QORVA_MAIN::objBDLectura->Dtb());
        return mensajes;
    }
    // The records have fixed columns, and in the ANSI code page "Ñ" or "É" takes one byte, so a
    // field's character position is also its byte position. In UTF-8 each such letter would push
    // the rest of the line one byte to the right.
    QString fichero(const QStringList &p_Lineas)
    {
        QByteArray bytes;
        for (const QString &l : p_Lineas)
            bytes += platform::toAnsi(l) + "\r\n";
        return ficheroBytes(bytes);
    }
    // The name is fixed, so each call overwrites the previous file and only the last one written
    // can be imported. The check is an EXPECT because GoogleTest's ASSERT macros cannot be used in
    // a function that returns a value.
    QString ficheroBytes(const QByteArray &p_Bytes)
    {
        const QString importacion = ruta(QStringLiteral("importar.txt"));
        EXPECT_TRUE(testsupport::writeFile(importacion, p_Bytes));
        return importacion;
    }
    // Puts the path in the wizard's box and presses its button 1, the same one importar() uses to
    // go forward. The processing has ended when the call returns, so tests read the page and the
    // counts straight after it.
    void procesar(const QString &p_strRuta)
    {
        m_w->findChild<QLineEdit *>(QStringLiteral("txt(0)"))->setText(p_strRuta);
        m_w->cmd_Click(1);
    }
    // From the results to the end of the run; `p_intOpcion` answers the replace question.
    void importar(int p_intOpcion = -1)
    {
        m_w->cmd_Click(1);
        ASSERT_EQ(m_w->lngPaso(), 2);
        // 0 adds to what is stored and 1 replaces it. The default -1 touches neither answer, for
        // files that bring no record already stored before the run.
        if (p_intOpcion >= 0)
            m_w->findChild<QRadioButton *>(QStringLiteral("opt(%1)").arg(p_intOpcion))->setChecked(true);
        m_w->cmd_Click(1);
        ASSERT_EQ(m_w->lngPaso(), 3);
    }
    // Processed, correct, erroneous and rejected of an entity's band.
    QString banda(int p_intEntidad)
    {
        // Entity 0 is the declarants, 1 the operations and 2 the rectifications. The result joins
        // the four counts with slashes: "3/2/1/0" is three processed, two correct, one erroneous
        // and none rejected.
        QStringList cuenta;
        for (const char *nombre : {"lblProcesados", "lblCorrectos", "lblErroneos", "lblRechazados"}) {
            auto *l = m_w->findChild<QLabel *>(QStringLiteral("%1(%2)").arg(QString::fromLatin1(nombre)).arg(p_intEntidad));
            // The dots are thousands separators, so "1.520" is compared as "1520". A label that
            // does not exist gives "?", which fails the comparison instead of stopping the program
            // on a null pointer.
            cuenta << (l ? l->text().remove(u'.') : QStringLiteral("?"));
        }
        return cuenta.join(u'/');
    }
    QStringList lista()
    {
        QStringList items;
        auto *l = m_w->findChild<QListWidget *>(QStringLiteral("lstErrores"));
        for (int i = 0; i < l->count(); ++i)
            items << l->item(i)->text();
        return items;
    }
    // Gives a text of the import's table in language "C" whatever the wizard's language is, so the
    // tests that loop over languages use mensajesImportacion() instead.
    QString importacion(const QString &p_strCodigo)
    {
        clsGesMSG mensajes;
        mensajes.strTabla = QStringLiteral("IMPORTACION_MENSAJES");
        mensajes.strIdioma = QStringLiteral("C");
        mensajes.booCargar(*QORVA_MAIN::objBDLectura->Dtb());
        return mensajes.strMensaje(p_strCodigo);
    }
    // A set drops the order and the repeated rows, so two equal rows would look like one. Where
    // doubles matter, a test also needs a count or the whole dump.
    std::set<QString> conjunto(const QString &p_strSQL)
    {
        const QStringList f = filas(p_strSQL);
        return std::set<QString>(f.begin(), f.end());
    }
    // Builds the same "NIF|PAIS|NIF_COM|CLAVE" text as the generator's expected set, so the two
    // compare directly. In SQLite a null in any of the columns makes the whole text null, so such
    // a row cannot match.
    std::set<QString> operacionesGuardadas()
    {
        return conjunto(QStringLiteral("SELECT NIF_DECL || '|' || COD_PAIS || '|' || NIF_COM || '|' || CLAVE FROM OPERACIONES"));
    }
    // The columns ending in _D are the rectified side, and the exercise and period are those being
    // rectified, not the declaration's own; the generator writes its keys in the same order.
    std::set<QString> rectificacionesGuardadas()
    {
        return conjunto(QStringLiteral("SELECT NIF_DECL || '|' || COD_PAIS_D || '|' || NIF_COM_D || '|' || CLAVE_D || '|' || "
                                       "EJERCICIO || '|' || PERIODO FROM RECTIFICACIONES"));
    }

    // Declared before the wizard because members are destroyed in reverse order, so the wizard
    // that points to it goes first even without TearDown.
    std::unique_ptr<clsGesImportacion> m_gestorImp;
    std::unique_ptr<F_IMPORTAR> m_w;
};

// Imports one file of 8 declarations and 1600 "2" lines three times over the same database: first
// as new, then adding, then replacing. The later runs depend on the rows the earlier ones left.
TEST_F(ImportacionCompleta, AGeneratedFileIsStoredAsItIsAndReimportedWithoutDoubles)
{
    const generador349::Fichero f = generador349::generar(8, 1600);
    const QString ruta = fichero(f.lineas);
    nueva();
    procesar(ruta);
    ASSERT_EQ(m_w->lngPaso(), 1);
    // Taking the 8 declarant lines, the operations and the rejected records from the total leaves
    // the rectification lines. A rectification in two records counts twice here but once in
    // f.rectificaciones. The sum holds because each operation has its own counterparty number, so
    // the set merges none.
    const int lineasRect = int(f.lineas.size()) - 8 - int(f.operaciones.size()) - f.rechazadas;
    EXPECT_EQ(banda(0), QStringLiteral("8/8/0/0"));
    // Erroneous operations are stored too, so f.operaciones includes them: processed is the set
    // plus the rejected, and correct is the set less the erroneous.
    EXPECT_EQ(banda(1), QStringLiteral("%1/%2/%3/%4")
                            .arg(f.operaciones.size() + f.rechazadas)
                            .arg(f.operaciones.size() - f.erroneas)
                            .arg(f.erroneas)
                            .arg(f.rechazadas));
    EXPECT_EQ(banda(2), QStringLiteral("%1/%1/0/0").arg(lineasRect));
    // The error tree: a group per erroneous operation, under its declarant's operations.
    int gruposOperacion = 0;
    for (const QString &l : arbol(*m_gestorImp))
        if (l.contains(QStringLiteral("_OPER|INFORMATIVO|")))
            ++gruposOperacion;
    EXPECT_EQ(gruposOperacion, f.erroneas);
    importar();
    EXPECT_EQ(lista(), QStringList());
    EXPECT_EQ(m_w->findChild<QLabel *>(QStringLiteral("lbl(9)"))->text(), importacion(QStringLiteral("M_FINAL_IMPORTACION")));
    EXPECT_EQ(operacionesGuardadas(), f.operaciones);
    EXPECT_EQ(rectificacionesGuardadas(), f.rectificaciones);
    // A counterparty per operation and rectification, and one more for a rectified side of another name.
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM OPERADORES")),
              QStringList{QString::number(f.operaciones.size() + f.rectificaciones.size() + f.nombresRectificados.size())});
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM OPERACIONES WHERE MARCA = '@'")),
              QStringList{QString::number(f.erroneas)});
    // The expected marks are in file order, which matches the sorted query because the declarants'
    // numbers go up through the file.
    EXPECT_EQ(filas(QStringLiteral("SELECT IDENTIFICADOR FROM MARCAS_IMPORTACION ORDER BY 1")), f.marcas);
    // The generator picks names at random and keeps no count of each, so this only asks that some
    // row has the name with its "Ñ" intact.
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM OPERACIONES WHERE NOMBRE = 'PEÑA ARGIÑANO SL'")).value(0).toInt() > 0,
              true);
    // Kept for two checks: the digest below, and the adding run, which must leave these rows
    // exactly as they are.
    const QStringList guardado = volcado();
    // Every value of every stored row, as a digest: work on how the run stores must not change
    // what it stores. A deliberate change of the stored rows gives a new digest (the failure prints it).
    EXPECT_EQ(QCryptographicHash::hash(guardado.join(u'\n').toUtf8(), QCryptographicHash::Sha256).toHex().toStdString(),
              "43bedd6c0e19513f643123c06e397a380cff8ae09ccd5f1502b840921beeb097");

    // Again, adding: the declarants, operations and rectifications are said, the list capped.
    nueva();
    procesar(ruta);
    importar(0);
    const QStringList mensajes = lista();
    // The list holds 500 messages and one last line with the number left out. That number is the 8
    // declarants plus the operations and rectifications, less the 500 shown.
    ASSERT_EQ(mensajes.size(), 501);
    EXPECT_TRUE(mensajes[0].startsWith(mensaje(QStringLiteral("CLS"), 18, QStringLiteral("C"))));
    EXPECT_TRUE(mensajes[1].startsWith(mensaje(QStringLiteral("CLS"), 24, QStringLiteral("C"))));
    EXPECT_EQ(mensajes.last(), importacion(QStringLiteral("M_TEXTOS_OMITIDOS"))
                                   .arg(f.operaciones.size() + f.rectificaciones.size() + 8 - 500));
    EXPECT_EQ(volcado(), guardado);

    // Replacing: each imported declaration's rows are replaced; another declaration stays.
    sql(QStringLiteral("INSERT INTO OPERACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, COD_PAIS, NIF_COM, CLAVE, "
                       "NOMBRE) VALUES (?, 2011, '1T', 1, 'FR', '99999999999', 'E', 'SOBRA')"),
        platform::Bindings{generador349::cif(1)});
    // The row just inserted belongs to cif(1)'s 1T declaration, which is in the file, so replacing
    // must remove it. This 3T declaration is not in the file and must stay. Both operations have
    // the same country, number and key, so the set of operations cannot tell them apart; the query
    // for the period below does.
    declaracion(generador349::cif(1), 2011, QStringLiteral("3T"), 1);
    operacion(generador349::cif(1), 2011, QStringLiteral("3T"), 1, QStringLiteral("FR"), QStringLiteral("99999999999"),
              QStringLiteral("E"), QStringLiteral("OTRA DECLARACION"), QStringLiteral("1"));
    nueva();
    procesar(ruta);
    importar(1);
    EXPECT_EQ(lista().size(), 8);  // message 18 for each declarant
    std::set<QString> esperadas = f.operaciones;
    esperadas.insert(generador349::cif(1) + QStringLiteral("|FR|99999999999|E"));
    EXPECT_EQ(operacionesGuardadas(), esperadas);
    EXPECT_EQ(filas(QStringLiteral("SELECT PERIODO_DECL FROM OPERACIONES WHERE NIF_COM = '99999999999'")),
              QStringList{QStringLiteral("3T")});
    EXPECT_EQ(rectificacionesGuardadas(), f.rectificaciones);
    EXPECT_EQ(cajas(), QStringList());
}

// One operation whose key is blank among valid records: the processing counts it erroneous, and
// the run stores every other record, lists that one with its file line and why (the field
// named), and says once, in the user's language, that records were left out.
TEST_F(ImportacionCompleta, ARecordThatCannotBeStoredIsListedWithItsLineAndTheRestIsStored)
{
    const QString a = generador349::cif(1);
    const QStringList lineas = {lineaDeclarante(a, QStringLiteral("ZUBIALDE LANTEGIAK SL"), QStringLiteral("1T")),
                                lineaOperacion(a, QStringLiteral("DE"), QStringLiteral("111111111"), QStringLiteral("UNA")),
                                lineaOperacion(a, QStringLiteral("DE"), QStringLiteral("222222222"), QStringLiteral("SIN CLAVE"),
                                               QStringLiteral(" ")),
                                lineaOperacion(a, QStringLiteral("DE"), QStringLiteral("333333333"), QStringLiteral("OTRA"))};
    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        SCOPED_TRACE(idioma.toStdString());
        nuevaSobreBaseVacia(idioma);
        procesar(fichero(lineas));
        ASSERT_EQ(m_w->lngPaso(), 1);
        EXPECT_EQ(banda(1), QStringLiteral("3/2/1/0"));
        importar();
        const clsGesMSG mensajes = mensajesImportacion(idioma);
        EXPECT_EQ(m_w->findChild<QLabel *>(QStringLiteral("lbl(9)"))->text(), mensajes.strMensaje(QStringLiteral("M_FINAL_IMPORTACION")));
        const QStringList items = lista();
        ASSERT_EQ(items.size(), 2) << items.join(u'\n').toStdString();
        EXPECT_EQ(items[0], mensajes.strMensaje(QStringLiteral("M_REGISTRO_NO_GUARDADO")).arg(3));
        EXPECT_TRUE(items[1].contains(QStringLiteral("'CLAVE'"))) << items[1].toStdString();
        // Compares two truths: the Spanish wording must be there in "C" and must be absent in "E",
        // so a reason left untranslated fails the second pass.
        EXPECT_EQ(items[1].contains(QStringLiteral("no tiene valor")), idioma == u"C") << items[1].toStdString();
        EXPECT_EQ(filas(QStringLiteral("SELECT NIF_COM FROM OPERACIONES ORDER BY 1")),
                  (QStringList{QStringLiteral("111111111"), QStringLiteral("333333333")}));
        // The counterparty of the operation left out must not be stored on its own either.
        EXPECT_EQ(filas(QStringLiteral("SELECT NIF FROM OPERADORES ORDER BY 1")),
                  (QStringList{QStringLiteral("111111111"), QStringLiteral("333333333")}));
        const QStringList boxes = cajas();
        ASSERT_EQ(boxes.size(), 1) << boxes.join(u'\n').toStdString();
        // One record: said in the singular.
        EXPECT_TRUE(boxes[0].endsWith(mensajes.strMensaje(QStringLiteral("M_REGISTROS_NO_GUARDADOS_1")).arg(1)))
            << boxes[0].toStdString();
    }
    platform::setIdiomaEjecucion(QStringLiteral("C"));
}

// On an empty database a declarant of two declarations in the file is created by the first; the
// second finds it stored and keeps it as it is, which the run says once. The page of existing
// records shows its question with both answers disabled and goes on without one.
TEST_F(ImportacionCompleta, ADeclarantTheRunCreatedIsKeptAsStoredByItsNextDeclaration)
{
    const QString a = generador349::cif(1);
    const QStringList lineas = {lineaDeclarante(a, QStringLiteral("ZUBIALDE LANTEGIAK SL"), QStringLiteral("1T")),
                                lineaOperacion(a, QStringLiteral("DE"), QStringLiteral("111111111"), QStringLiteral("UNA")),
                                lineaDeclarante(a, QStringLiteral("ZUBIALDE LANTEGIAK SL"), QStringLiteral("2T")),
                                lineaOperacion(a, QStringLiteral("DE"), QStringLiteral("222222222"), QStringLiteral("OTRA"))};
    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        SCOPED_TRACE(idioma.toStdString());
        nuevaSobreBaseVacia(idioma);
        procesar(fichero(lineas));
        ASSERT_EQ(m_w->lngPaso(), 1);
        // The clicks are made one by one instead of through importar(), because page 2 has to be
        // looked at before going on.
        m_w->cmd_Click(1);
        ASSERT_EQ(m_w->lngPaso(), 2);
        const clsGesMSG mensajes = mensajesImportacion(idioma);
        for (int k = 0; k <= 3; ++k) {
            auto *frase = m_w->findChild<QLabel *>(QStringLiteral("lblFrase(%1)").arg(k));
            EXPECT_TRUE(frase->isVisible()) << k;
            EXPECT_FALSE(frase->isEnabled()) << k;
        }
        for (int k = 0; k <= 1; ++k) {
            auto *respuesta = m_w->findChild<QRadioButton *>(QStringLiteral("opt(%1)").arg(k));
            EXPECT_TRUE(respuesta->isVisible()) << k;
            EXPECT_FALSE(respuesta->isEnabled()) << k;
            EXPECT_FALSE(respuesta->isChecked()) << k;
        }
        EXPECT_EQ(m_w->findChild<QLabel *>(QStringLiteral("lblMensajePasoExplicacion"))->text(),
                  mensajes.strMensaje(QStringLiteral("M_MSG_PASO_2_EXPLICACION")));
        m_w->cmd_Click(1);
        ASSERT_EQ(m_w->lngPaso(), 3);
        // One message for two declarations: the first creates the declarant and has nothing to
        // say, and only the second finds it stored.
        EXPECT_EQ(lista(), QStringList{mensaje(QStringLiteral("CLS"), 18, idioma) + QStringLiteral(" ZUBIALDE LANTEGIAK SL")});
        EXPECT_EQ(filas(QStringLiteral("SELECT PERIODO FROM DECLARACIONES ORDER BY 1")),
                  (QStringList{QStringLiteral("1T"), QStringLiteral("2T")}));
        EXPECT_EQ(cajas(), QStringList());
    }
    platform::setIdiomaEjecucion(QStringLiteral("C"));
}

// A failure of the database itself half-way (SQLite ends the transaction, as on a full disk):
// nothing of the file is stored, and the user is told so.
TEST_F(ImportacionCompleta, ARunThatFailsHalfWayStoresNothingAndSaysSo)
{
    const generador349::Fichero f = generador349::generar(4, 400);
    const QString ruta = fichero(f.lineas);
    // The set sorts by declarant and then by counterparty number, and both go up through the file,
    // so this operation comes after about three quarters of the others. Many rows have then been
    // inserted when the failure arrives, and the test can see whether they are undone.
    const QString victima = *std::next(f.operaciones.begin(), int(f.operaciones.size()) * 3 / 4);
    // Field 2, counted from 0, is the counterparty number: "100000300" in a key ending
    // "|DE|100000300|E". The generator gives each operation its own number, so the trigger fires
    // for this one alone.
    sql(QStringLiteral("CREATE TRIGGER forzado BEFORE INSERT ON OPERACIONES WHEN NEW.NIF_COM = '") +
        victima.section(u'|', 2, 2) + QStringLiteral("' BEGIN SELECT RAISE(ROLLBACK, 'forzado'); END"));
    const QStringList antes = volcado();
    nueva();
    procesar(ruta);
    importar();
    const QString texto = importacion(QStringLiteral("M_IMPORTACION_NO_GUARDADA"));
    EXPECT_EQ(m_w->findChild<QLabel *>(QStringLiteral("lbl(9)"))->text(), texto);
    EXPECT_EQ(volcado(), antes);
    const QStringList boxes = cajas();
    EXPECT_EQ(boxes.size(), 2) << boxes.join(u'\n').toStdString();  // the failure's box and the wizard's
    EXPECT_TRUE(boxes.last().endsWith(texto));
}

// Cancels the processing part-way and checks that the wizard offers no import of the part it read,
// can still be left, and has stored nothing.
TEST_F(ImportacionCompleta, ACancelledProcessingLeavesNothingToImportAndStoresNothing)
{
    const generador349::Fichero f = generador349::generar(8, 1600);
    const QString ruta = fichero(f.lineas);
    const QStringList antes = volcado();
    nueva();
    // The progress window's cancel button is pressed at the first screen refresh it shows in: a
    // fast machine may read the whole file between two later refreshes.
    bool pulsado = false;
    QTimer pulsar;
    // procesar() does not return until the processing ends, so the click has to come from inside
    // it. A timer with no interval fires as soon as the processing lets events through.
    pulsar.setInterval(0);
    QObject::connect(&pulsar, &QTimer::timeout, [&] {
        auto *avance = m_w->findChild<F_AVANCE *>();
        if (!pulsado && avance && avance->isVisible()) {
            QTest::mouseClick(avance->findChild<QPushButton *>(QStringLiteral("cmdCancelar")), Qt::LeftButton);
            pulsado = true;
        }
    });
    pulsar.start();
    procesar(ruta);
    pulsar.stop();
    // If the progress window had never been shown, the checks below would be looking at a run that
    // nobody cancelled.
    ASSERT_TRUE(pulsado);
    const int total = int(f.operaciones.size()) + f.rechazadas;
    EXPECT_LT(banda(1).section(u'/', 0, 0).toInt(), total);
    EXPECT_EQ(m_w->lngPaso(), 1);
    EXPECT_FALSE(m_w->findChild<QPushButton *>(QStringLiteral("cmd(1)"))->isEnabled());
    EXPECT_EQ(m_w->findChild<QLabel *>(QStringLiteral("lblMensajePasoExplicacion"))->text(),
              importacion(QStringLiteral("M_PROCESO_INCOMPLETO")));
    // This calls the handler directly, past the disabled button, so the wizard itself has to
    // refuse to go on.
    m_w->cmd_Click(1);
    EXPECT_EQ(m_w->lngPaso(), 1);
    m_w->cmd_Click(2);  // leaving, answered Yes
    EXPECT_FALSE(m_w->booActivo);
    // The rows are compared once the wizard and its manager are gone, so anything stored while
    // closing them would show as well.
    m_w.reset();
    m_gestorImp.reset();
    EXPECT_EQ(volcado(), antes);
}

// Runs each file over a base without declarations and compares the exact operations left. A case
// that expects none must not even get past page 1.
TEST_F(ImportacionCompleta, HostileFilesStoreNothingThatIsNotWhole)
{
    const QString a = generador349::cif(1);
    const QString b = generador349::cif(2);
    auto dec = [](const QString &p_strNif, const QString &p_strPeriodo = QStringLiteral("1T")) {
        return lineaDeclarante(p_strNif, QStringLiteral("ZUBIALDE LANTEGIAK SL"), p_strPeriodo);
    };
    auto op = [](const QString &p_strNif, const QString &p_strNifCom, const QString &p_strNombre = QStringLiteral("LIEFERANT")) {
        return lineaOperacion(p_strNif, QStringLiteral("DE"), p_strNifCom, p_strNombre);
    };
    struct Caso {
        const char *nombre;
        QByteArray bytes;
        QStringList operaciones;  // NIF_DECL|NIF_COM stored
    };
    // Encodes as fichero() does but returns the bytes, so that a case can join ANSI lines with a
    // UTF-8 one.
    auto ansi = [](const QStringList &p_Lineas) {
        QByteArray bytes;
        for (const QString &l : p_Lineas)
            bytes += platform::toAnsi(l) + "\r\n";
        return bytes;
    };
    QByteArray basura(10 * 1024 * 1024, Qt::Uninitialized);
    // The fixed seed gives the same garbage on every run, so a failure can be repeated.
    QRandomGenerator azar(349);
    for (qsizetype i = 0; i < basura.size(); ++i)
        basura[i] = char(azar.bounded(256));
    // The declarant line cut to 60 characters takes its operation with it. The 2010 declarant also
    // stops what follows: the 2T declaration after it is valid, yet its 333333333 is not expected.
    // In the UTF-8 line the two "É" add two bytes, so that record alone is left out and the next
    // one is stored. The expected operations are written in sorted order because the query returns
    // them so.
    const Caso casos[] = {
        {"a truncated declarant line",
         ansi({dec(a), op(a, QStringLiteral("111111111")), dec(b).left(60), op(b, QStringLiteral("222222222"))}),
         {a + QStringLiteral("|111111111")}},
        {"a declarant of 2010",
         ansi({dec(a), op(a, QStringLiteral("111111111")),
               lineaDeclarante(b, QStringLiteral("ZUBIALDE"), QStringLiteral("4T"), 2010), op(b, QStringLiteral("222222222")),
               dec(a, QStringLiteral("2T")), op(a, QStringLiteral("333333333"))}),
         {a + QStringLiteral("|111111111")}},
        {"UTF-8 accented names",
         ansi({dec(a), op(a, QStringLiteral("111111111"))}) + op(a, QStringLiteral("222222222"), QStringLiteral("SOCIÉTÉ")).toUtf8() +
             "\r\n" + ansi({op(a, QStringLiteral("333333333"))}),
         {a + QStringLiteral("|111111111"), a + QStringLiteral("|333333333")}},
        {"10 MB of garbage", basura, {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // OPERACIONES is not emptied by name: its rows go with their declaration. The garbage case
        // relies on this, as it expects the table empty after a case that stored two operations.
        sql(QStringLiteral("DELETE FROM DECLARACIONES"));
        sql(QStringLiteral("DELETE FROM PERSONAS WHERE NIF <> 'A48000002'"));
        sql(QStringLiteral("DELETE FROM MARCAS_IMPORTACION"));
        nueva();
        procesar(ficheroBytes(caso.bytes));
        ASSERT_EQ(m_w->lngPaso(), 1);
        if (caso.operaciones.isEmpty()) {
            // With nothing to import the wizard must keep its forward button disabled, so there is
            // no run to make and the case ends here.
            EXPECT_FALSE(m_w->findChild<QPushButton *>(QStringLiteral("cmd(1)"))->isEnabled());
            EXPECT_TRUE(filas(QStringLiteral("SELECT * FROM OPERACIONES")).isEmpty());
            continue;
        }
        importar();
        EXPECT_EQ(filas(QStringLiteral("SELECT NIF_DECL || '|' || NIF_COM FROM OPERACIONES ORDER BY 1")), caso.operaciones);
        // Takes the boxes this case raised so that they do not pass to the next one.
        cajas();
    }
}

}  // namespace
