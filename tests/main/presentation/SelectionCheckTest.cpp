// The selection check of a presentation, on both roads, by message number.
#include "presentation/PresentacionFixture.h"

#include "clsInterfazAlmacDAO36.h"

namespace {

using Mensaje = std::pair<const char *, int>;

// The tests hand rows or screen data to booValidarSeleccion through validar and compare the full
// list of message texts, so a missing, extra or misplaced message fails. Some rows exist in memory
// alone; the record limit needs real operations in the database.
class SelectionCheck : public PresentacionTest {
public:
    QStringList esperados(std::initializer_list<Mensaje> p_Mensajes, const QString &p_strExtra = {})
    {
        QStringList textos;
        for (const auto &[grupo, numero] : p_Mensajes)
            textos << mensaje(QString::fromLatin1(grupo), numero, QStringLiteral("C"));
        // The extra text belongs to the last message only, so a caller that passes one must also
        // list at least one message.
        if (!p_strExtra.isEmpty())
            textos.last() += p_strExtra;
        return textos;
    }
    // p_booPantalla chooses the road: false for a selection of rows, true for the data of the
    // declaration window. The rows come in by value, so one collection can be checked several
    // times.
    QStringList validar(Collection p_Filas, const QString &p_strTipo, bool *p_booResultado = nullptr,
                        bool p_booPantalla = false)
    {
        Collection errores;
        const bool resultado = m_pres.booValidarSeleccion(p_Filas, p_strTipo, errores, p_booPantalla);
        if (p_booResultado)
            *p_booResultado = resultado;
        QStringList textos;
        for (const Collection::Entry &e : errores)
            textos << e.value.toString();
        // Holds for every call: the check returns true exactly when it has left no message.
        EXPECT_EQ(resultado, textos.isEmpty());
        return textos;
    }
    // Builds a row without touching the database. The defaults describe a declaration with one
    // operation, so it is not taken for empty; the period texts stay those of the first quarter
    // even when another period is passed.
    static Collection row(const QString &p_strNif, const QString &p_strEjercicio = QStringLiteral("2011"),
                          const QString &p_strPeriodo = QStringLiteral("1T"), const QString &p_strOper = QStringLiteral("1"),
                          const QString &p_strRect = QStringLiteral("0"))
    {
        return filaDe({{"NIF", p_strNif}, {"EJERCICIO", p_strEjercicio}, {"PER_COD", p_strPeriodo},
                       {"CAMBIO_PERIODO", QString()}, {"NUM_OPER", p_strOper}, {"NUM_RECT", p_strRect},
                       {"SECUENCIA", QStringLiteral("1")}, {"DES_CAS", QStringLiteral("1er trimestre")},
                       {"DES_EUS", QStringLiteral("1. hiruhilekoa")}});
    }
    // Every row gets a different number, otherwise the duplicate check would add its own message
    // to the cases about the row limit.
    static Collection rows(int p_lngCuantas)
    {
        Collection resultado;
        for (int i = 0; i < p_lngCuantas; ++i)
            resultado.add(row(nif(i)));
        return resultado;
    }
    // Operations on one declaration straight into the write database.
    void operacionesEnMasa(const QString &p_strNif, int p_lngCuantas)
    {
        // The declaration is created with no operations, so the total is exactly p_lngCuantas.
        declaracionValida(p_strNif, QStringLiteral("EMPRESA MASIVA SL"), 0);
        // The recursion yields 1 to p_lngCuantas: with 3, i = 2 still passes i < 3 and adds 3,
        // then it stops. The first row is unconditional, so 0 would still insert one. The bindings
        // follow the order of the question marks, limit first and then NIF.
        sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                           "INSERT INTO OPERADORES (NIF_DECL, NIF, COD_PAIS, NOMBRE) SELECT ?, 'X' || i, 'DE', 'OP' || i FROM n"),
            platform::Bindings{p_lngCuantas, p_strNif});
        // Generates the same 'X' || i numbers as the operators above, so each operation has its
        // partner.
        sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                           "INSERT INTO OPERACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, SECUENCIA, COD_PAIS, NIF_COM, "
                           "CLAVE, NOMBRE, BASE_IMP) SELECT ?, 2011, '1T', 1, 'DE', 'X' || i, 'E', 'OP' || i, 10 FROM n"),
            platform::Bindings{p_lngCuantas, p_strNif});
    }
};

TEST_F(SelectionCheck, SelectionRoadGivesItsMessagesInOrder)
{
    struct Caso {
        const char *nombre;
        Collection filas;
        QString tipo;
        QStringList mensajes;
    };
    // The message names the duplicate with the NIF in its plain form and the period text in
    // capitals, although the row holds "1er trimestre".
    const QString dup = QStringLiteral("\r\n(") + nif(1) + QStringLiteral(" 2011 1ER TRIMESTRE)");
    const std::vector<Caso> casos = {
        {"empty selection", Collection(), QStringLiteral("P"), esperados({{"VAL", 10}})},
        {"period differs", seleccion({row(nif(1)), row(nif(2), QStringLiteral("2011"), QStringLiteral("2T"))}),
         QStringLiteral("P"), esperados({{"VAL", 9}})},
        {"exercise and period differ", seleccion({row(nif(1)), row(nif(2), QStringLiteral("2010"), QStringLiteral("2T"))}),
         QStringLiteral("I"), esperados({{"VAL", 9}, {"VAL", 9}, {"CLS", 95}})},
        {"duplicate by case and blanks",
         seleccion({row(nif(1)), row(QStringLiteral("  ") + nif(1).toLower() + QStringLiteral(" "))}), QStringLiteral("P"),
         esperados({{"VAL", 13}}, dup)},
        {"three empty declarations",
         seleccion({row(nif(1), QStringLiteral("2011"), QStringLiteral("1T"), QStringLiteral("0")),
                row(nif(2), QStringLiteral("2011"), QStringLiteral("1T"), QStringLiteral("x")),
                row(nif(3), QStringLiteral("2011"), QStringLiteral("1T"), QStringLiteral(""))}),
         QStringLiteral("I"), esperados({{"CLS", 29}, {"CLS", 29}, {"CLS", 29}})},
        {"another kind skips the common checks",
         seleccion({row(nif(1)), row(nif(2), QStringLiteral("2011"), QStringLiteral("2T"))}), QStringLiteral("X"), {}},
        {"100 rows online", rows(100), QStringLiteral("I"), {}},
        {"101 rows online", rows(101), QStringLiteral("I"), esperados({{"VAL", 11}})},
        {"101 rows printed", rows(101), QStringLiteral("P"), {}},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(validar(caso.filas, caso.tipo), caso.mensajes) << caso.nombre;
    // These refusals travel only in the error collection; no message box may appear.
    EXPECT_TRUE(cajas().isEmpty());
}

TEST_F(SelectionCheck, TheRecordLimitCountsOneMoreForSeveralDeclarations)
{
    struct Caso {
        int primera;
        int segunda;  // 0: one declaration
        QStringList mensajes;
    };
    // One declaration may reach 50000 records. With two, one more is added: 49998 + 1 + 1 = 50000
    // passes, while 49999 + 1 + 1 = 50001 fails. The message changes too, VAL 17 for one
    // declaration and VAL 16 for several.
    const std::vector<Caso> casos = {
        {50000, 0, {}},
        {50001, 0, esperados({{"VAL", 17}})},
        {49998, 1, {}},
        {49999, 1, esperados({{"VAL", 16}})},
    };
    for (const Caso &caso : casos) {
        // Each case uses nif(1) again, so the previous declaration and its operators must go
        // before the new ones are inserted.
        sql(QStringLiteral("DELETE FROM DECLARACIONES"));
        sql(QStringLiteral("DELETE FROM OPERADORES"));
        operacionesEnMasa(nif(1), caso.primera);
        Collection elegidas = seleccion({fila(nif(1))});
        if (caso.segunda > 0) {
            declaracionValida(nif(2), QStringLiteral("OTRA EMPRESA SL"), caso.segunda);
            elegidas.add(fila(nif(2)));
        }
        EXPECT_EQ(validar(elegidas, QStringLiteral("I")), caso.mensajes) << caso.primera << "+" << caso.segunda;
        // The same selection passes as printed forms, whatever its size.
        EXPECT_TRUE(validar(elegidas, QStringLiteral("P")).isEmpty());
    }
    // The declaration window's road: the same limit without the added record.
    sql(QStringLiteral("DELETE FROM DECLARACIONES"));
    sql(QStringLiteral("DELETE FROM OPERADORES"));
    operacionesEnMasa(nif(1), 50001);
    Collection datos = datosPantalla(nif(1));
    EXPECT_EQ(validar(datos, QStringLiteral("I"), nullptr, true), esperados({{"VAL", 17}}));
    EXPECT_TRUE(validar(datos, QStringLiteral("P"), nullptr, true).isEmpty());
}

TEST_F(SelectionCheck, AFailedCountRefusesTheOnlineFile)
{
    declaracionValida(nif(1), QStringLiteral("EMPRESA UNO SL"), 2);
    // Both inputs are built while the views still exist, so what fails afterwards is the count
    // inside the check.
    Collection elegidas = seleccion({fila(nif(1))});
    Collection datos = datosPantalla(nif(1));
    sql(QStringLiteral("DROP VIEW LST06"));
    sql(QStringLiteral("DROP VIEW CS_LISTA_OPER_RECT"));
    // Two operations are far below the limit, so VAL 17 can only come from the failed count: it is
    // treated as too many records, not as zero.
    EXPECT_EQ(validar(elegidas, QStringLiteral("I")), esperados({{"VAL", 17}}));
    EXPECT_EQ(validar(datos, QStringLiteral("I"), nullptr, true), esperados({{"VAL", 17}}));
    // Here, unlike the ordinary refusals, the database failure also raises a message box.
    EXPECT_FALSE(cajas().isEmpty());
    // Printed forms never count.
    EXPECT_TRUE(validar(elegidas, QStringLiteral("P")).isEmpty());
}

TEST_F(SelectionCheck, DeclarationRoadChecksItsOwnDeclarationOnly)
{
    declaracionValida(nif(1), QStringLiteral("EMPRESA UNO SL"), 0);
    declaracionValida(nif(2), QStringLiteral("EMPRESA DOS SL"), 1, 0, QStringLiteral("2T"));
    Collection vacia = datosPantalla(nif(1));
    EXPECT_EQ(validar(vacia, QStringLiteral("I"), nullptr, true), esperados({{"CLS", 29}}));
    // Passes although the database also holds an empty declaration of another period, which a
    // selection of both would refuse.
    Collection buena = datosPantalla(nif(2), QStringLiteral("2T"));
    EXPECT_TRUE(validar(buena, QStringLiteral("I"), nullptr, true).isEmpty());
    // The period is changed directly in the table, and the data is then read under the new code.
    // Kind P shows that the period is checked for printed forms as well.
    sql(QStringLiteral("UPDATE DECLARACIONES SET PERIODO = '9Z' WHERE NIF = ?"), platform::Bindings{nif(2)});
    Collection malPeriodo = datosPantalla(nif(2), QStringLiteral("9Z"));
    EXPECT_EQ(validar(malPeriodo, QStringLiteral("P"), nullptr, true), esperados({{"CLS", 89}}));
}

}  // namespace
