// The description pick list, opened modally by the screen manager and driven as a user would.

#include "F_LISTA.h"
#include "FlexGrid.h"
#include "Fotografia.h"
#include "LayoutCheck.h"
#include "MessageBox.h"
#include "TestSupport.h"
#include "clsGestorPantallas.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

Collection codigo(const QString &p_codigo, const QString &p_cas, const QString &p_eus)
{
    Collection item;
    item.add(Variant(p_codigo), QStringLiteral("CODIGO"));
    item.add(Variant(p_cas), QStringLiteral("DES_CAS"));
    item.add(Variant(p_eus), QStringLiteral("DES_EUS"));
    return item;
}

class GpanLista : public ::testing::Test {
protected:
    GpanLista()
    {
        // Should a case leave the window open, it is closed rather than left to block.
        m_guarda.setSingleShot(true);
        m_guarda.setInterval(10000);
        QObject::connect(&m_guarda, &QTimer::timeout, [] {
            if (QWidget *ventana = QApplication::activeModalWidget())
                ventana->close();
            ADD_FAILURE() << "the pick list was left open";
        });
    }

    // Three provinces, listed out of code order.
    static Collection provincias()
    {
        Collection lista;
        lista.add(Variant(codigo(QStringLiteral("10"), QStringLiteral("Cáceres"), QStringLiteral("Cáceres"))),
                  QStringLiteral("K_10"));
        lista.add(Variant(codigo(QStringLiteral("9"), QStringLiteral("Burgos"), QStringLiteral("Burgos"))),
                  QStringLiteral("K_9"));
        lista.add(Variant(codigo(QStringLiteral("100"), QStringLiteral("Araba"), QStringLiteral("Araba (eus)"))),
                  QStringLiteral("K_100"));
        return lista;
    }

    // Opens the pick list; `p_accion` runs on it once it is shown and must close it.
    bool desplegar(const Collection &p_lista, const QString &p_idioma, const std::function<void(F_LISTA &)> &p_accion,
                   const QString &p_titulo = {}, int32_t p_ancho = 0, int32_t p_alto = 0, bool p_ordenable = true,
                   const QString &p_opcion1 = {}, const QString &p_opcion2 = {})
    {
        QTimer::singleShot(0, [p_accion] {
            auto *ventana = qobject_cast<F_LISTA *>(QApplication::activeModalWidget());
            if (!ventana) {
                ADD_FAILURE() << "no pick list shown";
                return;
            }
            p_accion(*ventana);
        });
        m_guarda.start();
        const bool aceptado = m_gestor.booDesplegarListaDescripciones(p_lista, p_idioma, m_codigo, m_descripcion, p_titulo,
                                                                      p_ancho, p_alto, p_ordenable, p_opcion1, p_opcion2);
        m_guarda.stop();
        return aceptado;
    }

    static FlexGrid &grid(F_LISTA &p_ventana) { return *p_ventana.findChild<FlexGrid *>(QStringLiteral("grdLista")); }
    static QPushButton &boton(F_LISTA &p_ventana, int p_indice)
    {
        return *p_ventana.findChild<QPushButton *>(QStringLiteral("cmd(%1)").arg(p_indice));
    }
    static QRadioButton &opcion(F_LISTA &p_ventana, int p_indice)
    {
        return *p_ventana.findChild<QRadioButton *>(QStringLiteral("opt(%1)").arg(p_indice));
    }
    static QStringList columna(F_LISTA &p_ventana, int p_columna)
    {
        QStringList textos;
        for (int fila = 0; fila < grid(p_ventana).Rows(); ++fila)
            textos.append(grid(p_ventana).TextMatrix(fila, p_columna));
        return textos;
    }

    platform::ScopedMessageBox m_box;
    clsGestorPantallas m_gestor;
    QTimer m_guarda;
    QString m_codigo = QStringLiteral("antes");
    QString m_descripcion = QStringLiteral("antes");
};

TEST_F(GpanLista, acceptingAtOnceGivesTheLowestCode)
{
    EXPECT_TRUE(desplegar(provincias(), QStringLiteral("C"), [](F_LISTA &v) {
        EXPECT_EQ(columna(v, 0), (QStringList{QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("100")}));
        EXPECT_EQ(grid(v).RowSel(), 0);
        EXPECT_EQ(grid(v).ColSel(), 1);
        EXPECT_EQ(grid(v).ColWidth(0), 1000);
        EXPECT_EQ(grid(v).ColWidth(1), 3500);
        EXPECT_EQ(v.windowTitle(), QStringLiteral(" Tremorako Lurralde Batzarra"));
        EXPECT_EQ(opcion(v, 0).text(), QStringLiteral("Ordenar por código"));
        EXPECT_EQ(boton(v, 0).text(), QStringLiteral("&Aceptar"));
        EXPECT_EQ(v.size(), QSize(364, 236));
        fotografiar(v, QStringLiteral("F_LISTA.png"));
        boton(v, 0).click();
    }));
    EXPECT_EQ(m_codigo, QStringLiteral("9"));
    EXPECT_EQ(m_descripcion, QStringLiteral("Burgos"));
}

TEST_F(GpanLista, theChosenRowAfterSortingByDescriptionIsReturned)
{
    EXPECT_TRUE(desplegar(provincias(), QStringLiteral("C"), [](F_LISTA &v) {
        opcion(v, 1).click();
        EXPECT_EQ(columna(v, 1), (QStringList{QStringLiteral("Araba"), QStringLiteral("Burgos"), QStringLiteral("Cáceres")}));
        // The user picks the second row; the selection takes the whole row.
        grid(v).setCurrentCell(1, 1);
        EXPECT_EQ(grid(v).Row(), 1);
        EXPECT_EQ(grid(v).Col(), 0);
        EXPECT_EQ(grid(v).ColSel(), 1);
        emit grid(v).cellDoubleClicked(1, 0);
    }));
    EXPECT_EQ(m_codigo, QStringLiteral("9"));
    EXPECT_EQ(m_descripcion, QStringLiteral("Burgos"));
}

TEST_F(GpanLista, basqueCaptionsAndDescriptions)
{
    EXPECT_FALSE(desplegar(
        provincias(), QStringLiteral("E"),
        [](F_LISTA &v) {
            EXPECT_EQ(v.windowTitle(), QStringLiteral(" Nire titulua "));
            EXPECT_EQ(boton(v, 0).text(), QStringLiteral("&Onartu"));
            EXPECT_EQ(boton(v, 1).text(), QStringLiteral("&Utzi"));
            EXPECT_EQ(opcion(v, 0).text(), QStringLiteral("Ordenatu kodearen arabera"));
            EXPECT_EQ(opcion(v, 1).text(), QStringLiteral("  Nirea"));
            EXPECT_EQ(grid(v).TextMatrix(2, 1), QStringLiteral("Araba (eus)"));
            boton(v, 1).click();
        },
        QStringLiteral("Nire titulua "), 0, 0, true, QStringLiteral("   "), QStringLiteral("  Nirea")));
    EXPECT_EQ(m_codigo, QString());
    EXPECT_EQ(m_descripcion, QString());

    // Any language but "E" is Castilian.
    for (const char *idioma : {"e", ""}) {
        EXPECT_FALSE(desplegar(provincias(), QString::fromLatin1(idioma), [](F_LISTA &v) {
            EXPECT_EQ(grid(v).TextMatrix(2, 1), QStringLiteral("Araba"));
            EXPECT_EQ(boton(v, 1).text(), QStringLiteral("&Cancelar"));
            v.reject();
        }));
    }
}

TEST_F(GpanLista, anEmptyListOffersNothingToAccept)
{
    EXPECT_FALSE(desplegar(Collection(), QStringLiteral("C"), [](F_LISTA &v) {
        EXPECT_FALSE(boton(v, 0).isEnabled());
        EXPECT_FALSE(grid(v).isEnabled());
        EXPECT_EQ(grid(v).Rows(), 1);
        EXPECT_EQ(columna(v, 0), QStringList{QString()});
        v.close();
    }));
    EXPECT_EQ(m_codigo, QString());
    EXPECT_EQ(m_descripcion, QString());
}

TEST_F(GpanLista, sizeSortOptionsAndWideDescriptions)
{
    Collection lista = provincias();
    const QString larga(120, u'M');
    lista.add(Variant(codigo(QStringLiteral("5"), larga, larga)), QStringLiteral("K_5"));
    EXPECT_TRUE(desplegar(
        lista, QStringLiteral("C"),
        [](F_LISTA &v) {
            EXPECT_FALSE(opcion(v, 0).isVisible());
            EXPECT_FALSE(opcion(v, 1).isVisible());
            EXPECT_EQ(columna(v, 0).first(), QStringLiteral("5"));
            EXPECT_GT(grid(v).ColWidth(1), 3500);
            EXPECT_EQ(v.width(), 600);
            EXPECT_EQ(v.height(), 300);
            // The grid and the buttons followed the larger window.
            EXPECT_EQ(grid(v).width(), 351 + 600 - 364);
            EXPECT_EQ(boton(v, 1).x(), 279 + 600 - 364);
            EXPECT_EQ(boton(v, 1).y(), 200 + 300 - 236);
            boton(v, 0).click();
        },
        QString(), 9000, 4500, false));
    EXPECT_EQ(m_codigo, QStringLiteral("5"));
}

TEST_F(GpanLista, theOperationKeysShowTheirDescriptionsWholeInBothLanguages)
{
    // The longest keys of the operation key list, opened at its default size as the key box does.
    Collection claves;
    claves.add(Variant(codigo(QStringLiteral("E"), QStringLiteral("Entregas intracomunitarias de bienes"),
                              QStringLiteral("Ondasunen erkidego barruko emateak"))),
               QStringLiteral("K_E"));
    claves.add(Variant(codigo(QStringLiteral("H"),
                              QStringLiteral("Entregas intracomunitarias posteriores a una importación exenta, por el "
                                             "representante fiscal"),
                              QStringLiteral("Salbuetsitako inportazio baten ondorengo erkidego barruko emateak, ordezkari "
                                             "fiskalak eginak"))),
               QStringLiteral("K_H"));
    claves.add(Variant(codigo(QStringLiteral("M"), QStringLiteral("Entregas intracomunitarias posteriores a una importación exenta"),
                              QStringLiteral("Salbuetsitako inportazio baten ondorengo erkidego barruko emateak"))),
               QStringLiteral("K_M"));
    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        SCOPED_TRACE(idioma.toStdString());
        EXPECT_TRUE(desplegar(claves, idioma, [](F_LISTA &v) {
            QApplication::processEvents();
            EXPECT_EQ(testsupport::defectosDisposicion(&v), QStringList());
            boton(v, 0).click();
        }));
    }
}

// The periods as the program loads them: keyed by their order, the year last.
Collection periodos()
{
    const char *filas[][3] = {{"01", "Enero", "Urtarrila"},         {"09", "Septiembre", "Iraila"},
                              {"10", "Octubre", "Urria"},           {"1T", "Primer trimestre", "Lehen hiruhilekoa"},
                              {"4T", "Cuarto trimestre", "Laugarren hiruhilekoa"}, {"0A", "Anual", "Urtekoa"}};
    Collection lista;
    int orden = 0;
    for (const auto &fila : filas)
        lista.add(Variant(codigo(QString::fromLatin1(fila[0]), QString::fromUtf8(fila[1]), QString::fromUtf8(fila[2]))),
                  QStringLiteral("K_%1").arg(++orden));
    return lista;
}

// Codes that are not all numbers sort as text, whatever order the list was loaded in.
TEST_F(GpanLista, periodsSortByCodeAsTextAndByDescriptionByLetters)
{
    EXPECT_FALSE(desplegar(periodos(), QStringLiteral("C"), [](F_LISTA &v) {
        const QStringList porCodigo{QStringLiteral("01"), QStringLiteral("09"), QStringLiteral("0A"),
                                    QStringLiteral("10"), QStringLiteral("1T"), QStringLiteral("4T")};
        EXPECT_EQ(columna(v, 0), porCodigo);
        opcion(v, 1).click();
        EXPECT_EQ(columna(v, 1).first(), QStringLiteral("Anual"));
        opcion(v, 0).click();
        EXPECT_EQ(columna(v, 0), porCodigo);
        EXPECT_EQ(columna(v, 1)[2], QStringLiteral("Anual"));
        v.reject();
    }));
}

TEST_F(GpanLista, endHomeAndTypingMoveToTheRowTheUserMeans)
{
    struct Caso {
        const char *idioma;
        const char *teclas;  // typed at once; "\x01" End, "\x02" Home
        const char *codigo;
    };
    const Caso casos[] = {
        {"C", "\x01", "4T"},   {"C", "\x01\x02", "01"}, {"C", "an", "0A"},  {"C", "oc", "10"},
        {"C", "4", "4T"},      {"C", "zz", "01"},      {"E", "urte", "0A"}, {"E", "ur", "01"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string(caso.idioma) + " " + caso.teclas);
        EXPECT_TRUE(desplegar(periodos(), QString::fromLatin1(caso.idioma), [&caso](F_LISTA &v) {
            for (const char *c = caso.teclas; *c; ++c) {
                if (*c == 1)
                    QTest::keyClick(&grid(v), Qt::Key_End);
                else if (*c == 2)
                    QTest::keyClick(&grid(v), Qt::Key_Home);
                else
                    QTest::keyClick(&grid(v), *c);
            }
            EXPECT_EQ(grid(v).RowSel(), grid(v).Row());
            EXPECT_EQ(grid(v).ColSel(), 1);
            boton(v, 0).click();
        }));
        EXPECT_EQ(m_codigo, QString::fromLatin1(caso.codigo));
    }
}

}  // namespace
