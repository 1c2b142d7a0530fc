/*
 * Checks subscription and raising of events, above all what happens when the list of subscribers
 * changes while a raise is running.
 */
#include <gtest/gtest.h>

#include "engine/core/event.h"

namespace engine {
namespace {

struct Listener {
  int hits = 0;
  int other = 0;
  void Hit() { ++hits; }
  void Other() { ++other; }
};

TEST(Event, RaisingWithNoSubscriberDoesNothing) {
  Event e;
  e.Raise();
  EXPECT_EQ(e.Count(), 0u);
}

TEST(Event, SubscriptionsAreIdentifiedByObjectAndOperation) {
  Event e;
  Listener a, b;
  e.Add(&a, &Listener::Hit);
  e.Add(&b, &Listener::Hit);
  // The object matches but the operation does not, so the subscription of a to Hit has to survive.
  e.Remove(&a, &Listener::Other);  // never subscribed: nothing happens
  e.Remove(&b, &Listener::Hit);
  e.Raise();
  EXPECT_EQ(a.hits, 1);
  EXPECT_EQ(b.hits, 0);
  e.Remove(&b, &Listener::Hit);  // twice: still nothing
  e.Raise();
  EXPECT_EQ(a.hits, 2);
}

TEST(Event, SubscribersMayRemoveThemselvesAndOthersDuringARaise) {
  Event e;
  Listener late;
  int first = 0;
  // Only the address of this variable matters: it is the key under which the lambda is added and
  // later removed.
  const int selfKey = 0;
  e.Add(&selfKey, [&] {
    ++first;
    // The lambda removes itself while it is still running, and then removes a subscriber whose
    // turn has not come.
    e.Remove(&selfKey);
    e.Remove(&late, &Listener::Hit);
  });
  e.Add(&late, &Listener::Hit);
  e.Raise();
  e.Raise();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(late.hits, 0) << "removed before its turn in the same raise";
}

TEST(Event, AddedDuringARaiseWaitsForTheNextOne) {
  Event e;
  Listener l;
  const int key = 0;
  e.Add(&key, [&] { e.Add(&l, &Listener::Hit); });
  e.Raise();
  EXPECT_EQ(l.hits, 0);
  // The lambda runs again and calls Add once more, yet l is hit once: that addition does not take
  // effect within this raise either.
  e.Raise();
  EXPECT_EQ(l.hits, 1);
}

}  // namespace
}  // namespace engine
