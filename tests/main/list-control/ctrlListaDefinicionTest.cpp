// Column definitions: reading the rows of a list, the columns the list view gets, key fields,
// widths, alignment, types and labels by language; the failures of a list without definition;
// column widths kept in the settings file.
#include "ListaFixture.h"

#include "clsControlLista.h"
#include "ProfileFile.h"

#include <QHeaderView>
#include <QTreeView>

namespace {

QStringList headers(ctrlLista &lista)
{
    auto *view = lista.findChild<QTreeView *>(QStringLiteral("lsvLista"));
    QStringList result;
    // Hidden columns are listed with a suffix instead of being left out, so a test can tell a
    // column that is hidden from one that was never made.
    for (int c = 0; c < view->model()->columnCount(); ++c)
        result << view->model()->headerData(c, Qt::Horizontal).toString() +
                      (view->header()->isSectionHidden(c) ? QStringLiteral("(oculta)") : QString());
    return result;
}

std::shared_ptr<clsControlLista> columna(ctrlLista &lista, const QString &campo)
{
    // The item is looked up by origin field, the key of the definition collection, so the field
    // must exist in the configured list.
    return lista.Definicion()->item(campo).objectAs<clsControlLista>();
}

}  // namespace

TEST_F(ListaTest, definitionRowsBecomeColumnsInPositionOrderWithTheirWidthsKeysAndKinds)
{
    // Written out of order: positions 3, 1, 2 give columns 1, 2, 3.
    ejecutar(QStringLiteral(
        "INSERT INTO DEFPRUEBA VALUES ('L',3,'C','T','PR2',1500,'d',12,'',NULL,NULL),"
        "('L',1,'A','T','IM',2000,'D',-5,'x','Alfa','AlfaE'),"
        "('L',2,'B','T','str',0,'C',NULL,'S','Beta','BetaE'),"
        "('L',4,'D','T','PR',-1,'',0,'X','Delta','DeltaE'),"
        "('L',5,'E','T','FE',1500,'i',0,NULL,'Eco','EcoE'),"
        "('L',6,'F','T','PR10',100,'I',0,NULL,'Efe','EfeE')"));
    ctrlLista &lista = nuevoControl();
    lista.ConfigurarLista(QStringLiteral("L"), QStringLiteral("DEFPRUEBA"));
    EXPECT_TRUE(textos().isEmpty()) << textos().join(u'\n').toStdString();
    ASSERT_TRUE(lista.Definicion());
    EXPECT_EQ(lista.Definicion()->keys(), (QStringList{"A", "B", "C", "D", "E", "F"}));
    // Neither the 0-wide nor the negative column gets a header; both keep their place, so that
    // each shown column takes the values of its own definition item. "CLAVE" is a header 0 wide.
    EXPECT_EQ(headers(lista), (QStringList{"Alfa", "", "Eco", "Efe", "CLAVE(oculta)"}));
    std::vector<int> items;
    // The numbers are places in the definition, counted from 1. B and D, numbers 2 and 4, are
    // missing, and 0 means that the key column belongs to no definition item.
    for (int c = 0; c < lista.modelo()->columnCount(); ++c)
        items.push_back(lista.modelo()->intItemDeColumna(c));
    EXPECT_EQ(items, (std::vector<int>{1, 3, 5, 6, 0}));
    // The total is in twips and comes to 5100: B adds 0, and the -1 of D is left out instead of
    // lowering the sum.
    EXPECT_EQ(lista.lngAnchoTotal(), 2000 + 0 + 1500 + 1500 + 100);
    Collection claves = lista.colClaves();
    // Both x and X flag a key, while the S of B does not. D counts as a key although it has no
    // header, so keys do not depend on the column being shown.
    EXPECT_EQ(claves.count(), 2);
    EXPECT_EQ(claves.item(1).toString(), QStringLiteral("A"));
    EXPECT_EQ(claves.item(2).toString(), QStringLiteral("D"));

    struct Caso {
        const char *campo;
        int tipo;
        int alineacion;
        int maxLong;
    };
    for (const Caso &caso : {Caso{"A", 3, 1, 0}, Caso{"B", 0, 2, 0}, Caso{"C", 4, 2, 12}, Caso{"D", 0, 2, 0},
                             Caso{"E", 2, 2, 0}, Caso{"F", 0, 0, 0}}) {
        SCOPED_TRACE(caso.campo);
        const auto definicion = columna(lista, QString::fromLatin1(caso.campo));
        EXPECT_EQ(lista.booTipo(QString::fromLatin1(caso.campo)), caso.tipo);
        EXPECT_EQ(ctrlLista::lngAlinearColumna(definicion->strAlineacion), caso.alineacion);
        EXPECT_EQ(definicion->intMaxLong, caso.maxLong);
    }
    EXPECT_TRUE(columna(lista, QStringLiteral("A"))->booNumerico());
    EXPECT_FALSE(columna(lista, QStringLiteral("C"))->booNumerico());
    EXPECT_EQ(columna(lista, QStringLiteral("C"))->intDecimalesPorcentaje(), 2);
    // A field that is not in the list gets type 0, the same as a text column, instead of failing.
    EXPECT_EQ(lista.booTipo(QStringLiteral("NINGUNO")), 0);
}

TEST_F(ListaTest, labelsComeFromTheLanguageInForceWhenTheListIsConfigured)
{
    definirPorDefecto();
    struct Caso {
        const char *idioma;
        const char *etiqueta;
        const char *contador;
    };
    // "E" and "Eus" give Basque. Small c, an unknown letter and an empty text all give Castilian,
    // so that is the fallback.
    for (const Caso &caso : {Caso{"E", "Izena", "Erregistro kop.:"}, Caso{"Eus", "Izena", "Erregistro kop.:"},
                             Caso{"c", "Nombre", "Núm. Registros:"}, Caso{"X", "Nombre", "Núm. Registros:"},
                             Caso{"", "Nombre", "Núm. Registros:"}}) {
        SCOPED_TRACE(caso.idioma);
        ctrlLista &lista = nuevoControl(QString::fromLatin1(caso.idioma));
        lista.ConfigurarLista(QStringLiteral("LPRUEBA"), QStringLiteral("DEFPRUEBA"));
        // Column 1 counts from 0 and is the name. value gives an empty text if the column is
        // missing, so the check fails without a crash.
        EXPECT_EQ(headers(lista).value(1), QString::fromUtf8(caso.etiqueta));
        EXPECT_EQ(lista.strNumRegistros(), QString::fromUtf8(caso.contador));
        delete &lista;
    }
    // A later change of language changes the counter, not the headers.
    ctrlLista &lista = nuevoControl(QStringLiteral("C"));
    lista.ConfigurarLista(QStringLiteral("LPRUEBA"), QStringLiteral("DEFPRUEBA"));
    // Headers are fixed when the list is configured, whereas the counter's text is asked for anew.
    // To change the headers the list must be configured again.
    lista.setIdioma(QStringLiteral("EUS"));
    EXPECT_EQ(headers(lista).value(1), QStringLiteral("Nombre"));
    EXPECT_EQ(lista.strNumRegistros(), QStringLiteral("Erregistro kop.:"));
}

TEST_F(ListaTest, aListWithoutUsableDefinitionShowsTwoBoxesInTheUsersLanguageAndGetsNoColumns)
{
    // Same origin field twice in one list (the table here has no unique index to stop it).
    ejecutar(QStringLiteral("INSERT INTO DEFPRUEBA VALUES ('DOBLE',1,'A','T','STR',100,'I',0,'X','A','A'),"
                            "('DOBLE',2,'A','T','STR',100,'I',0,NULL,'A2','A2'),"
                            "('GRANDE',1,'A','T','STR',100,'I',40000,NULL,'A','A')"));
    // A null primera means that the text of the first box is not compared; the box itself is still
    // counted.
    struct Caso {
        const char *lista;
        const char *tabla;
        const char *idioma;
        const char *primera;
        const char *segunda;
    };
    // Each failure gives its cause first and then the general message with the list's name. DOBLE
    // fails at its second row, yet the good first row must not leave a column behind.
    const Caso casos[] = {
        {"DOBLE", "DEFPRUEBA", "C", "El campo 'A' está repetido en la lista 'DOBLE'.", "Error en la configuración de la lista: DOBLE"},
        {"NINGUNA", "DEFPRUEBA", "E", "'NINGUNA' zerrendak ez du zutaberik definituta.", "Errorea zerrendaren konfigurazioan: NINGUNA"},
        {"LPRUEBA", "NO_EXISTE", "C", "No existe la tabla de definiciones de listas 'NO_EXISTE'.",
         "Error en la configuración de la lista: LPRUEBA"},
        {"GRANDE", "DEFPRUEBA", "C", nullptr, "Error en la configuración de la lista: GRANDE"},  // 40000 is beyond 16 bits
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.lista);
        // The boxes of the case before are cleared, as the count of two is for one case alone.
        m_box->clear();
        ctrlLista &lista = nuevoControl(QString::fromLatin1(caso.idioma));
        lista.ConfigurarLista(QString::fromLatin1(caso.lista), QString::fromLatin1(caso.tabla));
        // An ASSERT, because the lines below read both positions and would run past the end with
        // fewer boxes.
        ASSERT_EQ(textos().size(), 2) << textos().join(u'\n').toStdString();
        if (caso.primera) {
            EXPECT_EQ(textos().at(0), QString::fromUtf8(caso.primera));
        }
        EXPECT_EQ(textos().at(1), QString::fromUtf8(caso.segunda));
        EXPECT_FALSE(lista.Definicion());
        EXPECT_EQ(headers(lista).size(), 0);
        // The control stays usable: a load shows nothing and no further box.
        lista.CargarDatos(true, true);
        EXPECT_EQ(lista.lngNumRegistros(), 0);
        EXPECT_EQ(textos().size(), 2);
        delete &lista;
    }
}

TEST_F(ListaTest, aBlankOriginFieldStaysInTheDefinitionWithoutKey)
{
    // The blank field is two spaces and its key comes out as an empty text, so the value is
    // trimmed. The row is neither dropped nor taken as a failure.
    ejecutar(QStringLiteral("INSERT INTO DEFPRUEBA VALUES ('L',1,'A','T','STR',100,'I',0,NULL,'A','A'),"
                            "('L',2,'  ','T','STR',100,'I',0,NULL,'B','B')"));
    ctrlLista &lista = nuevoControl();
    lista.ConfigurarLista(QStringLiteral("L"), QStringLiteral("DEFPRUEBA"));
    ASSERT_TRUE(lista.Definicion());
    EXPECT_EQ(lista.Definicion()->keys(), (QStringList{"A", ""}));
}

TEST_F(ListaTest, columnWidthsTheUserSetAreKeptInTheSettingsFileAndComeBackOnTheNextLoad)
{
    definirPorDefecto();
    poblar(3);
    {
        // The first control is ended and deleted inside this block, so that what the second one
        // knows of the widths can come from the settings file alone.
        ctrlLista &lista = nuevoControl();
        lista.ConfigurarLista(QStringLiteral("LPRUEBA"), QStringLiteral("DEFPRUEBA"));
        lista.CargarDatos(true, true);
        auto *view = lista.findChild<QTreeView *>(QStringLiteral("lsvLista"));
        EXPECT_EQ(view->columnWidth(1), 133);  // 2000 twips
        view->setColumnWidth(1, 200);
        lista.Terminar();
        delete &lista;
    }
    const QString section = QStringLiteral("LPRUEBA - Columna");
    // Sections are numbered from 1, so view column 1 is stored as "Columna2". The width goes back
    // to twips: 200 pixels by 15 give 3000.
    EXPECT_EQ(platform::profileString(m_ini, section + u'2', QStringLiteral("Ancho"), {}), QStringLiteral("3000"));
    // A width the user did not touch keeps its twips; "CLAVE" stays 0 wide.
    EXPECT_EQ(platform::profileString(m_ini, section + u'1', QStringLiteral("Ancho"), {}), QStringLiteral("800"));
    EXPECT_EQ(platform::profileString(m_ini, section + u'5', QStringLiteral("Ancho"), {}), QStringLiteral("0"));

    ctrlLista &lista = nuevoControl();
    lista.ConfigurarLista(QStringLiteral("LPRUEBA"), QStringLiteral("DEFPRUEBA"));
    auto *view = lista.findChild<QTreeView *>(QStringLiteral("lsvLista"));
    // Configuring alone gives the defined width, 2000 twips; the stored 3000 is applied by the
    // load that follows.
    EXPECT_EQ(view->columnWidth(1), 133);
    lista.CargarDatos(true, true);
    EXPECT_EQ(view->columnWidth(1), 200);
    // The stored 0 for the key column must keep it hidden and not bring it back as an empty
    // column.
    EXPECT_TRUE(view->isColumnHidden(4));
}
