// Writes the game's music and sounds into the folder named on the command line.
//   delvix_synth <assets folder>
#include <cstdio>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "Wave.h"
#include "support/WaveFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <assets folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    for (const synth::CatalogueEntry& entry : synth::catalogue()) {
        const std::vector<float> samples = entry.render();
        const std::string path = folder + "/" + entry.file;
        std::string error;
        if (!writeWaveFile(path, samples, synth::kSampleRate, error)) {
            std::fprintf(stderr, "delvix_synth: %s\n", error.c_str());
            return 1;
        }
        std::printf("%-16s %6.2f s\n", entry.file, static_cast<double>(samples.size()) / synth::kSampleRate);
    }
    return 0;
}
