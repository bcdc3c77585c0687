/*
 * Raises events on small listeners and checks who is called, in which order and how often. A test
 * adds listeners to an Event, raises it with a number and then reads what each listener stored.
 * Some of Listener's methods also change the event from inside their own call, so adding and
 * removing are tried while a raise is still walking the list.
 */
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace engine;

namespace {

struct Listener {
    // Has to be set before a raise reaches HearAndLeave, HearAndRemoveOther or HearAndAdd, which
    // use it without a null check.
    Event<int>* event = nullptr;
    std::vector<int> got;
    Listener* other = nullptr;
    void Hear(int v) { got.push_back(v); }
    void HearAndLeave(int v) {
        got.push_back(v);
        event->Remove(this, &Listener::HearAndLeave);
    }
    void HearAndRemoveOther(int v) {
        got.push_back(v);
        event->Remove(other, &Listener::Hear);
    }
    void HearAndAdd(int v) {
        got.push_back(v);
        event->Add(other, &Listener::Hear);
    }
};

// Derives from Object, which Listener does not; the deleted-target test below relies on this, as
// the event must notice that the listener is gone.
struct Tracked : Object {
    int calls = 0;
    void Hear() { ++calls; }
};

} // namespace

TEST(EventTest, RaiseWithoutListenersDoesNothing) {
    Event<> e;
    e.Raise();
    EXPECT_EQ(e.ListenerCount(), 0);
}

TEST(EventTest, ListenersAddAndRemoveByIdentity) {
    Event<int> e;
    Listener a, b;
    e.Add(&a, &Listener::Hear);
    e.Add(&b, &Listener::Hear);
    e.Raise(1);
    e.Remove(&a, &Listener::Hear);
    e.Raise(2);
    EXPECT_EQ(a.got, (std::vector<int>{1}));
    EXPECT_EQ(b.got, (std::vector<int>{1, 2}));
    EXPECT_TRUE(e.Contains(&b, &Listener::Hear));
    // The method is part of the identity: b is subscribed with Hear, so asking with another method
    // finds nothing.
    EXPECT_FALSE(e.Contains(&b, &Listener::HearAndLeave));
}

TEST(EventTest, ListenerLeavingDuringRaise) {
    Event<int> e;
    Listener a, b;
    a.event = &e;
    e.Add(&a, &Listener::HearAndLeave);
    e.Add(&b, &Listener::Hear);
    e.Raise(1);
    e.Raise(2);
    EXPECT_EQ(a.got, (std::vector<int>{1}));
    EXPECT_EQ(b.got, (std::vector<int>{1, 2}));
    EXPECT_EQ(e.ListenerCount(), 1);
}

TEST(EventTest, ListenerRemovedDuringRaiseBeforeItsTurnIsNotCalled) {
    Event<int> e;
    Listener a, b;
    a.event = &e;
    a.other = &b;
    e.Add(&a, &Listener::HearAndRemoveOther);
    e.Add(&b, &Listener::Hear);
    e.Raise(1);
    EXPECT_TRUE(b.got.empty());
}

TEST(EventTest, ListenerAddedDuringRaiseHearsFromNextRaise) {
    Event<int> e;
    Listener a, b;
    a.event = &e;
    a.other = &b;
    e.Add(&a, &Listener::HearAndAdd);
    for (int i = 0; i < 40; ++i) { // enough adds to grow the list while it is being walked
        e.Raise(i);
    }
    // Adding the same pair again makes one more entry. In raise i, b stands in the list i times,
    // so it hears 0 + 1 + ... + 39 = 780 calls.
    EXPECT_EQ(b.got.size(), 39u * 40u / 2u);
    EXPECT_EQ(b.got.front(), 1);
}

TEST(EventTest, CallableListenersAndDeletedTargets) {
    Event<> e;
    int calls = 0;
    int owner = 0;
    // The owner's address and the number 7 identify the lambda, and Remove below has to pass the
    // same pair.
    e.Add(&owner, 7, [&] { ++calls; });
    auto tracked = std::make_unique<Tracked>();
    e.Add(tracked.get(), &Tracked::Hear);
    e.Raise();
    EXPECT_EQ(tracked->calls, 1);
    tracked.reset(); // forgot to unsubscribe: skipped, not called
    e.Raise();
    e.Remove(&owner, 7);
    e.Raise();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(e.ListenerCount(), 0);
}

// Room kept for listeners to come does not change who hears a raise, or in which order: the
// order they joined, awaited or not; one awaited that never joins is never called.
TEST(EventTest, AwaitedListenersJoinInTheirOwnOrder) {
    struct Caller {
        std::vector<char>* heard;
        char name;
        void Hear(int) { heard->push_back(name); }
    };
    std::vector<char> heard;
    Caller early{&heard, 'e'}, awaited{&heard, 'a'}, other{&heard, 'o'}, late{&heard, 'l'},
        never{&heard, 'n'};
    Event<int> e;
    e.Add(&early, &Caller::Hear);
    e.Await(&awaited);
    e.Await(&late);
    e.Await(&never);
    e.Add(&other, &Caller::Hear); // not awaited: joins past the room kept for the others
    e.Add(&late, &Caller::Hear);
    e.Add(&awaited, &Caller::Hear);
    e.Raise(1);
    EXPECT_EQ(heard, (std::vector<char>{'e', 'o', 'l', 'a'}));
    heard.clear();
    e.Remove(&late, &Caller::Hear);
    e.Add(&late, &Caller::Hear); // again, no longer awaited
    e.Raise(2);
    EXPECT_EQ(heard, (std::vector<char>{'e', 'o', 'a', 'l'}));
}
