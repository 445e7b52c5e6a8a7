#pragma once

#include <string>

#include "df/Event.h"

namespace df {

extern const char* const VIEW_EVENT;  // "df-view"

/// Addressed to the view objects whose label equals the tag exactly. With the delta flag clear the
/// value replaces the shown value; with it set the value is added.
class EventView : public Event {
public:
    EventView() { setType(VIEW_EVENT); }
    EventView(const std::string& tag, int value, bool delta) : m_tag(tag), m_value(value), m_delta(delta) {
        setType(VIEW_EVENT);
    }

    void setTag(const std::string& tag) { m_tag = tag; }
    std::string getTag() const { return m_tag; }
    void setValue(int value) { m_value = value; }
    int getValue() const { return m_value; }
    void setDelta(bool delta) { m_delta = delta; }
    bool getDelta() const { return m_delta; }

private:
    std::string m_tag;
    int m_value = 0;
    bool m_delta = false;
};

}  // namespace df
