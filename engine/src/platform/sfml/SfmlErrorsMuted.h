#pragma once

#include <streambuf>

namespace df::priv {

/// While it lives, SFML's error messages from this thread are dropped: for a step whose failure
/// gets one log line of our own instead.
class SfmlErrorsMuted {
public:
    SfmlErrorsMuted();
    ~SfmlErrorsMuted();
    SfmlErrorsMuted(const SfmlErrorsMuted&) = delete;
    SfmlErrorsMuted& operator=(const SfmlErrorsMuted&) = delete;

private:
    bool m_muted_in_log = false;
    std::streambuf* m_previous = nullptr;
};

}  // namespace df::priv
