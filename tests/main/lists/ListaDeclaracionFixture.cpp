/*
 * Puts one declarant and its 1T declaration of 2012 in the database, opens list windows on them
 * and answers the entry windows that those lists open. SetUp writes the two rows; prepararVentana
 * then loads them into a window's Datos, shows it and records it for TearDown to delete. The
 * answering is done by a timer, so alAbrirEntrada has to be called before the command that opens
 * an entry. The other helpers add operations and rectifications, and read back what a list or a
 * PDF shows.
 */
#include "ListaDeclaracionFixture.h"

#include "Currency.h"
#include "FormularioEntrada.h"
#include "FormularioLista.h"
#include "lists/ListasFixture.h"
#include "ctrlLista.h"

#include <QApplication>
#include <QProcess>
#include <QTreeView>

const QString ListaDeclaracionTest::kNif = QStringLiteral("12345678Z");
const QString ListaDeclaracionTest::kPeriodo = QStringLiteral("1T");

void ListaDeclaracionTest::SetUp()
{
    EntryTest::SetUp();
    if (HasFatalFailure())
        return;
    declarante(kNif, QStringLiteral("GOROSTIZA URIBE ANE"));
    declaracion(kNif, kEjercicio, kPeriodo, 1);
}

void ListaDeclaracionTest::TearDown()
{
    // Stopped first, so that no tick can run the action on a window that is being deleted.
    m_vigilanteEntradas.stop();
    // A QPointer turns null when its window has already been destroyed, and deleting null does
    // nothing, so a window that is gone by now is not deleted twice.
    for (const QPointer<QWidget> &ventana : m_ventanas)
        delete ventana.data();
    EntryTest::TearDown();
}

// Datos and strIdioma are filled before mostrar, so whatever the window does on being shown finds
// them in place. It is recorded before that too, so TearDown deletes it even if showing it goes
// wrong.
void ListaDeclaracionTest::prepararVentana(FormularioLista *p_ventana, const QString &p_strIdioma)
{
    const Collection datos = datosDeclaracion(kNif, kEjercicio, kPeriodo, 1);
    p_ventana->Datos.add(datos.item(QStringLiteral("DECLARACION")), QStringLiteral("DECLARACION"));
    p_ventana->Datos.add(datos.item(QStringLiteral("DECLARANTE")), QStringLiteral("DECLARANTE"));
    p_ventana->strIdioma = p_strIdioma;
    m_ventanas << p_ventana;
    mostrar(p_ventana);
}

// A later call replaces the action, but m_vistas is kept: a window already handed over is not
// given to the new action.
void ListaDeclaracionTest::alAbrirEntrada(const std::function<void(FormularioEntrada *)> &p_accion)
{
    m_accionEntrada = p_accion;
    m_vigilanteEntradas.setInterval(10);
    // Without this, each call would add another connection, and one tick would run the handler
    // once for each.
    QObject::disconnect(&m_vigilanteEntradas, nullptr, nullptr, nullptr);
    QObject::connect(&m_vigilanteEntradas, &QTimer::timeout, [this] {
        for (QWidget *ventana : QApplication::allWidgets()) {
            auto *entrada = qobject_cast<FormularioEntrada *>(ventana);
            if (!entrada || !entrada->isVisible() || m_vistas.contains(QPointer<QWidget>(entrada)) ||
                (entrada->objectName() != u"F_OPERACION" && entrada->objectName() != u"F_RECTIFICACION"))
                continue;
            // Marked before the action runs: an action may leave the window open, and the next
            // ticks would otherwise hand it over again.
            m_vistas << entrada;
            m_entradas << entrada->objectName();
            if (m_accionEntrada)
                m_accionEntrada(entrada);
            else
                entrada->close();
            // One window for each tick. The action may have destroyed widgets, so the rest of the
            // list taken from allWidgets can no longer be relied on.
            return;
        }
    });
    m_vigilanteEntradas.start();
}

QStringList ListaDeclaracionTest::filasVisibles(ctrlLista &p_grd) { return ListasTest::filasLista(p_grd); }

bool ListaDeclaracionTest::booMarcada(ctrlLista &p_grd, int p_intFila)
{
    auto *vista = p_grd.findChild<QTreeView *>(QStringLiteral("lsvLista"));
    // A row without a mark gives no decoration or an empty icon. Both convert to a null QIcon and
    // read as false, as does a row number outside the model.
    return !vista->model()->index(p_intFila, 0).data(Qt::DecorationRole).value<QIcon>().isNull();
}

QString ListaDeclaracionTest::seleccionado(ctrlLista &p_grd, const QString &p_strCampo)
{
    const std::optional<Collection> &elemento = p_grd.colElementoSeleccionado();
    // No selection and a missing field both give this text, which keeps them apart from a field
    // that is there but empty.
    if (!elemento || !elemento->contains(p_strCampo))
        return QStringLiteral("<none>");
    return elemento->item(p_strCampo).toString();
}

void ListaDeclaracionTest::operacionDe(const QString &p_strPais, const QString &p_strNifCom, const QString &p_strClave,
                                       const QString &p_strNombre, const QString &p_strBase, const Variant &p_marca,
                                       const QString &p_strPeriodo)
{
    // The sequence is fixed at 1, and only the period can move the row away from the declaration
    // made in SetUp. p_strBase must be an amount that Currency::fromText can read, since its
    // result is dereferenced.
    sql(QStringLiteral("INSERT INTO OPERACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, COD_PAIS, NIF_COM, "
                       "CLAVE, NOMBRE, BASE_IMP, MARCA) VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, ?)"),
        platform::Bindings{kNif, kEjercicio, p_strPeriodo, p_strPais, p_strNifCom, p_strClave, p_strNombre,
                           *Currency::fromText(p_strBase), p_marca});
}

void ListaDeclaracionTest::rectificacionDe(const QString &p_strPaisD, const QString &p_strNifComD,
                                           const QString &p_strClaveD, const QString &p_strNombreD,
                                           const QString &p_strBaseD, const QString &p_strPaisR,
                                           const QString &p_strBaseR, const Variant &p_marca)
{
    // The rectified period is 2T of the year before, here 2011. Both sides share the NIF, key and
    // name, so only the country and the base can differ between what was declared and what it is
    // rectified to.
    sql(QStringLiteral("INSERT INTO RECTIFICACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, COD_PAIS_D, "
                       "NIF_COM_D, CLAVE_D, EJERCICIO, PERIODO, NOMBRE_D, BASE_DECL, COD_PAIS_R, NIF_COM_R, CLAVE_R, "
                       "NOMBRE_R, BASE_RECT, MARCA) VALUES (?, ?, ?, 1, ?, ?, ?, ?, '2T', ?, ?, ?, ?, ?, ?, ?, ?)"),
        platform::Bindings{kNif, kEjercicio, kPeriodo, p_strPaisD, p_strNifComD, p_strClaveD, kEjercicio - 1,
                           p_strNombreD, *Currency::fromText(p_strBaseD), p_strPaisR, p_strNifComD, p_strClaveD,
                           p_strNombreD, *Currency::fromText(p_strBaseR), p_marca});
}

QStringList ListaDeclaracionTest::defectosListadoImpreso(ctrlLista &p_grd, const QString &p_strPdf)
{
    return ListasTest::defectosListadoImpreso(p_grd, p_strPdf, box());
}

QString ListaDeclaracionTest::textoPdf(const QString &p_strPdf)
{
    QProcess proceso;
    // The last argument sends the text to standard output, and -layout keeps the columns in place.
    // If the program cannot be started the result is an empty text, not a test failure.
    proceso.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), p_strPdf, QStringLiteral("-")});
    proceso.waitForFinished(60000);
    return QString::fromUtf8(proceso.readAllStandardOutput());
}
