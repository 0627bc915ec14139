// The XRP field parser: what it takes from an XRP file and what it leaves, case by case.

#include "DocumentFixture.h"
#include "clsParserXML.h"

namespace {

// Runs the parser over content written to a file, and reads the resulting fields by name or as an
// ordered list of names.
class clsParserXMLTest : public DocumentFixture {
protected:
    std::optional<Collection> parse(const QByteArray &content)
    {
        // The log is cleared and a new parser made for each call, so lines(m_log) speaks of the
        // last parse alone and no case depends on the one before.
        m_log.reset();
        clsParserXML parser;
        return parser.colObtenerDatosXRP(write(QStringLiteral("data.xrp"), content), m_log);
    }
    static QString valor(const Collection &fields, const QString &name)
    {
        const Variant *field = fields.find(name);
        return field ? field->toCollection()->item(QStringLiteral("VALOR")).toString() : QStringLiteral("<none>");
    }
    static QStringList names(const Collection &fields)
    {
        QStringList out;
        for (const auto &entry : fields)
            out << entry.key;
        return out;
    }
    std::optional<Collection> m_log;
};

}  // namespace

TEST_F(clsParserXMLTest, fieldsAreTakenAsTheScanFindsThem)
{
    struct Case {
        const char *what;
        QByteArray xml;
        QStringList names;
        QList<std::pair<QString, QString>> values;
    };
    // The list start tag is accepted in lower case, but element tags are not. Line breaks and tabs
    // vanish wherever they stand, so a broken tag still matches and "12\r\n34\t5" gives 12345,
    // while blanks in a value stay. A self-closing S is not seen as closed: its name becomes S"/
    // and it takes the value t of the following element, leaving no field T.
    const Case cases[] = {
        {"plain, prologue and epilogue ignored",
         "<?xml version='1.0'?><DOC><fields><FIELD NAME=\"nif\"><VALUE>12345678Z</VALUE></FIELD>\r\n"
         "<FIELD NAME=Nombre><VALUE> Ana  Ibar </VALUE></FIELD></FIELDS><FIELD NAME=\"X\"><VALUE>1</VALUE></FIELD>",
         {"NIF", "NOMBRE"},
         {{"nif", "12345678Z"}, {"NOMBRE", " Ana  Ibar "}}},
        {"quotes become #, entities stay, a value split over lines is joined",
         "<FIELDS><FIELD NAME=\"A\"><VALUE>O'Dar \"x\" &amp; y</VALUE></FIELD><FIELD NAME=\"B\"><VALUE>12\r\n34\t5</VALUE></FIELD></FIELDS>",
         {"A", "B"},
         {{"A", "O#Dar #x# &amp; y"}, {"B", "12345"}}},
        {"a tag broken across lines still closes",
         "<FIEL\nDS><FIELD NAME=\"A\"><VALUE>v</VALUE></FIE\r\nLD></FIELDS>",
         {"A"},
         {{"A", "v"}}},
        {"lower-case element tags are dropped, no value gives empty",
         "<FIELDS><field name=\"L\"><value>x</value></field><FIELD NAME=\"E\"></FIELD></FIELDS>",
         {"E"},
         {{"E", ""}}},
        {"a self-closing element merges with the next one",
         "<FIELDS><FIELD NAME=\"S\"/><FIELD NAME=\"T\"><VALUE>t</VALUE></FIELD></FIELDS>",
         {"S\"/"},
         {{"S\"/", "t"}}},
        {"blanks around = leave no name; apostrophes stay in a name; a blank cuts it",
         "<FIELDS><FIELD NAME = \"A\"><VALUE>a</VALUE></FIELD><FIELD NAME='Q'><VALUE>q</VALUE></FIELD>"
         "<FIELD NAME=\"P R\"><VALUE>p</VALUE></FIELD></FIELDS>",
         {"'Q'", "P"},
         {{"'Q'", "q"}}},
        {"a list start tag with a blank is not recognised", "<FIELDS ><FIELD NAME=\"A\"><VALUE>a</VALUE></FIELD></FIELDS>", {}, {}},
        {"a file ending without </FIELDS> keeps the closed fields",
         "<FIELDS><FIELD NAME=\"A\"><VALUE>a</VALUE></FIELD><FIELD NAME=\"B\"><VALUE>b", {"A"}, {{"A", "a"}}},
        {"an empty file", "", {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<Collection> fields = parse(c.xml);
        ASSERT_TRUE(fields);
        // Names are compared as a whole list, so a field too many or out of order fails as well as
        // a missing one. They are stored in upper case, while the lookups below may use another
        // case, as "nif" does for NIF.
        EXPECT_EQ(names(*fields), c.names);
        for (const auto &[name, value] : c.values)
            EXPECT_EQ(valor(*fields, name), value) << name.toStdString();
    }
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(clsParserXMLTest, attributesAreKeptAndDuplicatesAreLoggedNotFatal)
{
    const std::optional<Collection> fields =
        parse("<FIELDS><FIELD NAME=\"a\" tipo=\"num\" x= y=1=2><VALUE>1</VALUE></FIELD>"
              "<FIELD NAME=\"A\"><VALUE>second</VALUE></FIELD>"
              "<FIELD NAME=\"B\" NAME=\"C\"><VALUE>b</VALUE></FIELD></FIELDS>");
    ASSERT_TRUE(fields);
    // B is missing because its tag carries NAME twice: the element is logged and left out, and the
    // parse goes on to a normal end.
    EXPECT_EQ(names(*fields), QStringList{QStringLiteral("A")});
    EXPECT_EQ(valor(*fields, QStringLiteral("a")), QStringLiteral("1"));  // the first of a name stays
    const Collection properties = *fields->item(QStringLiteral("A")).toCollection()->item(QStringLiteral("PROPIEDADES")).toCollection();
    // Of the four attributes in the first tag, x= and y=1=2 are not kept. Attribute values are put
    // in upper case too, so num is read back as NUM.
    EXPECT_EQ(properties.keys(), (QStringList{QStringLiteral("NAME"), QStringLiteral("TIPO")}));
    EXPECT_EQ(properties.item(QStringLiteral("TIPO")).toCollection()->item(QStringLiteral("VALOR")).toString(), QStringLiteral("NUM"));
    const QStringList log = lines(m_log);
    // One line comes from the first tag, one from the repeated field A and one from the doubled
    // NAME, in the order of the elements in the file.
    ASSERT_EQ(log.size(), 3) << log.join('\n').toStdString();
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("[ERR]:[AgregarCampoXRP]:[EJEC]:")));
    EXPECT_EQ(log[1], QStringLiteral("[ERR]:[AgregarCampoXRP]:Campo duplicado en el XML: 'A' (se ignora)."));
    EXPECT_TRUE(log[2].startsWith(QStringLiteral("[ERR]:[AgregarCampoXRP]:[EJEC]:")));  // NAME twice in one tag
    EXPECT_TRUE(m_box->shown().isEmpty());  // not a development build
}

TEST_F(clsParserXMLTest, blocksOfAThousandBytesJoinAndAMissingFileGivesNothing)
{
    // Tags and values that straddle the 1000-byte block boundaries.
    for (int pad : {990, 995, 999, 1000, 1001}) {
        // The eight bytes of <FIELDS> end at byte 998 with a pad of 990, straddle the boundary
        // with 995, have just their "<" in the first block with 999, and begin the second block
        // with 1000.
        QByteArray xml = QByteArray(pad, ' ') + "<FIELDS>";
        // Values grow from 0 to 273 bytes, about 7000 bytes in all, so later boundaries fall at
        // varying places inside names, tags and values.
        for (int i = 0; i < 40; ++i)
            xml += "<FIELD NAME=\"F" + QByteArray::number(i) + "\"><VALUE>" + QByteArray(i * 7, 'v') + "</VALUE></FIELD>";
        xml += "</FIELDS>";
        const std::optional<Collection> fields = parse(xml);
        ASSERT_TRUE(fields);
        ASSERT_EQ(fields->count(), 40) << pad;
        EXPECT_EQ(valor(*fields, QStringLiteral("F39")), QString(39 * 7, u'v'));
    }
    clsParserXML parser;
    m_log.reset();
    // A file that cannot be read gives no collection at all, unlike an empty file, which gives a
    // collection without fields.
    EXPECT_FALSE(parser.colObtenerDatosXRP(path(QStringLiteral("missing.xrp")), m_log));
    ASSERT_EQ(lines(m_log).size(), 1);
    EXPECT_TRUE(lines(m_log).first().startsWith(QStringLiteral("[ERR]:[colObtenerDatosXRP]:[EJEC]:")));
}
