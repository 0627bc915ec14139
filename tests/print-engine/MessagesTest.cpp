// The engine's message table: its rows in the built read database, and the windows' texts
// loaded in prefix mode.

#include "KVG_BAS.h"
#include "PrintEngineFixture.h"
#include "clsGesMSG.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace {

// Checks the message table from two sides: straight from the built database file, and through a
// processor that puts texts on a window's widgets. Both sides use clsGesMSG, which looks a code up
// in the language set in strIdioma. A failed look-up shows up as a recorded message box, so the
// tests read texts() as well as the strings they get back.
class MessagesTest : public PrintEngineFixture {};

TEST_F(MessagesTest, everyCodeTheEngineAsksForIsThereInBothLanguages)
{
    const QStringList codes = {"PREVISUALIZACION", "IMPRIMIR", "CERRAR", "OBTENER_DECLARACION", "CANCELAR", "BORRADOR", "MOVER",
                               "CENTRAR", "PRIMERA_PAGINA", "PAGINA_ANTERIOR", "PAGINA_SIGUIENTE", "ULTIMA_PAGINA", "BUSCAR_PAGINA",
                               "IMPRESION_BORRADOR", "TITULO_OPCIONES_IMPRESION", "BORRADOR_PAGINA", "BORRADOR_TODAS",
                               "BORRADOR_SELECCION", "RANGO", "SELECCION_LISTA", "IMPRESORA", "NUM_COPIAS", "ACEPTAR_BOTON",
                               "CANCELAR_BOTON", "ERROR_RANGO_IMPRESION", "TITULO_LISTA_PAGINAS", "DEBE_SELECCIONAR_PAGINA",
                               "DEBE_SELECCIONAR_PAGINAS", "VISOR_IMPRESOS", "GUARDAR", "ARCHIVO_EXISTENTE", "SELECCIONAR_PAG",
                               "ERROR_CARGA", "IMPRESORA_NO_ENCONTRADA"};
    platform::EngineError error;
    const auto built = platform::Database::open(testsupport::distFile(QStringLiteral("QORVAR10.MDB")), false, true, error);
    // ASSERT rather than EXPECT, because the database is dereferenced in the rest of the test.
    ASSERT_TRUE(built);
    for (const char *language : {"C", "E"}) {
        // A new object for each language, so texts loaded for "C" cannot hide a gap in "E".
        clsGesMSG messages;
        messages.strTabla = QStringLiteral("MI_MENSAJES_PROIMP");
        messages.strIdioma = QString::fromUtf8(language);
        ASSERT_TRUE(messages.booCargar(*built));
        for (const QString &code : codes)
            EXPECT_FALSE(messages.strMensaje(code).trimmed().isEmpty()) << code.toStdString() << " " << language;
    }
    // A missing code can still give a non-blank text: the next test expects the code itself plus a
    // message box. The loop above is therefore not proof enough, and this check that no box came
    // up completes it.
    EXPECT_TRUE(texts().isEmpty()) << texts().join(u'|').toStdString();
    // Every field row of the built definitions prints a partida that exists.
    const auto orphans = KVG_BAS::colConsultaDAO(*built, QStringLiteral("SELECT C.ID_PAGINA FROM MI_DEFIMP_CAMPOS C WHERE NOT EXISTS "
                                                                        "(SELECT 1 FROM \"PARTIDAS MAESTRO\" P WHERE P.CONTADOR = C.CONTADORPARTIDA)"));
    ASSERT_TRUE(orphans);
    // A null CONTADORPARTIDA is counted too, since the equality in the subquery does not hold for
    // it.
    EXPECT_EQ(orphans->count(), 0);
}

TEST_F(MessagesTest, windowsTakeTheirTextsInPrefixMode)
{
    const auto processor = parent();
    clsGesMSG &messages = *processor->objGesMensajes();
    QWidget window;
    auto *accept = new QPushButton(QStringLiteral("design"), &window);
    accept->setObjectName(QStringLiteral("cmd(0)"));
    // The lower-case prefix and the blanks around the code are deliberate: the tag must still
    // resolve to ACEPTAR_BOTON.
    accept->setProperty("Tag", QStringLiteral(" msg: aceptar_boton "));
    accept->setToolTip(QStringLiteral("ttt:mover"));
    auto *plain = new QPushButton(QStringLiteral("design"), &window);
    plain->setObjectName(QStringLiteral("cmd(1)"));
    plain->setProperty("Tag", QStringLiteral("CANCELAR"));
    plain->setToolTip(QStringLiteral("sin prefijo"));
    auto *empty = new QLabel(QStringLiteral("design"), &window);
    empty->setObjectName(QStringLiteral("lblVacia"));
    empty->setProperty("Tag", QStringLiteral("MSG:"));
    auto *unknown = new QLabel(QStringLiteral("design"), &window);
    unknown->setObjectName(QStringLiteral("lblDesconocida"));
    unknown->setProperty("Tag", QStringLiteral("MSG:NO_HAY"));
    window.setWindowTitle(QStringLiteral("design"));

    // In prefix mode only "MSG:" tags and "TTT:" tooltips are looked up. The bare CANCELAR tag,
    // the prefix with no code and the empty title code all leave the design text and raise no box.
    messages.CargarMensajes(&window, QString(), true);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("design"));
    EXPECT_EQ(accept->text(), QStringLiteral("&Aceptar"));
    EXPECT_EQ(accept->toolTip(), QStringLiteral("Mover la página"));
    EXPECT_EQ(plain->text(), QStringLiteral("design"));
    EXPECT_EQ(plain->toolTip(), QStringLiteral("sin prefijo"));
    EXPECT_EQ(empty->text(), QStringLiteral("design"));
    EXPECT_EQ(unknown->text(), QStringLiteral("NO_HAY"));
    EXPECT_EQ(texts(), QStringList{"No se pudo encontrar el mensaje 'NO_HAY' en el idioma 'C'."});

    clearBoxes();
    // No new booCargar call follows; the next CargarMensajes must already answer in the new
    // language.
    messages.strIdioma = QStringLiteral("E");
    messages.CargarMensajes(&window, QStringLiteral("TITULO_LISTA_PAGINAS"), false);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Dokumentuaren orriak"));
    EXPECT_EQ(plain->text(), QStringLiteral("Utzi"));
    EXPECT_EQ(accept->text(), QStringLiteral("MSG: ACEPTAR_BOTON"));  // the whole tag is looked up, and missing
    // A missing title code leaves the title empty, whereas the label above showed its missing code
    // as text.
    messages.CargarMensajes(&window, QStringLiteral("NO_HAY"), false);
    EXPECT_EQ(window.windowTitle(), QString());
}

}  // namespace
