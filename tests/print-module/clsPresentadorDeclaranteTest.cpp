// The presenter's and the declarant's records: order, what is kept and counted, the import
// mark, and the person checks run once both records are in.
#include "RegistrosFixture.h"
#include "clsGestorMarImpMI.h"

using namespace registros349;

namespace {

// The name is also that of a type in zhm, so zhm is not opened in this file and its types are
// written with their prefix.
class clsPresentador : public RegistrosFixture {};
class clsDeclarante : public RegistrosFixture {
protected:
    // Reads the import mark from the declarant's instance, which must already be there. The tests
    // see "2" for a declaration the mark manager already knows and "1" for a new one.
    QString marca(zhm::clsDeclaracion &d)
    {
        QString valor;
        m_objetos.RecuperarValor(QStringLiteral("DECLARANTE"), QStringLiteral("MARCA_IMPORTACION"), valor,
                                 *d.objDeclarante->colValores.item(QStringLiteral("DECLARANTE")).toCollection());
        return valor;
    }
};

// Loads the presenter's "0" and "6" lines in order, then offers a third line that must leave
// everything as it was.
TEST_F(clsPresentador, BothRecordsAreKeptCountedAndChecked)
{
    zhm::clsPresentacion &p = presentacion();
    QString lineas = presentador(2, 2);
    QString cero = lineas.section(QStringLiteral("\r\n"), 0, 0);
    const QString seis = lineas.section(QStringLiteral("\r\n"), 1, 1);
    // Index 57 is column 58. The loader is given an X there and must keep the line with a C,
    // leaving the 57 characters before it alone.
    cero[57] = u'X';
    bool correcto = true;
    ASSERT_TRUE(p.objPresentador->booCargarRegistro(cero, QStringLiteral("0"), correcto));
    EXPECT_EQ(p.lngNumRegDeclaracion(), 1);
    ASSERT_TRUE(p.objPresentador->booCargarRegistro(seis, QStringLiteral("6"), correcto));
    // The presenter counts as one record of the presentation: its "0" raises the counter and its
    // "6" does not.
    EXPECT_EQ(p.lngNumRegDeclaracion(), 1);
    EXPECT_TRUE(correcto);
    ASSERT_EQ(p.objPresentador->colRegistros.size(), 2);
    EXPECT_EQ(p.objPresentador->colRegistros[0].at(57), u'C');
    EXPECT_EQ(p.objPresentador->colRegistros[0].left(57), cero.left(57));
    EXPECT_EQ(p.objPresentador->colRegistros[1], seis);
    // The reference is read back from the values loaded, so the later error line can carry it.
    EXPECT_EQ(p.strReferencia(), QStringLiteral("PRES000000001"));
    // A third line: "827", nothing kept, nothing counted.
    EXPECT_FALSE(p.objPresentador->booCargarRegistro(cero, QStringLiteral("0"), correcto));
    EXPECT_EQ(p.lngNumRegDeclaracion(), 1);
    EXPECT_EQ(p.objPresentador->colRegistros.size(), 2);
    const QList<LineaError> lineasVistas = lineasError();
    ASSERT_EQ(lineasVistas.size(), 1);
    EXPECT_EQ(lineasVistas[0].codigo, QStringLiteral("827"));
    EXPECT_EQ(lineasVistas[0].referencia, QStringLiteral("PRES000000001"));
    EXPECT_EQ(lineasVistas[0].numero, 0);
}

TEST_F(clsPresentador, OrderAndAPresenterOfOneDeclarant)
{
    struct Caso {
        const char *nombre;
        QStringList tipos;
        QString datos;
        bool correcto;
        QStringList codigos;
    };
    // The period takes columns 108 and 109, so the change below starts at index 107.
    QString uno = presentador(1, 1);
    // A presenter of one declarant is refused before its other rules (its period is wrong too).
    uno.replace(107, 2, QStringLiteral("5T"));
    // A line out of order is refused and leaves correcto alone, while a presenter that loads but
    // breaks a rule turns it to False. The third row gives "848" alone, although its period "5T"
    // is wrong too.
    const Caso casos[] = {
        {"second 0", {"0", "0"}, presentador(2, 2), true, {"827"}},
        {"6 first", {"6"}, presentador(2, 2), true, {"827"}},
        {"one declarant announced", {"0", "6"}, uno, false, {"848"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        zhm::clsPresentacion &p = presentacion();
        const QStringList lineas = caso.datos.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        bool correcto = true;
        // The answer of each load is not looked at here; the codes and correcto tell the result.
        for (const QString &tipo : caso.tipos)
            p.objPresentador->booCargarRegistro(tipo == QLatin1String("6") ? lineas[1] : lineas[0], tipo, correcto);
        EXPECT_EQ(correcto, caso.correcto);
        EXPECT_EQ(codigos(), caso.codigos);
        // The count depends on the first line alone. A "0" is counted even if the "6" after it is
        // refused or fails its rules, and a "6" that comes first counts for nothing.
        EXPECT_EQ(p.lngNumRegDeclaracion(), caso.tipos.value(0) == QLatin1String("0") ? 1 : 0);
    }
}

// A declarant's first record is taken when the presenter has either no lines or exactly two. One
// line means its "6" has not come, and three is more than it can have.
TEST_F(clsDeclarante, OrderOfTheRecordsAndThePresentersLines)
{
    struct Caso {
        const char *nombre;
        int lineasPresentador;
        bool ochoPrimero;
        QStringList codigos;
    };
    const Caso casos[] = {
        {"no presenter", 0, false, {}},
        {"presenter of two lines", 2, false, {}},
        {"presenter of one line", 1, false, {"827"}},
        {"presenter of three lines", 3, false, {"827"}},
        {"8 first", 0, true, {"804"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        zhm::clsPresentacion &p = presentacion();
        // Only the number of kept lines matters to this check, so their text can be anything.
        for (int i = 0; i < caso.lineasPresentador; ++i)
            p.objPresentador->colRegistros << QStringLiteral("linea");
        // The builder gives both lines of the declarant: index 0 is the "1" and index 1 the "8".
        const QStringList lineas = declarante(kNifDeclarante1, QStringLiteral("REF1"), 1, 100)
                                       .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        zhm::clsDeclaracion &d = declaracion();
        bool correcto = true;
        const bool ok = caso.ochoPrimero ? d.objDeclarante->booCargarRegistro(lineas[1], QStringLiteral("8"), correcto)
                                         : d.objDeclarante->booCargarRegistro(lineas[0], QStringLiteral("1"), correcto);
        EXPECT_EQ(ok, caso.codigos.isEmpty());
        // A refused record is neither kept nor counted, so the counter and the list stay in step.
        EXPECT_EQ(d.objDeclarante->colRegistros.size(), caso.codigos.isEmpty() ? 1 : 0);
        EXPECT_EQ(p.lngNumRegDeclaracion(), caso.codigos.isEmpty() ? 1 : 0);
        const QList<LineaError> vistas = lineasError();
        QStringList vistos;
        for (const LineaError &l : vistas) {
            vistos << l.codigo;
            // The line carries number 1, that of the declaration being loaded, even when the
            // presenter's lines are the cause.
            EXPECT_EQ(l.numero, 1);
        }
        EXPECT_EQ(vistos, caso.codigos);
    }
}

// One presentation takes two declarations, one already in the mark manager and one not, and then a
// third that breaks a rule.
TEST_F(clsDeclarante, ImportMarkWrongDeclarantAndExercise)
{
    clsGestorMarImpMI marcas;
    // The identifier is the tax number, the exercise and the period run together: "20111T" is 2011
    // and 1T.
    marcas.AgregarIdentificador(kNifDeclarante1 + QStringLiteral("20111T"));
    zhm::clsPresentacion &p = presentacion();
    // The manager has to be in place before the first "1" is loaded, because the mark is set with
    // that record.
    p.objGestorMarcas = &marcas;
    for (const QString &nif : {kNifDeclarante1, kNifDeclarante2}) {
        const QStringList lineas =
            declarante(nif, QStringLiteral("REF1"), 1, 100).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        zhm::clsDeclaracion &d = declaracion();
        bool correcto = true;
        ASSERT_TRUE(d.objDeclarante->booCargarRegistro(lineas[0], QStringLiteral("1"), correcto));
        EXPECT_EQ(marca(d), nif == kNifDeclarante1 ? QStringLiteral("2") : QStringLiteral("1"));
        EXPECT_FALSE(d.objDeclarante->booAdicionalCargado());
        ASSERT_TRUE(d.objDeclarante->booCargarRegistro(lineas[1], QStringLiteral("8"), correcto));
        // The "8" adds its values to the same instance and must not disturb the mark set by the
        // "1".
        EXPECT_EQ(marca(d), nif == kNifDeclarante1 ? QStringLiteral("2") : QStringLiteral("1"));
        EXPECT_TRUE(d.objDeclarante->booAdicionalCargado());
        EXPECT_TRUE(correcto);
        EXPECT_EQ(d.objDeclarante->lngEjercicio(), 2011);
    }
    // An "8" that loads but breaks a declarant rule: True, the declarant not correct.
    bool correcto = true;
    // The pair {9, kNifDeclarante2} overwrites column 9 of the "8" with another tax number, so it
    // no longer repeats the number of the "1" and gives "820".
    zhm::clsDeclaracion &d = declarada(declarante(kNifDeclarante3, QStringLiteral("REF3"), 1, 100, 0, 0, {},
                                                  {{9, kNifDeclarante2}}),
                                       &correcto);
    EXPECT_FALSE(correcto);
    EXPECT_TRUE(d.objDeclarante->booAdicionalCargado());
    EXPECT_EQ(codigos(), QStringList{QStringLiteral("820")});
    // Before any record: 0 and a box titled "EJERCICIO".
    zhm::clsDeclaracion &vacia = declaracion();
    EXPECT_EQ(vacia.objDeclarante->lngEjercicio(), 0);
    // The box was not cleared during the test, so this also shows that the loads above raised
    // none.
    ASSERT_EQ(m_box->shown().size(), 1);
    EXPECT_EQ(m_box->shown()[0].title, QStringLiteral("EJERCICIO"));
}

}  // namespace
