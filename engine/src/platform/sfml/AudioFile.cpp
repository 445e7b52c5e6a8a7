#include "platform/sfml/AudioFile.h"

#include <SFML/Audio/InputSoundFile.hpp>

#include <vector>

#include "AudioLimits.h"
#include "platform/sfml/SfmlErrorsMuted.h"

namespace df::priv {

Result checkAudioFile(const std::string& path) {
    const SfmlErrorsMuted muted;
    sf::InputSoundFile file;
    if (!file.openFromFile(path)) return Result::failure("not a sound file SFML can read");
    // SFML sizes its buffers from the header: a forged one would take gigabytes.
    const std::string header_fault = audioHeaderFault(file.getSampleRate(), file.getChannelCount());
    if (!header_fault.empty()) return Result::failure(header_fault);
    // SFML would play a file cut short as far as it goes, with no word. A whole file has its last
    // sample: only a file without it is read through, to say how far it goes.
    const sf::Uint64 promised = file.getSampleCount();
    if (promised == 0) return Result::success();
    sf::Int16 last = 0;
    file.seek(promised - 1);
    if (file.read(&last, 1) == 1) return Result::success();
    file.seek(0);
    std::vector<sf::Int16> chunk(16384);
    sf::Uint64 found = 0;
    for (sf::Uint64 got = 0; (got = file.read(chunk.data(), chunk.size())) > 0;) found += got;
    if (found < promised) {
        return Result::failure("cut short: " + std::to_string(found) + " of the " + std::to_string(promised) +
                               " samples its header promises");
    }
    return Result::success();
}

}  // namespace df::priv
