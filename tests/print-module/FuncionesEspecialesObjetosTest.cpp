// Object helpers and error collecting, on the object definitions of the read database.
#include "ClsGestorErrores.h"
#include "FuncionesEspecialesObjetos.h"
#include "PrintModuleFixture.h"
#include "clsGestorMensajes.h"
#include "clsPresentacion.h"
#include "clsgestorObjetos.h"

using namespace zhm;
namespace FEO = zhm::FuncionesEspecialesObjetos;

namespace {

// Gives the tests a loaded object manager, which the helpers take as their first argument to look
// up objects and the types of their fields.
class FuncionesEspecialesObjetosTest : public PrintModuleFixture {
protected:
    void SetUp() override
    {
        PrintModuleFixture::SetUp();
        ASSERT_TRUE(m_objetos.booCargarGestorObjetos(readDatabase(), QStringLiteral("MI_OBJETOS")));
    }
    clsgestorObjetos m_objetos;
};

TEST_F(FuncionesEspecialesObjetosTest, RecordValuesBecomeTypedValuesOfTheInstance)
{
    Collection datos;
    // The name is trimmed and put in upper case before it is used, as the keys checked below show.
    ASSERT_TRUE(FEO::booAgregarObjeto(m_objetos, QStringLiteral(" declarante "), datos));
    // A second instance of the same object is refused with a box, and an unknown object is refused
    // too; neither leaves an entry in datos.
    EXPECT_FALSE(FEO::booAgregarObjeto(m_objetos, QStringLiteral("DECLARANTE"), datos));
    EXPECT_EQ(m_box->shown().last().title, QStringLiteral("Agregar Objeto"));
    EXPECT_FALSE(FEO::booAgregarObjeto(m_objetos, QStringLiteral("NO_EXISTE"), datos));
    EXPECT_EQ(datos.keys(), QStringList{QStringLiteral("DECLARANTE")});

    // The record's side: plain texts by field name, placed in mao under the object's name. add()
    // takes the value first and the key second.
    Collection valores;
    valores.add(QStringLiteral(" B48000002 "), QStringLiteral("NIF_DECLARANTE"));
    valores.add(QStringLiteral("2011"), QStringLiteral("EJERCICIO"));
    valores.add(QStringLiteral("1234.5"), QStringLiteral("IMPORTE_OPER_INTRA"));
    Collection mao;
    mao.add(valores, QStringLiteral("DECLARANTE"));
    // The refusals above left boxes behind; they are cleared so that the later check for none
    // speaks of the conversion alone.
    m_box->clear();
    ASSERT_TRUE(FEO::booMAO_MEM(m_objetos, mao, datos, QStringLiteral("DECLARANTE"))) << m_box->texts().join(u'|').toStdString();
    const Collection instancia = *datos.item(QStringLiteral("DECLARANTE")).toCollection();
    QString nif;
    int32_t ejercicio = 0;
    Currency importe;
    // Starts with a text so that the empty result proves RecuperarValor wrote to it.
    QString periodo = QStringLiteral("x");
    m_objetos.RecuperarValor(QStringLiteral("DECLARANTE"), QStringLiteral("NIF_DECLARANTE"), nif, instancia);
    m_objetos.RecuperarValor(QStringLiteral("DECLARANTE"), QStringLiteral("EJERCICIO"), ejercicio, instancia);
    m_objetos.RecuperarValor(QStringLiteral("DECLARANTE"), QStringLiteral("IMPORTE_OPER_INTRA"), importe, instancia);
    m_objetos.RecuperarValor(QStringLiteral("DECLARANTE"), QStringLiteral("PERIODO"), periodo, instancia);
    EXPECT_EQ(nif, QStringLiteral("B48000002"));
    EXPECT_EQ(ejercicio, 2011);
    // raw() is the amount times 10000, so 1234.5 becomes 12345000.
    EXPECT_EQ(importe.raw(), 12345000);
    EXPECT_TRUE(periodo.isEmpty());  // not in the record: its default stays
    EXPECT_TRUE(m_box->shown().isEmpty());
    // Asks what the record brought, not what the instance has: PERIODO exists in the instance but
    // not in mao, and OPERADOR has no entry there at all.
    EXPECT_TRUE(FEO::booExisteValorMAO(QStringLiteral("DECLARANTE"), QStringLiteral("EJERCICIO"), mao));
    EXPECT_FALSE(FEO::booExisteValorMAO(QStringLiteral("DECLARANTE"), QStringLiteral("PERIODO"), mao));
    EXPECT_FALSE(FEO::booExisteValorMAO(QStringLiteral("OPERADOR"), QStringLiteral("EJERCICIO"), mao));

    // Boxed amounts: the declarant's two amounts only, as file text without decimals.
    Collection importes;
    ASSERT_TRUE(FEO::booImportesEspeciales(m_objetos, datos, QStringLiteral("DECLARANTE"), importes));
    EXPECT_EQ(importes.count(), 2);
    for (const auto &entry : importes)
        EXPECT_TRUE(entry.key.startsWith(QStringLiteral("K_")));
}

TEST_F(FuncionesEspecialesObjetosTest, FileAmountsGetTheirDecimalPoint)
{
    struct Caso {
        const char *tipo, *valor, *resultado;
    };
    // The last two digits become the decimals: "345" gives "3.45", and "12" gives ".12" without a
    // leading zero. The type is compared trimmed and in any case. Other types pass unchanged, and
    // so does the single digit "7", which is too short to split.
    const Caso casos[] = {{"importe ", "345", "3.45"}, {"IMPORTE", "12", ".12"}, {"TEXTO", "345", "345"}, {"IMPORTE", "7", "7"}};
    for (const Caso &caso : casos)
        EXPECT_EQ(FEO::strConvertirValorFIC(QString::fromLatin1(caso.tipo), QString::fromLatin1(caso.valor)),
                  QString::fromLatin1(caso.resultado));
    EXPECT_EQ(m_box->shown().size(), 1);
    EXPECT_EQ(m_box->shown()[0].title, QStringLiteral("Convertir valor FIC"));
}

TEST_F(FuncionesEspecialesObjetosTest, ColeccionarErrorWritesOneLineOfTheKindWithTheExtraText)
{
    gmi::clsGestorMensajes mensajes;
    ASSERT_TRUE(mensajes.booCargarMensajes(readDatabase(), QStringLiteral("MI_MENSAJES")));
    gmi::ClsGestorErrores errores;
    // The file name has to be set before booAbrirFicErrores opens it.
    errores.strFicheroErrores = path("errores.txt");
    ASSERT_TRUE(errores.booInicializar(readDatabase(), QStringLiteral("MI_FORMATO_LOG")));
    ASSERT_TRUE(errores.booAbrirFicErrores());
    clsPresentacion presentacion;
    presentacion.objGestorMensajes = &mensajes;
    presentacion.objGestorErrores = &errores;
    struct Caso {
        bool mensaje, aviso;
        const char *extra;
        const char *tipo;
        QString texto;
    };
    // With neither flag the kind is GRV. aviso decides over mensaje: with both set the line is
    // AVI, and with mensaje alone it is MEN.
    const Caso casos[] = {
        {false, false, "", "GRV", QStringLiteral("Falta el código postal del representante.")},
        {false, true, "   ", "AVI", QStringLiteral("Falta el código postal del representante.")},
        {true, false, " X", "MEN", QStringLiteral("Falta el código postal del representante.  X")},
        {true, true, "Y", "AVI", QStringLiteral("Falta el código postal del representante. Y")},
    };
    // 70000 is above 65535, so the first column also shows that the number is not cut to 16 bits.
    for (const Caso &caso : casos)
        FEO::ColeccionarError(presentacion, QStringLiteral("824"), 70000, QStringLiteral("R"), QStringLiteral("C"),
                              QString::fromLatin1(caso.extra), caso.mensaje, caso.aviso);
    presentacion.objGestorErrores = nullptr;
    // Closed before the file is read back, so that no line is still waiting in a buffer.
    errores.booCerrarFicErrores();
    const QStringList escritas = lines(path("errores.txt"));
    // Fatal, because the checks below index four lines.
    ASSERT_EQ(escritas.size(), 4);
    for (int i = 0; i < 4; ++i) {
        // The lines have fixed columns, counted from 0: the number in 0 to 4, the kind in the
        // seven from 24, the text from 32.
        EXPECT_EQ(escritas[i].left(5), QStringLiteral("70000"));
        EXPECT_EQ(escritas[i].mid(24, 7).trimmed(), QString::fromLatin1(casos[i].tipo));
    }
    // "MEN" 824 is no message of the table: its text is empty, the extra text stays.
    EXPECT_EQ(escritas[2].mid(32).trimmed(), QStringLiteral("X"));
    EXPECT_EQ(escritas[0].mid(32).trimmed(), casos[0].texto);
    // The extra text follows the message after one space, as "Y" does here.
    EXPECT_EQ(escritas[3].mid(32).trimmed(), casos[3].texto);
}

}  // namespace
