// The data file's reader takes each record at the member of its kind: a record handed to the
// member of another kind would be checked and kept as that kind, so it stops the program.
#include "LectorDatos.h"
#include "clsGestorProgreso.h"
#include "clsMain.h"
#include "clsPresentacion.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

TEST(LectorDatosDeathTest, aRecordHandedToTheMemberOfAnotherKindStopsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    zhm::clsMain principal;
    zhm::clsPresentacion presentacion;
    gpro::clsGestorProgreso progreso(false);
    zhm::LectorDatos lector(principal, presentacion, progreso, 1000);
    QString registro = QStringLiteral("1349");
    EXPECT_EXIT(lector.booPresentador(registro, QStringLiteral("1")), testing::KilledBySignal(SIGABRT), "kind 0 or 6");
    EXPECT_EXIT(lector.booDeclarante(registro, QStringLiteral("8")), testing::KilledBySignal(SIGABRT), "kind 1");
    EXPECT_EXIT(lector.booAdicional(registro, QStringLiteral("88")), testing::KilledBySignal(SIGABRT), "kind 8");
    EXPECT_EXIT(lector.booOperacion(registro, QStringLiteral("0")), testing::KilledBySignal(SIGABRT), "kind 2 or 9");
}

}  // namespace
