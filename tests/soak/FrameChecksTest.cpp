// The soak's frame checks: quiet through real play, and each rule caught when broken.
#include <ostream>
#include <string>
#include <vector>

#include "ExitPaths.h"
#include "FrameChecks.h"
#include "core/LevelManager.h"
#include "core/Rules.h"
#include "core/Startup.h"
#include "df/Color.h"
#include "df/DisplayManager.h"
#include "df/ObjectList.h"
#include "df/WorldManager.h"
#include "dungeon/Room.h"
#include "player/Coin.h"
#include "player/Exit.h"
#include "player/Item.h"
#include "player/Player.h"
#include "support/GameTest.h"
#include "support/NamedCases.h"
#include "support/OutputCapture.h"
#include "ui/LivesDisplay.h"
#include "ui/TimeDisplay.h"

namespace {

/// The real game started as the program starts it, its title screen up.
class FrameChecksTest : public SandboxTest {
protected:
    void SetUp() override {
        SandboxTest::SetUp();
        ASSERT_TRUE(startDelvix([this] { return harness.start(); }));
    }

    /// Runs frames, checking each as the soak does; the faults of all of them. Standard output
    /// is captured only while the frames run, so test failures still print.
    std::vector<std::string> play(int frames) {
        std::vector<std::string> faults;
        OutputCapture capture;
        for (int i = 0; i < frames; ++i) {
            const RunState before = RunState::capture();
            harness.runFrames(1);
            const std::string frame_printed = capture.takeNew();
            printed += frame_printed;
            for (const std::string& fault : checks.check(before, frame_printed, harness)) {
                faults.push_back(fault);
            }
        }
        return faults;
    }

    /// Walks the player onto the level's exit along the bot's map, checking every frame.
    std::vector<std::string> walkToExit() {
        const df::Object* exit = *df::WorldManager::getInstance().objectsOfType(EXIT_TYPE).begin();
        Player* player = LevelManager::getInstance().getPlayer();
        ExitPaths paths;
        paths.build(player, exit, 80, 24);
        std::vector<std::string> faults;
        int dx = 0;
        int dy = 0;
        for (int guard = 0; guard < 200 && paths.stepToward(player->getPosition(), dx, dy); ++guard) {
            harness.tapKeyNext(dx > 0   ? df::Keyboard::RIGHTARROW
                               : dx < 0 ? df::Keyboard::LEFTARROW
                               : dy > 0 ? df::Keyboard::DOWNARROW
                                        : df::Keyboard::UPARROW);
            for (const std::string& fault : play(1)) faults.push_back(fault);
        }
        return faults;
    }

    FrameChecks checks;
    std::string printed;
};

TEST_F(FrameChecksTest, ARealRunThroughAnExitToItsDeathAndTheNextRunBreaksNoRule) {
    EXPECT_TRUE(play(3).empty());
    harness.tapKeyNext(df::Keyboard::P);
    EXPECT_TRUE(play(1).empty());
    ASSERT_TRUE(LevelManager::getInstance().hasPlayer());

    EXPECT_EQ(walkToExit(), std::vector<std::string>());
    EXPECT_EQ(LevelManager::getInstance().getLevel(), 2) << "the walk took the exit";

    // Idle until the clock and then the lives run out.
    EXPECT_EQ(play(1500), std::vector<std::string>());
    EXPECT_FALSE(LevelManager::getInstance().hasPlayer());
    EXPECT_NE(printed.find("You died"), std::string::npos) << printed;

    harness.tapKeyNext(df::Keyboard::P);
    EXPECT_EQ(play(5), std::vector<std::string>());
    EXPECT_TRUE(LevelManager::getInstance().hasPlayer());
}

/// One broken rule: what is done to the world after a clean frame, and the fault it must give.
struct BrokenRule {
    const char* name;
    bool in_run;           // broken during a run, or on the title screen before the first
    void (*breakWorld)();  // may be none
    bool pretend_run;      // the frame before is taken to have been in a run
    const char* printed;   // what the game is taken to have printed in the frame
    const char* fault;     // a part of the fault expected
};

DELVIX_CASE_PRINTS_AS_ITS_NAME(BrokenRule)

const char* const kRightEndLine = "You died \xE2\x80\x94 0 coins; 0 time survived; 1 max level reached.\n";

const BrokenRule kBrokenRules[] = {
    {"second_player", true, [] { (new df::Object())->setType(PLAYER_TYPE); }, false, "",
     "2 players in the world in a run"},
    {"player_outside_every_area", true,
     [] { LevelManager::getInstance().getPlayer()->setPosition(df::Vector(-5, -5)); }, false, "",
     "the player's box lies in no area"},
    {"second_exit", true, [] { new Exit(df::Vector(1, 1)); }, false, "", "2 exits and 1 exit rooms"},
    {"counter_holds_another_value", true, [] { LevelManager::getInstance().getLivesDisplay()->setValue(9); }, false, "",
     "'Lives' counter holds 9 but the game has 3"},
    {"value_not_yet_drawn", true, [] { LevelManager::getInstance().getPlayer()->setCoins(7); }, false, "",
     "the frame does not show \"| Coins 7 |\""},
    {"second_counter", true, [] { new TimeDisplay(); }, false, "", "2 'Time' counters in a run"},
    {"area_not_of_the_level", true, [] { new Room(df::Vector(5, 5), 3, 3, false); }, false, "",
     "areas in the world but"},
    {"item_more_than_the_level_had", true, [] { new Coin(df::Vector(1, 1), 1); }, false, "", "the level's items grew"},
    {"object_the_game_never_makes", true, [] { (new df::Object())->setType("Stray"); }, false, "",
     "an object the game does not know: 'Stray'"},
    {"end_line_against_the_counters", true, nullptr, false,
     "You died \xE2\x80\x94 5 coins; 0 time survived; 1 max level reached.\n", "end line \""},
    {"end_line_without_its_log_block", true, nullptr, false, kRightEndLine, "the log lacks the end block"},
    {"output_on_the_title_screen", false, nullptr, false, "hello\n", "standard output outside a run's end"},
    {"item_left_on_the_title_screen", false, [] { new Coin(df::Vector(1, 1), 1); }, false, "",
     "between runs the world holds 2 objects"},
    {"areas_listed_between_runs", false,
     [] { LevelManager::getInstance().addRoom(new Room(df::Vector(5, 5), 3, 3, false)); }, false, "",
     "the level manager lists areas between runs"},
    {"run_ended_without_its_line", false, nullptr, true, "", "the run ended without an end line"},
};

/// Whether one of the faults holds the text.
bool hasFault(const std::vector<std::string>& faults, const std::string& text) {
    for (const std::string& fault : faults) {
        if (fault.find(text) != std::string::npos) return true;
    }
    return false;
}

TEST_F(FrameChecksTest, TheExitMustShowExactlyWhileItsAreaIsDiscovered) {
    harness.tapKeyNext(df::Keyboard::P);
    ASSERT_EQ(play(1), std::vector<std::string>());
    auto* exit = static_cast<Item*>(*df::WorldManager::getInstance().objectsOfType(EXIT_TYPE).begin());

    // Something that draws an 'E' where the exit lies, its room still hidden.
    struct FalseExit : df::Object {
        int draw() override { return df::DisplayManager::getInstance().drawCh(getPosition(), 'E', df::WHITE); }
    };
    auto* false_exit = new FalseExit();
    false_exit->setPosition(exit->getPosition());
    EXPECT_TRUE(hasFault(play(1), "the exit is drawn before its area is discovered"));
    df::WorldManager::getInstance().markForDelete(false_exit);

    // The room discovered, and the exit drawn as something else.
    LevelManager::getInstance().roomAt(exit->getPosition())->setDiscovered(true);
    exit->setCharacter('?');
    EXPECT_TRUE(hasFault(play(1), "the exit's area is discovered but the exit is not drawn"));
    exit->setCharacter('E');
    EXPECT_EQ(play(1), std::vector<std::string>());
}

class BrokenRuleTest : public FrameChecksTest, public ::testing::WithParamInterface<BrokenRule> {};

TEST_P(BrokenRuleTest, IsCaught) {
    const BrokenRule& rule = GetParam();
    if (rule.in_run) harness.tapKeyNext(df::Keyboard::P);
    ASSERT_EQ(play(1), std::vector<std::string>()) << "the frame before is clean";
    ASSERT_EQ(LevelManager::getInstance().hasPlayer(), rule.in_run);

    if (rule.breakWorld != nullptr) rule.breakWorld();
    RunState before = RunState::capture();
    if (rule.pretend_run) before.in_run = true;
    const std::vector<std::string> faults = checks.check(before, rule.printed, harness);
    EXPECT_TRUE(hasFault(faults, rule.fault))
        << "expected a fault with \"" << rule.fault << "\"; got " << ::testing::PrintToString(faults);
}

INSTANTIATE_TEST_SUITE_P(FrameChecks, BrokenRuleTest, ::testing::ValuesIn(kBrokenRules), caseName<BrokenRule>);

}  // namespace
