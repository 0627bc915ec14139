// The interrupted search warning, shown offscreen in both languages.

#include "LayoutCheck.h"
#include "TextosIdioma.h"
#include "MensajesActualizacion.h"
#include "ServicesFixture.h"
#include "frmAviso.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

// Shows the warning window over a message table loaded for the chosen language, then checks its
// captions, its option buttons, its layout and the number it reports once dismissed. Each case
// builds its own window, and where a table is used it is assigned before show(). The first test
// keeps the Castilian captions from its first case to compare the Basque ones with them. The
// second reads the answer after the window has closed, while the object is still alive.
class frmAvisoTest : public ServicesFixture {
protected:
    // The language is set before the load, because CargarMensajesActualizacion is handed nothing
    // but the table.
    std::shared_ptr<clsGesMsgDll> mensajes(const char *p_Idioma)
    {
        auto tabla = std::make_shared<clsGesMsgDll>();
        tabla->strIdioma = QString::fromLatin1(p_Idioma);
        CargarMensajesActualizacion(*tabla);
        return tabla;
    }
};

TEST_F(frmAvisoTest, ShowsItsTextsInEachLanguage)
{
    const struct {
        const char *idioma;
        const char *titulo;
        const char *opcion0;
        const char *opcion1;
        const char *aceptar;
    } casos[] = {
        {"C", "Gestión de actualizaciones", "Reintentar la búsqueda.", "Desactivar la opción de búsqueda automática", "&Aceptar"},
        {"E", "Egunerapenen kudeaketa", "Bilaketa berriro saiatu", "Automatiko bilaketaren aukera desaktibatu", "&Onartu"},
    };
    // Filled by the "C" case and read by the "E" case, so "C" has to stay first: the other way
    // round, the Basque captions would be compared with an empty map.
    QMap<QString, QString> castellano;
    for (const auto &caso : casos) {
        frmAviso ventana;
        ventana.objGesMsg = mensajes(caso.idioma);
        ventana.show();
        // No caption left in Castilian.
        if (caso.idioma[0] == 'C')
            castellano = testsupport::textosVisibles(&ventana);
        else
            EXPECT_EQ(testsupport::textosSinTraducir(castellano, testsupport::textosVisibles(&ventana)), QStringList());
        EXPECT_EQ(ventana.windowTitle(), QString::fromUtf8(caso.titulo));
        EXPECT_EQ(ventana.findChild<QRadioButton *>(QStringLiteral("opt(0)"))->text(), QString::fromUtf8(caso.opcion0));
        EXPECT_EQ(ventana.findChild<QRadioButton *>(QStringLiteral("opt(1)"))->text(), QString::fromUtf8(caso.opcion1));
        EXPECT_EQ(ventana.findChild<QPushButton *>(QStringLiteral("cmdAceptar"))->text(), QString::fromUtf8(caso.aceptar));
        // Neither option is preselected, so accepting with no choice made is a state a user can
        // reach; the empty click list in the next test covers it.
        EXPECT_FALSE(ventana.findChild<QRadioButton *>(QStringLiteral("opt(0)"))->isChecked());
        EXPECT_FALSE(ventana.findChild<QRadioButton *>(QStringLiteral("opt(1)"))->isChecked());
        EXPECT_TRUE(ventana.findChild<QLabel *>(QStringLiteral("lblEstado(3)"))->text().startsWith(
            caso.idioma[0] == 'E' ? QStringLiteral("Egunerapen automatikoaren") : QStringLiteral("El proceso de búsqueda")));
        // Controls are given as name and index: "opt" with 0 and 1 are the buttons found above as
        // opt(0) and opt(1), while -1 goes with a name that has no index, such as cmdAceptar.
        const QStringList defectos = testsupport::defectosDisposicion(
            &ventana, {{QStringLiteral("opt"), 0}, {QStringLiteral("opt"), 1}, {QStringLiteral("cmdAceptar"), -1},
                       {QStringLiteral("lblAviso"), -1}, {QStringLiteral("Image1"), -1}, {QStringLiteral("Image2"), -1}});
        EXPECT_TRUE(defectos.isEmpty()) << defectos.join(u'\n').toStdString();
        ventana.close();
    }
}

TEST_F(frmAvisoTest, OnlyTheSwitchOffOptionGivesOne)
{
    // The last click decides: {1, 0} gives 0 and {0, 1} gives 1. With no click the result is 0
    // too, so 0 does not tell a chosen retry from no choice.
    const struct {
        QList<int> clics;
        int16_t opcion;
    } casos[] = {{{}, 0}, {{0}, 0}, {{1}, 1}, {{1, 0}, 0}, {{0, 1}, 1}};
    for (const auto &caso : casos) {
        frmAviso ventana;
        ventana.objGesMsg = mensajes("C");
        ventana.show();
        for (const int clic : caso.clics)
            ventana.findChild<QRadioButton *>(QStringLiteral("opt(%1)").arg(clic))->click();
        QTest::mouseClick(ventana.findChild<QPushButton *>(QStringLiteral("cmdAceptar")), Qt::LeftButton);
        EXPECT_FALSE(ventana.isVisible());
        EXPECT_EQ(ventana.intOpcion(), caso.opcion);
        // Accepting must also drop the window's hold on the message table that was assigned before
        // show().
        EXPECT_EQ(ventana.objGesMsg, nullptr);
    }
    // The close box searches again.
    frmAviso cerrada;
    // No message table is assigned here, so the window also has to open and close without one.
    cerrada.show();
    QTest::mouseClick(cerrada.findChild<QRadioButton *>(QStringLiteral("opt(1)")), Qt::LeftButton);
    cerrada.close();
    // Option 1 was marked but not accepted, so the result stays 0: a choice counts only through
    // cmdAceptar.
    EXPECT_EQ(cerrada.intOpcion(), 0);
}

}  // namespace
