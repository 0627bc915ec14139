// Row marks, error marks and the progress window.

#include "ClsAlmacenarMarcas.h"
#include "F_MENSAJES.h"
#include "MessageBox.h"
#include "clsGestorMarcas.h"

#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

// Only exact codes match. The loop fills 22 to 35, so 21 and 36 probe just outside both ends, and
// 5 against the registered -5 shows that the sign counts.
TEST(ErrorMarks, registeredCodesKeepTheirMarkAndTheOthersTakeTheDefault)
{
    platform::ScopedMessageBox box;
    clsGestorMarcas marcas;
    EXPECT_EQ(marcas.strObtenerMarca(22), "@");
    for (int32_t codigo = 22; codigo <= 35; ++codigo)
        marcas.AgregarMarca(codigo, QStringLiteral("*"));
    marcas.AgregarMarca(-5, QStringLiteral("-"));
    const std::pair<int32_t, const char *> casos[] = {{22, "*"}, {35, "*"}, {21, "@"}, {36, "@"}, {-5, "-"}, {5, "@"}};
    for (const auto &[codigo, marca] : casos)
        EXPECT_EQ(marcas.strObtenerMarca(codigo), QString::fromLatin1(marca)) << codigo;
    // The default is applied at lookup and not stored per code: changing it alters the answer for
    // 21 at once, while 22 keeps its own mark.
    marcas.strMarcaDefecto = QStringLiteral("#");
    EXPECT_EQ(marcas.strObtenerMarca(21), "#");
    EXPECT_EQ(marcas.strObtenerMarca(22), "*");
    EXPECT_TRUE(box->shown().isEmpty());

    // Registering a code twice does not replace its mark: the first one stays and a box with an
    // empty title reports it.
    marcas.AgregarMarca(22, QStringLiteral("X"));
    EXPECT_EQ(marcas.strObtenerMarca(22), "*");
    ASSERT_EQ(box->shown().size(), 1);
    EXPECT_EQ(box->shown().first().title, "");
}

TEST(RowMarks, marksAreKeptByKeyWithoutCaseAndEmptied)
{
    platform::ScopedMessageBox box;
    ClsAlmacenarMarcas marcas;
    marcas.Vaciar();
    // A value other than a blank shows that a failed lookup overwrites the caller's string with
    // one blank.
    QString marca = QStringLiteral("antes");
    EXPECT_FALSE(marcas.booRecuperarMarca(QStringLiteral("F1"), marca));
    EXPECT_EQ(marca, " ");
    marcas.AsignarMarca(QStringLiteral("F1"), QStringLiteral("*"));
    marcas.AsignarMarca(QStringLiteral("F2"), QString());
    // Same key as "F1" once case is ignored, so this is the duplicate that raises the box, and "*"
    // survives it.
    marcas.AsignarMarca(QStringLiteral("f1"), QStringLiteral("X"));
    ASSERT_EQ(box->shown().size(), 1);
    EXPECT_EQ(box->shown().first().title, "Asignar Marca");
    EXPECT_TRUE(marcas.booRecuperarMarca(QStringLiteral("f1"), marca));
    EXPECT_EQ(marca, "*");
    // An empty mark still counts as stored: the answer is true and the string is "", not the blank
    // of a missing key.
    EXPECT_TRUE(marcas.booRecuperarMarca(QStringLiteral("F2"), marca));
    EXPECT_EQ(marca, "");
    marcas.Vaciar();
    EXPECT_FALSE(marcas.booRecuperarMarca(QStringLiteral("F1"), marca));
    EXPECT_FALSE(marcas.booRecuperarMarca(QStringLiteral("F2"), marca));
}

TEST(ProgressWindow, theBarStartsEmptyAndStopsFull)
{
    F_MENSAJES ventana;
    ventana.show();
    auto *barra = ventana.findChild<QProgressBar *>(QStringLiteral("pgb"));
    ASSERT_TRUE(barra);
    ventana.setLngMaximo(3);
    EXPECT_EQ(barra->value(), 0);
    // Four steps against a maximum of 3: the extra one must leave the bar at 3.
    for (int i = 1; i <= 4; ++i)
        ventana.Incrementar();
    EXPECT_EQ(barra->value(), 3);
    EXPECT_EQ(barra->maximum(), 3);
    ventana.setStrMensaje(QStringLiteral("Uno"));
    ventana.setStrMensaje(QStringLiteral("Grabando declaraciones"));
    const auto *texto = ventana.findChild<QLabel *>(QStringLiteral("lbl(0)"));
    EXPECT_EQ(texto->text(), "Grabando declaraciones");
    EXPECT_TRUE(texto->alignment() & Qt::AlignHCenter);
}
