// The stamp of presented declarations and the error marks of operations and rectifications.
#include "presentation/PresentacionFixture.h"

#include "clsOperacion.h"
#include "clsRectificacion349.h"

#include <QDateTime>

namespace {

// Checks in the stored rows what presenting a declaration writes to DECLARACIONES and what the
// error marks write to OPERACIONES and RECTIFICACIONES. The tests fill the tables, hand a
// selection or a loaded data set to m_pres and read the outcome back through SQL. Stamping goes
// through booActualizarTabla and is all or nothing; marks go through booActualizarMarcaError and
// then booGrabarMarcas. The texts from cajas() tell a reported refusal from a quiet success.
class Stamping : public PresentacionTest {
public:
    // A row comes back as one string, its columns joined by '|' and an empty column as nothing.
    // The order by NIF lets the tests address declarations by index.
    QStringList sellos() { return filas(QStringLiteral("SELECT NIF, FECHA, HORA, DESTINO FROM DECLARACIONES ORDER BY NIF")); }
};

TEST_F(Stamping, StampsEveryRowWithDateTimeAndKindAndOverwrites)
{
    declaracionValida(nif(1), QStringLiteral("EMPRESA UNO SL"), 1);
    declaracionValida(nif(2), QStringLiteral("EMPRESA DOS SL"), 1);
    declaracionValida(nif(3), QStringLiteral("EMPRESA TRES SL"), 1);
    const Collection elegidas = seleccion({fila(nif(1)), fila(nif(2))});
    // The stored stamp has whole seconds only, so the window is widened: a call begun at
    // 10:00:00.700 may store 10:00:00, which lies before an unwidened start.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_TRUE(m_pres.booActualizarTabla(elegidas, QStringLiteral("I"), true));
    const QDateTime despues = QDateTime::currentDateTime().addSecs(1);
    const QStringList s = sellos();
    ASSERT_EQ(s.size(), 3);
    for (int i = 0; i < 2; ++i) {
        const QStringList partes = s[i].split(u'|');
        const QDateTime sello = QDateTime::fromString(partes[1] + u' ' + partes[2], QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        ASSERT_TRUE(sello.isValid()) << s[i].toStdString();
        EXPECT_TRUE(sello >= antes && sello <= despues) << s[i].toStdString();
        EXPECT_EQ(partes[3], QStringLiteral("I"));
    }
    EXPECT_EQ(s[2], nif(3) + QStringLiteral("|||"));
    // A later presentation overwrites the stamp; the data-set road stamps its one declaration.
    Collection datos = datosPantalla(nif(1));
    // The last argument goes with the shape of the collection: true for a selection of rows, false
    // for the data set of a single declaration.
    ASSERT_TRUE(m_pres.booActualizarTabla(datos, QStringLiteral("P"), false));
    EXPECT_TRUE(sellos()[0].endsWith(QStringLiteral("|P")));
    EXPECT_TRUE(sellos()[1].endsWith(QStringLiteral("|I")));
    EXPECT_TRUE(cajas().isEmpty());
}

TEST_F(Stamping, AQuoteInATaxNumberIsStampedAsAnyOther)
{
    // Pasted unescaped into an SQL literal, this quote would end the string after B48 and break
    // the statement.
    const QString raro = QStringLiteral("B48'00001");
    declarante(raro, QStringLiteral("EMPRESA CON COMILLA SL"));
    declaracion(raro, 2011, QStringLiteral("1T"), 1);
    const Collection elegidas = seleccion({filaDe({{"NIF", raro}, {"EJERCICIO", QStringLiteral("2011")},
                                                {"PER_COD", QStringLiteral("1T")}, {"SECUENCIA", QStringLiteral("1")}})});
    ASSERT_TRUE(m_pres.booActualizarTabla(elegidas, QStringLiteral("P"), true)) << cajas().join(u'\n').toStdString();
    EXPECT_EQ(filas(QStringLiteral("SELECT NIF FROM DECLARACIONES WHERE DESTINO = 'P'")), QStringList{raro});
}

TEST_F(Stamping, OneRefusedOrMissingUpdateLeavesNothingStamped)
{
    declaracionValida(nif(1), QStringLiteral("EMPRESA UNO SL"), 1);
    declaracionValida(nif(2), QStringLiteral("EMPRESA DOS SL"), 1);
    const Collection elegidas = seleccion({fila(nif(1)), fila(nif(2))});
    // The trigger refuses only the second declaration. RAISE(ABORT) undoes just the failing
    // statement, so the count of 0 below holds only if the call also takes back a stamp given to
    // the first one.
    sql(QStringLiteral("CREATE TRIGGER NO_SELLAR BEFORE UPDATE OF DESTINO ON DECLARACIONES WHEN NEW.NIF = '%1' "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END")
            .arg(nif(2)));
    EXPECT_FALSE(m_pres.booActualizarTabla(elegidas, QStringLiteral("I"), true));
    EXPECT_EQ(cajas().size(), 1);
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM DECLARACIONES WHERE DESTINO IS NOT NULL")), QStringList{"0"});
    sql(QStringLiteral("DROP TRIGGER NO_SELLAR"));
    // A row that names no stored declaration.
    Collection conFantasma = seleccion({fila(nif(1)), filaDe({{"NIF", nif(7)}, {"EJERCICIO", QStringLiteral("2011")},
                                                          {"PER_COD", QStringLiteral("1T")},
                                                          {"SECUENCIA", QStringLiteral("1")}})});
    // An UPDATE that matches no row is no error in SQL, so the false result depends on noticing
    // that nothing was changed for nif(7).
    EXPECT_FALSE(m_pres.booActualizarTabla(conFantasma, QStringLiteral("I"), true));
    const QStringList textos = cajas();
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos.first().contains(nif(7)));
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM DECLARACIONES WHERE DESTINO IS NOT NULL")), QStringList{"0"});
}

TEST_F(Stamping, ARectificationsMarkUsesItsRectifiedPeriod)
{
    declaracionValida(nif(1), QStringLiteral("EMPRESA UNO SL"), 1);
    rectificacion(nif(1), QStringLiteral("FR"), QStringLiteral("12345678901"), QStringLiteral("SOCIETE A"),
                  QStringLiteral("SOCIETE A"), QStringLiteral("10.00"), QStringLiteral("5.00"), 2010, QStringLiteral("4T"));
    // Operator, names and amounts equal those of the row above; only the rectified period differs,
    // so a mark matched without the period would land on both.
    rectificacion(nif(1), QStringLiteral("FR"), QStringLiteral("12345678901"), QStringLiteral("SOCIETE A"),
                  QStringLiteral("SOCIETE A"), QStringLiteral("10.00"), QStringLiteral("5.00"), 2010, QStringLiteral("3T"));
    Collection datos = datosPantalla(nif(1));
    QString idioma = QStringLiteral("C");
    ASSERT_TRUE(clsOperacion().booObtenerRelacionOperaciones(datos, idioma));
    ASSERT_TRUE(clsRectificacion349().booObtenerRelacionRectificaciones(datos, idioma));
    const Collection rects = helpers::coleccionDe(datos.item(QStringLiteral("RECTIFICACIONES")));
    const Collection ops = helpers::coleccionDe(datos.item(QStringLiteral("OPERACIONES")));
    Collection cuarto;
    for (const Collection::Entry &e : rects)
        if (helpers::coleccionDe(e.value).item(QStringLiteral("COD_PERIODO_D")).toString() == u"4T")
            cuarto = helpers::coleccionDe(e.value);
    // An empty cuarto means that no entry had period 4T.
    ASSERT_GT(cuarto.count(), 0);
    // The loose arguments name the declaration, 2011 1T with sequence 1; the rectified period,
    // 2010 4T, travels inside cuarto.
    ASSERT_TRUE(m_pres.booActualizarMarcaError(QStringLiteral("RECTIFICACION"), cuarto, QStringLiteral("@"), nif(1), 2011,
                                               QStringLiteral("1T"), 1));
    ASSERT_TRUE(m_pres.booActualizarMarcaError(QStringLiteral("OPERACION"), helpers::coleccionDe(ops.item(1)),
                                               QStringLiteral("*"), nif(1), 2011, QStringLiteral("1T"), 1));
    ASSERT_TRUE(m_pres.booGrabarMarcas());
    // COALESCE shows a missing mark as '-', so the untouched 3T row is compared too.
    EXPECT_EQ(filas(QStringLiteral("SELECT PERIODO, COALESCE(MARCA, '-') FROM RECTIFICACIONES ORDER BY PERIODO")),
              (QStringList{"3T|-", "4T|@"}));
    EXPECT_EQ(filas(QStringLiteral("SELECT MARCA FROM OPERACIONES")), QStringList{"*"});
    EXPECT_TRUE(cajas().isEmpty());
}

}  // namespace
