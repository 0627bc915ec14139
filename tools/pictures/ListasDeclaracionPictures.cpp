// Pictures of the operation and rectification lists with rows in each language, with the window
// caption in a text file beside them.
#include "Pictures.h"
#include "lists/ListaDeclaracionFixture.h"

#include "F_OPERACION_LISTA.h"
#include "F_RECTIFICACION_LISTA.h"

#include <QDir>
#include <QFile>

using ListasDeclaracionPicturesTest = ListaDeclaracionTest;

// Stores 24 operations and 6 rectifications, then opens both lists in each language and saves a
// picture and a caption line for each. The rows are inserted once, before the loop, so both
// languages show the same data.
TEST_F(ListasDeclaracionPicturesTest, operationAndRectificationLists)
{
    const QString carpeta = pictures::folder();
    QFile titulos(QDir(carpeta).filePath(QStringLiteral("listas_declaracion_titulos.txt")));
    ASSERT_TRUE(titulos.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
    const char *paises[] = {"FR", "DE", "IT", "AT", "BE"};
    // Remainders of i vary the rows. For i = 5 the country is FR again, the number 100000005 and
    // the amount 5007.25, with no mark because 5 % 4 is 1; every fourth row has the asterisk.
    for (int i = 0; i < 24; ++i) {
        const QString pais = QString::fromLatin1(paises[i % 5]);
        operacionDe(pais, QStringLiteral("%1").arg(100000000 + i), QStringLiteral("E"),
                    QStringLiteral("OPERADOR INTRACOMUNITARIO %1").arg(i), QStringLiteral("%1.25").arg(1000 * i + 7),
                    i % 4 == 0 ? Variant(QStringLiteral("*")) : Variant::null());
        // The second country is the next one in the array, wrapping at the end: i = 4 pairs BE
        // with FR, with amounts 400.00 and 400.50. Rows 0 and 3 get the X.
        if (i < 6)
            rectificacionDe(pais, QStringLiteral("%1").arg(200000000 + i), QStringLiteral("A"),
                            QStringLiteral("RECTIFICADO %1").arg(i), QStringLiteral("%1.00").arg(100 * i),
                            QString::fromLatin1(paises[(i + 1) % 5]), QStringLiteral("%1.50").arg(100 * i),
                            i % 3 == 0 ? Variant(QStringLiteral("X")) : Variant::null());
    }
    for (const char *idioma : {"C", "E"}) {
        const QString lengua = QString::fromLatin1(idioma);
        // Both lists are opened while the braces are evaluated, so the second is already open when
        // the first is pictured. The casts give the two pointers the one type the braces need.
        for (FormularioLista *lista : {static_cast<FormularioLista *>(abrir<F_OPERACION_LISTA>(lengua)),
                                       static_cast<FormularioLista *>(abrir<F_RECTIFICACION_LISTA>(lengua))}) {
            eventos();
            const QString nombre = lengua + u'_' + lista->strNombre() + QStringLiteral(".png");
            EXPECT_TRUE(lista->grab().save(QDir(carpeta).filePath(nombre)));
            titulos.write((nombre + QStringLiteral(": ") + lista->windowTitle() + u'\n').toUtf8());
            lista->cmd_Click(4);
        }
    }
}
