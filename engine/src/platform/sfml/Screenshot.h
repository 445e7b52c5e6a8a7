#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "df/Backend.h"

namespace df::priv {

/// A window's picture read back for a screenshot, with the frame's cells for the text beside it.
struct ScreenshotShot {
    unsigned int width = 0;
    unsigned int height = 0;
    std::unique_ptr<std::uint8_t[]> pixels;  // BGRA, rows from the bottom up, as OpenGL reads them
    std::vector<DrawnCell> frame;
    int columns = 0;
    int rows = 0;
    std::string directory;  // where the files go
};

/// Saves screenshots on a thread of its own: encoding a picture of a big window takes seconds,
/// which the game's thread must not wait for. Each shot becomes the next numbered PNG in its
/// directory and the frame's cells beside it as a ".txt" of the same name (both names claimed
/// before anything is written); the log says where they went, or why they could not be written,
/// in which case neither file is left behind.
class ScreenshotWriter {
public:
    /// How many shots may wait to be written; a further one is dropped with a log line, so a held
    /// F12 cannot fill the memory with pictures.
    static constexpr size_t MAX_WAITING = 2;

    ScreenshotWriter() = default;
    /// Finishes every shot still waiting.
    ~ScreenshotWriter();
    ScreenshotWriter(const ScreenshotWriter&) = delete;
    ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

    /// Hands `shot` to the writing thread and returns at once. False, having logged why, when
    /// MAX_WAITING shots wait already.
    bool save(ScreenshotShot shot);
    /// Waits until every shot handed over is written (or has failed).
    void finish();

private:
    void writeWaitingShots();

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<ScreenshotShot> m_waiting;
    std::thread m_thread;
    bool m_finishing = false;
};

/// Writes one shot as ScreenshotWriter does, on the calling thread. Returns the path both files
/// share, without extension ("" on failure).
std::string writeScreenshot(const ScreenshotShot& shot);

}  // namespace df::priv
