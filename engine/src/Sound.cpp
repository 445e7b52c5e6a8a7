/*
 * Counts play requests and passes playback on to the clip it owns, which must not be null.
 */
#include "df/Sound.h"

#include <cassert>
#include <utility>

namespace df {

Sound::Sound(std::string label, std::unique_ptr<SoundClip> clip) : m_label(std::move(label)), m_clip(std::move(clip)) {
    assert(m_clip && "a sound plays a clip its platform loaded");
}

void Sound::play(bool loop) {
    ++m_play_count;
    m_clip->play(loop);
}

void Sound::stop() { m_clip->stop(); }

}  // namespace df
