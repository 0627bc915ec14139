// Loading the definition table, the getters of a property, defaults, the partida index, the
// property list and the text dump.

#include "CodePage.h"
#include "DefinicionesPrueba.h"
#include "MessageBox.h"
#include "StorageEngine.h"
#include "TestSupport.h"
#include "clsgestorObjetos.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using platform::MsgIcon;
using platform::ScopedMessageBox;

// Flattens a Collection into the texts of its values, in collection order, so that a whole list
// can be compared in one expectation. The keys are dropped; a test that cares about them has to
// ask the collection itself.
QStringList elementos(const Collection &lista)
{
    QStringList resultado;
    for (const auto &entrada : lista)
        resultado << entrada.value.toString();
    return resultado;
}

// Fills in only the three fields that place a row: its object, its property and its order. The
// rest keep the defaults of FilaDefinicion, so a test sets by hand just the fields it is about.
FilaDefinicion fila(const char *objeto, const char *campo, int orden)
{
    FilaDefinicion f;
    f.objeto = QString::fromLatin1(objeto);
    f.campo = QString::fromLatin1(campo);
    f.orden = orden;
    return f;
}

// Runs against the database found through distFile instead of a table built by the test, so the
// expected names, order and numbers below are tied to the contents of that file and have to change
// with it.
TEST(CargaDefiniciones, loadsTheObjectsOfTheReadDatabase)
{
    platform::EngineError error;
    auto db = platform::Database::open(testsupport::distFile(QStringLiteral("QORVAR10.MDB")), false, true, error);
    ASSERT_TRUE(db) << error.description.toStdString();
    ScopedMessageBox box;
    clsgestorObjetos gestor;
    ASSERT_TRUE(gestor.booCargarGestorObjetos(*db, QStringLiteral("OBJETOS")));
    EXPECT_EQ(box->texts(), QStringList());

    QStringList nombres;
    for (int i = 1; i <= gestor.lngNumObjetos(); ++i)
        nombres << gestor.strNombreObjeto(i);
    // The objects come out in alphabetical order and are numbered from 1. The properties of an
    // object, further down, are not alphabetical: COD_PAIS comes before CLAVE.
    EXPECT_EQ(nombres, (QStringList{"DATOS_ADICIONALES_R0", "DATOS_ADICIONALES_R1", "DATOS_ADICIONALES_R2",
                                    "DATOS_ADICIONALES_R6", "DATOS_ADICIONALES_R8", "DECLARACION", "DECLARANTE",
                                    "OPERACION", "OPERADOR", "PRESENTADOR", "RECTIFICACION", "REPRESENTANTE"}));
    Collection propiedades;
    // The object is asked for in lower case although it is listed as OPERACION. The lookups below
    // mix cases as well, for objects and for properties.
    gestor.ObtenerListaPropiedades(QStringLiteral("operacion"), propiedades);
    EXPECT_EQ(elementos(propiedades), (QStringList{"COD_PAIS", "NIF_COM", "NOM", "CLAVE", "BASE_IMP", "PAIS",
                                                   "NOM_CLAVE", "NIF_COMEXT", "MARCA"}));
    EXPECT_EQ(gestor.strTipoMemoria(QStringLiteral("Declaracion"), QStringLiteral("tot_base_oper")),
              QStringLiteral("CUR"));
    EXPECT_EQ(gestor.intDecimales(QStringLiteral("DECLARACION"), QStringLiteral("TOT_BASE_OPER")), 2);
    EXPECT_EQ(gestor.lngNumero(QStringLiteral("OPERACION"), QStringLiteral("NIF_COM")), 15);
    EXPECT_EQ(gestor.strDescripcion(QStringLiteral("OPERACION"), QStringLiteral("BASE_IMP"), QStringLiteral("E")),
              QStringLiteral("Zerga oinarria"));
    QString objeto, propiedad;
    // The index works backwards: box number 2 leads to the object and property that own it, and
    // both names are returned through the arguments.
    EXPECT_TRUE(gestor.booObtenerObjetoyPropiedadPorPartida(2, objeto, propiedad));
    EXPECT_EQ(objeto, QStringLiteral("DECLARACION"));
    EXPECT_EQ(propiedad, QStringLiteral("TOT_BASE_OPER"));

    Collection declaracion;
    EXPECT_TRUE(gestor.booCrearObjeto(QStringLiteral("DECLARACION"), declaracion));
    // Starts at 0 so that the 1 expected below can only come from RecuperarValor writing its
    // argument. Nothing assigns SECUENCIA in between, so that 1 is what booCrearObjeto put into
    // the new instance.
    Variant secuencia{int32_t(0)};
    gestor.RecuperarValor(QStringLiteral("DECLARACION"), QStringLiteral("SECUENCIA"), secuencia, declaracion);
    EXPECT_TRUE(secuencia.sameAs(Variant(int32_t(1))));
    EXPECT_EQ(box->texts(), QStringList());
}

// No rows is a valid table, not an error. The success named in the title is checked inside
// gestorCargado, which expects the load to return true without showing a box.
TEST(CargaDefiniciones, anEmptyTableLoadsNoObjectAndSucceeds)
{
    DefinicionesPrueba tabla;
    auto gestor = tabla.gestorCargado();
    EXPECT_EQ(gestor->lngNumObjetos(), 0);
    EXPECT_EQ(gestor->Objetos().count(), 0);
}

// One good load comes first, so the final count of 0 shows that a failed load also drops the
// definitions held before it. The caller is left with an empty manager, not with the old one.
TEST(CargaDefiniciones, aMissingTableFailsWithTheQueryServiceMessageAlone)
{
    DefinicionesPrueba tabla;
    tabla.agregar(fila("A", "X", 1));
    auto gestor = tabla.gestorCargado();
    ASSERT_EQ(gestor->lngNumObjetos(), 1);

    // Opened after gestorCargado, which has a box recorder of its own, so that only the failing
    // load is counted here. The single message means that the manager adds none to the one already
    // shown for the query.
    ScopedMessageBox box;
    EXPECT_FALSE(gestor->booCargarGestorObjetos(tabla.db(), QStringLiteral("NO_EXISTE")));
    EXPECT_EQ(box->shown().size(), 1);
    EXPECT_EQ(gestor->lngNumObjetos(), 0);
}

// The name is written between brackets in the statement; one with "]" could carry SQL of its own.
TEST(CargaDefiniciones, aTableNameThatWouldBreakOutOfItsBracketsIsRefused)
{
    DefinicionesPrueba tabla;
    tabla.agregar(fila("A", "X", 1));
    ScopedMessageBox box;
    clsgestorObjetos gestor;
    // The text begins with the name of a table that exists and has a row, so the refusal is due to
    // the bracket and not to a missing table. The count of 0 alone would not prove it, because a
    // condition that matches no row would also load nothing; the false result and the title do.
    EXPECT_FALSE(gestor.booCargarGestorObjetos(tabla.db(), QStringLiteral("OBJETOS] WHERE 1=0; --")));
    EXPECT_EQ(titulos(box), QStringList{"Cargar Gestor Objetos"});
    EXPECT_EQ(gestor.lngNumObjetos(), 0);
}

// DOS and dos are the same name, as case does not count. Loading B stops at its third row: UNO and
// DOS stay, dos is refused and TRES is never reached. C is still loaded, so the manager ends with
// two objects although the load returns false.
TEST(CargaDefiniciones, aRepeatedPropertyStopsItsObjectButNotTheLoad)
{
    DefinicionesPrueba tabla;
    tabla.agregar({fila("B", "UNO", 1), fila("B", "DOS", 2), fila("B", "dos", 3), fila("B", "TRES", 4),
                   fila("C", "X", 1)});
    ScopedMessageBox box;
    clsgestorObjetos gestor;
    EXPECT_FALSE(gestor.booCargarGestorObjetos(tabla.db(), QStringLiteral("OBJETOS")));
    // Two boxes for one fault, from the inside out: first the property that could not be added,
    // then the object it belongs to. Their order is part of what is checked.
    ASSERT_EQ(box->shown().size(), 2);
    EXPECT_EQ(box->shown()[0].title, QStringLiteral("Cargar Propiedad"));
    EXPECT_EQ(box->shown()[1].text, QStringLiteral("Error al cargar el objeto 'B'."));
    EXPECT_EQ(box->shown()[1].title, QStringLiteral("ZH61510_GOBJ"));
    EXPECT_EQ(box->shown()[1].icon, MsgIcon::None);

    Collection propiedades;
    gestor.ObtenerListaPropiedades(QStringLiteral("B"), propiedades);
    EXPECT_EQ(elementos(propiedades), (QStringList{"UNO", "DOS"}));
    // B counts as an object even though it is incomplete, which is why C has position 2.
    EXPECT_EQ(gestor.lngNumObjetos(), 2);
    EXPECT_EQ(gestor.strNombreObjeto(2), QStringLiteral("C"));
}

// The variable names follow the order of loading, not of insertion: the ZETA row is inserted
// first, but objects load by name, so ALFA claims number 7 and ZETA is refused. The blanks in " 7
// " are ignored, otherwise the two would not clash.
TEST(CargaDefiniciones, aRepeatedBoxNumberIsRefusedAndTheFirstKeepsIt)
{
    DefinicionesPrueba tabla;
    FilaDefinicion segunda = fila("ZETA", "IMPORTE", 1);
    segunda.partida = QStringLiteral("7");
    FilaDefinicion primera = fila("ALFA", "TOTAL", 1);
    primera.partida = QStringLiteral(" 7 ");
    FilaDefinicion otra = fila("ALFA", "OTRO", 2);
    otra.partida = QStringLiteral("8");
    tabla.agregar({segunda, primera, otra});
    ScopedMessageBox box;
    clsgestorObjetos gestor;
    EXPECT_FALSE(gestor.booCargarGestorObjetos(tabla.db(), QStringLiteral("OBJETOS")));
    ASSERT_EQ(box->shown().size(), 2);
    EXPECT_EQ(box->shown()[0].title, QStringLiteral("Agregar Indice"));
    EXPECT_EQ(box->shown()[0].text, QStringLiteral("Hay dos propiedades con el mismo número de partida '7'"));
    EXPECT_EQ(box->shown()[0].icon, MsgIcon::Information);
    EXPECT_EQ(box->shown()[1].text, QStringLiteral("Error al cargar el objeto 'ZETA'."));

    // The clash costs only the later claim. Number 7 still leads to ALFA, and 8, read from the row
    // after it, is indexed as usual.
    QString objeto, propiedad;
    EXPECT_TRUE(gestor.booObtenerObjetoyPropiedadPorPartida(7, objeto, propiedad));
    EXPECT_EQ(objeto, QStringLiteral("ALFA"));
    EXPECT_EQ(propiedad, QStringLiteral("TOTAL"));
    EXPECT_TRUE(gestor.booObtenerObjetoyPropiedadPorPartida(8, objeto, propiedad));
    // The refused property is still defined.
    EXPECT_EQ(gestor.strTipoMemoria(QStringLiteral("ZETA"), QStringLiteral("IMPORTE")), QStringLiteral("STR"));
}

// Unlike a repeated number, a text that cannot be read as a number is reported in one box and the
// load still returns true. The object is defined all the same.
TEST(CargaDefiniciones, aBoxNumberThatIsNotANumberIsLeftOutWithoutFailingTheLoad)
{
    DefinicionesPrueba tabla;
    FilaDefinicion mala = fila("A", "X", 1);
    mala.partida = QStringLiteral("siete");
    tabla.agregar({mala, fila("A", "Y", 2)});
    ScopedMessageBox box;
    clsgestorObjetos gestor;
    EXPECT_TRUE(gestor.booCargarGestorObjetos(tabla.db(), QStringLiteral("OBJETOS")));
    EXPECT_EQ(titulos(box), QStringList{"Partida"});
    EXPECT_EQ(gestor.lngNumObjetos(), 1);
}

TEST(CargaDefiniciones, aSecondLoadReplacesEveryDefinitionAndBoxNumber)
{
    DefinicionesPrueba tabla;
    FilaDefinicion conPartida = fila("A", "X", 1);
    conPartida.partida = QStringLiteral("5");
    tabla.agregar(conPartida);
    // WHERE 0 matches no row, so this copies the columns of OBJETOS and none of its contents. The
    // insert that follows names five columns and leaves the others null, so the second load also
    // has to cope with nulls.
    tabla.ejecutar(QStringLiteral("CREATE TABLE OTRA AS SELECT * FROM OBJETOS WHERE 0"));
    tabla.ejecutar(QStringLiteral("INSERT INTO OTRA (OBJETO, CAMPO, ORDEN, TIPO, PARTIDA) VALUES ('B', 'Y', 1, 'LNG', '6')"));
    auto gestor = tabla.gestorCargado();
    ScopedMessageBox box;
    EXPECT_TRUE(gestor->booCargarGestorObjetos(tabla.db(), QStringLiteral("OTRA")));
    EXPECT_EQ(gestor->lngNumObjetos(), 1);
    EXPECT_EQ(gestor->strNombreObjeto(1), QStringLiteral("B"));
    // Number 5 belonged to the first table. If the index were not emptied together with the
    // definitions, it would still point at a property of an object that is gone.
    EXPECT_FALSE(gestor->booExisteNumeroPartida(5));
    EXPECT_TRUE(gestor->booExisteNumeroPartida(6));
}

// The first row has blanks, small letters and mixed case on purpose, each in a different
// attribute. The second exists for its OBLIGATORIO value and for its position.
TEST(CargaDefiniciones, namesMatchWithoutCaseAndTextAttributesComeTrimmedInCapitals)
{
    DefinicionesPrueba tabla;
    FilaDefinicion f = fila("Declaracion", "Importe", 1);
    f.tipo = QStringLiteral(" cur ");
    f.tipoDato = QStringLiteral("importe");
    f.obligatorio = QStringLiteral(" s ");
    f.subPartida = QStringLiteral("x");
    f.desCas = QStringLiteral(" Importe total ");
    f.desEus = QStringLiteral("Zenbatekoa");
    FilaDefinicion g = fila("Declaracion", "Marca", 2);
    g.obligatorio = QStringLiteral("SI");
    tabla.agregar({f, g});
    auto gestor = tabla.gestorCargado();
    ScopedMessageBox box;
    EXPECT_EQ(gestor->strTipoMemoria(QStringLiteral("DECLARACION"), QStringLiteral("importe")), QStringLiteral("CUR"));
    EXPECT_EQ(gestor->strTipoDato(QStringLiteral("declaracion"), QStringLiteral("IMPORTE")), QStringLiteral("IMPORTE"));
    EXPECT_TRUE(gestor->booSubPartida(QStringLiteral("DECLARACION"), QStringLiteral("IMPORTE")));
    // A borrowed pointer: it does not keep the definition alive, so it may be used only while the
    // manager exists and is not loaded again, since a load replaces its definitions.
    clsDefinicionObjeto *definicion =
        gestor->Objetos().item(QStringLiteral("declaracion")).objectAs<clsDefinicionObjeto>().get();
    ASSERT_NE(definicion, nullptr);
    EXPECT_TRUE(definicion->booObligatorio(QStringLiteral("IMPORTE")));
    // " s " counts as yes but "SI" does not: once trimmed and capitalised the text has to be S
    // itself, not merely begin with it.
    EXPECT_FALSE(definicion->booObligatorio(QStringLiteral("MARCA")));
    // strPropiedad gives the name in capitals, although the row says Marca.
    // ObtenerListaPropiedades, in contrast, returns names as they were written.
    EXPECT_EQ(definicion->strPropiedad(2), QStringLiteral("MARCA"));
    // Descriptions come as stored; "E" in any case or with blanks is Basque, anything else Castilian.
    struct Idioma {
        const char *idioma;
        const char *esperado;
    };
    for (const Idioma &caso : {Idioma{" e ", "Zenbatekoa"}, Idioma{"E", "Zenbatekoa"}, Idioma{"C", " Importe total "},
                               Idioma{"EUS", " Importe total "}, Idioma{"", " Importe total "}}) {
        SCOPED_TRACE(caso.idioma);
        EXPECT_EQ(gestor->strDescripcion(QStringLiteral("DECLARACION"), QStringLiteral("IMPORTE"),
                                         QString::fromLatin1(caso.idioma)),
                  QString::fromLatin1(caso.esperado));
    }
    EXPECT_EQ(box->texts(), QStringList());

    // An unknown property: the definition's own box, the fallback.
    EXPECT_FALSE(definicion->booObligatorio(QStringLiteral("NADA")));
    EXPECT_EQ(titulos(box), QStringList{"Obligatorio"});
}

// How many boxes a getter shows for an unknown object depends on its kind of steps.
TEST(CargaDefiniciones, anUnknownObjectShowsTheBoxesOfEachGetterAndGivesTheFallback)
{
    // The object A exists only so that the manager is not empty; the lookups use NINGUNO. Each
    // block has its own recorder, so the titles of one getter cannot mix with those of the next.
    DefinicionesPrueba tabla;
    tabla.agregar(fila("A", "X", 1));
    auto gestor = tabla.gestorCargado();
    const QString o = QStringLiteral("NINGUNO");
    const QString p = QStringLiteral("X");
    {
        ScopedMessageBox box;
        EXPECT_EQ(gestor->lngNumero(o, p), 0);
        EXPECT_EQ(titulos(box), QStringList{"Numero"});
    }
    {
        ScopedMessageBox box;
        EXPECT_EQ(gestor->strTipoMemoria(o, p), QString());
        // The same title twice: this getter reports two failed steps for one unknown object, where
        // lngNumero above reports one.
        EXPECT_EQ(titulos(box), (QStringList{"Tipo", "Tipo"}));
    }
    {
        ScopedMessageBox box;
        EXPECT_EQ(gestor->strDescripcion(o, p, QStringLiteral("C")), QString());
        EXPECT_EQ(titulos(box), QStringList{"Obtener Descripción"});
    }
    {
        ScopedMessageBox box;
        EXPECT_TRUE(gestor->varValorDefecto(o, p).sameAs(Variant(QString())));
        EXPECT_EQ(titulos(box), QStringList{"Valor Por defecto de una Propiedad"});
    }
    {
        ScopedMessageBox box;
        Collection lista;
        // An entry placed beforehand shows that the list is left untouched when the object is
        // unknown. For a known object the list is emptied first, so a caller cannot count on an
        // empty list after a failure.
        lista.add(Variant(QStringLiteral("se queda")));
        gestor->ObtenerListaPropiedades(o, lista);
        EXPECT_EQ(titulos(box), (QStringList{"Obtener Lista Propiedades", "Obtener Lista Propiedades"}));
        EXPECT_EQ(elementos(lista), QStringList{"se queda"});
    }
}

// The numeric attributes are stored as text, so a row can hold something that is no number. The
// rows cover rounding, letters, nothing at all and a negative value.
TEST(CargaDefiniciones, numbersOfTheDefinitionRow)
{
    DefinicionesPrueba tabla;
    FilaDefinicion a = fila("A", "REDONDEA", 1);
    a.decimales = QStringLiteral("2.6");
    FilaDefinicion b = fila("A", "LETRAS", 2);
    b.decimales = QStringLiteral("dos");
    FilaDefinicion c = fila("A", "VACIO", 3);
    c.num = QString();
    FilaDefinicion d = fila("A", "NEGATIVO", 4);
    d.contador = QStringLiteral("-3");
    d.num = QStringLiteral("7.5");
    tabla.agregar({a, b, c, d});
    auto gestor = tabla.gestorCargado();
    const QString o = QStringLiteral("A");
    ScopedMessageBox box;
    // 2.6 rounds to 3 instead of being cut to 2. Letters in the decimals give 0 without a box,
    // which is gentler than what lngNumero does below with a length left empty.
    EXPECT_EQ(gestor->intDecimales(o, QStringLiteral("REDONDEA")), 3);
    EXPECT_EQ(gestor->intDecimales(o, QStringLiteral("LETRAS")), 0);
    EXPECT_EQ(gestor->intDecimales(o, QStringLiteral("VACIO")), 0);
    EXPECT_EQ(gestor->lngContador(o, QStringLiteral("NEGATIVO")), -3);
    EXPECT_EQ(gestor->lngNumero(o, QStringLiteral("NEGATIVO")), 8);
    EXPECT_EQ(gestor->lngPartida(o, QStringLiteral("VACIO")), 0);
    EXPECT_EQ(box->texts(), QStringList());

    // A length without text still answers 0, but it shows a box, so the 0 alone does not tell a
    // missing length from a stored one.
    EXPECT_EQ(gestor->lngNumero(o, QStringLiteral("VACIO")), 0);
    EXPECT_EQ(titulos(box), QStringList{"Longitud del campo"});
    box->clear();
    // An unknown property: the failed read, then the failed conversion of nothing.
    EXPECT_EQ(gestor->lngNumero(o, QStringLiteral("NADA")), 0);
    EXPECT_EQ(titulos(box), (QStringList{"Longitud del campo", "Longitud del campo"}));
    box->clear();
    // A failure is shown again on every call: it is never kept as an answer.
    EXPECT_EQ(gestor->lngNumero(o, QStringLiteral("VACIO")), 0);
    EXPECT_EQ(titulos(box), QStringList{"Longitud del campo"});
}

// Each case is a memory type, a default text, the decimals and the value expected. BOO accepts
// only a capital S once trimmed, so "s" is false here although OBLIGATORIO accepts it. LNG rounds
// halves to the even number, 7.5 to 8 but 6.5 to 6, and reads leading digits, "12abc" as 12. CUR
// rounds to its decimals, 1234.567 to 1234.57, and takes a comma as decimal mark. The unknown type
// XYZ ignores its text and gives the empty one.
TEST(CargaDefiniciones, defaultValuesByMemoryType)
{
    struct Caso {
        const char *tipo;
        const char *valorDefecto;
        const char *decimales;
        Variant esperado;
    };
    const Caso casos[] = {
        {"BOO", "S", "", Variant(true)},
        {"BOO", " S ", "", Variant(true)},
        {"BOO", "s", "", Variant(false)},
        {"BOO", "SI", "", Variant(false)},
        {"BOO", "", "", Variant(false)},
        {"LNG", "7.5", "", Variant(int32_t(8))},
        {"LNG", "6.5", "", Variant(int32_t(6))},
        {"LNG", "12abc", "", Variant(int32_t(12))},
        {"LNG", "", "", Variant(int32_t(0))},
        {"STR", "  con blancos  ", "", Variant(QStringLiteral("con blancos"))},
        {"STR", "", "", Variant(QString())},
        {"CUR", "", "2", Variant(Currency())},
        {"CUR", "1234.567", "2", Variant(*Currency::fromText(QStringLiteral("1234.57")))},
        {"cur", "12,5", "2", Variant(*Currency::fromText(QStringLiteral("12.5")))},
        {"XYZ", "algo", "", Variant(QString())},
    };
    DefinicionesPrueba tabla;
    int orden = 0;
    for (const Caso &caso : casos) {
        // Every case needs a name of its own, as a repeated one would stop the object. The blank
        // name given here is replaced at once by P plus the order: the seventh case, LNG "6.5",
        // becomes P7.
        FilaDefinicion f = fila("A", "", ++orden);
        f.campo = QStringLiteral("P%1").arg(orden);
        f.tipo = QString::fromLatin1(caso.tipo);
        f.valorDefecto = QString::fromLatin1(caso.valorDefecto);
        f.decimales = QString::fromLatin1(caso.decimales);
        tabla.agregar(f);
    }
    auto gestor = tabla.gestorCargado();
    ScopedMessageBox box;
    // The second pass rebuilds the names by counting again, so both loops must go through the
    // cases in the same order and start from 0.
    orden = 0;
    for (const Caso &caso : casos) {
        const QString campo = QStringLiteral("P%1").arg(++orden);
        SCOPED_TRACE(campo.toStdString() + " " + caso.tipo + " '" + caso.valorDefecto + "'");
        const Variant valor = gestor->varValorDefecto(QStringLiteral("a"), campo);
        EXPECT_TRUE(valor.sameAs(caso.esperado)) << valor.typeName().toStdString() << " "
                                                  << valor.toString().toStdString();
    }
    EXPECT_EQ(box->texts(), QStringList());
}

// Asks the definition directly, not through the manager. The value and the memory type are read
// separately and each failed read shows its own box, which explains the two different titles.
TEST(CargaDefiniciones, anUnknownPropertyHasTheEmptyTextAsDefaultAfterTwoBoxes)
{
    DefinicionesPrueba tabla;
    tabla.agregar(fila("A", "X", 1));
    auto gestor = tabla.gestorCargado();
    clsDefinicionObjeto *definicion = gestor->Objetos().item(QStringLiteral("A")).objectAs<clsDefinicionObjeto>().get();
    ScopedMessageBox box;
    EXPECT_TRUE(definicion->varValorDefecto(QStringLiteral("NADA")).sameAs(Variant(QString())));
    EXPECT_EQ(titulos(box), (QStringList{"Valor por defecto", "Tipo Memoria"}));
}

// Two properties without a box number load together without a clash, so having none is not a
// number that can be repeated. That is also why looking up 0 finds nothing, even though lngPartida
// answers 0 for such a property.
TEST(CargaDefiniciones, boxNumberLookups)
{
    DefinicionesPrueba tabla;
    FilaDefinicion f = fila("A", "CON_CASILLA", 1);
    f.partida = QStringLiteral("12");
    tabla.agregar({f, fila("A", "SIN_CASILLA", 2), fila("A", "OTRA_SIN", 3)});
    auto gestor = tabla.gestorCargado();
    ScopedMessageBox box;
    EXPECT_FALSE(gestor->booExisteNumeroPartida(0));
    EXPECT_TRUE(gestor->booExisteNumeroPartida(12));
    // Both start with a text to show that a failed lookup blanks them. The caller never keeps the
    // names from an earlier search, and no box warns about the failure; only the result does.
    QString objeto = QStringLiteral("antes"), propiedad = QStringLiteral("antes");
    EXPECT_FALSE(gestor->booObtenerObjetoyPropiedadPorPartida(99, objeto, propiedad));
    EXPECT_EQ(objeto, QString());
    EXPECT_EQ(propiedad, QString());
    EXPECT_FALSE(gestor->booObtenerObjetoyPropiedadPorPartida(0, objeto, propiedad));
    EXPECT_TRUE(box->shown().isEmpty());
}

// The rows are inserted as 2 and then 1, and the list comes back by ORDEN. The names keep the case
// they were stored in.
TEST(CargaDefiniciones, thePropertyListEmptiesTheCallersListFirst)
{
    DefinicionesPrueba tabla;
    tabla.agregar({fila("A", "Segunda", 2), fila("A", "primera", 1)});
    auto gestor = tabla.gestorCargado();
    Collection lista;
    lista.add(Variant(QStringLiteral("vieja")), QStringLiteral("K"));
    gestor->ObtenerListaPropiedades(QStringLiteral("A"), lista);
    EXPECT_EQ(elementos(lista), (QStringList{"primera", "Segunda"}));
    // The old entry had the key K and the new ones have none, so the names in this list can be
    // reached by position only.
    EXPECT_EQ(lista.key(1), QString());
}

TEST(CargaDefiniciones, replacingTheRowsOfADefinitionChangesItsAnswers)
{
    DefinicionesPrueba tabla;
    FilaDefinicion f = fila("A", "X", 1);
    f.num = QStringLiteral("4");
    tabla.agregar(f);
    auto gestor = tabla.gestorCargado();
    // Read once before the rows are replaced, so that the definition has already answered from the
    // old row. The 9 expected afterwards shows that the earlier 4 is not kept.
    EXPECT_EQ(gestor->lngNumero(QStringLiteral("A"), QStringLiteral("X")), 4);

    clsDefinicionObjeto *definicion = gestor->Objetos().item(QStringLiteral("A")).objectAs<clsDefinicionObjeto>().get();
    // A row is itself a collection, keyed by column name, and the rows are keyed by property name.
    // This one carries just the columns the two getters below need.
    Collection fila2;
    fila2.add(Variant(QStringLiteral("X")), QStringLiteral("CAMPO"));
    fila2.add(Variant(QStringLiteral("9")), QStringLiteral("NUM"));
    fila2.add(Variant(QStringLiteral("LNG")), QStringLiteral("TIPO"));
    Collection filas;
    filas.add(Variant(fila2), QStringLiteral("X"));
    definicion->setPropiedades(filas);
    EXPECT_EQ(gestor->lngNumero(QStringLiteral("A"), QStringLiteral("X")), 9);
    EXPECT_EQ(gestor->strTipoMemoria(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("LNG"));
}

TEST(CargaDefiniciones, theTextDumpWritesOneLinePerPropertyAndStopsAtAMissingOne)
{
    DefinicionesPrueba tabla;
    FilaDefinicion importe = fila("A", "IMPORTE", 2);
    importe.tipo = QStringLiteral("CUR");
    FilaDefinicion cuenta = fila("A", "CUENTA", 3);
    cuenta.tipo = QStringLiteral("LNG");
    tabla.agregar({fila("A", "NOMBRE", 1), importe, cuenta});
    auto gestor = tabla.gestorCargado();
    ScopedMessageBox box;
    Collection instancia;
    ASSERT_TRUE(gestor->booCrearObjeto(QStringLiteral("A"), instancia));
    // CUENTA is never assigned, so the 0 in its line is the default that booCrearObjeto gave it.
    gestor->AsignarValor(QStringLiteral("A"), QStringLiteral("NOMBRE"), Variant(QStringLiteral("Ñandú")), instancia);
    gestor->AsignarValor(QStringLiteral("A"), QStringLiteral("IMPORTE"),
                         Variant(*Currency::fromText(QStringLiteral("12.5"))), instancia);
    const QString fichero = QDir(tabla.carpeta()).filePath(QStringLiteral("KVO_A.TXT"));
    // The old content is 41 bytes and the first dump is 38, so writing over it without truncating
    // would leave the last 3 bytes behind and the comparison would fail.
    ASSERT_TRUE(testsupport::writeFile(fichero, "contenido anterior que debe desaparecer\r\n"));

    gestor->MostrarValoresObjeto(tabla.carpeta(), instancia, QStringLiteral("A"));
    EXPECT_EQ(platform::fromAnsi(testsupport::readFile(fichero)),
              QStringLiteral("NOMBRE=Ñandú\r\nIMPORTE=12.5\r\nCUENTA=0\r\n"));

    // CUENTA is defined but no longer in the instance. The dump ends before its line, keeps the
    // ones already written and shows no box.
    instancia.remove(QStringLiteral("CUENTA"));
    gestor->MostrarValoresObjeto(tabla.carpeta(), instancia, QStringLiteral("A"));
    // Compares raw bytes to pin the ANSI encoding, one byte for each accented letter. The literal
    // is split after \xD1 because the a that follows is also a hexadecimal digit and would be
    // taken into the escape.
    EXPECT_EQ(testsupport::readFile(fichero), QByteArray("NOMBRE=\xD1" "and\xFA\r\nIMPORTE=12.5\r\n"));
    EXPECT_TRUE(box->shown().isEmpty());

    gestor->MostrarValoresObjeto(tabla.carpeta(), instancia, QStringLiteral("../A"));
    EXPECT_FALSE(QFile::exists(QDir(tabla.carpeta()).filePath(QStringLiteral("../KVO_../A.TXT"))));
}

TEST(CargaDefiniciones, versionMembers)
{
    // The manager is never loaded here. Positions count from 1, so 0 is out of range by nature and
    // 1 because there are no objects; both give an empty name.
    clsgestorObjetos gestor;
    EXPECT_EQ(gestor.VersionMajor(), 1);
    EXPECT_EQ(gestor.VersionMinor(), 0);
    EXPECT_EQ(gestor.VersionRevision(), 0);
    EXPECT_FALSE(gestor.VersionPath().isEmpty());
    EXPECT_EQ(gestor.lngNumObjetos(), 0);
    EXPECT_EQ(gestor.strNombreObjeto(0), QString());
    EXPECT_EQ(gestor.strNombreObjeto(1), QString());
}

}  // namespace

namespace {

// The rows are a shared collection: a row swapped for another through it (the count unchanged)
// is what the definition answers from next, never the row it held before.
TEST(CargaDefiniciones, rowsChangedThroughTheSharedCollectionAreWhatTheDefinitionAnswers)
{
    // Hides the function of the same name above. It builds the row as the collection a definition
    // takes directly, so this test needs neither a table nor a manager.
    auto fila = [](const char *campo, const char *numero) {
        Collection f;
        f.add(Variant(QString::fromLatin1(campo)), QStringLiteral("CAMPO"));
        f.add(Variant(QStringLiteral("LNG")), QStringLiteral("TIPO"));
        f.add(Variant(QString::fromLatin1(numero)), QStringLiteral("NUM"));
        return f;
    };
    ScopedMessageBox box;
    clsDefinicionObjeto definicion;
    ASSERT_TRUE(definicion.booCargarPropiedad(fila("A", "5")));
    ASSERT_TRUE(definicion.booCargarPropiedad(fila("B", "7")));
    // This first answer matters: it gives the definition the chance to hold on to the row of A
    // before that row is taken away.
    EXPECT_EQ(definicion.lngNumero(QStringLiteral("a")), 5);
    Collection filas = definicion.Propiedades();
    // The rows go from A=5, B=7 to B=7, C=9. There are still two, but B has moved from the second
    // position to the first, so neither the count nor a remembered position can be relied on.
    ASSERT_TRUE(filas.remove(QStringLiteral("A")));
    filas.add(Variant(fila("C", "9")), QStringLiteral("C"));
    EXPECT_EQ(definicion.lngNumero(QStringLiteral("c")), 9);
    EXPECT_EQ(definicion.lngNumero(QStringLiteral("B")), 7);
    EXPECT_TRUE(box->shown().isEmpty());
    // A is gone, so the answer is 0 with a box. A 5 here would mean that the removed row was still
    // in use.
    EXPECT_EQ(definicion.lngNumero(QStringLiteral("a")), 0);
    EXPECT_FALSE(box->shown().isEmpty());
}

}  // namespace
