// Pictures of the entry windows in each language, filled with their widest values, with the
// window caption in a text file beside them.

#include "F_DECLARACION.h"
#include "F_DECLARANTE.h"
#include "F_OPERACION.h"
#include "F_PERIODO.h"
#include "F_RECTIFICACION.h"
#include "F_NIF.h"
#include "F_OPERADOR_LISTA.h"
#include "F_PRESENTADOR.h"
#include "clsModNifPrivada.h"
#include "ctlTextBox.h"
#include "Pictures.h"
#include "entry/EntryFixture.h"
#include "entry/ValoresAnchos.h"

#include "clsDeclaracion.h"
#include "clsDeclarante.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>

using EntryPicturesTest = EntryTest;

// Two tests open the entry windows in both languages, mostly filled with wide texts, and save a
// picture of each. The first inserts its operators with plain SQL and sets text boxes by index;
// the second loads a stored declaration through the program's own classes and leaves most of the
// filling to valoresanchos. Each window lives in a block of its own, so it is destroyed before the
// next one opens, and it gets its language and data before mostrar is called.
TEST_F(EntryPicturesTest, declarantPresenterOperatorListAndTaxId)
{
    const QString carpeta = pictures::folder();
    QFile titulos(QDir(carpeta).filePath(QStringLiteral("entry_titulos.txt")));
    ASSERT_TRUE(titulos.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
    // Pending events run before the grab, so that texts just set are laid out and painted. The
    // caption is written to titulos because grab() draws the widget without its title bar.
    auto foto = [&](QWidget *p_ventana, const QString &p_strNombre) {
        eventos();
        EXPECT_TRUE(p_ventana->grab().save(QDir(carpeta).filePath(p_strNombre)));
        titulos.write((p_strNombre + QStringLiteral(": ") + p_ventana->windowTitle() + u'\n').toUtf8());
    };
    // W is among the widest letters of a proportional font, so forty of them take about as much
    // room as a text of that length can.
    const QString nombre(40, u'W');
    declarante(QStringLiteral("01234567L"), QStringLiteral("ZUBIRI ARANA MIREN"));
    // Twelve rows: even i gives DE and odd i gives FR, and the numbers run from 100000000 to
    // 100000011, so no two are alike. Row 0 alone has the forty-letter name; the others read
    // OPERADOR 1 to OPERADOR 11.
    for (int i = 0; i < 12; ++i)
        sql(QStringLiteral("INSERT INTO OPERADORES (NIF_DECL, COD_PAIS, NIF, NOMBRE) VALUES ('01234567L', ?, ?, ?)"),
            {i % 2 ? QStringLiteral("FR") : QStringLiteral("DE"), QStringLiteral("DE%1").arg(100000000 + i),
             i == 0 ? nombre : QStringLiteral("OPERADOR %1").arg(i)});
    for (const char *idioma : {"C", "E"}) {
        const QString lengua = QString::fromLatin1(idioma);
        {
            F_DECLARANTE ventana;
            ventana.strIdioma = lengua;
            mostrar(&ventana);
            for (int i : {1, 14, 26, 28, 29})
                ventana.txt(i)->setText_(nombre);
            for (int i : {0, 2, 13})
                ventana.txt(i)->setText_(QStringLiteral("W0000000W"));
            ventana.txt(16)->setText_(QString(20, u'W'));
            ventana.txt(22)->setText_(QStringLiteral("SANTA CRUZ DE T"));
            ventana.txt(23)->setText_(QString(20, u'W'));
            // Done after the texts are in: the window shrinks to the smallest size its layout asks
            // for, which is where a text that doesn't fit would show.
            ventana.resize(ventana.minimumSizeHint());
            foto(&ventana, lengua + QStringLiteral("_F_DECLARANTE.png"));
        }
        {
            F_PRESENTADOR ventana;
            ventana.strIdioma = lengua;
            mostrar(&ventana);
            for (int i : {1, 14, 26, 28, 29})
                ventana.txt(i)->setText_(nombre);
            for (int i : {3, 16, 10, 23})
                ventana.txt(i)->setText_(QString(20, u'W'));
            foto(&ventana, lengua + QStringLiteral("_F_PRESENTADOR.png"));
        }
        {
            F_OPERADOR_LISTA ventana;
            ventana.strIdioma = lengua;
            // The declarant record carries the same NIF as the operators inserted above. The
            // declaration is added just as instancia returns it, and both go in under their table
            // names before the window is shown.
            Collection declarante = instancia(QStringLiteral("DECLARANTE"));
            asignar(declarante, QStringLiteral("DECLARANTE"), QStringLiteral("NIF"), QStringLiteral("01234567L"));
            ventana.Datos.add(Variant(declarante), QStringLiteral("DECLARANTE"));
            ventana.Datos.add(Variant(instancia(QStringLiteral("DECLARACION"))), QStringLiteral("DECLARACION"));
            mostrar(&ventana);
            foto(&ventana, lengua + QStringLiteral("_F_OPERADOR_LISTA.png"));
        }
        {
            // The window is reached through cambio instead of being declared here, and cambio
            // stays in scope until the picture is saved.
            clsModNifPrivada cambio;
            cambio.frmNif->strIdioma = lengua;
            mostrar(cambio.frmNif);
            cambio.frmNif->txt(0)->setText_(QStringLiteral("W0000000W"));
            foto(cambio.frmNif, lengua + QStringLiteral("_F_NIF.png"));
        }
    }
}

// The declarant and the declaration are stored before the loop, because both loads inside it look
// them up again by NIF, year 2011, period 01 and number 1. This test writes no caption file.
TEST_F(EntryPicturesTest, declarationPeriodOperationAndRectification)
{
    const QString carpeta = pictures::folder();
    auto foto = [&](QWidget *p_ventana, const QString &p_strNombre) {
        eventos();
        EXPECT_TRUE(p_ventana->grab().save(QDir(carpeta).filePath(p_strNombre)));
    };
    // Called before any window is filled, because a modal window run with exec() holds its caller
    // until it closes.
    alAbrirModal();  // the filler key opens the rectification's key list
    const QString nif = QStringLiteral("01234567L");
    declarante(nif, valoresanchos::kNombre);
    declaracion(nif, 2011, QStringLiteral("01"), 1);
    for (const char *idioma : {"C", "E"}) {
        const QString lengua = QString::fromLatin1(idioma);
        // Loaded anew for each language, since booObtenerDeclaracion takes the language. Both
        // loads put their records into the same collection, from which three of the four windows
        // below get their data.
        Collection datos;
        EXPECT_TRUE(clsDeclarante().booObtenerDeclarante(datos, nif));
        EXPECT_TRUE(clsDeclaracion().booObtenerDeclaracion(datos, 2011, QStringLiteral("01"), 1, lengua));
        {
            F_DECLARACION ventana;
            ventana.strIdioma = lengua;
            ventana.Datos = datos;
            mostrar(&ventana);
            valoresanchos::llenarDeclaracion(&ventana, lengua);
            foto(&ventana, lengua + QStringLiteral("_F_DECLARACION.png"));
        }
        {
            F_PERIODO ventana;
            ventana.strIdioma = lengua;
            ventana.strNif = nif;
            ventana.booAlta = true;
            mostrar(&ventana);
            ventana.chk(0)->setChecked(true);
            foto(&ventana, lengua + QStringLiteral("_F_PERIODO.png"));
        }
        {
            F_OPERACION ventana;
            ventana.strIdioma = lengua;
            // The collection for this window starts from the loaded records and gains an OPERACION
            // entry, so the window finds declarant, declaration and operation side by side. The
            // rectification block does the same with its own entry.
            Collection conOperacion = datos;
            conOperacion.add(Variant(instancia(QStringLiteral("OPERACION"))), QStringLiteral("OPERACION"));
            ventana.Datos = conOperacion;
            ventana.booAlta = true;
            mostrar(&ventana);
            valoresanchos::llenarOperacion(&ventana, lengua);
            foto(&ventana, lengua + QStringLiteral("_F_OPERACION.png"));
        }
        {
            F_RECTIFICACION ventana;
            ventana.strIdioma = lengua;
            Collection conRectificacion = datos;
            conRectificacion.add(Variant(instancia(QStringLiteral("RECTIFICACION"))), QStringLiteral("RECTIFICACION"));
            ventana.Datos = conRectificacion;
            ventana.booAlta = true;
            mostrar(&ventana);
            valoresanchos::llenarRectificacion(&ventana, lengua);
            foto(&ventana, lengua + QStringLiteral("_F_RECTIFICACION.png"));
        }
    }
}
