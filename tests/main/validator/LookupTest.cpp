// Lookups and completions on the program's real code lists, in Castilian and Basque, and the
// counterparty lookups on a real write database.
#include "ValidatorFixture.h"

#include "TestSupport.h"

using clsGestorValidar349Lookups = ValidatorFixture;

// Each completion rewrites the typed text in place with the listed value it leads to, or empties
// it when there is none. The rules differ by list: case matters for provinces, while countries and
// keys also accept lower case.
TEST_F(clsGestorValidar349Lookups, typedPeriodsCountriesKeysAndProvincesAreCompleted)
{
    struct Caso {
        const char *lista;
        QString tecleado;
        const char *idioma;
        // QString() stands for a text that was emptied. QString's operator== treats null and empty
        // as equal, so the rows do not tell the two apart.
        QString esperado;
    };
    // Digits lead to the zero-padded month and not to the quarter: "3" gives 03, not 3T, and "1"
    // gives 01. "5" gives nothing. "A" reaches 0A but "a" does not, although "4t" is accepted as
    // 4T. "f" could be FI or FR and gives FI. GIP is completed in Basque alone, since the
    // description column searched depends on the language.
    const Caso casos[] = {
        {"PERIODOS", QStringLiteral("0"), "C", QStringLiteral("0A")},
        {"PERIODOS", QStringLiteral("A"), "E", QStringLiteral("0A")},
        {"PERIODOS", QStringLiteral("3"), "C", QStringLiteral("03")},
        {"PERIODOS", QStringLiteral("4T"), "C", QStringLiteral("4T")},
        {"PERIODOS", QStringLiteral("4t"), "C", QStringLiteral("4T")},
        {"PERIODOS", QStringLiteral("5"), "C", QString()},
        {"PERIODOS", QStringLiteral("a"), "C", QString()},
        {"PERIODOS", QStringLiteral("1"), "C", QStringLiteral("01")},
        {"PAISES", QStringLiteral("f"), "C", QStringLiteral("FI")},
        {"PAISES", QStringLiteral("fr"), "E", QStringLiteral("FR")},
        {"PAISES", QStringLiteral("ES"), "C", QString()},
        {"CLAVES", QStringLiteral("e"), "C", QStringLiteral("E")},
        {"CLAVES", QStringLiteral("m"), "E", QStringLiteral("M")},
        {"CLAVES", QStringLiteral("Z"), "C", QString()},
        {"CLAVES", QStringLiteral("ES"), "C", QString()},
        {"PROVINCIAS", QStringLiteral("TREM"), "C", QStringLiteral("TREMORA")},
        {"PROVINCIAS", QStringLiteral("TREM"), "E", QStringLiteral("TREMORA")},
        {"PROVINCIAS", QStringLiteral("trem"), "C", QString()},
        {"PROVINCIAS", QStringLiteral("GIP"), "E", QStringLiteral("GIPUZKOA")},
        {"PROVINCIAS", QStringLiteral("GIP"), "C", QString()},
        {"PROVINCIAS", QStringLiteral("A"), "C", QStringLiteral("ALAVA")},
    };
    for (const Caso &caso : casos) {
        // A copy is needed because the member writes its result into this argument and the row is
        // const.
        QString texto = caso.tecleado;
        // The local name hides the fixture's lista(), so the call has to go through this->.
        const Collection lista = this->lista(caso.lista);
        const QString idioma = QString::fromLatin1(caso.idioma);
        bool correcto = false;
        // Wrapping the name in QByteArray compares the characters; == on two const char pointers
        // would compare addresses.
        if (QByteArray(caso.lista) == "PERIODOS")
            correcto = m_validador->booRecuperarRestoCodPerido(lista, texto, idioma);
        else if (QByteArray(caso.lista) == "PAISES")
            correcto = m_validador->booRecuperarRestoCodPais(lista, texto, idioma);
        else if (QByteArray(caso.lista) == "CLAVES")
            correcto = m_validador->booRecuperarClave(lista, texto, idioma);
        else
            correcto = m_validador->booRecuperarRestoProvincia(lista, texto, idioma);
        // True means the lookup ran, not that it matched: rows that expect an empty text expect
        // true as well.
        EXPECT_TRUE(correcto) << caso.lista << " " << caso.tecleado.toStdString();
        EXPECT_EQ(texto, caso.esperado) << caso.lista << " " << caso.tecleado.toStdString() << " " << caso.idioma;
    }
    EXPECT_TRUE(box().shown().isEmpty());
}

// One member per kind of list translates in both directions, and its last argument picks which
// side is the question. The other side is overwritten, and the found flag is reported apart from
// the answer.
TEST_F(clsGestorValidar349Lookups, codesAndDescriptionsTranslateBothWaysInEitherLanguage)
{
    struct Caso {
        const char *lista;
        const char *idioma;
        // True: entrada is a code and the description is filled in. False: entrada is a
        // description and the code is filled in.
        bool desdeCodigo;
        QString entrada;
        QString salida;
        bool encontrado;
    };
    // Neither direction looks at case: gb and alemania are both found. With a language that is
    // neither C nor E the code itself comes back as its description, so DK gives DK. Spain is not
    // in the country list, so ES is not found and the description is emptied. PERIODOS_ORDEN has
    // codes of its own: Primer trimestre is 13 there, whereas PERIODOS names its quarters in the
    // style of 2T.
    const Caso casos[] = {
        {"PAISES", "C", true, QStringLiteral("EL"), QStringLiteral("Grecia"), true},
        {"PAISES", "E", true, QStringLiteral("gb"), QStringLiteral("Erresuma Batua"), true},
        {"PAISES", "C", false, QStringLiteral("alemania"), QStringLiteral("DE"), true},
        {"PAISES", "E", false, QStringLiteral("Herbehereak"), QStringLiteral("NL"), true},
        {"PAISES", "C", true, QStringLiteral("ES"), QString(), false},
        {"PAISES", "X", true, QStringLiteral("DK"), QStringLiteral("DK"), true},
        {"CLAVES", "E", true, QStringLiteral("S"), QStringLiteral("Zerbitzuen erkidego barruko emateak"), true},
        {"CLAVES", "C", false, QStringLiteral("Entregas en operaciones triangulares"), QStringLiteral("T"), true},
        {"PERIODOS", "E", true, QStringLiteral("2T"), QStringLiteral("Bigarren hiruhilekoa"), true},
        {"PERIODOS", "C", false, QStringLiteral("Anual"), QStringLiteral("0A"), true},
        {"PERIODOS_ORDEN", "C", false, QStringLiteral("Primer trimestre"), QStringLiteral("13"), true},
    };
    for (const Caso &caso : casos) {
        const Collection lista = this->lista(caso.lista);
        // The side to be filled starts with a marker text, so a lookup that wrote nothing would
        // not pass for one that emptied it.
        QString descripcion = caso.desdeCodigo ? QStringLiteral("sin tocar") : caso.entrada;
        QString codigo = caso.desdeCodigo ? caso.entrada : QStringLiteral("sin tocar");
        // Starts as the opposite of what is expected, so the row passes only if the member sets
        // it.
        bool encontrado = !caso.encontrado;
        const QString idioma = QString::fromLatin1(caso.idioma);
        bool correcto = false;
        if (QByteArray(caso.lista) == "PAISES")
            correcto = m_validador->booRecuperarCodPais(lista, descripcion, encontrado, idioma, codigo,
                                                        caso.desdeCodigo);
        else if (QByteArray(caso.lista) == "CLAVES")
            correcto = m_validador->booRecuperarCodClaveOperacion(lista, descripcion, encontrado, idioma, codigo,
                                                                  caso.desdeCodigo);
        else
            correcto = m_validador->booRecuperarCodPeriodo(lista, descripcion, encontrado, idioma, codigo,
                                                           caso.desdeCodigo);
        const std::string nombre = std::string(caso.lista) + " " + caso.entrada.toStdString();
        // The ES row expects true here and false in the found flag: an unlisted code is an
        // ordinary result, not a failure.
        EXPECT_TRUE(correcto) << nombre;
        EXPECT_EQ(encontrado, caso.encontrado) << nombre;
        EXPECT_EQ(caso.desdeCodigo ? descripcion : codigo, caso.salida) << nombre;
        // The other text is left as it was.
        EXPECT_EQ(caso.desdeCodigo ? codigo : descripcion, caso.entrada) << nombre;
    }
}

// Two description lookups treat an unlisted code differently. A caller of
// booRecuperarDescTDeclaracion has to clear the text beforehand if it must not keep an old one.
TEST_F(clsGestorValidar349Lookups, theDescriptionOfAnUnlistedCodeIsEmptiedOnlyByTheGeneralLookup)
{
    QString descripcion = QStringLiteral("previa");
    EXPECT_TRUE(m_validador->booRecuperarDescPais(lista("PAISES"), descripcion, QStringLiteral("SE"), QStringLiteral("E")));
    EXPECT_EQ(descripcion, QStringLiteral("Suedia"));
    // The member is not tied to countries: given the period list, it returns the description of a
    // period.
    EXPECT_TRUE(m_validador->booRecuperarDescPais(lista("PERIODOS"), descripcion, QStringLiteral("3T"), QStringLiteral("C")));
    EXPECT_EQ(descripcion, QStringLiteral("Tercer trimestre"));
    // The text still holds "Tercer trimestre" at this point, so finding it empty afterwards proves
    // that it was cleared.
    EXPECT_TRUE(m_validador->booRecuperarDescPais(lista("PAISES"), descripcion, QStringLiteral("es"), QStringLiteral("C")));
    EXPECT_EQ(descripcion, QString());

    descripcion = QStringLiteral("previa");
    // X is not listed, yet the answer is true and "previa" stays. Nothing in the result tells this
    // case from a match.
    EXPECT_TRUE(m_validador->booRecuperarDescTDeclaracion(lista("TIPO_DEC"), descripcion, QStringLiteral("X"),
                                                          QStringLiteral("C")));
    EXPECT_EQ(descripcion, QStringLiteral("previa"));
    EXPECT_TRUE(m_validador->booRecuperarDescTDeclaracion(lista("TIPO_DEC"), descripcion, QStringLiteral("S"),
                                                          QStringLiteral("E")));
    EXPECT_EQ(descripcion, QStringLiteral("Ordezkapenekoa"));
    // A language with no description column is a silent failure that changes nothing.
    EXPECT_FALSE(m_validador->booRecuperarDescPais(lista("PAISES"), descripcion, QStringLiteral("SE"), QStringLiteral("c")));
    // The language letter is compared with its case: "c" is not "C". booRecuperarCodPais differs
    // here, since for an unknown language it gives back the code and answers true.
    EXPECT_EQ(descripcion, QStringLiteral("Ordezkapenekoa"));
    EXPECT_TRUE(box().shown().isEmpty());
}

// Street-type and final-period checks go by the list's key, which ignores case. The other three
// compare the CODIGO text exactly. Moving a check from one way to the other would change which
// input is accepted.
TEST_F(clsGestorValidar349Lookups, membershipByKeyIgnoresCaseAndMembershipBySearchDoesNot)
{
    EXPECT_TRUE(m_validador->booValidarSiglas(lista("SIGLAS"), QStringLiteral("cl")));
    // The key is looked up with its trailing blank, so callers have to trim first.
    EXPECT_FALSE(m_validador->booValidarSiglas(lista("SIGLAS"), QStringLiteral("CL ")));
    EXPECT_FALSE(m_validador->booValidarSiglas(lista("SIGLAS"), QStringLiteral("XX")));
    EXPECT_TRUE(m_validador->BooValidarPeriodo(lista("PERIODOS_MESFIN"), QStringLiteral("2t")));
    EXPECT_TRUE(m_validador->booValidarCodPais(lista("PAISES"), QStringLiteral("FR")));
    EXPECT_FALSE(m_validador->booValidarCodPais(lista("PAISES"), QStringLiteral("fr")));
    EXPECT_FALSE(m_validador->booValidarCodPais(lista("PAISES"), QStringLiteral(" FR")));
    EXPECT_TRUE(m_validador->booValidarCodPeriodo(lista("PERIODOS_NOMENSUAL"), QStringLiteral("0A")));
    // 05 is a month, and this list leaves the months out. The result depends on which period list
    // is passed, not on the code alone.
    EXPECT_FALSE(m_validador->booValidarCodPeriodo(lista("PERIODOS_NOMENSUAL"), QStringLiteral("05")));
    EXPECT_TRUE(m_validador->booValidarClaveOp(lista("CLAVES"), QStringLiteral("H")));
    // Completion turns a typed "e" into "E", but membership does not. A lower-case key has to be
    // completed before it is checked.
    EXPECT_FALSE(m_validador->booValidarClaveOp(lista("CLAVES"), QStringLiteral("h")));
    // A list that cannot be read answers "not found", silently.
    Collection rota;
    // The item is a plain text where the search expects a Collection with fields.
    rota.add(Variant(QStringLiteral("no es un elemento")));
    EXPECT_FALSE(m_validador->booValidarCodPais(rota, QStringLiteral("FR")));
    EXPECT_TRUE(box().shown().isEmpty());
}

// Membership answers are remembered per list; a list that gains or loses items, or another
// list, is asked again, and the answers stay those of the walk over the list.
TEST_F(clsGestorValidar349Lookups, membershipFollowsTheListItIsAskedOf)
{
    // Items carry CODIGO and nothing else, which is enough for a membership check because it reads
    // no description.
    const auto elemento = [](const QString &p_strCodigo) {
        Collection item;
        item.add(Variant(p_strCodigo), QStringLiteral("CODIGO"));
        return Variant(item);
    };
    // A letter outside ASCII checks that the comparison stays exact for it too: the lower-case
    // form must not be found.
    const QString enie = QString::fromUtf8("ÑA");
    Collection lista;
    // The key is there so that the item can be removed by name later on.
    lista.add(elemento(enie), QStringLiteral("K_") + enie);
    // Added without a key and still expected to be found, so the search reads the items and not
    // their keys.
    lista.add(elemento(QString()));
    struct Caso {
        QString codigo;
        bool listado;
    };
    // The list is taken by reference, so each call asks about the same object. With a copy, an
    // answer remembered for this list might never be used.
    const auto comprobar = [&](const Collection &p_colLista, std::initializer_list<Caso> p_casos) {
        // The first round may fill the memory and the second may be answered from it; both must
        // agree.
        for (int vuelta = 0; vuelta < 2; ++vuelta) {
            for (const Caso &caso : p_casos) {
                EXPECT_EQ(m_validador->booValidarCodPais(p_colLista, caso.codigo), caso.listado)
                    << caso.codigo.toStdString() << " round " << vuelta;
                // A second member asks the same list the same question, so what is remembered for
                // one must also hold for the other.
                EXPECT_EQ(m_validador->booValidarClaveOp(p_colLista, caso.codigo), caso.listado)
                    << caso.codigo.toStdString() << " round " << vuelta;
            }
        }
    };
    comprobar(lista, {{enie, true}, {QString::fromUtf8("ña"), false}, {QString(), true}, {QStringLiteral("ZZ"), false}});

    // ZZ was answered false just before. If that answer were kept after the list grew, the next
    // check would fail.
    lista.add(elemento(QStringLiteral("ZZ")));
    comprobar(lista, {{QStringLiteral("ZZ"), true}, {enie, true}});
    // The list is back to two items, the size it had at the start. Its length alone therefore
    // cannot tell whether remembered answers still hold.
    lista.remove(QStringLiteral("K_") + enie);
    comprobar(lista, {{enie, false}, {QStringLiteral("ZZ"), true}});
    // The walk stops at an item that cannot be read: what comes after it is not found.
    lista.add(Variant(QStringLiteral("no es un elemento")));
    lista.add(elemento(QStringLiteral("QQ")));
    // The items are now the empty code, ZZ, the unreadable text and QQ, in that order. ZZ comes
    // before the unreadable one and is found; QQ comes after it and is not.
    comprobar(lista, {{QStringLiteral("QQ"), false}, {QStringLiteral("ZZ"), true}});

    // QQ was refused for the first list a moment ago and must be accepted for this one: answers
    // belong to a list, not to a code.
    Collection otra;
    otra.add(elemento(QStringLiteral("QQ")));
    comprobar(otra, {{QStringLiteral("QQ"), true}, {QStringLiteral("ZZ"), false}});
    EXPECT_TRUE(box().shown().isEmpty());
}

// Translations are remembered per list too: each question answers as the walk over the list
// does now, a failed one included (found, but the other side left as it was).
TEST_F(clsGestorValidar349Lookups, translationsFollowTheListTheyAreAskedOf)
{
    // The Castilian text is taken as a Variant so that one item can hold a null there; the Basque
    // one is always a string.
    const auto elemento = [](const QString &p_strCodigo, const Variant &p_varCas, const QString &p_strEus) {
        Collection item;
        item.add(Variant(p_strCodigo), QStringLiteral("CODIGO"));
        item.add(p_varCas, QStringLiteral("DES_CAS"));
        item.add(Variant(p_strEus), QStringLiteral("DES_EUS"));
        return Variant(item);
    };
    Collection lista;
    // This item comes first and shares its code, apart from case, with the next one. It hides that
    // item until it is removed by its key.
    lista.add(elemento(QStringLiteral("aa"), Variant(QString::fromUtf8("Año")), QStringLiteral("Urtea")),
              QStringLiteral("PRIMERO"));
    lista.add(elemento(QStringLiteral("AA"), Variant(QStringLiteral("Otro")), QStringLiteral("Beste")));
    // The null description can be passed over but not translated, which gives the lookup a failure
    // halfway through.
    lista.add(elemento(QStringLiteral("NN"), Variant::null(), QStringLiteral("Hutsa")));
    struct Caso {
        bool desdeCodigo;
        const char *idioma;
        QString entrada;
        // The member's answer, kept apart from encontrado because a code may be found and its
        // description still not be readable.
        bool correcto;
        bool encontrado;
        QString salida;
    };
    // Captures the list by reference, so the second call, made after the removal, sees the
    // shortened list.
    const auto comprobar = [&](std::initializer_list<Caso> p_casos) {
        for (int vuelta = 0; vuelta < 2; ++vuelta) {
            for (const Caso &caso : p_casos) {
                const QString nombre = caso.entrada + u' ' + QLatin1String(caso.idioma) + u' ' + QString::number(vuelta);
                // The output side starts as "previa" or "previo", the very texts expected where a
                // failure must leave it alone.
                QString descripcion = caso.desdeCodigo ? QStringLiteral("previa") : caso.entrada;
                QString codigo = caso.desdeCodigo ? caso.entrada : QStringLiteral("previo");
                bool encontrado = !caso.encontrado;
                EXPECT_EQ(m_validador->booRecuperarCodPais(lista, descripcion, encontrado,
                                                           QString::fromLatin1(caso.idioma), codigo, caso.desdeCodigo),
                          caso.correcto)
                    << nombre.toStdString();
                EXPECT_EQ(encontrado, caso.encontrado) << nombre.toStdString();
                EXPECT_EQ(caso.desdeCodigo ? descripcion : codigo, caso.salida) << nombre.toStdString();
            }
        }
    };
    // AA finds the first item, coded aa, so its text is Año and not Otro. AÑO matches Año, so case
    // is ignored beyond ASCII as well. ZZ is not listed: true, not found, text emptied. nn in
    // Castilian meets the null: found, but the answer is false and "previa" stays. The same code
    // in Basque reads Hutsa without trouble.
    comprobar({{true, "C", QStringLiteral("AA"), true, true, QString::fromUtf8("Año")},
               {true, "E", QStringLiteral("Aa"), true, true, QStringLiteral("Urtea")},
               {true, "c", QStringLiteral("aa"), true, true, QStringLiteral("aa")},
               {false, "C", QString::fromUtf8("AÑO"), true, true, QStringLiteral("aa")},
               {false, "E", QStringLiteral("beste"), true, true, QStringLiteral("AA")},
               {true, "C", QStringLiteral("ZZ"), true, false, QString()},
               {true, "C", QStringLiteral("nn"), false, true, QStringLiteral("previa")},
               {true, "E", QStringLiteral("nn"), true, true, QStringLiteral("Hutsa")}});

    lista.remove(QStringLiteral("PRIMERO"));
    // With the first item gone, AA reaches the second one and gives Otro. The search for Año now
    // passes Otro and runs into the null description of NN. It therefore fails with false and not
    // found, instead of ending as an ordinary miss.
    comprobar({{true, "C", QStringLiteral("AA"), true, true, QStringLiteral("Otro")},
               {false, "C", QString::fromUtf8("Año"), false, false, QStringLiteral("previo")}});
    EXPECT_TRUE(box().shown().isEmpty());
}

// The three lookups report a miss in different ways: the postcode answers false, while province
// and municipality answer true and clear the found flag. Callers have to read the flag for the
// last two.
TEST_F(clsGestorValidar349Lookups, postcodesProvincesAndMunicipalitiesAreFound)
{
    struct Postal {
        QString codigo;
        bool resultado;
        bool encontrado;
        int32_t provincia;
    };
    // The province is the first two digits read as a number, so 01002 gives 1. 52 is accepted and
    // 53 is not. AB123 has no number to read and ends the same way as a province out of range.
    const Postal postales[] = {
        {QStringLiteral("48015"), true, true, 48},
        {QStringLiteral("01002"), true, true, 1},
        {QStringLiteral("52001"), true, true, 52},
        {QStringLiteral("AB123"), false, false, -1},
        {QStringLiteral("53000"), false, false, -1},
    };
    for (const Postal &postal : postales) {
        bool encontrado = !postal.encontrado;
        // -1 is also what the refused rows expect, so they hold when the member leaves the
        // argument untouched.
        int32_t provincia = -1;
        EXPECT_EQ(m_validador->booValidarCodigoPostal(lista("PROVINCIAS"), postal.codigo, encontrado, provincia),
                  postal.resultado)
            << postal.codigo.toStdString();
        EXPECT_EQ(encontrado, postal.encontrado) << postal.codigo.toStdString();
        EXPECT_EQ(provincia, postal.provincia) << postal.codigo.toStdString();
    }

    struct Provincia {
        QString descripcion;
        const char *idioma;
        bool encontrado;
        int32_t codigo;
    };
    // Names are matched exactly and in the column of the language asked for: NAFARROA is found in
    // Basque but not in Castilian, and Tremora in mixed case is not found.
    const Provincia provincias[] = {
        {QStringLiteral("TREMORA"), "C", true, 48},
        {QStringLiteral("TREMORA"), "E", true, 48},
        {QStringLiteral("NAFARROA"), "E", true, 31},
        {QStringLiteral("NAFARROA"), "C", false, -1},
        {QStringLiteral("Tremora"), "C", false, -1},
    };
    for (const Provincia &p : provincias) {
        bool encontrado = !p.encontrado;
        int32_t codigo = -1;
        EXPECT_TRUE(m_validador->booValidarProvincia(lista("PROVINCIAS"), p.descripcion, encontrado,
                                                     QString::fromLatin1(p.idioma), codigo));
        EXPECT_EQ(encontrado, p.encontrado) << p.descripcion.toStdString() << p.idioma;
        EXPECT_EQ(codigo, p.codigo) << p.descripcion.toStdString() << p.idioma;
    }

    struct Municipio {
        QString descripcion;
        int32_t provincia;
        const char *idioma;
        bool encontrado;
        int32_t codigo;
    };
    // An unknown name in province 48 is not found. In provinces 20 and 1 a name is accepted with
    // code 0 even if it is Ninguno. Found with code 0 therefore means accepted without a
    // municipality code, and a caller must not use that 0 as one.
    const Municipio municipios[] = {
        {QStringLiteral("PUERTO DE TREMORA"), 48, "C", true, 62},
        {QStringLiteral("TREMORAKO PORTUA"), 48, "E", true, 62},
        {QStringLiteral("TREMORAKO PORTUA"), 48, "C", false, 0},
        {QStringLiteral("ALDAZURRETA"), 48, "E", true, 2},
        {QStringLiteral("Ninguno"), 48, "C", false, 0},
        {QStringLiteral("Ninguno"), 20, "C", true, 0},
        {QStringLiteral("ALDAZURRETA"), 1, "C", true, 0},
    };
    for (const Municipio &m : municipios) {
        bool encontrado = !m.encontrado;
        // Starts at -1 because 0 is a result here: a miss writes 0, unlike the province lookup,
        // whose misses leave -1.
        int32_t codigo = -1;
        EXPECT_TRUE(m_validador->booValidarMunicipio(lista("MUNICIPIOS"), m.descripcion, m.provincia, encontrado,
                                                     QString::fromLatin1(m.idioma), codigo));
        EXPECT_EQ(encontrado, m.encontrado) << m.descripcion.toStdString();
        EXPECT_EQ(codigo, m.codigo) << m.descripcion.toStdString();
    }
    EXPECT_TRUE(box().shown().isEmpty());
}

// Two members read the table of counterparties: one asks whether a declarant has any, the other
// fetches a name by country and number. Finding nothing is an ordinary answer for both and shows
// no box.
TEST_F(clsGestorValidar349Lookups, counterpartiesAreReadFromTheWriteDatabaseWithBoundValues)
{
    agregarOperador(QStringLiteral("B12345674"), QStringLiteral("FR"), QStringLiteral("12345678901"),
                    QStringLiteral("Société Tremora"));
    // The apostrophes in the number and in the name have to survive both the insertion and the
    // search.
    agregarOperador(QStringLiteral("B12345674"), QStringLiteral("IE"), QStringLiteral("O'1234"),
                    QStringLiteral("O'Neill Partners"));

    bool hay = false;
    // Blanks around the number and its case do not matter: " b12345674 " finds the rows stored
    // under B12345674.
    EXPECT_TRUE(m_validador->booListaOperRect(QStringLiteral(" b12345674 "), QStringLiteral("C"), hay));
    EXPECT_TRUE(hay);
    // Set back to true so that the false expected next must come from the member.
    hay = true;
    EXPECT_TRUE(m_validador->booListaOperRect(QStringLiteral("12345678Z"), QStringLiteral("C"), hay));
    EXPECT_FALSE(hay);
    // A quote in the number finds nothing and changes nothing.
    hay = true;
    EXPECT_TRUE(m_validador->booListaOperRect(QStringLiteral("X' OR '1'='1"), QStringLiteral("C"), hay));
    EXPECT_FALSE(hay);

    QString nombre = QStringLiteral("previo");
    EXPECT_TRUE(m_validador->booRecuperarOperador(QStringLiteral("IE"), QStringLiteral("O'1234"), nombre));
    EXPECT_EQ(nombre, QStringLiteral("O'Neill Partners"));
    // The number exists, but under FR. Country and number have to match together, and the name
    // left by the previous call is emptied.
    EXPECT_TRUE(m_validador->booRecuperarOperador(QStringLiteral("DE"), QStringLiteral("12345678901"), nombre));
    EXPECT_EQ(nombre, QString());
    EXPECT_TRUE(m_validador->booRecuperarOperador(QStringLiteral("FR"), QStringLiteral("1' OR '1'='1"), nombre));
    EXPECT_EQ(nombre, QString());
    EXPECT_TRUE(box().shown().isEmpty());
    // Two counterparties were added and two remain after the searches with quotes.
    EXPECT_EQ(m_escritura.Dtb()->scalar(QStringLiteral("SELECT COUNT(*) FROM OPERADORES")).toString(),
              QStringLiteral("2"));
}
