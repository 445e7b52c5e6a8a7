// The seam between the core and its platform, as a program of the core alone sees it: this test
// program links the headless platform, which has no display of its own and plays in silence.
#include <gtest/gtest.h>

#include <string>

#include "TestFiles.h"
#include "df/Config.h"
#include "df/DisplayManager.h"
#include "df/GameManager.h"
#include "df/Harness.h"
#include "df/LogManager.h"
#include "df/Music.h"
#include "df/Platform.h"
#include "df/ResourceManager.h"
#include "df/Sound.h"

namespace {

TEST(PlatformTest, OnlyTheDisplayKindsTheProgramHasCanBeNamed) {
    EXPECT_NE(df::findDisplayKind("headless"), nullptr);
    EXPECT_EQ(df::findDisplayKind("window"), nullptr);
    EXPECT_EQ(df::displayKindNames(), "headless");

    df::Config config;
    config.parse("display = window\n", "df-config.txt");
    ASSERT_EQ(config.warnings.size(), 1u);
    EXPECT_EQ(config.warnings[0], "df-config.txt line 1: bad value 'window' for key 'display'; default kept");
}

TEST(PlatformTest, AStartOnADisplayTheProgramLacksFailsWithOneLineNamingTheOnesItHas) {
    df::Config config;
    config.log_file = "test.log";
    df::LogManager::getInstance().setCapture(true);
    EXPECT_EQ(df::GameManager::getInstance().startUp(config), -1);
    const std::string log = df::LogManager::getInstance().getCaptured();
    df::GameManager::getInstance().shutDown();
    df::LogManager::getInstance().setCapture(false);
    EXPECT_NE(log.find("DisplayManager: Error! No display 'window' can be made here; this program has headless\n"),
              std::string::npos)
        << log;
}

// Silent audio loads whatever file is there and plays nothing; its musics have no stream for the
// game to set a volume on.
TEST(PlatformTest, WithoutAudioOfItsOwnEveryFileLoadsAndPlaysInSilence) {
    TestFiles files;
    df::Harness harness;
    ASSERT_EQ(harness.start(), 0);
    df::ResourceManager& resources = df::ResourceManager::getInstance();
    const std::string text = files.write("not-audio.wav", "no sound at all");
    ASSERT_EQ(resources.loadSound(text, "Quiet"), 0) << harness.logText();
    ASSERT_EQ(resources.loadMusic(text, "Hush"), 0) << harness.logText();
    resources.getSound("Quiet")->play(false);
    EXPECT_EQ(resources.getSound("Quiet")->getPlayCount(), 1);
    resources.getMusic("Hush")->play(true);
    EXPECT_EQ(resources.getMusic("Hush")->getMusic(), nullptr);
}

// A display kind may bring an audio of its own; one that names none plays the platform's.
class RefusingAudio : public df::AudioBackend {
public:
    df::Result loadSound(const std::string&, int, std::unique_ptr<df::SoundClip>&) override {
        return df::Result::failure("the kind's own audio");
    }
    df::Result openMusic(const std::string&, std::unique_ptr<df::MusicStream>&) override {
        return df::Result::failure("the kind's own audio");
    }
};

std::unique_ptr<df::AudioBackend> makeRefusingAudio() { return std::make_unique<RefusingAudio>(); }

TEST(PlatformTest, ADisplayKindThatNamesItsAudioGetsItAndOthersThePlatformsSilence) {
    std::unique_ptr<df::SoundClip> clip;
    const df::DisplayKind own{"own", nullptr, &makeRefusingAudio};
    const df::Result refused = df::makeAudioFor(&own)->loadSound("any.wav", 1, clip);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.reason(), "the kind's own audio");

    TestFiles files;
    const std::string text = files.write("not-audio.wav", "no sound at all");
    for (const df::DisplayKind* kind :
         {df::findDisplayKind("headless"), static_cast<const df::DisplayKind*>(nullptr)}) {
        EXPECT_TRUE(df::makeAudioFor(kind)->loadSound(text, 1, clip)) << (kind ? kind->name : "no kind");
    }
}

TEST(PlatformTest, TheDisplayNamesTheKindItOpenedUntilItShutsDown) {
    df::Harness harness;
    ASSERT_EQ(harness.start(), 0);
    df::DisplayManager& display = df::DisplayManager::getInstance();
    ASSERT_NE(display.getDisplayKind(), nullptr);
    EXPECT_STREQ(display.getDisplayKind()->name, "headless");
    display.shutDown();
    EXPECT_EQ(display.getDisplayKind(), nullptr);
}

}  // namespace
