#include "platform/sfml/AudioFile.h"

#include <SFML/Audio/InputSoundFile.hpp>

#include <filesystem>
#include <vector>

#include "FileText.h"
#include "platform/sfml/SfmlErrorsMuted.h"

namespace df {

std::string findAudioFileFault(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return "no such file";
    if (!isRegularFile(path)) return "not a file";

    const SfmlErrorsMuted muted;
    sf::InputSoundFile file;
    if (!file.openFromFile(path)) return "not a sound file SFML can read";
    // SFML would play a file cut short as far as it goes, with no word: every sample is read once.
    const sf::Uint64 promised = file.getSampleCount();
    std::vector<sf::Int16> chunk(16384);
    sf::Uint64 found = 0;
    for (sf::Uint64 got = 0; (got = file.read(chunk.data(), chunk.size())) > 0;) found += got;
    if (found < promised) {
        return "cut short: " + std::to_string(found) + " of the " + std::to_string(promised) +
               " samples its header promises";
    }
    return "";
}

}  // namespace df
