// Geometry of the control in twips: the top row hidden and shown again, the size handling,
// the list's width moving the buttons, the button slots, and the rows a page.
#include "ListaFixture.h"

#include <QToolButton>

namespace {

// Looks the child up by its object name and converts its rectangle through the control itself, so
// the tests compare twips and not pixels.
QRect twips(ctrlLista &lista, const char *name)
{
    return lista.rectTwips(lista.findChild<QWidget *>(QString::fromLatin1(name)));
}

}  // namespace

class DisposicionTest : public ListaTest {
protected:
    // A control as a list screen holds it: saved properties read, 5115 twips high.
    ctrlLista &control()
    {
        auto *lista = new ctrlLista(m_ventana.get());
        lista->show();
        // The widget is sized in pixels: 5115 twips at 15 a pixel are exactly 341, so nothing is
        // lost in the division.
        lista->resize(lista->width(), 5115 / ctrlLista::kTwipsPerPixel);
        lista->setWidthLista(7185);
        lista->setHeightLista(4380);
        lista->setFilasPagina(18);
        // Read last, when the size, the list's width and height and the rows a page are already in
        // place.
        lista->UserControl_ReadProperties();
        return *lista;
    }
};

TEST_F(DisposicionTest, hidingTheWholeTopRowMovesTheListUpAndShowingOneItemMovesItBack)
{
    ctrlLista &lista = control();
    ASSERT_EQ(lista.alturaControl(), 5115);
    EXPECT_EQ(lista.HeightLista(), 4380);  // 5115 - 315 - 390 - 30
    const int alto = lista.alturaControl();
    const int barra = twips(lista, "fraBotonera").y();
    // The bar's top is the list's top (330), its height (4380) and a gap of 30, 4740 in all.
    EXPECT_EQ(barra, 330 + 4380 + 30);
    lista.setVisibleBuscar(false);
    lista.setVisibleOrdenar(false);
    lista.setVisibleImprimir(false);
    // The record counter is still shown, and one visible item is enough to keep the whole top row.
    EXPECT_EQ(twips(lista, "lsvLista").y(), 330);
    lista.setVisibleNReg(false);
    EXPECT_EQ(twips(lista, "lsvLista").y(), 15);
    // With the last item gone, list and bar both rise by 315: the list from 330 to 15, the bar
    // from 4740 to 4425.
    EXPECT_EQ(twips(lista, "fraBotonera").y(), barra - 315);
    EXPECT_EQ(lista.alturaControl(), alto - 315);
    EXPECT_EQ(lista.HeightLista(), 4380);  // the control's own change of height is not the container's
    lista.setVisibleImprimir(true);
    EXPECT_EQ(twips(lista, "lsvLista").y(), 330);
    EXPECT_EQ(twips(lista, "fraBotonera").y(), barra);
    // Showing the row again adds 415, not the 315 taken away: 5115 - 315 + 415 = 5215. That is no
    // whole number of pixels, hence the tolerance of one pixel.
    EXPECT_NEAR(lista.alturaControl(), alto - 315 + 415, ctrlLista::kTwipsPerPixel);
    // The row is already back, so a second item must change neither the list's place nor the
    // height, which stays 100 above where it began.
    lista.setVisibleBuscar(true);
    EXPECT_EQ(twips(lista, "lsvLista").y(), 330);
    EXPECT_NEAR(lista.alturaControl(), alto + 100, ctrlLista::kTwipsPerPixel);
}

TEST_F(DisposicionTest, theSizeHandlingGivesTheListTheHeightLeftAndKeepsTheBarUnderIt)
{
    ctrlLista &lista = control();
    // 6120 twips (408 pixels): the list takes 6120 - 315 - 390 - 30.
    lista.resize(lista.width(), 408);
    EXPECT_EQ(lista.HeightLista(), 5385);
    EXPECT_EQ(twips(lista, "fraBotonera").y(), 330 + 5385 + 30);
    lista.setHeightLista(5000);
    lista.resize(lista.width(), 408);  // same height: nothing recomputed
    EXPECT_EQ(lista.HeightLista(), 5000);
    // Only the counter shown: the top row keeps its room.
    lista.setVisibleBuscar(false);
    lista.setVisibleOrdenar(false);
    lista.setVisibleImprimir(false);
    // 341 pixels are 5115 twips again. The height must differ from the previous 408 pixels, or the
    // list would keep its 5000.
    lista.resize(lista.width(), 341);
    EXPECT_EQ(lista.HeightLista(), 5115 - 315 - 390 - 30);
    // The paging bar stands centred under the list.
    const QRect list = twips(lista, "lsvLista");
    // Half the bar's width of 4110 is taken from the middle; the tolerance of one twip covers the
    // integer divisions.
    EXPECT_NEAR(twips(lista, "fraBotonera").x(), (list.x() + list.width()) / 2 - 4110 / 2, 1);
}

TEST_F(DisposicionTest, theListsWidthMovesTheButtonsAndHidingButtonsPacksThemToTheRight)
{
    auto *lista = new ctrlLista(m_ventana.get());
    EXPECT_EQ(twips(*lista, "lsvLista").width(), 5535);
    lista->setWidthLista(7185);
    // The three slots lie 510 apart, and the last starts 420 before the list's width: 7185 - 420 =
    // 6765.
    EXPECT_EQ(twips(*lista, "cmdBuscar").x(), 5745);
    EXPECT_EQ(twips(*lista, "cmdOrden").x(), 6255);
    EXPECT_EQ(twips(*lista, "cmdImprimirLista").x(), 6765);
    lista->setVisibleOrdenar(false);
    // Hiding the middle button leaves the right one in place and moves the left one a slot along,
    // from 5745 to 6255.
    EXPECT_EQ(twips(*lista, "cmdBuscar").x(), 6255);
    EXPECT_EQ(twips(*lista, "cmdImprimirLista").x(), 6765);
    lista->setVisibleImprimir(false);
    EXPECT_EQ(twips(*lista, "cmdBuscar").x(), 6765);
    // Shown again, the sort button goes to the right of the search button: the left-to-right order
    // is fixed, whatever the order of hiding and showing.
    lista->setVisibleOrdenar(true);
    EXPECT_EQ(twips(*lista, "cmdBuscar").x(), 6255);
    EXPECT_EQ(twips(*lista, "cmdOrden").x(), 6765);
    lista->setVisibleImprimir(true);
    EXPECT_EQ(twips(*lista, "cmdBuscar").x(), 5745);
    EXPECT_EQ(twips(*lista, "cmdOrden").x(), 6255);
}

TEST_F(DisposicionTest, rowsAPageComeFromTheSavedHeightWhenNotSetAndNeverFallBelowOne)
{
    definirPorDefecto();
    struct Caso {
        int alto;
        int anchoLista;
        int filas;
    };
    // The default list is 4800 twips wide.
    for (const Caso &caso : {Caso{4380, 7185, 19}, Caso{4380, 4000, 18}, Caso{200, 7185, 1}, Caso{400, 4000, 1}}) {
        SCOPED_TRACE(caso.alto);
        auto *lista = new ctrlLista(m_ventana.get());
        // No rows a page are set here, so the count has to come from the height. At 4380, a list
        // of 4000 is narrower than its 4800 of columns and gets 18 rows, against 19 for the wide
        // one.
        lista->setWidthLista(caso.anchoLista);
        lista->setHeightLista(caso.alto);
        lista->UserControl_ReadProperties();
        lista->setFicheroINI(m_ini);
        lista->setBDRead(m_db.get());
        lista->setBDWrite(m_db.get());
        lista->ConfigurarLista(QStringLiteral("LPRUEBA"), QStringLiteral("DEFPRUEBA"));
        EXPECT_EQ(lista->lngFilasPorPagina(), caso.filas);
        // Each case builds its own control under the same window, so the old one goes before the
        // next is made.
        delete lista;
    }
    poblar(3);
    auto *lista = new ctrlLista(m_ventana.get());
    lista->setHeightLista(100);
    lista->UserControl_ReadProperties();
    lista->setFicheroINI(m_ini);
    lista->setBDRead(m_db.get());
    lista->setBDWrite(m_db.get());
    lista->ConfigurarLista(QStringLiteral("LPRUEBA"), QStringLiteral("DEFPRUEBA"));
    lista->CargarDatos(true, true);
    // Even at a height of 100 the three rows are expected together on a single page, not one to a
    // page.
    EXPECT_EQ(lista->lngNumPaginas(), 1);
    EXPECT_EQ(lista->colFilasPagina().count(), 3);
}
