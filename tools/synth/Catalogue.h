#pragma once

#include <vector>

namespace synth {

/// One file the synthesizer writes into the assets folder, and how it is made.
struct CatalogueEntry {
    const char* file;
    std::vector<float> (*render)();
};

/// Every file `delvix_synth` writes: the two music tracks, then the five sounds.
const std::vector<CatalogueEntry>& catalogue();

}  // namespace synth
