// The emblem: one drawing, rendered at the sizes the windows show it.
#include "Emblema.h"

#include <QImage>
#include <gtest/gtest.h>

TEST(Emblema, oneDrawingRendersSquareAtEverySizeWithItsNavyRing)
{
    ASSERT_TRUE(helpers::svgEmblema().startsWith("<svg"));
    for (const int lado : {28, 120}) {
        for (const qreal ratio : {1.0, 2.0}) {
            SCOPED_TRACE(testing::Message() << lado << "@" << ratio);
            const QPixmap emblema = helpers::pixmapEmblema(lado, ratio);
            ASSERT_EQ(emblema.size(), QSize(qRound(lado * ratio), qRound(lado * ratio)));
            EXPECT_EQ(emblema.deviceIndependentSize(), QSizeF(lado, lado));
            const QImage imagen = emblema.toImage();
            const int pixeles = imagen.width();
            // The top of the ring, the middle bar, and a corner left outside the ring.
            const QColor anillo = imagen.pixelColor(pixeles / 2, int(pixeles * 0.06));
            EXPECT_EQ(anillo.alpha(), 255);
            EXPECT_GT(anillo.blue(), anillo.red() + 60);
            EXPECT_GT(imagen.pixelColor(pixeles / 2, int(pixeles * 0.60)).blue(), 60);
            EXPECT_EQ(imagen.pixelColor(0, 0).alpha(), 0);
        }
    }
}
