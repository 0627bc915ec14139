// The contract check that stays on in the build we ship: a held contract costs one evaluation
// and goes on; a broken one stops the program and says where and what.
#include "Exige.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

TEST(Exige, aHeldContractEvaluatesItsConditionOnceAndGoesOn)
{
    int evaluaciones = 0;
    QORVA_EXIGE(++evaluaciones == 1, "counted once");
    EXPECT_EQ(evaluaciones, 1);
}

TEST(ExigeDeathTest, aBrokenContractAbortsNamingFileLineContractAndCondition)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int valor = 41;
    EXPECT_EXIT(QORVA_EXIGE(valor == 42, "the answer"), testing::KilledBySignal(SIGABRT),
                "ExigeTest\\.cpp:[0-9]+: contract broken: the answer \\(valor == 42\\)");
}

}  // namespace
