// The general services message table: one language kept, "$" and the default for a missing
// code, a repeated code refused, window captions from "M" tags; the update table complete.

#include "MensajesActualizacion.h"
#include "ServicesFixture.h"
#include "clsGesMsgDll.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace {

// Fills small message tables by hand to check lookups and window captions, then loads the complete
// update table once for each language. The tests set strIdioma before loading, since a table keeps
// the text of one language only. A repeated code raises a message box, so an empty m_cajas after
// loading also shows that no code came twice.
class clsGesMsgDllTest : public ServicesFixture {
protected:
    platform::ScopedMessageBox m_cajas;
};

TEST_F(clsGesMsgDllTest, KeepsTheTextOfItsLanguageByCode)
{
    // Only the exact letter E selects the second text. The lower-case e and the unknown X both
    // fall back to the first.
    for (const char *idioma : {"C", "E", "e", "X"}) {
        clsGesMsgDll tabla;
        tabla.strIdioma = QString::fromLatin1(idioma);
        // The code arrives as text and is read as a number after trimming, so " 07 " is found
        // under 7.
        B_MAIN::CargarMensaje(tabla, QStringLiteral("G"), QStringLiteral(" 07 "), QStringLiteral("siete"), QStringLiteral("zazpi"));
        EXPECT_EQ(tabla.strMensaje(7, QStringLiteral("x")), QString::fromLatin1(idioma) == u"E" ? u"zazpi" : u"siete");
        EXPECT_EQ(tabla.strMensaje(8, QStringLiteral("ocho")), QStringLiteral("$ocho"));
    }
    // A table that was never filled answers just like one that lacks the code.
    clsGesMsgDll vacia;
    EXPECT_EQ(vacia.strMensaje(1, QStringLiteral("uno")), QStringLiteral("$uno"));
    EXPECT_TRUE(m_cajas.box().shown().isEmpty());
}

TEST_F(clsGesMsgDllTest, ARepeatedCodeIsShownAndTheFirstTextStays)
{
    clsGesMsgDll tabla;
    tabla.CargarMensaje(QStringLiteral("uno"), QStringLiteral("1"));
    // "1.0" is the same number as "1", so this load counts as a repeat.
    tabla.CargarMensaje(QStringLiteral("otro"), QStringLiteral("1.0"));
    EXPECT_EQ(tabla.strMensaje(1, QString()), QStringLiteral("uno"));
    ASSERT_EQ(m_cajas.box().shown().size(), 1);
    EXPECT_EQ(m_cajas.box().shown().first().title, QStringLiteral("CargarMensaje"));
}

TEST_F(clsGesMsgDllTest, CaptionsComeFromMTagsOfCaptionedControls)
{
    clsGesMsgDll tabla;
    tabla.CargarMensaje(QStringLiteral("Hola"), QStringLiteral("5"));
    QWidget ventana;
    // The labels are children of ventana, which deletes them. The tag travels as the dynamic
    // property "Tag".
    auto etiqueta = [&](const char *nombre, const char *texto, const char *tag) {
        auto *control = new QLabel(QString::fromLatin1(texto), &ventana);
        control->setObjectName(QString::fromLatin1(nombre));
        control->setProperty("Tag", QString::fromLatin1(tag));
        return control;
    };
    // Blanks and case in the tag are ignored: " m5 " asks for code 5.
    QLabel *conTag = etiqueta("a", "antes", " m5 ");
    // A control without a text stays empty even though code 5 exists.
    QLabel *sinTexto = etiqueta("b", "", "M5");
    // Code 9 was not loaded, so the label's own text acts as the default and gets the "$".
    QLabel *ausente = etiqueta("c", "propio", "M9");
    // An M without a number, or another letter before it, leaves the caption as it was.
    QLabel *corto = etiqueta("d", "corto", "M");
    QLabel *otro = etiqueta("e", "otro", "X5");
    tabla.CargarMensajesFormulario(&ventana);
    EXPECT_EQ(conTag->text(), QStringLiteral("Hola"));
    EXPECT_EQ(sinTexto->text(), QString());
    EXPECT_EQ(ausente->text(), QStringLiteral("$propio"));
    EXPECT_EQ(corto->text(), QStringLiteral("corto"));
    EXPECT_EQ(otro->text(), QStringLiteral("otro"));
}

TEST_F(clsGesMsgDllTest, TheUpdateTableHoldsSeventyCodesInBothLanguages)
{
    clsGesMsgDll castellano;
    clsGesMsgDll euskera;
    euskera.strIdioma = QStringLiteral("E");
    CargarMensajesActualizacion(castellano);
    CargarMensajesActualizacion(euskera);
    EXPECT_TRUE(m_cajas.box().shown().isEmpty());
    // The default is empty, so a missing code would come back as a bare "$" and be caught here.
    for (long codigo = 1; codigo <= 70; ++codigo) {
        EXPECT_FALSE(castellano.strMensaje(codigo, QString()).startsWith(u'$')) << codigo;
        EXPECT_FALSE(euskera.strMensaje(codigo, QString()).startsWith(u'$')) << codigo;
    }
    EXPECT_EQ(castellano.strMensaje(1, QString()), QStringLiteral("Proceso de actualización de la aplicación"));
    EXPECT_EQ(castellano.strMensaje(49, QString()), QStringLiteral("No se pudo conectar con el archivo"));
    EXPECT_EQ(castellano.strMensaje(70, QString()), QStringLiteral("&Aceptar"));
    EXPECT_EQ(euskera.strMensaje(32, QString()), QStringLiteral("&Hurrengoa"));
    EXPECT_EQ(euskera.strMensaje(63, QString()), QStringLiteral("Egunerapen bilaketa eta deskarga modulura joan nahi duzu?"));
}

}  // namespace
