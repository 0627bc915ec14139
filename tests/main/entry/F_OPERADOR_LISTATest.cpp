// The counterparty choice: the declarant's counterparties by country, the line chosen, and
// what Accept and Cancel hand back.

#include "F_OPERADOR_LISTA.h"
#include "entry/EntryFixture.h"

#include "Atrapar.h"
#include "FlexGrid.h"
#include "QORVA_MAIN.h"
#include "TextosIdioma.h"

#include <QAbstractButton>

#include <QRadioButton>
#include <QTest>

namespace {

const QString kDeclarante = QStringLiteral("01234567L");

class F_OPERADOR_LISTATest : public EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        declarante(kDeclarante, QStringLiteral("ZUBIRI ARANA MIREN"));
        declarante(QStringLiteral("11111111H"), QStringLiteral("LANDA JON"));
    }
    void TearDown() override
    {
        delete form.data();
        EntryTest::TearDown();
    }
    void operador(const QString &p_strDeclarante, const char *p_pais, const char *p_nif, const char *p_nombre)
    {
        sql(QStringLiteral("INSERT INTO OPERADORES (NIF_DECL, COD_PAIS, NIF, NOMBRE) VALUES (?, ?, ?, ?)"),
            {p_strDeclarante, QString::fromLatin1(p_pais), QString::fromLatin1(p_nif), QString::fromLatin1(p_nombre)});
    }
    F_OPERADOR_LISTA *abrir()
    {
        m_Declarante = instancia(QStringLiteral("DECLARANTE"));
        asignar(m_Declarante, QStringLiteral("DECLARANTE"), QStringLiteral("NIF"), kDeclarante);
        m_Declaracion = instancia(QStringLiteral("DECLARACION"));
        form = new F_OPERADOR_LISTA;
        form->Datos.add(Variant(m_Declarante), QStringLiteral("DECLARANTE"));
        form->Datos.add(Variant(m_Declaracion), QStringLiteral("DECLARACION"));
        mostrar(form);
        return form;
    }
    QString celda(int p_fila, int p_columna) { return form->grdOperadores()->TextMatrix(p_fila, p_columna); }
    QString operadorDevuelto(const char *p_propiedad)
    {
        return helpers::coleccionDe(form->DatosGrabados->item(QStringLiteral("OPERADOR")))
            .item(QString::fromLatin1(p_propiedad))
            .toString();
    }
    QRadioButton *opcion(int p_i) { return form->findChild<QRadioButton *>(QStringLiteral("optOperador(%1)").arg(p_i)); }

    QPointer<F_OPERADOR_LISTA> form;
    Collection m_Declarante;
    Collection m_Declaracion;
};

}  // namespace

TEST_F(F_OPERADOR_LISTATest, onlyThisDeclarantsCounterpartiesShowByCountryAndAClickChoosesALine)
{
    operador(kDeclarante, "FR", "FR12345678901", "ALPHA SARL");
    operador(kDeclarante, "AT", "ATU12345678", "GAMMA GMBH");
    operador(kDeclarante, "DE", "DE999999999", "BETA GMBH");
    operador(QStringLiteral("11111111H"), "IT", "IT00000000001", "DELTA SPA");
    abrir();
    ASSERT_EQ(form->lngFilas(), 3);
    EXPECT_EQ(form->grdOperadores()->Rows(), 4);
    EXPECT_EQ((QStringList{celda(1, 2), celda(2, 2), celda(3, 2)}),
              (QStringList{QStringLiteral("ATU12345678"), QStringLiteral("DE999999999"), QStringLiteral("FR12345678901")}));
    EXPECT_EQ(celda(2, 3), QStringLiteral("BETA GMBH"));
    EXPECT_TRUE(opcion(0)->isChecked());
    EXPECT_EQ(form->grdOperadores()->RowSel(), 1);

    FlexGrid *grid = form->grdOperadores();
    // The heading is the table's header: grid line 2 is the table's second row.
    const QRect celdaNombre = grid->visualItemRect(grid->item(1, 3));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, celdaNombre.center());
    eventos();
    EXPECT_EQ(grid->RowSel(), 2);
    form->cmd(0)->click();
    EXPECT_EQ(cajas().join(u'\n').toStdString(), "");
    ASSERT_TRUE(form->DatosGrabados.has_value());
    EXPECT_TRUE(form->booDescargado());
    EXPECT_TRUE(form->DatosGrabados->item(QStringLiteral("DECLARANTE")).toCollection()->sameAs(m_Declarante));
    EXPECT_TRUE(form->DatosGrabados->item(QStringLiteral("DECLARACION")).toCollection()->sameAs(m_Declaracion));
    EXPECT_EQ(operadorDevuelto("NIF"), QStringLiteral("DE999999999"));
    EXPECT_EQ(operadorDevuelto("NOMBRE"), QStringLiteral("BETA GMBH"));
    EXPECT_EQ(operadorDevuelto("COD_PAIS"), QStringLiteral("DE"));
}

TEST_F(F_OPERADOR_LISTATest, theSecondOptionHandsBackAnEmptyCounterparty)
{
    operador(kDeclarante, "FR", "FR12345678901", "ALPHA SARL");
    abrir();
    opcion(1)->click();
    form->cmd(0)->click();
    ASSERT_TRUE(form->DatosGrabados.has_value());
    EXPECT_EQ(operadorDevuelto("NIF"), QString());
    EXPECT_EQ(operadorDevuelto("NOMBRE"), QString());
}

TEST_F(F_OPERADOR_LISTATest, theFirstOptionOnAnEmptyGridStaysOpenAndEscapeHandsBackNothing)
{
    abrir();
    EXPECT_EQ(form->lngFilas(), 0);
    form->cmd(0)->click();
    EXPECT_FALSE(form->booDescargado());
    EXPECT_FALSE(form->DatosGrabados.has_value());
    QTest::keyClick(form->grdOperadores(), Qt::Key_Escape);
    EXPECT_TRUE(form->booDescargado());
    EXPECT_FALSE(form->DatosGrabados.has_value());
    EXPECT_TRUE(cajas().isEmpty());
}

TEST_F(F_OPERADOR_LISTATest, theDialogShowsItsCaptionsUncutInBothLanguages)
{
    QMap<QString, QString> castellano;
    for (const char *idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        delete form.data();
        form = new F_OPERADOR_LISTA;
        form->strIdioma = QString::fromLatin1(idioma);
        form->Datos.add(Variant(instancia(QStringLiteral("DECLARANTE"))), QStringLiteral("DECLARANTE"));
        form->Datos.add(Variant(instancia(QStringLiteral("DECLARACION"))), QStringLiteral("DECLARACION"));
        mostrar(form);
        EXPECT_EQ(defectosDisposicion(form, QStringLiteral("F_OPERADOR_LISTA")), QStringList());
        // None of its captions left in Castilian.
        if (*idioma == 'C')
            castellano = testsupport::textosVisibles(form);
        else
            EXPECT_EQ(testsupport::textosSinTraducir(castellano, testsupport::textosVisibles(form)), QStringList());
    }
}
