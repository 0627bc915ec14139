/*
 * Starts and stops the program for the presentation tests, fills its write database with rows
 * through SQL, and answers the windows a run opens. A test runs between prepararPrograma,
 * arrancarPrograma and TearDown, all working on the one m_programa; the row helpers write to the
 * database that start-up opened, so they come after it. Rows go in through presentador,
 * declaracionValida and rectificacion, and come back through fila and datosPantalla in the shape
 * the program's classes take. A timer plays the user, because a modal window blocks the code that
 * opened it.
 */
#include "presentation/PresentacionFixture.h"

#include "CodePage.h"
#include "QORVA_MAIN.h"
#include "TestSupport.h"
#include "clsDeclaracion.h"
#include "clsDeclarante.h"
#include "clsGesPresentacion.h"
#include "clsInterfazAlmacDAO36.h"
#include "clsOperacion.h"
#include "clsgestorObjetos.h"
#include "RunError.h"
#include "clsRectificacion349.h"
#include "importer/Generador349.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include "F_IMPRESORA.h"
#include "F_TELVORA.h"
#include <QFile>

using platform::Bindings;

// The script may be empty; the options window is then cancelled the first time the timer finds it.
RespuestaVentanas::RespuestaVentanas(std::function<void(F_IMPRESORA &)> p_Opciones)
    : m_opciones(std::move(p_Opciones)), m_timer(std::make_unique<QTimer>())
{
    // Each tick deals with one window at most. The portal window is looked for first, and alVer is
    // not called for it.
    QObject::connect(m_timer.get(), &QTimer::timeout, [this] {
        // The portal offer waits without being modal: answered No.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *portal = qobject_cast<F_TELVORA *>(w); portal && portal->isVisible()) {
                vistas << portal->objectName();
                portal->findChild<QPushButton *>(QStringLiteral("cmd(1)"))->click();
                return;
            }
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        // Must run before the name is appended below, or the name would already be in vistas and
        // alVer would never be called.
        if (alVer && !vistas.contains(modal->objectName()))
            alVer(modal->objectName());
        // One entry per tick, not per window: a window still open on the next tick is added again,
        // and the count below relies on that.
        vistas << modal->objectName();
        // This tick is already counted, so the script gets ticks 1 to 19 and the 20th presses
        // cmd(1), about 200 ms at the 10 ms interval. The return keeps the options window from
        // being rejected by the general case further down.
        if (auto *opciones = qobject_cast<F_IMPRESORA *>(modal)) {
            // A script the window keeps refusing must not hold the test: Cancelar after a while.
            if (m_opciones && vistas.count(QStringLiteral("F_IMPRESORA")) < 20)
                m_opciones(*opciones);
            else
                opciones->findChild<QPushButton *>(QStringLiteral("cmd(1)"))->click();
            return;
        }
        if (auto *dialogo = qobject_cast<QDialog *>(modal))
            dialogo->reject();
        else
            modal->close();
    });
    m_timer->start(10);
}

// m_timer is declared last and so destroyed first: the lambda, which holds this, cannot run once
// the other members are gone.
RespuestaVentanas::~RespuestaVentanas() = default;

void aceptarOpciones(F_IMPRESORA &p_Ventana, const QString &p_strLocalidad, const QString &p_strFecha)
{
    // A field the window hides is left as it is; the button is pressed either way.
    if (auto *lugar = p_Ventana.findChild<QLineEdit *>(QStringLiteral("Txt(0)")); lugar && lugar->isVisible())
        lugar->setText(p_strLocalidad);
    if (auto *fecha = p_Ventana.findChild<QLineEdit *>(QStringLiteral("Txt(3)")); fecha && fecha->isVisible())
        fecha->setText(p_strFecha);
    p_Ventana.findChild<QPushButton *>(QStringLiteral("cmd(0)"))->click();
}

void PresentacionTest::SetUp()
{
    // A derived fixture that needs its own options clears the flag before calling this, then calls
    // the two steps itself in the same order. A fatal assertion leaves only the function it is in,
    // hence the check between the steps.
    if (m_booArrancarEnSetUp) {
        prepararPrograma();
        if (!HasFatalFailure())
            arrancarPrograma();
    }
}

void PresentacionTest::prepararPrograma(const ProgramaArrancado::Opciones &p_Opciones, bool p_booModuloReal)
{
    ProgramaArrancado::Opciones opciones = p_Opciones;
    // p_booModuloReal decides alone: a booModuloFalso set by the caller in the options is
    // overwritten.
    opciones.booModuloFalso = !p_booModuloReal;
    m_programa.preparar(opciones);
    ASSERT_FALSE(HasFatalFailure());
    // Set after preparar, since carpetaGuardada is built from m_programa's root folder. Both
    // variables belong to the whole test process, so TearDown has to remove them or they would
    // reach the next test.
    qputenv("QORVA_FAKE_GUARDAR", carpetaGuardada().toUtf8());
    qputenv("QORVA_FAKE_MODO", "limpio");
    m_pres.strIdioma = p_Opciones.strIdioma;
}

void PresentacionTest::arrancarPrograma(bool p_booSinCajas)
{
    ASSERT_TRUE(m_programa.arrancar()) << m_programa.cajas().join(u'\n').toStdString();
    // The start-up's own boxes are not the test's.
    if (p_booSinCajas) {
        ASSERT_TRUE(m_programa.cajas().isEmpty()) << m_programa.cajas().join(u'\n').toStdString();
    }
    m_programa.cajas(true);
    // From here a box without a scripted answer gets Cancel; a test that needs another answer sets
    // it after the start.
    box().setDefaultAnswer(platform::MsgAnswer::Cancel);
}

void PresentacionTest::TearDown()
{
    m_programa.terminar();
    qunsetenv("QORVA_FAKE_GUARDAR");
    qunsetenv("QORVA_FAKE_MODO");
}

QString PresentacionTest::nif(int p_lngNumero) { return generador349::cif(p_lngNumero); }

// Takes number 9000 for the presenter, so a declarant made with nif(9000) would share its PERSONAS
// row.
void PresentacionTest::presentador()
{
    sql(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE, SIG, VIA, NUM, COD_MUN, MUN, COD_PRO, PRO, CPO) VALUES "
                       "(?, 'GESTORIA MENDIALDE SA', 'CL', 'ZUBIGAINA', '7', 999, 'ARANTZAGA', 48, 'TREMORA', '48999')"),
        Bindings{nif(9000)});
    sql(QStringLiteral("INSERT INTO PRESENTADORES (TIPO, NIF, TIPO_CON, NOM_CONTACTO, TEL_CONTACTO) VALUES "
                       "('PRESENTADOR', ?, 'T', 'ITZIAR OLABE GOROSTIZA', '944000349')"),
        Bindings{nif(9000)});
}

void PresentacionTest::declaracionValida(const QString &p_strNif, const QString &p_strNombre, int p_lngOperaciones,
                                         int p_lngRectificaciones, const QString &p_strPeriodo)
{
    // A second call for the same NIF, say for another period, reuses the declarant and ignores
    // p_strNombre; the declaration is inserted each time.
    if (filas(QStringLiteral("SELECT NIF FROM DECLARANTES WHERE NIF = ?"), Bindings{p_strNif}).isEmpty()) {
        sql(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE, SIG, VIA, NUM, COD_MUN, MUN, COD_PRO, PRO, CPO) VALUES "
                           "(?, ?, 'CL', 'ZUBIGAINA', '7', 999, 'ARANTZAGA', 48, 'TREMORA', '48999')"),
            Bindings{p_strNif, p_strNombre});
        sql(QStringLiteral("INSERT INTO DECLARANTES (NIF, TIPO_CON, NOM_CONTACTO, TEL_CONTACTO) VALUES "
                           "(?, 'T', 'JON ARANA ETXEBERRIA', '944000349')"),
            Bindings{p_strNif});
    }
    declaracion(p_strNif, 2011, p_strPeriodo, 1);
    // Operator numbers and amounts grow with i: two operations give 123456700 with 1000.50 and
    // 123456701 with 1001.50, 2002.00 in total.
    for (int i = 0; i < p_lngOperaciones; ++i)
        operacion(p_strNif, 2011, p_strPeriodo, 1, QStringLiteral("DE"), QStringLiteral("%1").arg(123456700 + i),
                  QStringLiteral("E"), QStringLiteral("LIEFERANT %1 GMBH").arg(i), QStringLiteral("%1.50").arg(1000 + i));
    // The LL suffix keeps the sum in 64 bits, as 12345678900 does not fit a 32-bit int.
    for (int i = 0; i < p_lngRectificaciones; ++i)
        rectificacion(p_strNif, QStringLiteral("FR"), QStringLiteral("%1").arg(12345678900LL + i),
                      QStringLiteral("SOCIETE %1").arg(i), QStringLiteral("SOCIETE %1").arg(i), QStringLiteral("200.00"),
                      QStringLiteral("150.25"), 2010, QStringLiteral("4T"));
}

void PresentacionTest::rectificacion(const QString &p_strNif, const QString &p_strPais, const QString &p_strNifCom,
                                     const QString &p_strNombreD, const QString &p_strNombreR,
                                     const QString &p_strBaseRect, const QString &p_strBaseDecl, int p_lngEjercicio,
                                     const QString &p_strPeriodo)
{
    // The row must hang from a declaration, so its period is read from the first one returned for
    // the NIF, or 1T when there is none. p_strPeriodo is the period being rectified, not this one.
    const QString periodo = filas(QStringLiteral("SELECT PERIODO FROM DECLARACIONES WHERE NIF = ?"), Bindings{p_strNif})
                                .value(0, QStringLiteral("1T"));
    // Country and operator number are bound to both the D and the R columns; only names and
    // amounts can differ. BASE_DECL is bound before BASE_RECT, the reverse of the parameters. Both
    // amounts must be text Currency::fromText can parse, as its result is dereferenced directly.
    sql(QStringLiteral("INSERT INTO RECTIFICACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, COD_PAIS_D, "
                       "NIF_COM_D, CLAVE_D, EJERCICIO, PERIODO, NOMBRE_D, BASE_DECL, COD_PAIS_R, NIF_COM_R, CLAVE_R, "
                       "NOMBRE_R, BASE_RECT) VALUES (?, 2011, ?, 1, ?, ?, 'E', ?, ?, ?, ?, ?, ?, 'E', ?, ?)"),
        Bindings{p_strNif, periodo, p_strPais, p_strNifCom, p_lngEjercicio, p_strPeriodo, p_strNombreD,
                 *Currency::fromText(p_strBaseDecl), p_strPais, p_strNifCom, p_strNombreR,
                 *Currency::fromText(p_strBaseRect)});
    // OR IGNORE leaves an operator already registered as it is, so several rectifications can name
    // the same one.
    sql(QStringLiteral("INSERT OR IGNORE INTO OPERADORES (NIF_DECL, NIF, COD_PAIS, NOMBRE) VALUES (?, ?, ?, ?)"),
        Bindings{p_strNif, p_strNifCom, p_strPais, p_strNombreD});
}

Collection PresentacionTest::fila(const QString &p_strNif, const QString &p_strPeriodo, int p_lngSecuencia)
{
    Collection resultado;
    EXPECT_TRUE(QORVA_MAIN::objBDEscritura->booRecuperarDatosSQL(
        QStringLiteral("SELECT * FROM LST06 WHERE NIF = ? AND PER_COD = ? AND SECUENCIA = ?"),
        Bindings{p_strNif, p_strPeriodo, p_lngSecuencia}, resultado, true));
    // EXPECT, because ASSERT cannot be used in a function that returns a value. With no row the
    // test fails but goes on with an empty Collection; items count from 1.
    EXPECT_EQ(resultado.count(), 1) << p_strNif.toStdString();
    return resultado.count() ? helpers::coleccionDe(resultado.item(1)) : Collection();
}

Collection PresentacionTest::seleccion(std::initializer_list<Collection> p_Filas)
{
    Collection resultado;
    for (const Collection &f : p_Filas)
        resultado.add(f);
    return resultado;
}

Collection PresentacionTest::filaDe(std::initializer_list<std::pair<const char *, QString>> p_Valores)
{
    Collection resultado;
    for (const auto &[clave, valor] : p_Valores)
        resultado.add(valor, QString::fromLatin1(clave));
    return resultado;
}

Collection PresentacionTest::datosPantalla(const QString &p_strNif, const QString &p_strPeriodo)
{
    // As the declaration list opens the declaration window: the declaration with its totals.
    Collection datos;
    // Loaded first: booBAS_MEM below needs the DECLARANTE entry this call puts in datos.
    EXPECT_TRUE(clsDeclarante().booObtenerDeclaranteRepresentante(datos, p_strNif));
    Collection declaracion;
    EXPECT_TRUE(clsDeclaracion().booBAS_MEM(declaracion, helpers::coleccionDe(datos.item(QStringLiteral("DECLARANTE"))),
                                            2011, p_strPeriodo, 1, QStringLiteral("C")));
    datos.add(declaracion, QStringLiteral("DECLARACION"));
    return datos;
}

std::unique_ptr<clsGesPresentacion> PresentacionTest::gestor()
{
    auto g = std::make_unique<clsGesPresentacion>();
    g->strIdioma = QStringLiteral("C");
    g->strModelo = QStringLiteral("349");
    g->strBD = QORVA_MAIN::strCarpetaTrabajo + QStringLiteral("/QORVAW10.MDB");
    g->strConsulta = QStringLiteral("LST06");
    g->strFicConfiguracion = QORVA_MAIN::strFicheroINI();
    g->booExclusivo = false;
    // A failed load is recorded but the manager is still returned. The streamed cajas() runs only
    // on failure, so a good load does not clear the boxes.
    EXPECT_TRUE(g->booCargarConfiguracion(QORVA_MAIN::strRutaAplicacion + QStringLiteral("/QORVAR10.MDB"))) << cajas().join(u'\n').toStdString();
    return g;
}

QStringList PresentacionTest::lineas(const QString &p_strFichero)
{
    QFile f(p_strFichero);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // A closing CR LF leaves an empty last piece: "A", "B" and a final CR LF split into three, and
    // the third is dropped. Only one is removed, so a blank line at the end still counts. A file
    // that cannot be opened and an empty one both give an empty list.
    QStringList resultado = platform::fromAnsi(f.readAll()).split(QStringLiteral("\r\n"));
    if (!resultado.isEmpty() && resultado.last().isEmpty())
        resultado.removeLast();
    return resultado;
}
