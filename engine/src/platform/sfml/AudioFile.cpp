#include "platform/sfml/AudioFile.h"

#include <SFML/Audio/InputSoundFile.hpp>

#include <vector>

#include "platform/sfml/SfmlErrorsMuted.h"

namespace df::priv {

Result checkAudioFile(const std::string& path) {
    const SfmlErrorsMuted muted;
    sf::InputSoundFile file;
    if (!file.openFromFile(path)) return Result::failure("not a sound file SFML can read");
    // SFML would play a file cut short as far as it goes, with no word: every sample is read once.
    const sf::Uint64 promised = file.getSampleCount();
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
