/*
 * Plays, stops and pauses one labelled music by passing each call to the stream it holds, which
 * must not be null.
 */
#include "df/Music.h"

#include <cassert>
#include <utility>

namespace df {

Music::Music(std::string label, std::unique_ptr<MusicStream> stream)
    : m_label(std::move(label)), m_stream(std::move(stream)) {
    assert(m_stream && "a music plays a stream its platform opened");
}

void Music::play(bool loop) { m_stream->play(loop); }

void Music::stop() { m_stream->stop(); }

void Music::pause() { m_stream->pause(); }

}  // namespace df
