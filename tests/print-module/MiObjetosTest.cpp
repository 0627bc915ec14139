// The print module's object definitions (MI_OBJETOS): they load, counters are unique and in
// their object's ranges, boxes sit only on the five amounts, the views the outputs merge build
// without a clash, and record "A" composed from PDF349 and DECLARANTE matches its layout.
#include "KVG_BAS.h"
#include "PrintModuleFixture.h"
#include "clsProcesadorFicheros.h"
#include "clsgestorObjetos.h"

namespace {

// Each test gets its own object manager, loaded from the MI_OBJETOS table of the read database.
// The first test reads the table's rows directly with SQL; the second goes through the manager,
// which creates instances, takes their values and merges them into the collection that the file
// processor turns into a record.
class MiObjetosTest : public PrintModuleFixture {
protected:
    void SetUp() override
    {
        PrintModuleFixture::SetUp();
        ASSERT_TRUE(m_objetos.booCargarGestorObjetos(readDatabase(), QStringLiteral("MI_OBJETOS")));
    }
    // A failed creation is recorded by EXPECT and the collection is returned as it stands, because
    // ASSERT cannot be used in a function that returns a value.
    Collection instancia(const QString &objeto)
    {
        Collection result;
        EXPECT_TRUE(m_objetos.booCrearObjeto(objeto, result));
        return result;
    }
    clsgestorObjetos m_objetos;
};

TEST_F(MiObjetosTest, CountersAndBoxesFollowTheirRanges)
{
    const std::optional<Collection> filas = KVG_BAS::colConsultaDAO(
        readDatabase(), QStringLiteral("SELECT OBJETO, CAMPO, CONTADOR, PARTIDA, DES_CAS, DES_EUS FROM MI_OBJETOS"));
    ASSERT_TRUE(filas);
    // Both ends of a range belong to it. The two ranges of DECLARANTE and PDF349 interleave: 209
    // is PDF349's, 210 DECLARANTE's and 230 PDF349's again, so one minimum and maximum per object
    // would not do.
    const std::map<QString, std::vector<std::pair<int, int>>> rangos = {
        {QStringLiteral("PRESENTADOR"), {{1, 99}}},
        {QStringLiteral("DECLARANTE"), {{101, 199}, {210, 222}}},
        {QStringLiteral("PDF349"), {{201, 209}, {230, 249}}},
        {QStringLiteral("OPERADOR"), {{301, 349}}},
        {QStringLiteral("DEC349"), {{401, 499}}},
        {QStringLiteral("ETIQUETA"), {{501, 549}}},
        {QStringLiteral("INTERNET"), {{601, 699}}},
    };
    QSet<int> contadores;
    QStringList conPartida;
    for (const auto &entry : *filas) {
        const Collection fila = *entry.value.toCollection();
        const QString objeto = fila.item(QStringLiteral("OBJETO")).toString();
        // toInt gives 0 for text that is not a number. The lowest range starts at 1, so such a
        // counter fails the range check below.
        const int contador = fila.item(QStringLiteral("CONTADOR")).toString().toInt();
        EXPECT_FALSE(contadores.contains(contador)) << contador;
        contadores.insert(contador);
        // This has to stop the test, since rangos.at throws for an object name that is not a key.
        ASSERT_TRUE(rangos.count(objeto)) << objeto.toStdString();
        bool dentro = false;
        for (const auto &[desde, hasta] : rangos.at(objeto))
            dentro = dentro || (contador >= desde && contador <= hasta);
        EXPECT_TRUE(dentro) << objeto.toStdString() << ' ' << contador;
        if (!fila.item(QStringLiteral("PARTIDA")).toString().isEmpty())
            conPartida << objeto + u'.' + fila.item(QStringLiteral("CAMPO")).toString();
        EXPECT_FALSE(fila.item(QStringLiteral("DES_CAS")).toString().isEmpty());
        EXPECT_FALSE(fila.item(QStringLiteral("DES_EUS")).toString().isEmpty());
    }
    // The query has no ORDER BY and QStringList compares element by element, so the names are
    // sorted first. An empty table would skip the loop and still fail here, because five names are
    // expected.
    conPartida.sort();
    EXPECT_EQ(conPartida, (QStringList{QStringLiteral("DECLARANTE.IMPORTE_OPER_INTRA"),
                                       QStringLiteral("DECLARANTE.IMPORTE_RECTIFICACIONES"),
                                       QStringLiteral("OPERADOR.BASE_IMPONIBLE"), QStringLiteral("OPERADOR.RECT_BASE_IMPONIBLE"),
                                       QStringLiteral("OPERADOR.RECT_BASE_IMPONIBLE_DECL")}));
}

TEST_F(MiObjetosTest, MergedViewsBuildWithoutAClashAndRecordAMatchesItsLayout)
{
    Collection pdf = instancia(QStringLiteral("PDF349"));
    Collection declarante = instancia(QStringLiteral("DECLARANTE"));
    const std::pair<const char *, Variant> valoresPdf[] = {
        {"ORIGEN_GRABACION_PDF", QStringLiteral("1")}, {"IDIOMA", QStringLiteral("E")},
        {"FECHA_PRESENTACION", int32_t(20110517)},    {"VERSION", QStringLiteral("01")},
        {"SUBVERSION", QStringLiteral("00")},
    };
    for (const auto &[propiedad, valor] : valoresPdf)
        m_objetos.AsignarValor(QStringLiteral("PDF349"), QString::fromLatin1(propiedad), valor, pdf);
    m_objetos.AsignarValor(QStringLiteral("DECLARANTE"), QStringLiteral("NIF_REPRESENTANTE_ADIC"), QStringLiteral("12345678Z"),
                           declarante);
    m_objetos.AsignarValor(QStringLiteral("DECLARANTE"), QStringLiteral("MUNICIPIO_ADIC"), QStringLiteral("ZUBIALDE"),
                           declarante);
    m_objetos.AsignarValor(QStringLiteral("DECLARANTE"), QStringLiteral("COD_POSTAL_ADIC"), int32_t(48999), declarante);
    // Both merges go into this one collection, because record "A" takes fields from the two
    // objects: the tax number, postcode and town from DECLARANTE, the rest of the checked values
    // from PDF349.
    Collection mac;
    ASSERT_TRUE(m_objetos.booObtenerMAC_FIC(declarante, QStringLiteral("DECLARANTE"), mac, false)) << m_box->texts().join(u'|').toStdString();
    ASSERT_TRUE(m_objetos.booObtenerMAC_FIC(pdf, QStringLiteral("PDF349"), mac, false));
    // The other views the outputs merge.
    const QStringList vistas[] = {
        {QStringLiteral("OPERADOR"), QStringLiteral("PDF349")},
        {QStringLiteral("DECLARANTE"), QStringLiteral("DEC349"), QStringLiteral("PRESENTADOR"), QStringLiteral("PDF349")},
        {QStringLiteral("INTERNET"), QStringLiteral("DEC349")},
    };
    // Each view gets a collection of its own, so a clash can come only from objects that are
    // merged together. PDF349 and DEC349 appear in two views each.
    for (const QStringList &vista : vistas) {
        Collection juntas;
        for (const QString &objeto : vista)
            EXPECT_TRUE(m_objetos.booObtenerMAC_FIC(instancia(objeto), objeto, juntas, false)) << objeto.toStdString();
    }
    EXPECT_TRUE(m_box->shown().isEmpty()) << m_box->texts().join(u'|').toStdString();

    clsProcesadorFicheros procesador;
    ASSERT_TRUE(procesador.booFormatos_Cargar(readDatabase(), QStringLiteral("MI_FORMATO_ENTRADA")));
    const QString registro = procesador.strMAC_FTO(QStringLiteral("A"), mac);
    ASSERT_EQ(registro.size(), 205) << procesador.lastCompositionFault().message.toStdString();
    EXPECT_EQ(registro.mid(2, 1), QStringLiteral("1"));
    EXPECT_EQ(registro.mid(3, 1), QStringLiteral("E"));
    EXPECT_EQ(registro.mid(4, 8), QStringLiteral("20110517"));
    // VERSION "01" fills positions 12 and 13, counted from 0, and SUBVERSION "00" fills 14 and 15,
    // which gives "0100".
    EXPECT_EQ(registro.mid(12, 4), QStringLiteral("0100"));
    EXPECT_EQ(registro.mid(16, 9), QStringLiteral("12345678Z"));
    EXPECT_EQ(registro.mid(100, 5), QStringLiteral("48999"));
    // The field is 20 characters wide and ZUBIALDE has 8, so the filler blanks are trimmed before
    // comparing.
    EXPECT_EQ(registro.mid(129, 20).trimmed(), QStringLiteral("ZUBIALDE"));
}

}  // namespace
