// The print definitions of document 349: they load in both languages, every field of a page
// prints a counter of an instance that page merges, every box drawn is a field that prints what a
// record carries and the representative's boxes stand under the representative's title, the
// merges of the cover pages and labels build without a clash, and every form picture renders.
#include "Atrapar.h"
#include "ClsProcesadorImpresion.h"
#include "HojasImpresas.h"
#include "KVG_BAS.h"
#include "PrintModuleFixture.h"
#include "clsgestorObjetos.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace {

// The instances each page merges, in the order the cover pages and the labels add them.
const std::map<QString, QStringList> kMezclas = {
    {QStringLiteral("34911"), {QStringLiteral("PRESENTADOR"), QStringLiteral("DEC349")}},
    {QStringLiteral("34901"),
     {QStringLiteral("DECLARANTE"), QStringLiteral("DEC349"), QStringLiteral("PRESENTADOR"), QStringLiteral("PDF349")}},
    {QStringLiteral("34902"),
     {QStringLiteral("DECLARANTE"), QStringLiteral("DEC349"), QStringLiteral("PRESENTADOR"), QStringLiteral("PDF349")}},
    {QStringLiteral("34904"), {QStringLiteral("ETIQUETA")}},
    {QStringLiteral("34903"), {QStringLiteral("INTERNET")}},
    // The online cover page prints a document's values: a declaration's merge the declarant's,
    // the presenter's its own data under the same counters.
    {QStringLiteral("34921"),
     {QStringLiteral("PRESENTADOR"), QStringLiteral("DECLARANTE"), QStringLiteral("INTERNET"), QStringLiteral("DEC349")}},
};

// Holds the object definitions and a query helper. The tests set three sources against one
// another: the definition tables of the read database, the page tables written out here, and the
// form drawings. A change to a page usually has to be made in all three.
class Form349DefinitionsTest : public PrintModuleFixture {
protected:
    void SetUp() override
    {
        PrintModuleFixture::SetUp();
        ASSERT_TRUE(m_objetos.booCargarGestorObjetos(readDatabase(), QStringLiteral("MI_OBJETOS")));
    }
    static QString carpetaFormularios() { return testsupport::distFile(QStringLiteral("MODIMP/_WMF")); }
    // Runs a query and gives its rows in order. A query that fails marks the test as failed and
    // yields no rows, so a caller's loop simply does not run; callers that rely on rows check a
    // count or emptiness themselves.
    std::vector<Collection> filas(const QString &sql)
    {
        std::vector<Collection> resultado;
        const std::optional<Collection> consulta = KVG_BAS::colConsultaDAO(readDatabase(), sql);
        // EXPECT and not ASSERT, because GoogleTest's fatal assertions need a function that
        // returns void.
        EXPECT_TRUE(consulta) << sql.toStdString();
        if (consulta)
            for (const auto &entrada : *consulta)
                resultado.push_back(helpers::coleccionDe(entrada.value));
        return resultado;
    }
    clsgestorObjetos m_objetos;
};

TEST_F(Form349DefinitionsTest, TheDocumentLoadsInBothLanguages)
{
    for (const char *idioma : {"C", "E"}) {
        ClsProcesadorImpresion procesador;
        ASSERT_TRUE(procesador.booIniciar(readDatabase(), QString::fromLatin1(idioma), QStringLiteral("349"), carpetaFormularios(),
                                          QStringLiteral("ZHM61510"), 1, 0, 0))
            << idioma << " " << m_box->texts().join(u'|').toStdString();
        QStringList paginas;
        // Pages are numbered from 1, so the last index is the page count itself.
        for (int16_t i = 1; i <= procesador.lngNumPaginas(); ++i)
            paginas << procesador.strCodigoPagina(i);
        // The comparison includes the order, which is not that of the codes: 34904 comes before
        // 34903, and 34911 comes first.
        EXPECT_EQ(paginas, (QStringList{"34911", "34901", "34902", "34904", "34903", "34921"})) << idioma;
        EXPECT_GT(procesador.lngNumCampos(QStringLiteral("34901")), 40);
    }
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(Form349DefinitionsTest, EveryFieldPrintsACounterOfTheInstancesItsPageMerges)
{
    // For each object, the counters its properties print under. The query leaves out properties
    // whose counter is 0.
    std::map<QString, std::set<int>> contadores;
    for (const Collection &fila : filas(QStringLiteral("SELECT OBJETO, CONTADOR FROM MI_OBJETOS WHERE CONTADOR > 0")))
        contadores[fila.item(QStringLiteral("OBJETO")).toString()].insert(fila.item(QStringLiteral("CONTADOR")).toString().toInt());
    int campos = 0;
    for (const Collection &fila :
         filas(QStringLiteral("SELECT ID_PAGINA, CONTADORPARTIDA FROM MI_DEFIMP_CAMPOS WHERE ID_DOCUMENTO = '349'"))) {
        const QString pagina = fila.item(QStringLiteral("ID_PAGINA")).toString();
        const int contador = fila.item(QStringLiteral("CONTADORPARTIDA")).toString().toInt();
        // Ends the test at a page that kMezclas lacks, since at() below would throw for it.
        ASSERT_TRUE(kMezclas.count(pagina)) << pagina.toStdString() << " prints fields of no merge";
        // One instance of the page that gives the counter is enough. A field of page 34911, for
        // example, passes if its counter belongs to PRESENTADOR or to DEC349. An object without
        // counters gets an empty set from operator[] and so matches nothing.
        bool dado = false;
        for (const QString &objeto : kMezclas.at(pagina))
            dado = dado || contadores[objeto].count(contador);
        EXPECT_TRUE(dado) << pagina.toStdString() << " K_" << contador;
        ++campos;
    }
    // Without a minimum, an empty result would pass the loop above with nothing checked.
    EXPECT_GT(campos, 100);
    // Every partida a field names is in the master list, so no field is dropped by the join.
    EXPECT_TRUE(filas(QStringLiteral("SELECT CONTADORPARTIDA FROM MI_DEFIMP_CAMPOS C WHERE ID_DOCUMENTO = '349' AND NOT EXISTS "
                                     "(SELECT 1 FROM \"PARTIDAS MAESTRO\" P WHERE P.CONTADOR = C.CONTADORPARTIDA)"))
                    .empty());
}

// The print views whose values one page prints: each document a list of (instance, alternative
// counter); the online cover page prints the presenter's document or a declaration's.
struct Vista {
    // With alternativo set, the counter is looked up among the CONTADOR_ALTERNATIVO values of the
    // object, otherwise among its CONTADOR values. The order of the views in a document counts:
    // the first one that knows a counter supplies its value.
    const char *objeto;
    bool alternativo;
};
using Documento = std::vector<Vista>;
// Shared by pages 34901 and 34902, which print the same instances.
const Documento kDeclarante = {{"DECLARANTE", false}, {"DEC349", false}, {"PRESENTADOR", false}, {"PDF349", false}};
// Page 34921 is the one with two documents, and a box on it has to hold for both. In the first,
// PRESENTADOR is read through its alternative counters, and INTERNET through its normal ones
// before its alternative ones.
const std::map<QString, std::vector<Documento>> kDocumentos = {
    {QStringLiteral("34911"), {{{"PRESENTADOR", false}, {"DEC349", false}}}},
    {QStringLiteral("34901"), {kDeclarante}},
    {QStringLiteral("34902"), {kDeclarante}},
    {QStringLiteral("34904"), {{{"ETIQUETA", false}}}},
    {QStringLiteral("34903"), {{{"INTERNET", false}}}},
    {QStringLiteral("34921"),
     {{{"PRESENTADOR", true}, {"INTERNET", false}, {"INTERNET", true}, {"DEC349", false}},
      {{"PRESENTADOR", false}, {"DECLARANTE", false}, {"INTERNET", false}, {"DEC349", false}}}},
};

TEST_F(Form349DefinitionsTest, EveryBoxDrawnPrintsWhatARecordCarriesAndTheRepresentativesStandUnderTheirTitle)
{
    // Instance properties by (object, counter, alternative).
    std::map<std::tuple<QString, int, bool>, QString> propiedades;
    for (const Collection &fila :
         filas(QStringLiteral("SELECT OBJETO, CAMPO, CONTADOR, CONTADOR_ALTERNATIVO FROM MI_OBJETOS"))) {
        const QString objeto = fila.item(QStringLiteral("OBJETO")).toString();
        const QString campo = fila.item(QStringLiteral("CAMPO")).toString();
        // One row can give two entries, one per kind of counter. toInt() returns 0 for an empty or
        // unreadable text, so a property without that counter is left out.
        for (const bool alternativo : {false, true})
            if (const int contador =
                    fila.item(alternativo ? QStringLiteral("CONTADOR_ALTERNATIVO") : QStringLiteral("CONTADOR")).toString().toInt())
                propiedades[{objeto, contador, alternativo}] = campo;
    }
    // What the records carry into the presenter and the declarant: the print property of every
    // field of a record; the representative's are those the main program fills from the
    // presenter's representative (record "6") or the declarant's (record "8").
    std::map<int, std::pair<QString, QString>> contadoresPrograma;  // main program's counter: object, property
    for (const Collection &fila : filas(QStringLiteral("SELECT OBJETO, CAMPO, CONTADOR FROM OBJETOS WHERE CONTADOR > 0")))
        contadoresPrograma[fila.item(QStringLiteral("CONTADOR")).toString().toInt()] = {
            fila.item(QStringLiteral("OBJETO")).toString(), fila.item(QStringLiteral("CAMPO")).toString()};
    std::set<std::pair<QString, QString>> llevadas, representante;
    // Each row ties a field of a record to a print property and, through CONTADOR, to the main
    // program's property that fills it. The first goes into llevadas in any case; the second
    // decides whether it is the representative's.
    for (const Collection &fila :
         filas(QStringLiteral("SELECT TIPO_REG, OBJETO, PROPIEDAD, CONTADOR FROM MI_FORMATO_ENTRADA WHERE OBJETO <> ''"))) {
        const std::pair<QString, QString> propiedad{fila.item(QStringLiteral("OBJETO")).toString(),
                                                    fila.item(QStringLiteral("PROPIEDAD")).toString()};
        llevadas.insert(propiedad);
        const QString tipo = fila.item(QStringLiteral("TIPO_REG")).toString();
        const auto fuente = contadoresPrograma.find(fila.item(QStringLiteral("CONTADOR")).toString().toInt());
        // The property stays in llevadas, but without a known source it cannot be told to be the
        // representative's.
        if (fuente == contadoresPrograma.end())
            continue;
        // The record type alone is not enough: of record "6" just the DATOS_ADICIONALES_R6
        // properties ending in "_REP" count, of record "8" those of REPRESENTANTE.
        if ((tipo == u"6" && fuente->second.first == u"DATOS_ADICIONALES_R6" && fuente->second.second.endsWith(u"_REP"))
            || (tipo == u"8" && fuente->second.first == u"REPRESENTANTE"))
            representante.insert(propiedad);
    }
    // Fourteen properties for each of two persons, 28 in all. It has to be checked before the
    // lines below add to the set by hand.
    ASSERT_EQ(representante.size(), 2u * 14u);
    // What the print module makes of the representative's data: the printed postcode of the cover
    // pages and the online document's address values.
    for (const char *objeto : {"PRESENTADOR", "DECLARANTE"}) {
        llevadas.insert({QString::fromLatin1(objeto), QStringLiteral("COD_POSTAL_AUXILIAR_REP")});
        representante.insert({QString::fromLatin1(objeto), QStringLiteral("COD_POSTAL_AUXILIAR_REP")});
    }
    // These go into representante alone, because the check for being carried applies to
    // PRESENTADOR and DECLARANTE and not to INTERNET.
    for (const char *campo : {"XML_CODPOSTALR", "XML_CODCALLEP", "XML_DOMI_PRES"})
        representante.insert({QStringLiteral("INTERNET"), QString::fromLatin1(campo)});

    for (const auto &[pagina, documentos] : kDocumentos) {
        SCOPED_TRACE(pagina.toStdString());
        // Counter of a field to the point where it prints. One list serves both languages, so the
        // two drawings of a page must have their boxes in matching places.
        std::map<int, QPointF> campos;
        for (const Collection &fila : filas(QStringLiteral("SELECT CONTADORPARTIDA, PX, PY FROM MI_DEFIMP_CAMPOS WHERE "
                                                           "ID_DOCUMENTO = '349' AND ID_PAGINA = '%1'")
                                                .arg(pagina)))
            campos[fila.item(QStringLiteral("CONTADORPARTIDA")).toString().toInt()] = {
                fila.item(QStringLiteral("PX")).toString().toDouble(), fila.item(QStringLiteral("PY")).toString().toDouble()};
        ASSERT_FALSE(campos.empty());
        // Whether a counter prints the representative's data in every document of the page, and
        // whether a record or the print module carries it there.
        auto delRepresentante = [&](int contador, bool &llevado) {
            bool suyo = true;
            llevado = true;
            for (const Documento &documento : documentos) {
                std::optional<std::pair<QString, QString>> dada;
                for (const Vista &vista : documento) {
                    const auto encontrada = propiedades.find({QString::fromLatin1(vista.objeto), contador, vista.alternativo});
                    if (encontrada != propiedades.end()) {
                        dada = std::pair{QString::fromLatin1(vista.objeto), encontrada->second};
                        // Stops at the first view that knows the counter; going on would let a
                        // later view replace its property.
                        break;
                    }
                }
                const bool persona = dada && (dada->first == u"PRESENTADOR" || dada->first == u"DECLARANTE");
                // For objects other than the two persons, being found in a view counts as carried,
                // since llevadas is not asked about them.
                llevado = llevado && dada && (!persona || llevadas.count(*dada));
                suyo = suyo && dada && representante.count(*dada);
            }
            return suyo;
        };
        for (const char *idioma : {"C", "E"}) {
            // Page 34901 in language C gives "F34901_C.SVG".
            const QString dibujo = carpetaFormularios() + QStringLiteral("/F%1_%2.SVG").arg(pagina, QString::fromLatin1(idioma));
            const QList<hojas::CajaFormulario> cajas = hojas::cajasFormulario(dibujo);
            std::set<int> dibujados;
            for (const hojas::CajaFormulario &caja : cajas) {
                // A counter of 0 marks a box that has no field; the position in the message helps
                // to find it in the drawing.
                ASSERT_NE(caja.contador, 0) << dibujo.toStdString() << ": a box at " << caja.caja.left() << ", " << caja.caja.top()
                                            << " that no field fills";
                // insert() reports false in second when the counter was already there, which means
                // two boxes for one field.
                EXPECT_TRUE(dibujados.insert(caja.contador).second) << "K_" << caja.contador << " drawn twice";
                const auto campo = campos.find(caja.contador);
                // Fatal, because the next line reads through the iterator.
                ASSERT_NE(campo, campos.end()) << dibujo.toStdString() << ": box K_" << caja.contador << " is no field of the page";
                // Field positions and drawing share one coordinate system, so the point can be
                // compared with the box without scaling.
                EXPECT_TRUE(caja.caja.contains(campo->second)) << "K_" << caja.contador << " prints outside its box";
                bool llevado = false;
                const bool suyo = delRepresentante(caja.contador, llevado);
                EXPECT_TRUE(llevado) << "K_" << caja.contador << " prints what no record carries";
                // The title is looked for by a part of the word in either language, ignoring case,
                // so both drawings go through the same test.
                const bool bajoSuTitulo = caja.seccion.contains(u"representante", Qt::CaseInsensitive)
                                          || caja.seccion.contains(u"ordezkari", Qt::CaseInsensitive);
                // Works both ways: the representative's data under another title fails, and so
                // does other data under the representative's title.
                EXPECT_EQ(suyo, bajoSuTitulo) << idioma << " K_" << caja.contador << " under '" << caja.seccion.toStdString() << "'";
            }
            // The opposite direction of the loop above. Together they demand one box for each
            // field and one field for each box.
            for (const auto &[contador, punto] : campos)
                EXPECT_TRUE(dibujados.count(contador)) << dibujo.toStdString() << ": field K_" << contador << " has no box";
        }
    }
}

TEST_F(Form349DefinitionsTest, TheMergesOfThePagesNeverClash)
{
    std::vector<QStringList> mezclas;
    for (const auto &[pagina, objetos] : kMezclas)
        mezclas.push_back(objetos);
    // The records "1", "2" and "9" of a declaration as the symbol data views them.
    mezclas.push_back({QStringLiteral("DECLARANTE"), QStringLiteral("PDF349")});
    mezclas.push_back({QStringLiteral("OPERADOR"), QStringLiteral("PDF349")});
    for (const QStringList &objetos : mezclas) {
        // Shared by the objects of one merge, so a counter that two of them give meets itself
        // here. It is new for each merge, because different pages may use the same counters.
        Collection valores;
        for (const QString &objeto : objetos) {
            Collection instancia;
            // The instances are freshly created and hold no record data, so what is tested is the
            // definitions and not particular values.
            ASSERT_TRUE(m_objetos.booCrearObjeto(objeto, instancia)) << objeto.toStdString();
            EXPECT_TRUE(m_objetos.booObtenerMAC_IMP(instancia, objeto, valores, false, QStringLiteral("C")))
                << objetos.join(u'+').toStdString();
        }
    }
    EXPECT_TRUE(m_box->shown().isEmpty()) << m_box->texts().join(u'|').toStdString();
}

TEST_F(Form349DefinitionsTest, EveryFormPictureRenders)
{
    const std::vector<Collection> paginas =
        filas(QStringLiteral("SELECT FIC_CAS, FIC_EUS FROM MI_DEFIMP_PAGINAS WHERE ID_DOCUMENTO = '349'"));
    // The same number of pages as the list of codes in the loading test; with two languages,
    // twelve pictures are rendered.
    ASSERT_EQ(paginas.size(), 6u);
    for (const Collection &pagina : paginas) {
        for (const char *columna : {"FIC_CAS", "FIC_EUS"}) {
            const QString fichero = carpetaFormularios() + u'/' + pagina.item(QString::fromLatin1(columna)).toString();
            QSvgRenderer dibujo(fichero);
            ASSERT_TRUE(dibujo.isValid()) << fichero.toStdString();
            // The pictures must share this view box, as the field positions are compared with
            // boxes drawn in it.
            EXPECT_EQ(dibujo.viewBox(), QRect(0, 0, 11906, 16838)) << fichero.toStdString();
            // About a twentieth of the view box in each direction: 11906 / 20 is 595.3 and 16838 /
            // 20 is 841.9. The small image keeps the pixel count quick and the proportions right.
            QImage imagen(595, 842, QImage::Format_RGB32);
            // A new QImage has undefined contents, so without the white ground leftover memory
            // could count as dark pixels.
            imagen.fill(Qt::white);
            QPainter pintor(&imagen);
            dibujo.render(&pintor);
            pintor.end();
            // isValid() just says that the file was parsed. Counting dark pixels shows that
            // something was drawn: 2000 of the 595 x 842 = 500990 pixels is about 0.4 percent,
            // while an empty page gives 0.
            int oscuros = 0;
            for (int y = 0; y < imagen.height(); ++y)
                for (int x = 0; x < imagen.width(); ++x)
                    oscuros += qGray(imagen.pixel(x, y)) < 128;
            EXPECT_GT(oscuros, 2000) << fichero.toStdString();
        }
    }
}

}  // namespace
