// Records a run of the real game played by a plan, for the replays the tests play back.
//   delvix_record <plan> <recording>
// Run it in the build directory, as the game runs. The log is delvix_record.log there, or the file
// DRAGONFLY_LOG names. The game's own lines (a death's end-of-run
// line) go to standard output, as they do when the game is played; the tool's go to standard error.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "BotBackend.h"
#include "Plan.h"
#include "PlayBot.h"
#include "core/Startup.h"
#include "df/Config.h"
#include "df/DisplayManager.h"
#include "df/GameManager.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <plan> <recording>\n", argv[0]);
        return 2;
    }
    const std::string plan_path = argv[1];
    const std::string recording = argv[2];
    Plan plan;
    std::string error;
    if (!Plan::load(plan_path, plan, error)) {
        std::fprintf(stderr, "delvix_record: %s\n", error.c_str());
        return 2;
    }
    // The recording has no use for sound.
    setenv("ALSOFT_DRIVERS", "null", 1);

    // Exactly what a replay runs with: headless, no sleeps, every other setting at its default.
    df::Config config;
    config.display = "headless";
    config.frame_time = 0;
    config.has_random_seed = true;
    config.random_seed = plan.seed;
    config.record_file = recording;
    const char* log_file = std::getenv("DRAGONFLY_LOG");
    config.log_file = log_file != nullptr && *log_file != '\0' ? log_file : "delvix_record.log";

    PlayBot bot(plan);
    df::DisplayManager::getInstance().setBackend(std::make_unique<BotBackend>(bot));
    df::GameManager& game = df::GameManager::getInstance();
    const int status = runDelvix([&game, &config] { return game.startUp(config); });
    if (status != 0 || bot.hasFailed()) {
        std::fprintf(stderr, "delvix_record: %s: %s; nothing recorded (see %s)\n", plan_path.c_str(),
                     bot.hasFailed() ? bot.getError().c_str() : "the game did not start", config.log_file.c_str());
        std::remove(recording.c_str());
        return 1;
    }
    std::fprintf(stderr, "delvix_record: %s: %d frames, %s\n", recording.c_str(), game.getStepCount(),
                 bot.summary().c_str());
    return 0;
}
