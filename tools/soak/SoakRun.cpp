/*
 * Plays one seed in lockstep with the game. Each turn of the loop asks the bot for keys based on
 * the state the last frame left, queues them, runs a single frame and hands the text captured
 * during it to the checks. Comparing the states before and after the frame gives the counts of
 * runs and exits. The bot's map is rebuilt only when the run or the level changes, and the first
 * frame with a fault ends the seed.
 */
#include "SoakRun.h"

#include <algorithm>

#include "ExitPaths.h"
#include "FrameChecks.h"
#include "SoakBot.h"
#include "core/LevelManager.h"
#include "core/Rules.h"
#include "core/Startup.h"
#include "df/GameManager.h"
#include "df/Harness.h"
#include "df/ObjectList.h"
#include "df/WorldManager.h"
#include "player/Player.h"
#include "support/OutputCapture.h"

SoakPosition g_soak_position;

namespace {

const df::Object* levelExit() {
    const df::ObjectList exits = df::WorldManager::getInstance().objectsOfType(EXIT_TYPE);
    return exits.isEmpty() ? nullptr : *exits.begin();
}

/// Keeps the bot's map of the level in step with the game: a new map for each new level.
class LevelMap {
public:
    /// Maps the level when it is new to us; returns false when its exit cannot be reached from
    /// where the player stands now.
    bool follow(int run, int level, const df::Config& config) {
        // The run is compared as well as the level, since a new run can begin on the same level
        // number the last one ended on.
        if (run == m_run && level == m_level) return true;
        m_run = run;
        m_level = level;
        const df::Object* exit = levelExit();
        if (exit == nullptr) return true;  // the frame checks report a level without an exit
        Player* player = LevelManager::getInstance().getPlayer();
        m_paths.build(player, exit, config.columns, config.rows);
        // A negative distance means no path. Later calls for the same level return true early, so
        // an unreachable exit is counted once per level.
        return m_paths.distance(player->getPosition()) >= 0;
    }
    const ExitPaths& paths() const { return m_paths; }

private:
    ExitPaths m_paths;
    int m_run = -1;
    int m_level = -1;
};

std::string where(unsigned int seed, int frame) {
    return "seed " + std::to_string(seed) + " frame " + std::to_string(frame) + ": ";
}

}  // namespace

// Counts are summed, but the two extremes take the larger value: deepest levels 4 and 6 give 6,
// not 10.
void SoakResult::add(const SoakResult& other) {
    frames += other.frames;
    runs_begun += other.runs_begun;
    runs_ended += other.runs_ended;
    exits_taken += other.exits_taken;
    deepest_level = std::max(deepest_level, other.deepest_level);
    most_objects = std::max(most_objects, other.most_objects);
    unreachable_exits += other.unreachable_exits;
    faults.insert(faults.end(), other.faults.begin(), other.faults.end());
}

SoakResult soakSeed(unsigned int seed, int frames, OutputCapture& capture, const std::string& record_file) {
    SoakResult result;
    g_soak_position = {seed, 0};
    {
        std::string config = "random_seed = " + std::to_string(seed) + "\nlog_file = soak.log\n";
        if (!record_file.empty()) config += "record_file = " + record_file + "\n";
        df::Harness harness(config);
        if (!startDelvix([&harness] { return harness.start(); })) {
            result.faults.push_back(where(seed, 0) + "the engine did not start; see soak.log");
            LevelManager::getInstance().reset();
            return result;
        }
        SoakBot bot(seed);
        FrameChecks checks;
        LevelMap map;
        RunState before = RunState::capture();
        // Reading here also empties the capture, so frame 0 is judged on its own output alone. A
        // fault at this point keeps the loop from starting.
        if (!capture.takeNew().empty()) {
            result.faults.push_back(where(seed, 0) + "standard output before the first run");
        }
        for (int frame = 0; frame < frames && result.faults.empty(); ++frame) {
            g_soak_position.frame = frame;
            df::Vector cell;
            if (before.in_run) {
                if (!map.follow(result.runs_begun, before.level, harness.getConfig())) {
                    checks.noteUnreachableExit();
                }
                cell = LevelManager::getInstance().getPlayer()->getPosition();
            }
            // Between runs the map may be empty or left from the last run; chooseKeys then returns
            // before it looks at the paths or the cell.
            for (const BotKey& key : bot.chooseKeys(before.in_run, map.paths(), cell)) {
                if (key.pressed) {
                    harness.pressKey(key.key, harness.nextFrame());
                } else {
                    harness.releaseKey(key.key, harness.nextFrame());
                }
            }
            harness.runFrames(1);
            ++result.frames;
            if (df::GameManager::getInstance().getGameOver()) {
                result.faults.push_back(where(seed, frame) + "the game loop ended");
                break;
            }

            const std::string printed = capture.takeNew();
            for (const std::string& fault : checks.check(before, printed, harness)) {
                result.faults.push_back(where(seed, frame) + fault);
            }
            const RunState now = RunState::capture();
            // A run can end and the next begin within one frame, leaving in_run true on both
            // sides, so the printed text is what tells the end.
            const bool ended = before.in_run && !printed.empty();
            if (ended) ++result.runs_ended;
            if (now.in_run && (!before.in_run || ended)) {
                ++result.runs_begun;
                bot.startRun();
            } else if (now.in_run && now.level > before.level) {
                // Reached only when the same run goes on, so a new run's level is never taken for
                // progress. Going from level 2 to 3 adds one exit.
                result.exits_taken += now.level - before.level;
            }
            result.deepest_level = std::max(result.deepest_level, now.level);
            before = now;
        }
        result.most_objects = checks.getMaxObjects();
        result.unreachable_exits = checks.getUnreachableExits();
    }
    // The engine's shut-down destroyed the objects the level manager points at.
    LevelManager::getInstance().reset();
    return result;
}
