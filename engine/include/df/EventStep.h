#pragma once

#include "df/Event.h"

namespace df {

extern const char* const STEP_EVENT;  // "df-step"

/// Sent once per frame, first thing in the frame. The step count is 0 in the first frame of the
/// game loop and one more in each later frame; it is never reset.
class EventStep : public Event {
public:
    EventStep() { setType(STEP_EVENT); }
    explicit EventStep(int step_count) : m_step_count(step_count) { setType(STEP_EVENT); }

    void setStepCount(int step_count) { m_step_count = step_count; }
    int getStepCount() const { return m_step_count; }

private:
    int m_step_count = 0;
};

}  // namespace df
