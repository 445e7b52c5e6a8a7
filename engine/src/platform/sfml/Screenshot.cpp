/*
 * Turns shots into a PNG and a text file on a background thread. save() queues a shot and starts
 * the thread if there is none, writeWaitingShots() takes shots from the front in order, and
 * finish() lets the queue drain before it joins. The mutex guards the queue and the finishing
 * flag; m_thread itself is used without it, so save() and finish() must not run at the same time
 * on different threads.
 */
#include "platform/sfml/Screenshot.h"

#include <fstream>
#include <utility>

#include <SFML/Graphics/Image.hpp>

#include "FrameText.h"
#include "ScreenshotFiles.h"
#include "df/LogManager.h"
#include "platform/sfml/SfmlErrorsMuted.h"

namespace df::priv {

namespace {

const std::vector<std::string> SCREENSHOT_EXTENSIONS = {".png", ".txt"};

// An image takes RGBA rows from the top: the rows turn over, and blue and red change places.
std::vector<sf::Uint8> toImageOrder(const ScreenshotShot& shot) {
    const size_t row_bytes = static_cast<size_t>(shot.width) * 4;
    std::vector<sf::Uint8> rgba(row_bytes * shot.height);
    if (!shot.pixels) return rgba;
    for (size_t row = 0; row < shot.height; ++row) {
        // With a height of 3, output row 0 reads source row 2 and output row 2 reads source row 0.
        const std::uint8_t* from = shot.pixels.get() + (shot.height - 1 - row) * row_bytes;
        sf::Uint8* to = rgba.data() + row * row_bytes;
        for (size_t at = 0; at < row_bytes; at += 4) {
            to[at] = from[at + 2];
            to[at + 1] = from[at + 1];
            to[at + 2] = from[at];
            to[at + 3] = from[at + 3];
        }
    }
    return rgba;
}

}  // namespace

ScreenshotWriter::~ScreenshotWriter() { finish(); }

bool ScreenshotWriter::save(ScreenshotShot shot) {
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        if (m_waiting.size() >= MAX_WAITING) {
            LogManager::getInstance().writeFrom("DisplayManager",
                                                "Warning! Screenshots are still being written; this one is not taken.");
            return false;
        }
        m_waiting.push_back(std::move(shot));
    }
    if (!m_thread.joinable()) m_thread = std::thread(&ScreenshotWriter::writeWaitingShots, this);
    m_wake.notify_one();
    return true;
}

void ScreenshotWriter::finish() {
    if (!m_thread.joinable()) return;
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        // Set under the lock, so the writer cannot find the flag false, miss the change and then
        // sleep through the notification.
        m_finishing = true;
    }
    m_wake.notify_one();
    m_thread.join();
    // Left true, a writer started by a later save() would quit at its first empty queue and, being
    // still joinable, would not be replaced.
    m_finishing = false;
}

void ScreenshotWriter::writeWaitingShots() {
    std::unique_lock<std::mutex> hold(m_lock);
    for (;;) {
        m_wake.wait(hold, [this] { return m_finishing || !m_waiting.empty(); });
        if (m_waiting.empty()) return;  // finishing, and nothing left
        const ScreenshotShot shot = std::move(m_waiting.front());
        // The slow writing happens unlocked, so save() can queue another shot meanwhile.
        hold.unlock();
        writeScreenshot(shot);
        hold.lock();
        // Only now is its place free: a shot being written still counts as waiting.
        m_waiting.pop_front();
    }
}

std::string writeScreenshot(const ScreenshotShot& shot) {
    LogManager& log = LogManager::getInstance();
    sf::Image picture;
    picture.create(shot.width, shot.height, toImageOrder(shot).data());
    const std::string base = claimScreenshotPath(shot.directory, SCREENSHOT_EXTENSIONS);
    if (base.empty()) {
        tellScreenshotFailure("DisplayManager", "Warning! No screenshot can be written in '" + shot.directory + "'",
                              errno);
        return "";
    }
    bool saved = false;
    {
        const SfmlErrorsMuted muted;  // our own line below says it better
        saved = picture.saveToFile(base + ".png");
    }
    std::ofstream text(base + ".txt", std::ios::binary | std::ios::trunc);
    text << frameToText(shot.frame, shot.columns, shot.rows);
    // Closing flushes what is buffered, so a write that fails late, as on a full disk, shows in
    // the stream's state tested next.
    text.close();
    if (!saved || !text) {
        // errno can be 0 even though a file failed, and the message takes an error code, so EIO
        // stands in.
        const int error = errno != 0 ? errno : EIO;
        releaseScreenshotPath(base, SCREENSHOT_EXTENSIONS);
        tellScreenshotFailure("DisplayManager", "Warning! Screenshot '" + base + "' could not be written", error);
        return "";
    }
    log.writeFrom("DisplayManager", "screenshot saved as '%s.png' and '%s.txt'.", base.c_str(), base.c_str());
    return base;
}

}  // namespace df::priv
