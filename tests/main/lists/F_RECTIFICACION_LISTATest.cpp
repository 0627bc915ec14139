// The rectification list: both country columns named, marks, a new rectification from a chosen
// counterparty, a change found again by its earlier period, delete, the switch flag, printing.
#include "lists/ListaDeclaracionFixture.h"

#include "F_RECTIFICACION_LISTA.h"
#include "FormularioEntrada.h"
#include "ModeloComun.h"
#include "SystemPrinter.h"
#include "ctrlLista.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QToolButton>

using platform::MsgAnswer;

namespace {

// Every test starts with the same two rectifications, and the list opens with the DE row selected,
// so several tests use that row without choosing it. As with the operations, handlers for the
// windows a command opens are set before the command is clicked.
class F_RECTIFICACION_LISTATest : public ListaDeclaracionTest {
protected:
    // The base set-up runs first, since the rows are written through its helpers. FR is stored
    // before DE although the list shows DE first, so the order seen comes from sorting. FR is
    // marked and corrects to a listed country; DE has a blank mark and the unlisted code QQ, which
    // gives the empty name its case.
    void SetUp() override
    {
        ListaDeclaracionTest::SetUp();
        rectificacionDe(QStringLiteral("FR"), QStringLiteral("12345678901"), QStringLiteral("E"), QStringLiteral("ALPHA SARL"),
                        QStringLiteral("10"), QStringLiteral("IT"), QStringLiteral("12.25"), QStringLiteral("*"));
        rectificacionDe(QStringLiteral("DE"), QStringLiteral("999999999"), QStringLiteral("A"), QStringLiteral("BETA GMBH"),
                        QStringLiteral("20"), QStringLiteral("QQ"), QStringLiteral("21"), QStringLiteral(" "));
    }
    // Reads the keys back in order of declared country, with the corrected period in the last two
    // fields, for example FR|12345678901|E|2011|2T.
    QStringList rectificaciones()
    {
        return filas(QStringLiteral("SELECT COD_PAIS_D, NIF_COM_D, CLAVE_D, EJERCICIO, PERIODO FROM RECTIFICACIONES "
                                    "ORDER BY COD_PAIS_D"));
    }
};

}  // namespace

TEST_F(F_RECTIFICACION_LISTATest, bothCountryColumnsShowNamesAndMarkedRowsTheMarkInEachLanguage)
{
    struct Caso {
        const char *idioma, *titulo, *francia;
    };
    const Caso casos[] = {{"C", "Lista de rectificaciones", "Francia"}, {"E", "Zuzenketen zerrenda", "Frantzia"}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.idioma);
        auto *lista = abrir<F_RECTIFICACION_LISTA>(QLatin1String(caso.idioma));
        EXPECT_EQ(lista->lblTitulo()->text(), QString::fromUtf8(caso.titulo));
        // The layout is checked in each language because the texts, and so the room they need,
        // differ.
        EXPECT_EQ(defectosDisposicion(lista, lista->strNombre()), QStringList());
        // Declared country, name, key: DE first. Columns: mark, exercise, period, declared
        // country, number, key, base, rectified country, base.
        const QStringList filas = filasVisibles(*lista->grd());
        ASSERT_EQ(filas.size(), 2) << filas.join(u'\n').toStdString();
        const QStringList primera = filas.at(0).split(u'|');
        const QStringList segunda = filas.at(1).split(u'|');
        EXPECT_EQ(primera.mid(0, 5), (QStringList{{}, QStringLiteral("2011"), QStringLiteral("2T"), QStringLiteral("Alemania"),
                                                  QStringLiteral("999999999")}));
        EXPECT_EQ(primera.at(7), QString());  // an unlisted rectified country
        EXPECT_EQ(segunda.at(3), QString::fromUtf8(caso.francia));
        EXPECT_EQ(segunda.at(7), QStringLiteral("Italia"));
        EXPECT_FALSE(booMarcada(*lista->grd(), 0));
        EXPECT_TRUE(booMarcada(*lista->grd(), 1));
        // The row keeps its codes for the commands.
        EXPECT_EQ(seleccionado(*lista->grd(), QStringLiteral("COD_PAIS_D")), QStringLiteral("DE"));
        EXPECT_TRUE(cajas().isEmpty()) << cajas().join(u'\n').toStdString();
        lista->cmd_Click(3);
        EXPECT_TRUE(lista->booFinPantalla);
        // Counterpart of booRectificaciones in the operation list: command 3 ends the screen and
        // this flag tells the caller to go on to the operations.
        EXPECT_TRUE(lista->booOperaciones);
    }
}

// The counterparty fills the fields ending in _D, the declared side. The entry window is closed
// without saving, so the dump taken before the click must still match afterwards.
TEST_F(F_RECTIFICACION_LISTATest, newPutsTheChosenCounterpartyOnTheDeclaredSide)
{
    sql(QStringLiteral("INSERT INTO OPERADORES (NIF_DECL, NIF, COD_PAIS, NOMBRE) VALUES (?, '11111111111', 'FR', 'GAMMA SARL')"),
        {kNif});
    alAbrirModal([](QWidget *p_modal) { p_modal->findChild<QAbstractButton *>(QStringLiteral("cmd(0)"))->click(); });
    QStringList recibido;
    alAbrirEntrada([&](FormularioEntrada *p_Entrada) {
        const Collection rectificacion = modelo::instancia(p_Entrada->Datos, QStringLiteral("RECTIFICACION"));
        // The order of these names sets the order of the values expected below.
        for (const char *propiedad : {"PAIS_D", "COD_PAIS_D", "NIF_COM_D", "NOM_D"})
            recibido << modelo::texto(rectificacion, QString::fromLatin1(propiedad));
        p_Entrada->close();
    });
    auto *lista = abrir<F_RECTIFICACION_LISTA>();
    const QStringList antes = volcado();
    lista->cmd(0)->click();
    EXPECT_EQ(m_modales, QStringList{QStringLiteral("F_OPERADOR_LISTA")});
    EXPECT_EQ(m_entradas, QStringList{QStringLiteral("F_RECTIFICACION")});
    EXPECT_EQ(recibido, (QStringList{QStringLiteral("FRANCIA"), QStringLiteral("FR"), QStringLiteral("11111111111"),
                                     QStringLiteral("GAMMA SARL")}));
    EXPECT_EQ(volcado(), antes);
    EXPECT_TRUE(cajas().isEmpty()) << cajas().join(u'\n').toStdString();
}

// The correction belongs to a 2012 declaration but refers to 2011, 2T. The change has to find the
// row by that earlier period, and the cancelled entry must leave the same row selected for the
// delete that follows.
TEST_F(F_RECTIFICACION_LISTATest, aChangeLoadsTheRowByItsEarlierPeriodAndDeleteRemovesItOnYes)
{
    auto *lista = abrir<F_RECTIFICACION_LISTA>();
    ASSERT_EQ(seleccionado(*lista->grd(), QStringLiteral("NIF_COM_D")), QStringLiteral("999999999"));
    QString cargada;
    alAbrirEntrada([&](FormularioEntrada *p_Entrada) {
        const Collection rectificacion = modelo::instancia(p_Entrada->Datos, QStringLiteral("RECTIFICACION"));
        // Joins name, year and period into one text. If the window opened without loading the row,
        // the comparison with BETA GMBH|2011|2T would fail.
        cargada = modelo::texto(rectificacion, QStringLiteral("NOM_D")) + u'|' +
                  QString::number(modelo::entero(rectificacion, QStringLiteral("EJERCICIO_D"))) + u'|' +
                  modelo::texto(rectificacion, QStringLiteral("COD_PERIODO_D"));
        p_Entrada->close();
    });
    lista->cmd(1)->click();
    EXPECT_EQ(cargada, QStringLiteral("BETA GMBH|2011|2T"));
    EXPECT_EQ(seleccionado(*lista->grd(), QStringLiteral("NIF_COM_D")), QStringLiteral("999999999"));

    const QString pregunta = mensaje(QStringLiteral("PAN"), 33, QStringLiteral("E")) + u'|' +
                             mensaje(QStringLiteral("PAN"), 8, QStringLiteral("E"));
    // The language is changed on a list already open. The question must follow it, so the text is
    // looked up when the command runs and not when the list opens.
    lista->strIdioma = QStringLiteral("E");
    responder({MsgAnswer::No});
    lista->cmd(2)->click();
    EXPECT_EQ(rectificaciones().size(), 2);
    responder({MsgAnswer::Yes});
    lista->cmd(2)->click();
    // The boxes were not collected between the two deletes, so both questions are here: one
    // answered No, one Yes.
    EXPECT_EQ(cajas(), (QStringList{pregunta, pregunta}));
    EXPECT_EQ(rectificaciones(), QStringList{QStringLiteral("FR|12345678901|E|2011|2T")});
    EXPECT_EQ(filasVisibles(*lista->grd()).size(), 1);
}

TEST_F(F_RECTIFICACION_LISTATest, thePrintedListShowsEveryCellWholeInBothLanguages)
{
    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        auto *lista = abrir<F_RECTIFICACION_LISTA>(idioma);
        // An empty list of defects is the pass; the file name carries the language so that the two
        // prints stay apart.
        EXPECT_EQ(defectosListadoImpreso(*lista->grd(), ruta(QStringLiteral("rectificaciones-%1.pdf").arg(idioma))), QStringList())
            << idioma.toStdString();
        cajas();
    }
}

TEST_F(F_RECTIFICACION_LISTATest, thePrintedListShowsCountryNamesMarksAndBothTotals)
{
    auto *lista = abrir<F_RECTIFICACION_LISTA>();
    const QString pdf = ruta(QStringLiteral("rectificaciones.pdf"));
    // The print goes to a file for this one command, and the shared printer object is set back
    // right after it.
    helpers::SystemPrinter::instance().setOutputFile(pdf);
    responder({MsgAnswer::Yes});
    lista->grd()->findChild<QToolButton *>(QStringLiteral("cmdImprimirLista"))->click();
    helpers::SystemPrinter::instance().setOutputFile(QString());
    cajas();
    ASSERT_TRUE(QFile::exists(pdf));
    const QString texto = textoPdf(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("LISTA DE RECTIFICACIONES"))) << texto.toStdString();
    // The pattern does not cross a line break, so the mark and both country names must stand on
    // the same printed line.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("@[^\\n]*Francia[^\\n]*Italia"))));
    EXPECT_TRUE(texto.contains(QStringLiteral("Alemania")));
    // The DE row has a blank mark, so no @ may come before its name on that line.
    EXPECT_FALSE(texto.contains(QRegularExpression(QStringLiteral("@[^\\n]*Alemania"))));
    // BASE_DECL 10 + 20 and BASE_RECT 12,25 + 21.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("30,00\\s+33,25")))) << texto.toStdString();
}
