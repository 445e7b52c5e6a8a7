// Writes the game's music and sounds into the folder named on the command line.
//   delvix_synth <assets folder>
#include <cstdio>
#include <string>
#include <vector>

#include "Effects.h"
#include "Music.h"
#include "Wave.h"

namespace {

struct Asset {
    const char* file;
    std::vector<float> (*render)();
};

const Asset kAssets[] = {
    {"RoomMusic.wav", synth::renderRoomMusic},   {"TunnelMusic.wav", synth::renderTunnelMusic},
    {"PainSound.wav", synth::renderPainSound},   {"CoinSound.wav", synth::renderCoinSound},
    {"DeathSound.wav", synth::renderDeathSound}, {"Staircase.wav", synth::renderStaircaseSound},
    {"EatSound.wav", synth::renderEatSound},
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <assets folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    for (const Asset& asset : kAssets) {
        const std::vector<float> samples = asset.render();
        const std::string path = folder + "/" + asset.file;
        std::string error;
        if (!synth::writeWave(path, samples, error)) {
            std::fprintf(stderr, "delvix_synth: %s\n", error.c_str());
            return 1;
        }
        std::printf("%-16s %6.2f s\n", asset.file, static_cast<double>(samples.size()) / synth::kSampleRate);
    }
    return 0;
}
