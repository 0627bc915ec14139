// Small object manager: definitions, defaults under both libraries' rules, typed access and
// the boxes each failure shows.

#include "HelpersFixture.h"
#include "clsMiniGesObj.h"

namespace {

// Adds a sample object to the shared fixture and a reader for the box texts. An ASSERT that fails
// inside defineControl leaves only that method, so the calling test goes on.
class HelpersMiniGesObj : public HelpersFixture {
protected:
    // The form control manager's first kind, as it defines it.
    void defineControl(clsMiniGesObj &manager)
    {
        // The object comes first, as a property needs it to exist. After the type come the
        // mandatory flag and the default as text. The order of these five is what later tests
        // expect from the key lists.
        ASSERT_TRUE(manager.booAgregarObjeto("OBJ1", "Control que se adapta"));
        ASSERT_TRUE(manager.booAgregarPropiedad("OBJ1", "strNombre", "Propiedad Name", manager.strTipoString(), true, ""));
        ASSERT_TRUE(manager.booAgregarPropiedad("OBJ1", "lngIndex", "Propiedad Index", manager.strTipoLong(), false, "-1"));
        ASSERT_TRUE(manager.booAgregarPropiedad("OBJ1", "lngLeft", "Propiedad Left", manager.strTipoLong(), true, "0"));
        ASSERT_TRUE(manager.booAgregarPropiedad("OBJ1", "booControlAncho", "Anchura", manager.strTipoBoolean(), false,
                                                "False"));
        ASSERT_TRUE(manager.booAgregarPropiedad("OBJ1", "curImporte", "Importe", manager.strTipoCurrency(), true, ""));
    }

    // Runs parallel to titles(): the same index is the same box.
    QStringList boxTexts() const { return m_box.box().texts(); }
};

// Goes down from the object to its properties, to one property and to one of its attributes. The
// collections are dereferenced unchecked, so object and property must already be defined.
Variant definitionItem(const clsMiniGesObj &manager, const QString &object, const QString &property,
                       const QString &item)
{
    const Collection definition = *manager.colObjetos.item(object).toCollection();
    const Collection properties = *definition.item("OBJ_PROPIEDADES").toCollection();
    return properties.item(property).toCollection()->item(item);
}

}  // namespace

TEST_F(HelpersMiniGesObj, DefinitionsAreStoredUpperCaseInOrder)
{
    clsMiniGesObj manager;
    defineControl(manager);
    // Lookup ignores case: "obj1" finds the object stored as OBJ1.
    const Collection definition = *manager.colObjetos.item("obj1").toCollection();
    EXPECT_EQ(definition.keys(), (QStringList{"OBJ_NOMBRE", "OBJ_DESCRIPCION", "OBJ_TABLA", "OBJ_PROPIEDADES"}));
    // Names come back in upper case and in the order in which they were added.
    EXPECT_EQ(texts(manager.colPropiedades("OBJ1")),
              (QStringList{"STRNOMBRE", "LNGINDEX", "LNGLEFT", "BOOCONTROLANCHO", "CURIMPORTE"}));
    // A number picks by position counted from one, so this is lngIndex.
    const Collection property = *definition.item("OBJ_PROPIEDADES").toCollection()->item(2).toCollection();
    EXPECT_EQ(property.keys(), (QStringList{"PR_NOMBRE", "PR_DESCRIPCION", "PR_TIPO", "PR_VDEF", "PR_OBLIGATORIO",
                                            "PR_CAMPO_BD", "PR_SEPARADOR_BD", "PR_VALORES_POSIBLES"}));
    // A property can be given by its position or by its name in any case; both lead to the same
    // description.
    EXPECT_EQ(manager.strPropiedadDescripcion("OBJ1", Variant(int32_t(2))), "Propiedad Index");
    EXPECT_EQ(manager.strPropiedadDescripcion("obj1", Variant("lngindex")), "Propiedad Index");
    EXPECT_EQ(manager.strPropiedadValorDefecto("OBJ1", Variant("LNGINDEX")), "-1");
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(HelpersMiniGesObj, SecondDefinitionOfAnObjectIsRefused)
{
    clsMiniGesObj manager;
    defineControl(manager);
    // The name is trimmed and put in upper case before it is compared, so all three are OBJ1
    // again.
    for (const char *name : {"OBJ1", "obj1", "  Obj1 "})
        EXPECT_FALSE(manager.booAgregarObjeto(name, "otra"));
    EXPECT_EQ(titles(), QStringList(3, "Agregar Objeto"));
    // The refusals must leave the first definition whole, with its description and its five
    // properties.
    EXPECT_EQ(manager.colObjetos.item("OBJ1").toCollection()->item("OBJ_DESCRIPCION").toString(), "Control que se adapta");
    EXPECT_EQ(manager.colPropiedades("OBJ1").count(), 5);
}

TEST_F(HelpersMiniGesObj, PropertyOfUndefinedObjectOrUnknownTypeIsRefused)
{
    clsMiniGesObj manager;
    EXPECT_FALSE(manager.booAgregarPropiedad("nada", "strNombre", "", "STR", false, ""));
    // The failure shows two boxes: one titled with the operation, then an untitled one with the
    // reason.
    EXPECT_EQ(titles(), (QStringList{"Agregar Propiedad", ""}));
    EXPECT_EQ(boxTexts()[1], "Antes de agregar la propiedad 'STRNOMBRE', debe crear el objeto 'NADA'.");

    // Empties the record so that the next checks see only the boxes shown from here on.
    m_box->clear();
    ASSERT_TRUE(manager.booAgregarObjeto("o", ""));
    // Type and default are trimmed: " lng " is stored as LNG and " 12 " as the number 12.
    EXPECT_TRUE(manager.booAgregarPropiedad("O", "n", "", " lng ", false, " 12 "));
    EXPECT_EQ(definitionItem(manager, "O", "N", "PR_TIPO").toString(), "LNG");
    EXPECT_EQ(definitionItem(manager, "O", "N", "PR_VDEF").toLong().value_or(0), 12);
    // An unknown type is refused with one box, and the property is not stored: the count stays at
    // 1.
    EXPECT_FALSE(manager.booAgregarPropiedad("O", "x", "", "INT", false, "1"));
    EXPECT_EQ(boxTexts(), QStringList{"La propiedad 'X' tiene un tipo desconocido: 'INT'."});
    EXPECT_EQ(manager.colPropiedades("O").count(), 1);
    // " N " becomes N, which already exists as "n", so it is a duplicate.
    EXPECT_FALSE(manager.booAgregarPropiedad("O", " N ", "", "STR", false, ""));
    EXPECT_EQ(titles().last(), "Agregar Propiedad");
}

TEST_F(HelpersMiniGesObj, DefaultsUnderBothLibrariesRules)
{
    // Under both rules a blank number is 0 and "abc" is refused. They part on BOO: the form
    // libraries take "", "True", "False" or a number such as "-1" and refuse "S", while the engine
    // library takes S or X, trimmed and in any case, as True and gives False for "N", "False" and
    // "". Texts keep their spaces.
    struct Case {
        clsMiniGesObj::Rules rules;
        QString type, text;
        bool accepted;
        QString expected;  // the default as text
    } cases[] = {
        {clsMiniGesObj::Rules::FormLibraries, "CUR", "", true, "0"},
        {clsMiniGesObj::Rules::FormLibraries, "CUR", "12.5", true, "12.5"},
        {clsMiniGesObj::Rules::FormLibraries, "LNG", "   ", true, "0"},
        {clsMiniGesObj::Rules::FormLibraries, "LNG", "abc", false, ""},
        {clsMiniGesObj::Rules::FormLibraries, "STR", "  a  ", true, "  a  "},
        {clsMiniGesObj::Rules::FormLibraries, "BOO", "", true, "False"},
        {clsMiniGesObj::Rules::FormLibraries, "BOO", "True", true, "True"},
        {clsMiniGesObj::Rules::FormLibraries, "BOO", "False", true, "False"},
        {clsMiniGesObj::Rules::FormLibraries, "BOO", "-1", true, "True"},
        {clsMiniGesObj::Rules::FormLibraries, "BOO", "S", false, ""},
        {clsMiniGesObj::Rules::EngineLibrary, "BOO", "S", true, "True"},
        {clsMiniGesObj::Rules::EngineLibrary, "BOO", " x ", true, "True"},
        {clsMiniGesObj::Rules::EngineLibrary, "BOO", "s", true, "True"},
        {clsMiniGesObj::Rules::EngineLibrary, "BOO", "N", true, "False"},
        {clsMiniGesObj::Rules::EngineLibrary, "BOO", "False", true, "False"},
        {clsMiniGesObj::Rules::EngineLibrary, "BOO", "", true, "False"},
        {clsMiniGesObj::Rules::EngineLibrary, "LNG", "abc", false, ""},
    };
    for (const auto &each : cases) {
        m_box->clear();
        // A new manager per row, because the rules are set on construction and P could not be
        // added twice.
        clsMiniGesObj manager(each.rules);
        ASSERT_TRUE(manager.booAgregarObjeto("O", ""));
        EXPECT_EQ(manager.booAgregarPropiedad("O", "P", "", each.type, false, each.text), each.accepted) << each.text;
        if (each.accepted) {
            EXPECT_EQ(manager.strPropiedadValorDefecto("O", Variant("P")), each.expected) << each.text;
        } else {
            // A default that cannot be converted stops the property from being added at all, with
            // a single box.
            EXPECT_EQ(titles(), QStringList{"Agregar Propiedad"}) << each.text;
            EXPECT_EQ(manager.colPropiedades("O").count(), 0);
        }
    }
}

TEST_F(HelpersMiniGesObj, FieldAndSeparatorDefaults)
{
    // kSinDefinir stands for a separator not given, which differs from an empty one under the
    // engine's rules: not given means a quote for STR and BOO and nothing for CUR and LNG, while
    // an empty one stays empty. The form libraries turn both into a quote, even for LNG. A
    // separator such as "#" is kept.
    struct Case {
        clsMiniGesObj::Rules rules;
        QString type, separator, expected;
    } cases[] = {
        {clsMiniGesObj::Rules::EngineLibrary, "STR", clsMiniGesObj::kSinDefinir, "'"},
        {clsMiniGesObj::Rules::EngineLibrary, "BOO", clsMiniGesObj::kSinDefinir, "'"},
        {clsMiniGesObj::Rules::EngineLibrary, "CUR", clsMiniGesObj::kSinDefinir, ""},
        {clsMiniGesObj::Rules::EngineLibrary, "LNG", clsMiniGesObj::kSinDefinir, ""},
        {clsMiniGesObj::Rules::EngineLibrary, "LNG", "#", "#"},
        {clsMiniGesObj::Rules::EngineLibrary, "STR", "", ""},
        {clsMiniGesObj::Rules::FormLibraries, "LNG", "", "'"},
        {clsMiniGesObj::Rules::FormLibraries, "LNG", clsMiniGesObj::kSinDefinir, "'"},
        {clsMiniGesObj::Rules::FormLibraries, "STR", "#", "#"},
    };
    for (const auto &each : cases) {
        clsMiniGesObj manager(each.rules);
        ASSERT_TRUE(manager.booAgregarObjeto("O", ""));
        // Left empty so that the call fills it with the property name in upper case, LNGVALOR, and
        // hands it back.
        QString field;
        // A copy, because the call may change it and the row's own value is still needed below.
        QString separator = each.separator;
        ASSERT_TRUE(manager.booAgregarPropiedad("O", "lngValor", "", each.type, false, "", field, separator));
        EXPECT_EQ(manager.strPropiedadSeparadorBD("O", "LNGVALOR"), each.expected) << each.separator;
        EXPECT_EQ(field, "LNGVALOR");
        EXPECT_EQ(manager.strPropiedadCampoBD("o", "lngvalor"), "LNGVALOR");
        if (each.rules == clsMiniGesObj::Rules::FormLibraries && each.separator.isEmpty()) {
            EXPECT_EQ(separator, "'");  // written back to the caller
        }
    }
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(HelpersMiniGesObj, InstancesStartWithDefaultsAndWritesMoveToTheEnd)
{
    clsMiniGesObj manager;
    defineControl(manager);
    Collection values;
    // A leftover entry, to show that creating an object empties the collection first.
    values.add(Variant("old"), "OLD");
    ASSERT_TRUE(manager.booCrearObjeto(" obj1 ", values));
    EXPECT_EQ(values.keys(), (QStringList{"STRNOMBRE", "LNGINDEX", "LNGLEFT", "BOOCONTROLANCHO", "CURIMPORTE"}));
    // The default was given as the text "-1" and comes back as a number.
    EXPECT_EQ(manager.lngValor(values, "OBJ1", "lngIndex"), -1);
    EXPECT_FALSE(manager.booValor(values, "OBJ1", "booControlAncho"));

    // With a value as last argument these methods write; without it they read.
    manager.lngValor(values, "obj1", "lngIndex", 7);
    manager.strValor(values, "OBJ1", " strNombre ", " Texto1 ");
    manager.booValor(values, "OBJ1", "booControlAncho", true);
    manager.curValor(values, "OBJ1", "curImporte", Currency::fromRaw(-123456));
    // A written value is taken out and added again at the end. After lngIndex, strNombre,
    // booControlAncho and curImporte have been written in that order, only LNGLEFT keeps its
    // place, now the first.
    EXPECT_EQ(values.keys(), (QStringList{"LNGLEFT", "LNGINDEX", "STRNOMBRE", "BOOCONTROLANCHO", "CURIMPORTE"}));
    EXPECT_EQ(manager.lngValor(values, "OBJ1", "LNGINDEX"), 7);
    // The property name was trimmed, but the value keeps its spaces.
    EXPECT_EQ(manager.strValor(values, "OBJ1", "strNombre"), " Texto1 ");
    EXPECT_TRUE(manager.booValor(values, "OBJ1", "booControlAncho"));
    EXPECT_EQ(manager.curValor(values, "OBJ1", "curImporte"), Currency::fromRaw(-123456));

    // The text for SQL, unlike the value itself, is trimmed.
    EXPECT_EQ(manager.strValorSQL(values, "OBJ1", "strNombre"), "Texto1");
    EXPECT_EQ(manager.strValorSQL(values, "OBJ1", "lngIndex"), "7");
    // The raw amount counts ten-thousandths: -123456 is -12.3456, written with a point.
    EXPECT_EQ(manager.strValorSQL(values, "OBJ1", "curImporte"), "-12.3456");
    EXPECT_EQ(manager.strValorSQL(values, "OBJ1", "booControlAncho"), "S");
    manager.booValor(values, "OBJ1", "booControlAncho", false);
    // True gives "S", but False gives an empty text, not "N".
    EXPECT_EQ(manager.strValorSQL(values, "OBJ1", "booControlAncho"), "");
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(HelpersMiniGesObj, UnknownObjectLeavesTheInstanceEmpty)
{
    clsMiniGesObj manager;
    Collection values;
    values.add(Variant("old"));
    // The collection is emptied even though the object is unknown, so the caller does not keep old
    // values after a failure.
    EXPECT_FALSE(manager.booCrearObjeto("nada", values));
    EXPECT_EQ(values.count(), 0);
    EXPECT_EQ(titles(), (QStringList{"Crear Objeto", ""}));
    EXPECT_EQ(boxTexts()[1], QString::fromUtf8("No se encuentra la definición del objeto 'NADA'"));
}

TEST_F(HelpersMiniGesObj, TypedAccessFailuresShowTheirBoxesAndGiveEmptyValues)
{
    clsMiniGesObj manager;
    defineControl(manager);
    // A second object whose instance lacks the properties of OBJ1, for the mixed case below.
    ASSERT_TRUE(manager.booAgregarObjeto("OBJ2", ""));
    ASSERT_TRUE(manager.booAgregarPropiedad("OBJ2", "strSeccion", "", "STR", false, "s"));
    Collection values;
    ASSERT_TRUE(manager.booCrearObjeto("OBJ1", values));

    // Reading a LNG property as BOO gives False and one box that names both types.
    EXPECT_FALSE(manager.booValor(values, "OBJ1", "lngIndex"));
    EXPECT_EQ(boxTexts(), QStringList{"El tipo de la propiedad 'LNGINDEX' del objeto 'OBJ1' es 'LNG' pretende "
                                      "utilizarla como 'BOO'"});
    EXPECT_EQ(m_box->shown()[0].icon, platform::MsgIcon::None);

    m_box->clear();
    EXPECT_EQ(manager.lngValor(values, "OBJ1", "strNombre"), 0);
    // The write with the wrong type is refused too: the text is still empty afterwards. One box
    // for the read and one for the write make two.
    manager.lngValor(values, "OBJ1", "strNombre", 5);
    EXPECT_EQ(manager.strValor(values, "OBJ1", "strNombre"), "");
    EXPECT_EQ(m_box->shown().size(), 2);

    m_box->clear();
    Collection other;
    ASSERT_TRUE(manager.booCrearObjeto("OBJ2", other));
    // OBJ1 does define strNombre, so the type check passes, but this instance was created as OBJ2
    // and has no such entry. The read gives an empty text.
    EXPECT_EQ(manager.strValor(other, "OBJ1", "strNombre"), "");
    manager.strValor(other, "OBJ1", "strNombre", "x");
    // The failed write must not add the missing key to the instance.
    EXPECT_EQ(other.keys(), QStringList{"STRSECCION"});
    EXPECT_EQ(titles(), (QStringList{"Property get strValor", "", "Property Let strValor", ""}));
    EXPECT_EQ(boxTexts()[1], "No se encuentra la propiedad 'STRNOMBRE' del objeto 'OBJ1'.");

    m_box->clear();
    // Unknown names stop at the type check, before the instance is looked at. Each failure gives a
    // titled box and an untitled one, so the reasons are at places 1 and 3.
    EXPECT_EQ(manager.strValor(values, "NADA", "x"), "");
    EXPECT_EQ(manager.strValor(values, "OBJ1", "nada"), "");
    EXPECT_EQ(titles(), (QStringList{"Tipo Correcto", "", "Tipo Correcto", ""}));
    EXPECT_EQ(boxTexts()[1], "El objeto 'NADA' no se encuentra definido.");
    EXPECT_EQ(boxTexts()[3], "La propiedad 'NADA' del objeto 'OBJ1' no se encuentra definida.");
}

TEST_F(HelpersMiniGesObj, AttributeGettersUseNamesAsGiven)
{
    clsMiniGesObj manager;
    defineControl(manager);
    // The object is found in any case and simply has no table, so there is no box.
    EXPECT_EQ(manager.strObjetoTabla("obj1"), "");
    EXPECT_TRUE(m_box->shown().isEmpty());
    // These getters do not trim: " OBJ1 " is not found. The answer is the same empty text as
    // before, and only the box tells the failure.
    EXPECT_EQ(manager.strObjetoTabla(" OBJ1 "), "");
    EXPECT_EQ(manager.colPropiedades("nada").count(), 0);
    EXPECT_EQ(manager.strPropiedadTipo("OBJ1", " lngIndex"), "");
    EXPECT_FALSE(manager.booPropiedadObligatorio("OBJ1", "nada"));
    // An unknown property gives no collection at all, under the same box title as
    // strPropiedadTipo.
    EXPECT_FALSE(manager.colValoresPosibles("OBJ1", "nada").has_value());
    EXPECT_EQ(titles(), (QStringList{"Tabla del objeto", "Obtener colPropiedades", "Tipo de Propiedad",
                                     "Obligatoriedad de la propiedad", "Tipo de Propiedad"}));
}

TEST_F(HelpersMiniGesObj, MandatoryValuesAndErrorEntries)
{
    clsMiniGesObj manager;
    defineControl(manager);
    // Mandatory and False, yet absent from the errors below: a Boolean has no empty state.
    ASSERT_TRUE(manager.booAgregarPropiedad("OBJ1", "booVisible", "Visible", "BOO", true, ""));
    Collection values;
    ASSERT_TRUE(manager.booCrearObjeto("OBJ1", values));
    // Spaces alone count as a missing text.
    manager.strValor(values, "OBJ1", "strNombre", "   ");
    Collection errors;
    // A leftover entry; three errors afterwards show that the list is emptied before the check.
    errors.add(Variant("old"));
    EXPECT_FALSE(manager.booValidarDatosObligatorios("OBJ1", values, errors));
    ASSERT_EQ(errors.count(), 3);
    QStringList fields;
    for (const auto &entry : errors) {
        const Collection error = *entry.value.toCollection();
        fields << error.item("CAMPO").toString();
        EXPECT_EQ(error.item("ERROR").toString(), "Falta dato obligatorio.");
    }
    // The errors follow the order of the definition. The instance itself now has STRNOMBRE last,
    // because it was written again. A zero LNG or CUR counts as missing.
    EXPECT_EQ(fields, (QStringList{"STRNOMBRE", "LNGLEFT", "CURIMPORTE"}));
    EXPECT_TRUE(m_box->shown().isEmpty());

    manager.strValor(values, "OBJ1", "strNombre", "x");
    manager.lngValor(values, "OBJ1", "lngLeft", 3);
    // The smallest amount above zero, 0.0001, is already a value.
    manager.curValor(values, "OBJ1", "curImporte", Currency::fromRaw(1));
    EXPECT_TRUE(manager.booValidarDatosObligatorios("OBJ1", values, errors));
    EXPECT_EQ(errors.count(), 0);

    // An entry missing from the instance is not the same as an empty one: the check fails with a
    // box.
    values.remove("LNGLEFT");
    EXPECT_FALSE(manager.booValidarDatosObligatorios("OBJ1", values, errors));
    EXPECT_EQ(titles(), QStringList{"Validar Datos Obligatorios"});
    m_box->clear();
    // An unknown object has no properties to check, so the answer is true, and only the box tells
    // that the object was not found.
    EXPECT_TRUE(manager.booValidarDatosObligatorios("nada", values, errors));
    EXPECT_EQ(titles(), QStringList{"Obtener colPropiedades"});

    m_box->clear();
    // Positions 1 and 2 below rely on the calls above having left the list empty.
    manager.AgregarError("CAMPO1", "", "Mal", errors);
    manager.AgregarError("CAMPO2", "Nombre", "Falta", errors);
    manager.MostrarError("Titulo", *errors.item(1).toCollection());
    manager.MostrarError("Titulo", *errors.item(2).toCollection());
    // With an empty field name the "Campo:" line is left out of the box.
    EXPECT_EQ(boxTexts(), (QStringList{"Error: Mal", "Campo: Nombre\nError: Falta"}));
    EXPECT_EQ(titles(), (QStringList{"Titulo", "Titulo"}));
}

TEST_F(HelpersMiniGesObj, PossibleValuesAreKeyedByCode)
{
    clsMiniGesObj manager;
    defineControl(manager);
    EXPECT_TRUE(manager.booAgregarValorPosible("OBJ1", "LNGLEFT", "1", "Uno"));
    EXPECT_TRUE(manager.booAgregarValorPosible("OBJ1", "LNGLEFT", "2", "Dos"));
    // The code is the key, so a second "1" is refused whatever its description.
    EXPECT_FALSE(manager.booAgregarValorPosible("OBJ1", "LNGLEFT", "1", "Otra vez"));
    ASSERT_EQ(m_box->shown().size(), 1);
    EXPECT_EQ(m_box->shown()[0].title, "");
    // Only the start is compared; the detail after the line break comes from the failed insertion.
    EXPECT_TRUE(m_box->shown()[0].text.startsWith("Agregar Valor  (1,Otra vez).\n"));
    const std::optional<Collection> possible = manager.colValoresPosibles("OBJ1", "LNGLEFT");
    ASSERT_TRUE(possible.has_value());
    EXPECT_EQ(possible->keys(), (QStringList{"1", "2"}));
    // Each entry is a collection of its own that holds the description.
    EXPECT_EQ(possible->item("2").toCollection()->item("DESCRIPCION").toString(), "Dos");

    EXPECT_FALSE(manager.booAgregarValorPosible("OBJ1", "NADA", "1", "x"));
    // The first box belongs to the repeated code above and is skipped. The unknown property adds
    // two: one from looking it up and an untitled one from this method.
    EXPECT_EQ(titles().mid(1), (QStringList{"Tipo de Propiedad", ""}));
}
