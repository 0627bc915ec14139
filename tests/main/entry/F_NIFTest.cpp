// The change of a declarant's tax id through its dialog, on the test's own write database.

#include "F_NIF.h"
#include "clsModNifPrivada.h"
#include "ctlTextBox.h"
#include "entry/EntryFixture.h"

#include "QORVA_MAIN.h"

#include <QAbstractButton>

#include <QDir>

using platform::MsgAnswer;

namespace {

const QString kAntiguo = QStringLiteral("01234567L");
const QString kNuevo = QStringLiteral("11111111H");
const QString kPresentador = QStringLiteral("B12345674");

class F_NIFTest : public EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        if (HasFatalFailure())
            return;
        declarante(kAntiguo, QStringLiteral("ZUBIRI ARANA MIREN"));
        sql(QStringLiteral("UPDATE PERSONAS SET VIA = 'NAGUSIA', CPO = '48001' WHERE NIF = ?"), {kAntiguo});
        declaracion(kAntiguo, 2011, QStringLiteral("1T"), 1);
        operacion(kAntiguo, 2011, QStringLiteral("1T"), 1, QStringLiteral("FR"), QStringLiteral("FR12345678901"),
                  QStringLiteral("E"), QStringLiteral("ALPHA SARL"), QStringLiteral("100"));
    }
    void TearDown() override
    {
        cambio.reset();
        EntryTest::TearDown();
    }
    // The dialog as the declarant list sets it up, shown without its modal loop.
    F_NIF *abrir(const QString &p_strIdioma = QStringLiteral("C"))
    {
        cambio = std::make_unique<clsModNifPrivada>();
        F_NIF *dialogo = cambio->frmNif;
        dialogo->strNif = kAntiguo;
        dialogo->strIdioma = p_strIdioma;
        dialogo->strMensajeDup = mensaje(QStringLiteral("CLS"), 42, p_strIdioma);
        dialogo->strTabla = QStringLiteral("DECLARANTES");
        dialogo->strCampo = QStringLiteral("NIF");
        dialogo->strMensajeProhibido = mensaje(QStringLiteral("CLS"), 44, p_strIdioma);
        mostrar(dialogo);
        return dialogo;
    }
    // Types the new value and accepts; the boxes shown, as "title|text".
    QStringList aceptar(const QString &p_strNif)
    {
        escribir(cambio->frmNif->txt(0), p_strNif);
        tab();
        cambio->frmNif->cmd(0)->click();
        return cajas();
    }
    QStringList declarantes() { return filas(QStringLiteral("SELECT NIF FROM DECLARANTES ORDER BY NIF")); }
    std::unique_ptr<clsModNifPrivada> cambio;
};

}  // namespace

TEST_F(F_NIFTest, refusalsComeBeforeAnyStatementInTheUsersLanguage)
{
    declarante(QStringLiteral("12345678Z"), QStringLiteral("LANDA JON"));
    for (const char *idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        const QString lengua = QString::fromLatin1(idioma);
        F_NIF *dialogo = abrir(lengua);
        const QString titulo = dialogo->windowTitle() + u'|';
        const QStringList antes = volcado();
        EXPECT_EQ(aceptar(kAntiguo), QStringList{titulo + mensaje(QStringLiteral("VAL"), 5, lengua)});
        EXPECT_EQ(aceptar(QStringLiteral("12345678A")), QStringList{titulo + mensaje(QStringLiteral("VAL"), 14, lengua)});
        EXPECT_EQ(aceptar(QStringLiteral("12345678Z")), QStringList{titulo + mensaje(QStringLiteral("CLS"), 42, lengua)});
        EXPECT_EQ(volcado(), antes);
        EXPECT_FALSE(dialogo->booModificado);
        EXPECT_TRUE(dialogo->strNif.isEmpty());
        EXPECT_EQ(foco(), dialogo->txt(0));
        dialogo->cmd(1)->click();
        EXPECT_TRUE(dialogo->booDescargado());
        EXPECT_FALSE(dialogo->booModificado);
    }
}

TEST_F(F_NIFTest, aNeverSeenTaxIdCarriesTheDeclarantAndAllItsRowsAcross)
{
    persona(kNuevo, QStringLiteral("RESTO SIN USO"));
    F_NIF *dialogo = abrir();
    // A short value is padded on leaving the box.
    escribir(dialogo->txt(0), QStringLiteral("1234567l"));
    tab();
    EXPECT_EQ(dialogo->txt(0)->text(), kAntiguo);

    EXPECT_EQ(aceptar(kNuevo.toLower()), QStringList());
    EXPECT_TRUE(dialogo->booModificado);
    EXPECT_EQ(dialogo->strNif, kNuevo);
    EXPECT_TRUE(dialogo->booDescargado());
    EXPECT_EQ(declarantes(), QStringList{kNuevo});
    EXPECT_EQ(filas(QStringLiteral("SELECT NIF, NOMBRE, VIA, CPO FROM PERSONAS ORDER BY NIF")),
              (QStringList{kAntiguo + QStringLiteral("|ZUBIRI ARANA MIREN|NAGUSIA|48001"),
                           kNuevo + QStringLiteral("|ZUBIRI ARANA MIREN|NAGUSIA|48001")}));
    EXPECT_EQ(filas(QStringLiteral("SELECT NIF FROM DECLARACIONES")), QStringList{kNuevo});
    EXPECT_EQ(filas(QStringLiteral("SELECT NIF_DECL FROM OPERACIONES")), QStringList{kNuevo});
    EXPECT_EQ(filas(QStringLiteral("SELECT NIF_DECL FROM OPERADORES")), QStringList{kNuevo});
}

TEST_F(F_NIFTest, thePresentersTaxIdWithANameIsAskedAbout)
{
    persona(kPresentador, QStringLiteral("ARRAIN SL"));
    sql(QStringLiteral("INSERT INTO PRESENTADORES (TIPO, NIF) VALUES ('PRESENTADOR', ?)"), {kPresentador});
    F_NIF *dialogo = abrir();
    const QStringList antes = volcado();
    responder({MsgAnswer::No});
    const QStringList mostradas = aceptar(kPresentador);
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_TRUE(mostradas[0].startsWith(QORVA_MAIN::kTituloAdministracion + u'|'));
    EXPECT_TRUE(mostradas[0].contains(kPresentador + QStringLiteral(" - ARRAIN SL")));
    EXPECT_EQ(volcado(), antes);
    EXPECT_FALSE(dialogo->booModificado);

    responder({MsgAnswer::Yes});
    EXPECT_EQ(aceptar(kPresentador).size(), 1);
    EXPECT_TRUE(dialogo->booModificado);
    EXPECT_TRUE(dialogo->booNifNuevoExistente);
    EXPECT_EQ(declarantes(), QStringList{kPresentador});
    EXPECT_EQ(filas(QStringLiteral("SELECT NOMBRE FROM PERSONAS WHERE NIF = ?"), {kPresentador}),
              QStringList{QStringLiteral("ARRAIN SL")});
}

TEST_F(F_NIFTest, aFailureMidWayLeavesTheFileAsItWas)
{
    persona(kNuevo, QStringLiteral("RESTO SIN USO"));
    sql(QStringLiteral("CREATE TRIGGER fallo_forzado BEFORE UPDATE ON OPERACIONES BEGIN "
                       "SELECT RAISE(ABORT, 'fallo forzado'); END"));
    abrir();
    const QStringList antes = volcado();
    const QStringList mostradas = aceptar(kNuevo);
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_TRUE(mostradas[0].contains(QStringLiteral("fallo forzado"))) << mostradas[0].toStdString();
    EXPECT_EQ(volcado(), antes);
    EXPECT_FALSE(cambio->frmNif->booModificado);
}

TEST_F(F_NIFTest, onlyTheRegisteredTablesAndColumnsCanBeChanged)
{
    F_NIF *dialogo = abrir();
    dialogo->strCampo = QStringLiteral("NIF_REPR_L");
    const QStringList antes = volcado();
    const QStringList mostradas = aceptar(kNuevo);
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_TRUE(mostradas[0].contains(QStringLiteral("NIF_REPR_L")));
    EXPECT_EQ(volcado(), antes);
}
