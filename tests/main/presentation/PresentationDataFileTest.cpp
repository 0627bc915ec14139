// The presentation data file, read back field by field with the record layouts it is written by.
#include "presentation/PresentacionFixture.h"

#include "QORVA_MAIN.h"
#include "clsDeclaracion.h"
#include "clsDeclarante.h"
#include "clsOperacion.h"
#include "clsPresentador.h"
#include "clsProcesadorFicheros.h"
#include "clsRectificacion349.h"
#include "clsgestorObjetos.h"

#include <QFile>

namespace {

// Loads declarations from the database into the collections the presentation code takes, has
// m_pres write them to one text file and reads that file back by record and field. A test stores
// its declarations first, then calls conjunto, which loads each through bundle, and then crear,
// which writes datos.txt. The checks go by the first character of each line and by named fields or
// fixed columns. The language in m_pres.strIdioma is used both for loading and for writing, so a
// test that changes it does so before conjunto.
class PresentationDataFile : public PresentacionTest {
public:
    // A declaration bundle as the re-validation builds it.
    Collection bundle(const QString &p_strNif, const QString &p_strPeriodo = QStringLiteral("1T"))
    {
        Collection datos;
        QString idioma = m_pres.strIdioma;
        // The last four calls get neither NIF nor period, so the declarant and the declaration
        // have to be in the bundle before them. The steps are EXPECTs because googletest's ASSERTs
        // can only stand in functions that return void; the bundle is returned even after a
        // failure.
        EXPECT_TRUE(clsDeclarante().booObtenerDeclaranteRepresentante(datos, p_strNif));
        EXPECT_TRUE(clsDeclaracion().booObtenerDeclaracion(datos, 2011, p_strPeriodo, 1, idioma));
        EXPECT_TRUE(clsOperacion().booObtenerRelacionOperaciones(datos, idioma));
        EXPECT_TRUE(clsRectificacion349().booObtenerRelacionRectificaciones(datos, idioma));
        EXPECT_TRUE(m_pres.booRecuperarDatosAdicionalesR1(datos));
        EXPECT_TRUE(m_pres.booRecuperarDatosAdicionalesR8(datos));
        return datos;
    }
    Collection conjunto(std::initializer_list<QString> p_Nifs, bool p_booPresentador)
    {
        Collection datos;
        // Without a presenter the key is left out altogether and the written file begins with a
        // "1"; with one, a "0" and a "6" come first.
        if (p_booPresentador) {
            Collection p;
            EXPECT_TRUE(clsPresentador().booObtenerPresentadorRepresentante(p));
            datos.add(p, QStringLiteral("DATOS_PRESENTADOR"));
        }
        Collection declaraciones;
        for (const QString &n : p_Nifs)
            declaraciones.add(bundle(n));
        datos.add(declaraciones, QStringLiteral("DECLARACIONES"));
        for (const char *objeto : {"DATOS_ADICIONALES_R0", "DATOS_ADICIONALES_R6"})
            datos.add(instancia(QString::fromLatin1(objeto)), QString::fromLatin1(objeto));
        return datos;
    }
    QString fichero() const { return m_programa.raiz() + QStringLiteral("/datos.txt"); }
    // The date is day, month, year: the default is 5 March. The totals are the caller's to work
    // out; they are read back only in the test with a presenter, since they stand in the "0"
    // record.
    bool crear(Collection &p_Datos, const QString &p_strTipo, const QString &p_strFecha = QStringLiteral("05/03/2011"),
               int p_lngDecl = 0, int p_lngRel = 0)
    {
        return m_pres.booCrearFichero(p_Datos, QStringLiteral("ARANTZAGA"), p_strFecha, fichero(), m_pres.strIdioma,
                                      p_strTipo, p_lngDecl, p_lngRel);
    }
    QString campo(const QString &p_strLinea, const char *p_strCampo)
    {
        // The record layout is picked by the line's own first character, so the same field name,
        // such as NIF_DECLARANTE, can be read from a "1", an "8" or a "2".
        return QORVA_MAIN::objProcesadorFicheros->strFTO_ExtraerCampo(p_strLinea, QString::fromLatin1(p_strCampo),
                                                                     QString(), 0, p_strLinea.left(1));
    }
    QString tipos()
    {
        QString t;
        for (const QString &l : lineas(fichero()))
            t += l.left(1);
        return t;
    }
};

TEST_F(PresentationDataFile, OneDeclarationIsItsRecordsInOrderWithCentsAndCrLf)
{
    declaracionValida(nif(1), QStringLiteral("EMPRESA UNO SL"), 2, 1);
    Collection datos = conjunto({nif(1)}, false);
    ASSERT_TRUE(crear(datos, QStringLiteral("I"))) << cajas().join(u'\n').toStdString();
    EXPECT_EQ(tipos(), QStringLiteral("18229"));
    QFile f(fichero());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 5);
    const QStringList l = lineas(fichero());
    EXPECT_EQ(l[0].size(), 500);
    EXPECT_EQ(campo(l[0], "NIF_DECLARANTE"), nif(1));
    EXPECT_EQ(campo(l[0], "NOMBRE_DECLARANTE").trimmed(), QStringLiteral("EMPRESA UNO SL"));
    EXPECT_EQ(campo(l[0], "IDIOMA"), QStringLiteral("C"));
    EXPECT_EQ(l[1].size(), 400);
    // The online file's "8" carries no place, date or reference of the print options.
    for (const char *c : {"FIRMA_LOCALIDAD", "FIRMA_FECHA_MES", "REFERENCIA"})
        EXPECT_TRUE(campo(l[1], c).trimmed().isEmpty()) << c;
    EXPECT_EQ(campo(l[1], "NIF_DECLARANTE"), nif(1));
    // Amounts in cents: 1000.50 and 1001.50.
    EXPECT_EQ(l[2].mid(133, 13), QStringLiteral("0000000100050"));
    EXPECT_EQ(l[3].mid(133, 13), QStringLiteral("0000000100150"));
    EXPECT_EQ(campo(l[2], "NIF_DECLARANTE"), nif(1));
    EXPECT_EQ(campo(l[2], "EJERCICIO"), QStringLiteral("2011"));
    // Equal sides: one "9" from the rectification unchanged.
    EXPECT_EQ(l[4].mid(152, 13), QStringLiteral("0000000020000"));
    // The columns follow on from each other, counted from 0: the rectified year and period at 146
    // take 6, the rectified base at 152 takes 13 and the declared base starts at 165. Here 200.00
    // and 150.25 become 20000 and 15025.
    EXPECT_EQ(l[4].mid(165, 13), QStringLiteral("0000000015025"));
    EXPECT_EQ(l[4].mid(146, 6), QStringLiteral("20104T"));
    EXPECT_TRUE(cajas().isEmpty());
}

TEST_F(PresentationDataFile, ThreeDeclarationsBeginWithThePresenterRecordsAndTotals)
{
    presentador();
    declaracionValida(nif(1), QStringLiteral("EMPRESA UNO SL"), 1);
    declaracionValida(nif(2), QStringLiteral("EMPRESA DOS SL"), 2);
    declaracionValida(nif(3), QStringLiteral("EMPRESA TRES SL"), 0, 1);
    Collection datos = conjunto({nif(1), nif(2), nif(3)}, true);
    // The totals match the stored data: three declarants, and 1 + 2 + 1 operations and
    // rectifications make 4 relations. In the record both are padded with zeros to nine digits.
    ASSERT_TRUE(crear(datos, QStringLiteral("P"), QStringLiteral("05/03/2011"), 3, 4)) << cajas().join(u'\n').toStdString();
    // Read as 06, 182, 1822 and 189: the presenter's two records, then each declaration with its
    // own "1" and "8" before its relations.
    EXPECT_EQ(tipos(), QStringLiteral("061821822189"));
    const QStringList l = lineas(fichero());
    EXPECT_EQ(campo(l[0], "NIF_PRESENTADOR"), nif(9000));
    EXPECT_EQ(campo(l[0], "TOT_DECLARANTES"), QStringLiteral("000000003"));
    EXPECT_EQ(campo(l[0], "TOT_RELACIONES"), QStringLiteral("000000004"));
    EXPECT_EQ(campo(l[0], "PERIODO"), QStringLiteral("1T"));
    EXPECT_EQ(campo(l[1], "NIF_PRESENTADOR"), nif(9000));
    EXPECT_EQ(campo(l[1], "EJERCICIO"), QStringLiteral("2011"));
    EXPECT_EQ(l[1].size(), 300);
}

TEST_F(PresentationDataFile, SignatureDateGivesTheMonthInTheLanguage)
{
    declaracionValida(nif(1), QStringLiteral("EMPRESA UNO SL"), 1);
    for (const auto &[idioma, mes] : {std::pair{"C", "MARZO"}, std::pair{"E", "MARTXOA"}}) {
        m_pres.strIdioma = QString::fromLatin1(idioma);
        Collection datos = conjunto({nif(1)}, false);
        // Kind "P" fills the place, date and reference that kind "I" leaves blank in the "8". The
        // day keeps its leading zero, and the month is a word, compared in capitals so that its
        // case does not matter.
        ASSERT_TRUE(crear(datos, QStringLiteral("P"))) << cajas().join(u'\n').toStdString();
        const QStringList l = lineas(fichero());
        EXPECT_EQ(campo(l[1], "FIRMA_LOCALIDAD").trimmed(), QStringLiteral("ARANTZAGA"));
        EXPECT_EQ(campo(l[1], "FIRMA_FECHA_DIA"), QStringLiteral("05"));
        EXPECT_EQ(campo(l[1], "FIRMA_FECHA_MES").trimmed().toUpper(), QString::fromLatin1(mes)) << idioma;
        EXPECT_EQ(campo(l[1], "FIRMA_FECHA_ANO"), QStringLiteral("2011"));
        EXPECT_EQ(campo(l[1], "REFERENCIA").trimmed(), nif(1));
        EXPECT_EQ(campo(l[0], "IDIOMA"), QString::fromLatin1(idioma));
    }
}

TEST_F(PresentationDataFile, ARectificationSplitByACaseOnlyDifference)
{
    declaracionValida(nif(1), QStringLiteral("EMPRESA UNO SL"), 0);
    // The two names differ only in case, yet they count as different, so the one stored
    // rectification becomes two "9" records: 300.00 goes with the rectified name and 100.10 with
    // the declared one.
    rectificacion(nif(1), QStringLiteral("FR"), QStringLiteral("12345678901"), QStringLiteral("SOCIETE LUMIERE"),
                  QStringLiteral("Societe Lumiere"), QStringLiteral("300.00"), QStringLiteral("100.10"));
    Collection datos = conjunto({nif(1)}, false);
    ASSERT_TRUE(crear(datos, QStringLiteral("I"))) << cajas().join(u'\n').toStdString();
    EXPECT_EQ(tipos(), QStringLiteral("1899"));
    const QStringList l = lineas(fichero());
    // The declared side with a zero rectified base, then the rectified side with a zero declared base.
    EXPECT_EQ(campo(l[2], "NOMBRE_OPERADOR").trimmed(), QStringLiteral("SOCIETE LUMIERE"));
    EXPECT_EQ(l[2].mid(152, 13), QStringLiteral("0000000000000"));
    EXPECT_EQ(l[2].mid(165, 13), QStringLiteral("0000000010010"));
    EXPECT_EQ(campo(l[3], "NOMBRE_OPERADOR").trimmed(), QStringLiteral("Societe Lumiere"));
    EXPECT_EQ(l[3].mid(152, 13), QStringLiteral("0000000030000"));
    EXPECT_EQ(l[3].mid(165, 13), QStringLiteral("0000000000000"));
    EXPECT_EQ(campo(l[3], "NIF_OPERADOR").trimmed(), QStringLiteral("12345678901"));
    // The instance keeps its values.
    const Collection rect = helpers::coleccionDe(
        helpers::coleccionDe(helpers::coleccionDe(helpers::coleccionDe(datos.item(QStringLiteral("DECLARACIONES"))).item(1))
                                 .item(QStringLiteral("RECTIFICACIONES")))
            .item(1));
    // The split puts its zeros in the written records only: the loaded rectification still has
    // both bases, here as text without trailing zeros.
    EXPECT_EQ(rect.item(QStringLiteral("BASE_IMP_R")).toString(), QStringLiteral("300"));
    EXPECT_EQ(rect.item(QStringLiteral("BASE_IMP_D")).toString(), QStringLiteral("100.1"));
}

TEST_F(PresentationDataFile, AnUnbuildableDeclarationGivesFalseAndNamesTheField)
{
    declaracionValida(nif(1), QStringLiteral("EMPRESA UNO SL"), 1);
    declaracionValida(nif(2), QStringLiteral("EMPRESA DOS SL"), 1);
    // The amount is changed in the table before conjunto loads it. In cents -5 is -500, which the
    // field cannot take, and that is the value the box shows.
    sql(QStringLiteral("UPDATE OPERACIONES SET BASE_IMP = -5 WHERE NIF_DECL = ?"), platform::Bindings{nif(2)});
    Collection datos = conjunto({nif(1), nif(2)}, false);
    EXPECT_FALSE(crear(datos, QStringLiteral("I")));
    // The writer's own box names the record, the field and the value that could not be written.
    const QStringList textos = cajas().filter(QStringLiteral("Crear Fichero|"));
    ASSERT_EQ(textos.size(), 1) << textos.join(u'\n').toStdString();
    EXPECT_TRUE(textos.first().contains(QStringLiteral("'1'"))) << textos.first().toStdString();
    EXPECT_TRUE(textos.first().contains(QStringLiteral("'IMPORTE_OPER_INTRA'"))) << textos.first().toStdString();
    EXPECT_TRUE(textos.first().contains(QStringLiteral("'-500'"))) << textos.first().toStdString();
    // No empty line stands for the refused records.
    for (const QString &l : lineas(fichero()))
        EXPECT_FALSE(l.isEmpty());
    // The second declaration fails at its "2", which comes after its "1" and "8", yet neither of
    // those is in the file: the failed declaration is left out whole, and the one before it stays.
    EXPECT_EQ(tipos(), QStringLiteral("182"));
}

}  // namespace
