// The common transmission format generator: the envelope around a data file, its header values
// from the object/property collection (escaped, ISO-8859-1 with character references), and every
// failed generation leaving the data file exactly as it was.

#include "ObjetoPropiedadFixture.h"
#include "SharedSetUp.h"
#include "clsGeneradorFtoComun.h"

#include <QDate>
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// Adds fields of its own to the fixed definition, as a form with another layout would.
class GeneradorConCampos : public clsGeneradorFtoComun {
public:
    using clsGeneradorFtoComun::booAgregarCampo;
};

class clsGeneradorFtoComunTest : public sharedsetup::PartidasFileFixture {
protected:
    // Splits on CRLF only, so a line ended in another way would change the count and the positions
    // checked. Just the empty piece after the final line end is dropped; blank lines inside the
    // envelope keep their index. Latin-1 turns each byte into one character, which suits the
    // encoding the file declares.
    QStringList lineas() const
    {
        QStringList out = QString::fromLatin1(leer()).split(QStringLiteral("\r\n"));
        if (!out.isEmpty() && out.last().isEmpty())
            out.removeLast();
        return out;
    }

    // Hidden files are listed too, so that a working file left beside the data file is noticed.
    QStringList ficheros() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
};

TEST_F(clsGeneradorFtoComunTest, wrapsTheDataFileInTheEnvelopeWithItsHeadersFromTheCollection)
{
    const QByteArray pagina = "   <PAGINA NUM='1'>\r\n      <VALOR>A&amp;B &#8364;</VALOR>\r\n   </PAGINA>";  // last line unended
    escribir(pagina);
    GeneradorConCampos generador;
    // The section is found although its name comes in lower case with blanks, and the field name
    // is trimmed and upper-cased too. With type 9 the definition text is not used: the field comes
    // out as an empty EXTRA element, the last of D_CABECERA.
    ASSERT_TRUE(generador.booAgregarCampo(QStringLiteral(" d_cabecera "), QStringLiteral(" extra "), QString(), 9,
                                          QStringLiteral("ignorado")));
    generador.setColValoresObjetoPropiedad(valoresObjetoPropiedad());
    // The date is taken before and after the generation because midnight may pass between them;
    // FCREAC may match either one.
    const QDate antes = QDate::currentDate();
    ASSERT_TRUE(generador.booGenerarFichero(fichero)) << cajas.box().texts().join(u'|').toStdString();
    const QDate despues = QDate::currentDate();
    EXPECT_TRUE(cajas.box().shown().isEmpty());
    EXPECT_EQ(ficheros(), QStringList{QStringLiteral("partidas.xml")});

    const QStringList l = lineas();
    // 66 lines up to the end of D_PRIVADO and its blank line, the opening D_DATOS, three lines of
    // the page and six closing lines make 76. The extra field moves everything after it down by
    // one.
    ASSERT_EQ(l.size(), 66 + 1 + 3 + 6);  // 40 fields in D_CABECERA with the extra one
    EXPECT_EQ(l[0], QStringLiteral("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>"));
    EXPECT_EQ(l.mid(1, 4), (QStringList{"<ENVIO>", "", "   <E_CABECERA>", "      <ADMON>B</ADMON>"}));
    EXPECT_EQ(l[5], QStringLiteral("      <EJERCICIO>2026</EJERCICIO>"));
    EXPECT_EQ(l[6], QStringLiteral("      <MODELO>200</MODELO>"));
    EXPECT_TRUE(l[8] == "      <FCREAC>" + antes.toString("yyyyMMdd") + "</FCREAC>" ||
                l[8] == "      <FCREAC>" + despues.toString("yyyyMMdd") + "</FCREAC>")
        << l[8].toStdString();
    // The clock is not fixed here, so only the form is checked: six digits with a valid 24-hour
    // time, such as 070541.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^      <HCREAC>([01]\\d|2[0-3])[0-5]\\d[0-5]\\d</HCREAC>$")).match(l[9]).hasMatch());
    // Markup characters in a header value are escaped, and the euro sign, which ISO-8859-1 does
    // not have, is written as the decimal reference 8364.
    EXPECT_EQ(l.mid(12, 11), (QStringList{"      <CONTROL>NO_HASH</CONTROL>", "   </E_CABECERA>", "", "   <E_PRIVADO>",
                                          "   </E_PRIVADO>", "", "      <DECLAR NAME='1'>", "", "         <D_CABECERA>",
                                          "            <NIFD>v-nif_ent</NIFD>",
                                          "            <NOMD>Ola &amp; &lt;Hijos&gt; &#8364;</NOMD>"}));
    EXPECT_EQ(l[26], QStringLiteral("            <EMAIL/>"));                     // an empty value
    EXPECT_EQ(l[37], QStringLiteral("            <RESULTADO>P</RESULTADO>"));
    EXPECT_EQ(l[44], QStringLiteral("            <NOMRL1/>"));
    EXPECT_EQ(l.mid(56, 5), (QStringList{"            <NOMRL4/>", "            <NIFRL4/>", "            <FECHARL4/>",
                                         "            <NOTARIARL4/>", "            <EXTRA/>"}));
    // The page lines are taken as they were, with 12 blanks put before each: 3 become 15 and 6
    // become 18. Their text is already escaped and must not be escaped again, or "&amp;" would
    // turn into "&amp;amp;". The last line gets the line end it lacked.
    EXPECT_EQ(l.mid(61, 15), (QStringList{"         </D_CABECERA>", "", "         <D_PRIVADO>", "         </D_PRIVADO>", "",
                                          "         <D_DATOS>", "               <PAGINA NUM='1'>",
                                          "                  <VALOR>A&amp;B &#8364;</VALOR>", "               </PAGINA>", "",
                                          "         </D_DATOS>", "", "      </DECLAR>", "", "</ENVIO>"}));
    // Checked on the raw bytes, since lineas() drops the piece after the last line end and would
    // not tell whether it was there.
    EXPECT_TRUE(leer().endsWith("</ENVIO>\r\n"));

    // The parser gets the bytes and not a decoded string, so it has to work from the encoding the
    // file declares. Reading the values back shows that escapes and references restore the
    // original text.
    QXmlStreamReader xml(leer());
    QString nomd;
    QString valor;
    // readNext() advances once per turn, in the first condition; the second one looks at the same
    // token through tokenType(), as another readNext() would skip it. The loop also ends on a
    // parse error, which is why hasError() is asked afterwards.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"NOMD")
            nomd = xml.readElementText();
        else if (xml.tokenType() == QXmlStreamReader::StartElement && xml.name() == u"VALOR")
            valor = xml.readElementText();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(nomd, QStringLiteral("Ola & <Hijos> €"));
    EXPECT_EQ(valor, QStringLiteral("A&B €"));
}

TEST_F(clsGeneradorFtoComunTest, anEmptyDataFileGivesAnEmptyDataElement)
{
    escribir(QByteArray());
    clsGeneradorFtoComun generador;
    generador.setColValoresObjetoPropiedad(valoresObjetoPropiedad());
    ASSERT_TRUE(generador.booGenerarFichero(fichero));
    const QStringList l = lineas();
    // The 76 lines of the full case less the extra field and the three page lines. D_DATOS is
    // therefore at index 65 here, and its blank line is written even with no data.
    ASSERT_EQ(l.size(), 72);
    EXPECT_EQ(l.mid(65, 3), (QStringList{"         <D_DATOS>", "", "         </D_DATOS>"}));
}

TEST_F(clsGeneradorFtoComunTest, aFailedGenerationLeavesTheDataFileAsItWas)
{
    // A way to spoil the generator and the whole text of the one message it must give.
    struct Caso {
        const char *nombre;
        std::function<void(GeneradorConCampos &)> preparar;
        const char *mensaje;
    };
    // Makes a preparation that spoils one property of the collection: an empty Variant removes it,
    // any other value replaces it. Variant::null() is not empty in this sense, so it stays in
    // place as a null, and the generator reports it just like a missing property.
    const auto sinPropiedad = [](const char *objeto, const char *propiedad, const Variant &valor) {
        // Captured by value because the lambda runs long after sinPropiedad has returned; the
        // names are string literals, so their pointers stay valid.
        return [=](GeneradorConCampos &g) {
            Collection v = valoresObjetoPropiedad();
            // o is never put back into v, so the cases depend on o referring to the same entries
            // as the object held in v.
            Collection o = *v.item(QString::fromUtf8(objeto)).toCollection();
            if (valor.isEmpty())
                o.remove(QString::fromUtf8(propiedad));
            else
                o.replace(QString::fromUtf8(propiedad), valor);
            g.setColValoresObjetoPropiedad(v);
        };
    };
    // Makes a preparation that sets a good collection and adds one badly defined field, so that
    // only the field can fail. Type 1 reads the definition as an object:property reference and
    // type 3 as the name of a coded value. The ASSERT inside leaves the lambda only, not the test.
    const auto campo = [](int32_t tipo, const char *definicion) {
        return [=](GeneradorConCampos &g) {
            g.setColValoresObjetoPropiedad(valoresObjetoPropiedad());
            ASSERT_TRUE(g.booAgregarCampo(QStringLiteral("E_CABECERA"), QStringLiteral("MAL"), QString(), tipo,
                                          QString::fromUtf8(definicion)));
        };
    };
    // References are trimmed and upper-cased before they are reported, so "cabecera: " appears as
    // 'CABECERA:', while an unknown coded value appears as it was written. With no collection at
    // all, the message names the object CABECERA.
    const std::vector<Caso> casos = {
        {"no collection set", [](GeneradorConCampos &) {},
         "No se encuentra el objeto 'CABECERA' en la colección Objeto/Propiedad."},
        {"missing property", sinPropiedad("XML", "FP", Variant()),
         "No se encuentra la propiedad 'FP' del objeto 'XML' en la colección Objeto/Propiedad."},
        {"null property", sinPropiedad("CABECERA", "NIF_CON", Variant::null()),
         "No se encuentra la propiedad 'NIF_CON' del objeto 'CABECERA' en la colección Objeto/Propiedad."},
        {"reference without property", campo(1, "cabecera: "), "Objeto/Propiedad mal definido: 'CABECERA:'."},
        {"reference without object", campo(1, ":EJERCICIO"), "Objeto/Propiedad mal definido: ':EJERCICIO'."},
        {"reference without colon", campo(1, "EJERCICIO"), "Objeto/Propiedad mal definido: 'EJERCICIO'."},
        {"unknown coded value", campo(3, "cv_fecha"), "Número de valor codificado desconocido: 'cv_fecha'."},
    };
    const QByteArray original = "   <PAGINA NUM='1'>\r\n   </PAGINA>\r\n";
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The file is written again and the messages are cleared for each case, so damage or a
        // message from one case cannot pass for the result of the next.
        escribir(original);
        cajas.box().clear();
        GeneradorConCampos generador;
        c.preparar(generador);
        EXPECT_FALSE(generador.booGenerarFichero(fichero));
        EXPECT_EQ(leer(), original);
        EXPECT_EQ(ficheros(), QStringList{QStringLiteral("partidas.xml")});
        EXPECT_EQ(cajas.box().texts(), QStringList{QString::fromUtf8(c.mensaje)});
    }

    // A missing data file: nothing is created at its path.
    QFile::remove(fichero);
    cajas.box().clear();
    clsGeneradorFtoComun generador;
    // The collection is good here, so the absent file is the only thing that can stop the
    // generation.
    generador.setColValoresObjetoPropiedad(valoresObjetoPropiedad());
    EXPECT_FALSE(generador.booGenerarFichero(fichero));
    EXPECT_TRUE(ficheros().isEmpty());
    ASSERT_EQ(cajas.box().shown().size(), 1);
    // The title names the step that failed, the one that takes the data file into the envelope.
    EXPECT_EQ(cajas.box().shown().first().title, QStringLiteral("booIncorporarFichero"));
}

TEST_F(clsGeneradorFtoComunTest, definitionSectionsAndConversions)
{
    clsGeneradorFtoComun generador;
    EXPECT_EQ(generador.colSecciones().keys(), (QStringList{"E_CABECERA", "D_CABECERA"}));
    // The generator's own year, which is not what goes into the EJERCICIO header: that one comes
    // from the collection, 2026 in the first test.
    EXPECT_EQ(generador.strEjercicio(), QStringLiteral("2008"));
    EXPECT_EQ(generador.strPeriodo(), QStringLiteral("Anual"));

    // A section of an existing name, in other letters and blanks, is refused and leaves it whole.
    EXPECT_FALSE(generador.booAgregarSeccion(QStringLiteral(" e_cabecera "), QStringLiteral("otra")));
    ASSERT_EQ(cajas.box().shown().size(), 1);
    EXPECT_EQ(cajas.box().shown().first().title, QString());
    const Collection e = *generador.colSecciones().item(QStringLiteral("E_CABECERA")).toCollection();
    EXPECT_EQ(e.item(QStringLiteral("SEC_CAMPOS")).toCollection()->count(), 9);
    // A new one is stored trimmed and upper-cased, and never written.
    EXPECT_TRUE(generador.booAgregarSeccion(QStringLiteral(" nueva "), QStringLiteral(" d ")));
    EXPECT_TRUE(generador.colSecciones().contains(QStringLiteral("NUEVA")));
    escribir(QByteArray());
    generador.setColValoresObjetoPropiedad(valoresObjetoPropiedad());
    ASSERT_TRUE(generador.booGenerarFichero(fichero));
    EXPECT_FALSE(leer().contains("NUEVA"));

    // Both conversions are the owned converter's.
    int32_t numero = 0, secuencia = 0;
    QString tipo, error;
    // 2352 with sequence 0 becomes 2322 with sequence 7, and the last call takes that pair back.
    // For 3576 with sequence 4 the text outputs are checked instead of the numbers.
    generador.ConversionTremora_Comun(2352, 0, numero, secuencia, tipo, error);
    EXPECT_EQ(std::pair(numero, secuencia), std::pair(2322, 7));
    generador.ConversionTremora_Comun(3576, 4, numero, secuencia, tipo, error);
    EXPECT_EQ(std::pair(tipo, error), std::pair(QStringLiteral("ENT"), QStringLiteral("99")));
    generador.ConversionComun_Tremora(2322, 7, numero, secuencia, tipo);
    EXPECT_EQ(std::pair(numero, secuencia), std::pair(2352, 0));
}

}  // namespace
