// The list definitions of the read database: every list of the program configures without a
// message, with the key fields its screen positions on, and every label fits its column in
// both languages.
#include "ListaFixture.h"

#include "TestSupport.h"
#include "clsControlLista.h"

#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTreeWidget>

TEST_F(ListaTest, theProgramsListsConfigureWithTheirKeysAndLabelsThatFit)
{
    const QString copia = m_dir.filePath(QStringLiteral("QORVAR10.MDB"));
    ASSERT_TRUE(QFile::copy(testsupport::distFile(QStringLiteral("QORVAR10.MDB")), copia));
    platform::EngineError error;
    auto lectura = platform::Database::open(copia, false, true, error);
    ASSERT_TRUE(lectura) << error.description.toStdString();
    struct Caso {
        const char *lista;
        QStringList claves;
        QStringList campos;  // fields the screens read, decorate or total
        int ancho;
    };
    const Caso casos[] = {
        {"LST01_ITEM", {"C010_NIF"}, {"C010_NIF", "C020_NOMBRE"}, 7185},
        {"LST04_ITEM", {"NIF", "EJERCICIO", "COD_PERIODO", "SECUENCIA"}, {"TIPO", "COD_PERIODO"}, 7185},
        {"LST02_ITEM", {"CLAVE", "NIF_COMEXT", "NIF_DECL", "EJER_DECL", "PERIODO_DECL", "SECUENCIA"},
         {"PAIS_C", "COD_PAIS", "NIF_COM", "NOMBRE", "MARCA", "BASE_IMP"}, 7365},
        {"LST05_ITEM", {"EJERCICIO", "COD_PERIODO", "CLAVE_D", "NIF_COM_D_EXT", "NIF_DECL", "EJER_DECL", "PERIODO_DECL", "SECUENCIA"},
         {"COD_PAIS_D", "COD_PAIS_R", "NIF_COM_D", "NOMBRE_D", "MARCA", "BASE_DECL", "BASE_RECT"}, 7365},
    };
    for (const char *idioma : {"C", "E"}) {
        for (const Caso &caso : casos) {
            SCOPED_TRACE(std::string(caso.lista) + " " + idioma);
            m_box->clear();
            ctrlLista &lista = nuevoControl(QString::fromLatin1(idioma));
            lista.setWidthLista(caso.ancho);
            lista.setBDRead(lectura.get());
            lista.ConfigurarLista(QString::fromLatin1(caso.lista));
            EXPECT_TRUE(textos().isEmpty()) << textos().join(u'\n').toStdString();
            ASSERT_TRUE(lista.Definicion());
            QStringList claves;
            for (const auto &entry : lista.colClaves())
                claves << entry.value.toString();
            EXPECT_EQ(claves, caso.claves);
            for (const QString &campo : caso.campos)
                EXPECT_TRUE(lista.Definicion()->contains(campo)) << campo.toStdString();
            EXPECT_LE(lista.lngAnchoTotal(), caso.ancho);
            auto *view = lista.findChild<QTreeWidget *>(QStringLiteral("lsvLista"));
            const QFontMetrics metrics(view->header()->font());
            for (int c = 0; c < view->columnCount(); ++c) {
                if (view->header()->isSectionHidden(c))
                    continue;
                const QString etiqueta = view->headerItem()->text(c);
                // The header's own margins take about a dozen pixels.
                EXPECT_LE(metrics.horizontalAdvance(etiqueta) + 12, view->columnWidth(c)) << etiqueta.toStdString();
            }
            delete &lista;
        }
    }
}
