/*
 * Starts the engine's managers, runs the frame loop and closes everything again. Nothing runs
 * until startUp() has succeeded. Each frame sends a step event, takes input, updates and draws the
 * world, then gives the world's checksum to the recorder and the replayer, where there are any.
 * Whatever ends the game sets m_game_over, which the loop tests around each frame; m_run_status is
 * what run() then returns, so a replay that fails or was cut short sets both.
 */
#include "df/GameManager.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <utility>

#include "df/DisplayManager.h"
#include "df/EventStep.h"
#include "df/FramePacer.h"
#include "df/InputManager.h"
#include "df/LogManager.h"
#include "df/ResourceManager.h"
#include "df/StopSignals.h"
#include "df/WorldChecksum.h"
#include "df/WorldManager.h"

namespace df {

namespace {

// What the recording would overwrite among the files the game reads and writes, or "" when none.
std::string recordFileClash(const Config& config) {
    // The paths are compared as files, not as text, so "a.txt" and "./a.txt" clash. A path that
    // leads to no file gives an error and false, which counts as no clash.
    const std::pair<std::string, const char*> read_files[] = {
        {config.config_file, "the configuration file"},
        {config.replay_file, "the replay file"},
        {LogManager::getInstance().getPath(), "the log file"},
        {config.font_file, "the font file"},
    };
    for (const auto& [path, what] : read_files) {
        std::error_code no_such_file;
        if (!path.empty() && std::filesystem::equivalent(config.record_file, path, no_such_file)) return what;
    }
    return "";
}

}  // namespace

GameManager::GameManager() : Manager("GameManager") {}

GameManager& GameManager::getInstance() {
    static GameManager instance;
    return instance;
}

int GameManager::startUp() { return startUp(Config::fromEnvironment()); }

// Clears what an earlier run left, so the one instance can be started again. The log opens first
// because every later step reports to it. The first failure returns -1 and leaves the managers
// already started for shutDown() to close.
int GameManager::startUp(const Config& config) {
    m_config = config;
    m_game_over = false;
    m_run_status = 0;
    m_step_count = 0;
    m_recorder.reset();
    m_replayer.reset();
    m_stop_signal = 0;
    StopSignals::install();

    LogManager& log = LogManager::getInstance();
    log.startUp(config.log_file);
    for (const std::string& warning : config.warnings) log.writeFrom("Config", "%s", warning.c_str());
    if (!loadReplay()) return -1;

    if (DisplayManager::getInstance().startUp(config) != 0) {
        log.writeFrom("GameManager::startUp()", "Error! DisplayManager failed to start");
        return -1;
    }
    if (InputManager::getInstance().startUp() != 0) {
        log.writeFrom("GameManager::startUp()", "Error! InputManager failed to start");
        return -1;
    }
    if (ResourceManager::getInstance().startUp() != 0) {
        log.writeFrom("GameManager::startUp()", "Error! ResourceManager failed to start");
        return -1;
    }
    WorldManager& world = WorldManager::getInstance();
    if (world.startUp() != 0) {
        log.writeFrom("GameManager::startUp()", "Error! WorldManager failed to start");
        return -1;
    }
    // The world starts out as large as the window, one unit to a cell: 80 x 24 cells give a box of
    // 80 by 24 units at the origin.
    const Box whole_window(Vector(0.0f, 0.0f), static_cast<float>(config.columns), static_cast<float>(config.rows));
    world.setBoundary(whole_window);
    world.setView(whole_window);

    // A replay's seed, set below, wins over the configured one, because the game must draw the
    // same random numbers again. Without either, the time decides.
    unsigned int seed = config.has_random_seed ? config.random_seed : static_cast<unsigned int>(std::time(nullptr));
    if (m_replayer) {
        seed = m_replayer->getSeed();
        log.writeFrom("GameManager::startUp()", "Replaying %s: %d frames, seed %u", m_replayer->getPath().c_str(),
                      m_replayer->getFrameCount(), seed);
        // A recording of no frames is over before it starts.
        if (m_replayer->getFrameCount() == 0) m_game_over = true;
        // The -1 says that no frame was played. run() then skips its loop and returns the status
        // set here.
        if (m_replayer->getFrameCount() == 0 && m_replayer->isCutShort()) endCutReplay(-1);
    }
    // Seeded after the managers have started, so a random number drawn during their start-up would
    // not shift the game's own sequence.
    std::srand(seed);
    // The clash is looked for before the recording is opened, while the other file is still whole.
    // A clash or a failed open costs only the recording: the game runs on with m_recorder empty.
    const std::string clash = config.record_file.empty() ? "" : recordFileClash(config);
    if (!clash.empty()) {
        log.writeFrom("Recorder", "record_file %s is %s; this run is not recorded", config.record_file.c_str(),
                      clash.c_str());
    } else if (!config.record_file.empty()) {
        m_recorder = std::make_unique<Recorder>();
        const Result opened = m_recorder->open(config.record_file, seed);
        if (opened) {
            log.writeFrom("GameManager::startUp()", "Recording to %s, seed %u", config.record_file.c_str(), seed);
        } else {
            log.writeFrom("Recorder", "%s", opened.reason().c_str());
            m_recorder.reset();
        }
    }

    log.writeFrom("GameManager::startUp()", "Started, %d x %d cells, frame time %d ms", config.columns, config.rows,
                  config.frame_time);
    setStarted(true);
    return 0;
}

// Closes the managers in the reverse of their starting order, the log last so that the others can
// still write to it. It does not ask isStarted(), so it also clears up after a startUp() that
// failed halfway.
void GameManager::shutDown() {
    if (m_recorder) m_recorder->close();
    m_recorder.reset();
    m_replayer.reset();
    // Objects go first: their destructors may still use the other managers.
    WorldManager::getInstance().shutDown();
    ResourceManager::getInstance().shutDown();
    InputManager::getInstance().shutDown();
    DisplayManager::getInstance().shutDown();
    if (LogManager::getInstance().isStarted()) {
        LogManager::getInstance().writeFrom("GameManager::shutDown()", "Stopped after %d frames", m_step_count);
    }
    LogManager::getInstance().shutDown();
    setStarted(false);
    // Everything is closed: a run stopped from outside now ends as the signal would have ended it.
    StopSignals::endIfCaught();
    StopSignals::uninstall();
}

int GameManager::run() {
    if (!isStarted()) return 0;  // no frame would run, so nothing could ever end the loop
    FramePacer pacer(m_config.frame_time);
    // Started before the first frame, so that frame's work counts towards its time: with 30 ms a
    // frame, 12 ms of work leaves 18 ms of sleep.
    pacer.start();
    while (!m_game_over) {
        runFrame();
        // Leaves before the wait, so a finished game does not sleep out its last frame.
        if (m_game_over) break;
        pacer.waitForNextFrame();
        // runFrame() has already moved the count on, so the last frame played is one less.
        noticeStopSignal(m_step_count - 1);  // one that came during the sleep starts no new frame
    }
    return m_run_status;
}

// Plays one frame. Objects get the step event before the frame's keys, and the checksum is taken
// once update and drawing are over. The count moves last, so that input, stop signal and checksum
// of a frame all carry the same number.
void GameManager::runFrame() {
    if (!isStarted()) return;
    WorldManager& world = WorldManager::getInstance();
    DisplayManager& display = DisplayManager::getInstance();

    const EventStep step(m_step_count);
    world.onEvent(&step);
    display.swapBuffers();
    InputManager::getInstance().getInput();
    world.update();
    world.draw();
    display.finishFrame();
    // Must come before checkWorld(), which looks at m_stop_signal to tell a replay stopped from
    // outside from a game that ended too early.
    noticeStopSignal(m_step_count);
    checkWorld();
    ++m_step_count;
}

// Acts once a run: the first signal seen is kept and logged, and later calls return at once.
void GameManager::noticeStopSignal(int last_frame) {
    if (m_stop_signal != 0 || StopSignals::caught() == 0) return;
    m_stop_signal = StopSignals::caught();
    m_game_over = true;
    LogManager::getInstance().writeFrom("GameManager", "%s received; the game ends after frame %d",
                                        StopSignals::name(m_stop_signal), last_frame);
}

// Having no replay file is a success that leaves m_replayer empty; false means that a named
// recording could not be loaded.
bool GameManager::loadReplay() {
    if (m_config.replay_file.empty()) return true;
    RecordingFile recording;
    const Result loaded = RecordingFile::load(m_config.replay_file, recording);
    if (!loaded) {
        LogManager::getInstance().writeFrom("Replay", "%s", loaded.reason().c_str());
        // No window opens and nothing plays: whoever started the replay is told why.
        std::fprintf(stderr, "Replay: %s\n", loaded.reason().c_str());
        return false;
    }
    m_replayer = std::make_unique<Replayer>(std::move(recording), m_config.replay_file);
    return true;
}

// One checksum serves both sides, so a replay can itself be recorded. Without a recorder or a
// replayer it is not computed at all.
void GameManager::checkWorld() {
    if (!m_recorder && !m_replayer) return;
    const std::uint64_t checksum = WorldChecksum::ofWorld();
    // A recording that cannot go on is dropped and the game continues. When it is full, the
    // present frame did not fit: at frame 100 the log names frame 99 as the last.
    if (m_recorder && !m_recorder->recordChecksum(m_step_count, checksum)) {
        if (m_recorder->isFull()) {
            LogManager::getInstance().writeFrom(
                "Recorder", "%s holds the %ju bytes a recording may; the recording ends after frame %d",
                m_recorder->getPath().c_str(), RecordingFile::MAX_BYTES, m_step_count - 1);
        } else {
            LogManager::getInstance().writeFrom("Recorder", "writing %s failed at frame %d; the recording stops there",
                                                m_recorder->getPath().c_str(), m_step_count);
        }
        m_recorder.reset();
    }
    if (!m_replayer) return;
    // A match with frames still to come is the normal case and needs nothing, unless the game is
    // already over.
    switch (m_replayer->check(m_step_count, checksum)) {
        case Replayer::Verdict::Match:
            if (!m_game_over) break;
            // The recording goes on, so the game would have too, unless someone closed the window
            // or stopped the game from outside.
            if (m_stop_signal != 0) {
                LogManager::getInstance().writeFrom("GameManager", "Replay of %s stopped by %s at frame %d of %d",
                                                    m_replayer->getPath().c_str(), StopSignals::name(m_stop_signal),
                                                    m_step_count, m_replayer->getFrameCount());
                break;
            }
            if (!m_replayer->isClosedByPlatform()) {
                // Frames count from 0, so a recording of 100 frames goes on to frame 99.
                failReplay("the game ended at frame " + std::to_string(m_step_count) +
                           ", but the recording goes on to frame " + std::to_string(m_replayer->getFrameCount() - 1));
                break;
            }
            LogManager::getInstance().writeFrom("GameManager", "Replay of %s closed at frame %d of %d",
                                                m_replayer->getPath().c_str(), m_step_count,
                                                m_replayer->getFrameCount());
            break;
        case Replayer::Verdict::Finished:
            // All that was recorded has matched, but the run was not whole, so it must not end
            // with the status of a full replay.
            if (m_replayer->isCutShort()) {
                endCutReplay(m_step_count);
                break;
            }
            // The count has not moved yet: after frame 99, 100 frames have been played.
            LogManager::getInstance().writeFrom("GameManager", "Replay of %s finished after %d frames",
                                                m_replayer->getPath().c_str(), m_step_count + 1);
            m_game_over = true;
            break;
        case Replayer::Verdict::Mismatch:
            // The text is complete before failReplay() runs, which matters because that call
            // destroys the replayer the recorded checksum comes from.
            failReplay("the world differs at frame " + std::to_string(m_step_count) + ": recorded " +
                       RecordingFile::checksumText(m_replayer->getChecksum(m_step_count)) + ", now " +
                       RecordingFile::checksumText(checksum));
    }
}

// Ends the run with status 1 at the first difference. The message is built first, since it needs
// the replayer's path; callers must not use m_replayer afterwards.
void GameManager::failReplay(const std::string& difference) {
    const std::string message = m_replayer->getPath() + ": " + difference;
    LogManager& log = LogManager::getInstance();
    log.writeFrom("Replay", "%s", message.c_str());
    log.flush();
    // Whoever ran the replay learns at once why it stopped.
    std::fprintf(stderr, "Replay: %s\n", message.c_str());
    // Nothing more is compared: the replay is over, and so is the game.
    m_replayer.reset();
    m_game_over = true;
    m_run_status = 1;
}

// Unlike failReplay(), this keeps m_replayer and sets a status of its own. A negative last_frame
// means that nothing was played, which changes the message.
void GameManager::endCutReplay(int last_frame) {
    const std::string message =
        last_frame < 0 ? m_replayer->getPath() + " was cut short before its first frame; nothing was played"
                       : m_replayer->getPath() + " was cut short after frame " + std::to_string(last_frame) +
                             "; the replay ends there";
    LogManager& log = LogManager::getInstance();
    log.writeFrom("Replay", "%s", message.c_str());
    log.flush();
    // The player learns the run was not whole, where a script sees it too.
    std::fprintf(stderr, "Replay: %s\n", message.c_str());
    m_game_over = true;
    m_run_status = CUT_REPLAY_STATUS;
}

// Ends the process with status 1 and does not return. The message goes out first, then the
// recorder is closed, so that both outlast the exit.
void GameManager::endAtOnce(const char* component, const std::string& message) {
    LogManager& log = LogManager::getInstance();
    log.writeFrom(component, "%s", message.c_str());
    log.flush();
    std::fprintf(stderr, "%s: %s\n", component, message.c_str());
    if (m_recorder) m_recorder->close();
    // std::_Exit() need not write out buffered streams, so all open output is flushed here.
    std::fflush(nullptr);
    // Nothing shuts down on this way out, so a platform puts back what it changed (a terminal's
    // mode) here; what it held of standard error, the line above, comes out then.
    StopSignals::runEmergencyRestores();
    // The managers' destructors would still talk to what is gone (a display's dead connection).
    std::_Exit(1);
}

}  // namespace df
