// The sort order: written key by key once the dialog has been opened, a stored order
// winning over the default, the switch-off section, missing and empty entries, and stored
// text that must not reach the query.
#include "ListaFixture.h"

#include "ProfileFile.h"

#include <QFile>

namespace {

// Builds an order in the form the control takes: one collection for each sort key, holding the
// column under CAMPO and the direction under TIPO_ORDEN. The position in the list is the priority.
Collection orden(std::initializer_list<std::pair<const char *, const char *>> entries)
{
    Collection order;
    for (const auto &[field, direction] : entries) {
        Collection entry;
        entry.add(QString::fromLatin1(field), QStringLiteral("CAMPO"));
        entry.add(QString::fromLatin1(direction), QStringLiteral("TIPO_ORDEN"));
        order.add(entry);
    }
    return order;
}

}  // namespace

TEST_F(ListaTest, anAssignedOrderIsWrittenKeyByKeyOnlyAfterTheDialogWasOpened)
{
    definirPorDefecto();
    poblar(5);
    ctrlLista &lista = nuevoControl();
    lista.ConfigurarLista(QStringLiteral("LPRUEBA"), QStringLiteral("DEFPRUEBA"));
    lista.booEstablecerOrden(QStringLiteral("NOMBRE"));
    EXPECT_FALSE(QFile::exists(m_ini));  // a default order is never written
    lista.CargarDatos(true, true);
    // NOMBRE was given without a direction and becomes ascending. The key column ID follows it, so
    // rows with equal names still have a fixed order.
    EXPECT_TRUE(lista.strConsulta().endsWith(QStringLiteral(" order by \"NOMBRE\" ASC,\"ID\" ASC")));

    // This flag stands for the dialog having been opened; with it set, the assignments below are
    // written to the file.
    lista.setBooOrdenModificado(true);
    // Three keys first and then two, so that the second write leaves CAMPO_3 and ORDEN_3 behind
    // from the first.
    lista.setOrden(orden({{"IMPORTE", "ASC"}, {"NOMBRE", "DESC"}, {"PORC", "ASC"}}));
    lista.setOrden(orden({{"NOMBRE", "DESC"}, {"ID", "ASC"}}));
    EXPECT_EQ(platform::profileKeys(m_ini, QStringLiteral("CONF_LPRUEBA")),
              (QStringList{"NUMEROCAMPOS", "CAMPO_1", "ORDEN_1", "CAMPO_2", "ORDEN_2", "CAMPO_3", "ORDEN_3"}));
    // The default "?" tells a missing key from one stored with an empty value.
    auto valor = [this](const char *key) {
        return platform::profileString(m_ini, QStringLiteral("CONF_LPRUEBA"), QString::fromLatin1(key), QStringLiteral("?"));
    };
    // The count is what limits the reading: with 2 stored, the third pair stays in the file
    // without effect.
    EXPECT_EQ(valor("NUMEROCAMPOS"), QStringLiteral("2"));
    EXPECT_EQ(valor("CAMPO_1"), QStringLiteral("NOMBRE"));
    EXPECT_EQ(valor("ORDEN_1"), QStringLiteral("DESC"));
    EXPECT_EQ(valor("CAMPO_2"), QStringLiteral("ID"));
    EXPECT_EQ(valor("CAMPO_3"), QStringLiteral("PORC"));  // left over, never read
    // The query is checked after a reload, which builds it with the new order.
    lista.CargarDatos(true, true);
    EXPECT_TRUE(lista.strConsulta().endsWith(QStringLiteral(" order by \"NOMBRE\" DESC,\"ID\" ASC")));
    EXPECT_TRUE(filas().first().startsWith(QStringLiteral("5|")));
}

TEST_F(ListaTest, aStoredOrderWinsOverTheDefaultAndItsEntriesAreReadLeniently)
{
    definirPorDefecto();
    poblar(3);
    struct Caso {
        const char *descripcion;
        QStringList ini;  // section CONF_LPRUEBA as key=value
        bool apagado;     // CONFIGURACIONLISTAS switches the default off
        const char *orden;
    };
    // The expected text is the whole order, with ID added last. A count of "0" means nothing is
    // stored and lets the default PORC DESC through, while "00" and "-1" are stored orders without
    // keys and shut it out. In the case with count 3, CAMPO_1 is absent and skipped, and CAMPO_2
    // without a direction and CAMPO_3 with a blank one are both ascending.
    const Caso casos[] = {
        {"no stored order", {}, false, "\"PORC\" DESC,\"ID\" ASC"},
        {"count 0", {"NUMEROCAMPOS=0", "CAMPO_1=NOMBRE"}, false, "\"PORC\" DESC,\"ID\" ASC"},
        {"stored wins", {"NUMEROCAMPOS=1", "CAMPO_1=nombre", "ORDEN_1=desc"}, false, "\"NOMBRE\" DESC,\"ID\" ASC"},
        {"missing ORDEN is ascending, missing CAMPO skipped", {"NUMEROCAMPOS=3", "CAMPO_2=IMPORTE", "CAMPO_3=NOMBRE", "ORDEN_3= "},
         false, "\"IMPORTE\" ASC,\"NOMBRE\" ASC,\"ID\" ASC"},
        {"count 00 is an empty order", {"NUMEROCAMPOS=00", "CAMPO_1=NOMBRE"}, false, "\"ID\" ASC"},
        {"count -1 is an empty order", {"NUMEROCAMPOS=-1"}, false, "\"ID\" ASC"},
        {"default switched off", {}, true, "\"ID\" ASC"},
        {"a stored single field", {"NUMEROCAMPOS=1", "CAMPO_1=PORC"}, false, "\"PORC\" ASC,\"ID\" ASC"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.descripcion);
        // Every case starts without a file; keys left from the case before would otherwise be read
        // as part of this one.
        QFile::remove(m_ini);
        // Splits at the first equals sign: "ORDEN_3= " writes the key ORDEN_3 with a single blank
        // as its value.
        for (const QString &line : caso.ini)
            platform::writeProfileString(m_ini, QStringLiteral("CONF_LPRUEBA"), line.section(u'=', 0, 0), line.section(u'=', 1));
        if (caso.apagado)
            platform::writeProfileString(m_ini, QStringLiteral("CONFIGURACIONLISTAS"), QStringLiteral("LPRUEBA"), QStringLiteral("S"));
        ctrlLista &lista = nuevoControl();
        lista.ConfigurarLista(QStringLiteral("LPRUEBA"), QStringLiteral("DEFPRUEBA"));
        // The same default is offered in every case, so the query shows whether the stored order,
        // the switch or the default decided.
        lista.booEstablecerOrden(QStringLiteral("PORC"), std::nullopt, QStringLiteral("DESC"));
        lista.CargarDatos(true, true);
        EXPECT_TRUE(lista.strConsulta().endsWith(QStringLiteral(" order by ") + QString::fromLatin1(caso.orden)))
            << lista.strConsulta().toStdString();
        EXPECT_EQ(lista.lngNumRegistros(), 3);
        // The reference is to a control on the heap, which is deleted so that the next case starts
        // with a new one.
        delete &lista;
    }
    // Odd entries are passed over silently: none of the cases may have raised a message.
    EXPECT_TRUE(textos().isEmpty()) << textos().join(u'\n').toStdString();
}

TEST_F(ListaTest, storedTextThatIsNotAColumnOrADirectionNeverReachesTheQuery)
{
    definirPorDefecto();
    poblar(4);
    // The entries fail in different ways. The first and third name no column. The second names a
    // real one with an unknown direction and is dropped whole, not taken as ascending like a
    // missing direction; otherwise ID would come before IMPORTE. The fourth is valid, lower case
    // included, and must survive its neighbours.
    const QStringList ataques = {
        "NUMEROCAMPOS=4",
        "CAMPO_1=NOMBRE; DROP TABLE PRUEBA",
        "ORDEN_1=ASC",
        "CAMPO_2=ID",
        "ORDEN_2=DESC; DELETE FROM PRUEBA",
        "CAMPO_3=(SELECT COUNT(*) FROM PRUEBA)",
        "CAMPO_4=IMPORTE",
        "ORDEN_4=desc",
    };
    for (const QString &line : ataques)
        platform::writeProfileString(m_ini, QStringLiteral("CONF_LPRUEBA"), line.section(u'=', 0, 0), line.section(u'=', 1));
    // The file's bytes are kept to show at the end that reading a bad order does not rewrite or
    // tidy the file.
    const QByteArray antes = [this] {
        QFile file(m_ini);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    ctrlLista &lista = nuevoControl();
    lista.ConfigurarLista(QStringLiteral("LPRUEBA"), QStringLiteral("DEFPRUEBA"));
    lista.CargarDatos(true, true);
    EXPECT_TRUE(lista.strConsulta().endsWith(QStringLiteral(" order by \"IMPORTE\" DESC,\"ID\" ASC"))) << lista.strConsulta().toStdString();
    // All four rows are still there, so neither the DROP nor the DELETE in the stored text was
    // run.
    EXPECT_EQ(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM PRUEBA")).asLong(), 4);
    EXPECT_TRUE(filas().first().startsWith(QStringLiteral("4|")));
    QFile file(m_ini);
    file.open(QIODevice::ReadOnly);
    EXPECT_EQ(file.readAll(), antes);
}

TEST_F(ListaTest, anOrderIsAppliedInMemoryWhenTheSettingsFileCannotBeWritten)
{
    definirPorDefecto();
    poblar(3);
    ctrlLista &lista = nuevoControl();
    // The folder does not exist, so the file can't be created. The path is replaced before the
    // list is configured.
    lista.setFicheroINI(m_dir.filePath(QStringLiteral("no/existe/QORVA_2010.INI")));
    lista.ConfigurarLista(QStringLiteral("LPRUEBA"), QStringLiteral("DEFPRUEBA"));
    // With the flag set the assignment goes down the writing path, and the order must hold
    // although nothing can be stored.
    lista.setBooOrdenModificado(true);
    lista.setOrden(orden({{"NOMBRE", "DESC"}}));
    lista.CargarDatos(true, true);
    EXPECT_TRUE(lista.strConsulta().endsWith(QStringLiteral(" order by \"NOMBRE\" DESC,\"ID\" ASC")));
    EXPECT_TRUE(filas().first().startsWith(QStringLiteral("3|")));
}

TEST_F(ListaTest, withoutASettingsFileTheOrderMembersWarn)
{
    definirPorDefecto();
    ctrlLista &lista = nuevoControl();
    // Blanks alone count as no file name.
    lista.setFicheroINI(QStringLiteral("  "));
    lista.ConfigurarLista(QStringLiteral("LPRUEBA"), QStringLiteral("DEFPRUEBA"));
    // Without a file both members report failure, the first with false and the second with no
    // value, and the two calls account for the two messages.
    EXPECT_FALSE(lista.booEstablecerOrden(QStringLiteral("NOMBRE")));
    EXPECT_FALSE(lista.Orden());
    ASSERT_EQ(m_box->shown().size(), 2);
    EXPECT_EQ(m_box->shown().first().title, QStringLiteral("CtrlLista"));
    EXPECT_EQ(m_box->shown().first().text, QStringLiteral("Debe indicar primero el Fichero INI del programa."));
}
