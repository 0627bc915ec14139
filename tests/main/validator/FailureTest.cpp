// Failures forced on purpose: a member that fails shows one box titled with its label (or none
// when it is silent), answers false, keeps the errors already added and goes on with its next
// step.
#include "ValidatorFixture.h"

#include "StorageEngine.h"
#include "TestSupport.h"

#include <QFile>

using clsGestorValidar349Fallos = ValidatorFixture;

namespace {

// Titles come back in the order the boxes were shown, so comparing the list with a one-element
// QStringList checks the number of boxes and their text at once.
QStringList titulos(const platform::ScriptedMessageBox &p_box)
{
    QStringList lista;
    for (const auto &mostrado : p_box.shown())
        lista << mostrado.title;
    return lista;
}

}  // namespace

// The province list loses one entry in the middle. Both province lookups fail once the search has
// to pass the gap, but only one of them tells the user.
TEST_F(clsGestorValidar349Fallos, aProvinceListWithAGapFailsThePostcodeLookupOnly)
{
    // The lists are taken by name at each call: replacing one reaches the validator.
    Collection conHueco = lista("PROVINCIAS").clone();
    // TREMORA has code 48, beyond K_30, so a search for it meets the gap; code 20 lies before it.
    // Without clone() the test would risk editing the list the fixture holds.
    ASSERT_TRUE(conHueco.remove(QStringLiteral("K_30")));
    ASSERT_TRUE(m_listas.replace(QStringLiteral("PROVINCIAS"), Variant(conHueco)));

    // NIF "1" is wrong on purpose. Its error 7 is registered before the lookups fail, which shows
    // that earlier errors survive a failing step.
    Collection representante = instancia(QStringLiteral("REPRESENTANTE"), {{"NIF", "1"},
                                                                          {"NOM", "ZUBIRI ARANA MIREN"},
                                                                          {"PRO", "TREMORA"},
                                                                          {"CPO", "48001"}});
    const auto errores = nuevaLista();
    EXPECT_FALSE(m_validador->booValidarRepresentante(representante, *errores, QStringLiteral("C")));
    // Errors 57 and 61 stem from the gap: TREMORA and 48001 agree with each other in the full
    // list. A failed lookup is thus registered like a value that was not found.
    EXPECT_EQ(registrados(*errores),
              (QStringList{"7|REPRESENTANTE|NIF|1", "57|REPRESENTANTE|PRO|TREMORA", "61|REPRESENTANTE|CPO|48001"}));
    // The province lookup is silent; the postcode lookup shows its failure.
    EXPECT_EQ(titulos(box()), QStringList{QStringLiteral("Validar Codigo Postal")});

    // The box keeps what earlier calls showed, so it has to be cleared before the silent lookup is
    // checked on its own.
    box().clear();
    bool encontrado = true;
    int32_t codigo = -1;
    EXPECT_FALSE(m_validador->booValidarProvincia(conHueco, QStringLiteral("TREMORA"), encontrado,
                                                  QStringLiteral("E"), codigo));
    EXPECT_TRUE(box().shown().isEmpty());
    // A postcode whose province comes before the gap is still found.
    EXPECT_TRUE(m_validador->booValidarCodigoPostal(conHueco, QStringLiteral("20001"), encontrado, codigo));
    // The province code is the leading two digits of the postcode: 20001 gives 20.
    EXPECT_EQ(codigo, 20);
    EXPECT_TRUE(box().shown().isEmpty());
}

// With a width of 0 the amount's cap cannot be worked out. The cap check then shows its box, while
// the other checks of the operation still register their errors.
TEST_F(clsGestorValidar349Fallos, anAmountWithoutDigitsFailsTheCapsAndTheRuleGoesOn)
{
    // A read database of the test's own whose operation amount has a width of 0.
    const QString ruta = rutaTemporal(QStringLiteral("QORVAR10.MDB"));
    // The UPDATE below changes the file, so it runs on a temporary copy and the distributed
    // database stays as it was for the other tests.
    ASSERT_TRUE(QFile::copy(testsupport::distFile(QStringLiteral("QORVAR10.MDB")), ruta));
    // QFile::copy carries the permissions over, so a read-only source would give a copy that the
    // UPDATE cannot write.
    QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
    clsInterfazAlmacDAO36 lectura;
    ASSERT_TRUE(lectura.booConectar(ruta, false, false));
    ASSERT_TRUE(lectura.booEjecutarSQL(
        QStringLiteral("UPDATE OBJETOS SET NUM = 0 WHERE OBJETO = 'OPERACION' AND CAMPO = 'BASE_IMP'"), true, true));
    clsgestorObjetos objetos;
    // The object definitions are loaded after the UPDATE; loaded earlier they would not be read
    // from the changed row.
    ASSERT_TRUE(objetos.booCargarGestorObjetos(*lectura.Dtb(), QStringLiteral("OBJETOS")));
    // This validator shares the lists and the write database with the fixture's one. The object
    // definitions are the single difference, so any difference in behaviour comes from the width.
    clsGestorValidar349 validador(m_listas, objetos, m_escritura);

    Collection operacion = instancia(QStringLiteral("OPERACION"), {{"COD_PAIS", "ES"},
                                                                 {"NIF_COM", "B12345674"},
                                                                 {"NOM", "ARRAIN SL"},
                                                                 {"CLAVE", "Z"},
                                                                 {"BASE_IMP", Currency::fromRaw(10000)}});
    const auto errores = nuevaLista();
    EXPECT_FALSE(validador.booValidarOperacion(operacion, QStringLiteral("1T"), 2011, *errores));
    // Code 47, which OperationRulesTest expects for an amount over its cap, does not appear: a cap
    // check that fails shows a box but registers nothing.
    EXPECT_EQ(registrados(*errores),
              (QStringList{"36|OPERACION|COD_PAIS|ES", "38|OPERACION|COD_PAIS|", "37|OPERACION|CLAVE|Z"}));
    EXPECT_EQ(titulos(box()), QStringList{QStringLiteral("Topes Importes")});

    // Without the fault the same operation shows nothing.
    box().clear();
    const auto otras = nuevaLista();
    EXPECT_FALSE(m_validador->booValidarOperacion(operacion, QStringLiteral("1T"), 2011, *otras));
    // Same operation, same errors: the two validators differ in the box and not in what they
    // register.
    EXPECT_EQ(registrados(*otras), registrados(*errores));
    EXPECT_TRUE(box().shown().isEmpty());
}

// The rule needs a representative entry in the data set even to look at the declarant, so it fails
// as a whole instead of registering an error.
TEST_F(clsGestorValidar349Fallos, aDataSetWithoutTheRepresentativeFailsTheDeclarantRule)
{
    const Collection declarante = instancia(QStringLiteral("DECLARANTE"),
                                            {{"NIF", "12345678Z"}, {"NOM", "GARCIA LOPEZ ANA"}, {"TIPO_CON", "D"}});
    const auto errores = nuevaLista();
    int16_t revision = 0;
    // The data set holds DECLARANTE alone.
    EXPECT_FALSE(m_validador->booValidarDeclarante(conjunto({{"DECLARANTE", declarante}}), *errores,
                                                   QStringLiteral("C"), revision));
    // False with an empty list means the check itself failed. A caller cannot take an empty error
    // list as proof that the declarant is valid.
    EXPECT_TRUE(registrados(*errores).isEmpty());
    EXPECT_EQ(titulos(box()), QStringList{QStringLiteral("booValidarDeclarante")});
}

// When the query fails, the storage interface has already told the user. The validator must not
// add a box with its own label, hence the count of 1 and the comparison of titles.
TEST_F(clsGestorValidar349Fallos, aWriteDatabaseWithoutCounterpartiesShowsOnlyTheStorageInterfacesBox)
{
    ASSERT_TRUE(m_escritura.booEjecutarSQL(QStringLiteral("DROP TABLE OPERADORES"), true, true));
    // Starts as true so that the false expected below proves the member resets it on failure.
    bool hay = true;
    EXPECT_FALSE(m_validador->booListaOperRect(QStringLiteral("12345678Z"), QStringLiteral("C"), hay));
    EXPECT_FALSE(hay);
    ASSERT_EQ(box().shown().size(), 1);
    EXPECT_NE(box().shown()[0].title, QStringLiteral("(Rorade349) Recuperar operación"));

    box().clear();
    QString nombre = QStringLiteral("previo");
    // Unlike booListaOperRect, this member answers true although its query failed. The emptied
    // name is the sole sign that nothing was read.
    EXPECT_TRUE(m_validador->booRecuperarOperador(QStringLiteral("FR"), QStringLiteral("123"), nombre));
    EXPECT_EQ(nombre, QString());
    ASSERT_EQ(box().shown().size(), 1);
    EXPECT_NE(box().shown()[0].title, QStringLiteral("Obtener operador"));
}

// Each call here fails for want of a list, a language or a field, and none may show a box. The
// answer and the output arguments carry the whole result.
TEST_F(clsGestorValidar349Fallos, silentMembersAnswerWithoutABox)
{
    // Without the period lists the exercise-and-period check answers as for an unlisted period.
    ASSERT_TRUE(m_listas.remove(QStringLiteral("PERIODOS")));
    int16_t mensaje = 0;
    QString propiedad;
    EXPECT_FALSE(m_validador->booValidarEjercicioPeriodo(2011, QStringLiteral("1T"), QString(), mensaje, propiedad));
    // The caller receives a message number and the property to blame, here 89 and COD_PERIODO,
    // instead of a registered error.
    EXPECT_EQ(mensaje, 89);
    EXPECT_EQ(propiedad, QStringLiteral("COD_PERIODO"));

    QString texto = QStringLiteral("TREM");
    EXPECT_FALSE(m_validador->booRecuperarRestoProvincia(lista("PROVINCIAS"), texto, QStringLiteral("F")));
    // On failure the typed text is kept. A completion that runs but matches nothing empties it, as
    // the rows in LookupTest expect.
    EXPECT_EQ(texto, QStringLiteral("TREM"));
    bool encontrado = false;
    int32_t codigo = 0;
    EXPECT_FALSE(m_validador->booValidarMunicipio(lista("MUNICIPIOS"), QStringLiteral("Tremora"), 48, encontrado,
                                                  QStringLiteral("F"), codigo));
    // The item is filed under the key K_1 but has no fields, so there is no CODIGO to read from
    // it.
    Collection sinCampos;
    sinCampos.add(Variant(Collection()), QStringLiteral("K_1"));
    EXPECT_FALSE(m_validador->booValidarSiglas(sinCampos, QStringLiteral("1")));
    EXPECT_FALSE(m_validador->booValidarClaveOp(sinCampos, QStringLiteral("1")));
    EXPECT_TRUE(box().shown().isEmpty());
}
