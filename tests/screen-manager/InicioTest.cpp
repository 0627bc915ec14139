// The start screen: texts, progress line, centring and closing.

#include "F_INICIO.h"
#include "Fotografia.h"
#include "MessageBox.h"
#include "TestSupport.h"
#include "clsGestorPantallas.h"

#include <QLabel>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

QString texto(const F_INICIO &p_form, const char *p_label)
{
    const auto *label = p_form.findChild<QLabel *>(QString::fromLatin1(p_label));
    return label ? label->text() : QStringLiteral("(no hay)");
}

class GpanInicio : public ::testing::Test {
protected:
    platform::ScopedMessageBox m_box;
    clsGestorPantallas m_gestor;
};

TEST_F(GpanInicio, showingWithoutTextsShowsOnlyTheAdministrationAndTheFirstStep)
{
    std::unique_ptr<F_INICIO> inicio;
    m_gestor.ObtenerPantallaInicio(inicio);
    ASSERT_TRUE(inicio);
    EXPECT_FALSE(inicio->isVisible());
    EXPECT_EQ(texto(*inicio, "lblCaption"), QString());
    inicio->Show();
    EXPECT_TRUE(inicio->isVisible());
    EXPECT_EQ(texto(*inicio, "lblCaption"), QStringLiteral("Tremorako Lurralde Batzarra"));
    EXPECT_EQ(texto(*inicio, "lblAplicacion"), QString());
    EXPECT_EQ(texto(*inicio, "lblEjercicio"), QString());
    EXPECT_EQ(texto(*inicio, "lblMensaje"), QStringLiteral("Iniciando Aplicación ..."));
    const QRect pantalla = inicio->screen()->geometry();
    EXPECT_NEAR(inicio->x(), (pantalla.width() - inicio->width()) / 2, 1);
    EXPECT_NEAR(inicio->y(), (pantalla.height() - inicio->height()) / 2, 1);
    EXPECT_EQ(inicio->size(), QSize(288, 371));
    EXPECT_TRUE(inicio->windowFlags() & Qt::FramelessWindowHint);
}

TEST_F(GpanInicio, progressTextsReplaceEachOtherAndDescargarCloses)
{
    std::unique_ptr<F_INICIO> inicio;
    m_gestor.ObtenerPantallaInicio(inicio);
    inicio->setStrAplicacion(QStringLiteral("Modelo 349\r\n\r\nDeclaración recapitulativa\r\n"));
    inicio->setStrEjercicio(QStringLiteral("2011"));
    inicio->Show();
    EXPECT_EQ(texto(*inicio, "lblAplicacion"), QStringLiteral("Modelo 349\n\nDeclaración recapitulativa\n"));
    EXPECT_EQ(texto(*inicio, "lblEjercicio"), QStringLiteral("2011"));
    inicio->setStrMensaje(QStringLiteral("Cargando objetos"));
    EXPECT_EQ(texto(*inicio, "lblMensaje"), QStringLiteral("Cargando objetos ..."));
    fotografiar(*inicio, QStringLiteral("F_INICIO.png"));
    inicio->setStrMensaje(QString());
    EXPECT_EQ(texto(*inicio, "lblMensaje"), QStringLiteral(" ..."));
    // Set after showing, the exercise is shown at once.
    inicio->setStrEjercicio(QStringLiteral("2012"));
    EXPECT_EQ(texto(*inicio, "lblEjercicio"), QStringLiteral("2012"));
    inicio->Descargar();
    EXPECT_FALSE(inicio->isVisible());
    EXPECT_TRUE(m_box->shown().isEmpty());
}

}  // namespace
