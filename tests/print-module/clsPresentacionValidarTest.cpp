// The checks of a whole presentation: the presenter's totals, one declarant per declaration,
// the online road's record limit and the online road's one exercise and period.
#include "RegistrosFixture.h"

using namespace zhm;
using namespace registros349;

namespace {

// Builds presentations in memory, with no record lines read: con adds a declaration and totales
// fills in what the presenter announces. The checks then see only the values written here.
class clsPresentacionValidar : public RegistrosFixture {
protected:
    // A declaration whose declarant holds these values, with `lineas` operation lines read.
    clsDeclaracion &con(const QString &nif, int32_t ejercicio, const QString &periodo, const QString &referencia,
                        int32_t lineas = 1)
    {
        clsDeclaracion &d = declaracion();
        Collection &datos = d.objDeclarante->colValores;
        EXPECT_TRUE(FuncionesEspecialesObjetos::booAgregarObjeto(m_objetos, QStringLiteral("DECLARANTE"), datos));
        // The values are written through this copy and it is never put back, so the helper depends
        // on copies of a Collection sharing their contents.
        Collection instancia = *datos.item(QStringLiteral("DECLARANTE")).toCollection();
        m_objetos.AsignarValor(QStringLiteral("DECLARANTE"), QStringLiteral("NIF_DECLARANTE"), nif, instancia);
        m_objetos.AsignarValor(QStringLiteral("DECLARANTE"), QStringLiteral("EJERCICIO"), ejercicio, instancia);
        m_objetos.AsignarValor(QStringLiteral("DECLARANTE"), QStringLiteral("PERIODO"), periodo, instancia);
        // The reference is set by hand because no record was loaded to bring it; the error lines
        // of the checks on a declaration carry it.
        d.strReferencia = referencia;
        // This count is what the presenter's total of relations is compared with, summed over the
        // declarations.
        d.objOperador->lngTotalOperadores = lineas;
        return d;
    }
    void totales(int32_t declarantes, int32_t relaciones)
    {
        // The PRESENTADOR instance must already be there, so presentacion() has to be called
        // before this.
        Collection presentador = *m_presentacion->objPresentador->colValores.item(QStringLiteral("PRESENTADOR")).toCollection();
        m_objetos.AsignarValor(QStringLiteral("PRESENTADOR"), QStringLiteral("TOT_DECLARANTES"), declarantes, presentador);
        m_objetos.AsignarValor(QStringLiteral("PRESENTADOR"), QStringLiteral("TOT_RELACIONES"), relaciones, presentador);
        m_objetos.AsignarValor(QStringLiteral("PRESENTADOR"), QStringLiteral("REFERENCIA_IMP"), QStringLiteral("PRES1"),
                               presentador);
        // These two entries take the place of the record lines of a loaded presenter. Without a
        // call to totales the presentation counts as having none, which changes the code of the
        // record limit below.
        m_presentacion->objPresentador->colRegistros = QStringList{QStringLiteral("0"), QStringLiteral("6")};
    }
};

// Two declarations of 2 and 3 lines give 2 declarants and 5 relations, the totals that tie.
TEST_F(clsPresentacionValidar, PresenterTotalsAgainstTheDeclarations)
{
    struct Caso {
        const char *nombre;
        QString segundoNif;
        int32_t declarantes, relaciones;
        QStringList codigos;
    };
    // Each row expects one code at most, which fixes the order of the checks. A repeated declarant
    // is told alone although 3 and 9 are both off, and a wrong number of declarants hides the
    // wrong relations. Only with 2 declarants does 6 against 5 give "847".
    const Caso casos[] = {
        {"totals tie", kNifDeclarante2, 2, 5, {}},
        {"one declarant twice, case and blanks aside", QStringLiteral(" b48000004"), 3, 9, {"864"}},
        {"declarants off", kNifDeclarante2, 3, 9, {"846"}},
        {"one record more announced", kNifDeclarante2, 2, 6, {"847"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        presentacion();
        totales(caso.declarantes, caso.relaciones);
        con(kNifDeclarante1, 2011, QStringLiteral("1T"), QStringLiteral("R1"), 2);
        con(caso.segundoNif, 2011, QStringLiteral("1T"), QStringLiteral("R2"), 3);
        EXPECT_EQ(m_presentacion->booValidar(), caso.codigos.isEmpty());
        const QList<LineaError> lineas = lineasError();
        QStringList vistos;
        for (const LineaError &l : lineas) {
            vistos << l.codigo;
            // Number 0 and the presenter's reference mark a finding on the whole presentation and
            // not on one declaration.
            EXPECT_EQ(l.numero, 0);
            EXPECT_EQ(l.referencia, QStringLiteral("PRES1"));
            EXPECT_EQ(l.tipo, QStringLiteral("GRV"));
        }
        EXPECT_EQ(vistos, caso.codigos);
    }
}

TEST_F(clsPresentacionValidar, OnlineRoadTakesAtMostFiftyThousandRecords)
{
    struct Caso {
        const char *nombre;
        QByteArray internet;
        bool presentador;
        int32_t registros;
        QStringList codigos;
    };
    // The limit itself passes and one more fails. The code depends on whether there is a
    // presenter, and without FICHEROINTERNET the same check lets 2,000,000 through.
    const Caso casos[] = {
        {"online, 50,000", "FICHEROINTERNET=/t/f.349\r\n", true, 50000, {}},
        {"online, 50,001", "FICHEROINTERNET=/t/f.349\r\n", true, 50001, {"885"}},
        {"online, 50,001, no presenter", "FICHEROINTERNET=/t/f.349\r\n", false, 50001, {"886"}},
        {"paper, 2,000,000", "", true, 2000000, {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        parametros(caso.internet);
        presentacion();
        if (caso.presentador)
            totales(1, 1);
        // The counter is raised in one step, as the check looks at the count and needs no records.
        m_presentacion->lngIncrNumRegDeclaracion(caso.registros);
        EXPECT_EQ(m_presentacion->booValidar_NumRegPresentacion(), caso.codigos.isEmpty());
        // The counter only grows: every later declaration is told again.
        EXPECT_EQ(m_presentacion->booValidar_NumRegPresentacion(), caso.codigos.isEmpty());
        const QList<LineaError> lineas = lineasError();
        // The rule ran twice, so each expected code must be there twice.
        EXPECT_EQ(lineas.size(), caso.codigos.size() * 2);
        for (const LineaError &l : lineas) {
            EXPECT_EQ(l.codigo, caso.codigos.value(0));
            EXPECT_EQ(l.numero, 0);
        }
    }
}

// Each declaration is compared with the first one, not with the one before it: R4 has the same
// period as R3 and is still told for it.
TEST_F(clsPresentacionValidar, OnlineDeclarationsShareTheFirstOnesExerciseAndPeriod)
{
    presentacion();
    con(kNifDeclarante1, 2011, QStringLiteral("1T"), QStringLiteral("R1"));
    EXPECT_TRUE(m_presentacion->booValidarEjercicioPeriodoXML());
    // " 1t" equals "1T", since blanks and case are ignored, so R2 leaves no line.
    con(kNifDeclarante2, 2011, QStringLiteral(" 1t"), QStringLiteral("R2"));
    con(kNifDeclarante3, 2011, QStringLiteral("2T"), QStringLiteral("R3"));
    con(kNifPersona, 2012, QStringLiteral("2T"), QStringLiteral("R4"));
    EXPECT_FALSE(m_presentacion->booValidarEjercicioPeriodoXML());
    const QList<LineaError> lineas = lineasError();
    QStringList vistos;
    for (const LineaError &l : lineas) {
        vistos << l.codigo + u'@' + l.referencia;
        EXPECT_EQ(l.numero, 0);
    }
    // R3 differs in the period alone. R4 differs in both, and its exercise (866) is told before
    // its period (865).
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("865@R3"), QStringLiteral("866@R4"), QStringLiteral("865@R4")}));
}

}  // namespace
