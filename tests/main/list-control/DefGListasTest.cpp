// The list definitions of the read database: every list of the program configures without a
// message, with the key fields its screen positions on, and every label and typical value fits
// its column in both languages, with the control placed as the screens place it.
#include "ListaFixture.h"

#include "TestSupport.h"
#include "clsControlLista.h"

#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTreeView>
#include <utility>
#include <vector>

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
        std::vector<std::pair<const char *, const char *>> valores;  // field, a value shown whole
    };
    const Caso casos[] = {
        {"LST01_ITEM", {"C010_NIF"}, {"C010_NIF", "C020_NOMBRE"}, 7185, {{"C010_NIF", "W0000000W"}}},
        {"LST04_ITEM", {"NIF", "EJERCICIO", "COD_PERIODO", "SECUENCIA"}, {"TIPO", "COD_PERIODO"}, 7185,
         {{"EJERCICIO", "2011"}, {"FECHA", "31/12/2011"}}},
        {"LST02_ITEM", {"CLAVE", "NIF_COMEXT", "NIF_DECL", "EJER_DECL", "PERIODO_DECL", "SECUENCIA"},
         {"PAIS_C", "COD_PAIS", "NIF_COM", "NOMBRE", "MARCA", "BASE_IMP"}, 7365, {{"NIF_COM", "123456789012345"}}},
        {"LST05_ITEM", {"EJERCICIO", "COD_PERIODO", "CLAVE_D", "NIF_COM_D_EXT", "NIF_DECL", "EJER_DECL", "PERIODO_DECL", "SECUENCIA"},
         {"COD_PAIS_D", "COD_PAIS_R", "NIF_COM_D", "NOMBRE_D", "MARCA", "BASE_DECL", "BASE_RECT"}, 7365,
         {{"EJERCICIO", "2011"}, {"NIF_COM_D", "123456789B01"}}},
    };
    // The screens put the control in a frame with a style sheet, under which children take the
    // application's font unless they keep their own.
    m_ventana->setObjectName(QStringLiteral("marco"));
    m_ventana->setStyleSheet(QStringLiteral("QWidget#marco { background-color: #E0E0E0; }"));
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
            auto *view = lista.findChild<QTreeView *>(QStringLiteral("lsvLista"));
            auto header = [view](int c) { return view->model()->headerData(c, Qt::Horizontal).toString(); };
            const int columns = view->model()->columnCount();
            EXPECT_EQ(view->header()->font(), lista.font());
            for (int c = 0; c < columns; ++c) {
                if (!view->header()->isSectionHidden(c)) {
                    // the header's text, margins and frame
                    EXPECT_LE(view->header()->sectionSizeHint(c), view->columnWidth(c)) << header(c).toStdString();
                }
            }
            // A cell's text has the style's margin on each side.
            const int margenes = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
            for (const auto &[campo, valor] : caso.valores) {
                const auto definicion = lista.Definicion()->item(QLatin1String(campo)).objectAs<clsControlLista>();
                ASSERT_TRUE(definicion) << campo;
                int columna = 0;
                while (columna < columns && header(columna) != definicion->strEtiqueta)
                    ++columna;
                ASSERT_LT(columna, columns) << campo;
                EXPECT_LE(view->fontMetrics().horizontalAdvance(QLatin1String(valor)) + margenes, view->columnWidth(columna))
                    << campo << ' ' << valor;
            }
            delete &lista;
        }
    }
}
