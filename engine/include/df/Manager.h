#pragma once

#include <string>

namespace df {

/// Base of the engine's singleton managers: each is started once by the game manager and shut
/// down by it.
class Manager {
public:
    virtual ~Manager() = default;

    /// Returns 0 on success, -1 on failure (having logged why).
    virtual int startUp() {
        m_started = true;
        return 0;
    }
    virtual void shutDown() { m_started = false; }
    bool isStarted() const { return m_started; }
    std::string getType() const { return m_type; }

protected:
    explicit Manager(const std::string& type) : m_type(type) {}
    void setStarted(bool started) { m_started = started; }

private:
    std::string m_type;
    bool m_started = false;
};

}  // namespace df
