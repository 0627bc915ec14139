// The print definitions of document 349: they load in both languages, every field of a page
// prints a counter of an instance that page merges, the merges of the cover pages and labels
// build without a clash, and every form picture renders.
#include "Atrapar.h"
#include "ClsProcesadorImpresion.h"
#include "KVG_BAS.h"
#include "PrintModuleFixture.h"
#include "clsgestorObjetos.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <map>
#include <set>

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

class Form349DefinitionsTest : public PrintModuleFixture {
protected:
    void SetUp() override
    {
        PrintModuleFixture::SetUp();
        ASSERT_TRUE(m_objetos.booCargarGestorObjetos(readDatabase(), QStringLiteral("MI_OBJETOS")));
    }
    static QString carpetaFormularios() { return testsupport::distFile(QStringLiteral("MODIMP/_WMF")); }
    std::vector<Collection> filas(const QString &sql)
    {
        std::vector<Collection> resultado;
        const std::optional<Collection> consulta = KVG_BAS::colConsultaDAO(readDatabase(), sql);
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
        for (int16_t i = 1; i <= procesador.lngNumPaginas(); ++i)
            paginas << procesador.strCodigoPagina(i);
        EXPECT_EQ(paginas, (QStringList{"34911", "34901", "34902", "34904", "34903", "34921"})) << idioma;
        EXPECT_GT(procesador.lngNumCampos(QStringLiteral("34901")), 40);
    }
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(Form349DefinitionsTest, EveryFieldPrintsACounterOfTheInstancesItsPageMerges)
{
    std::map<QString, std::set<int>> contadores;
    for (const Collection &fila : filas(QStringLiteral("SELECT OBJETO, CONTADOR FROM MI_OBJETOS WHERE CONTADOR > 0")))
        contadores[fila.item(QStringLiteral("OBJETO")).toString()].insert(fila.item(QStringLiteral("CONTADOR")).toString().toInt());
    int campos = 0;
    for (const Collection &fila :
         filas(QStringLiteral("SELECT ID_PAGINA, CONTADORPARTIDA FROM MI_DEFIMP_CAMPOS WHERE ID_DOCUMENTO = '349'"))) {
        const QString pagina = fila.item(QStringLiteral("ID_PAGINA")).toString();
        const int contador = fila.item(QStringLiteral("CONTADORPARTIDA")).toString().toInt();
        ASSERT_TRUE(kMezclas.count(pagina)) << pagina.toStdString() << " prints fields of no merge";
        bool dado = false;
        for (const QString &objeto : kMezclas.at(pagina))
            dado = dado || contadores[objeto].count(contador);
        EXPECT_TRUE(dado) << pagina.toStdString() << " K_" << contador;
        ++campos;
    }
    EXPECT_GT(campos, 100);
    // Every partida a field names is in the master list, so no field is dropped by the join.
    EXPECT_TRUE(filas(QStringLiteral("SELECT CONTADORPARTIDA FROM MI_DEFIMP_CAMPOS C WHERE ID_DOCUMENTO = '349' AND NOT EXISTS "
                                     "(SELECT 1 FROM \"PARTIDAS MAESTRO\" P WHERE P.CONTADOR = C.CONTADORPARTIDA)"))
                    .empty());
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
        Collection valores;
        for (const QString &objeto : objetos) {
            Collection instancia;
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
    ASSERT_EQ(paginas.size(), 6u);
    for (const Collection &pagina : paginas) {
        for (const char *columna : {"FIC_CAS", "FIC_EUS"}) {
            const QString fichero = carpetaFormularios() + u'/' + pagina.item(QString::fromLatin1(columna)).toString();
            QSvgRenderer dibujo(fichero);
            ASSERT_TRUE(dibujo.isValid()) << fichero.toStdString();
            EXPECT_EQ(dibujo.viewBox(), QRect(0, 0, 11906, 16838)) << fichero.toStdString();
            QImage imagen(595, 842, QImage::Format_RGB32);
            imagen.fill(Qt::white);
            QPainter pintor(&imagen);
            dibujo.render(&pintor);
            pintor.end();
            int oscuros = 0;
            for (int y = 0; y < imagen.height(); ++y)
                for (int x = 0; x < imagen.width(); ++x)
                    oscuros += qGray(imagen.pixel(x, y)) < 128;
            EXPECT_GT(oscuros, 2000) << fichero.toStdString();
        }
    }
}

}  // namespace
