/*
 * Forwards the engine's music calls to the streamed track it owns.
 */
#include "platform/sfml/SfmlMusic.h"

#include <utility>

namespace df::priv {

SfmlMusic::SfmlMusic(std::unique_ptr<StreamedTrack> track) : m_track(std::move(track)) {}

void SfmlMusic::play(bool loop) {
    // Set on each play, so an earlier call's looping does not linger.
    m_track->setLoop(loop);
    m_track->play();
}

void SfmlMusic::stop() { m_track->stop(); }

void SfmlMusic::pause() { m_track->pause(); }

}  // namespace df::priv
