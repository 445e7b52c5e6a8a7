/*
 * Checks coins, food and the exit: how each is made, when it is drawn and what collecting it does.
 * Drawing depends on the area that holds the item's position, so those tests build rooms and
 * tunnels, switch their discovered flags and read the cells of the next frame. Collection tests
 * either call collect() on an item or let the player gather what it overlaps, then compare lives,
 * coins, time, sounds and the view events caught by a listener. Collected items are only marked
 * for deletion.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerInLevel.h"
#include "core/LevelManager.h"
#include "core/Rules.h"
#include "df/Box.h"
#include "df/Color.h"
#include "df/ViewObject.h"
#include "dungeon/Room.h"
#include "player/Coin.h"
#include "player/Exit.h"
#include "player/Food.h"
#include "player/Item.h"
#include "player/Player.h"

namespace {

using ItemKinds = GameTest;

// What one kind of item should look like once built. `make` hides the differing constructors, as
// the exit takes no value.
struct KindCase {
    const char* name;
    Item* (*make)(df::Vector position);
    const char* type;
    char character;
    int color;
    int value;  // -1: the kind has none
};

// Finds the value by the item's real type, as coins and food each have their own getValue. An exit
// falls through to -1.
int valueOf(const Item* item) {
    if (const auto* coin = dynamic_cast<const Coin*>(item)) return coin->getValue();
    if (const auto* food = dynamic_cast<const Food*>(item)) return food->getValue();
    return -1;
}

TEST_F(ItemKinds, EachKindHasItsTypeCharacterColourAndValue) {
    const KindCase cases[] = {
        {"coin", [](df::Vector at) -> Item* { return new Coin(at, 3); }, "Coin", 'c', df::YELLOW, 3},
        {"food", [](df::Vector at) -> Item* { return new Food(at, 1); }, "Food", 'f', df::GREEN, 1},
        {"exit", [](df::Vector at) -> Item* { return new Exit(at); }, "Exit", 'E', df::WHITE, -1},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The fraction in 12.25 shows that the position is kept as given and not rounded to a
        // cell.
        Item* item = c.make(df::Vector(12.25f, 7));
        EXPECT_EQ(item->getType(), c.type);
        EXPECT_EQ(item->getCharacter(), c.character);
        EXPECT_EQ(item->getColor(), c.color);
        EXPECT_EQ(valueOf(item), c.value);
        EXPECT_EQ(item->getPosition(), df::Vector(12.25f, 7));
        EXPECT_EQ(item->getAltitude(), 2);
        // Items ask for no events, so they don't act by themselves; something else has to call
        // collect().
        EXPECT_TRUE(item->getInterests().empty());
        EXPECT_TRUE(inWorld(item));
    }
}

/// An item of no kind, to see what the base constructor leaves.
class BareItem : public Item {
public:
    // Members are initialised after the base constructor has run, so this catches the type string
    // just as Item left it.
    BareItem() : type_in_constructor(getType()) {}
    void collect() override {}
    std::string type_in_constructor;
};

TEST_F(ItemKinds, AnItemIsUndefinedUntilItsKindNamesIt) {
    auto* item = new BareItem();
    EXPECT_EQ(item->type_in_constructor, "Item - Undefined");
    EXPECT_EQ(item->getType(), "Item - Undefined");
}

using ItemDrawing = GameTest;

TEST_F(ItemDrawing, AnItemIsDrawnOnlyInsideADiscoveredArea) {
    // Room A x 15.5..24.5, y 7.5..12.5; tunnel x 22.5..41.5, y 8.5..11.5; room B far away.
    Room* room_a = addRoom(20, 10, 9, 5);
    // The tunnel reaches into room A between x 22.5 and 24.5. The cases at x 23 lie in both areas
    // and show that the room's flag decides there, not the tunnel's.
    Room* tunnel = addTunnel(32, 10, 19, 3);
    Room* room_b = addRoom(60, 18, 9, 5);
    struct DrawCase {
        const char* name;
        df::Vector at;
        bool room_a_found, tunnel_found, room_b_found;
        bool drawn;
    };
    // The position alone picks the area. At (24.4, 12.4) a one-cell box reaches past the edges at
    // 24.5 and 12.5, yet the coin belongs to room A. At (24.75, 12) it is in no area and stays
    // hidden even with all three discovered.
    const DrawCase cases[] = {
        {"undiscovered room", {18, 10}, false, false, false, false},
        {"discovered room", {18, 10}, true, false, false, true},
        {"discovered tunnel", {30, 10}, false, true, false, true},
        {"undiscovered room over a discovered tunnel", {23, 10}, false, true, false, false},
        {"discovered room over an undiscovered tunnel", {23, 10}, true, false, false, true},
        {"fractional place in a discovered room", {19.5f, 9.25f}, true, false, false, true},
        // The area is the one the position lies in, edges included; the box may stick out.
        {"box sticking out of a discovered room", {24.4f, 12.4f}, true, false, false, true},
        {"on the corner of a discovered room", {24.5f, 12.5f}, true, false, false, true},
        {"box sticking out of an undiscovered room", {24.4f, 12.4f}, false, true, true, false},
        {"just past the room's edge", {24.75f, 12}, true, true, true, false},
        {"outside every area", {70, 3}, true, true, true, false},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All three flags are set anew in every case, since the areas are shared and would keep
        // those of the case before.
        room_a->setDiscovered(c.room_a_found);
        tunnel->setDiscovered(c.tunnel_found);
        room_b->setDiscovered(c.room_b_found);
        Coin* coin = new Coin(c.at, 1);
        harness.runFrames(1);
        const std::vector<df::DrawnCell> drawn = harness.cellsWith('c');
        if (c.drawn) {
            ASSERT_EQ(drawn.size(), 1u);
            EXPECT_EQ(drawn[0].position, c.at);
            EXPECT_EQ(drawn[0].color, df::YELLOW);
            // draw() tells the two outcomes apart as well: 0 when the item was drawn, -1 when it
            // was held back.
            EXPECT_EQ(coin->draw(), 0);
        } else {
            EXPECT_TRUE(drawn.empty());
            EXPECT_EQ(coin->draw(), -1);
        }
        // The coin has to be gone before the next case, or its 'c' would be counted there too.
        // Marking is not enough: the deletion takes effect in the frame run after it.
        df::WorldManager::getInstance().markForDelete(coin);
        harness.runFrames(1);
    }
}

TEST_F(ItemDrawing, TheContentsOfARoomAppearWithItsWalls) {
    addRoom(20, 10, 9, 5);
    Room* next_room = addRoom(32, 10, 9, 5);  // x 27.5..36.5, so x 25..27 is no area: a gap
    addTunnel(26, 10, 5, 3);                  // x 23.5..28.5 joins them
    // Both items stand inside the second room and beyond the tunnel's end at x 28.5, so only that
    // room's flag can reveal them.
    new Food(df::Vector(30, 10), 1);
    new Exit(df::Vector(33.0f + 1.0f / 3.0f, 11));
    harness.runFrames(1);
    EXPECT_TRUE(harness.cellsWith('f').empty());
    EXPECT_TRUE(harness.cellsWith('E').empty());

    next_room->setDiscovered(true);
    harness.runFrames(1);
    ASSERT_EQ(harness.cellsWith('f').size(), 1u);
    EXPECT_EQ(harness.cellsWith('f')[0].color, df::GREEN);
    ASSERT_EQ(harness.cellsWith('E').size(), 1u);
    EXPECT_EQ(harness.cellsWith('E')[0].position, df::Vector(33.0f + 1.0f / 3.0f, 11));
    EXPECT_EQ(harness.cellsWith('E')[0].color, df::WHITE);
}

/// A player in a room, sounds loaded and a listener for the counters.
class ItemCollection : public PlayerInLevel {
protected:
    // Goes straight to GameTest::SetUp and then makes its own room, player and listener. The
    // sounds are loaded here so that the tests can count how often each is played.
    void SetUp() override {
        GameTest::SetUp();
        loadSounds();
        room = addRoom(20, 10, 9, 5);
        player = new Player();
        listener = new ViewEventListener();
    }
};

// One coin collected from a given total, with the gains expected and the view events in the order
// they are sent.
struct CoinCase {
    int coins_before;
    int value;
    int coins_after;
    int time_gained;
    int lives_gained;
    std::vector<std::string> tags;
};

// The total has to land on the multiple, not just pass it: 47 + 3 = 50 pays 10, while 49 + 2 = 51
// pays nothing. 97 + 3 = 100 is a multiple of both 50 and 100, so it pays the time and the life.
TEST_F(ItemCollection, ACoinPaysTheTimeBonusOnlyWhenTheTotalLandsOnAMultipleOfFifty) {
    const CoinCase cases[] = {
        {47, 3, 50, 10, 0, {"Coins", "Time"}},
        {49, 2, 51, 0, 0, {"Coins"}},
        {48, 2, 50, 10, 0, {"Coins", "Time"}},
        {48, 4, 52, 0, 0, {"Coins"}},
        {0, 1, 1, 0, 0, {"Coins"}},
        {146, 4, 150, 10, 0, {"Coins", "Time"}},
        // A total on a multiple of 100 also grants a life, after the time bonus.
        {97, 3, 100, 10, 1, {"Coins", "Time", "Lives"}},
        {99, 2, 101, 0, 0, {"Coins"}},
        {196, 4, 200, 10, 1, {"Coins", "Time", "Lives"}},
    };
    LevelManager& level_manager = LevelManager::getInstance();
    for (const CoinCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins_before) + " + " + std::to_string(c.value));
        player->setCoins(c.coins_before);
        player->setLives(3);
        level_manager.setTime(7);
        // Bonus time must not count as time survived, so this figure has to be the same after
        // collecting.
        const int survived = level_manager.getTimeSurvived();
        // The count of plays runs on through all cases, so each compares with the count just
        // before it.
        const int coin_sounds = plays("Coin");
        // Cleared after the setters above, so that only events sent by collect() are compared.
        listener->events.clear();

        Coin* coin = new Coin(df::Vector(20, 10), c.value);
        coin->collect();

        EXPECT_TRUE(markedForDelete(coin));
        EXPECT_EQ(player->getCoins(), c.coins_after);
        EXPECT_EQ(level_manager.getTime(), 7 + c.time_gained);
        EXPECT_EQ(level_manager.getTimeSurvived(), survived);
        EXPECT_EQ(player->getLives(), 3 + c.lives_gained);
        EXPECT_EQ(plays("Coin"), coin_sounds + 1);
        EXPECT_EQ(listener->tags(), c.tags);
        // The first event is the one for the coins, and it carries the new total, not the value of
        // the coin.
        EXPECT_EQ(listener->events.front().value, c.coins_after);
    }
}

TEST_F(ItemCollection, FoodAddsItsLivesPastThreeAndPlaysEat) {
    struct FoodCase {
        int lives_before;
        int value;
        int lives_after;
    };
    // The starting three lives are no upper limit: 3 + 1 gives 4 and 9 + 1 gives 10. The last case
    // shows that the food's own value is added and not always one.
    const FoodCase cases[] = {{3, 1, 4}, {4, 1, 5}, {1, 1, 2}, {9, 1, 10}, {3, 2, 5}};
    for (const FoodCase& c : cases) {
        SCOPED_TRACE(c.lives_before);
        player->setLives(c.lives_before);
        const int eat_sounds = plays("Eat");
        listener->events.clear();

        Food* food = new Food(df::Vector(20, 10), c.value);
        food->collect();

        EXPECT_TRUE(markedForDelete(food));
        EXPECT_EQ(player->getLives(), c.lives_after);
        EXPECT_EQ(plays("Eat"), eat_sounds + 1);
        // An assert, because the next line reads the first event and needs one to be there.
        ASSERT_EQ(listener->tags(), std::vector<std::string>{"Lives"});
        EXPECT_EQ(listener->events[0].value, c.lives_after);
    }
    EXPECT_EQ(plays("Coin"), 0);
}

TEST_F(ItemCollection, FoodPastThreeLivesShowsOnTheHud) {
    // A plain view object with the lives label stands in for the counter; the tag match alone has
    // to bring it the new value.
    auto* lives = new df::ViewObject();
    lives->setViewString(LIVES_TAG);
    new Food(df::Vector(21, 10), 1);
    // One step to the right puts the player on the food at (21, 10), so this goes the whole way
    // from key press to move, collection and event.
    harness.tapKeyNext(df::Keyboard::RIGHTARROW);
    harness.runFrames(1);
    EXPECT_EQ(player->getLives(), 4);
    EXPECT_EQ(lives->getValue(), 4);
}

TEST_F(ItemCollection, TwoItemsOnOneCellAreBothCollectedInListOrder) {
    new Food(df::Vector(21, 10), 1);
    new Coin(df::Vector(21, 10), 2);
    new Coin(df::Vector(22, 10), 4);  // the next cell: not this move
    player->setPosition(df::Vector(21, 10));
    player->collectItems();
    // The food was created first, so its event comes first. Two coins in total show that the coin
    // of value 4 in the next cell was left alone.
    EXPECT_EQ(listener->tags(), (std::vector<std::string>{"Lives", "Coins"}));
    EXPECT_EQ(player->getLives(), 4);
    EXPECT_EQ(player->getCoins(), 2);
}

TEST_F(ItemCollection, AnItemOutsideEveryAreaIsStillCollected) {
    // With the room discovered, the coin can stay hidden only because its position lies in no
    // area.
    room->setDiscovered(true);
    // Past the room's bottom edge at y 12.5: never drawn, but the player one row up overlaps it.
    Coin* coin = new Coin(df::Vector(20, 12.75f), 1);
    harness.runFrames(1);
    EXPECT_TRUE(harness.cellsWith('c').empty());
    // The one-cell boxes share a strip: the player's runs from y 11.5 to 12.5 and the coin's from
    // 12.25 to 13.25. Collecting goes by this overlap and, unlike drawing, asks for no area.
    player->setPosition(df::Vector(20, 12));
    player->collectItems();
    EXPECT_TRUE(markedForDelete(coin));
    EXPECT_EQ(player->getCoins(), 1);
}

using ItemWithoutSounds = GameTest;

// No sounds are loaded in this fixture, so each lookup fails and leaves a warning in the log. The
// coins, the life and the marking for deletion must come through all the same.
TEST_F(ItemWithoutSounds, AMissingSoundSilencesTheItemButNotItsEffect) {
    addRoom(20, 10, 9, 5);
    Player* player = new Player();
    Coin* coin = new Coin(df::Vector(20, 10), 2);
    coin->collect();
    Food* food = new Food(df::Vector(20, 10), 1);
    food->collect();
    EXPECT_EQ(player->getCoins(), 2);
    EXPECT_EQ(player->getLives(), 4);
    EXPECT_TRUE(markedForDelete(coin));
    EXPECT_TRUE(markedForDelete(food));
    const std::string log = harness.logText();
    EXPECT_NE(log.find("RM::getSound(): Warning! Sound 'Coin' not found."), std::string::npos);
    EXPECT_NE(log.find("RM::getSound(): Warning! Sound 'Eat' not found."), std::string::npos);
}

}  // namespace
