// The end of the session: the termination signals reach the program's event loop instead of
// ending it on the spot.
#include "EndRequest.h"

#include <QTest>
#include <gtest/gtest.h>

#include <csignal>

TEST(EndRequest, terminationSignalsRunTheCallbackInTheEventLoopInsteadOfEndingTheProgram)
{
    int llamadas = 0;
    ASSERT_TRUE(platform::onEndRequest([&] { ++llamadas; }));
    for (const int senal : {SIGTERM, SIGINT}) {
        const int antes = llamadas;
        ASSERT_EQ(::raise(senal), 0);
        EXPECT_EQ(llamadas, antes) << "the callback ran inside the signal handler";
        EXPECT_TRUE(QTest::qWaitFor([&] { return llamadas == antes + 1; }, 30000)) << senal;
    }
    platform::onEndRequest({});
    ::signal(SIGTERM, SIG_DFL);
    ::signal(SIGINT, SIG_DFL);
}
