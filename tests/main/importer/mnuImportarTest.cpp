// The main window's import command: its preconditions, the list and format it registers, the
// busy main window, and whole imports from the menu through the wizard.
#include "importer/ImportadorFixture.h"

#include "F_IMPORTAR.h"
#include "Mdi.h"
#include "QORVA_MAIN.h"
#include "CodePage.h"
#include "TestSupport.h"
#include "clsGestorRed.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTimer>

namespace {

const QString kNif = QStringLiteral("B12345674");

class mnuImportar : public ImportadorTest {
protected:
    void SetUp() override
    {
        ImportadorTest::SetUp();
        if (HasFatalFailure())
            return;
        // The importers the start-up's commands make are counted.
        ASSERT_TRUE(m_programa.comandos().booHayImportador());
        m_programa.comandos().nuevoImportador = [this](const QString &p_strIdioma) {
            ++m_importadores;
            return m_programa.comandos().reales().NuevoImportador(p_strIdioma);
        };
        m_ventana = m_programa.ventana();
        ASSERT_NE(m_ventana, nullptr);
        box().setDefaultAnswer(platform::MsgAnswer::Yes);
    }
    void TearDown() override
    {
        m_programa.comandos().nuevoImportador = nullptr;
        ImportadorTest::TearDown();
    }

    // Chooses the menu item; `p_enAsistente` runs on the wizard while it is open, and it is
    // closed afterwards (answering Yes to leaving) if still open.
    void importar(const QString &p_strIdioma, const std::function<void(F_IMPORTAR &)> &p_enAsistente = {})
    {
        // The language as the user chooses it, from the main window's menu.
        if (m_ventana->strIdioma() != p_strIdioma)
            m_ventana->item(p_strIdioma == QLatin1String("E") ? QStringLiteral("mnuIdEus") : QStringLiteral("mnuIdCas"))
                ->trigger();
        m_asistentes = 0;
        // Looks for the wizard until it is there (the command may let events run before).
        QTimer buscar;
        buscar.setInterval(5);
        bool hecho = false;
        bool enCurso = false;
        QObject::connect(&buscar, &QTimer::timeout, [&] {
            // The main window's first activation opens its own modal screens: closed.
            if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                modal && !qobject_cast<F_IMPORTAR *>(modal))
                modal->reject();
            // The wizard lets events run while it loads: it is handled once, when loaded.
            if (!hecho && !enCurso) {
                enCurso = true;
                hecho = enAsistente(p_enAsistente);
                enCurso = false;
            }
        });
        buscar.start();
        m_ventana->item(QStringLiteral("mnuImportar"))->trigger();
        buscar.stop();
        QApplication::processEvents();
    }
    bool enAsistente(const std::function<void(F_IMPORTAR &)> &p_enAsistente)
    {
        F_IMPORTAR *w = nullptr;
        for (QWidget *ventana : QApplication::allWidgets())
            if (auto *f = qobject_cast<F_IMPORTAR *>(ventana); f && f->isVisible() && f->booActivo &&
                                                                 f->findChild<QComboBox *>(QStringLiteral("cboFormato"))->count() > 0)
                w = f;
        if (!w)
            return false;
        ++m_asistentes;
        m_ocupado = m_ventana->booOcupado() && !m_ventana->isEnabled();
        if (p_enAsistente)
            p_enAsistente(*w);
        if (w->isVisible())
            w->cmd_Click(2);
        return true;
    }
    // Processes the file in the wizard; then, when `p_booImportar`, goes on to the run with
    // the replace answer `p_intOpcion` (-1: not asked).
    static void procesarEImportar(F_IMPORTAR &w, const QString &p_strFichero, bool p_booImportar, int p_intOpcion = -1)
    {
        w.findChild<QLineEdit *>(QStringLiteral("txt(0)"))->setText(p_strFichero);
        w.findChild<QComboBox *>(QStringLiteral("cboFormato"))->setCurrentIndex(0);
        w.cmd_Click(1);
        if (!p_booImportar)
            return;
        w.cmd_Click(1);
        if (p_intOpcion >= 0)
            w.findChild<QRadioButton *>(QStringLiteral("opt(%1)").arg(p_intOpcion))->setChecked(true);
        w.cmd_Click(1);
    }
    QString fichero(const QStringList &p_Lineas)
    {
        QByteArray bytes;
        for (const QString &l : p_Lineas)
            bytes += platform::toAnsi(l) + "\r\n";
        const QString importacion = ruta(QStringLiteral("importar.txt"));
        EXPECT_TRUE(testsupport::writeFile(importacion, bytes));
        return importacion;
    }
    void conPresentador() { presentador(QStringLiteral("AMAIA ETXEBERRIA"), QStringLiteral("946000111")); }

    Mdi *m_ventana = nullptr;
    int m_importadores = 0;
    int m_asistentes = 0;
    bool m_ocupado = false;
};

TEST_F(mnuImportar, RefusedWithoutAPresenterOrWhileAnotherUserWorks)
{
    importar(QStringLiteral("C"));
    EXPECT_EQ(cajas(), QStringList{m_ventana->windowTitle() + u'|' + mensaje(QStringLiteral("PAN"), 21, QStringLiteral("C"))});
    EXPECT_EQ(m_importadores, 0);
    EXPECT_EQ(m_asistentes, 0);

    // Network mode on the working folder (the start-up took this program's slot), and another
    // program holding a user slot there.
    conPresentador();
    const QString bdRed = ruta(QStringLiteral("QORVAN10.MDB"));
    const QString usuarios = ruta(QStringLiteral("_Usuarios"));
    ASSERT_EQ(QORVA_MAIN::objGestorRed->strBD_RED, bdRed);
    ASSERT_TRUE(QORVA_MAIN::objGestorRed->booConectado());
    auto otroPrograma = [&](QProcess &p_proceso) {
        p_proceso.start(QStringLiteral(RED_HOLDER), {usuarios, bdRed});
        EXPECT_TRUE(p_proceso.waitForStarted(5000));
        while (!p_proceso.canReadLine())
            if (!p_proceso.waitForReadyRead(10000))
                return QString();
        return QString::fromUtf8(p_proceso.readLine()).trimmed();
    };
    QProcess otro;
    ASSERT_EQ(otroPrograma(otro), QStringLiteral("slot Usuario_0002.TXT"));

    const QStringList antes = volcado();
    importar(QStringLiteral("E"));
    EXPECT_EQ(cajas(), QStringList{m_ventana->windowTitle() + u'|' + mensaje(QStringLiteral("PAN"), 16, QStringLiteral("E"))});
    EXPECT_EQ(m_importadores, 0);
    EXPECT_EQ(m_asistentes, 0);
    EXPECT_EQ(volcado(), antes);
    EXPECT_TRUE(m_ventana->isEnabled());
    EXPECT_FALSE(m_ventana->booOcupado());
    EXPECT_TRUE(QORVA_MAIN::objGestorRed->booConectado());  // shared again

    // Once the other program has ended the import runs, and keeps the exclusive access.
    otro.closeWriteChannel();
    ASSERT_TRUE(otro.waitForFinished(5000));
    importar(QStringLiteral("E"));
    EXPECT_EQ(m_importadores, 1);
    EXPECT_EQ(m_asistentes, 1);
    QProcess tercero;
    EXPECT_EQ(otroPrograma(tercero), QStringLiteral("noconnect"));
    EXPECT_TRUE(tercero.waitForFinished(5000));
}

TEST_F(mnuImportar, TheWizardGetsTheDeclarationsListInTheLanguageAndTheFormat)
{
    conPresentador();
    declarante(kNif, QStringLiteral("ZUBIALDE LANTEGIAK SL"));
    declaracion(kNif, 2011, QStringLiteral("1T"), 1);
    for (const char *idioma : {"C", "E"}) {
        const QString columna = QString::fromLatin1(idioma) == u"C" ? QStringLiteral("TXT_CAS") : QStringLiteral("TXT_EUS");
        const QStringList esperado = filas(QStringLiteral("SELECT ") + columna + QStringLiteral(" FROM LST06"));
        ASSERT_EQ(esperado.size(), 1);
        QString nombre;
        QString formato;
        importar(QString::fromLatin1(idioma), [&](F_IMPORTAR &w) {
            const Collection lista = helpers::coleccionDe(w.objGesImportacion->colListas.item(QStringLiteral("LST_DECLARANTES")));
            nombre = helpers::coleccionDe(lista.item(1)).item(QStringLiteral("NOMBRE_LISTA_IMP")).toString();
            formato = w.objGesImportacion->colFormatosImportacion.key(1);
        });
        EXPECT_EQ(m_asistentes, 1) << idioma;
        EXPECT_TRUE(m_ocupado) << idioma;
        EXPECT_EQ(nombre, esperado[0]) << idioma;
        EXPECT_EQ(formato.toUpper(), QStringLiteral("QOT2002")) << idioma;
        EXPECT_TRUE(m_ventana->isEnabled());
        EXPECT_FALSE(m_ventana->booOcupado());
    }
    EXPECT_TRUE(m_ventana->item(QStringLiteral("mnuImportar"))->isEnabled());
}

TEST_F(mnuImportar, AWholeImportStoresTheFileAndAnAbandonedOneNothing)
{
    conPresentador();
    const QString ruta = fichero(
        {lineaDeclarante(kNif, QStringLiteral("ZUBIALDE LANTEGIAK SL")),
         lineaOperacion(kNif, QStringLiteral("DE"), QStringLiteral("123456789"), QStringLiteral("LIEFERANT GMBH")),
         lineaOperacion(kNif, QStringLiteral("FR"), QStringLiteral("12345678901"), QStringLiteral("SOCIÉTÉ ÑANDÚ")),
         lineaRectificacion(kNif, QStringLiteral("DE"), QStringLiteral("123456789"), QStringLiteral("LIEFERANT GMBH"),
                            QStringLiteral("E"), 2010, QStringLiteral("2T"), 300, 400)});
    const QStringList antes = volcado();
    // Closed at the processing step, or at the question: nothing stored.
    for (int pasos : {1, 2}) {
        importar(QStringLiteral("C"), [&](F_IMPORTAR &w) {
            procesarEImportar(w, ruta, false);
            if (pasos == 2)
                w.cmd_Click(1);
            EXPECT_EQ(w.lngPaso(), pasos) << cajas().join(u'\n').toStdString();
        });
        EXPECT_EQ(volcado(), antes) << pasos;
    }
    importar(QStringLiteral("C"), [&](F_IMPORTAR &w) {
        procesarEImportar(w, ruta, true);
        EXPECT_EQ(w.lngPaso(), 3);
    });
    EXPECT_EQ(filas(QStringLiteral("SELECT NIF_COM, NOMBRE FROM OPERACIONES ORDER BY 1")),
              (QStringList{QStringLiteral("123456789|LIEFERANT GMBH"), QStringLiteral("12345678901|SOCIETE ÑANDU")}));
    EXPECT_EQ(filas(QStringLiteral("SELECT NIF_COM_D FROM RECTIFICACIONES")), QStringList{QStringLiteral("123456789")});
    EXPECT_EQ(filas(QStringLiteral("SELECT IDENTIFICADOR FROM MARCAS_IMPORTACION")),
              QStringList{kNif + QStringLiteral("20111T")});
    EXPECT_EQ(m_importadores, 3);
}

}  // namespace
