// The question the window asks the X server before it lets SFML read its events: a frame may skip
// the reading only when nothing came, so it must never say "nothing" while an event waits, and it
// must say "nothing" once SFML has read them all, or no frame would save anything.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Event.hpp>

#include "DriverMemoryNotCounted.h"
#include "XvfbWindowTest.h"
#include "platform/sfml/SocketWaiting.h"
#include "platform/sfml/WindowEventsWaiting.h"

// Last: Xlib's macros (None, Status, ...) would break the headers above.
#include <GL/glx.h>
#include <X11/Xlib.h>

namespace {

const char* const TITLE = "Delvix events waiting";

class WindowEventsWaitingTest : public XvfbWindowTest {
protected:
    void SetUp() override { startOnXvfb("delvix-events-waiting-"); }

    /// Reads every event SFML has for the window, as the window does each frame it reads them.
    void readAll(std::vector<sf::Event>& read) {
        sf::Event event;
        while (sfml_window->pollEvent(event)) read.push_back(event);
    }

    /// Checks `done` every few milliseconds, reading the window's events first when `read_first`,
    /// for at most ten seconds.
    bool within10s(const std::function<bool()>& done, bool read_first, std::vector<sf::Event>& read) {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < give_up) {
            if (read_first) {
                readAll(read);
                waiting.dropOthersThan(sfml_window->getSystemHandle());
            }
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    static bool hasKey(const std::vector<sf::Event>& events, sf::Event::EventType type, sf::Keyboard::Key key) {
        for (const sf::Event& event : events)
            if (event.type == type && event.key.code == key) return true;
        return false;
    }

    // Made once the display is up: SFML connects to it as the first window is made.
    std::unique_ptr<sf::RenderWindow> sfml_window;
    df::priv::WindowEventsWaiting waiting;
};

TEST_F(WindowEventsWaitingTest, SaysAKeyCameUntilTheWindowHasReadIt) {
    EXPECT_TRUE(waiting.any()) << "without a connection every frame must read";

    // A window made and closed first, as a switch to fullscreen does, leaves events for itself
    // on the connection that no window reads.
    {
        const DriverMemoryNotCounted not_counted;
        sfml_window = std::make_unique<sf::RenderWindow>(sf::VideoMode(320, 200), "Delvix window gone");
        sfml_window->close();
        sfml_window = std::make_unique<sf::RenderWindow>(sf::VideoMode(320, 200), TITLE);
        ASSERT_TRUE(sfml_window->setActive(true));
    }
    waiting.takeCurrentConnection();
    ASSERT_EQ(focusWindow(TITLE), 0) << "the window never appeared";
    std::vector<sf::Event> read;
    // The window's mapping, focus and first exposes are read; then nothing more comes.
    ASSERT_TRUE(within10s([&] { return !waiting.any(); }, true, read));

    // Nothing is read while waiting: the key stays with the X server until the window reads it.
    ASSERT_EQ(runXdotool("key x"), 0);
    EXPECT_TRUE(within10s([&] { return waiting.any(); }, false, read)) << "the key came unseen";
    std::vector<sf::Event> keys;
    EXPECT_TRUE(within10s([&] { return hasKey(keys, sf::Event::KeyReleased, sf::Keyboard::X); }, true, keys));
    EXPECT_TRUE(hasKey(keys, sf::Event::KeyPressed, sf::Keyboard::X));
    EXPECT_TRUE(within10s([&] { return !waiting.any(); }, true, keys)) << "read, the key still looks waiting";

    // A key the connection read off the socket while it waited for an answer is waiting too,
    // though the socket is empty.
    Display* display = glXGetCurrentDisplay();
    ASSERT_EQ(runXdotool("key y"), 0);
    std::vector<sf::Event> unread;
    ASSERT_TRUE(within10s([&] { return df::priv::socketHasData(ConnectionNumber(display)); }, false, unread));
    XSync(display, False);
    EXPECT_FALSE(df::priv::socketHasData(ConnectionNumber(display)));
    EXPECT_TRUE(waiting.any()) << "the key read by the round trip came unseen";
    std::vector<sf::Event> late_keys;
    EXPECT_TRUE(within10s([&] { return hasKey(late_keys, sf::Event::KeyReleased, sf::Keyboard::Y); }, true, late_keys));
    EXPECT_TRUE(within10s([&] { return !waiting.any(); }, true, late_keys));

    waiting.forget();
    EXPECT_TRUE(waiting.any());
    sfml_window->close();
}

}  // namespace
