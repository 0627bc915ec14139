// The observer pair carries no behaviour of its own.

#include "iObservable.h"
#include "iObserver.h"

#include <gtest/gtest.h>

namespace {

// Counts the calls, so a notification that did reach the added observer would show as a number
// other than 0.
class CountingObserver : public iObserver {
public:
    void obsUpdate(Variant &) override { ++calls; }
    int calls = 0;
};

}  // namespace

TEST(Observable, KeepsNoObserverAndTellsNone)
{
    iObservable observable;
    CountingObserver observer;
    observable.addObserver(observer, "uno");
    observable.setChanged();
    EXPECT_EQ(observable.countObserver(), 0);
    EXPECT_FALSE(observable.hasChanged());

    Variant data("cambio");
    observable.notifyObservers(data);
    EXPECT_EQ(observer.calls, 0);
    EXPECT_EQ(data.toString(), "cambio");

    observable.deleteObserver(observer, "uno");
    observable.deleteObservers();
    observable.clearChanged();
    EXPECT_EQ(observable.countObserver(), 0);

    iObserver plain;
    // obsUpdate takes the Variant by a reference that is not const, so the text is read again to
    // see that the base version left it alone.
    plain.obsUpdate(data);  // does nothing
    EXPECT_EQ(data.toString(), "cambio");
}
