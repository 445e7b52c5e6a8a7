#include "platform/sfml/SfmlErrorsMuted.h"

#include <SFML/System/Err.hpp>

#include "platform/sfml/SfmlErrorLog.h"

namespace df::priv {

// SFML's music streams write to sf::err() from their own threads, so while the engine log has it
// its buffer stays in place and drops this thread's lines; swapping it away under a stream that
// is writing would crash.
SfmlErrorsMuted::SfmlErrorsMuted() : m_muted_in_log(SfmlErrorLog::muteThisThread(true)) {
    if (!m_muted_in_log) m_previous = sf::err().rdbuf(nullptr);
}

SfmlErrorsMuted::~SfmlErrorsMuted() {
    if (m_muted_in_log) {
        sf::err().flush();  // a last line without its line end is dropped too
        SfmlErrorLog::muteThisThread(false);
    } else {
        sf::err().rdbuf(m_previous);  // also clears the stream's error state
    }
}

}  // namespace df::priv
