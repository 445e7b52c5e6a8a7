/*
 * Exercises how objects enter and leave the world, who receives an event while objects come and
 * go, and the list that holds them. The fixture starts the harness first, since objects join the
 * world in their constructors; from then on the world owns them, and update() or shutDown()
 * destroys those still there. Most delivery tests create Receivers, send them a ping through
 * onEvent() and compare its result, the number of receivers that handled it, with each one's own
 * count. Actions run from inside a handler create, delete or ping again while a delivery is under
 * way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "df/Event.h"
#include "df/Harness.h"
#include "df/Object.h"
#include "df/ObjectList.h"
#include "df/WorldManager.h"

namespace {

const char* const PING = "ping";

// Counts what it receives and runs an optional action on each event; reports its destruction.
class Receiver : public df::Object {
public:
    // Registering in the constructor makes a Receiver created inside a handler an interested
    // object while that delivery is still running.
    explicit Receiver(int* destroyed = nullptr) : m_destroyed(destroyed) { registerInterest(PING); }
    ~Receiver() override {
        if (m_destroyed) ++*m_destroyed;
    }
    int eventHandler(const df::Event* event) override {
        if (event->getType() != PING) return 0;
        ++received;
        // Runs after the count is raised, and may ping again, so this handler can be entered anew
        // before it returns.
        if (on_event) on_event();
        return 1;
    }
    int received = 0;
    std::function<void()> on_event;

private:
    // Points to a counter of the test, or is null for none; the counter must outlive the receiver.
    int* m_destroyed;
};

class WorldManagerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(harness.start(), 0); }
    int ping() {
        df::Event event;
        event.setType(PING);
        return world.onEvent(&event);
    }
    df::Harness harness;
    df::WorldManager& world = df::WorldManager::getInstance();
};

TEST_F(WorldManagerTest, ObjectsJoinTheWorldWhenConstructed) {
    auto* first = new df::Object;
    auto* second = new df::Object;
    const df::ObjectList all = world.getAllObjects();
    ASSERT_EQ(all.getCount(), 2);
    EXPECT_EQ(all[0], first);
    EXPECT_EQ(all[1], second);
    EXPECT_NE(first->getId(), second->getId());
}

TEST_F(WorldManagerTest, DeliveryGoesOnlyToObjectsRegisteredWhenItBegan) {
    auto* early = new Receiver;
    Receiver* late = nullptr;
    early->on_event = [&late] {
        // Creates one newcomer only, so the second ping reaches exactly two receivers.
        if (!late) late = new Receiver;
    };
    EXPECT_EQ(ping(), 1);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(early->received, 1);
    EXPECT_EQ(late->received, 0);

    // From the next delivery on the newcomer is a receiver.
    EXPECT_EQ(ping(), 2);
    EXPECT_EQ(late->received, 1);
}

TEST_F(WorldManagerTest, AnObjectDestroyedDuringDeliveryReceivesNothingMore) {
    int destroyed = 0;
    auto* killer = new Receiver;
    Receiver* victim = new Receiver(&destroyed);
    // The killer registered first and so handles the ping first, deleting the victim while it is
    // still waiting for its turn.
    killer->on_event = [&victim] {
        delete victim;
        victim = nullptr;
    };
    EXPECT_EQ(ping(), 1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(killer->received, 1);
    // A later delivery does not reach it either.
    killer->on_event = nullptr;
    EXPECT_EQ(ping(), 1);
}

TEST_F(WorldManagerTest, AnObjectCreatedAtADestroyedObjectsAddressIsNoReceiverOfTheRunningDelivery) {
    auto* killer = new Receiver;
    Receiver* victim = new Receiver;
    Receiver* replacement = nullptr;
    killer->on_event = [&] {
        if (replacement) return;
        // Deleting just before creating invites the allocator to hand out the same address. A
        // delivery that knew its waiting receivers by address alone would then take the
        // replacement for the victim.
        delete victim;
        replacement = new Receiver;  // may well reuse the freed memory
    };
    EXPECT_EQ(ping(), 1);
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(replacement->received, 0);
}

// A handler may send an event of its own, and that one's handler another: each delivery goes to
// the receivers it began with, the outer ones carrying on past the inner ones, and every event
// after them is delivered as well.
TEST_F(WorldManagerTest, EventsSentFromHandlersAreDeliveredWholeAtEveryDepth) {
    std::vector<Receiver*> receivers;
    for (int made = 0; made < 3; ++made) receivers.push_back(new Receiver);
    int depth = 0;
    int deepest = 0;
    int inner_delivered = 0;
    receivers[0]->on_event = [&] {
        if (depth >= 3) return;
        ++depth;
        deepest = std::max(deepest, depth);
        // Newcomers during an inner delivery widen none of the deliveries under way.
        receivers.push_back(new Receiver);
        // Inner handlers add to inner_delivered while ping() runs. Since C++17 the right side of
        // += is evaluated before the left is read, so their sums are not lost.
        inner_delivered += ping();
        --depth;
    };
    EXPECT_EQ(ping(), 3);
    EXPECT_EQ(deepest, 3);
    // Depth 1 began with 4 receivers, depth 2 with 5 and depth 3 with 6.
    EXPECT_EQ(inner_delivered, 4 + 5 + 6);
    // One outer ping and three inner ones reach each of the original receivers.
    EXPECT_EQ(receivers[1]->received, 4);
    EXPECT_EQ(receivers[2]->received, 4);
    // Without this the last ping would nest again and create three more receivers.
    receivers[0]->on_event = nullptr;
    EXPECT_EQ(ping(), 6);
    // Created at depth 1, it got the pings of depths 1, 2 and 3 and the last one; the receiver
    // made at depth 3 got only that depth's and the last.
    EXPECT_EQ(receivers[3]->received, 4);
    EXPECT_EQ(receivers[5]->received, 2);
}

TEST_F(WorldManagerTest, MarkingTwiceDeletesOnceAndTheObjectStillGetsEventsUntilTheUpdate) {
    int destroyed = 0;
    auto* marked = new Receiver(&destroyed);
    EXPECT_EQ(world.markForDelete(marked), 0);
    // A second mark succeeds but must not queue the object again, or update() would delete it
    // twice.
    EXPECT_EQ(world.markForDelete(marked), 0);
    EXPECT_TRUE(world.isMarkedForDelete(marked));

    EXPECT_EQ(ping(), 1);
    EXPECT_EQ(marked->received, 1);
    EXPECT_TRUE(world.getAllObjects().contains(marked));
    EXPECT_EQ(destroyed, 0);

    world.update();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(world.getAllObjects().getCount(), 0);
    EXPECT_EQ(ping(), 0);
    world.update();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(WorldManagerTest, MarkingAnObjectNotInTheWorldIsRefused) {
    auto* object = new df::Object;
    df::Object* gone = object;
    world.markForDelete(object);
    world.update();
    // The pointer dangles here, so the refusal has to come from comparing addresses, without
    // reading the object.
    EXPECT_EQ(world.markForDelete(gone), -1);
}

TEST_F(WorldManagerTest, ADestructorMayMarkAnotherObjectInTheSameUpdate) {
    int destroyed = 0;
    auto* follower = new Receiver(&destroyed);
    struct Leader : df::Object {
        df::Object* follower = nullptr;
        // Runs inside update(), so the follower is marked while the deletions are being worked
        // through, and the single update() below must still destroy it.
        ~Leader() override { df::WorldManager::getInstance().markForDelete(follower); }
    };
    auto* leader = new Leader;
    leader->follower = follower;
    world.markForDelete(leader);
    world.update();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(world.getAllObjects().getCount(), 0);
}

TEST_F(WorldManagerTest, GetAllObjectsIsACopyTakenAtTheCall) {
    auto* first = new df::Object;
    const df::ObjectList before = world.getAllObjects();
    new df::Object;
    world.markForDelete(first);
    world.update();

    ASSERT_EQ(before.getCount(), 1);
    EXPECT_EQ(before[0], first);  // the pointer is kept; the object is gone
    // The count is 1 again, but this is the second object; the earlier copy still lists the first.
    EXPECT_EQ(world.getAllObjects().getCount(), 1);
    EXPECT_FALSE(world.getAllObjects().contains(first));
}

TEST_F(WorldManagerTest, ObjectsOfTypeFindsByExactTypeInWorldOrder) {
    auto* a = new df::Object;
    a->setType("Coin");
    auto* b = new df::Object;
    b->setType("Food");
    auto* c = new df::Object;
    c->setType("Coin");
    new df::Object;  // "(Undefined)"
    const df::ObjectList coins = world.objectsOfType("Coin");
    ASSERT_EQ(coins.getCount(), 2);
    EXPECT_EQ(coins[0], a);
    EXPECT_EQ(coins[1], c);
    // The comparison is case-sensitive.
    EXPECT_EQ(world.objectsOfType("coin").getCount(), 0);
}

TEST_F(WorldManagerTest, InterestsAreDroppedWithTheObjectAndByUnregistering) {
    auto* receiver = new Receiver;
    // The constructor has already registered this interest, and a second registration is refused.
    EXPECT_EQ(receiver->registerInterest(PING), -1);
    EXPECT_EQ(receiver->unregisterInterest(PING), 0);
    EXPECT_EQ(ping(), 0);
    EXPECT_EQ(receiver->unregisterInterest(PING), -1);
    EXPECT_EQ(receiver->registerInterest(PING), 0);
    EXPECT_EQ(ping(), 1);
}

TEST_F(WorldManagerTest, ShutDownDestroysEveryObjectLeft) {
    int destroyed = 0;
    new Receiver(&destroyed);
    new Receiver(&destroyed);
    // This one is both in the world and marked, yet must be destroyed once: 3 in all, not 4.
    world.markForDelete(new Receiver(&destroyed));
    world.shutDown();
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(world.getAllObjects().getCount(), 0);
}

TEST(ObjectListTest, IteratorVisitsEachObjectOnceInOrder) {
    df::ObjectList list;
    // Made-up addresses will do because the list only stores and compares pointers; they must not
    // be dereferenced.
    df::Object* fake[3] = {reinterpret_cast<df::Object*>(0x10), reinterpret_cast<df::Object*>(0x20),
                           reinterpret_cast<df::Object*>(0x30)};
    for (df::Object* object : fake) list.insert(object);
    std::vector<df::Object*> visited;
    df::ObjectListIterator it(&list);
    for (it.first(); !it.isDone(); it.next()) visited.push_back(it.currentObject());
    EXPECT_EQ(visited, std::vector<df::Object*>(fake, fake + 3));
    // Past the end the iterator gives null, not the last object.
    EXPECT_EQ(it.currentObject(), nullptr);

    EXPECT_EQ(list.remove(fake[1]), 0);
    EXPECT_EQ(list.remove(fake[1]), -1);
    EXPECT_EQ(list.getCount(), 2);
    df::ObjectList empty;
    df::ObjectListIterator none(&empty);
    // On an empty list first() is already at the end, so a loop over it runs no step.
    none.first();
    EXPECT_TRUE(none.isDone());
}

}  // namespace
