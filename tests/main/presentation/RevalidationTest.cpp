// The re-validation pass: the error tree's groups and keys, the error marks, the totals.
#include "presentation/PresentacionFixture.h"

#include "clsArbolErrores.h"
#include "clsGesPresentacion.h"
#include "clsGrupoErrores.h"

namespace {

// Each test fills the database through the fixture, runs one pass with pasar and compares the
// plain values it brings back, so no check needs the manager after it has been closed.
class Revalidation : public PresentacionTest {
public:
    // The counters start at -1 because 0 is a real result: the declaration road is expected to
    // write 0, and a counter left untouched must not pass for it.
    struct Pasada {
        bool ok = false;
        int32_t relaciones = -1;
        int32_t declaraciones = -1;
        Collection datos;
        QStringList arbol;
        QStringList ventanas;
    };
    Pasada pasar(Collection p_Entrada, bool p_booSeleccion)
    {
        Pasada p;
        auto g = gestor();
        // Stands before the call so that the windows met during the pass end up in vistas.
        RespuestaVentanas respuesta(nullptr);
        p.ok = m_pres.booObtenerDatosPresentacion(p.datos, p_Entrada, *g, p_booSeleccion, p.relaciones, p.declaraciones);
        p.ventanas = respuesta.vistas;
        // Flattens each group to key<parent|type|description|line count, for example
        // K_3<K_2|GRUPO|...|0, while the manager is still open. The count stays last because the
        // error test cuts it out with section(-1).
        for (const Collection::Entry &e : g->objArbolErrores->colErrores) {
            const auto grupo = e.value.objectAs<clsGrupoErrores>();
            p.arbol << grupo->strClave + u'<' + grupo->strClavePadre + u'|' + grupo->strTipoGrupo + u'|' +
                           grupo->strDescripcion + u'|' + QString::number(grupo->colErrores.count());
        }
        g->Cerrar();
        return p;
    }
    QString m(const char *p_strGrupo, int p_lngNumero) { return mensaje(QString::fromLatin1(p_strGrupo), p_lngNumero, QStringLiteral("C")); }
};

TEST_F(Revalidation, TwoCleanRowsGiveKeysInOrderAndTotalsWithoutAWindow)
{
    presentador();
    declaracionValida(nif(1), QStringLiteral("EMPRESA UNO SL"), 2);
    declaracionValida(nif(2), QStringLiteral("EMPRESA DOS SL"), 1, 1);
    rectificacion(nif(2), QStringLiteral("FR"), QStringLiteral("99999999901"), QStringLiteral("SOCIETE B"),
                  QStringLiteral("SOCIETE C"), QStringLiteral("20.00"), QStringLiteral("10.00"));
    const Pasada p = pasar(seleccion({fila(nif(1)), fila(nif(2))}), true);
    // Stops the test here on failure, since the exact keys below mean nothing after a failed pass;
    // the boxes and the tree are printed to show why.
    ASSERT_TRUE(p.ok) << cajas().join(u'\n').toStdString() << p.arbol.join(u'\n').toStdString();
    EXPECT_TRUE(p.ventanas.isEmpty());
    // K_1 has an empty parent and both declarants hang from it. The numbers missing below match
    // the operations: K_4 and K_5 for the first declaration's two, K_8 for the second's one.
    // Another operation in the setup would shift the later keys.
    const QString presentador = QStringLiteral("K_1<|INFORMATIVO|") + m("CLS", 28) + QStringLiteral(" GESTORIA MENDIALDE SA|0");
    EXPECT_EQ(p.arbol, (QStringList{presentador,
                                    QStringLiteral("K_2<K_1|INFORMATIVO|") + m("CLS", 19) + QStringLiteral(" EMPRESA UNO SL|0"),
                                    QStringLiteral("K_3<K_2|GRUPO|") + m("CLS", 20) + QStringLiteral(" |0"),
                                    QStringLiteral("K_6<K_1|INFORMATIVO|") + m("CLS", 19) + QStringLiteral(" EMPRESA DOS SL|0"),
                                    QStringLiteral("K_7<K_6|GRUPO|") + m("CLS", 20) + QStringLiteral(" |0"),
                                    QStringLiteral("K_9<K_6|GRUPO|") + m("CLS", 22) + QStringLiteral("|0")}));
    // Declarations count one each, whereas a rectification counts by its records, so the next
    // total is 2 + 1 + 1 + 2 = 6.
    EXPECT_EQ(p.declaraciones, 2);
    // 2 operations; 1 operation, one one-record and one two-record rectification.
    EXPECT_EQ(p.relaciones, 6);
    EXPECT_TRUE(p.datos.contains(QStringLiteral("DATOS_PRESENTADOR")));
    EXPECT_EQ(helpers::coleccionDe(p.datos.item(QStringLiteral("DECLARACIONES"))).count(), 2);
}

TEST_F(Revalidation, ErrorsMarkTheirRowsByCodeAndShowTheTree)
{
    // The one valid operation is the control: its mark must still be null after the pass.
    declaracionValida(nif(1), QStringLiteral("EMPRESA UNO SL"), 1);
    // A German number of the wrong length (code 22, "*") and an unknown key ("@").
    operacion(nif(1), 2011, QStringLiteral("1T"), 1, QStringLiteral("DE"), QStringLiteral("12345"), QStringLiteral("E"),
              QStringLiteral("KURZ GMBH"), QStringLiteral("10.00"));
    operacion(nif(1), 2011, QStringLiteral("1T"), 1, QStringLiteral("DE"), QStringLiteral("987654321"), QStringLiteral("Z"),
              QStringLiteral("SCHLUSSEL GMBH"), QStringLiteral("10.00"));
    // A rectification failing both checks.
    rectificacion(nif(1), QStringLiteral("FR"), QStringLiteral("12345678901"), QStringLiteral("SOCIETE A"),
                  QStringLiteral("SOCIETE A"), QStringLiteral("10.00"), QStringLiteral("10.00"), 1990, QStringLiteral("4T"));
    const Pasada p = pasar(seleccion({fila(nif(1))}), true);
    EXPECT_FALSE(p.ok);
    EXPECT_TRUE(p.ventanas.contains(QStringLiteral("F_ARBOL_ERRORES"))) << p.ventanas.join(u' ').toStdString();
    // The partner numbers sort as text, so 12345 comes before 123456700. COALESCE turns a null
    // mark into a visible "-".
    EXPECT_EQ(filas(QStringLiteral("SELECT NIF_COM, COALESCE(MARCA, '-') FROM OPERACIONES ORDER BY NIF_COM")),
              (QStringList{"12345|*", "123456700|-", "987654321|@"}));
    // The row has a single mark, so two failed checks still leave just "@"; the tree is where both
    // show up.
    EXPECT_EQ(filas(QStringLiteral("SELECT COALESCE(MARCA, '-') FROM RECTIFICACIONES")), QStringList{"@"});
    // One group for the rectification, holding the lines of both checks; a single row has no
    // presenter group.
    const QString grupoRect = QStringLiteral("<K_7|INFORMATIVO|") + m("CLS", 23) + QStringLiteral(" SOCIETE A|");
    int grupos = 0;
    // The search text starts at "<", which leaves the group's own key open but fixes its parent.
    // Counting as in the two-row test, K_2 is the declarant, K_3 the operations and K_4 to K_6 the
    // three operations, which puts the rectifications at K_7.
    for (const QString &g : p.arbol)
        if (g.contains(grupoRect)) {
            ++grupos;
            EXPECT_GE(g.section(u'|', -1).toInt(), 2) << g.toStdString();
        }
    // Also guards the loop above, whose inner check would pass unnoticed if no group matched.
    EXPECT_EQ(grupos, 1) << p.arbol.join(u'\n').toStdString();
    for (const QString &g : p.arbol)
        EXPECT_FALSE(g.startsWith(QStringLiteral("K_1<"))) << g.toStdString();
}

TEST_F(Revalidation, AnUnloadableRowEndsThePassWithoutTheTree)
{
    presentador();
    // Without operations this declaration would raise an error of its own and show the tree, so a
    // missing tree proves that the pass ended before reaching it.
    declaracionValida(nif(1), QStringLiteral("EMPRESA UNO SL"), 0);
    // No declaration is stored for nif(5). The row goes first in the selection so that the failure
    // comes ahead of a row that does exist.
    Collection fantasma = filaDe({{"NIF", nif(5)}, {"EJERCICIO", QStringLiteral("2011")}, {"PER_COD", QStringLiteral("1T")},
                                  {"SECUENCIA", QStringLiteral("1")}});
    const Pasada p = pasar(seleccion({fantasma, fila(nif(1))}), true);
    EXPECT_FALSE(p.ok);
    EXPECT_FALSE(p.ventanas.contains(QStringLiteral("F_ARBOL_ERRORES")));
    EXPECT_EQ(helpers::coleccionDe(p.datos.item(QStringLiteral("DECLARACIONES"))).count(), 0);
}

TEST_F(Revalidation, TheDeclarationRoadLoadsAfreshWithoutTotals)
{
    declaracionValida(nif(1), QStringLiteral("EMPRESA UNO SL"), 0);
    const Pasada p = pasar(datosPantalla(nif(1)), false);
    // Neither operations nor rectifications: an error in the declarant's group, the tree shown.
    EXPECT_FALSE(p.ok);
    EXPECT_TRUE(p.ventanas.contains(QStringLiteral("F_ARBOL_ERRORES")));
    // Both totals are written as 0 and not left at -1, although one declaration is loaded.
    EXPECT_EQ(p.relaciones, 0);
    EXPECT_EQ(p.declaraciones, 0);
    EXPECT_FALSE(p.datos.contains(QStringLiteral("DATOS_PRESENTADOR")));
    // A declaration with errors stays in the data, unlike the row that could not be loaded.
    EXPECT_EQ(helpers::coleccionDe(p.datos.item(QStringLiteral("DECLARACIONES"))).count(), 1);
}

}  // namespace
