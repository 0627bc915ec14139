// The period dialog against a copy of the empty write database: its refusals, the sequences
// it gives, how it moves a declaration, and what it does when the database disagrees.

#include "F_PERIODO.h"
#include "entry/EntryFixture.h"
#include "entry/ValoresAnchos.h"

#include "TestSupport.h"

#include "ModeloComun.h"
#include "QORVA_MAIN.h"
#include "clsGestorValidar349.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

using platform::MsgAnswer;


namespace {

const QString kNif = QStringLiteral("01234567L");

// Positions (from 1) of the period combo: ORDEN of "PERIODOS_ORDEN".
constexpr int kEnero = 1, kFebrero = 2, kMarzo = 3, kMayo = 5, kPrimerTrimestre = 13;

class F_PERIODOTest : public VentanaTest<F_PERIODO> {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        declarante(kNif, QStringLiteral("ZUBIRI ARANA MIREN"));
    }
    // A dialog for a new declaration, or for the stored one of that key as the declaration
    // form opens it.
    F_PERIODO *abrir(int p_lngEjercicio = 0, const QString &p_strPeriodo = {}, int p_lngSecuencia = 0,
                     const QString &p_strIdioma = QStringLiteral("C"))
    {
        nueva(p_strIdioma);
        form->strNif = kNif;
        form->booAlta = p_strPeriodo.isEmpty();
        form->lngEjercicio = p_lngEjercicio;
        form->strPeriodo = p_strPeriodo;
        form->lngSecuencia = p_lngSecuencia;
        if (!p_strPeriodo.isEmpty()) {
            QString descripcion;
            bool encontrado = false;
            QString codigo = p_strPeriodo;
            QORVA_MAIN::objGestorValidar349->booRecuperarCodPeriodo(
                modelo::lista(QStringLiteral("PERIODOS")), descripcion, encontrado, p_strIdioma, codigo, true);
            form->strDescPeriodo = descripcion;
        }
        mostrar(form);
        return form;
    }
    // The user picks the period at that position.
    void elegirPeriodo(int p_intPosicion)
    {
        form->CboPeriodo()->setCurrentIndex(p_intPosicion - 1);
        emit form->CboPeriodo()->activated(p_intPosicion - 1);
    }
    void aceptar() { form->cmd(0)->click(); }
    QStringList declaraciones()
    {
        return filas(QStringLiteral("SELECT EJERCICIO, PERIODO, SECUENCIA, SUSTITUTIVA, CAMBIO_PERIODO FROM "
                                    "DECLARACIONES ORDER BY EJERCICIO, PERIODO, SECUENCIA"));
    }
};

}  // namespace

TEST_F(F_PERIODOTest, screensTheRulesRefuseAreShownAndStoreNothing)
{
    struct Caso {
        int ejercicio;  // of a stored declaration; 0 for a new one
        int periodo;    // position picked, 0 for none
        bool marca;
        int mensaje;
    };
    const Caso casos[] = {
        {0, 0, false, 89},
        {0, kPrimerTrimestre, true, 94},
        {0, kMarzo, true, 96},
        {2010, 0, false, 95},
    };
    declaracion(kNif, 2010, QStringLiteral("01"), 1);
    const QStringList antes = volcado();
    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        for (const Caso &caso : casos) {
            SCOPED_TRACE(idioma.toStdString() + " " + std::to_string(caso.mensaje));
            if (caso.ejercicio)
                abrir(caso.ejercicio, QStringLiteral("01"), 1, idioma);
            else
                abrir(0, {}, 0, idioma);
            if (caso.periodo)
                elegirPeriodo(caso.periodo);
            form->chk(0)->setChecked(caso.marca);
            aceptar();
            EXPECT_EQ(cajas(), QStringList{form->windowTitle() + u'|' + mensaje(QStringLiteral("CLS"), caso.mensaje, idioma)});
            EXPECT_FALSE(form->booDescargado());
            EXPECT_FALSE(form->booModificado);
            EXPECT_EQ(foco(), form->CboPeriodo());
        }
    }
    EXPECT_EQ(volcado(), antes);
}

TEST_F(F_PERIODOTest, newDeclarationsOfOnePeriodAreNumberedOneThenTwo)
{
    for (int i = 1; i <= 2; ++i) {
        abrir();
        EXPECT_EQ(form->CboEjercicio()->currentText(), QStringLiteral("2011"));
        EXPECT_EQ(form->CboPeriodo()->currentIndex(), -1);
        elegirPeriodo(kFebrero);
        if (i == 2)
            form->opt(2)->click();
        aceptar();
        EXPECT_TRUE(cajas().isEmpty());
        ASSERT_TRUE(form->booDescargado());
        EXPECT_TRUE(form->booModificado);
        EXPECT_TRUE(form->booAceptar);
        EXPECT_EQ(form->lngSecuencia, i);
        EXPECT_EQ(form->strPeriodo, QStringLiteral("02"));
        EXPECT_EQ(form->lngEjercicio, 2011);
        EXPECT_EQ(form->strTipoDec, i == 2 ? QStringLiteral("S") : QStringLiteral("N"));
    }
    EXPECT_EQ(declaraciones(), (QStringList{QStringLiteral("2011|02|1||"), QStringLiteral("2011|02|2|S|")}));
}

TEST_F(F_PERIODOTest, changingKindOrMarkKeepsTheSequenceChangingThePeriodMovesTheWholeDeclaration)
{
    declaracion(kNif, 2011, QStringLiteral("05"), 3);
    declaracion(kNif, 2011, QStringLiteral("02"), 1);
    operacion(kNif, 2011, QStringLiteral("05"), 3, QStringLiteral("FR"), QStringLiteral("12345678901"),
              QStringLiteral("E"), QStringLiteral("ARGIA SL"), QStringLiteral("100"));
    sql(QStringLiteral("INSERT INTO RECTIFICACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, COD_PAIS_D, "
                       "NIF_COM_D, CLAVE_D, EJERCICIO, PERIODO) VALUES (?, 2011, '05', 3, 'FR', '12345678901', "
                       "'E', 2011, '01')"),
        {kNif});

    abrir(2011, QStringLiteral("05"), 3);
    EXPECT_EQ(form->CboPeriodo()->currentIndex() + 1, 5);
    EXPECT_TRUE(form->opt(0)->isChecked());
    form->opt(2)->click();
    form->chk(0)->click();
    aceptar();
    ASSERT_TRUE(form->booModificado);
    EXPECT_EQ(form->lngSecuencia, 3);
    EXPECT_EQ(form->strMarcaMensual, QStringLiteral("X"));
    EXPECT_EQ(declaraciones(), (QStringList{QStringLiteral("2011|02|1||"), QStringLiteral("2011|05|3|S|X")}));

    // Reopened, it shows what was stored; moved to February it takes February's next sequence.
    abrir(2011, QStringLiteral("05"), 3);
    EXPECT_TRUE(form->opt(2)->isChecked());
    EXPECT_TRUE(form->chk(0)->isChecked());
    elegirPeriodo(kFebrero);
    aceptar();
    ASSERT_TRUE(form->booModificado);
    EXPECT_EQ(form->lngSecuencia, 2);
    EXPECT_EQ(declaraciones(), (QStringList{QStringLiteral("2011|02|1||"), QStringLiteral("2011|02|2|S|X")}));
    EXPECT_EQ(filas(QStringLiteral("SELECT PERIODO_DECL, SECUENCIA FROM OPERACIONES")), QStringList{QStringLiteral("02|2")});
    EXPECT_EQ(filas(QStringLiteral("SELECT PERIODO_DECL, SECUENCIA FROM RECTIFICACIONES")), QStringList{QStringLiteral("02|2")});
}

TEST_F(F_PERIODOTest, aSaveTheDatabaseRefusesKeepsTheDialogOpenAndReportsNothingStored)
{
    // A key taken meanwhile: the next sequence was read, another user stored it first.
    declaracion(kNif, 2011, QStringLiteral("01"), 1);
    abrir(2011, QStringLiteral("01"), 1);
    elegirPeriodo(kFebrero);
    sql(QStringLiteral("CREATE TRIGGER ocupar BEFORE UPDATE ON DECLARACIONES BEGIN "
                       "INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO, SECUENCIA) VALUES (NEW.NIF, 2011, '02', 1); END"));
    aceptar();
    EXPECT_EQ(cajas(), QStringList{modelo::strTituloAviso(QStringLiteral("C")) + u'|' + mensaje(QStringLiteral("CLS"), 2, QStringLiteral("C"))});
    EXPECT_FALSE(form->booDescargado());
    EXPECT_FALSE(form->booModificado);
    EXPECT_EQ(form->CboPeriodo()->currentIndex() + 1, kFebrero);
    sql(QStringLiteral("DROP TRIGGER ocupar"));

    // Another user deleted the declaration: the move finds no row.
    sql(QStringLiteral("DELETE FROM DECLARACIONES"));
    aceptar();
    EXPECT_EQ(cajas().size(), 1);
    EXPECT_FALSE(form->booDescargado());
    EXPECT_FALSE(form->booModificado);
    EXPECT_TRUE(declaraciones().isEmpty());
}

TEST_F(F_PERIODOTest, withoutTheNextSequenceNothingIsStored)
{
    abrir();
    elegirPeriodo(kEnero);
    sql(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    sql(QStringLiteral("ALTER TABLE DECLARACIONES RENAME COLUMN SECUENCIA TO SEC"));
    aceptar();
    const QStringList mostradas = cajas();
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_TRUE(mostradas.first().startsWith(QStringLiteral("Consulta SQL|")));
    EXPECT_FALSE(form->booDescargado());
    EXPECT_FALSE(form->booModificado);
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM DECLARACIONES")), QStringList{QStringLiteral("0")});
}

TEST_F(F_PERIODOTest, cancelAsksOnlyAfterAChangeTheMarkIncluded)
{
    declaracion(kNif, 2011, QStringLiteral("02"), 1);
    abrir(2011, QStringLiteral("02"), 1);
    form->cmd(1)->click();
    EXPECT_TRUE(form->booDescargado());
    EXPECT_TRUE(cajas().isEmpty());

    for (const bool marca : {true, false}) {
        abrir(2011, QStringLiteral("02"), 1);
        if (marca)
            form->chk(0)->click();
        else
            elegirPeriodo(kMayo);
        responder({MsgAnswer::Cancel});
        form->cmd(1)->click();
        EXPECT_EQ(cajas(), QStringList{form->windowTitle() + u'|' + mensaje(QStringLiteral("PAN"), 10, QStringLiteral("C"))});
        EXPECT_FALSE(form->booDescargado());
        // Yes stores the change as the accept does.
        responder({MsgAnswer::Yes});
        form->cmd(1)->click();
        cajas();
        EXPECT_TRUE(form->booDescargado());
        EXPECT_TRUE(form->booModificado);
    }
    EXPECT_EQ(declaraciones(), QStringList{QStringLiteral("2011|05|1||X")});
}

TEST_F(F_PERIODOTest, theDialogShowsItsLongestCaptionsUncutInBothLanguages)
{
    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        SCOPED_TRACE(idioma.toStdString());
        abrir(0, {}, 0, idioma);
        EXPECT_EQ(defectosDisposicion(form, QStringLiteral("F_PERIODO")), QStringList());
        // The period combo is as wide as its widest period.
        const QString periodo = valoresanchos::masAncha(form, QStringLiteral("PERIODOS"), idioma, false);
        EXPECT_GE(form->CboPeriodo()->width(), form->CboPeriodo()->fontMetrics().horizontalAdvance(periodo)) << periodo.toStdString();
    }
}
