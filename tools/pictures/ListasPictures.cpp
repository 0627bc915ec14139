// Pictures of the declarant list and of a declarant's declaration list with rows, in each
// language, with the window caption in a text file beside them.
#include "Pictures.h"
#include "lists/ListasFixture.h"

#include "F_DECLARACION_LISTA.h"
#include "F_DECLARANTE_LISTA.h"
#include "QORVA_MAIN.h"

#include <QDir>
#include <QFile>
#include <memory>

namespace {

// Adds six declarants and four declarations to the list fixture, then pictures the declarant list
// and the declaration list in both languages. kNif ties the data together: it is the number the
// loop gives the first name, the declarations are stored under it, and both windows receive it.
class ListasPicturesTest : public ListasTest {
protected:
    void SetUp() override
    {
        ListasTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // looked for here before rows are added.
        if (HasFatalFailure())
            return;
        const QStringList nombres = {QStringLiteral("ARRANTZALE BERRIAK SL"), QStringLiteral("Ábside arkitektoak"),
                                     QStringLiteral("bizkaiko ogiak sa"), QStringLiteral("MENDIKO ESNEA"),
                                     QStringLiteral("NAGUSIA SL"), QStringLiteral("ÑANDU TXIKI")};
        // The index becomes the last digit, from B48000010 to B48000015. An eleventh name would
        // make the number one digit longer.
        for (int i = 0; i < nombres.size(); ++i)
            declarante(QStringLiteral("B4800001%1").arg(i), nombres[i]);
        declaracionCompleta(kNif, 2010, QStringLiteral("01"), 1, 12, 2);
        // This declaration and the next share year and period and differ in the sequence, 1 and 2;
        // the window below is opened on sequence 1.
        declaracionCompleta(kNif, 2011, QStringLiteral("1T"), 1, 20, 3);
        declaracionCompleta(kNif, 2011, QStringLiteral("1T"), 2, 5, 0);
        declaracionCompleta(kNif, 2011, QStringLiteral("0A"), 1, 40, 1);
    }
    // Initialised when the test object is constructed, which comes before SetUp uses it.
    const QString kNif = QStringLiteral("B48000010");
};

TEST_F(ListasPicturesTest, declarantAndDeclarationLists)
{
    const QString carpeta = pictures::folder();
    QFile titulos(QDir(carpeta).filePath(QStringLiteral("listas_titulos.txt")));
    ASSERT_TRUE(titulos.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
    auto foto = [&](QWidget &p_ventana, const QString &p_strNombre) {
        eventos();
        EXPECT_TRUE(p_ventana.grab().save(QDir(carpeta).filePath(p_strNombre)));
        titulos.write((p_strNombre + QStringLiteral(": ") + p_ventana.windowTitle() + u'\n').toUtf8());
    };
    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        {
            F_DECLARANTE_LISTA lista;
            lista.strIdioma = idioma;
            lista.strNif = kNif;
            mostrar(&lista);
            foto(lista, idioma + QStringLiteral("_F_DECLARANTE_LISTA.png"));
        }
        {
            Collection datos = datosDeclaracion(kNif, 2011, QStringLiteral("1T"), 1);
            F_DECLARACION_LISTA lista;
            // Only these two entries are passed on, under the keys they had. The year, period and
            // sequence set below repeat those used for the load, so the fields and the records
            // speak of the same declaration.
            lista.Datos.add(datos.item(QStringLiteral("DECLARANTE")), QStringLiteral("DECLARANTE"));
            lista.Datos.add(datos.item(QStringLiteral("DECLARACION")), QStringLiteral("DECLARACION"));
            lista.strIdioma = idioma;
            lista.strNif = kNif;
            lista.lngEjercicio = 2011;
            lista.strCodPeriodo = QStringLiteral("1T");
            lista.lngSecuencia = 1;
            mostrar(&lista);
            foto(lista, idioma + QStringLiteral("_F_DECLARACION_LISTA.png"));
        }
    }
}

}  // namespace
