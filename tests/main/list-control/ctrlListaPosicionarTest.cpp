// Positioning on a row by its key values: bound values (quotes are data), the database's
// comparison (case and accents), a key that matches nothing, and the fallbacks to the
// element collections.
#include "ListaFixture.h"

#include <QTreeView>

#include <iterator>
#include <vector>

namespace {

// Builds the key values for positioning, each stored under its column's name. All are passed as
// text, numeric columns such as EJERCICIO included.
Collection claves(std::initializer_list<std::pair<const char *, QString>> values)
{
    Collection c;
    for (const auto &[key, value] : values)
        c.add(value, QString::fromLatin1(key));
    return c;
}

}  // namespace

TEST_F(ListaTest, positioningFindsTheRowByBoundKeyValuesComparedAsTheDatabaseCompares)
{
    ejecutar(QStringLiteral("CREATE TABLE SOCIOS (NIF TEXT(9) COLLATE JET, EJERCICIO LONG, NOMBRE TEXT(50) COLLATE JET)"));
    definir(QStringLiteral("LSOCIOS"),
            {{QStringLiteral("NIF"), QStringLiteral("STR"), 1200, QStringLiteral("I"), QStringLiteral("X"), {}, {}, 0, QStringLiteral("SOCIOS")},
             {QStringLiteral("EJERCICIO"), QStringLiteral("NE"), 800, QStringLiteral("D"), QStringLiteral("X"), {}, {}, 0, QStringLiteral("SOCIOS")},
             {QStringLiteral("NOMBRE"), QStringLiteral("STR"), 2000, QStringLiteral("I"), {}, {}, {}, 0, QStringLiteral("SOCIOS")}});
    {
        platform::Transaction transaction(*m_db);
        for (int i = 1; i <= 60; ++i)
            m_db->execute(QStringLiteral("INSERT INTO SOCIOS VALUES (?, ?, ?)"),
                          platform::Bindings{QStringLiteral("B%1").arg(i, 4, 10, QLatin1Char('0')), int32_t(2011), QStringLiteral("Socio")});
        // The doubled quote is SQL's way of writing O'NEIL. The two ÑANDÚ rows share a NIF and
        // differ only in the year, so both key columns are needed to tell them apart. With the 60
        // above, there are 63 rows.
        m_db->execute(QStringLiteral("INSERT INTO SOCIOS VALUES ('O''NEIL', 2011, 'Comilla'), ('ÑANDÚ', 2010, 'Acento'), ('ÑANDÚ', 2011, 'Acento bis')"));
        transaction.commit();
    }
    ctrlLista &lista = nuevoControl();
    lista.ConfigurarLista(QStringLiteral("LSOCIOS"), QStringLiteral("DEFPRUEBA"));
    lista.CargarDatos(true, true);
    ASSERT_EQ(lista.lngNumRegistros(), 63);
    auto *view = lista.findChild<QTreeView *>(QStringLiteral("lsvLista"));
    struct Caso {
        QString nif;
        QString ejercicio;
        int fila;  // 0: no row, the current one stays
        const char *nombre;
    };
    // "b0030" and "ñandu" differ from the stored text in case or accent and must still match;
    // "ñandu" with 2011 is row 62, because the 2010 row is 61. The value with OR in it is compared
    // as one long text and finds nothing. B0045 exists, but not for 1999, so a match on part of
    // the key is not enough.
    const Caso casos[] = {
        {QStringLiteral("O'NEIL"), QStringLiteral("2011"), 63, "Comilla"},
        {QStringLiteral("b0030"), QStringLiteral("2011"), 30, "Socio"},
        {QStringLiteral("ñandu"), QStringLiteral("2011"), 62, "Acento bis"},
        {QStringLiteral("B0030' OR '1'='1"), QStringLiteral("2011"), 0, nullptr},
        {QStringLiteral("B0045"), QStringLiteral("1999"), 0, nullptr},
    };
    // Order by the keys: B0001..B0060, ÑANDÚ 2010, ÑANDÚ 2011 (Ñ between N and O), O'NEIL.
    ASSERT_EQ(view->model()->rowCount(), 18);
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nif.toStdString());
        // Each case starts from row 5, so that a key without a match can be seen to leave the
        // position alone and not to inherit the previous case's row.
        lista.Posicionar(claves({{"NIF", QStringLiteral("B0005")}, {"EJERCICIO", QStringLiteral("2011")}}));
        ASSERT_EQ(lista.lngPosicionActual(), 5);
        // Cleared after the move to row 5, so that only the positioning under test can account for
        // a message.
        m_box->clear();
        lista.Posicionar(claves({{"NIF", caso.nif}, {"EJERCICIO", caso.ejercicio}}));
        EXPECT_TRUE(textos().isEmpty()) << textos().join(u'\n').toStdString();
        const int esperada = caso.fila == 0 ? 5 : caso.fila;
        EXPECT_EQ(lista.lngPosicionActual(), esperada);
        // The model's last column carries the row's number in the whole list, not its place on the
        // page, so it can be compared with the position directly.
        const QModelIndexList selected = view->selectionModel()->selectedRows(view->model()->columnCount() - 1);
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(selected.first().data().toString(), QString::number(esperada));
        // The cases that match nothing have no name to compare.
        if (caso.nombre) {
            EXPECT_EQ(lista.colElementoSeleccionado()->item(QStringLiteral("NOMBRE")).toString(), QString::fromUtf8(caso.nombre));
        }
    }
}

TEST_F(ListaTest, positioningWithoutValuesFallsBackToTheCurrentThenTheNextThenThePreviousRow)
{
    definirPorDefecto();
    poblar(30);
    ctrlLista &lista = nuevoControl();
    lista.ConfigurarLista(QStringLiteral("LPRUEBA"), QStringLiteral("DEFPRUEBA"));
    lista.CargarDatos(true, true);
    lista.Posicionar(claves({{"ID", QStringLiteral("25")}}));
    ASSERT_EQ(lista.lngPosicionActual(), 25);
    Collection vacia;
    // An empty collection is not a key that matches nothing: it asks for the current row, which is
    // still there.
    lista.Posicionar(vacia);
    EXPECT_EQ(lista.lngPosicionActual(), 25);
    // The current row deleted: its collection is gone after the reload; the next row's stays.
    ejecutar(QStringLiteral("DELETE FROM PRUEBA WHERE ID = 25"));
    // With the current element emptied, the next row's collection is the first one left to try.
    lista.setColElementoSeleccionado(std::nullopt);
    lista.Posicionar();
    // The position is still 25 but the row is another: with ID 25 gone, ID 26 has moved up into
    // its place.
    EXPECT_EQ(lista.lngPosicionActual(), 25);
    EXPECT_EQ(lista.colElementoSeleccionado()->item(QStringLiteral("ID")).asLong(), 26);
    // Deleting the last row: only the previous row's collection is left.
    lista.Posicionar(claves({{"ID", QStringLiteral("30")}}));
    ejecutar(QStringLiteral("DELETE FROM PRUEBA WHERE ID = 30"));
    lista.CargarDatos(true, true);
    // The reload finds no row for the selected element any more. There is no next row either, so
    // the call below has to fall back to ID 29.
    EXPECT_FALSE(lista.colElementoSeleccionado());
    lista.Posicionar();
    EXPECT_EQ(lista.colElementoSeleccionado()->item(QStringLiteral("ID")).asLong(), 29);
}

// The row a key takes the list to, in every kind of order: ties, accents and Ñ, empty texts and
// NULLs ascending and descending, and a key held by two rows (the first of them in the order).
// Each answer must be the row number a numbering of the whole ordered list gives.
TEST_F(ListaTest, positioningAnswersTheRowNumberOfTheWholeOrderedListInEveryOrder)
{
    ejecutar(QStringLiteral("CREATE TABLE SOCIOS (NIF TEXT(9) COLLATE JET, EJERCICIO LONG, NOMBRE TEXT(50) COLLATE JET, CUOTA DOUBLE)"));
    definir(QStringLiteral("LSOCIOS"),
            {{QStringLiteral("NIF"), QStringLiteral("STR"), 1200, QStringLiteral("I"), QStringLiteral("X"), {}, {}, 0, QStringLiteral("SOCIOS")},
             {QStringLiteral("EJERCICIO"), QStringLiteral("NE"), 800, QStringLiteral("D"), QStringLiteral("X"), {}, {}, 0, QStringLiteral("SOCIOS")},
             {QStringLiteral("NOMBRE"), QStringLiteral("STR"), 2000, QStringLiteral("I"), {}, {}, {}, 0, QStringLiteral("SOCIOS")},
             {QStringLiteral("CUOTA"), QStringLiteral("NE"), 800, QStringLiteral("D"), {}, {}, {}, 0, QStringLiteral("SOCIOS")}});
    // Chosen for their ties and edges: "Olmo" comes twice, "Álamo" and "alamo" compare equal, Ñ is
    // a letter of its own after N, and the empty text and NULL are separate entries.
    const char *nombres[] = {"Ñandú", "nandu", "Olmo", "", nullptr, "Álamo", "alamo", "Zarza", "Olmo"};
    {
        platform::Transaction transaction(*m_db);
        // NIF runs from S00 to S19 and the year rises every 20 rows, so the 45 keys are all
        // different and 2012 has only S00 to S04. The nine names and the fees repeat at other
        // intervals, which mixes the ties. Row 23, for example, is S03, 2011, "Álamo", 1.5.
        for (int i = 0; i < 45; ++i) {
            const char *nombre = nombres[i % std::size(nombres)];
            m_db->execute(QStringLiteral("INSERT INTO SOCIOS VALUES (?, ?, ?, ?)"),
                          platform::Bindings{QStringLiteral("S%1").arg(i % 20, 2, 10, QLatin1Char('0')), int32_t(2010 + i / 20),
                                             nombre ? Variant(QString::fromUtf8(nombre)) : Variant::null(),
                                             i % 7 == 0 ? Variant::null() : Variant(double(i % 4) / 2)});
        }
        // The same key twice: the list goes to whichever of them comes first.
        m_db->execute(QStringLiteral("INSERT INTO SOCIOS VALUES ('S03', 2010, 'Abeto', 9)"));
        transaction.commit();
    }
    ctrlLista &lista = nuevoControl();
    lista.ConfigurarLista(QStringLiteral("LSOCIOS"), QStringLiteral("DEFPRUEBA"));
    lista.booEstablecerOrden(QStringLiteral("NOMBRE"));
    lista.setBooOrdenModificado(true);
    // The repeated key S03 of 2010 has an empty name and a fee of 1.5 in one row, "Abeto" and 9 in
    // the other. Ascending by name the empty one comes first, descending "Abeto" does, so the
    // right answer changes with the order. The first entry assigns an order without keys.
    const std::vector<std::vector<std::pair<const char *, const char *>>> orders{
        {}, {{"NOMBRE", "ASC"}}, {{"NOMBRE", "DESC"}}, {{"CUOTA", "DESC"}, {"NOMBRE", "ASC"}}, {{"CUOTA", "ASC"}, {"NOMBRE", "DESC"}}};
    for (const auto &order : orders) {
        Collection orden;
        QString described;
        for (const auto &[campo, sentido] : order) {
            Collection entrada;
            entrada.add(QString::fromLatin1(campo), QStringLiteral("CAMPO"));
            entrada.add(QString::fromLatin1(sentido), QStringLiteral("TIPO_ORDEN"));
            orden.add(entrada);
            described += QString::fromLatin1(campo) + u' ' + QString::fromLatin1(sentido) + u' ';
        }
        SCOPED_TRACE(described.toStdString());
        lista.setOrden(orden);
        lista.CargarDatos(true, true);
        ASSERT_EQ(lista.lngNumRegistros(), 46);
        // Cuts the control's query into the part before the order and the order's columns. Exactly
        // two parts are needed, as both go into the reference query below.
        const QStringList consulta = lista.strConsulta().split(QStringLiteral(" order by "));
        ASSERT_EQ(consulta.size(), 2);
        for (int i = 0; i < 20; ++i) {
            const QString nif = QStringLiteral("s%1").arg(i, 2, 10, QLatin1Char('0'));  // the database's comparison
            // S05 to S19 have no row for 2012, so 15 of the 60 keys tried in each order match
            // nothing.
            for (const int ejercicio : {2010, 2011, 2012}) {
                // The reference answer: the control's own query is numbered in full by its own
                // order, then the lowest number among the rows with this key is taken. A key
                // without a row gives NULL.
                const Variant numbered = m_db->scalar(
                    QStringLiteral("SELECT rn FROM (SELECT ROW_NUMBER() OVER (ORDER BY %1) AS rn, * FROM (%2)) "
                                   "WHERE \"NIF\" = ? AND \"EJERCICIO\" = ? ORDER BY rn LIMIT 1")
                        .arg(consulta[1], consulta[0]),
                    platform::Bindings{nif, int32_t(ejercicio)});
                // Back to a known row before each key, whose number depends on the order. It is
                // read because that is where the list must stay when the key has no row.
                lista.Posicionar(claves({{"NIF", QStringLiteral("S00")}, {"EJERCICIO", QStringLiteral("2010")}}));
                const int before = lista.lngPosicionActual();
                lista.Posicionar(claves({{"NIF", nif}, {"EJERCICIO", QString::number(ejercicio)}}));
                EXPECT_EQ(lista.lngPosicionActual(), numbered.isNull() ? before : int(numbered.asLong()))
                    << nif.toStdString() << ' ' << ejercicio;
            }
        }
    }
}
