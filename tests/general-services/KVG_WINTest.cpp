// The list-view border refresh: list views get a fixed single border, nothing else changes, and a
// window that refreshes from its own paint event does not keep painting itself.

#include "KVG_WIN.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// frameStyle() returns shape and shadow combined in one int, so a single comparison covers both.
constexpr int kSencillo = QFrame::StyledPanel | QFrame::Sunken;

// Refreshes its own controls on every paint. A refresh that changed something each time could ask
// for another paint without end, and the counter would show it.
class VentanaQuePinta : public QWidget {
public:
    int pintadas = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QWidget::paintEvent(event);
        ++pintadas;
        KVG_WIN::RefrescarBordesControles(this);
    }
};

}  // namespace

TEST(KVG_WIN, listViewsGetAFixedSingleBorderAndOtherControlsAreLeftAlone)
{
    QWidget ventana;
    // The layout belongs to the window, and addWidget makes each control its child, so the
    // window's destructor frees them all.
    auto *disposicion = new QVBoxLayout(&ventana);
    auto *sinBorde = new QTreeWidget;
    sinBorde->setFrameStyle(QFrame::NoFrame);
    auto *dentro = new QFrame;
    auto *lista = new QListWidget(dentro);
    lista->setFrameStyle(QFrame::Box | QFrame::Plain);
    // List views are frames too, so a bare QFrame shows that controls are picked by kind and not
    // by having a frame style.
    auto *marco = new QFrame;
    marco->setFrameStyle(QFrame::Box | QFrame::Raised);
    auto *caja = new QLineEdit;
    caja->setFrame(false);
    for (QWidget *control : {static_cast<QWidget *>(sinBorde), static_cast<QWidget *>(dentro), static_cast<QWidget *>(marco),
                             static_cast<QWidget *>(caja)})
        disposicion->addWidget(control);

    KVG_WIN::RefrescarBordesControles(&ventana);
    EXPECT_EQ(sinBorde->frameStyle(), kSencillo);
    EXPECT_EQ(lista->frameStyle(), kSencillo) << "a list inside a frame is on the window too";
    EXPECT_EQ(marco->frameStyle(), QFrame::Box | QFrame::Raised);
    EXPECT_FALSE(caja->hasFrame());
    // A null window must be accepted and do nothing.
    KVG_WIN::RefrescarBordesControles(nullptr);
}

TEST(KVG_WIN, aWindowRefreshingFromItsPaintEventComesToRest)
{
    VentanaQuePinta ventana;
    auto *disposicion = new QVBoxLayout(&ventana);
    auto *lista = new QTreeWidget;
    lista->setFrameStyle(QFrame::NoFrame);
    disposicion->addWidget(lista);
    ventana.resize(300, 200);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    // Exposure may be reported before the first paint is delivered, so wait for the counter
    // itself, up to 5 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ventana.pintadas > 0; }, 5000));
    // Nothing in this test calls the refresh directly, so the new border proves that it ran from
    // the paint event.
    EXPECT_EQ(lista->frameStyle(), kSencillo);
    // Settled: a further round of events paints the window no more.
    QApplication::processEvents();
    QApplication::sendPostedEvents();
    // The count is taken only now because the first refresh changes the border and may rightly
    // cause more paints. If it stands at 2 here, it must still be 2 after the ten rounds.
    const int pintadas = ventana.pintadas;
    for (int vuelta = 0; vuelta < 10; ++vuelta) {
        QApplication::processEvents();
        QApplication::sendPostedEvents();
    }
    EXPECT_EQ(ventana.pintadas, pintadas);
}
