#pragma once

#include <string>

namespace df {

/// Base of every event. Engine event types are strings beginning "df-".
class Event {
public:
    Event() = default;
    virtual ~Event() = default;

    void setType(const std::string& type) { m_type = type; }
    const std::string& getType() const { return m_type; }

private:
    std::string m_type = "df-undefined";
};

}  // namespace df
