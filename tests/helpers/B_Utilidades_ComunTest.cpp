// The main program's shared services: a settings key by full path, Enter as Tab, the version
// in a caption.

#include "B_Utilidades_Comun.h"
#include "HelpersFixture.h"
#include "ProfileFile.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {

class CommonServices : public HelpersFixture {};

}  // namespace

TEST_F(CommonServices, EscribirINIRutaWritesThePathAsGivenAndShowsAFailure)
{
    const QString file = path("Parametros de impresion.ini");
    EXPECT_EQ(B_Utilidades_Comun::EscribirINIRuta(file, "Parametros", "Modelo", "349"), "");
    EXPECT_EQ(platform::profileString(file, "PARAMETROS", "modelo", ""), "349");
    EXPECT_TRUE(m_box->shown().isEmpty());
    write(path("a-file"), "x");
    B_Utilidades_Comun::EscribirINIRuta(path("a-file/sub.ini"), "S", "K", "V");
    ASSERT_EQ(m_box->shown().size(), 1);
    EXPECT_EQ(m_box->shown().first().title, "Leer INI");
}

TEST_F(CommonServices, TheQuietWriteTellsWhetherTheKeyWasWritten)
{
    const QString file = path("param.ini");
    EXPECT_TRUE(B_Utilidades_Comun::booEscribirINIRuta(file, "Parametros", "FICHEROINTERNET", "/opt/Arantzaña/a.349"));
    // A value Windows-1252 cannot hold, and a file that cannot be made: refused, the key left.
    EXPECT_FALSE(B_Utilidades_Comun::booEscribirINIRuta(file, "Parametros", "FICHEROINTERNET", "/opt/Łódź/a.349"));
    write(path("a-file"), "x");
    EXPECT_FALSE(B_Utilidades_Comun::booEscribirINIRuta(path("a-file/sub.ini"), "S", "K", "V"));
    EXPECT_EQ(platform::profileString(file, "Parametros", "FICHEROINTERNET", ""), "/opt/Arantzaña/a.349");
    EXPECT_TRUE(m_box->shown().isEmpty());
}

TEST_F(CommonServices, EnviarTeclaTabMovesTheFocusToTheNextControlAndDropsTheKey)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *first = new QLineEdit(&window);
    auto *disabled = new QLineEdit(&window);
    disabled->setEnabled(false);
    auto *second = new QLineEdit(&window);
    layout->addWidget(first);
    layout->addWidget(disabled);
    layout->addWidget(second);
    window.show();
    QApplication::setActiveWindow(&window);
    first->setFocus();
    ASSERT_TRUE(first->hasFocus());
    int16_t key = 13;  // Enter's character code, as the entry screens pass it
    B_Utilidades_Comun::EnviarTecla_Tab(key);
    EXPECT_EQ(key, 0);
    EXPECT_TRUE(second->hasFocus());
}

TEST_F(CommonServices, theVersionIsAppendedToTheCaption)
{
    // The project is version 1.0.0: no revision, so no test build.
    QWidget window;
    window.setWindowTitle("X");
    B_Utilidades_Comun::MostrarVersionEnTitulo(&window);
    EXPECT_EQ(window.windowTitle(), "X (v1.0)");
}
