// A backup asked for while the declarants' list and a declarant's declarations are open: the
// backup would close and reopen the database under the lists, so it asks for the windows to be
// closed and does nothing; the lists go on working (another row, then Modify).
#include "ListasFixture.h"

#include "ClsLLamarInforme.h"
#include "F_DECLARACION.h"
#include "F_DECLARACION_LISTA.h"
#include "F_DECLARANTE_LISTA.h"
#include "Mdi.h"
#include "QORVA_MAIN.h"
#include "clsGestorCopiaSeguridad.h"
#include "ctrlLista.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QTest>
#include <QTreeView>

namespace {

// The two path dialogs count each showing and accept with strRuta, so a count of zero shows that
// the backup stopped before it asked for a path.
class VentanasAceptan : public VentanasCopiaSeguridad {
public:
    QString strRuta;
    int intVistas = 0;
    bool booPedirNombre(const QString &, const QString &, const QString &, QString &p_strRuta) override
    {
        ++intVistas;
        p_strRuta = strRuta;
        return true;
    }
    bool booElegirCopia(const QString &, const QString &, QString &p_strRuta) override
    {
        ++intVistas;
        p_strRuta = strRuta;
        return true;
    }
    // Accepted without being counted: intVistas speaks for the two path dialogs alone.
    bool booMostrarInforme(ClsLLamarInforme &) override { return true; }
};

class HacerCopiaConListasTest : public ListasTest {
protected:
    void SetUp() override
    {
        ListasTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the rows would be written on a half-built fixture.
        if (HasFatalFailure())
            return;
        declarante(kNif, QStringLiteral("ARRANTZALE BERRIAK SL"));
        declaracion(kNif, 2011, QStringLiteral("1T"), 1);
        declaracion(kNif, 2011, QStringLiteral("2T"), 1);
        m_ventanas = std::make_shared<VentanasAceptan>();
        m_ventanas->strRuta = ruta(QStringLiteral("copia.KVO"));
        // The test keeps its own pointer to the object handed out here, so it can read the count
        // after the command. The lambda captures this, which is why TearDown clears it.
        m_programa.comandos().ventanasCopia = [this] { return std::shared_ptr<VentanasCopiaSeguridad>(m_ventanas); };
    }
    void TearDown() override
    {
        m_programa.comandos().ventanasCopia = nullptr;
        ListasTest::TearDown();
    }

    const QString kNif = QStringLiteral("B48000011");
    std::shared_ptr<VentanasAceptan> m_ventanas;
};

TEST_F(HacerCopiaConListasTest, BackupAsksForTheListsToBeClosedAndTheyGoOnWorking)
{
    Mdi &mdi = principal();
    mdi.ListaDeclarantes(Collection(), std::nullopt, false, false);
    eventos();
    F_DECLARANTE_LISTA *declarantes = abierta<F_DECLARANTE_LISTA>();
    ASSERT_TRUE(declarantes);
    declarantes->cmd(3)->click();  // Abrir > Declaraciones
    eventos();
    F_DECLARACION_LISTA *declaraciones = abierta<F_DECLARACION_LISTA>();
    ASSERT_TRUE(declaraciones);
    ASSERT_EQ(declaraciones->grd()->lngNumRegistros(), 2);
    // Empties the record of boxes shown while the lists opened, so the exact comparison after the
    // command sees only what the backup shows.
    cajas();

    // Utilidades > Hacer copia, every question answered yes.
    box().setDefaultAnswer(platform::MsgAnswer::Yes);
    mdi.item(QStringLiteral("mnuHacerCop"))->trigger();
    eventos();
    // One box and no other, as title and text joined by a bar.
    EXPECT_EQ(cajas(), QStringList{mdi.windowTitle() + u'|' + mensaje(QStringLiteral("CS"), 2, QStringLiteral("C"))});
    EXPECT_EQ(m_ventanas->intVistas, 0);
    EXPECT_FALSE(QFileInfo::exists(m_ventanas->strRuta));

    // Another row, and Modify opens it.
    auto *vista = declaraciones->grd()->findChild<QTreeView *>(QStringLiteral("lsvLista"));
    ASSERT_TRUE(vista);
    ASSERT_EQ(vista->model()->rowCount(), 2);
    // Picks whichever of the two rows is not current: 0 gives 1, and 1 gives 0. With no current
    // row, row() is -1 and the choice is 0.
    const QModelIndex otra = vista->model()->index(vista->currentIndex().row() == 0 ? 1 : 0, 0);
    // An item view takes its mouse events on the viewport, and visualRect is in the viewport's
    // coordinates.
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, vista->visualRect(otra).center());
    eventos();
    const auto &elegido = declaraciones->grd()->colElementoSeleccionado();
    ASSERT_TRUE(elegido && !elegido->isEmpty());
    // Read before Modify runs, so it is the clicked row's own period that the opened window is
    // compared with.
    const QString periodo = elegido->item(QStringLiteral("COD_PERIODO")).toString();
    QString abierto;
    // Armed before the click, because the click may not return until the window has closed. The
    // cast inside holds because alAbrir hands over only windows that inherit the named class.
    alAbrir("F_DECLARACION", [&](QWidget *p_ventana) {
        const auto *ventana = static_cast<F_DECLARACION *>(p_ventana);
        abierto = ventana->Datos.item(QStringLiteral("DECLARACION")).toCollection()->item(QStringLiteral("COD_PERIODO")).toString();
        p_ventana->close();
    });
    declaraciones->cmd(1)->click();
    eventos();
    // abierto stays empty if no window came up, so this also checks that Modify opened one.
    EXPECT_EQ(abierto, periodo);
    EXPECT_TRUE(cajas().isEmpty()) << cajas().join(u'\n').toStdString();
    delete QORVA_MAIN::frmMdi.data();
    eventos();
}

}  // namespace
