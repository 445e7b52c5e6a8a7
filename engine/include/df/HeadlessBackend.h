#pragma once

#include <map>
#include <vector>

#include "df/Backend.h"

namespace df {

/// A backend with no window: presented frames are counted (unchanged ones too) and the last one
/// drawn kept; input comes from a script of key presses and releases, each due in a given frame.
class HeadlessBackend : public Backend {
public:
    int open(const Config& config) override;
    void close() override;
    void present(const std::vector<DrawnCell>& frame, Color background) override;
    void presentUnchanged() override { ++m_present_count; }
    void pollEvents(int frame, std::vector<WindowEvent>& events) override;

    /// Queues an event to arrive in the input phase of frame `frame` (after earlier ones queued for
    /// the same frame). Events due in frames already past arrive at the next poll.
    void queueEvent(int frame, const WindowEvent& event);
    void queueKeyPress(int frame, Keyboard::Key key);
    void queueKeyRelease(int frame, Keyboard::Key key);
    /// A press in `frame` and its release in the same frame.
    void queueKeyTap(int frame, Keyboard::Key key);
    void queueClose(int frame);

    int getPresentCount() const { return m_present_count; }
    const std::vector<DrawnCell>& getPresented() const { return m_presented; }

private:
    std::multimap<int, WindowEvent> m_script;
    std::vector<DrawnCell> m_presented;
    int m_present_count = 0;
};

}  // namespace df
