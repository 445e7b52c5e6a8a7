#pragma once

#include <streambuf>

namespace df {

/// While it lives, SFML's error messages are dropped: for a step whose failure gets one log line
/// of our own instead.
class SfmlErrorsMuted {
public:
    SfmlErrorsMuted();
    ~SfmlErrorsMuted();
    SfmlErrorsMuted(const SfmlErrorsMuted&) = delete;
    SfmlErrorsMuted& operator=(const SfmlErrorsMuted&) = delete;

private:
    std::streambuf* m_previous = nullptr;
};

} // namespace df
