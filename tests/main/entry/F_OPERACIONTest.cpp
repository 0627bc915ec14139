// The operation window driven with the keyboard against a copy of the empty write database; what
// it shares with the rectification window (refusals, Cancel, widest values) is in VentanasOperacionTest.

#include "F_OPERACION.h"
#include "ctlTextBox.h"
#include "entry/EntryFixture.h"

#include "TestSupport.h"

#include "Mdi.h"
#include "ModeloComun.h"
#include "QORVA_MAIN.h"
#include "clsDeclaracion.h"
#include "clsDeclarante.h"
#include "clsOperacion.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

namespace {

const QString kNif = QStringLiteral("01234567L");
const QString kNifCom = QStringLiteral("12345678901");

class F_OPERACIONTest : public VentanaTest<F_OPERACION> {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        declarante(kNif, QStringLiteral("ZUBIRI ARANA MIREN"));
        declaracion(kNif, 2011, QStringLiteral("01"), 1);
        sql(QStringLiteral("INSERT INTO OPERADORES (NIF_DECL, NIF, COD_PAIS, NOMBRE) VALUES (?, ?, 'FR', 'argia sl')"),
            {kNif, kNifCom});
    }
    // A window for a new operation, or for the stored one of that key, as the operation list
    // opens it; the declaration's period description is in `p_strIdiomaLista`.
    F_OPERACION *abrir(const QString &p_strClave = {}, const QString &p_strIdioma = QStringLiteral("C"),
                       const QString &p_strIdiomaLista = QStringLiteral("C"))
    {
        nueva(p_strIdioma);
        Collection datos;
        EXPECT_TRUE(clsDeclarante().booObtenerDeclarante(datos, kNif));
        EXPECT_TRUE(clsDeclaracion().booObtenerDeclaracion(datos, 2011, QStringLiteral("01"), 1, p_strIdiomaLista));
        if (p_strClave.isEmpty()) {
            Collection operacion;
            clsOperacion().booNUEVA(operacion);
            datos.add(Variant(operacion), QStringLiteral("OPERACION"));
        } else {
            EXPECT_TRUE(clsOperacion().booObtenerOperacion(datos, QStringLiteral("FR"), kNifCom, p_strClave,
                                                           p_strIdiomaLista));
        }
        form->booAlta = p_strClave.isEmpty();
        form->Datos = datos;
        mostrar(form);
        return form;
    }
    QString etiqueta(int p_intIndice)
    {
        return form->findChild<QLabel *>(QStringLiteral("lblDat(%1)").arg(p_intIndice))->text();
    }
    QStringList operaciones()
    {
        return filas(QStringLiteral("SELECT PERIODO_DECL, COD_PAIS, NIF_COM, CLAVE, NOMBRE, BASE_IMP, '[' || COALESCE(TRIM(MARCA), '') || ']' "
                                    "FROM OPERACIONES ORDER BY CLAVE"));
    }
};

}  // namespace

TEST_F(F_OPERACIONTest, aNewOperationTypedWithTabIsCompletedAndStoredUnmarked)
{
    abrir();
    EXPECT_EQ(etiqueta(0), kNif);
    EXPECT_EQ(etiqueta(2), QStringLiteral("2011"));
    poner(0, QStringLiteral("f"));
    EXPECT_EQ(caja(0), QStringLiteral("FI"));  // the first country of the list that begins so
    EXPECT_EQ(etiqueta(4), QStringLiteral("FINLANDIA"));
    poner(0, QStringLiteral("fr"));
    EXPECT_EQ(caja(0), QStringLiteral("FR"));
    EXPECT_EQ(etiqueta(4), QStringLiteral("FRANCIA"));
    poner(1, kNifCom);
    EXPECT_EQ(caja(2), QStringLiteral("ARGIA SL"));  // proposed from the counterparty table
    poner(4, QStringLiteral("e"));
    EXPECT_EQ(etiqueta(5), QStringLiteral("ENTREGAS INTRACOMUNITARIAS DE BIENES"));
    poner(3, QStringLiteral("1234,5"));
    EXPECT_TRUE(cajas().isEmpty());

    form->cmd(0)->click();
    EXPECT_TRUE(cajas().isEmpty());
    ASSERT_TRUE(form->booDescargado());
    ASSERT_TRUE(form->DatosGrabados.has_value());
    EXPECT_EQ(operaciones().join(u';').toStdString(), "01|FR|12345678901|E|ARGIA SL|1234.5|[]");
    EXPECT_EQ(filas(QStringLiteral("SELECT COD_PAIS, NIF, NOMBRE FROM OPERADORES")),
              QStringList{QStringLiteral("FR|12345678901|argia sl")});
}

TEST_F(F_OPERACIONTest, typingTheFieldsInARowWithTabFillsEachInItsPlace)
{
    // From the country code on, the user types and presses Tab only: each Tab goes to the next
    // field, past the pick-list buttons, which come after the form's own buttons.
    abrir();
    form->txt(0)->setFocus();
    eventos();
    for (const QString &texto : {QStringLiteral("fr"), kNifCom, QStringLiteral("ARGIA BERRIA SL"), QStringLiteral("e"),
                                 QStringLiteral("1234,5")}) {
        teclear(foco(), texto);
        tab();
    }
    EXPECT_EQ(caja(0), QStringLiteral("FR"));
    EXPECT_EQ(caja(1), kNifCom);
    EXPECT_EQ(caja(2), QStringLiteral("ARGIA BERRIA SL"));
    EXPECT_EQ(caja(4), QStringLiteral("E"));
    EXPECT_EQ(foco(), form->cmd(0));
    EXPECT_TRUE(cajas().isEmpty());
    form->cmd(0)->click();
    ASSERT_TRUE(form->booDescargado());
    EXPECT_EQ(operaciones().join(u';').toStdString(), "01|FR|12345678901|E|ARGIA BERRIA SL|1234.5|[]");
}

TEST_F(F_OPERACIONTest, aTypedNameIsNeverReplacedAndUnknownCodesOpenTheirLists)
{
    alAbrirModal();
    abrir();
    poner(2, QStringLiteral("otro nombre"));
    poner(0, QStringLiteral("fr"));
    poner(1, kNifCom);
    EXPECT_EQ(caja(2), QStringLiteral("OTRO NOMBRE"));
    EXPECT_TRUE(m_modales.isEmpty());

    poner(0, QStringLiteral("x"));  // begins no country code
    EXPECT_EQ(caja(0), QString());
    EXPECT_EQ(m_modales.size(), 1);
    poner(4, QStringLiteral("z"));  // no such key: the list opens, the box keeps it
    EXPECT_EQ(m_modales.size(), 2);
    EXPECT_EQ(caja(4), QStringLiteral("Z"));
}

TEST_F(F_OPERACIONTest, aChangeIntoAStoredKeyIsRefusedAndTheOldRowKept)
{
    operacion(kNif, 2011, QStringLiteral("01"), 1, QStringLiteral("FR"), kNifCom, QStringLiteral("E"),
              QStringLiteral("ARGIA SL"), QStringLiteral("10"));
    operacion(kNif, 2011, QStringLiteral("01"), 1, QStringLiteral("FR"), kNifCom, QStringLiteral("S"),
              QStringLiteral("ARGIA SL"), QStringLiteral("20"));
    const QStringList antes = volcado();
    abrir(QStringLiteral("E"));
    EXPECT_EQ(caja(3), QStringLiteral("10,00"));
    poner(4, QStringLiteral("s"));
    form->cmd(0)->click();
    EXPECT_EQ(cajas(), QStringList{mensaje(QStringLiteral("VAL"), 12, QStringLiteral("C")) + u'|' +
                                   mensaje(QStringLiteral("CLS"), 12, QStringLiteral("C"))});
    EXPECT_FALSE(form->booDescargado());
    EXPECT_FALSE(form->DatosGrabados.has_value());
    EXPECT_EQ(volcado(), antes);
}

TEST_F(F_OPERACIONTest, theDeclarationKeepsItsPeriodWhenTheLanguageChangedSinceTheListLoadedIt)
{
    // The list loaded the declaration in Basque; the window works in Castilian.
    abrir({}, QStringLiteral("C"), QStringLiteral("E"));
    poner(0, QStringLiteral("fr"));
    poner(1, kNifCom);
    poner(4, QStringLiteral("e"));
    poner(3, QStringLiteral("5"));
    form->cmd(0)->click();
    ASSERT_TRUE(form->booDescargado()) << cajas().join(u'\n').toStdString();
    EXPECT_EQ(modelo::texto(modelo::instancia(form->Datos, QStringLiteral("DECLARACION")), QStringLiteral("COD_PERIODO")),
              QStringLiteral("01"));
    EXPECT_EQ(filas(QStringLiteral("SELECT PERIODO_DECL, CLAVE FROM OPERACIONES")), QStringList{QStringLiteral("01|E")});
}
