// The title screen: its settings, its keys and the start of a run.
#include <ostream>
#include <string>

#include "core/LevelManager.h"
#include "core/Rules.h"
#include "df/EventKeyboard.h"
#include "df/EventStep.h"
#include "df/EventView.h"
#include "df/GameManager.h"
#include "df/ResourceManager.h"
#include "df/WorldManager.h"
#include "player/Player.h"
#include "support/GameTest.h"
#include "support/NamedCases.h"
#include "ui/CoinsDisplay.h"
#include "ui/GameStart.h"
#include "ui/LivesDisplay.h"
#include "ui/TimeDisplay.h"

namespace {

/// A title screen as start-up puts it up: with its sprite loaded first.
class TitleTest : public GameTest {
protected:
    // The sprite has to be loaded before the title is made: the constructor looks it up by its
    // label, and a title made without it has a null sprite and leaves a warning in the log.
    void SetUp() override {
        GameTest::SetUp();
        df::ResourceManager::getInstance().loadSprite(std::string(ASSETS_DIR) + TITLE_SPRITE_FILE, TITLE_SPRITE_LABEL);
        title = new GameStart();
    }
    GameStart* title = nullptr;
};

TEST_F(TitleTest, CentredViewObjectWithTheTitlePictureListeningToTheKeyboard) {
    EXPECT_EQ(title->getType(), "ViewObject");
    EXPECT_EQ(title->getPosition(), df::Vector(40, 12));
    EXPECT_EQ(title->getAltitude(), 4);
    EXPECT_EQ(title->getSprite(), df::ResourceManager::getInstance().getSprite(TITLE_SPRITE_LABEL));
    EXPECT_EQ(title->getViewString(), "");
    EXPECT_TRUE(title->getBorder());
    harness.runFrames(1);
    // The picture's six letters and 37 blanks on each side fill the 80 columns (37 + 6 + 37), so
    // the text takes columns 37 to 42 around x 40.
    EXPECT_EQ(harness.grid()[12], std::string(37, ' ') + Sandbox::kTitleText + std::string(37, ' '));
    EXPECT_TRUE(harness.cellsWith('-').empty()) << "no border or value drawn";
}

const df::EventKeyboardAction kActions[] = {df::KEY_PRESSED, df::KEY_RELEASED, df::KEY_DOWN};

// Runs each key test once per keyboard action, so a handler that looked at the action and not only
// at the key would fail in one of the three.
class TitleKeyTest : public TitleTest, public ::testing::WithParamInterface<df::EventKeyboardAction> {};

TEST_P(TitleKeyTest, PStartsExactlyOneRunWhateverTheAction) {
    const df::EventKeyboard p(df::Keyboard::P, GetParam());
    EXPECT_EQ(title->eventHandler(&p), 1);
    EXPECT_TRUE(title->hasStartedRun());
    // The title is only marked here and stays a live object until the engine deletes it, which is
    // why the test may go on calling it below.
    EXPECT_TRUE(df::WorldManager::getInstance().isMarkedForDelete(title));
    EXPECT_EQ(LevelManager::getInstance().getLevel(), 1);
    // The held-key report of the same frame: a second run would be a second player (fatal).
    const df::EventKeyboard held(df::Keyboard::P, df::KEY_DOWN);
    // The result is still 1, as the key is taken, but the level stays at 1 and there is still one
    // player.
    EXPECT_EQ(title->eventHandler(&held), 1);
    EXPECT_EQ(countOfType(PLAYER_TYPE), 1);
    EXPECT_EQ(LevelManager::getInstance().getLevel(), 1);
    EXPECT_FALSE(df::GameManager::getInstance().getGameOver());
}

TEST_P(TitleKeyTest, QEndsTheProgramWhateverTheAction) {
    const df::EventKeyboard q(df::Keyboard::Q, GetParam());
    EXPECT_EQ(title->eventHandler(&q), 1);
    EXPECT_TRUE(df::GameManager::getInstance().getGameOver());
    EXPECT_FALSE(title->hasStartedRun());
    // Q ends the program through the game-over flag alone; the title itself is left in the world.
    EXPECT_FALSE(df::WorldManager::getInstance().isMarkedForDelete(title));
}

TEST_P(TitleKeyTest, OtherKeysAreTakenButChangeNothing) {
    for (df::Keyboard::Key key :
         {df::Keyboard::A, df::Keyboard::O, df::Keyboard::R, df::Keyboard::SPACE, df::Keyboard::ESCAPE,
          df::Keyboard::UPARROW, df::Keyboard::NUM0, df::Keyboard::UNDEFINED_KEY}) {
        const df::EventKeyboard other(key, GetParam());
        // Returning 1 says that the event was taken, not that it did something, so the state is
        // checked after the loop.
        EXPECT_EQ(title->eventHandler(&other), 1) << df::Keyboard::keyName(key);
    }
    EXPECT_FALSE(title->hasStartedRun());
    EXPECT_FALSE(df::GameManager::getInstance().getGameOver());
    EXPECT_EQ(countOfType(PLAYER_TYPE), 0);
    EXPECT_TRUE(LevelManager::getInstance().getRooms().empty());
}

INSTANTIATE_TEST_SUITE_P(Actions, TitleKeyTest, ::testing::ValuesIn(kActions));

// A title that has started its run and awaits deletion must still answer Q, so the guard against a
// second run may cover P only.
TEST_F(TitleTest, QAfterPStillEndsTheProgram) {
    const df::EventKeyboard p(df::Keyboard::P, df::KEY_PRESSED);
    const df::EventKeyboard q(df::Keyboard::Q, df::KEY_PRESSED);
    title->eventHandler(&p);
    EXPECT_EQ(title->eventHandler(&q), 1);
    EXPECT_TRUE(df::GameManager::getInstance().getGameOver());
}

TEST_F(TitleTest, OtherEventsAreNotTaken) {
    const df::EventStep step(0);
    const df::EventView view("", 5, false);
    EXPECT_EQ(title->eventHandler(&step), 0);
    EXPECT_EQ(title->eventHandler(&view), 0);
    // The view event carried 5, so a value still at 0 shows that it was not applied.
    EXPECT_EQ(title->getValue(), 0);
}

TEST_F(TitleTest, StartGameBuildsTheLevelThenThePlayerThenTheCounters) {
    // Called directly, without a key event, so that only the order of creation is under test.
    title->startGame();
    LevelManager& levels = LevelManager::getInstance();
    EXPECT_EQ(levels.getTime(), 15);
    ASSERT_TRUE(levels.hasPlayer());
    ASSERT_NE(levels.getLivesDisplay(), nullptr);
    ASSERT_NE(levels.getCoinsDisplay(), nullptr);
    ASSERT_NE(levels.getTimeDisplay(), nullptr);
    // World order is creation order: the level's areas, the player, then lives, coins, time.
    int player_at = -1;
    int lives_at = -1;
    int coins_at = -1;
    int time_at = -1;
    int last_area_at = -1;
    int index = 0;
    // One walk notes each object's index. The index for areas is overwritten at every room, tunnel
    // or exit room, so it ends on the last of them.
    for (df::Object* object : worldObjects()) {
        if (object == static_cast<df::Object*>(levels.getPlayer())) player_at = index;
        if (object == static_cast<df::Object*>(levels.getLivesDisplay())) lives_at = index;
        if (object == static_cast<df::Object*>(levels.getCoinsDisplay())) coins_at = index;
        if (object == static_cast<df::Object*>(levels.getTimeDisplay())) time_at = index;
        const std::string type = object->getType();
        if (type == ROOM_TYPE || type == TUNNEL_TYPE || type == EXIT_ROOM_TYPE) last_area_at = index;
        ++index;
    }
    // A player or counter missing from the world would keep -1 and break this chain of
    // comparisons.
    EXPECT_LT(last_area_at, player_at);
    EXPECT_LT(player_at, lives_at);
    EXPECT_LT(lives_at, coins_at);
    EXPECT_LT(coins_at, time_at);
}

// One press of P, let go either in the frame of the press or four frames later.
struct PFrameCase {
    const char* name;
    bool release_in_same_frame;
};

DELVIX_CASE_PRINTS_AS_ITS_NAME(PFrameCase)

class PFrameTest : public TitleTest, public ::testing::WithParamInterface<PFrameCase> {};

// Frames count from 0: frame 0 shows the title, P goes down in frame 1, and that same frame must
// already show the player and the counters.
TEST_P(PFrameTest, TheFrameOfThePressShowsTheRunAndNoTitle) {
    harness.runFrames(1);
    ASSERT_TRUE(rowShows(harness, 12, Sandbox::kTitleText));
    harness.pressKey(df::Keyboard::P, 1);
    const int release_frame = GetParam().release_in_same_frame ? 1 : 5;
    harness.releaseKey(df::Keyboard::P, release_frame);
    harness.runFrames(1);
    EXPECT_EQ(countOfType(PLAYER_TYPE), 1);
    // The D of the title's picture stands for the whole title, since the counters' texts have no
    // capital D.
    EXPECT_TRUE(harness.cellsWith('D').empty()) << "no title in the frame of the press";
    EXPECT_TRUE(rowShows(harness, 1, " Time 15 "));
    EXPECT_TRUE(rowShows(harness, 1, " Lives 3 "));
    EXPECT_TRUE(rowShows(harness, 1, " Coins 0 "));
    EXPECT_EQ(harness.cellsWith('p').size(), 1u);
    // These are frames 2 to 7, which takes the held case past its release in frame 5.
    harness.runFrames(6);
    EXPECT_EQ(countOfType(PLAYER_TYPE), 1) << "holding P starts nothing more";
    EXPECT_EQ(LevelManager::getInstance().getLevel(), 1);
    EXPECT_EQ(countOfType(VIEW_OBJECT_TYPE), 3) << "the three counters; no title screen";
}

INSTANTIATE_TEST_SUITE_P(Presses, PFrameTest, ::testing::Values(PFrameCase{"Tap", true}, PFrameCase{"Held", false}),
                         caseName<PFrameCase>);

// With Q tapped in frame 2, the loop stops after frames 0, 1 and 2, hence three steps although ten
// were asked for. The grid still shows the title because that last frame was drawn in full.
TEST_F(TitleTest, QIsSeenAfterItsFrameIsComplete) {
    harness.tapKey(df::Keyboard::Q, 2);
    harness.runFrames(10);
    EXPECT_EQ(df::GameManager::getInstance().getStepCount(), 3);
    EXPECT_TRUE(rowShows(harness, 12, Sandbox::kTitleText));
}

}  // namespace

namespace {

// Built on GameTest and not TitleTest, so nothing loads the sprite, although its file lies in the
// sandbox. The title must then draw nothing and still listen for P.
TEST_F(GameTest, WithoutItsPictureTheTitleIsBlankAndPStillStartsARun) {
    auto* title = new GameStart();
    EXPECT_EQ(title->getSprite(), nullptr);
    EXPECT_NE(harness.logText().find("Object::setSprite(): Warning! Sprite 'gamestart' not found"), std::string::npos);
    harness.runFrames(1);
    EXPECT_TRUE(harness.frame().empty());
    harness.tapKeyNext(df::Keyboard::P);
    harness.runFrames(1);
    EXPECT_EQ(countOfType(PLAYER_TYPE), 1);
}

}  // namespace
