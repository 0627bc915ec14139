// The online documents' data: the documents handed to the XML builder (order, numbers, flags,
// cover pages, records, progress), each declaration's address, postcode and marks, and the
// presenter document's values (address, postcode, marks of a collective presentation, empty bank
// account, totals).
#include "CodePage.h"
#include "LectorFicheroInternet.h"
#include "OnlineFixture.h"

#include <QFileInfo>

namespace {

// Adds two ways of looking at the result to the prepared presentation: generar writes the online
// file and reads it back as documents, while valor asks the XML builder for a value it holds,
// without a file. Tests on layout and records use the first, tests on single printed values the
// second.
class OnlineDataTest : public OnlineFixture {
protected:
    // Fills the cover-page file as the road does, then writes and reads back the online file.
    lectorinternet::Fichero generar(const QString &p_strCaratulas)
    {
        // The file's own content is replaced by a short text, so the builder has something to
        // embed without a real cover-page sheet having been printed.
        write(p_strCaratulas, "%PRINT cover pages");
        EXPECT_TRUE(m_presentacion->booGenerarFicheroInternet()) << m_xml->strMotivoErrorXML().toStdString();
        // Put in place as the road does once its sheet is written.
        m_xml->booColocarFicheroXML();
        // Every call reads into a new folder, leido-1, leido-2 and so on, so what one case
        // extracts cannot be taken for the output of the next.
        const QString carpeta = path(QStringLiteral("leido-%1").arg(++m_lecturas));
        QDir().mkpath(carpeta);
        return lectorinternet::leer(m_strInternet, carpeta);
    }
    // Looks a value up by its counter, so 612 becomes the key K_612. A key that is absent comes
    // back as "<falta>", which keeps it apart from a value that is present but empty; the checks
    // against an empty text depend on that.
    QString valor(bool p_booPresentador, int p_n, int p_contador)
    {
        const Variant *v = m_xml->colValoresDocumento(p_booPresentador, p_n).find(QStringLiteral("K_%1").arg(p_contador));
        return v ? v->toString() : QStringLiteral("<falta>");
    }

    int m_lecturas = 0;
};


// Calls the presenter's calculation alone, without writing any file, and reads the results from
// the INTERNET and DEC349 instances.
TEST_F(OnlineDataTest, PresenterValuesOfAddressPostcodeMarksAndTotals)
{
    struct Caso {
        const char *nombre;
        QString letra, escalera, piso, puerta;
        int32_t postal;
        const char *elementos;
        const char *codigoPostal;
    };
    // The parts are trimmed and joined with one blank, and an empty part adds nothing: "A", empty,
    // " 3 ", empty gives "A 3". A part holding a single blank is not empty, so it keeps its
    // separator and gives "A  3" with two blanks. Postcodes are filled with zeros to five digits,
    // 1234 becoming "01234", while 0 gives an empty text.
    const Caso casos[] = {
        {"second and fourth empty", QStringLiteral("A"), QString(), QStringLiteral(" 3 "), QString(), 1234, "A 3", "01234"},
        {"second a single blank", QStringLiteral("A"), QStringLiteral(" "), QStringLiteral("3"), QString(), 0, "A  3", ""},
        {"all four", QStringLiteral("B"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("D"), 48001, "B 2 4 D", "48001"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Without a new presentation the declarations of earlier cases would stay, and the total
        // of 3 checked below would be 6 in the second case.
        nueva();
        agregarDeclaracion({});
        agregarDeclaracion({});
        agregarDeclaracion({});
        asignarPresentador({{"SIGLAS_ADIC", Variant(QStringLiteral(" CL "))},
                            {"VIA_ADIC", Variant(QStringLiteral(" Zirkulu Kalea  "))},
                            {"LETRA_ADIC", Variant(caso.letra)},
                            {"ESCALERA_ADIC", Variant(caso.escalera)},
                            {"PISO_ADIC", Variant(caso.piso)},
                            {"PUERTA_ADIC", Variant(caso.puerta)},
                            {"COD_POSTAL_ADIC", Variant(caso.postal)},
                            {"TOT_RELACIONES", Variant(int32_t(40))}});
        ASSERT_TRUE(m_presentacion->booCalcularPresentadorXML()) << m_box->texts().join(u'|').toStdString();
        EXPECT_EQ(internet("INTERNET", "XML_ELEMS_DOMI_REP"), QString::fromUtf8(caso.elementos));
        EXPECT_EQ(internet("INTERNET", "XML_CODPOSTALR"), QString::fromUtf8(caso.codigoPostal));
        EXPECT_EQ(internet("INTERNET", "XML_DOMI_PRES"), QStringLiteral("Zirkulu Kalea"));
        EXPECT_EQ(internet("INTERNET", "XML_DOMI_REPR"), QStringLiteral("Zirkulu Kalea"));
        EXPECT_EQ(internet("INTERNET", "XML_CODCALLEP"), QStringLiteral("CL"));
        EXPECT_EQ(internet("INTERNET", "XML_CODCALLER"), QStringLiteral("CL"));
        EXPECT_EQ(internet("INTERNET", "XML_SUSTITUTIVA"), QStringLiteral(" "));
        // The parameter file holds IDIOMA=C, yet "B" is expected, so this value is not a plain
        // copy of the parameter.
        EXPECT_EQ(internet("INTERNET", "XML_IDIOMA"), QStringLiteral("B"));
        EXPECT_EQ(internet("INTERNET", "XML_SELLOHOJA"), QStringLiteral("SELLO12345678"));
        // The total comes from the presenter's TOT_RELACIONES, as the declarations here are added
        // without any values. The count of declarations below comes from the three calls to
        // agregarDeclaracion.
        EXPECT_EQ(internet("INTERNET", "XML_TOTAL_PERC"), QStringLiteral("40"));
        EXPECT_EQ(internet("INTERNET", "XML_TOTAL_DEC"), QStringLiteral("3"));
        // A null QString equals an empty one, so an empty value passes, whereas a missing property
        // fails because internet returns "<falta>" for it.
        for (const char *cuenta : {"XML_CODENTIDAD_DECL", "XML_SUCURSAL_DECL", "XML_DC_DECL", "XML_CUENTA_DECL", "XML_DISNIF_DECL"})
            EXPECT_EQ(internet("INTERNET", cuenta), QString()) << cuenta;
        // Three declarations make the presentation collective, so only the presenter's collective
        // mark is set. The other two hold one blank, not an empty text.
        EXPECT_EQ(internet("DEC349", "SOPORTE_COL_PRES"), QStringLiteral("X"));
        EXPECT_EQ(internet("DEC349", "SOPORTE_COL_DECL"), QStringLiteral(" "));
        EXPECT_EQ(internet("DEC349", "SOPORTE_INDIVIDUAL"), QStringLiteral(" "));
        EXPECT_TRUE(m_box->shown().isEmpty()) << m_box->texts().join(u'|').toStdString();
    }
}

TEST_F(OnlineDataTest, PresenterValuesGoOnAfterAFailingStep)
{
    // Without the "DEC349" instance its three marks fail, each with a box; the rest is set.
    m_presentacion->colInternet.remove(QStringLiteral("DEC349"));
    agregarDeclaracion({});
    asignarPresentador({{"COD_POSTAL_ADIC", Variant(int32_t(7))}});
    EXPECT_FALSE(m_presentacion->booCalcularPresentadorXML());
    // One box for each SOPORTE mark that has no instance to go to. The size is asserted before the
    // loop, which would otherwise pass without checking anything if no box had been shown.
    ASSERT_EQ(m_box->shown().size(), 3);
    for (const auto &caja : m_box->shown())
        EXPECT_EQ(caja.title, QStringLiteral("Calcular Presentador XML"));
    EXPECT_EQ(internet("INTERNET", "XML_CODPOSTALR"), QStringLiteral("00007"));
    EXPECT_EQ(internet("INTERNET", "XML_TOTAL_DEC"), QStringLiteral("1"));
}

TEST_F(OnlineDataTest, EachDocumentsPrintViewsMergeWithoutAClash)
{
    // The presenter's document: P with its alternative counters, I with both, M; a declaration's:
    // P, D, I and M with their ordinary counters.
    agregarDeclaracion({});
    // These four locals must outlive documentos, because Vista keeps references to them.
    const Collection p = *m_presentacion->objPresentador->colValores.item(QStringLiteral("PRESENTADOR")).toCollection();
    const Collection d = *m_presentacion->colDeclaraciones[0]->objDeclarante->colValores.item(QStringLiteral("DECLARANTE")).toCollection();
    const Collection i = *m_presentacion->colInternet.item(QStringLiteral("INTERNET")).toCollection();
    const Collection m = *m_presentacion->colInternet.item(QStringLiteral("DEC349")).toCollection();
    struct Vista {
        const Collection &instancia;
        const char *objeto;
        bool alternativo;
    };
    // In the presenter's document INTERNET is merged twice, with its ordinary and its alternative
    // counters, so the two sets must not overlap with each other or with the rest.
    const std::vector<std::vector<Vista>> documentos = {
        {{p, "PRESENTADOR", true}, {i, "INTERNET", false}, {i, "INTERNET", true}, {m, "DEC349", false}},
        {{p, "PRESENTADOR", false}, {d, "DECLARANTE", false}, {i, "INTERNET", false}, {m, "DEC349", false}},
    };
    for (const auto &vistas : documentos) {
        // The two documents are separate prints that may use the same counters, so each starts
        // from an empty collection.
        Collection valores;
        for (const Vista &vista : vistas)
            EXPECT_TRUE(m_objetos.booObtenerMAC_IMP(vista.instancia, QString::fromLatin1(vista.objeto), valores,
                                                    vista.alternativo, QStringLiteral("C")))
                << vista.objeto;
        // The presenter's own data sit where a declaration's do.
        EXPECT_TRUE(valores.contains(QStringLiteral("K_103")));
        EXPECT_TRUE(valores.contains(QStringLiteral("K_213")));
    }
    EXPECT_TRUE(m_box->shown().isEmpty()) << m_box->texts().join(u'|').toStdString();
}

// Runs the whole road for one, three and seven declarations: gathers the data, writes the file,
// reads it back and checks each document. One declaration gives a single document; several give
// one more than their number, as the presenter's comes first.
TEST_F(OnlineDataTest, DocumentsInOrderWithNumbersFlagsCoverPagesRecordsAndProgress)
{
    struct Caso {
        int declaraciones;
        int progreso;  // the steps of 100 and 101 added up
    };
    // The progress total need not reach 100: with seven declarations the steps add up to 96.
    for (const Caso caso : {Caso{1, 100}, Caso{3, 100}, Caso{7, 96}}) {
        SCOPED_TRACE(caso.declaraciones);
        preparar(caso.declaraciones);
        QString caratulas;
        ASSERT_TRUE(m_presentacion->booDatosInternet(caratulas)) << m_box->texts().join(u'|').toStdString();
        // Checked before generar runs, because generar writes to this path itself and would hide a
        // file that was never created.
        ASSERT_TRUE(QFileInfo(caratulas).isFile());
        EXPECT_EQ(QFileInfo(caratulas).fileName().left(3), QStringLiteral("KVI"));
        EXPECT_EQ(m_progreso->curProgreso().toDouble(), caso.progreso);
        const bool varias = caso.declaraciones > 1;
        const lectorinternet::Fichero fichero = generar(caratulas);
        ASSERT_TRUE(fichero.leido) << fichero.error.toStdString();
        EXPECT_EQ(lectorinternet::strValidarConXmllint(fichero.entrada), QString());
        ASSERT_EQ(int(fichero.documentos.size()), varias ? caso.declaraciones + 1 : 1);
        for (size_t i = 0; i < fichero.documentos.size(); ++i) {
            const auto &documento = fichero.documentos[i];
            EXPECT_EQ(documento.numero, QString::number(i + 1));
            // Only the first of several documents is the presenter's. With a single declaration
            // the first document is the declaration itself and carries "N", though it still holds
            // the printed sheet.
            EXPECT_EQ(documento.presentador, varias && i == 0 ? QStringLiteral("S") : QStringLiteral("N"));
            EXPECT_EQ(documento.tieneImpreso, i == 0);
            if (varias && i == 0) {
                EXPECT_EQ(documento.valores.value(QStringLiteral("IDENTIFICADOR")), QStringLiteral("AURKEZLEA / PRESENTADOR"));
                // The name mixes an accented letter, the XML special characters and the euro sign,
                // so it comes back equal only if escaping and encoding agree between writing and
                // reading.
                EXPECT_EQ(documento.valores.value(QStringLiteral("NOMBRE")), QStringLiteral("ÑANDU & <HIJOS> €"));
                ASSERT_EQ(documento.registros.size(), 1);
                // mid counts from 0, so 57 is position 58, SOPORTE. registro leaves it blank,
                // which means the "I" was put there while the data were gathered.
                EXPECT_EQ(documento.registros[0].mid(57, 1), QStringLiteral("I"));
                EXPECT_EQ(documento.registros[0].mid(127, 1), QStringLiteral("N"));  // no KVO key
                // The presenter's document has no receipt number or type 2 records to compare, so
                // the declaration checks below are skipped.
                continue;
            }
            // The receipt number follows the document's place in the file, padded to four digits.
            // With three declarations the first one is document 2 and has 0002; with a single
            // declaration it has 0001.
            EXPECT_EQ(documento.valores.value(QStringLiteral("NUM_RECIBO")),
                      QStringLiteral("VAR:NUM_RECIBO:%1").arg(i + 1, 4, 10, QLatin1Char('0')));
            ASSERT_EQ(documento.registros.size(), 3);  // the blank line is no record
            EXPECT_EQ(documento.registros[0].mid(57, 1), QStringLiteral("I"));
            // Detail records are compared over their full 500 characters, so they must come
            // through unchanged, unlike the type 1 record, whose SOPORTE is filled in.
            EXPECT_EQ(documento.registros[1], registro(u'2', QStringLiteral("Ñ&<")));
            EXPECT_EQ(documento.registros[2], registro(u'2'));
        }
        if (!varias) {
            EXPECT_EQ(fichero.documentos[0].valores.value(QStringLiteral("IDENTIFICADOR")),
                      QStringLiteral("AITORTZAILEA / DECLARANTE"));
        }
        EXPECT_TRUE(m_box->shown().isEmpty()) << m_box->texts().join(u'|').toStdString();
        // Both files go before the next case, so that its checks cannot succeed on files left by
        // this one.
        QFile::remove(caratulas);
        QFile::remove(m_strInternet);
    }
}

TEST_F(OnlineDataTest, AddressPostcodeAndMarksOfEachDeclaration)
{
    preparar(2);
    // The index d counts from 0, while valor numbers the documents from 1: declarante(0, ...)
    // fills the declaration that is read below as case 1.
    auto declarante = [&](int d, std::initializer_list<std::pair<const char *, Variant>> valores) {
        Collection instancia = *m_presentacion->colDeclaraciones[d]->objDeclarante->colValores.item(QStringLiteral("DECLARANTE")).toCollection();
        for (const auto &[propiedad, valor] : valores)
            m_objetos.AsignarValor(QStringLiteral("DECLARANTE"), QString::fromLatin1(propiedad), valor, instancia);
    };
    declarante(0, {{"LETRA_ADIC", Variant(QStringLiteral("A"))}, {"ESCALERA_ADIC", Variant(QStringLiteral("2"))},
                   {"PISO_ADIC", Variant(QStringLiteral("3"))}, {"PUERTA_ADIC", Variant(QStringLiteral("D"))},
                   {"COD_POSTAL_ADIC", Variant(int32_t(1234))}, {"DECL_SUSTITUTIVA", Variant(QStringLiteral(" s"))},
                   {"CAMBIO_PERIODO", Variant(QStringLiteral("x"))}});
    // The blank LETRA_ADIC leaves nothing in front of the floor, so "1" is expected alone. The
    // postcode 0 gives an empty text, and "N" does not set the substitutive mark, whereas " s"
    // above does despite its blank and lower case.
    declarante(1, {{"LETRA_ADIC", Variant(QStringLiteral(" "))}, {"PISO_ADIC", Variant(QStringLiteral("1"))},
                   {"COD_POSTAL_ADIC", Variant(int32_t(0))}, {"DECL_SUSTITUTIVA", Variant(QStringLiteral("N"))}});
    QString caratulas;
    ASSERT_TRUE(m_presentacion->booDatosInternet(caratulas)) << m_box->texts().join(u'|').toStdString();
    struct Caso {
        int n;
        const char *elementos, *postal, *sustitutiva, *cambio;
    };
    // A mark of one blank prints as nothing.
    for (const Caso &caso : {Caso{1, "A 2 3 D", "01234", "X", "X"}, Caso{2, "1", "", "", ""}}) {
        SCOPED_TRACE(caso.n);
        EXPECT_EQ(valor(false, caso.n, 612), QString::fromLatin1(caso.elementos));
        EXPECT_EQ(valor(false, caso.n, 605), QString::fromLatin1(caso.postal));
        EXPECT_EQ(valor(false, caso.n, 625), QString::fromLatin1(caso.sustitutiva));
        EXPECT_EQ(valor(false, caso.n, 601), QString::fromLatin1(caso.cambio));
        // Two declarations make the presentation collective, so each declaration has the
        // collective mark and not the individual one.
        EXPECT_EQ(valor(false, caso.n, 406), QStringLiteral("X"));  // SOPORTE_COL_DECL
        EXPECT_EQ(valor(false, caso.n, 404), QString());           // SOPORTE_INDIVIDUAL
    }
    EXPECT_EQ(valor(true, 0, 405), QStringLiteral("X"));  // SOPORTE_COL_PRES on the presenter's
    EXPECT_EQ(valor(true, 0, 604), QString());            // bank account empty
    EXPECT_EQ(valor(false, 2, 604), QString());
}

// With one declaration there is no presenter document and the individual mark, counter 404, is
// set. The mark " s" has to reach both the printed words (632) and the cross (625).
TEST_F(OnlineDataTest, OneSubstitutiveDeclarationReadsTheMarkTheOneWay)
{
    preparar(1);
    Collection instancia = *m_presentacion->colDeclaraciones[0]->objDeclarante->colValores.item(QStringLiteral("DECLARANTE")).toCollection();
    m_objetos.AsignarValor(QStringLiteral("DECLARANTE"), QStringLiteral("DECL_SUSTITUTIVA"), QStringLiteral(" s"), instancia);
    QString caratulas;
    ASSERT_TRUE(m_presentacion->booDatosInternet(caratulas));
    EXPECT_EQ(valor(false, 1, 632), QStringLiteral("Ordezkoa / Sutitutiva"));
    EXPECT_EQ(valor(false, 1, 625), QStringLiteral("X"));
    EXPECT_EQ(valor(false, 1, 404), QStringLiteral("X"));
}

TEST_F(OnlineDataTest, AFailedCommonStepStillAddsEveryDeclarationWithoutRecords)
{
    preparar(2);
    m_xml->lngValorConfiguracion2 = 0;  // any record would go to the work file
    // Taking the presenter's instance away is what makes the common step fail. The declarations
    // keep theirs, so they can still be added.
    m_presentacion->objPresentador->colValores.remove(QStringLiteral("PRESENTADOR"));
    QString caratulas;
    EXPECT_FALSE(m_presentacion->booDatosInternet(caratulas));
    EXPECT_FALSE(m_box->shown().isEmpty());
    EXPECT_EQ(m_xml->lngNumDocumentos(), 2);
    // With the limit at 0 a single added record would have given the work file a name, so an empty
    // name shows that none was added.
    EXPECT_TRUE(m_xml->strFicheroTrabajo().isEmpty());
    // The path is handed back and the file exists even though the call returned false.
    EXPECT_TRUE(QFileInfo(caratulas).isFile());
}

}  // namespace
