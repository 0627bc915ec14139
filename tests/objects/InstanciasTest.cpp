// Object instances: creation with defaults, typed reads and writes, emptiness, counters,
// the value list, copies and sets of instances.

#include "DefinicionesPrueba.h"
#include "MessageBox.h"
#include "TestSupport.h"
#include "clsgestorObjetos.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using platform::MsgIcon;
using platform::ScopedMessageBox;

// Object "OBJ": one property of each memory type, with defaults, plus one of an unknown type.
class InstanciasObjeto : public ::testing::Test {
protected:
    // Runs before each test, so every test gets its own table and manager and may change or empty
    // the definitions without affecting the next one.
    void SetUp() override
    {
        // Sets only what these tests vary. The length, the counters and the mandatory mark keep
        // the defaults of FilaDefinicion, which mean no counter and not mandatory unless a row
        // changes them below.
        auto fila = [](int orden, const char *campo, const char *tipo, const char *defecto) {
            FilaDefinicion f;
            f.objeto = QStringLiteral("OBJ");
            f.campo = QString::fromLatin1(campo);
            f.orden = orden;
            f.tipo = QString::fromLatin1(tipo);
            f.valorDefecto = QString::fromLatin1(defecto);
            f.decimales = QStringLiteral("2");
            return f;
        };
        FilaDefinicion importe = fila(1, "IMPORTE", "CUR", "10.5");
        importe.obligatorio = QStringLiteral("S");
        importe.contador = QStringLiteral("7");
        // The spaces around the default show that it is trimmed on creation. This is the one row
        // with descriptions of its own, which the value list test tells apart from the others.
        FilaDefinicion texto = fila(4, "TEXTO", "STR", " hola ");
        texto.obligatorio = QStringLiteral("S");
        texto.contador = QStringLiteral("-3");
        texto.desCas = QStringLiteral("Texto libre");
        texto.desEus = QStringLiteral("Testu librea");
        FilaDefinicion marca = fila(3, "MARCA", "BOO", " S ");
        marca.obligatorio = QStringLiteral("S");
        // CUENTA's default "12abc" has to be read as 12. OTRO has a type the manager does not
        // know, so creating an OBJ shows a box and leaves that property out: five definitions,
        // four items.
        m_tabla.agregar({importe, fila(2, "CUENTA", "LNG", "12abc"), marca, texto, fila(5, "OTRO", "XYZ", "")});
        // An object without the unknown type, for tests that need a creation or a copy to show no
        // box.
        FilaDefinicion sencillo;
        sencillo.objeto = QStringLiteral("SENCILLO");
        sencillo.campo = QStringLiteral("NOMBRE");
        m_tabla.agregar(sencillo);
        // The manager is loaded only after the last row has been added.
        m_gestor = m_tabla.gestorCargado();
    }

    // A new instance of OBJ; the box of the property of unknown type is expected.
    Collection nueva()
    {
        // This recorder takes the expected box, so a recorder opened later by the test starts
        // empty.
        ScopedMessageBox box;
        Collection instancia;
        // An EXPECT is needed here, because the ASSERT macros return without a value and cannot be
        // used in a function that returns one.
        EXPECT_TRUE(m_gestor->booCrearObjeto(o, instancia));
        EXPECT_EQ(box->texts(), QStringList{"Propiedad de tipo desconocido 'XYZ'"});
        return instancia;
    }

    const QString o = QStringLiteral("OBJ");
    // Members are destroyed in reverse order, so the manager goes before the database and the
    // folder it was loaded from.
    DefinicionesPrueba m_tabla;
    std::unique_ptr<clsgestorObjetos> m_gestor;
};

TEST_F(InstanciasObjeto, creationRefillsTheCallersCollectionWithEveryDefaultInOrder)
{
    Collection instancia;
    // One key foreign to the object and one of its own keys with a value of the wrong kind: both
    // must be gone after the creation.
    instancia.add(Variant(QStringLiteral("basura")), QStringLiteral("VIEJO"));
    instancia.add(Variant(int32_t(99)), QStringLiteral("IMPORTE"));
    // A copied Collection refers to the same items, so the sameAs check below proves that the
    // caller's collection was refilled in place and not replaced by another.
    const Collection mismaColeccion = instancia;
    ScopedMessageBox box;
    // Asked in lower case on purpose: object names are found regardless of case.
    EXPECT_TRUE(m_gestor->booCrearObjeto(QStringLiteral("obj"), instancia));
    ASSERT_EQ(box->shown().size(), 1);
    EXPECT_EQ(box->shown()[0].title, QStringLiteral("Crear Objeto"));
    EXPECT_EQ(box->shown()[0].text, QStringLiteral("Propiedad de tipo desconocido 'XYZ'"));
    EXPECT_TRUE(instancia.sameAs(mismaColeccion));
    // The keys follow ORDEN. OTRO is absent, yet the creation still answered true, so true does
    // not promise an item for every definition.
    EXPECT_EQ(instancia.keys(), (QStringList{"IMPORTE", "CUENTA", "MARCA", "TEXTO"}));
    // The default texts arrive converted to the memory type: "10.5" as an amount, "12abc" as 12, "
    // S " as true and " hola " without its spaces.
    EXPECT_TRUE(instancia.item(QStringLiteral("IMPORTE")).sameAs(Variant(cur("10.5"))));
    EXPECT_TRUE(instancia.item(QStringLiteral("CUENTA")).sameAs(Variant(int32_t(12))));
    EXPECT_TRUE(instancia.item(QStringLiteral("MARCA")).sameAs(Variant(true)));
    EXPECT_TRUE(instancia.item(QStringLiteral("TEXTO")).sameAs(Variant(QStringLiteral("hola"))));
}

TEST_F(InstanciasObjeto, creatingAnUnknownObjectLeavesTheCollectionAlone)
{
    Collection instancia;
    instancia.add(Variant(int32_t(1)), QStringLiteral("A"));
    ScopedMessageBox box;
    // The object is looked up before the collection is cleared, so a failure costs the caller
    // nothing. booCopiarObjeto behaves differently and leaves its destination empty.
    EXPECT_FALSE(m_gestor->booCrearObjeto(QStringLiteral("NINGUNO"), instancia));
    EXPECT_EQ(titulos(box), QStringList{"Crear Objeto"});
    EXPECT_EQ(instancia.count(), 1);
}

TEST_F(InstanciasObjeto, aWriteReplacesTheValueAtTheEndAndAReadGivesItBack)
{
    Collection instancia = nueva();
    ScopedMessageBox box;
    m_gestor->AsignarValor(o, QStringLiteral("importe"), Variant(cur("-3.25")), instancia);
    EXPECT_EQ(instancia.count(), 4);
    // A write moves the item to the last of the four places, so code must not rely on positions
    // after it. The comparison ignores the case, since the write used "importe".
    EXPECT_EQ(instancia.key(4).toUpper(), QStringLiteral("IMPORTE"));
    // The holder needs a value of the property's kind before the call, because a read checks the
    // holder's type first; an empty Variant would be refused.
    Variant leido{Currency()};
    // False comes back from a read that succeeded, so the answer must not be taken as a sign of
    // failure.
    EXPECT_FALSE(m_gestor->RecuperarValor(o, QStringLiteral("IMPORTE"), leido, instancia));
    EXPECT_TRUE(leido.sameAs(Variant(cur("-3.25"))));

    // Typed holders of the property's own kind.
    m_gestor->AsignarValor(o, QStringLiteral("CUENTA"), int32_t(-40), instancia);
    m_gestor->AsignarValor(o, QStringLiteral("MARCA"), false, instancia);
    m_gestor->AsignarValor(o, QStringLiteral("TEXTO"), QStringLiteral("adiós"), instancia);
    // The starting values differ from the ones expected, so a holder that the read left untouched
    // would be noticed.
    int32_t cuenta = 0;
    bool marca = true;
    QString texto;
    Currency importe;
    m_gestor->RecuperarValor(o, QStringLiteral("CUENTA"), cuenta, instancia);
    m_gestor->RecuperarValor(o, QStringLiteral("MARCA"), marca, instancia);
    m_gestor->RecuperarValor(o, QStringLiteral("TEXTO"), texto, instancia);
    m_gestor->RecuperarValor(o, QStringLiteral("IMPORTE"), importe, instancia);
    EXPECT_EQ(cuenta, -40);
    EXPECT_FALSE(marca);
    EXPECT_EQ(texto, QStringLiteral("adiós"));
    EXPECT_EQ(importe, cur("-3.25"));
    EXPECT_EQ(instancia.count(), 4);
    EXPECT_EQ(box->texts(), QStringList());
}

TEST_F(InstanciasObjeto, aValueOfAnotherKindIsRefusedAndTheOldValueStays)
{
    struct Caso {
        const char *propiedad;
        const char *tipo;
        Variant valor;
    };
    // The kinds must match exactly and nothing is converted: a 16-bit 5 is refused for LNG
    // although it would fit, and so is 2.0. For texts, an empty variant, a null and a date are all
    // refused.
    const Caso casos[] = {
        {"IMPORTE", "CUR", Variant(int32_t(5))},       {"IMPORTE", "CUR", Variant(2.5)},
        {"IMPORTE", "CUR", Variant(QStringLiteral("5"))}, {"CUENTA", "LNG", Variant(int16_t(5))},
        {"CUENTA", "LNG", Variant(cur("5"))},          {"CUENTA", "LNG", Variant(2.0)},
        {"MARCA", "BOO", Variant(int32_t(1))},         {"MARCA", "BOO", Variant(QStringLiteral("S"))},
        {"TEXTO", "STR", Variant()},                   {"TEXTO", "STR", Variant::null()},
        {"TEXTO", "STR", Variant(DateValue::today())},
    };
    Collection instancia = nueva();
    for (const Caso &caso : casos) {
        const QString propiedad = QString::fromLatin1(caso.propiedad);
        SCOPED_TRACE(propiedad.toStdString() + " <- " + caso.valor.typeName().toStdString());
        // Kept to compare after the refused write. Since a write replaces the item, the type must
        // be checked before the old one is removed.
        const Variant antes = instancia.item(propiedad);
        ScopedMessageBox box;
        m_gestor->AsignarValor(o, propiedad, caso.valor, instancia);
        ASSERT_EQ(box->shown().size(), 1);
        EXPECT_EQ(box->shown()[0].title, QStringLiteral("Asignar Valor"));
        EXPECT_EQ(box->shown()[0].text, QStringLiteral("Intenta asignar a la propiedad '%1' del objeto 'OBJ' una "
                                                       "variable que no es del tipo '%2'")
                                            .arg(propiedad, QString::fromLatin1(caso.tipo)));
        EXPECT_TRUE(instancia.item(propiedad).sameAs(antes));

        box->clear();
        // The same wrong kind is now used as the holder of a read, which must be refused in turn
        // and leave the holder as it was.
        Variant destino = caso.valor;
        m_gestor->RecuperarValor(o, propiedad, destino, instancia);
        ASSERT_EQ(box->shown().size(), 1);
        EXPECT_EQ(box->shown()[0].title, QStringLiteral("Recuperar Valor"));
        // Only the start of the text is checked, up to the property's name.
        EXPECT_TRUE(box->shown()[0].text.startsWith(QStringLiteral("Intenta recuperar la propiedad '%1'").arg(propiedad)));
        EXPECT_TRUE(destino.sameAs(caso.valor));
    }
    // One instance went through all the rows, so this shows that no refusal added or lost an item.
    EXPECT_EQ(instancia.count(), 4);
}

TEST_F(InstanciasObjeto, writingAPropertyTheInstanceLacksAddsNothing)
{
    Collection instancia = nueva();
    ScopedMessageBox box;
    // Two ways to miss: a property the object does not define, and an object that does not exist.
    // The second uses the name of a real property of OBJ, whose value must stay "hola".
    m_gestor->AsignarValor(o, QStringLiteral("NUEVA"), Variant(QStringLiteral("x")), instancia);
    m_gestor->AsignarValor(QStringLiteral("NINGUNO"), QStringLiteral("TEXTO"), Variant(QStringLiteral("x")), instancia);
    EXPECT_EQ(titulos(box), (QStringList{"Asignar Valor", "Asignar Valor"}));
    EXPECT_EQ(instancia.count(), 4);
    EXPECT_FALSE(instancia.contains(QStringLiteral("NUEVA")));
    EXPECT_TRUE(instancia.item(QStringLiteral("TEXTO")).sameAs(Variant(QStringLiteral("hola"))));

    box->clear();
    // The holder is a text, as the property requires, so the box can only come from the missing
    // item and not from the type check.
    Variant leido{QStringLiteral("sin cambio")};
    instancia.remove(QStringLiteral("TEXTO"));
    m_gestor->RecuperarValor(o, QStringLiteral("TEXTO"), leido, instancia);
    EXPECT_EQ(titulos(box), QStringList{"Recuperar Valor"});
    EXPECT_TRUE(leido.sameAs(Variant(QStringLiteral("sin cambio"))));

    // A property of the object with a value of its type, which the instance lacks.
    box->clear();
    m_gestor->AsignarValor(o, QStringLiteral("TEXTO"), Variant(QStringLiteral("x")), instancia);
    EXPECT_EQ(titulos(box), QStringList{"Asignar Valor"});
    // Three is the four created items less the TEXTO removed above; the write did not bring it
    // back.
    EXPECT_EQ(instancia.count(), 3);
    EXPECT_FALSE(instancia.contains(QStringLiteral("TEXTO")));
}

TEST_F(InstanciasObjeto, emptinessAndMandatoryData)
{
    Collection instancia = nueva();
    ScopedMessageBox box;
    EXPECT_FALSE(m_gestor->booVacio(o, QStringLiteral("IMPORTE"), instancia));
    EXPECT_FALSE(m_gestor->booVacio(o, QStringLiteral("MARCA"), instancia));
    m_gestor->AsignarValor(o, QStringLiteral("IMPORTE"), Variant(Currency()), instancia);
    m_gestor->AsignarValor(o, QStringLiteral("CUENTA"), Variant(int32_t(0)), instancia);
    // A text made only of spaces is accepted by the write and counts as empty afterwards.
    m_gestor->AsignarValor(o, QStringLiteral("TEXTO"), Variant(QStringLiteral("   ")), instancia);
    m_gestor->AsignarValor(o, QStringLiteral("MARCA"), Variant(false), instancia);
    EXPECT_TRUE(m_gestor->booVacio(o, QStringLiteral("IMPORTE"), instancia));
    EXPECT_TRUE(m_gestor->booVacio(o, QStringLiteral("CUENTA"), instancia));
    EXPECT_TRUE(m_gestor->booVacio(o, QStringLiteral("TEXTO"), instancia));
    // False is a value like true, so a yes/no property is not reported as empty and its mandatory
    // mark has no effect.
    EXPECT_FALSE(m_gestor->booVacio(o, QStringLiteral("MARCA"), instancia));

    EXPECT_TRUE(m_gestor->booErrorDatoObligatorio(o, QStringLiteral("IMPORTE"), instancia));
    EXPECT_TRUE(m_gestor->booErrorDatoObligatorio(o, QStringLiteral("TEXTO"), instancia));
    EXPECT_FALSE(m_gestor->booErrorDatoObligatorio(o, QStringLiteral("CUENTA"), instancia));  // not mandatory
    EXPECT_FALSE(m_gestor->booErrorDatoObligatorio(o, QStringLiteral("MARCA"), instancia));   // never empty
    EXPECT_EQ(box->texts(), QStringList());

    // The unknown type is reported and the answer is false. The same goes for an unknown object
    // below, so a false here does not prove that there is data.
    EXPECT_FALSE(m_gestor->booVacio(o, QStringLiteral("OTRO"), instancia));
    EXPECT_EQ(titulos(box), QStringList{"Gestor de Objetos"});
    EXPECT_EQ(box->texts(),
              QStringList{"La propiedad 'OTRO' del objeto 'OBJ' tiene un tipo desconocido 'XYZ'"});
    box->clear();
    EXPECT_FALSE(m_gestor->booErrorDatoObligatorio(QStringLiteral("NINGUNO"), QStringLiteral("TEXTO"), instancia));
    EXPECT_EQ(titulos(box), QStringList{"Comprobar campo vacío"});
}

TEST_F(InstanciasObjeto, theMandatoryDataWalkStopsAtEachPropertyThatFailsInOrder)
{
    Collection instancia = nueva();
    ScopedMessageBox box;
    m_gestor->AsignarValor(o, QStringLiteral("IMPORTE"), Variant(Currency()), instancia);
    m_gestor->AsignarValor(o, QStringLiteral("CUENTA"), Variant(int32_t(0)), instancia);
    m_gestor->AsignarValor(o, QStringLiteral("TEXTO"), Variant(QStringLiteral("   ")), instancia);
    // CUENTA appears twice: once at the place of its own row and once at the fifth place, where
    // the row of OTRO stands. It is empty but not mandatory, so neither should be reported.
    const QStringList propiedades{"IMPORTE", "CUENTA", "MARCA", "TEXTO", "CUENTA"};
    QStringList vacias;
    qsizetype posicion = 0;
    // Each true leaves posicion just after the property that failed, which is why its name is at
    // posicion - 1. Here the walk stops at 1 for IMPORTE, then at 4 for TEXTO, and the last call
    // runs on to 5 and answers false.
    while (m_gestor->siguienteErrorDatoObligatorio(o, propiedades, posicion, instancia))
        vacias << propiedades[posicion - 1];
    EXPECT_EQ(vacias, (QStringList{"IMPORTE", "TEXTO"}));
    EXPECT_EQ(posicion, propiedades.size());
    // Asking for the properties one at a time must give the same result as the walk.
    for (const QString &propiedad : propiedades)
        EXPECT_EQ(m_gestor->booErrorDatoObligatorio(o, propiedad, instancia), vacias.contains(propiedad)) << propiedad.toStdString();
    EXPECT_TRUE(box->shown().isEmpty());

    // Names away from their rows' positions are found by name.
    const QStringList desordenadas{"MARCA", "TEXTO", "IMPORTE", "CUENTA"};
    vacias.clear();
    // The first walk left the position at the end of its list; without this the second would not
    // start from its first name.
    posicion = 0;
    while (m_gestor->siguienteErrorDatoObligatorio(o, desordenadas, posicion, instancia))
        vacias << desordenadas[posicion - 1];
    EXPECT_EQ(vacias, (QStringList{"TEXTO", "IMPORTE"}));
    EXPECT_TRUE(box->shown().isEmpty());

    // An unknown object shows the failed lookup once per property, as asked one by one.
    posicion = 0;
    // A single call goes over all five names, because no failed lookup counts as an empty
    // mandatory property and stops it.
    EXPECT_FALSE(m_gestor->siguienteErrorDatoObligatorio(QStringLiteral("NINGUNO"), propiedades, posicion, instancia));
    EXPECT_EQ(posicion, propiedades.size());
    EXPECT_EQ(titulos(box), QStringList(propiedades.size(), QStringLiteral("Comprobar campo vacío")));
}

// The mandatory-data test answers as its two steps do (mark, then emptiness), boxes included,
// for every memory type and every kind of item an instance may hold.
TEST(DatoObligatorio, answersAsTheMarkAndTheEmptinessTestTogether)
{
    auto fila = [](int orden, const char *campo, const char *tipo, const char *obligatorio) {
        FilaDefinicion f;
        f.objeto = QStringLiteral("OBL");
        f.campo = QString::fromLatin1(campo);
        f.orden = orden;
        f.tipo = QString::fromLatin1(tipo);
        f.obligatorio = QString::fromLatin1(obligatorio);
        return f;
    };
    DefinicionesPrueba tabla;
    // The rows cover the four memory types as mandatory, one of an unknown type and one that is
    // not mandatory. The mark of CUENTA has spaces and a small letter.
    tabla.agregar({fila(1, "IMPORTE", "CUR", "S"), fila(2, "CUENTA", "LNG", " s "), fila(3, "MARCA", "BOO", "S"),
                   fila(4, "TEXTO", "STR", "S"), fila(5, "OTRO", "XYZ", "S"), fila(6, "LIBRE", "STR", "N")});
    const auto gestor = tabla.gestorCargado();
    const QString o = QStringLiteral("OBL");
    // Only a plain pointer is kept. The definition stays alive through the manager's own
    // collection, so gestor must outlive its use.
    auto *definicion = gestor->Objetos().item(o).objectAs<clsDefinicionObjeto>().get();
    ASSERT_NE(definicion, nullptr);

    // Every value is tried in every property, so most pairs hold an item of the wrong kind. The
    // texts mix several Unicode spaces, near-spaces, zeros and digits. The list does not say which
    // ones are empty: the expected answer is worked out by the two separate calls below.
    const std::vector<Variant> valores{Variant(Currency()),
                                       Variant(cur("0.01")),
                                       Variant(cur("-7")),
                                       Variant(int32_t(0)),
                                       Variant(int32_t(-5)),
                                       Variant(false),
                                       Variant(QString()),
                                       Variant(QStringLiteral("   ")),
                                       Variant(QString::fromUtf8("\u00A0\u3000\t")),
                                       Variant(QStringLiteral(" x ")),
                                       Variant(QStringLiteral("NOMBRE                ")),
                                       Variant(QString::fromUtf8("\u2028 \u200B")),
                                       Variant(QString::fromUtf8("\u2028\u0085 ")),
                                       Variant(QString::fromUtf8("ñ")),
                                       Variant(QStringLiteral("0")),
                                       Variant(QStringLiteral("000000000")),
                                       Variant(QStringLiteral("000000001")),
                                       Variant(QStringLiteral("2011")),
                                       Variant(QStringLiteral("0000000000")),
                                       Variant(QStringLiteral("99999999999")),
                                       Variant(QStringLiteral(" 00")),
                                       Variant(QStringLiteral("0.00")),
                                       Variant(QString::fromUtf8("\u0660\u0661")),
                                       Variant(),
                                       Variant::null()};
    // Two names differ in case from the keys of the instance, and NINGUNA is not defined at all.
    const QStringList propiedades{"IMPORTE", "cuenta", "MARCA", "Texto", "OTRO", "LIBRE", "NINGUNA"};
    for (const QString &propiedad : propiedades) {
        const QString mayusculas = propiedad.toUpper();
        const QString fija(mayusculas.constData(), mayusculas.size());  // not shared with the name
        // Runs one step past the last index on purpose: with 25 values there are 26 rounds, and
        // the last has no value to add.
        for (size_t v = 0; v <= valores.size(); ++v) {
            SCOPED_TRACE(propiedad.toStdString() + " value " + std::to_string(v));
            // The layout changes every round, so the slot where the property was found the
            // round before holds another key (one of the same length too), or is past the end.
            // The key is the same text for three rounds, then a copy of its letters for three.
            Collection instancia;
            // The property lands in second place for 0 (after ANTES), in third for 1 (after ANTES
            // and the filler) and in first for 2. Three rounds in a row therefore never find it in
            // the same place.
            const size_t forma = v % 3;
            const QString clave = (v / 3) % 2 ? QString(fija.constData(), fija.size()) : fija;
            const auto agregarPropiedad = [&] {
                if (v < valores.size())  // the last round: the instance lacks the property
                    instancia.add(valores[v], clave);
            };
            if (forma == 2)
                agregarPropiedad();
            instancia.add(Variant(QStringLiteral("relleno")), QStringLiteral("ANTES"));
            if (forma == 1)
                instancia.add(Variant(QStringLiteral("relleno")), QString(propiedad.size(), u'Q'));
            if (forma != 2)
                agregarPropiedad();
            ScopedMessageBox esperado;
            // The && matters for the boxes: when the property is not mandatory, booVacio is not
            // called and none of its boxes is expected.
            const bool respuesta =
                definicion->booObligatorio(propiedad) && gestor->booVacio(o, propiedad, instancia);
            // Copied before the clear on the next line, which would otherwise empty the list
            // needed for the comparison.
            const auto cajasEsperadas = esperado->shown();
            esperado->clear();
            ScopedMessageBox box;
            EXPECT_EQ(gestor->booErrorDatoObligatorio(o, propiedad, instancia), respuesta);
            // An ASSERT, because the loop below uses the same index in both lists.
            ASSERT_EQ(box->shown().size(), cajasEsperadas.size());
            for (qsizetype i = 0; i < cajasEsperadas.size(); ++i) {
                EXPECT_EQ(box->shown()[i].title, cajasEsperadas[i].title);
                EXPECT_EQ(box->shown()[i].text, cajasEsperadas[i].text);
            }
        }
    }
}

// A property is found again through the text it was asked by: a borrowed text whose letters
// change in place, and a text of the caller's own changed after the lookup, each find the
// property their letters now name.
TEST(DatoObligatorio, aNameAskedAgainThroughTheSameTextFollowsItsLetters)
{
    auto fila = [](int orden, const char *campo, const char *tipo) {
        FilaDefinicion f;
        f.objeto = QStringLiteral("OBL");
        f.campo = QString::fromLatin1(campo);
        f.orden = orden;
        f.tipo = QString::fromLatin1(tipo);
        return f;
    };
    DefinicionesPrueba tabla;
    tabla.agregar({fila(1, "TEXTO", "STR"), fila(2, "MARCA", "BOO"), fila(3, "CUENTA", "LNG")});
    const auto gestor = tabla.gestorCargado();
    auto *definicion = gestor->Objetos().item(QStringLiteral("OBL")).objectAs<clsDefinicionObjeto>().get();
    ASSERT_NE(definicion, nullptr);
    ScopedMessageBox box;

    // fromRawData makes no copy: the text reads straight from this array, which must outlive it.
    // The 5 leaves out the closing null.
    char16_t letras[] = u"TEXTO";
    const QString prestado = QString::fromRawData(reinterpret_cast<const QChar *>(letras), 5);
    EXPECT_EQ(definicion->strTipoMemoria(prestado), QStringLiteral("STR"));
    // Asked twice so that the second answer can come from what was remembered at the first.
    EXPECT_EQ(definicion->strTipoMemoria(prestado), QStringLiteral("STR"));
    // MARCA has five letters as well, so the address and the length stay the same and only the
    // contents change. A lookup that trusted the address and length alone would still answer STR.
    std::copy_n(u"MARCA", 5, letras);
    EXPECT_EQ(definicion->strTipoMemoria(prestado), QStringLiteral("BOO"));

    QString propio = QString::fromLatin1("TEXTO");
    EXPECT_EQ(definicion->strTipoMemoria(propio), QStringLiteral("STR"));
    EXPECT_EQ(definicion->strTipoMemoria(propio), QStringLiteral("STR"));
    // The replacement has the same length, so the text can be changed in its own buffer and keep
    // its address.
    propio.replace(0, 5, QStringLiteral("MARCA"));
    EXPECT_EQ(definicion->strTipoMemoria(propio), QStringLiteral("BOO"));
    // A new text with other letters in case, which must still find the same property.
    EXPECT_EQ(definicion->strTipoMemoria(propio.toLower()), QStringLiteral("BOO"));
    EXPECT_EQ(box->texts(), QStringList());
}

// The same for object names: a borrowed text whose letters change names another object.
TEST(DatoObligatorio, anObjectNameAskedAgainThroughTheSameTextFollowsItsLetters)
{
    auto fila = [](const char *objeto, const char *tipo) {
        FilaDefinicion f;
        f.objeto = QString::fromLatin1(objeto);
        f.campo = QStringLiteral("VALOR");
        f.tipo = QString::fromLatin1(tipo);
        return f;
    };
    DefinicionesPrueba tabla;
    // Both objects have a property with the same name but another type, so the type tells which
    // object answered.
    tabla.agregar({fila("UNO", "STR"), fila("DOS", "LNG")});
    const auto gestor = tabla.gestorCargado();
    ScopedMessageBox box;
    char16_t letras[] = u"UNO";
    const QString prestado = QString::fromRawData(reinterpret_cast<const QChar *>(letras), 3);
    // Going round three times asks for each name again after the other one has used the same
    // address.
    for (int vez = 0; vez < 3; ++vez) {
        std::copy_n(u"UNO", 3, letras);
        EXPECT_EQ(gestor->strTipoMemoria(prestado, QStringLiteral("VALOR")), QStringLiteral("STR"));
        std::copy_n(u"DOS", 3, letras);
        EXPECT_EQ(gestor->strTipoMemoria(prestado, QStringLiteral("VALOR")), QStringLiteral("LNG"));
    }
    EXPECT_EQ(box->texts(), QStringList());
}

// Many names asked over and over through their own texts, in changing orders: however their
// addresses fall in the remembered places, each name finds its own property.
TEST(DatoObligatorio, manyNamesAskedAgainEachFindTheirOwnProperty)
{
    const char *const tipos[] = {"STR", "LNG", "BOO", "CUR"};
    DefinicionesPrueba tabla;
    std::vector<QString> nombres;
    for (int i = 0; i < 600; ++i) {
        FilaDefinicion f;
        f.objeto = QStringLiteral("MUCHOS");
        // The number is padded to three digits, so 7 gives P007 and all the names have the same
        // length.
        f.campo = QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0'));
        f.orden = i + 1;
        f.tipo = QString::fromLatin1(tipos[i % 4]);
        f.num = QString::number(i + 1);
        tabla.agregar(f);
        // The constructor copies the letters, so each name has a buffer of its own, and that
        // buffer stays where it is when the vector grows and moves its texts.
        nombres.push_back(QString(f.campo.constData(), f.campo.size()));  // a text of its own
    }
    const auto gestor = tabla.gestorCargado();
    auto *definicion = gestor->Objetos().item(QStringLiteral("MUCHOS")).objectAs<clsDefinicionObjeto>().get();
    ASSERT_NE(definicion, nullptr);
    ScopedMessageBox box;
    for (int ronda = 0; ronda < 4; ++ronda) {
        for (int k = 0; k < 600; ++k) {
            // Even rounds go backwards from 599. Odd rounds jump by 7, which shares no factor with
            // 600, so each name is still visited once: round 1 goes 1, 8, 15 and, at k = 86, wraps
            // from 603 to 3.
            const int i = ronda % 2 ? (k * 7 + ronda) % 600 : 599 - k;
            ASSERT_EQ(definicion->strTipoMemoria(nombres[size_t(i)]), QString::fromLatin1(tipos[i % 4])) << i;
            // The types repeat every four names, so a mix-up between P000 and P004 would pass the
            // check above. The number is unique and catches it.
            ASSERT_EQ(definicion->lngNumero(nombres[size_t(i)]), i + 1) << i;
        }
    }
    EXPECT_EQ(box->texts(), QStringList());
}

// Definitions are looked up by name once and then remembered: a replaced or shortened set of
// definitions is seen at once.
TEST_F(InstanciasObjeto, theDefinitionsInUseFollowAReplacementOrARemoval)
{
    ScopedMessageBox box;
    EXPECT_EQ(m_gestor->strTipoMemoria(o, QStringLiteral("IMPORTE")), QStringLiteral("CUR"));
    // The repeated question makes sure that the definition has been remembered before it is
    // replaced.
    EXPECT_EQ(m_gestor->strTipoMemoria(o, QStringLiteral("IMPORTE")), QStringLiteral("CUR"));

    DefinicionesPrueba otra;
    FilaDefinicion texto;
    texto.objeto = o;
    texto.campo = QStringLiteral("IMPORTE");
    otra.agregar(texto);
    // The other table defines the same object and property, but with the default type STR, so the
    // answer changes from CUR to STR once its definitions are in use.
    const auto otroGestor = otra.gestorCargado();
    m_gestor->setObjetos(otroGestor->Objetos());
    EXPECT_EQ(m_gestor->strTipoMemoria(o, QStringLiteral("IMPORTE")), QStringLiteral("STR"));
    EXPECT_EQ(box->texts(), QStringList());

    Collection definiciones = m_gestor->Objetos();
    definiciones.remove(o);  // the manager's own collection
    // No setter was called this time: the removal went through a handle to the shared collection,
    // and the manager has to notice it. The failed lookup gives an empty type and two boxes.
    EXPECT_EQ(m_gestor->strTipoMemoria(o, QStringLiteral("IMPORTE")), QString());
    EXPECT_EQ(titulos(box), (QStringList{"Tipo", "Tipo"}));
}

TEST_F(InstanciasObjeto, counterKeys)
{
    Collection instancia = nueva();
    ScopedMessageBox box;
    // A recognisable text, to show that the output is not touched when the property has no
    // counter.
    QString clave = QStringLiteral("intacta");
    EXPECT_FALSE(m_gestor->booContador(o, QStringLiteral("CUENTA"), instancia, clave));
    EXPECT_EQ(clave, QStringLiteral("intacta"));
    EXPECT_TRUE(m_gestor->booContador(o, QStringLiteral("IMPORTE"), instancia, clave));
    // The key is "K_" followed by the counter number. A negative one counts as well: only the 0 of
    // CUENTA means no counter, and -3 gives "K_-3".
    EXPECT_EQ(clave, QStringLiteral("K_7"));
    EXPECT_TRUE(m_gestor->booContador(o, QStringLiteral("texto"), instancia, clave));
    EXPECT_EQ(clave, QStringLiteral("K_-3"));
    EXPECT_TRUE(box->shown().isEmpty());
}

TEST_F(InstanciasObjeto, theValueListShowsEveryPropertyWithItsDescription)
{
    Collection instancia = nueva();
    m_gestor->AsignarValor(o, QStringLiteral("IMPORTE"), Variant(cur("1234.5")), instancia);
    Collection lista;
    // An old entry, which must be gone once the list has been filled.
    lista.add(Variant(QStringLiteral("vieja")));
    ScopedMessageBox box;
    EXPECT_TRUE(m_gestor->ListaValores(o, instancia, lista, QStringLiteral("E")).isEmpty());
    // The property of unknown type has no value in the instance: reported, shown empty.
    EXPECT_EQ(titulos(box), QStringList{"Lista Valores"});
    ASSERT_EQ(lista.count(), 5);
    struct Esperado {
        const char *propiedad;
        const char *descripcion;
        const char *valor;
    };
    // The amount appears with a decimal comma but without thousands points or padding: 1234,5.
    // True appears as a Basque word because the language asked for is "E". Only TEXTO was given a
    // description of its own; the others show their name followed by "(eus)".
    const Esperado esperados[] = {{"IMPORTE", "IMPORTE (eus)", "1234,5"}, {"CUENTA", "CUENTA (eus)", "12"},
                                  {"MARCA", "MARCA (eus)", "Egia"},       {"TEXTO", "Testu librea", "hola"},
                                  {"OTRO", "OTRO (eus)", ""}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(esperados[i].propiedad);
        const Collection entrada = *lista.item(i + 1).toCollection();
        // The entries have no key in the list, so they can only be reached by position, which
        // starts at 1 and follows the order of the definitions.
        EXPECT_EQ(lista.key(i + 1), QString());
        EXPECT_EQ(entrada.keys(), (QStringList{"PROPIEDAD", "DESCRIPCION", "VALOR"}));
        EXPECT_EQ(entrada.item(QStringLiteral("PROPIEDAD")).toString(), QString::fromLatin1(esperados[i].propiedad));
        EXPECT_EQ(entrada.item(QStringLiteral("DESCRIPCION")).toString(),
                  QString::fromUtf8(esperados[i].descripcion));
        EXPECT_EQ(entrada.item(QStringLiteral("VALOR")).toString(), QString::fromUtf8(esperados[i].valor));
    }
    box->clear();
    // The list is emptied even when the object is unknown, so a caller does not keep the entries
    // of an earlier one.
    m_gestor->ListaValores(QStringLiteral("NINGUNO"), instancia, lista, QStringLiteral("C"));
    EXPECT_EQ(lista.count(), 0);
    EXPECT_EQ(titulos(box), QStringList{"Lista Valores"});
}

TEST_F(InstanciasObjeto, aCopyHoldsTheOriginsValuesNotItsItems)
{
    Collection origen = nueva();
    m_gestor->AsignarValor(o, QStringLiteral("TEXTO"), Variant(QStringLiteral("copiado")), origen);
    m_gestor->AsignarValor(o, QStringLiteral("CUENTA"), Variant(int32_t(77)), origen);
    Collection destino;
    // A leftover item, which the copy has to remove from the destination.
    destino.add(Variant(QStringLiteral("basura")), QStringLiteral("BASURA"));
    {
        ScopedMessageBox box;
        EXPECT_TRUE(m_gestor->booCopiarObjeto(o, origen, destino));
        // Both boxes are due to OTRO: the first from creating the destination with its defaults,
        // the second from copying the values. Neither makes the copy fail.
        EXPECT_EQ(box->texts(), (QStringList{"Propiedad de tipo desconocido 'XYZ'",
                                             "La propiedad 'OTRO' del objeto 'OBJ' tiene un tipo no tratable 'XYZ'."}));
    }
    EXPECT_FALSE(destino.contains(QStringLiteral("BASURA")));
    EXPECT_EQ(destino.count(), 4);
    EXPECT_TRUE(destino.item(QStringLiteral("TEXTO")).sameAs(Variant(QStringLiteral("copiado"))));
    EXPECT_TRUE(destino.item(QStringLiteral("CUENTA")).sameAs(Variant(int32_t(77))));
    // Writing the origin afterwards leaves the copy alone.
    m_gestor->AsignarValor(o, QStringLiteral("TEXTO"), Variant(QStringLiteral("cambiado")), origen);
    EXPECT_TRUE(destino.item(QStringLiteral("TEXTO")).sameAs(Variant(QStringLiteral("copiado"))));
}

// A property missing from the origin used to receive the previous property's value.
TEST_F(InstanciasObjeto, aPropertyTheOriginLacksKeepsItsDefaultInTheCopy)
{
    Collection origen = nueva();
    m_gestor->AsignarValor(o, QStringLiteral("CUENTA"), Variant(int32_t(77)), origen);
    // This write and the one before also change the order of the origin's items, so the copy has
    // to find its values by name and not by position.
    m_gestor->AsignarValor(o, QStringLiteral("IMPORTE"), Variant(cur("1")), origen);
    origen.remove(QStringLiteral("MARCA"));
    origen.remove(QStringLiteral("TEXTO"));
    Collection destino;
    ScopedMessageBox box;
    EXPECT_TRUE(m_gestor->booCopiarObjeto(o, origen, destino));
    // The boxes show the steps in order: the destination is created, the reads of MARCA and TEXTO
    // fail, and OTRO cannot be handled. The copy still answers true, so the caller learns of the
    // gaps only from the boxes.
    EXPECT_EQ(titulos(box), (QStringList{"Crear Objeto", "Recuperar Valor", "Recuperar Valor", "Copiar Objeto"}));
    // True and "hola" are the defaults set when the destination was created; a failed read must
    // leave them there.
    EXPECT_TRUE(destino.item(QStringLiteral("MARCA")).sameAs(Variant(true)));
    EXPECT_TRUE(destino.item(QStringLiteral("TEXTO")).sameAs(Variant(QStringLiteral("hola"))));
    EXPECT_TRUE(destino.item(QStringLiteral("CUENTA")).sameAs(Variant(int32_t(77))));
}

// Copying an instance onto itself used to wipe it back to the defaults.
TEST_F(InstanciasObjeto, anInstanceCopiedOntoItselfKeepsItsValues)
{
    Collection instancia = nueva();
    m_gestor->AsignarValor(o, QStringLiteral("TEXTO"), Variant(QStringLiteral("propio")), instancia);
    ScopedMessageBox box;
    EXPECT_TRUE(m_gestor->booCopiarObjeto(o, instancia, instancia));
    EXPECT_EQ(instancia.count(), 4);
    EXPECT_TRUE(instancia.item(QStringLiteral("TEXTO")).sameAs(Variant(QStringLiteral("propio"))));
    // Not even the box for OTRO's unknown type appears, which a creation of OBJ would show: the
    // instance is not filled with defaults again.
    EXPECT_TRUE(box->shown().isEmpty());
}

TEST_F(InstanciasObjeto, copyingAnUnknownObjectEmptiesTheDestinationAndFails)
{
    Collection origen = nueva();
    Collection destino = nueva();
    ScopedMessageBox box;
    EXPECT_FALSE(m_gestor->booCopiarObjeto(QStringLiteral("NINGUNO"), origen, destino));
    // The four items the destination held are gone although the copy failed, so a caller must not
    // count on its old contents after a false.
    EXPECT_EQ(destino.count(), 0);
    ASSERT_EQ(box->shown().size(), 2);
    // Only the second box is checked in full; it names the missing object and has no icon.
    EXPECT_EQ(box->shown()[1].text, QStringLiteral("No se encuentra el objeto 'NINGUNO' en la lista de objetos."));
    EXPECT_EQ(box->shown()[1].icon, MsgIcon::None);
}

TEST_F(InstanciasObjeto, addingAnInstanceToASetCopiesItOnce)
{
    Collection origen;
    Collection instancia;
    ASSERT_TRUE(m_gestor->booCrearObjeto(QStringLiteral("SENCILLO"), instancia));
    m_gestor->AsignarValor(QStringLiteral("SENCILLO"), QStringLiteral("NOMBRE"), Variant(QStringLiteral("uno")), instancia);
    // A set keeps each instance under the name of its object, and booAgregarObjeto_Col looks it up
    // by that key.
    origen.add(Variant(instancia), QStringLiteral("SENCILLO"));
    Collection destino;
    ScopedMessageBox box;
    EXPECT_TRUE(m_gestor->booAgregarObjeto_Col(QStringLiteral("SENCILLO"), origen, destino));
    EXPECT_TRUE(box->shown().isEmpty());
    const Collection copia = *destino.item(QStringLiteral("SENCILLO")).toCollection();
    // The set must hold a separate collection, or later writes to the original would show up in
    // it.
    EXPECT_FALSE(copia.sameAs(instancia));
    EXPECT_TRUE(copia.item(QStringLiteral("NOMBRE")).sameAs(Variant(QStringLiteral("uno"))));

    // Changed before the second attempt, so that an overwritten copy would show "dos".
    m_gestor->AsignarValor(QStringLiteral("SENCILLO"), QStringLiteral("NOMBRE"), Variant(QStringLiteral("dos")), instancia);
    // The key is already taken, so the attempt is refused with two boxes and the first copy stays
    // as it was, with "uno".
    EXPECT_FALSE(m_gestor->booAgregarObjeto_Col(QStringLiteral("SENCILLO"), origen, destino));
    EXPECT_EQ(titulos(box), (QStringList{"Agregar Objeto", "Agregar Objeto"}));
    EXPECT_TRUE(box->shown()[1].text.startsWith(
        QStringLiteral("No se puedo agregar el objeto 'SENCILLO' a la colección destino de objetos.")));
    EXPECT_EQ(destino.count(), 1);
    EXPECT_TRUE(destino.item(QStringLiteral("SENCILLO")).toCollection()->item(QStringLiteral("NOMBRE"))
                    .sameAs(Variant(QStringLiteral("uno"))));

    box->clear();
    // OBJ is defined in the manager but is not in the origin set, so this fails at the lookup in
    // the origin, before any copy.
    EXPECT_FALSE(m_gestor->booAgregarObjeto_Col(QStringLiteral("OBJ"), origen, destino));
    EXPECT_EQ(box->texts(),
              QStringList{"No se encuentra el objeto 'OBJ' en la colección origen de objetos.\n"
                          "Compruebe que lo ha insertado con la clave correspondiente: 'OBJ'"});
}

// It used to answer true when the copy failed and nothing was added.
TEST_F(InstanciasObjeto, addingAnInstanceWhoseCopyFailsAnswersFalse)
{
    Collection origen;
    // The key is present in the origin, so that lookup succeeds. The failure comes later, from the
    // copy, because the manager has no definition of that name.
    origen.add(Variant(Collection()), QStringLiteral("NINGUNO"));
    Collection destino;
    ScopedMessageBox box;
    EXPECT_FALSE(m_gestor->booAgregarObjeto_Col(QStringLiteral("NINGUNO"), origen, destino));
    EXPECT_EQ(destino.count(), 0);
}

TEST_F(InstanciasObjeto, addingEveryObjectMakesOneDefaultInstanceEach)
{
    Collection conjunto;
    // The key is taken by something that is not even an instance. It must be reported and left
    // alone while the other object is still added.
    conjunto.add(Variant(QStringLiteral("ocupado")), QStringLiteral("SENCILLO"));
    ScopedMessageBox box;
    EXPECT_FALSE(m_gestor->booAgregarObjetos(conjunto));
    // The first box is the unknown type in OBJ, the second the taken key. Only the second makes
    // the answer false: the empty set below answers true although it also creates an OBJ.
    EXPECT_EQ(titulos(box), (QStringList{"Crear Objeto", "Agregar Objetos"}));
    // SENCILLO comes first only because it was already there; in the empty set the order is that
    // of the definitions.
    EXPECT_EQ(conjunto.keys(), (QStringList{"SENCILLO", "OBJ"}));
    EXPECT_EQ(conjunto.item(QStringLiteral("OBJ")).toCollection()->count(), 4);

    Collection vacio;
    box->clear();
    EXPECT_TRUE(m_gestor->booAgregarObjetos(vacio));
    EXPECT_EQ(vacio.keys(), (QStringList{"OBJ", "SENCILLO"}));
    EXPECT_EQ(m_gestor->lngNumObjetos(), 2);
    EXPECT_EQ(m_gestor->strNombreObjeto(1), QStringLiteral("OBJ"));
    // Positions start at 1, and one past the two objects gives an empty name.
    EXPECT_EQ(m_gestor->strNombreObjeto(3), QString());
}

}  // namespace
